#pragma once

#include "core/NameList.h"
#include "window/FormDesign.h"
#include "window/Tips.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tombreli {
class LookAlikes;
}

namespace tombreli::window {

// What the tips of the two "only" boxes say of look-alike names after
// "計算" (FindLookAlikes): a line of the box of names only in folder 1
// (Memo2) whose name looks like names only in folder 2 (Memo3) names them,
// and the other way round; over an empty part of either box, how many of its
// names have such a look-alike. The names are copied: the tips speak of the
// last "計算" whatever the lists show since.
class LookAlikeTips
{
public:
    // Before any "計算": no lines at all.
    LookAlikeTips() = default;
    LookAlikeTips(const NameList& list1, const NameList& list2, const LookAlikes& found);

    // The lines a tip of a line of `memo` showing `name` adds:
    // "フォルダ2の似た名前: NAME", one a look-alike, NAME as names are shown
    // (DisplayName), then spelled out in brackets where it could pass for
    // another (nameTip). None for a name without look-alikes or another box.
    TipLines lineTip(Control memo, std::string_view name) const;
    // The line a tip over an empty part of `memo` adds:
    // "フォルダ2に似た名前があるファイル: 2". None before "計算" or for Memo1.
    TipLines areaTip(Control memo) const;

private:
    bool m_compared = false;
    // For each "only" box (Memo2, Memo3): each name with look-alikes, and theirs.
    std::array<std::unordered_map<std::string, std::vector<std::string>>, 2> m_lookAlikes;
};

} // namespace tombreli::window
