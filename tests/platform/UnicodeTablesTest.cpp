// The core's own tables of Unicode's data, checked against ICU, which made
// them: the skeletons of look-alike names, name by name.

#include "core/Skeleton.h"
#include "core/Utf8.h"

#include <gtest/gtest.h>
#include <unicode/uspoof.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tombreli {
namespace {

struct SpoofCheckerCloser
{
    void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

std::string icuSkeleton(const std::string& name)
{
    static const std::unique_ptr<USpoofChecker, SpoofCheckerCloser> checker([] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker* opened = uspoof_open(&status);
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        return opened;
    }());
    std::string out(name.size() * 18 + 16, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        uspoof_getSkeletonUTF8(checker.get(), 0, name.data(), static_cast<int32_t>(name.size()), out.data(),
                               static_cast<int32_t>(out.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// Names that a user took for the same one, and names that only resemble each
// other: whether Unicode's confusable data calls them alike, as ICU 72 says.
TEST(Skeleton, PairsWhatTheConfusableDataCallsAlike)
{
    const struct
    {
        const char* title;
        std::string a;
        std::string b;
        bool alike;
    } cases[] = {
        {"WaveDashAndFullwidthTilde", "a\u301Cb.txt", "a\uFF5Eb.txt", true},
        {"OneDotLeader", "dot.txt", "dot\u2024txt", true},
        {"DivisionSlash", "a\u2215b.txt", "a/b.txt", true},
        {"Hyphen", "hy\u2010phen", "hy-phen", true},
        {"MinusSign", "x\u2212y", "x-y", true},
        {"DecomposedKana", "\u30C0", "\u30BF\u3099", true},
        {"KanjiOneForLongVowel", "\u30C7\u4E00\u30BF", "\u30C7\u30FC\u30BF", true},
        {"CyrillicA", "p\u0430ypal.pdf", "paypal.pdf", true},
        {"GreekOmicron", "ph\u03BFto.jpg", "photo.jpg", true},
        {"CyrillicEsAndGreekOmicron", "\u0441\u03BFde", "code", true},
        {"DigitOneAndLetterL", "file1", "filel", true},
        {"DecomposedAccent", "caf\u00E9", "cafe\u0301", true},
        {"HalfwidthKana", "\uFF76\uFF9E", "\u30AC", false},
        {"FullwidthLatin", "\uFF32\uFF45\uFF50\uFF4F\uFF52\uFF54", "Report", false},
        {"IdeographicSpace", "a\u3000b", "a  b", false},
        {"ZeroWidthSpace", "a\u200Bb", "ab", false},
        {"BrailleBlank", "br\u2800", "br", false},
        {"Hiragana", "\u3042", "\u30A2", false},
        {"LetterCase", "Readme", "README", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(skeletonOf(c.a), icuSkeleton(c.a));
        EXPECT_EQ(skeletonOf(c.b), icuSkeleton(c.b));
        EXPECT_EQ(skeletonOf(c.a) == skeletonOf(c.b), c.alike);
    }
}

// Names built from pieces where the skeleton is easy to get wrong:
// combining marks whose prototypes change their class, so that the order
// before and after the mapping matters, Hangul syllables and jamo, kana with
// their voiced marks, letters beyond the first plane, ASCII that maps.
TEST(Skeleton, EqualsIcusOnGeneratedNames)
{
    static const char* const pieces[] = {
        "a",          "m",      "1",      "I",      "0",      "%",          "\"",         "|",
        "-",          ".",      " ",      "\u0301", "\u0316", "\u0323",     "\u0327",     "\u0344",
        "\u0345",     "\u0358", "\u05B4", "\u05B9", "\u064B", "\u093C",     "\u0310",     "\u0315",
        "\u0317",     "\u0321", "\u00E9", "\u1E09", "\u01D5", "\u212B",     "\u2126",     "\uFB01",
        "\u0390",     "\uAC00", "\uD7A3", "\uAC01", "\u1100", "\u1161",     "\u11A8",     "\u3131",
        "\u30AC",     "\u30AB", "\u3099", "\u309B", "\u30FC", "\u4E00",     "\u30ED",     "\u53E3",
        "\uFF76",     "\uFF9E", "\u301C", "\uFF5E", "\u2010", "\u2212",     "\u2215",     "\u2024",
        "\u3000",     "\u2800", "\u0430", "\u03BF", "\u0441", "\U0001D400", "\U0001D7CE", "\U0001F600",
        "\U00020000",
    };
    std::mt19937 random(24);
    for (int n = 0; n < 20000; ++n) {
        std::string name;
        for (std::size_t k = 1 + random() % 6; k > 0; --k) {
            name += pieces[random() % std::size(pieces)];
        }
        ASSERT_EQ(skeletonOf(name), icuSkeleton(name)) << testing::PrintToString(name);
    }
}

// Every character alone, and after a letter and before a combining mark of
// the lowest and the highest class: every entry of the tables, in place.
TEST(Skeleton, EqualsIcusOnEveryCharacter)
{
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        std::string one;
        if (c < 0x80) {
            one += static_cast<char>(c);
        } else if (c < 0x800) {
            one += static_cast<char>(0xC0 | c >> 6);
            one += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            one += static_cast<char>(0xE0 | c >> 12);
            one += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            one += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            one += static_cast<char>(0xF0 | c >> 18);
            one += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            one += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            one += static_cast<char>(0x80 | (c & 0x3F));
        }
        for (const std::string& name : {one, "a" + one + "\u0334", "\u0345" + one + "\u0301"}) {
            ASSERT_EQ(skeletonOf(name), icuSkeleton(name)) << std::hex << static_cast<unsigned>(c);
        }
    }
}

// Characters that stand for themselves in any name (CharacterSkeleton): a
// name of them alone has their skeletons one after the other for its own.
TEST(Skeleton, OfCharactersThatStandForThemselvesAddsUp)
{
    std::mt19937 random(2024);
    std::vector<char32_t> standing;
    for (char32_t c = 0x20; c < 0x30000; ++c) {
        if ((c < 0xD800 || c > 0xDFFF) && characterSkeleton(c)) {
            standing.push_back(c);
        }
    }
    ASSERT_GT(standing.size(), 100000u);
    for (int n = 0; n < 20000; ++n) {
        std::string name;
        std::string skeletons;
        for (std::size_t k = 1 + random() % 6; k > 0; --k) {
            const char32_t c = standing[random() % standing.size()];
            appendUtf8(name, c);
            skeletons += *characterSkeleton(c);
        }
        ASSERT_EQ(skeletons, icuSkeleton(name)) << testing::PrintToString(name);
    }
    // A combining mark, alone or first in its decomposition, has none.
    for (const char32_t c : {char32_t{0x0301}, char32_t{0x3099}, char32_t{0x0344}}) {
        EXPECT_FALSE(characterSkeleton(c)) << std::hex << static_cast<unsigned>(c);
    }
}

// A byte that is not UTF-8 resembles nothing but itself, where ICU would read
// it as U+FFFD and call two different bytes alike.
TEST(Skeleton, KeepsBytesThatAreNotText)
{
    EXPECT_EQ(skeletonOf("a\x89"), "a\x89");
    EXPECT_NE(skeletonOf("a\x89"), skeletonOf("a\x8A"));
    EXPECT_NE(skeletonOf("a\x89"), skeletonOf("a\xEF\xBF\xBD"));
    EXPECT_EQ(skeletonOf("1\xE3\x81"), "l\xE3\x81");
}

} // namespace
} // namespace tombreli
