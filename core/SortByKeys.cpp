#include "core/SortByKeys.h"

#include "core/ByteChunks.h"
#include "core/InParallel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace tombreli {

namespace {

// Keys are made and sorted on two threads from this many names on; fewer are done sooner on one.
constexpr std::size_t ParallelFrom = 1000;

// A group of names at most this long is sorted by plain comparisons.
constexpr std::size_t SmallGroup = 16;

// A group of names at least this long is split by a byte of its heads into
// buckets first: a pass that puts each name straight into its place among
// up to 256, where pivots halve a group at a time, each split a pass with a
// mispredicted branch a name.
constexpr std::size_t RadixFrom = 2048;

// Each name carries a head: seven bytes of its key from the depth its group
// has reached, then in the lowest byte how many bytes are left from there, up
// to 8: one integer comparison orders two keys by those bytes, a key that
// ends before another it begins first. Names whose seven bytes are equal and
// that both go on are taken seven bytes deeper, so no byte of a key is
// compared twice over.
constexpr std::size_t HeadKeyBytes = 7;
// The count in a head whose key goes on beyond the head's bytes.
constexpr std::uint64_t KeyGoesOnPastHead = HeadKeyBytes + 1;

// Until the names are grouped by family, each one's family rides in the
// upper half of its head's count byte, which the count leaves free: a table
// of families beside the keyed entries would be held at the sort's highest
// point.
constexpr std::size_t MaxFamilies = 16;
constexpr unsigned FamilyShift = 4;
constexpr std::uint64_t FamilyBits = std::uint64_t{0xF} << FamilyShift;

bool goesOnPastHead(std::uint64_t head)
{
    return (head & 0xFF) == KeyGoesOnPastHead;
}

// Each name's entry refers either to the name itself, whose key is read
// from it (a ranked family), or, with the top bit set, to its written key,
// which is kept after the name's position: which thread wrote it, the chunk
// of that thread's keys and the offset in it.
constexpr std::uint32_t Written = std::uint32_t{1} << 31;
constexpr unsigned OffsetBits = 20;
constexpr unsigned ThreadBit = 30;
constexpr std::uint32_t SecondThread = std::uint32_t{1} << ThreadBit;
constexpr std::uint32_t OffsetMask = (std::uint32_t{1} << OffsetBits) - 1;
constexpr std::size_t ChunkMask = (SecondThread >> OffsetBits) - 1;
constexpr std::size_t MaxKeyChunks = ChunkMask + 1;
// Chunks grow to this size; a longer key alone has a chunk of its own.
constexpr std::size_t LargestKeyChunk = std::size_t{1} << OffsetBits;

// Twelve bytes, not sixteen: a million of them are held, and moved at each
// split, while both lists are in memory.
#pragma pack(push, 4)
struct Keyed
{
    std::uint64_t head; // seven key bytes and the count left, as above
    std::uint32_t ref;  // the name's position, or Written and where its key lies
};
#pragma pack(pop)
static_assert(sizeof(Keyed) == 12);

// The bytes of a key: written out, or a name's bytes each replaced by its
// rank. A key written out is kept from its byte `from` on: the bytes before
// it are in the head taken when the key was made, and never read again.
struct KeyBytes
{
    const std::uint8_t* bytes; // the key's byte `from`
    std::size_t size;          // of the whole key
    const KeyRanks* ranks;
    std::size_t from = 0;

    // Where byte i (from `from` on) lies.
    const std::uint8_t* at(std::size_t i) const { return bytes + (i - from); }
    std::uint8_t operator[](std::size_t i) const { return ranks != nullptr ? (*ranks)[*at(i)] : *at(i); }

    std::uint64_t headAt(std::size_t depth) const
    {
        const std::size_t left = size - depth;
        std::uint64_t head = 0;
        for (std::size_t i = 0; i < HeadKeyBytes; ++i) {
            head = head << 8 | (i < left ? (*this)[depth + i] : 0u);
        }
        return head << 8 | std::min<std::uint64_t>(left, KeyGoesOnPastHead);
    }
};

// The keys of one family. A ranked family writes out only the keys its
// maker writes and those of names holding a byte that the key leaves out;
// the others are their names. A key written out follows its name's
// position, in three bytes for a list of fewer than 2^24 names.
class Family
{
public:
    Family(const KeyRanks* ranks, std::size_t names)
        : m_ranks(ranks)
        , m_written{noKeys(), noKeys()}
        , m_positionBytes(names < (std::size_t{1} << 24) ? 3 : 4)
    {
    }

