/*
 * Checks matchesGlob, a shell-style name pattern matcher, over a table of cases. It also checks
 * that the matcher gives up quickly on a pattern whose star-by-star retrying would explode.
 * NameFilter is tested too: it takes the names that some include mask matches and no exclude mask
 * matches, optionally folding case through a NameKey. Matching is case sensitive unless a key is
 * given.
 */
#include "core/GlobMask.h"

#include "core/NameFilter.h"
#include "core/NameKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tombreli {
namespace {

struct GlobCase
{
    const char* pattern;
    std::string name;
    bool matches;
};

TEST(MatchesGlob, MatchesAsTheShellsPatternsDo)
{
    // Each row is a pattern, a name, and whether they should match. "?" and class members count
    // whole UTF-8 characters, and each invalid byte counts as one.
    const GlobCase cases[] = {
        // "*" takes every name; "*.*" only names that hold a dot.
        {"*", "README", true},
        {"*", ".profile", true},
        {"*", "caf\xE9", true},
        {"*.*", "README", false},
        {"*.*", "photo.jpg", true},
        {"*.*", ".profile", true},
        {"*.jpg", "photo.jpg", true},
        {"*.jpg", ".jpg", true},
        {"*.jpg", "photo.JPG", false},
        {"*.jpg", "photo.jpg.bak", false},
        {"*.jpg", "photo_jpg", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXcYYb", false},
        {"**x", "x", true},
        // "?" is one character, however many bytes it takes.
        {"?", "a", true},
        {"?", "ab", false},
        {"?", "\xE6\x97\xA5", true},   // 日
        {"??", "\xE6\x97\xA5", false}, // not one byte each
        {"?", "\xFF", true},           // a byte that is not UTF-8 is one
        {"??", "\xE3\x81", true},      // a cut sequence is two
        {"caf?", "caf\xE9", true},
        {"caf?", "caf\xC3\xA9", true},
        {"IMG_????.JPG", "IMG_0001.JPG", true},
        {"IMG_????.JPG", "IMG_001.JPG", false},
        // Classes, their ranges and negation.
        {"[abc]*", "b1", true},
        {"[abc]*", "d1", false},
        {"[a-c]x", "bx", true},
        {"[a-c]x", "dx", false},
        {"[a-cx-z]", "y", true},
        {"[!a-c]x", "dx", true},
        {"[!a-c]x", "bx", false},
        {"[^a-c]x", "dx", true},
        {"[^a-c]x", "ax", false},
        {"[!a]", "\xFF", true},
        {"[]]", "]", true},
        {"[!]]", "]", false},
        {"[!]]", "a", true},
        {"[a-]", "-", true},
        {"[-a]", "-", true},
        {"[0-9][0-9]", "42", true},
        {"[0-9][0-9]", "4a", false},
        {"[\xE3\x81\x81-\xE3\x82\x96]*.txt", "\xE3\x81\x82.txt", true},  // ぁ-ゖ against あ.txt
        {"[\xE3\x81\x81-\xE3\x82\x96]*.txt", "\xE3\x82\xA2.txt", false}, // against ア.txt
        {"[\xE5\x86\x99\xE8\xAD\xB0]*", "\xE8\xAD\xB0\xE4\xBA\x8B\xE9\x8C\xB2",
         true}, // [写議]* against 議事録
        // A "[" that no "]" closes is itself.
        {"[", "[", true},
        {"[ab", "[ab", true},
        {"[ab", "a", false},
        {"[!", "[!", true},
        // "\" makes the next character itself.
        {"\\*", "*", true},
        {"\\*", "a", false},
        {"\\?", "?", true},
        {"\\?", "x", false},
        {"\\[a]", "[a]", true},
        {"[\\]]", "]", true},
        {"a\\", "a\\", true},
        {"\\\\", "\\", true},
        // Japanese names, whole.
        {"\xE5\x86\x99\xE7\x9C\x9F_*.jpg", "\xE5\x86\x99\xE7\x9C\x9F_0001.jpg", true}, // 写真_*.jpg
        {"\xE5\x86\x99\xE7\x9C\x9F_*.jpg", "\xE5\x86\x99_0001.jpg", false},
    };
    for (const GlobCase& c : cases) {
        // Both strings are printed escaped, so failing byte patterns can be read.
        EXPECT_EQ(matchesGlob(c.name, c.pattern), c.matches)
            << testing::PrintToString(c.pattern) << " against " << testing::PrintToString(c.name);
    }
}

TEST(MatchesGlob, GivesUpOnHopelessNamesInTime)
{
    // Retrying every way of dividing the name among the stars would take
    // years; the last star alone needs retrying.
    const std::string name(4000, 'a');
    EXPECT_FALSE(matchesGlob(name, "*a*a*a*a*a*a*a*a*a*a*b"));
    // With a trailing "b" the same pattern must match, so giving up early cannot simply mean
    // returning false.
    EXPECT_TRUE(matchesGlob(name + "b", "*a*a*a*a*a*a*a*a*a*a*b"));
}

// A key that ignores ASCII letter case.
class AsciiCaseKey final : public NameKey
{
public:
    // Folds only the bytes A to Z. Every other byte is kept.
    void appendKey(std::string_view text, std::string& key) const override
    {
        for (const char c : text) {
            key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
};

struct FilterCase
{
    const char* title;
    std::vector<std::string> includes;
    std::vector<std::string> excludes;
    bool ignoreCase;
    // The names expected from filter, in their original order.
    NameList taken;
};

TEST(NameFilter, TakesNamesThatSomeIncludeAndNoExcludeMatches)
{
    const NameList names{"IMG_0001.JPG", "IMG_0002.jpg", "notes.txt", "README",
                         ".profile",     "x.tmp",        "\xFF.TMP"};
    // Worked example for "exclude wins": "IMG_*" takes both IMG names, and "*.tmp" takes only
    // "x.tmp", since "\xFF.TMP" differs in case. "*1.*" then drops IMG_0001.JPG, and "\\x*" (an
    // escaped x) drops x.tmp, leaving IMG_0002.jpg.
    const FilterCase cases[] = {
        {"no masks", {}, {}, false, names},
        {"every name", {"*"}, {}, false, names},
        {"names with a dot",
         {"*.*"},
         {},
         false,
         {"IMG_0001.JPG", "IMG_0002.jpg", "notes.txt", ".profile", "x.tmp", "\xFF.TMP"}},
        {"any of two", {"*.jpg", "*.txt"}, {}, false, {"IMG_0002.jpg", "notes.txt"}},
        {"excluded",
         {},
         {"*.tmp"},
         false,
         {"IMG_0001.JPG", "IMG_0002.jpg", "notes.txt", "README", ".profile", "\xFF.TMP"}},
        {"exclude wins", {"IMG_*", "*.tmp"}, {"*1.*", "\\x*"}, false, {"IMG_0002.jpg"}},
        {"several excludes", {}, {"*.*", "R*"}, false, {}},
        {"case counts", {"*.JPG"}, {}, false, {"IMG_0001.JPG"}},
        {"case ignored", {"*.JPG"}, {}, true, {"IMG_0001.JPG", "IMG_0002.jpg"}},
        {"case ignored in excludes and classes",
         {},
         {"[i]*", "readme"},
         true,
         {"notes.txt", ".profile", "x.tmp", "\xFF.TMP"}},
        {"a name that is not UTF-8 keeps its case", {"*.TMP"}, {}, true, {"x.tmp"}},
        {"a mask that is not UTF-8 keeps its case", {"\xFF.*"}, {}, true, {"\xFF.TMP"}},
    };
    const AsciiCaseKey key;
    for (const FilterCase& c : cases) {
        // With nullptr, masks and names are compared byte for byte.
        const NameFilter filter(c.includes, c.excludes, c.ignoreCase ? &key : nullptr);
        EXPECT_EQ(filter.filter(names), c.taken) << c.title;
        // Only empty include and exclude lists take every name as such. A "*" include, though it
        // matches all, still counts as a mask.
        EXPECT_EQ(filter.takesEveryName(), c.includes.empty() && c.excludes.empty()) << c.title;
    }
}

} // namespace
} // namespace tombreli
