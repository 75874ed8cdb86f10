#include "core/LookAlikes.h"

#include "core/InParallel.h"
#include "core/NameIndex.h"
#include "core/Skeleton.h"
#include "core/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>

namespace tombreli {

namespace {

// How far ahead names and slots of the set are fetched.
constexpr std::size_t Ahead = 16;

// What the pairing compares first: a name's skeleton with the bytes of the
// longer skeletons of ASCII characters left out ("m" is "rn", a double quote
// two single ones), so that nearly every ASCII character stands for one byte
// or none, and a name of ASCII takes one table lookup a byte; a character of
// the first plane takes its own key from a table made once, where it stands
// for itself in every name (CharacterSkeleton). Names with equal skeletons
// have equal keys; the few with equal keys and other skeletons are told apart
// by their skeletons afterwards.
class KeyMaker
{
public:
    // The upper half of the hash of the name's key.
    std::uint32_t keyHash(std::string_view name)
    {
        const Table& table = Table::get();
        m_key.resize(name.size() + 64);
        char* key = m_key.data();
        std::size_t length = 0;
        unsigned slowBits = 0;
        const auto add = [&](const char* bytes, std::size_t count) {
            if (length + count + name.size() > m_key.size()) {
                m_key.resize(2 * (length + count + name.size()));
                key = m_key.data();
            }
            std::memcpy(key + length, bytes, count);
            length += count;
        };
        for (std::size_t i = 0; i < name.size(); ++i) {
            const auto byte = static_cast<unsigned char>(name[i]);
            if (byte < 0x80) {
                // Branch-free: Skip adds no byte, Slow marks the name.
                const unsigned mapped = table.nameByte[byte];
                key[length] = static_cast<char>(mapped);
                length += 1 - (mapped >> 8);
                slowBits |= mapped & (mapped >> 8);
                continue;
            }
            const std::optional<Utf8Sequence> c = decodeUtf8(name.substr(i));
            const std::uint32_t entry = !c                               ? Table::SlowCharacter
                                        : c->codePoint < 0x10000         ? table.character[c->codePoint]
                                        : keepsItsSkeleton(c->codePoint) ? Table::Kept
                                                                         : Table::SlowCharacter;
            if (entry == Table::SlowCharacter) {
                slowBits = 1;
                break;
            }
            if (entry == Table::Kept) {
                add(name.data() + i, c->length);
            } else {
                add(table.keys.data() + (entry >> 8), entry & 0xFF);
            }
            i += c->length - 1;
        }
        const bool slow = slowBits != 0;
        if (slow) {
            m_skeleton.clear();
            appendSkeleton(m_skeleton, name);
            length = 0;
            for (const char b : m_skeleton) {
                if (!table.dropped[static_cast<unsigned char>(b)]) {
                    add(&b, 1);
                }
            }
        }
        return static_cast<std::uint32_t>(NameIndex::hashOf(std::string_view(m_key.data(), length)) >> 32);
    }

private:
    // The keys of single characters, made once a process.
    struct Table
    {
        static constexpr std::uint16_t Skip = 256; // an ASCII character that stands for no byte of the key
        static constexpr std::uint16_t Slow = 257; // an ASCII character that needs the whole skeleton
        static constexpr std::uint32_t Kept = 0;   // a character that is its own key
        static constexpr std::uint32_t SlowCharacter = 1;

        static const Table& get()
        {
            static const Table table;
            return table;
        }

