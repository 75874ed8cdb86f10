/*
 * Decodes one UTF-8 sequence at a time against the well-formedness table, checks whole strings by
 * skipping ASCII runs eight bytes at a time between decodes, and encodes single code points back
 * to bytes.
 */
#include "core/Utf8.h"

#include <cstdint>
#include <cstring>

namespace tombreli {

std::optional<Utf8Sequence> decodeUtf8(std::string_view bytes, Surrogates surrogates)
{
    if (bytes.empty()) {
        return std::nullopt;
    }
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint8_t>(bytes[i]);
    };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return Utf8Sequence{lead, 1};
    }
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    char32_t value = 0;
    // Leads 0xC0 and 0xC1 could only give overlong forms of ASCII, and leads from 0xF5 up would
    // pass U+10FFFF, so all of these fall to the refusal below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        // Only the second byte's range depends on the lead: E0 needs A0 to BF against overlong
        // forms, ED stops at 9F to shut out D800 to DFFF, F0 needs 90 upward, and F4 stops at 8F.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED && surrogates == Surrogates::Refused ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return std::nullopt;
    }
    if (bytes.size() < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return std::nullopt;
        }
        // For E2 82 AC the lead gives 0x2, then (0x2 << 6) | 0x02 is 0x82, then (0x82 << 6) | 0x2C
        // is 0x20AC.
        value = (value << 6) | (next & 0x3Fu);
    }
    return Utf8Sequence{value, length};
}

namespace {

constexpr std::uint64_t HighBits = 0x8080808080808080u;

// How many bytes from `i` on are ASCII, eight at a time: most names are ASCII alone.
std::size_t asciiRun(std::string_view bytes, std::size_t i)
{
    const std::size_t start = i;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        // Copying avoids an unaligned read; a word with any high bit set leaves the byte loop to
        // count exactly the ASCII bytes before it.
        std::memcpy(&word, bytes.data() + i, sizeof word);
        if ((word & HighBits) != 0) {
            break;
        }
    }
    while (i < bytes.size() && static_cast<std::uint8_t>(bytes[i]) < 0x80) {
        ++i;
    }
    return i - start;
}

} // namespace

bool isAscii(std::string_view bytes)
{
    return asciiRun(bytes, 0) == bytes.size();
}

bool isValidUtf8(std::string_view bytes)
{
    std::size_t i = asciiRun(bytes, 0);
    while (i < bytes.size()) {
        const std::optional<Utf8Sequence> sequence = decodeUtf8(bytes.substr(i));
        if (!sequence) {
            return false;
        }
        i += sequence->length;
        i += asciiRun(bytes, i);
    }
    return true;
}

void appendUtf8(std::string& out, char32_t c)
{
    const auto put = [&](std::uint32_t b) {
        out += static_cast<char>(b);
    };
    // For U+00E9, 0xE9 >> 6 is 3, giving C3, and 0xE9 & 0x3F is 0x29, giving A9.
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

} // namespace tombreli
