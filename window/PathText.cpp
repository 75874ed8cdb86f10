#include "window/PathText.h"

#include "core/DisplayName.h"
#include "core/PathSyntax.h"

#include <algorithm>

namespace tombreli::window {

namespace {

constexpr char Backslash = '\\';
constexpr std::string_view YenSign = "\xC2\xA5";

bool backslashSeparates(const PathSyntax& syntax)
{
    return syntax.folderPart("a\\") == "a\\";
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The length of the escape at text[i] that DisplayName would write for a
// name of a Windows path, or 0 where the "\" is a separator.
std::size_t escapeAt(std::string_view text, std::size_t i)
{
    if (i + 1 >= text.size()) {
        return 0;
    }
    const std::size_t length = text[i + 1] == 'x' ? 4 : text[i + 1] == 'u' ? 6 : text[i + 1] == 'U' ? 10 : 0;
    if (length == 0 || i + length > text.size()) {
        return 0;
    }
    const std::string_view escape = text.substr(i, length);
    if (!std::all_of(escape.begin() + 2, escape.end(), isHexDigit)) {
        return 0;
    }
    const std::string decoded = NameFromDisplay(escape);
    // The yen sign is escaped only before what could read as an escape.
    return decoded != escape && (DisplayName(decoded) == escape || decoded == YenSign) ? length : 0;
}

} // namespace

std::string pathText(const PathSyntax& syntax, std::string_view path)
{
    if (!backslashSeparates(syntax)) {
        return DisplayName(path);
    }
    std::string text;
    text.reserve(path.size());
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find(Backslash, start);
        AppendDisplayName(text, path.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return text;
        }
        text += Backslash;
        start = end + 1;
    }
}

std::string fieldPath(const PathSyntax& syntax, std::string_view fieldText)
{
    if (!backslashSeparates(syntax)) {
        return NameFromDisplay(fieldText);
    }
    std::string path;
    path.reserve(fieldText.size());
    for (std::size_t i = 0; i < fieldText.size();) {
        if (fieldText[i] == Backslash) {
            if (const std::size_t length = escapeAt(fieldText, i); length != 0) {
                path += NameFromDisplay(fieldText.substr(i, length));
                i += length;
                continue;
            }
        }
        path += fieldText[i];
        ++i;
    }
    return path;
}

} // namespace tombreli::window