    const KeyRanks* ranks() const { return m_ranks; }

    // Takes the key of the name at `position`, made by thread `thread`, all
    // but its first HeadKeyBytes bytes; returns its reference.
    std::uint32_t write(unsigned thread, std::uint32_t position, const std::vector<std::uint8_t>& key)
    {
        ByteChunks& written = m_written[thread];
        if (key.size() > std::numeric_limits<std::uint32_t>::max()) {
            throw std::length_error("SortByKeys: keys too long");
        }
        // The length in seven bits a byte, lowest first: one byte for a key
        // shorter than 128 bytes, as nearly every key is.
        std::uint8_t length[5];
        std::size_t lengthBytes = 0;
        for (std::size_t left = key.size();; left >>= 7) {
            length[lengthBytes++] = static_cast<std::uint8_t>((left & 0x7F) | (left >= 0x80 ? 0x80 : 0));
            if (left < 0x80) {
                break;
            }
        }
        const std::size_t kept = key.size() - std::min(key.size(), HeadKeyBytes);
        const std::size_t size = m_positionBytes + lengthBytes + kept;
        char* at = written.roomFor(size);
        for (std::size_t b = 0; b < m_positionBytes; ++b) {
            at[b] = static_cast<char>(position >> (8 * b) & 0xFF);
        }
        std::memcpy(at + m_positionBytes, length, lengthBytes);
        if (kept > 0) {
            std::memcpy(at + m_positionBytes + lengthBytes, key.data() + HeadKeyBytes, kept);
        }
        const auto reference =
            static_cast<std::uint32_t>((written.count() - 1) << OffsetBits | written.lastUsed()) | Written;
        written.use(size);
        return thread == 0 ? reference : reference | SecondThread;
    }

    // The bytes of the key of `keyed`; of a key written out, only those past its first head.
    KeyBytes bytesOf(const Keyed& keyed, const NameList& names) const
    {
        if ((keyed.ref & Written) == 0) {
            const std::string_view name = names[keyed.ref];
            return {reinterpret_cast<const std::uint8_t*>(name.data()), name.size(), m_ranks};
        }
        const std::uint8_t* at = record(keyed.ref) + m_positionBytes;
        std::size_t length = 0;
        for (unsigned shift = 0;; shift += 7) {
            const std::uint8_t byte = *at++;
            length |= std::size_t{byte & 0x7Fu} << shift;
            if (byte < 0x80) {
                break;
            }
        }
        return {at, length, nullptr, HeadKeyBytes};
    }

    // The position of the name of `keyed`.
    std::uint32_t nameOf(const Keyed& keyed) const
    {
        if ((keyed.ref & Written) == 0) {
            return keyed.ref;
        }
        std::uint32_t position = 0;
        const std::uint8_t* const at = record(keyed.ref);
        for (std::size_t b = 0; b < m_positionBytes; ++b) {
            position |= std::uint32_t{at[b]} << (8 * b);
        }
        return position;
    }

    // Asks the processor for what the key of `keyed` is read from.
    void prefetch(const Keyed& keyed, const NameList& names) const
    {
        if ((keyed.ref & Written) == 0) {
            names.prefetchEntry(keyed.ref);
        } else {
#if defined(__GNUC__)
            __builtin_prefetch(record(keyed.ref));
#endif
        }
    }

    void release()
    {
        for (ByteChunks& written : m_written) {
            written.clear();
        }
    }

private:
    const std::uint8_t* record(std::uint32_t ref) const
    {
        return reinterpret_cast<const std::uint8_t*>(
            m_written[(ref & SecondThread) != 0 ? 1 : 0].chunk((ref >> OffsetBits) & ChunkMask) +
            (ref & OffsetMask));
    }