        Table()
        {
            std::string skeletons[128];
            for (std::size_t c = 0; c < 128; ++c) {
                skeletons[c] = skeletonOf(std::string(1, static_cast<char>(c)));
                if (skeletons[c].size() > 1 && isAscii(skeletons[c])) {
                    for (const char b : skeletons[c]) {
                        dropped[static_cast<unsigned char>(b)] = true;
                    }
                }
            }
            nameByte.fill(Slow);
            for (std::size_t c = 0; c < 128; ++c) {
                // A skeleton beyond ASCII is taken as a whole name's.
                if (isAscii(skeletons[c])) {
                    const std::string key = kept(skeletons[c]);
                    nameByte[c] = key.empty()       ? Skip
                                  : key.size() == 1 ? static_cast<unsigned char>(key[0])
                                                    : Slow;
                }
            }
            // The first plane beyond ASCII: most characters are their own key,
            // and most others (kana among them) have one of their own.
            character.assign(0x10000, Kept);
            for (char32_t c = 0x80; c < 0x10000; ++c) {
                if (keepsItsSkeleton(c)) {
                    continue;
                }
                const std::optional<std::string> skeleton = characterSkeleton(c);
                const std::string key = skeleton ? kept(*skeleton) : std::string();
                if (!skeleton || key.size() > 0xFF) {
                    character[c] = SlowCharacter;
                    continue;
                }
                character[c] = static_cast<std::uint32_t>(keys.size() << 8 | key.size());
                keys += key;
                // An empty key at the pool's start would read as Kept.
                if (character[c] == Kept || character[c] == SlowCharacter) {
                    character[c] = SlowCharacter;
                }
            }
        }

        std::string kept(std::string_view skeleton) const
        {
            std::string out;
            for (const char b : skeleton) {
                if (!dropped[static_cast<unsigned char>(b)]) {
                    out += b;
                }
            }
            return out;
        }

        std::array<std::uint16_t, 128> nameByte{};
        std::array<bool, 256> dropped{};
        // For each character of the first plane: Kept, SlowCharacter, or
        // where its key lies in `keys` (offset << 8 | length).
        std::vector<std::uint32_t> character;
        std::string keys;
    };

    std::string m_key;
    std::string m_skeleton;
};

// A set of hashes, by open addressing; 0 marks an empty slot, so each hash
// is kept with its lowest bit set.
class HashSet
{
public:
    explicit HashSet(std::size_t count)
        : m_slots(std::bit_ceil(count * 2 + 2), 0)
    {
    }
    void insert(std::uint32_t hash)
    {
        std::size_t slot = slotOf(hash);
        while (m_slots[slot] != 0 && m_slots[slot] != (hash | 1)) {
            slot = (slot + 1) & (m_slots.size() - 1);
        }
        m_slots[slot] = hash | 1;
    }
    bool contains(std::uint32_t hash) const
    {
        for (std::size_t slot = slotOf(hash); m_slots[slot] != 0; slot = (slot + 1) & (m_slots.size() - 1)) {
            if (m_slots[slot] == (hash | 1)) {
                return true;
            }
        }
        return false;
    }

    // Asks for a hash's slot ahead of its use: the set is far larger than the
    // processor's caches.
    void prefetch([[maybe_unused]] std::uint32_t hash) const
    {
#if defined(__GNUC__)
        __builtin_prefetch(m_slots.data() + slotOf(hash));
#endif
    }

private:
    std::size_t slotOf(std::uint32_t hash) const
    {
        return (hash >> 1) & (m_slots.size() - 1);
    }
    std::vector<std::uint32_t> m_slots;
};

// The names of a list that the other list lacks, and their keys' hashes.
struct OnlyNames
{
    std::vector<std::uint32_t> positions;
    std::vector<std::uint32_t> hashes;
};

OnlyNames onlyNames(const NameList& names, const std::vector<Matched>& inOther)
{
    OnlyNames only;
    const auto count = static_cast<std::size_t>(std::count(inOther.begin(), inOther.end(), Matched::No));
    only.positions.reserve(count);
    only.hashes.reserve(count);
    KeyMaker keys;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i % Ahead == 0) {
            prefetchNames(names, i + Ahead, i + 2 * Ahead);
        }
        if (inOther[i] == Matched::No) {
            only.positions.push_back(static_cast<std::uint32_t>(i));
            only.hashes.push_back(keys.keyHash(names[i]));
        }
    }
    return only;
}

// The positions of `only` whose hash the set holds.
std::vector<std::uint32_t> heldBy(const HashSet& set, const OnlyNames& only)
{
    std::vector<std::uint32_t> held;
    for (std::size_t k = 0; k < only.positions.size(); ++k) {
        if (k + Ahead < only.hashes.size()) {
            set.prefetch(only.hashes[k + Ahead]);
        }
        if (set.contains(only.hashes[k])) {
            held.push_back(only.positions[k]);
        }
    }
    return held;
}

