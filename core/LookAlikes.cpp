#include "core/LookAlikes.h"

#include "core/InParallel.h"
#include "core/NameIndex.h"
#include "core/Skeleton.h"

#include <algorithm>
#include <bit>
#include <string>
#include <tuple>

namespace tombreli {

namespace {

// The names of a list that the other list lacks, and their skeletons' hashes.
struct OnlyNames
{
    std::vector<std::uint32_t> positions;
    std::vector<std::uint64_t> hashes;
};

OnlyNames onlyNames(const NameList& names, const std::vector<std::uint8_t>& inOther)
{
    OnlyNames only;
    const auto count = static_cast<std::size_t>(std::count(inOther.begin(), inOther.end(), 0));
    only.positions.reserve(count);
    only.hashes.reserve(count);
    std::string skeleton;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (inOther[i] == 0) {
            skeleton.clear();
            AppendSkeleton(skeleton, names[i]);
            only.positions.push_back(static_cast<std::uint32_t>(i));
            only.hashes.push_back(NameIndex::hashOf(skeleton));
        }
    }
    return only;
}

// A set of hashes, by open addressing; 0 marks an empty slot, so each hash
// is kept with its lowest bit set.
class HashSet
{
public:
    explicit HashSet(std::size_t count)
        : m_slots(std::bit_ceil(count * 2 + 2), 0)
    {
    }
    void insert(std::uint64_t hash)
    {
        std::size_t slot = slotOf(hash);
        while (m_slots[slot] != 0 && m_slots[slot] != (hash | 1)) {
            slot = (slot + 1) & (m_slots.size() - 1);
        }
        m_slots[slot] = hash | 1;
    }
    bool contains(std::uint64_t hash) const
    {
        for (std::size_t slot = slotOf(hash); m_slots[slot] != 0; slot = (slot + 1) & (m_slots.size() - 1)) {
            if (m_slots[slot] == (hash | 1)) {
                return true;
            }
        }
        return false;
    }

private:
    std::size_t slotOf(std::uint64_t hash) const
    {
        return static_cast<std::size_t>(hash >> 7) & (m_slots.size() - 1);
    }
    std::vector<std::uint64_t> m_slots;
};

// The positions of `only` whose hash the set holds.
std::vector<std::uint32_t> heldBy(const HashSet& set, const OnlyNames& only)
{
    std::vector<std::uint32_t> held;
    for (std::size_t k = 0; k < only.positions.size(); ++k) {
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

LookAlikes FindLookAlikes(const NameList& List1, const NameList& List2, const NameMatches& matches)
{
    OnlyNames only1;
    OnlyNames only2;
    InParallel(
        CompareInParallel(List1, List2), [&] { only1 = onlyNames(List1, matches.inList2); },
        [&] { only2 = onlyNames(List2, matches.inList1); });

    // Names whose hash the other side has, then those of the other side whose
    // hash one of them has: a superset of the look-alikes, nearly always small.
    HashSet hashes2(only2.hashes.size());
    for (const std::uint64_t hash : only2.hashes) {
        hashes2.insert(hash);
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
        candidates.push_back({Skeleton(List1[i]), 0, i});
    }
    for (const std::uint32_t j : held2) {
        candidates.push_back({Skeleton(List2[j]), 1, j});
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
