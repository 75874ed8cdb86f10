/*
 * Converts between the WTF-8 kept inside and the UTF-16 of Windows. Reading goes through decode,
 * which walks the text one decoded sequence at a time with surrogates allowed, rebuilds surrogate
 * pairs for code points above U+FFFF, and on a bad sequence fails (strict entry point) or puts
 * U+FFFD (lenient ones). Writing goes through appendWtf8, which joins only a well-formed pair into
 * one code point and writes any lone half as its own three bytes.
 */
#include "platform/windows/Wtf8.h"

#include "core/Utf8.h"

#include <cstdint>
#include <optional>

namespace tombreli {

namespace {

bool isLeadSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isTrailSurrogate(char32_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

void appendUnit(std::wstring& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<wchar_t>(c);
    } else {
        c -= 0x10000;
        // Example: U+1F600 less 0x10000 is 0xF600; its top ten bits give 0xD83D and its low ten
        // bits give 0xDE00.
        out += static_cast<wchar_t>(0xD800 + (c >> 10));
        out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    }
}

// Decodes `text`; on a bad sequence either gives up or puts U+FFFD for one byte.
bool decode(std::string_view text, std::wstring& wide, bool lenient)
{
    wide.clear();
    wide.reserve(text.size());
    bool afterLeadSurrogate = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<Utf8Sequence> decoded = decodeUtf8(text.substr(i), Surrogates::Allowed);
        // A trail half right after a lead half is a pair written as two sequences, a second
        // spelling of one supplementary character, so it is refused like a bad byte.
        if (!decoded || (afterLeadSurrogate && isTrailSurrogate(decoded->codePoint))) {
            if (!lenient) {
                return false;
            }
            // Only one byte is skipped, so decoding tries again at the very next byte.
            wide += L'\xFFFD';
            afterLeadSurrogate = false;
            ++i;
            continue;
        }
        afterLeadSurrogate = isLeadSurrogate(decoded->codePoint);
        appendUnit(wide, decoded->codePoint);
        i += decoded->length;
    }
    return true;
}

} // namespace

std::string wtf8FromWide(std::wstring_view wide)
{
    std::string out;
    out.reserve(wide.size());
    appendWtf8(out, wide);
    return out;
}

void appendWtf8(std::string& out, std::wstring_view wide)
{
    for (std::size_t i = 0; i < wide.size(); ++i) {
        if (wide[i] < 0x80) {
            out += static_cast<char>(wide[i]);
            continue;
        }
        char32_t c = static_cast<char16_t>(wide[i]);
        // A half that does not pair up stays as it is, so every UTF-16 input has exactly one WTF-8
        // form.
        if (isLeadSurrogate(c) && i + 1 < wide.size() &&
            isTrailSurrogate(static_cast<char16_t>(wide[i + 1]))) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(wide[++i]) - 0xDC00u);
        }
        appendUtf8(out, c);
    }
}

bool wideFromWtf8(std::string_view text, std::wstring& wide)
{
    return decode(text, wide, false);
}

std::wstring wideFromWtf8Lenient(std::string_view text)
{
    std::wstring wide;
    decode(text, wide, true);
    return wide;
}

void wideFromWtf8Lenient(std::string_view text, std::wstring& wide)
{
    decode(text, wide, true);
}

} // namespace tombreli
