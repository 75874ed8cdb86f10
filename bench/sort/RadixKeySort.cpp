#include "bench/sort/RadixKeySort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace tombreli::bench {

namespace {

// A group of at most this many names is sorted by comparisons.
constexpr std::size_t SmallGroup = 32;

// In a head of the Seven form: key bytes, and the count that says a key goes on past them.
constexpr std::size_t Inline = 7;
constexpr std::uint64_t GoesOn = Inline + 1;

class RadixSort
{
public:
    // `ranks`: those of the family sorted, whose keys may lie in the names.
    RadixSort(const WholeKeys& keys, const KeyRanks* ranks)
        : m_keys(keys)
        , m_ranks(ranks)
    {
    }

    // Whether a comes before b, their heads taken at `depth`.
    bool less(const KeyEntry& a, const KeyEntry& b, std::size_t depth) const
    {
        if (a.head != b.head) {
            return a.head < b.head;
        }
        if ((a.head & 0xFF) == GoesOn) {
            const KeyView x = m_keys.keyOf(a, m_ranks);
            const KeyView y = m_keys.keyOf(b, m_ranks);
            const std::size_t common = std::min(x.size, y.size);
            std::size_t i = depth + Inline;
            if (x.ranks == nullptr && y.ranks == nullptr) {
                if (common > i) {
                    if (const int byKey = std::memcmp(x.bytes + i, y.bytes + i, common - i)) {
                        return byKey < 0;
                    }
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
        return m_keys.names()[a.name] < m_keys.names()[b.name];
    }

    // Sorts [begin, end), whose heads are taken at depth 0.
    void sort(KeyEntry* begin, KeyEntry* end) const
    {
        struct Group
        {
            KeyEntry* begin;
            KeyEntry* end;
            std::size_t depth; // where the heads are taken; all keys are alike before it
        };
        std::vector<Group> groups{{begin, end, 0}};
        while (!groups.empty()) {
            const Group group = groups.back();
            groups.pop_back();
            const auto size = static_cast<std::size_t>(group.end - group.begin);
            if (size < 2) {
                continue;
            }
            // The bytes all heads share are passed over at once; none of a key that has ended.
            const std::uint64_t first = group.begin->head;
            std::uint64_t differ = 0;
            std::uint64_t fewest = GoesOn;
            for (const KeyEntry* i = group.begin; i != group.end; ++i) {
                differ |= i->head ^ first;
                fewest = std::min(fewest, i->head & 0xFF);
            }
            if (differ == 0 && (first & 0xFF) != GoesOn) {
                byNames(group.begin, group.end);
                continue;
            }
            const auto at =
                std::min<std::uint64_t>(differ == 0 ? Inline : std::countl_zero(differ) / 8, fewest);
            if (at >= Inline) {
                deepen(group.begin, group.end, group.depth + Inline);
                groups.push_back({group.begin, group.end, group.depth + Inline});
                continue;
            }
            // A few names are sorted by comparisons, once their heads differ: a
            // comparison of equal heads would read both keys again.
            if (size <= SmallGroup) {
                insertionSort(group.begin, group.end, group.depth);
                continue;
            }
            const auto bucketOf = [shift = 56 - 8 * at, at](const KeyEntry& entry) -> std::size_t {
                return (entry.head & 0xFF) > at ? 1 + ((entry.head >> shift) & 0xFF) : 0;
            };
            const std::array<KeyEntry*, Buckets> ends = distribute(group.begin, group.end, bucketOf);
            // Keys that end at `at` are equal: by their names.
            byNames(group.begin, ends[0]);
            for (std::size_t b = 1; b < Buckets; ++b) {
                if (ends[b] - ends[b - 1] > 1) {
                    groups.push_back({ends[b - 1], ends[b], group.depth});
                }
            }
        }
    }

private:
    static constexpr std::size_t Buckets = 257;

    // Puts the entries in order of their buckets, in place (American flag
    // sort); returns where each bucket ends.
    template <typename BucketOf>
    static std::array<KeyEntry*, Buckets> distribute(KeyEntry* begin, KeyEntry* end, const BucketOf& bucketOf)
    {
        std::array<std::size_t, Buckets> count{};
        for (const KeyEntry* i = begin; i != end; ++i) {
            ++count[bucketOf(*i)];
        }
        std::array<KeyEntry*, Buckets> ends{};
        std::array<KeyEntry*, Buckets> next{};
        KeyEntry* at = begin;
        for (std::size_t b = 0; b < Buckets; ++b) {
            next[b] = at;
            at += count[b];
            ends[b] = at;
        }
        for (std::size_t b = 0; b < Buckets; ++b) {
            while (next[b] != ends[b]) {
                KeyEntry moving = *next[b];
                for (std::size_t home = bucketOf(moving); home != b; home = bucketOf(moving)) {
                    std::swap(moving, *next[home]++);
                }
                *next[b]++ = moving;
            }
        }
        return ends;
    }

    void insertionSort(KeyEntry* begin, KeyEntry* end, std::size_t depth) const
    {
        for (KeyEntry* i = begin + 1; i < end; ++i) {
            const KeyEntry moving = *i;
            KeyEntry* j = i;
            for (; j > begin && less(moving, j[-1], depth); --j) {
                *j = j[-1];
            }
            *j = moving;
        }
    }

    void byNames(KeyEntry* begin, KeyEntry* end) const
    {
        std::sort(begin, end, [&](const KeyEntry& a, const KeyEntry& b) {
            return m_keys.names()[a.name] < m_keys.names()[b.name];
        });
    }

    // Takes the heads of [begin, end) at `depth`, asking for keys a few entries ahead.
    void deepen(KeyEntry* begin, KeyEntry* end, std::size_t depth) const
    {
        constexpr std::ptrdiff_t Ahead = 8;
        for (KeyEntry* i = begin; i != end; ++i) {
#if defined(__GNUC__)
            if (end - i > 2 * Ahead) {
                m_keys.names().prefetchEntry(i[2 * Ahead].name);
            }
            if (end - i > Ahead) {
                __builtin_prefetch(m_keys.keyOf(i[Ahead], m_ranks).bytes + depth);
            }
#endif
            i->head = HeadOf(m_keys.keyOf(*i, m_ranks), Head::Seven, depth);
        }
    }

    const WholeKeys& m_keys;
    const KeyRanks* m_ranks;
};

std::vector<std::vector<std::uint32_t>> sortByRadix(const NameList& names,
                                                    const std::vector<const KeyRanks*>& families,
                                                    const NewKeyMaker& newMaker, bool parallel, Ranked ranked)
{
    WholeKeys keys(names, families, newMaker, parallel, Head::Seven, ranked);
    std::vector<KeyEntry>& entries = keys.entries();
    for (std::size_t f = 0, from = 0; f < families.size(); from = keys.ends()[f++]) {
        const RadixSort radix(keys, families[f]);
        SortInTwo(
            entries.data() + from, entries.data() + keys.ends()[f], parallel,
            [&](const KeyEntry& a, const KeyEntry& b) { return radix.less(a, b, 0); },
            [&](KeyEntry* begin, KeyEntry* end) { radix.sort(begin, end); });
    }
    return keys.runs();
}

} // namespace

std::vector<std::vector<std::uint32_t>> SortByKeyRadix(const NameList& names,
                                                       const std::vector<const KeyRanks*>& families,
                                                       const NewKeyMaker& newMaker, bool parallel)
{
    return sortByRadix(names, families, newMaker, parallel, Ranked::Written);
}

std::vector<std::vector<std::uint32_t>> SortByKeyRadixInName(const NameList& names,
                                                             const std::vector<const KeyRanks*>& families,
                                                             const NewKeyMaker& newMaker, bool parallel)
{
    return sortByRadix(names, families, newMaker, parallel, Ranked::InName);
}

} // namespace tombreli::bench
