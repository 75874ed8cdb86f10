#include "window/Tips.h"

#include "core/DisplayName.h"
#include "core/Utf8.h"

namespace tombreli::window {

std::string nameTip(std::string_view name)
{
    if (!CanPassForAnother(name)) {
        return {};
    }
    std::string spelled = SpelledOutName(name);
    if (spelled == DisplayName(name)) {
        return {};
    }
    return spelled;
}

TipLines nameTipLines(std::string_view name, bool cutOff)
{
    TipLines lines;
    if (cutOff) {
        lines.push_back(DisplayName(name));
    }
    if (std::string spelled = nameTip(name); !spelled.empty()) {
        lines.push_back(std::move(spelled));
    }
    return lines;
}

TipLines listAreaTip(std::string_view folder, std::size_t count)
{
    return {DisplayName(folder), "ファイル: " + std::to_string(count)};
}

TipLines boxAreaTip(Control memo, std::optional<std::size_t> count)
{
    if (!count || kindOf(memo) != ControlKind::ResultBox) {
        return {};
    }
    return {std::string(designOf(memo).text) + ": " + std::to_string(*count)};
}

std::string breakableTipLine(std::string_view line)
{
    constexpr std::size_t LongestRun = 32;
    constexpr std::string_view BreakHere = "\u200B";
    std::string text;
    text.reserve(line.size() + line.size() / 8);
    std::size_t run = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::optional<Utf8Sequence> c = DecodeUtf8(line.substr(i));
        const std::size_t length = c ? c->length : 1;
        if (line[i] == '\\' || run == LongestRun) {
            text += BreakHere;
            run = 0;
        }
        text += line.substr(i, length);
        const bool space = c && (c->codePoint == U' ' || c->codePoint == U'\t' || c->codePoint == 0x3000);
        run = space ? 0 : run + 1;
        i += length;
    }
    return text;
}

} // namespace tombreli::window
