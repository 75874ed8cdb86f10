#include "core/DisplayName.h"

#include "tests/support/Utf8Check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>

namespace tombreli {
namespace {

using namespace std::string_literals;

struct Shown
{
    const char* title;
    std::string name;
    std::string text;
};

void PrintTo(const Shown& c, std::ostream* out)
{
    *out << c.title;
}

class DisplayNameCases : public testing::TestWithParam<Shown>
{};

TEST_P(DisplayNameCases, ShowsTheNameAndReadsItBack)
{
    const Shown& c = GetParam();
    // Both directions per case: the text must read back to the exact bytes.
    EXPECT_EQ(displayName(c.name), c.text);
    EXPECT_EQ(nameFromDisplay(c.text), c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, DisplayNameCases,
    testing::Values(
        Shown{"Ascii", "Readme.txt", "Readme.txt"}, Shown{"Japanese", "表ソ 計算.txt", "表ソ 計算.txt"},
        Shown{"FourByteCharacter", "\xF0\x9F\x93\x81.png", "\xF0\x9F\x93\x81.png"},
        Shown{"IdeographicSpaceKept",
              "a\xE3\x80\x80"
              "b",
              "a\xE3\x80\x80"
              "b"},
        Shown{"InnerSpaceKept", "a b", "a b"}, Shown{"FinalSpace", "a ", "a\\x20"},
        Shown{"OnlySpaces", "  ", " \\x20"}, Shown{"Backslash", "a\\x89", "a\\\\x89"},
        Shown{"LineBreaks", "a\nb\r\tc", "a\\nb\\r\\tc"},
        Shown{"OtherControls", "\x01\x1F\x7F"s + "\0"s, "\\x01\\x1F\\x7F\\x00"},
        Shown{"InvalidByte", "\x89.txt", "\\x89.txt"}, Shown{"ShiftJis", "\x95\x5C", "\\x95\\\\"},
        Shown{"Latin1", "caf\xE9", "caf\\xE9"}, Shown{"TruncatedSequence", "\xE3\x81", "\\xE3\\x81"},
        Shown{"BrokenSequence",
              "\xE3\x81"
              "A",
              "\\xE3\\x81A"},
        Shown{"Overlong", "\xC0\xAF", "\\xC0\\xAF"}, Shown{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        Shown{"BeyondUnicode", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        Shown{"C1Control",
              "a\xC2\x85"
              "b",
              "a\\u0085b"},
        Shown{"NoBreakSpace",
              "a\xC2\xA0"
              "b",
              "a\\u00A0b"},
        Shown{"LineSeparator",
              "a\xE2\x80\xA8"
              "b",
              "a\\u2028b"},
        Shown{"ParagraphSeparator", "\xE2\x80\xA9", "\\u2029"},
        Shown{"RightToLeftOverride", "\xE2\x80\xAEtxt.exe", "\\u202Etxt.exe"},
        Shown{"ZeroWidthSpace", "a\xE2\x80\x8B", "a\\u200B"},
        Shown{"ByteOrderMark",
              "\xEF\xBB\xBF"
              "a",
              "\\uFEFFa"},
        Shown{"NonCharacter", "\xEF\xBF\xBF", "\\uFFFF"},
        Shown{"ReplacementCharacterKept", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        Shown{"Tag", "\xF3\xA0\x80\x81", "\\U000E0001"},
        Shown{"YenSignKept",
              "\xC2\xA5"
              "1000.txt",
              "\xC2\xA5"
              "1000.txt"},
        Shown{"YenSignBeforeEscapeLetter", "\xC2\xA5x89", "\\u00A5x89"},
        Shown{"YenSignBeforeYenSign", "\xC2\xA5\xC2\xA5", "\\u00A5\xC2\xA5"},
        Shown{"YenSignBeforeEscapedByte", "\xC2\xA5\n", "\\u00A5\\n"},
        // Around the stretch of scripts where only the Hangul filler hides.
        Shown{"HangulFillerAmongKana", "\xE3\x81\x82\xE3\x85\xA4\xE3\x81\x84",
              "\xE3\x81\x82\\u3164\xE3\x81\x84"},
        Shown{"JapaneseWithFinalSpace", "写真 ", "写真\\x20"},
        Shown{"InvisibleTimesBeforeSuperscriptZero", "\xE2\x81\xA2\xE2\x81\xB0", "\\u2062\xE2\x81\xB0"},
        Shown{"LastCharacterBeforeNonCharactersKept", "\xEF\xB7\x8F", "\xEF\xB7\x8F"},
        Shown{"FirstNonCharacter", "\xEF\xB7\x90", "\\uFDD0"},
        Shown{"VariationSelector", "写\xEF\xB8\x8F", "写\\uFE0F"},
        // Drawn as a blank though Unicode calls them symbols or letters.
        Shown{"BrailleBlank", "br\xE2\xA0\x80", "br\\u2800"},
        Shown{"BrailleDotKept", "br\xE2\xA0\x81", "br\xE2\xA0\x81"},
        Shown{"HangulFillers", "\xE1\x85\x9F\xE1\x85\xA0\xEF\xBE\xA0", "\\u115F\\u1160\\uFFA0"},
        Shown{"HieroglyphBlank", "\xF0\x93\x91\x81", "\\U00013441"},
        Shown{"NullNotehead", "\xF0\x9D\x85\x99", "\\U0001D159"},
        Shown{"AnnotationAnchor", "a\xEF\xBF\xB9", "a\\uFFF9"},
        Shown{"OghamSpaceMarkKept", "a\xE1\x9A\x80", "a\xE1\x9A\x80"}),
    [](const testing::TestParamInfo<Shown>& param) { return param.param.title; });

// The text as a Japanese font draws it: every backslash as a yen sign.
std::string asDrawn(const std::string& text)
{
    std::string drawn;
    for (const char ch : text) {
        // Each backslash byte becomes the two-byte yen sign, and every other byte is copied. A
        // UTF-8 sequence never contains the backslash byte, so multi-byte characters pass intact.
        drawn += ch == '\\' ? "\xC2\xA5"s : std::string(1, ch);
    }
    return drawn;
}

bool staysOnOneLine(const std::string& text)
{
    // Besides the ASCII line ends, the next-line control and the Unicode line and paragraph
    // separators also count as breaking the line.
    for (const std::string& lineEnd :
         {"\n"s, "\r"s, "\v"s, "\f"s, "\xC2\x85"s, "\xE2\x80\xA8"s, "\xE2\x80\xA9"s}) {
        if (text.find(lineEnd) != std::string::npos) {
            return false;
        }
    }
    return true;
}

// Names built from pieces that are hard to show: bytes of every kind, pieces
// of UTF-8 sequences, whole characters that hide, and text that looks like an escape.
std::string generatedName(std::mt19937& random)
{
    // Pieces meet across their edges: "\\x" then "FE" or "00" looks like an escape, and lone lead
    // bytes such as \xE3 can join or break other pieces. "\0"s keeps the NUL as a one-byte piece.
    static const std::string pieces[] = {
        "a",
        "Z",
        " ",
        "\\",
        "\\x",
        "\\u",
        "\\U",
        "x4",
        "00",
        "FE",
        "\n",
        "\r",
        "\t",
        "\0"s,
        "\x7F",
        "\x80",
        "\x89",
        "\xBF",
        "\xC2",
        "\xE3",
        "\xED",
        "\xF0",
        "\xF4",
        "\xFF",
        "\xE3\x81\x82",
        "\xC2\x85",
        "\xC2\xA0",
        "\xC2\xA5",
        "n",
        "x",
        "u",
        "\xE2\x80\xA8",
        "\xE2\x80\xAE",
        "\xEF\xBB\xBF",
        "\xF0\x9F\x98\x80",
        "\xF3\xA0\x80\x81",
    };
    std::uniform_int_distribution<std::size_t> count(0, 8);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::string name;
    for (std::size_t n = count(random); n > 0; --n) {
        // piece is drawn twice: a first draw of 0, one time in 36, adds a random byte, and
        // otherwise a second draw picks the piece, so index 0 can still come up there.
        if (piece(random) == 0) {
            name += static_cast<char>(anyByte(random));
        } else {
            name += pieces[piece(random)];
        }
    }
    return name;
}

// Long names are scanned eight bytes at a time: a byte that must be
// escaped is found at every place in and across those eight.
TEST(DisplayName, EscapesAByteAtAnyPlaceOfALongName)
{
    // Printable bytes stay as they are, including 0x20 and 0x7E at the ends of the printable
    // range. The neighbours just outside that range, 0x1F and 0x7F, are escaped.
    const struct
    {
        std::string byte;
        std::string shown;
    } cases[] = {{"\0"s, "\\x00"},  {"\x01", "\\x01"}, {"\t", "\\t"},  {"\n", "\\n"},
                 {"\r", "\\r"},     {"\x1F", "\\x1F"}, {"\\", "\\\\"}, {"\x7F", "\\x7F"},
                 {"\xE9", "\\xE9"}, {" ", " "},        {"~", "~"},     {"[", "["},
                 {"]", "]"},        {"\x5B", "["},     {"\x7E", "~"},  {"\x21", "!"}};
    for (const auto& c : cases) {
        // Each name is 19 bytes long, with the byte at offsets 0 to 17. That covers both
        // eight-byte blocks and the tail after them.
        for (std::size_t place = 0; place < 18; ++place) {
            SCOPED_TRACE(testing::PrintToString(c.byte) + " at " + std::to_string(place));
            const std::string before(place, 'a');
            const std::string after(18 - place, 'z');
            EXPECT_EQ(displayName(before + c.byte + after), before + c.shown + after);
        }
    }
}

TEST(DisplayName, IsOneLineOfUtf8ThatReadsBackOnGeneratedNames)
{
    std::mt19937 random(20261211);
    std::set<std::string> names;
    std::set<std::string> texts;
    std::set<std::string> drawn;
    for (int round = 0; round < 20000; ++round) {
        const std::string name = generatedName(random);
        const std::string text = displayName(name);
        SCOPED_TRACE(testing::PrintToString(name));
        ASSERT_TRUE(test::isUtf8(text)) << testing::PrintToString(text);
        ASSERT_TRUE(staysOnOneLine(text)) << testing::PrintToString(text);
        ASSERT_EQ(nameFromDisplay(text), name);
        // Sets drop repeats, so equal sizes at the end mean no two distinct names shared a text or
        // a drawn text.
        names.insert(name);
        texts.insert(text);
        drawn.insert(asDrawn(text));
    }
    // Different names, different texts, even where the backslash looks like a yen sign.
    EXPECT_EQ(texts.size(), names.size());
    EXPECT_EQ(drawn.size(), names.size());
}

TEST(NameFromDisplay, KeepsWhatIsNoEscape)
{
    EXPECT_EQ(nameFromDisplay("C:\\data\\"), "C:\\data\\");
    EXPECT_EQ(nameFromDisplay("a\\"), "a\\");
    EXPECT_EQ(nameFromDisplay("\\x8"), "\\x8");
    EXPECT_EQ(nameFromDisplay("\\xG1"), "\\xG1");
    EXPECT_EQ(nameFromDisplay("\\uD800"), "\\uD800");
    EXPECT_EQ(nameFromDisplay("\\U00110000"), "\\U00110000");
    // Lowercase hex digits are read too, though displayName writes uppercase.
    EXPECT_EQ(nameFromDisplay("/tmp/\\x89\\u00a0"), "/tmp/\x89\xC2\xA0");
}

} // namespace
} // namespace tombreli
