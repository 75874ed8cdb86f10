#include "core/GlobMask.h"

#include "core/Utf8.h"

#include <cstdint>

namespace tombreli {

namespace {

// A character and its length in bytes. A byte that begins no valid sequence
// is a character above every code point, so that it equals only itself.
struct Character
{
    std::uint32_t value;
    std::size_t length;
};

constexpr std::uint32_t StrayByte = 0x110000;

Character characterAt(std::string_view text, std::size_t i)
{
    if (static_cast<std::uint8_t>(text[i]) < 0x80) {
        return {static_cast<std::uint8_t>(text[i]), 1};
    }
    if (const auto sequence = decodeUtf8(text.substr(i))) {
        return {sequence->codePoint, sequence->length};
    }
    return {StrayByte + static_cast<std::uint8_t>(text[i]), 1};
}

// A character of the pattern as a class reads it: "\" takes the next as itself.
Character memberAt(std::string_view pattern, std::size_t i)
{
    if (pattern[i] == '\\' && i + 1 < pattern.size()) {
        const Character escaped = characterAt(pattern, i + 1);
        return {escaped.value, escaped.length + 1};
    }
    return characterAt(pattern, i);
}

// The class that begins at pattern[open], a "[": whether `c` is in it, and
// where the pattern goes on after it. `end` stays 0 when no "]" closes it.
struct ClassMatch
{
    bool matches = false;
    std::size_t end = 0;
};

ClassMatch matchClass(std::string_view pattern, std::size_t open, std::uint32_t c)
{
    std::size_t i = open + 1;
    const bool negated = i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^');
    if (negated) {
        ++i;
    }
    bool found = false;
    bool first = true;
    while (i < pattern.size()) {
        if (pattern[i] == ']' && !first) {
            return {found != negated, i + 1};
        }
        first = false;
        const Character low = memberAt(pattern, i);
        i += low.length;
        std::uint32_t high = low.value;
        if (i + 1 < pattern.size() && pattern[i] == '-' && pattern[i + 1] != ']') {
            const Character last = memberAt(pattern, i + 1);
            high = last.value;
            i += 1 + last.length;
        }
        found = found || (low.value <= c && c <= high);
    }
    return {};
}

// Whether the one-character element at pattern[p] matches `c`, and its length.
struct ElementMatch
{
    bool matches;
    std::size_t length;
};

ElementMatch matchElement(std::string_view pattern, std::size_t p, std::uint32_t c)
{
    if (pattern[p] == '?') {
        return {true, 1};
    }
    if (pattern[p] == '[') {
        if (const ClassMatch inClass = matchClass(pattern, p, c); inClass.end != 0) {
            return {inClass.matches, inClass.end - p};
        }
        return {c == '[', 1};
    }
    const Character literal = memberAt(pattern, p);
    return {literal.value == c, literal.length};
}

} // namespace

bool matchesGlob(std::string_view name, std::string_view pattern)
{
    // Every element but "*" takes one character; after a failure, the last
    // "*" takes one character more, and earlier ones need never be retried.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = ++p;
            starN = n;
            continue;
        }
        const Character c = characterAt(name, n);
        if (p < pattern.size()) {
            if (const ElementMatch element = matchElement(pattern, p, c.value); element.matches) {
                p += element.length;
                n += c.length;
                continue;
            }
        }
        if (starP == std::string_view::npos) {
            return false;
        }
        starN += characterAt(name, starN).length;
        n = starN;
        p = starP;
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

} // namespace tombreli
