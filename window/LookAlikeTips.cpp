#include "window/LookAlikeTips.h"

#include "core/DisplayName.h"
#include "core/LookAlikes.h"

namespace tombreli::window {

namespace {

// The "only" boxes: Memo2 holds the names only in folder 1, Memo3 those only in folder 2.
std::optional<std::size_t> onlyBox(Control memo)
{
    if (memo == Control::Memo2) {
        return 0;
    }
    if (memo == Control::Memo3) {
        return 1;
    }
    return std::nullopt;
}

// The folder whose names a box's look-alikes are, as the headings write it.
std::string_view otherFolder(std::size_t box)
{
    return box == 0 ? "フォルダ2" : "フォルダ1";
}

} // namespace

LookAlikeTips::LookAlikeTips(const NameList& list1, const NameList& list2, const LookAlikes& found)
    : m_compared(true)
{
    for (const LookAlikeGroup& group : found.groups()) {
        for (const std::uint32_t i : group.names1) {
            auto& theirs = m_lookAlikes[0][std::string(list1[i])];
            for (const std::uint32_t j : group.names2) {
                theirs.emplace_back(list2[j]);
            }
        }
        for (const std::uint32_t j : group.names2) {
            auto& theirs = m_lookAlikes[1][std::string(list2[j])];
            for (const std::uint32_t i : group.names1) {
                theirs.emplace_back(list1[i]);
            }
        }
    }
}

TipLines LookAlikeTips::lineTip(Control memo, std::string_view name) const
{
    const std::optional<std::size_t> box = onlyBox(memo);
    if (!box) {
        return {};
    }
    const auto found = m_lookAlikes[*box].find(std::string(name));
    if (found == m_lookAlikes[*box].end()) {
        return {};
    }
    TipLines lines;
    for (const std::string& other : found->second) {
        std::string line = std::string(otherFolder(*box)) + "の似た名前: " + displayName(other);
        // A look-alike that could pass for another is spelled out too, as its own tip would.
        if (std::string spelled = nameTip(other); !spelled.empty() && spelled != displayName(other)) {
            line += " (" + spelled + ")";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

TipLines LookAlikeTips::areaTip(Control memo) const
{
    const std::optional<std::size_t> box = onlyBox(memo);
    if (!box || !m_compared) {
        return {};
    }
    return {std::string(otherFolder(*box)) +
            "に似た名前があるファイル: " + std::to_string(m_lookAlikes[*box].size())};
}

} // namespace tombreli::window
