#include "core/DisplayName.h"

#include "core/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

namespace tombreli {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr std::string_view YenSign = "\xC2\xA5";

// What may follow the backslash of an escape, or look like a backslash.
bool startsLikeAnEscape(std::string_view piece)
{
    return piece.starts_with('\\') || piece.starts_with(YenSign) ||
           (!piece.empty() && std::string_view("ntrxuU").find(piece.front()) != std::string_view::npos);
}

void appendHex(std::string& out, std::uint32_t value, int digits)
{
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += HexDigits[(value >> shift) & 0xFu];
    }
}

void appendByteEscape(std::string& out, char byte)
{
    out += "\\x";
    appendHex(out, static_cast<std::uint8_t>(byte), 2);
}

std::optional<std::uint32_t> parseHex(std::string_view digits)
{
    std::uint32_t value = 0;
    for (const char d : digits) {
        value <<= 4;
        if (d >= '0' && d <= '9') {
            value |= static_cast<std::uint32_t>(d - '0');
        } else if (d >= 'A' && d <= 'F') {
            value |= static_cast<std::uint32_t>(d - 'A' + 10);
        } else if (d >= 'a' && d <= 'f') {
            value |= static_cast<std::uint32_t>(d - 'a' + 10);
        } else {
            return std::nullopt;
        }
    }
    return value;
}

void appendCodePointEscape(std::string& out, char32_t c)
{
    out += c <= 0xFFFF ? "\\u" : "\\U";
    appendHex(out, c, c <= 0xFFFF ? 4 : 8);
}

// Walks `name` a character at a time: calls each(bytes, codePoint, last)
// for every character, and for every byte that is not valid UTF-8, with no
// code point.
template <typename Each> void forEachCharacter(std::string_view name, Each each)
{
    std::size_t i = 0;
    while (i < name.size()) {
        const std::optional<Utf8Sequence> decoded = decodeUtf8(name.substr(i));
        const std::size_t length = decoded ? decoded->length : 1;
        each(name.substr(i, length), decoded ? std::optional<char32_t>(decoded->codePoint) : std::nullopt,
             i + length == name.size());
        i += length;
    }
}

// What both spellings of a name escape: a byte that is not text (no code
// point), the backslash and the control characters.
bool hasCommonEscape(std::optional<char32_t> c)
{
    return !c || *c < 0x20 || *c == 0x7F || *c == '\\';
}

// Appends the escape of `c` that both spellings share; false when it has none.
bool appendCommonEscape(std::string& out, std::string_view bytes, std::optional<char32_t> c)
{
    if (hasCommonEscape(c)) {
        switch (c.value_or(0)) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            appendByteEscape(out, bytes.front());
        }
        return true;
    }
    return false;
}

// Classes of characters, from Unicode's properties (CharacterClasses.inc).
constexpr unsigned DrawsAsSomethingElse = 1;
constexpr unsigned NotNfc = 2;
constexpr unsigned ScriptMask = 12;
constexpr unsigned Latin = 4;
constexpr unsigned Cyrillic = 8;
constexpr unsigned Greek = 12;

struct CharacterRun
{
    char32_t first;
    std::uint8_t bits;
};

struct CodePointRange
{
    char32_t first;
    char32_t last;
};

#include "core/CharacterClasses.inc"

// Characters that would hide in a list: they draw nothing, look like a plain
// space, steer the direction of the text around them, or end the line.
bool drawsNothing(char32_t c)
{
    if (c < DrawsNothingRanges[0].first) {
        return false;
    }
    const auto* range =
        std::upper_bound(std::begin(DrawsNothingRanges), std::end(DrawsNothingRanges), c,
                         [](char32_t value, const CodePointRange& r) { return value < r.first; });
    return c <= std::prev(range)->last;
}

unsigned classOf(char32_t c)
{
    const auto* run = std::upper_bound(std::begin(CharacterRuns), std::end(CharacterRuns), c,
                                       [](char32_t value, const CharacterRun& r) { return value < r.first; });
    return std::prev(run)->bits;
}

// Whether each of the eight bytes at `at` is ASCII shown as itself: no
// control character, DEL or backslash. Eight bytes are tested at once with
// the usual bit tricks, each test exact for "any byte" on bytes below 0x80.
bool eightPlainAsciiBytes(const char* at)
{
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t Highs = 0x8080808080808080;
    const auto anyZeroByte = [](std::uint64_t v) {
        return ((v - Ones) & ~v & Highs) != 0;
    };
    return (word & Highs) == 0 && ((word - 0x20 * Ones) & ~word & Highs) == 0 &&
           !anyZeroByte(word ^ (0x7F * Ones)) && !anyZeroByte(word ^ ('\\' * Ones));
}