struct Candidate
{
    std::string skeleton;
    std::uint32_t side;
    std::uint32_t position;

    friend bool operator<(const Candidate& a, const Candidate& b)
    {
        return std::tie(a.skeleton, a.side, a.position) < std::tie(b.skeleton, b.side, b.position);
    }
};

} // namespace

const LookAlikeGroup* LookAlikes::find(std::size_t side, std::size_t position) const
{
    const auto& groupOf = m_groupOf[side];
    const auto at =
        std::lower_bound(groupOf.begin(), groupOf.end(), position,
                         [](const auto& entry, std::size_t value) { return entry.first < value; });
    return at != groupOf.end() && at->first == position ? &m_groups[at->second] : nullptr;
}

LookAlikes findLookAlikes(const NameList& List1, const NameList& List2, const NameMatches& matches)
{
    OnlyNames only1;
    OnlyNames only2;
    inParallel(
        compareInParallel(List1, List2), [&] { only1 = onlyNames(List1, matches.inList2); },
        [&] { only2 = onlyNames(List2, matches.inList1); });

    // Names whose hash the other side has, then those of the other side whose
    // hash one of them has: a superset of the look-alikes, nearly always small,
    // so that the second set is too.
    HashSet hashes2(only2.hashes.size());
    for (std::size_t k = 0; k < only2.hashes.size(); ++k) {
        if (k + Ahead < only2.hashes.size()) {
            hashes2.prefetch(only2.hashes[k + Ahead]);
        }
        hashes2.insert(only2.hashes[k]);
    }
    const std::vector<std::uint32_t> held1 = heldBy(hashes2, only1);
    HashSet hashes1(held1.size());
    for (std::size_t k = 0, h = 0; k < only1.positions.size() && h < held1.size(); ++k) {
        if (only1.positions[k] == held1[h]) {
            hashes1.insert(only1.hashes[k]);
            ++h;
        }
    }
    const std::vector<std::uint32_t> held2 = heldBy(hashes1, only2);

    // Their whole skeletons decide, so that a collision of hashes pairs nothing.
    std::vector<Candidate> candidates;
    candidates.reserve(held1.size() + held2.size());
    for (const std::uint32_t i : held1) {
        candidates.push_back({skeletonOf(List1[i]), 0, i});
    }
    for (const std::uint32_t j : held2) {
        candidates.push_back({skeletonOf(List2[j]), 1, j});
    }
    std::sort(candidates.begin(), candidates.end());

    LookAlikes found;
    for (std::size_t begin = 0; begin < candidates.size();) {
        std::size_t end = begin + 1;
        while (end < candidates.size() && candidates[end].skeleton == candidates[begin].skeleton) {
            ++end;
        }
        if (candidates[begin].side == 0 && candidates[end - 1].side == 1) {
            LookAlikeGroup group;
            for (std::size_t k = begin; k < end; ++k) {
                (candidates[k].side == 0 ? group.names1 : group.names2).push_back(candidates[k].position);
            }
            found.m_groups.push_back(std::move(group));
        }
        begin = end;
    }
    std::sort(
        found.m_groups.begin(), found.m_groups.end(),
        [](const LookAlikeGroup& a, const LookAlikeGroup& b) { return a.names1.front() < b.names1.front(); });
    for (std::size_t g = 0; g < found.m_groups.size(); ++g) {
        for (const std::uint32_t i : found.m_groups[g].names1) {
            found.m_groupOf[0].emplace_back(i, static_cast<std::uint32_t>(g));
        }
        for (const std::uint32_t j : found.m_groups[g].names2) {
            found.m_groupOf[1].emplace_back(j, static_cast<std::uint32_t>(g));
        }
    }
    for (auto& groupOf : found.m_groupOf) {
        std::sort(groupOf.begin(), groupOf.end());
    }
    return found;
}

} // namespace tombreli