    // Keys in chunks of up to a mebibyte, so that an offset fits its bits.
    static ByteChunks noKeys()
    {
        return {LargestKeyChunk, MaxKeyChunks, "SortByKeys: keys too long"};
    }

    const KeyRanks* m_ranks;
    ByteChunks m_written[2];
    std::size_t m_positionBytes;
};

// Sorts the names of one family by key, names with equal keys by their bytes.
class FamilySort
{
public:
    FamilySort(const Family& family, const NameList& names)
        : m_family(family)
        , m_names(names)
    {
    }

    // Whether a comes before b, their heads taken at `depth`.
    bool less(const Keyed& a, const Keyed& b, std::size_t depth) const
    {
        if (a.head != b.head) {
            return a.head < b.head;
        }
        if (goesOnPastHead(a.head)) {
            const KeyBytes x = m_family.bytesOf(a, m_names);
            const KeyBytes y = m_family.bytesOf(b, m_names);
            const std::size_t common = std::min(x.size, y.size);
            std::size_t i = depth + HeadKeyBytes;
            if (x.ranks == nullptr && y.ranks == nullptr) {
                if (const int byKey = std::memcmp(x.at(i), y.at(i), common - i)) {
                    return byKey < 0;
                }
            } else {
                for (; i < common; ++i) {
                    if (x[i] != y[i]) {
                        return x[i] < y[i];
                    }
                }
            }
            if (x.size != y.size) {
                return x.size < y.size;
            }
        }
        return m_names[m_family.nameOf(a)] < m_names[m_family.nameOf(b)];
    }

    // Sorts [begin, end), all of whose keys begin alike up to `depth` and
    // whose heads are taken there.
    void sort(Keyed* begin, Keyed* end, std::size_t depth) const
    {
        std::vector<Group> waiting;
        waiting.push_back({begin, end, depth, budgetFor(end - begin)});
        while (!waiting.empty()) {
            Group group = waiting.back();
            waiting.pop_back();
            while (group.end - group.begin > 1 && !sortedByComparisons(group)) {
                if (static_cast<std::size_t>(group.end - group.begin) < RadixFrom ||
                    !splitByByte(group, waiting)) {
                    splitAtPivot(group, waiting);
                }
            }
        }
    }

    // Takes the heads of [begin, end) at `depth`.
    void deepen(Keyed* begin, Keyed* end, std::size_t depth) const
    {
        // The keys lie scattered: each is asked for some names ahead, and
        // where its name lies further ahead still.
        constexpr std::ptrdiff_t Ahead = 8;
        for (Keyed* i = begin; i != end; ++i) {
            if (end - i > 2 * Ahead) {
                m_family.prefetch(i[2 * Ahead], m_names);
            }
            if (end - i > Ahead) {
                prefetch(m_family.bytesOf(i[Ahead], m_names).at(depth));
            }
            i->head = m_family.bytesOf(*i, m_names).headAt(depth);
        }
    }

private:
    // Names whose keys begin alike up to `depth`, their heads taken there;
    // `budget` is how many more pivots may split them.
    struct Group
    {
        Keyed* begin;
        Keyed* end;
        std::size_t depth;
        unsigned budget;
    };

    // Sorts a small group, or one whose pivots kept falling badly, by plain
    // comparisons; says whether it did.
    bool sortedByComparisons(const Group& group) const
    {
        const auto before = [&](const Keyed& a, const Keyed& b) {
            return less(a, b, group.depth);
        };
        if (static_cast<std::size_t>(group.end - group.begin) <= SmallGroup) {
            insertionSort(group.begin, group.end, before);
            return true;
        }
        if (group.budget == 0) {
            // A sort that needs no pivots.
            std::sort(group.begin, group.end, before);
            return true;
        }
        return false;
    }

