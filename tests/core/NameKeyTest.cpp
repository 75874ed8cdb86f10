/*
 * Checks matchFileNames with a NameKey, which marks each entry of one list that some entry of the
 * other list matches, and checks isValidUtf8 and isAscii. AsciiCaseKey lowercases ASCII letters
 * and counts any text it gets that is not UTF-8. The cases show that names which are not UTF-8
 * match only by their exact bytes and never reach the key. Long random lists compare keyed
 * matching against plain byte matching of names lowercased beforehand.
 */
#include "core/NameKey.h"

#include "core/CompareFileNames.h"
#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tombreli {
namespace {

// A key that ignores ASCII letter case, and notes any text that is not UTF-8.
class AsciiCaseKey final : public NameKey
{
public:
    void appendKey(std::string_view text, std::string& key) const override
    {
        if (!isValidUtf8(text)) {
            ++notText;
        }
        for (const char c : text) {
            key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }

    // Atomic and mutable because appendKey is const and long lists may be keyed on two threads at
    // once.
    mutable std::atomic<int> notText = 0;
};

using Marks = std::vector<Matched>;
constexpr Matched Y = Matched::Yes;
constexpr Matched N = Matched::No;

struct KeyCase
{
    const char* title;
    NameList list1;
    NameList list2;
    // One mark for each entry, in list order.
    Marks inList2; // for each entry of list1
    Marks inList1; // for each entry of list2
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.title;
}

class MatchByKeys : public testing::TestWithParam<KeyCase>
{};

TEST_P(MatchByKeys, MarksEachEntryThatSomeEntryOfTheOtherListMatches)
{
    const KeyCase& c = GetParam();
    const AsciiCaseKey key;
    const NameMatches matches = matchFileNames(c.list1, c.list2, key);
    EXPECT_EQ(matches.inList2, c.inList2);
    EXPECT_EQ(matches.inList1, c.inList1);
    // A non-zero count would mean a name that is not UTF-8 was keyed instead of matched by bytes.
    EXPECT_EQ(key.notText, 0) << "only text is handed to the key";
}

// In NotUtf8MatchesOnlyItsBytes, the names with 0xFF A and 0xFF a would match once lowercased but
// stay unmatched, while the two 0xFF b names match on equal bytes. In Duplicates, every copy of a
// matched name is marked.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchByKeys,
    testing::Values(KeyCase{"Empty", {}, {}, {}, {}},
                    KeyCase{"ByKey", {"A.txt", "b.txt"}, {"B.TXT", "c.txt"}, {N, Y}, {Y, N}},
                    KeyCase{"SeveralSpellingsOfOneKey",
                            {"a.txt", "A.TXT", "x"},
                            {"A.txt", "a.TXT", "a.txt", "y"},
                            {Y, Y, N},
                            {Y, Y, Y, N}},
                    KeyCase{"NotUtf8MatchesOnlyItsBytes",
                            {"\xFF"
                             "A",
                             "\xFF"
                             "b",
                             "caf\xE9"},
                            {"\xFF"
                             "a",
                             "\xFF"
                             "b",
                             "CAF\xE9"},
                            {N, Y, N},
                            {N, Y, N}},
                    KeyCase{"NotUtf8NeverMeetsText", {"\xC3"}, {"\xC3\x83"}, {N}, {N}},
                    KeyCase{"Duplicates", {"a", "a", "A"}, {"A", "b"}, {Y, Y, Y}, {Y, N}}),
    [](const testing::TestParamInfo<KeyCase>& param) { return param.param.title; });

// Lists long enough to be keyed and matched on two threads.
TEST(MatchByKeys, MatchesLowerCasedNamesOnLongLists)
{
    // A fixed seed makes every run see the same names.
    std::mt19937 random(15);
    std::uniform_int_distribution<int> letter(0, 3);
    NameList list1;
    NameList list2;
    NameList lower1;
    NameList lower2;
    for (int i = 0; i < 30000; ++i) {
        std::string name;
        for (int k = 0; k < 6; ++k) {
            // Six letters from a, A, b, B give only 2^6 = 64 lowercase keys across 15000 names per
            // list, so nearly every name has a match.
            name += "aAbB"[letter(random)];
        }
        std::string lower = name;
        for (char& c : lower) {
            // Setting bit 0x20 lowercases only because every character here is A, B, a or b.
            c = static_cast<char>(c | 0x20);
        }
        (i % 2 == 0 ? list1 : list2).push_back(name);
        (i % 2 == 0 ? lower1 : lower2).push_back(lower);
    }
    const AsciiCaseKey key;
    const NameMatches byKeys = matchFileNames(list1, list2, key);
    // Byte matching of the lowered copies is the reference that keyed matching must equal, mark
    // for mark.
    const NameMatches byBytes = matchFileNames(lower1, lower2);
    EXPECT_EQ(byKeys.inList2, byBytes.inList2);
    EXPECT_EQ(byKeys.inList1, byBytes.inList1);
}

TEST(IsValidUtf8, TakesWellFormedUtf8Only)
{
    // The valid cases put multibyte sequences at the start, middle and end of ASCII runs.
    for (const char* text : {"", "plain", "caf\xC3\xA9", "\xE3\x83\x80", "\xF0\x9F\x98\x80",
                             "eight by\xC3\xA9tes then more ascii", "\xC3\xA9 and then a long ascii tail"}) {
        EXPECT_TRUE(isValidUtf8(text)) << text;
    }
    // Refused: invalid lead bytes, a lone continuation byte, sequences cut short, and sequences
    // that have the right shape but that UTF-8 forbids.
    for (const char* text : {"\xFF", "caf\xE9", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                             "a\x80", "long ascii before it\xFF", "long ascii then cut \xE3\x83"}) {
        EXPECT_FALSE(isValidUtf8(text)) << text;
    }
    EXPECT_TRUE(isAscii("twelve bytes"));
    // isAscii is false once any byte is 0x80 or above, even after eleven ASCII bytes.
    EXPECT_FALSE(isAscii("eleven byte\xC3\xA9"));
    EXPECT_FALSE(isAscii("\x80"));
}

} // namespace
} // namespace tombreli
