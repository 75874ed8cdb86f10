#include "core/DisplayName.h"

#include <gtest/gtest.h>

#include <string>

namespace tombreli {
namespace {

using namespace std::string_literals;

// Names that a reader cannot tell apart as they are shown, spelled out so
// that the difference is plain to see, and read back to the same bytes.
TEST(SpelledOutName, TellsLookAlikesApart)
{
    const struct
    {
        std::string name;
        std::string spelled;
    } cases[] = {
        {"caf\xC3\xA9", "caf\\u00E9"},                          // é composed (NFC)
        {"cafe\xCC\x81", "cafe\\u0301"},                        // e and a combining accent (NFD)
        {"\xE3\x82\xAC", "\\u30AC"},                            // ガ
        {"\xE3\x82\xAB\xE3\x82\x99", "\\u30AB\\u3099"},         // カ and a combining voiced mark
        {"p\xD0\xB0ypal", "p\\u0430ypal"},                      // a Cyrillic а
        {"trail ", "trail\\x20"},                               // a space at the end
        {" two  spaces", "\\x20two\\x20\\x20spaces"},           // each space counted
        {"\xE3\x80\x80", "\\u3000"},                            // an ideographic space
        {"\xF0\x9F\x93\x81", "\\U0001F4C1"},                    // beyond the first plane
        {"a\\x89\x89", "a\\\\x89\\x89"},                        // a backslash, and a byte that is no text
        {"\xC2\xA5x89", "\\u00A5x89"},                          // a yen sign, as a Japanese font draws "\"
        {"\t\n\r\x01\x7F"s + '\0', "\\t\\n\\r\\x01\\x7F\\x00"}, // control characters
        {"Plain-ASCII_name.txt", "Plain-ASCII_name.txt"},       // nothing to spell out
    };
    for (const auto& c : cases) {
        const std::string spelled = spelledOutName(c.name);
        EXPECT_EQ(spelled, c.spelled) << testing::PrintToString(c.name);
        EXPECT_EQ(nameFromDisplay(spelled), c.name) << spelled;
        for (const char ch : spelled) {
            EXPECT_TRUE(ch > ' ' && ch < 0x7F) << spelled << ": only printable ASCII, no space";
        }
    }
}

// Which names could pass for another as shown: the one rule of every window,
// over the core's own table of Unicode's properties.
TEST(CanPassForAnother, KnowsTheCharactersThatDrawAsSomethingElse)
{
    const struct
    {
        std::string name;
        bool passes;
    } cases[] = {
        {"", false},
        {"Readme.txt", false},
        {"\xE5\x85\xB1\xE9\x80\x9A\xE3\x81\x82\xE3\x82\xA2"
         ".txt",
         false},                             // kanji and kana
        {"caf\xC3\xA9", false},              // é composed
        {"\xEF\xBC\xA1\xEF\xBC\xA2", false}, // full-width Latin alone
        {"\xCE\xB1\xCE\xB2 \xD0\xB0", true}, // Greek beside Cyrillic
        {"\xE3\x81\x82"
         "a\xD0\xB0",
         true},                             // kana, Latin and Cyrillic
        {"a\xE3\x81\x82", false},           // Latin and kana
        {"cafe\xCC\x81", true},             // a combining accent
        {"\xE2\x84\xAB", true},             // the Angstrom sign, never in NFC
        {"\xEF\xA4\x80", true},             // a compatibility ideograph
        {"\xE1\x84\x80\xE1\x85\xA1", true}, // conjoining jamo, composable
        {"a\xCD\xB8", true},                // unassigned, U+0378
        {"\xEE\x80\x80", true},             // private use
        {"a\xC2\xA0"
         "b",
         true},                   // a no-break space
        {"a\xE2\x80\xA8", true},  // a line separator
        {"a\xEF\xBB\xBF", true},  // a format character
        {"br\xE2\xA0\x80", true}, // the braille blank, a symbol that draws nothing
        {"\xE3\x85\xA4", true},   // the Hangul filler, a letter that draws nothing
        {"\xE2\xA0\x81", false},  // a braille dot
        {"a\x01", true},          // a control character
        {"\xEF\xBF\xBD", true},   // U+FFFD, as a bad byte shows
        {"a\x89", true},          // not UTF-8
        {" a", true},
        {"a ", true},
        {"a b", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(canPassForAnother(c.name), c.passes) << testing::PrintToString(c.name);
    }
}

} // namespace
} // namespace tombreli