    // Splits `group` three ways at a pivot head and finishes or deepens the
    // names equal to it; the smaller side stays in `group`, the larger one
    // waits, so that few groups wait at once.
    void splitAtPivot(Group& group, std::vector<Group>& waiting) const
    {
        --group.budget;
        const std::uint64_t pivot = pivotOf(group.begin, group.end);
        const auto [below, above] = partition(group.begin, group.end, pivot);
        if (above - below > 1) {
            if (goesOnPastHead(pivot)) {
                deepen(below, above, group.depth + HeadKeyBytes);
                waiting.push_back({below, above, group.depth + HeadKeyBytes, budgetFor(above - below)});
            } else {
                // Equal keys: by the names.
                std::sort(below, above, [&](const Keyed& a, const Keyed& b) {
                    return m_names[m_family.nameOf(a)] < m_names[m_family.nameOf(b)];
                });
            }
        }
        if (below - group.begin > group.end - above) {
            waiting.push_back({group.begin, below, group.depth, group.budget});
            group.begin = above;
        } else {
            waiting.push_back({above, group.end, group.depth, group.budget});
            group.end = below;
        }
    }

    // Splits a long group into buckets by the first byte of its heads in
    // which they differ, the bytes all of them share passed over, and leaves
    // the buckets waiting; says whether it did. Heads that differ only in
    // their count, or keys that all go on alike past the head, are left to
    // the pivots.
    static bool splitByByte(Group& group, std::vector<Group>& waiting)
    {
        const std::uint64_t first = group.begin->head;
        std::uint64_t differ = 0;
        std::uint64_t fewest = KeyGoesOnPastHead;
        for (const Keyed* i = group.begin; i != group.end; ++i) {
            differ |= i->head ^ first;
            fewest = std::min<std::uint64_t>(fewest, i->head & 0xFF);
        }
        // The byte at `at` is the first that is not alike in all heads, or
        // where a key ends: a key that ends there comes first (bucket 0).
        const auto at =
            std::min<std::uint64_t>(static_cast<std::uint64_t>(std::countl_zero(differ)) / 8, fewest);
        if (differ == 0 || at >= HeadKeyBytes) {
            return false;
        }
        const auto bucketOf = [shift = 56 - 8 * at, at](const Keyed& keyed) -> std::size_t {
            return (keyed.head & 0xFF) > at ? 1 + ((keyed.head >> shift) & 0xFF) : 0;
        };
        constexpr std::size_t Buckets = 257;
        std::array<std::size_t, Buckets> count{};
        for (const Keyed* i = group.begin; i != group.end; ++i) {
            ++count[bucketOf(*i)];
        }
        std::array<Keyed*, Buckets> ends{};
        std::array<Keyed*, Buckets> next{};
        Keyed* end = group.begin;
        for (std::size_t b = 0; b < Buckets; ++b) {
            next[b] = end;
            end += count[b];
            ends[b] = end;
        }
        // In place: each name taken out is swapped into its bucket until
        // one that belongs where it was taken from comes back.
        for (std::size_t b = 0; b < Buckets; ++b) {
            while (next[b] != ends[b]) {
                Keyed moving = *next[b];
                for (std::size_t home = bucketOf(moving); home != b; home = bucketOf(moving)) {
                    std::swap(moving, *next[home]++);
                }
                *next[b]++ = moving;
            }
        }
        for (std::size_t b = 0; b < Buckets; ++b) {
            Keyed* const begin = b == 0 ? group.begin : ends[b - 1];
            if (ends[b] - begin > 1) {
                waiting.push_back({begin, ends[b], group.depth, budgetFor(ends[b] - begin)});
            }
        }
        group.end = group.begin;
        return true;
    }

    // Puts the heads below `pivot` first and those above it last; returns
    // where the heads equal to it begin and end.
    static std::pair<Keyed*, Keyed*> partition(Keyed* begin, Keyed* end, std::uint64_t pivot)
    {
        Keyed* below = begin;
        Keyed* above = end;
        for (Keyed* i = begin; i < above;) {
            if (i->head < pivot) {
                std::swap(*below++, *i++);
            } else if (i->head > pivot) {
                std::swap(*i, *--above);
            } else {
                ++i;
            }
        }
        return {below, above};
    }

    static void prefetch([[maybe_unused]] const void* at)
    {
#if defined(__GNUC__)
        __builtin_prefetch(at);
#endif
    }

    static unsigned budgetFor(std::ptrdiff_t size)
    {
        unsigned budget = 8;
        for (; size > 1; size >>= 1) {
            budget += 2;
        }
        return budget;
    }

