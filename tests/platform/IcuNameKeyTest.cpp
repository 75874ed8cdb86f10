#include "platform/icu/IcuNameKey.h"

#include "core/CompareFileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace tombreli {
namespace {

// Two names, and whether they match under --normalize, --ignore-case and both.
struct PairCase
{
    const char* title;
    const char* name1;
    const char* name2;
    bool normalized;
    bool folded;
    bool both;
};

void PrintTo(const PairCase& c, std::ostream* out)
{
    *out << c.title;
}

class IcuNameKeys : public testing::TestWithParam<PairCase>
{};

TEST_P(IcuNameKeys, MatchNamesAsAsked)
{
    const PairCase& c = GetParam();
    for (const auto& [matching, expected] :
         {std::pair{NameMatching{true, false}, c.normalized}, std::pair{NameMatching{false, true}, c.folded},
          std::pair{NameMatching{true, true}, c.both}}) {
        SCOPED_TRACE(testing::Message()
                     << "normalize " << matching.normalize << ", ignore case " << matching.ignoreCase);
        const IcuNameKey key(matching);
        const NameMatches matches = matchFileNames(NameList{c.name1}, NameList{c.name2}, key);
        EXPECT_EQ(matches.inList2[0] == Matched::Yes, expected);
        EXPECT_EQ(matches.inList1[0] == Matched::Yes, expected) << "a match goes both ways";
    }
}

// Decomposed forms, as macOS writes names.
#define DA_NFC "\xE3\x83\x80"             // ダ U+30C0
#define DA_NFD "\xE3\x82\xBF\xE3\x82\x99" // タ U+30BF and the voiced mark U+3099
#define E_ACUTE "\xC3\xA9"                // é U+00E9
#define ACUTE "\xCC\x81"                  // combining acute U+0301
#define DOT_ABOVE "\xCC\x87"              // combining dot above U+0307
#define CAPITAL_I_DOT "\xC4\xB0"          // İ U+0130
#define DOTLESS_I "\xC4\xB1"              // ı U+0131
#define SHARP_S "\xC3\x9F"                // ß U+00DF

INSTANTIATE_TEST_SUITE_P(
    Pairs, IcuNameKeys,
    testing::Values(
        PairCase{"JapaneseComposedAndDecomposed", DA_NFC ".jpg", DA_NFD ".jpg", true, false, true},
        PairCase{"JapaneseDifferentKana", DA_NFC ".jpg", "\xE3\x82\xBF.jpg", false, false, false},
        PairCase{"LatinAccentComposedAndDecomposed", "caf" E_ACUTE ".txt", "cafe" ACUTE ".txt", true, false,
                 true},
        PairCase{"LatinAccentAndCaseNeedBoth", "Caf" E_ACUTE ".txt", "CAFE" ACUTE ".TXT", false, false, true},
        PairCase{"AccentIsNoCase", "cafe.txt", "caf" E_ACUTE ".txt", false, false, false},
        PairCase{"AsciiCase", "Readme.TXT", "README.txt", false, true, true},
        PairCase{"AsciiCaseBesideKanji", "\xE5\x86\x99\xE7\x9C\x9F-A.JPG", "\xE5\x86\x99\xE7\x9C\x9F-a.jpg",
                 false, true, true},
        PairCase{"SameBytes", "same.txt", "same.txt", true, true, true},
        PairCase{"DifferentNames", "a.txt", "b.txt", false, false, false},
        // Full folding with the default mappings, not the Turkish ones.
        PairCase{"CapitalIWithDotFoldsToIAndADot", CAPITAL_I_DOT ".txt", "i" DOT_ABOVE ".txt", false, true,
                 true},
        PairCase{"CapitalIWithDotIsNotI", CAPITAL_I_DOT ".txt", "i.txt", false, false, false},
        PairCase{"DotlessIIsNotI", DOTLESS_I ".txt", "i.txt", false, false, false},
        PairCase{"DotlessIIsNotCapitalI", DOTLESS_I ".txt", "I.txt", false, false, false},
        PairCase{"SharpSFoldsToSS", "Stra" SHARP_S "e.txt", "STRASSE.TXT", false, true, true},
        PairCase{"CapitalSharpS", "\xE1\xBA\x9E.txt", SHARP_S ".txt", false, true, true},
        PairCase{"GreekFinalSigma", "\xCF\x82", "\xCF\x83", false, true, true},
        PairCase{"FullWidthCase", "\xEF\xBC\xA1", "\xEF\xBD\x81", false, true, true},
        // NFC, not NFKC: compatibility forms stay apart.
        PairCase{"HalfWidthKatakana", "\xEF\xBD\xB6", "\xE3\x82\xAB", false, false, false},
        PairCase{"KelvinSignIsK", "\xE2\x84\xAA", "K", true, true, true},
        PairCase{"HangulSyllableAndJamo", "\xED\x95\x9C", "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB", true, false,
                 true},
        // Bytes that are not UTF-8 match only themselves.
        PairCase{"NotUtf8SameBytes",
                 "\xFF"
                 "A.txt",
                 "\xFF"
                 "A.txt",
                 true, true, true},
        PairCase{"NotUtf8OtherCase",
                 "\xFF"
                 "A.txt",
                 "\xFF"
                 "a.txt",
                 false, false, false},
        PairCase{"Latin1AccentIsNotUtf8", "caf\xE9.txt", "caf" E_ACUTE ".txt", false, false, false}),
    [](const testing::TestParamInfo<PairCase>& param) { return param.param.title; });

// Each name is still itself: a match marks positions, and every name of either
// list that some name of the other matches is in both.
TEST(IcuNameKey, MarksEveryNameThatSomeNameOfTheOtherListMatches)
{
    const IcuNameKey key({true, true});
    const NameList list1{"Stra" SHARP_S "e", "a.txt", DA_NFD, "only1"};
    const NameList list2{DA_NFC, "STRASSE", "strasse", "A.TXT", "only2"};
    const NameMatches matches = matchFileNames(list1, list2, key);
    constexpr Matched Y = Matched::Yes;
    constexpr Matched N = Matched::No;
    EXPECT_EQ(matches.inList2, (std::vector<Matched>{Y, Y, Y, N}));
    EXPECT_EQ(matches.inList1, (std::vector<Matched>{Y, Y, Y, Y, N}));
}

TEST(IcuNameKey, KeysAreTheFoldOfTheComposedForm)
{
    const IcuNameKey key({true, true});
    std::string text = "kept ";
    key.appendKey("CAFE" ACUTE, text);
    EXPECT_EQ(text, "kept caf" E_ACUTE);
    // A fold longer than its text: ŉ (two bytes) folds to ʼn (three).
    std::string n;
    std::string nFolded;
    for (int i = 0; i < 40; ++i) {
        n += "\xC5\x89";
        nFolded += "\xCA\xBCn";
    }
    std::string folded;
    IcuNameKey({false, true}).appendKey(n, folded);
    EXPECT_EQ(folded, nFolded);
}

} // namespace
} // namespace tombreli