// Whether every character of `name` is shown as its own bytes, which is the
// case of nearly every name: then the name is copied whole.
bool showsAsItIs(std::string_view name)
{
    if (name.ends_with(' ')) {
        return false;
    }
    for (std::size_t i = 0; i < name.size();) {
        if (name.size() - i >= 8 && eightPlainAsciiBytes(name.data() + i)) {
            i += 8;
            continue;
        }
        const auto byte = static_cast<std::uint8_t>(name[i]);
        if (byte < 0x80) {
            // ASCII, the common case, without decoding.
            if (hasCommonEscape(char32_t{byte})) {
                return false;
            }
            ++i;
            continue;
        }
        const std::optional<Utf8Sequence> decoded = decodeUtf8(name.substr(i));
        // Not text at all, or a character beyond ASCII that is escaped or may be.
        if (!decoded || decoded->codePoint == 0xA5 || drawsNothing(decoded->codePoint)) {
            return false;
        }
        i += decoded->length;
    }
    return true;
}

} // namespace

std::string displayName(std::string_view name)
{
    std::string out;
    appendDisplayName(out, name);
    return out;
}

void appendDisplayName(std::string& out, std::string_view name)
{
    if (showsAsItIs(name)) {
        out += name;
        return;
    }
    out.reserve(out.size() + name.size());
    // Japanese fonts draw the backslash as a yen sign, so a yen sign that a
    // reader could take for the start of an escape is escaped itself.
    std::size_t keptYen = std::string::npos;
    const auto append = [&](std::string_view piece, bool isYen) {
        if (keptYen != std::string::npos && startsLikeAnEscape(piece)) {
            out.replace(keptYen, YenSign.size(), "\\u00A5");
        }
        keptYen = isYen ? out.size() : std::string::npos;
        out += piece;
    };
    std::string escape;
    forEachCharacter(name, [&](std::string_view bytes, std::optional<char32_t> c, bool last) {
        escape.clear();
        if (!appendCommonEscape(escape, bytes, c)) {
            if (*c == ' ' && last) {
                appendByteEscape(escape, ' ');
            } else if (drawsNothing(*c)) {
                appendCodePointEscape(escape, *c);
            }
        }
        if (escape.empty()) {
            append(bytes, *c == 0xA5);
        } else {
            append(escape, false);
        }
    });
}

std::string spelledOutName(std::string_view name)
{
    std::string out;
    out.reserve(name.size() * 2);
    forEachCharacter(name, [&](std::string_view bytes, std::optional<char32_t> c, bool) {
        if (appendCommonEscape(out, bytes, c)) {
            return;
        }
        if (*c == ' ') {
            appendByteEscape(out, ' ');
        } else if (*c < 0x7F) {
            out += bytes;
        } else {
            appendCodePointEscape(out, *c);
        }
    });
    return out;
}

bool canPassForAnother(std::string_view name)
{
    if (name.empty()) {
        return false;
    }
    if (name.front() == ' ' || name.back() == ' ') {
        return true;
    }
    bool passes = false;
    unsigned scripts = 0;
    forEachCharacter(name, [&](std::string_view, std::optional<char32_t> c, bool) {
        if (!c || *c == 0xFFFD) {
            passes = true;
            return;
        }
        const unsigned bits = classOf(*c);
        if ((bits & (DrawsAsSomethingElse | NotNfc)) != 0 || drawsNothing(*c)) {
            passes = true;
        }
        switch (bits & ScriptMask) {
        case Latin:
            scripts |= 1;
            break;
        case Cyrillic:
            scripts |= 2;
            break;
        case Greek:
            scripts |= 4;
            break;
        default:
            break;
        }
    });
    return passes || (scripts != 0 && (scripts & (scripts - 1)) != 0);
}

namespace {

// Appends the bytes that `text` stands for to `out`. A backslash that begins
// no escape is kept as it is or, when `strict`, ends the reading with false.
bool readEscapes(std::string_view text, bool strict, std::string& out)
{
    out.reserve(out.size() + text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '\\' || (i + 1 == text.size() && !strict)) {
            out += text[i++];
            continue;
        }
        const char kind = i + 1 < text.size() ? text[i + 1] : '\0';
        if (kind == '\\' || kind == 't' || kind == 'n' || kind == 'r') {
            out += kind == '\\' ? '\\' : kind == 't' ? '\t' : kind == 'n' ? '\n' : '\r';
            i += 2;
            continue;
        }
        const std::size_t digits = kind == 'x' ? 2 : kind == 'u' ? 4 : kind == 'U' ? 8 : 0;
        const std::optional<std::uint32_t> value = digits != 0 && text.size() - i - 2 >= digits
                                                       ? parseHex(text.substr(i + 2, digits))
                                                       : std::nullopt;
        if (value && kind == 'x') {
            out += static_cast<char>(*value);
        } else if (value && *value <= 0x10FFFF && (*value < 0xD800 || *value > 0xDFFF)) {
            appendUtf8(out, *value);
        } else if (strict) {
            return false;
        } else {
            out += text[i++];
            continue;
        }
        i += 2 + digits;
    }
    return true;
}

} // namespace

std::string nameFromDisplay(std::string_view text)
{
    std::string out;
    readEscapes(text, false, out);
    return out;
}

bool nameFromEscapes(std::string_view text, std::string& name)
{
    return readEscapes(text, true, name);
}

} // namespace tombreli