    template <typename Before> static void insertionSort(Keyed* begin, Keyed* end, Before before)
    {
        for (Keyed* i = begin + 1; i < end; ++i) {
            Keyed moving = *i;
            Keyed* j = i;
            for (; j > begin && before(moving, j[-1]); --j) {
                *j = j[-1];
            }
            *j = moving;
        }
    }

    // The median of three heads, of nine in a large group.
    static std::uint64_t pivotOf(const Keyed* begin, const Keyed* end)
    {
        const auto median = [](std::uint64_t a, std::uint64_t b, std::uint64_t c) {
            return std::max(std::min(a, b), std::min(std::max(a, b), c));
        };
        const std::size_t size = static_cast<std::size_t>(end - begin);
        const auto at = [&](std::size_t i) {
            return begin[i].head;
        };
        if (size < 512) {
            return median(at(0), at(size / 2), at(size - 1));
        }
        const std::size_t step = size / 8;
        return median(median(at(0), at(step), at(2 * step)), median(at(3 * step), at(4 * step), at(5 * step)),
                      median(at(6 * step), at(7 * step), at(size - 1)));
    }

    const Family& m_family;
    const NameList& m_names;
};

// What the key makers of one sort share: the names, their families of keys
// and, for each name, its entry.
struct Keying
{
    const NameList& names;
    std::vector<Family>& families;
    Keyed* keyed;
};

// Makes the keys of names[begin, end) into keyed[begin, end) on thread
// `thread`, noting each name's family.
void makeKeys(const Keying& keying, NameKeyMaker& maker, std::size_t begin, std::size_t end, unsigned thread)
{
    const NameList& names = keying.names;
    std::vector<Family>& families = keying.families;
    std::vector<std::uint8_t> key;
    key.reserve(64);
    for (std::size_t i = begin; i < end; ++i) {
        const std::string_view name = names[i];
        const unsigned made = maker.makeKey(name, key);
        const unsigned number = made & ~NameKeyMaker::WrittenKey;
        if (number >= families.size()) {
            throw std::logic_error("SortByKeys: a key of no family");
        }
        Family& family = families[number];
        const auto position = static_cast<std::uint32_t>(i);
        std::uint32_t reference = position;
        if (family.ranks() != nullptr && (made & NameKeyMaker::WrittenKey) == 0) {
            const KeyRanks& ranks = *family.ranks();
            if (std::any_of(name.begin(), name.end(),
                            [&](char c) { return ranks[static_cast<unsigned char>(c)] == 0; })) {
                // Bytes left out of the key: it is not the name, so it is written.
                key.clear();
                for (const char c : name) {
                    if (const std::uint8_t rank = ranks[static_cast<unsigned char>(c)]) {
                        key.push_back(rank);
                    }
                }
                reference = family.write(thread, position, key);
            }
        } else {
            reference = family.write(thread, position, key);
        }
        Keyed& entry = keying.keyed[i];
        entry.ref = reference;
        // The first head of a key written out is taken here, where its first bytes still are.
        entry.head = (reference & Written) != 0 ? KeyBytes{key.data(), key.size(), nullptr}.headAt(0)
                                                : family.bytesOf(entry, names).headAt(0);
        entry.head |= std::uint64_t{number} << FamilyShift;
    }
}

// Puts the names of each family together, in place, and takes their
// families out of their heads; returns where each family ends.
std::vector<std::size_t> groupByFamily(Keyed* keyed, std::size_t count, std::size_t families)
{
    const auto familyOf = [&](std::size_t i) {
        return static_cast<std::size_t>((keyed[i].head & FamilyBits) >> FamilyShift);
    };
    std::vector<std::size_t> end(families, 0);
    for (std::size_t i = 0; i < count; ++i) {
        ++end[familyOf(i)];
    }
    std::vector<std::size_t> next(families, 0);
    for (std::size_t f = 0, at = 0; f < families; ++f) {
        next[f] = at;
        at += end[f];
        end[f] = at;
    }
    for (std::size_t f = 0; f < families; ++f) {
        while (next[f] < end[f]) {
            const std::size_t home = familyOf(next[f]);
            if (home == f) {
                keyed[next[f]++].head &= ~FamilyBits;
            } else {
                std::swap(keyed[next[f]], keyed[next[home]]);
                keyed[next[home]++].head &= ~FamilyBits;
            }
        }
    }
    return end;
}

// Sorts one family's names; a long run on two threads, split at a key drawn from a sample.
void sortFamily(const FamilySort& sort, Keyed* begin, Keyed* end, bool parallel)
{
    const auto size = static_cast<std::size_t>(end - begin);
    if (!parallel || size < ParallelFrom) {
        sort.sort(begin, end, 0);
        return;
    }
    const auto before = [&](const Keyed& a, const Keyed& b) {
        return sort.less(a, b, 0);
    };
    std::vector<Keyed> sample;
    constexpr std::size_t Samples = 127;
    for (std::size_t i = 0; i < Samples; ++i) {
        sample.push_back(begin[i * size / Samples]);
    }
    std::sort(sample.begin(), sample.end(), before);
    const Keyed middle = sample[Samples / 2];
    Keyed* split = std::partition(begin, end, [&](const Keyed& a) { return before(a, middle); });
    inParallel(
        true, [&] { sort.sort(begin, split, 0); }, [&] { sort.sort(split, end, 0); });
}

} // namespace

