/*
 * Builds the lines of the tips over the folder lists and result boxes, and readies them for
 * showing. A name tip spells out a name only where it could pass for another, and an area tip
 * gives a folder or heading with a count. Before showing, empty lines go, and every line gets
 * zero-width break points only when some line exceeds 64 characters.
 */
#include "window/Tips.h"

#include "core/DisplayName.h"
#include "core/Utf8.h"
#include "window/PathText.h"

#include <algorithm>

namespace tombreli::window {

std::string nameTip(std::string_view name)
{
    if (!CanPassForAnother(name)) {
        return {};
    }
    return SpelledOutName(name);
}

TipLines nameTipLines(std::string_view name, bool cutOff)
{
    TipLines lines;
    if (cutOff) {
        lines.push_back(DisplayName(name));
    }
    // The spelling is skipped when it equals the whole name already given for a cut-off row, so
    // the tip never says the same line twice.
    if (std::string spelled = nameTip(name);
        !spelled.empty() && (lines.empty() || spelled != lines.front())) {
        lines.push_back(std::move(spelled));
    }
    return lines;
}

bool cutsOffInList(int textWidth, int listClientWidth)
{
    return textWidth > listClientWidth - ListTextIndent;
}

TipLines boxLineTip(std::string_view shownLine)
{
    return nameTipLines(NameFromDisplay(shownLine), false);
}

TipLines listAreaTip(const PathSyntax& syntax, std::string_view folder, std::size_t count)
{
    return {pathText(syntax, folder), "ファイル: " + std::to_string(count)};
}

TipLines boxAreaTip(Control memo, std::optional<std::size_t> count)
{
    if (kindOf(memo) != ControlKind::ResultBox) {
        return {};
    }
    std::string heading(designOf(memo).text);
    if (!count) {
        return {heading};
    }
    return {heading + ": " + std::to_string(*count)};
}

namespace {

std::size_t characters(std::string_view line)
{
    std::size_t count = 0;
    // Counts code points; a byte that starts no valid UTF-8 sequence counts as one character on
    // its own, so the loop always moves forward.
    for (std::size_t i = 0; i < line.size(); ++count) {
        const std::optional<Utf8Sequence> c = DecodeUtf8(line.substr(i));
        i += c ? c->length : 1;
    }
    return count;
}

} // namespace

bool tipWraps(const TipLines& lines)
{
    constexpr std::size_t LongestWholeLine = 64;
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return characters(line) > LongestWholeLine; });
}

TipLines shownTipLines(const TipLines& lines)
{
    const bool wraps = tipWraps(lines);
    TipLines shown;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            shown.push_back(wraps ? breakableTipLine(line) : line);
        }
    }
    return shown;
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
        // run counts characters since the last space or break: with 40 letters and no space, a
        // break goes before the 33rd letter, and run then starts again from that letter.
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
