#pragma once

#include "core/CompareFileNames.h"
#include "core/NameList.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tombreli {

// Names only in folder 1 and names only in folder 2 that look alike: their
// skeletons in Unicode's confusable data are equal (Skeleton.h), as with
// "a〜b.txt" (WAVE DASH) typed on one machine and "a～b.txt" (FULLWIDTH
// TILDE) on another. Pairing moves no name between groups: the comparison
// stays byte for byte, and this only points the names at each other.

// Names that share one skeleton, by their positions in their lists, each
// side in its list's order; both sides hold at least one name.
struct LookAlikeGroup
{
    std::vector<std::uint32_t> names1; // positions in List1 of names only in folder 1
    std::vector<std::uint32_t> names2; // positions in List2 of names only in folder 2
};

class LookAlikes
{
public:
    // The groups, in the order of their first name in List1.
    const std::vector<LookAlikeGroup>& groups() const { return m_groups; }
    // The group of the name at `position` of List1, or of List2; null when
    // that name has no look-alike in the other folder.
    const LookAlikeGroup* ofName1(std::size_t position) const { return find(0, position); }
    const LookAlikeGroup* ofName2(std::size_t position) const { return find(1, position); }
    // How many names of List1, or of List2, have a look-alike in the other.
    std::size_t count1() const { return m_groupOf[0].size(); }
    std::size_t count2() const { return m_groupOf[1].size(); }

private:
    friend LookAlikes findLookAlikes(const NameList&, const NameList&, const NameMatches&);
    const LookAlikeGroup* find(std::size_t side, std::size_t position) const;

    std::vector<LookAlikeGroup> m_groups;
    // For each list: (position, group) of each name in a group, by position.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_groupOf[2];
};

// The look-alikes among the names that `matches` (MatchFileNames) leaves
// only in List1 and only in List2. Each name's skeleton is hashed once, on
// two threads for long lists; only names whose hash the other side also has
// are made into whole skeletons and compared. Never fails but for memory.
LookAlikes findLookAlikes(const NameList& List1, const NameList& List2, const NameMatches& matches);

} // namespace tombreli