std::unique_lock<std::mutex> oneLongSortAtATime(std::size_t names)
{
    static std::mutex longSort;
    return names >= ParallelFrom ? std::unique_lock<std::mutex>(longSort) : std::unique_lock<std::mutex>();
}

SortedRuns sortByKeys(const NameList& names, const std::vector<const KeyRanks*>& families,
                      const std::function<std::unique_ptr<NameKeyMaker>()>& newMaker)
{
    if (names.size() >= Written) {
        throw std::length_error("SortByKeys: too many names");
    }
    if (families.size() > MaxFamilies) {
        throw std::length_error("SortByKeys: too many families");
    }
    const bool parallel = names.size() >= ParallelFrom;
    std::vector<Family> keys;
    keys.reserve(families.size());
    for (const KeyRanks* ranks : families) {
        keys.emplace_back(ranks, names.size());
    }
    // A block of the C library's, so that it can be given back in part (below).
    std::unique_ptr<void, SortedRuns::Free> block(
        std::malloc(std::max<std::size_t>(names.size(), 1) * sizeof(Keyed)));
    if (!block) {
        throw std::bad_alloc();
    }
    Keyed* const keyed = static_cast<Keyed*>(block.get());
    const Keying keying{names, keys, keyed};
    const std::size_t middle = names.size() / 2;
    inParallel(
        parallel, [&] { makeKeys(keying, *newMaker(), 0, middle, 0); },
        [&] { makeKeys(keying, *newMaker(), middle, names.size(), 1); });
    const std::vector<std::size_t> ends = groupByFamily(keyed, names.size(), families.size());

    for (std::size_t f = 0, from = 0; f < families.size(); from = ends[f++]) {
        sortFamily(FamilySort(keys[f], names), keyed + from, keyed + ends[f], parallel);
        // A written key holds its name's position: each is asked for
        // ahead, and the keys are given back once the positions are out.
        constexpr std::size_t Ahead = 16;
        for (std::size_t i = from; i < ends[f]; ++i) {
            if (i + Ahead < ends[f] && (keyed[i + Ahead].ref & Written) != 0) {
                keys[f].prefetch(keyed[i + Ahead], names);
            }
            keyed[i].ref = keys[f].nameOf(keyed[i]);
        }
        keys[f].release();
    }
    // The runs are made once every family's keys are given back, in the
    // front of the keyed entries' own block, whose rest is then given back:
    // a table of positions beside the keyed one would be held at the sort's
    // highest point. Each position goes where no entry still to be read lies.
    auto* const packed = static_cast<unsigned char*>(block.get());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::uint32_t position = keyed[i].ref;
        std::memcpy(packed + i * sizeof position, &position, sizeof position);
    }
    // Should the block not shrink, it stays whole.
    if (void* shrunk =
            std::realloc(block.get(), std::max<std::size_t>(names.size(), 1) * sizeof(std::uint32_t))) {
        (void)block.release();
        block.reset(shrunk);
    }
    return SortedRuns(std::move(block), ends);
}

} // namespace tombreli
