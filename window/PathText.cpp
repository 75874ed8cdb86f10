#include "window/PathText.h"

#include "core/DisplayName.h"
#include "core/PathSyntax.h"
#include "core/Utf8.h"

#include <optional>

namespace tombreli::window {

namespace {

bool backslashSeparates(const PathSyntax& syntax)
{
    return syntax.folderPart("a\\").size() == 2;
}

bool isHex(std::string_view digits)
{
    return digits.find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos;
}

struct Escape
{
    std::string bytes;
    std::size_t length; // of its text
};

// The escape that text[at], a "\", begins where "\" separates; none when it
// is a separator.
std::optional<Escape> escapeAt(std::string_view text, std::size_t at)
{
    const std::string_view rest = text.substr(at);
    // A character that draws nothing, written as the shown name writes it, or the yen sign.
    for (const std::size_t digits : {4, 8}) {
        const char kind = digits == 4 ? 'u' : 'U';
        if (rest.size() >= digits + 2 && rest[1] == kind && isHex(rest.substr(2, digits))) {
            const std::string_view piece = rest.substr(0, digits + 2);
            std::string bytes = nameFromDisplay(piece);
            if (piece == "\\u00A5" || displayName(bytes) == piece) {
                return Escape{std::move(bytes), piece.size()};
            }
        }
    }
    // Half of a UTF-16 pair, which a Windows name can hold, as its three bytes.
    if (rest.size() >= 12 && rest.starts_with("\\xED\\x") && rest.substr(8, 2) == "\\x" &&
        isHex(rest.substr(6, 2)) && isHex(rest.substr(10, 2))) {
        const std::string_view piece = rest.substr(0, 12);
        std::string bytes = nameFromDisplay(piece);
        const std::optional<Utf8Sequence> c = decodeUtf8(bytes, Surrogates::Allowed);
        if (c && c->length == 3 && c->codePoint >= 0xD800 && c->codePoint <= 0xDFFF &&
            displayName(bytes) == piece) {
            return Escape{std::move(bytes), piece.size()};
        }
    }
    // A space that ends a part, after something of that part (not a drive's ":").
    if (rest.starts_with("\\x20") && at > 0 && text[at - 1] != '\\' && text[at - 1] != ':' &&
        (rest.size() == 4 || rest[4] == '\\')) {
        return Escape{" ", 4};
    }
    return std::nullopt;
}

} // namespace

std::string pathText(const PathSyntax& syntax, std::string_view path)
{
    if (!backslashSeparates(syntax)) {
        return displayName(path);
    }
    std::string text;
    text.reserve(path.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('\\', start);
        appendDisplayName(text, path.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return text;
        }
        text += '\\';
        start = end + 1;
    }
}

std::string fieldPath(const PathSyntax& syntax, std::string_view text)
{
    if (!backslashSeparates(syntax)) {
        return nameFromDisplay(text);
    }
    std::string path;
    path.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\\') {
            if (std::optional<Escape> escape = escapeAt(text, i)) {
                path += escape->bytes;
                i += escape->length;
                continue;
            }
        }
        path += text[i++];
    }
    return path;
}

} // namespace tombreli::window
