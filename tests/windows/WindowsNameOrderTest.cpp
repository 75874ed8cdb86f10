#include "platform/windows/WindowsNameOrder.h"

#include "tests/windows/SystemKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace tombreli {
namespace {

struct OrderCase
{
    const char* title;
    const wchar_t* locale;
    NameList names;
    NameList sorted;
};

void PrintTo(const OrderCase& c, std::ostream* out)
{
    *out << c.title;
}

class WindowsNameOrderSorts : public testing::TestWithParam<OrderCase>
{};

TEST_P(WindowsNameOrderSorts, AsTheSystemListControlDoes)
{
    const OrderCase& c = GetParam();
    NameList names = c.names;
    WindowsNameOrder(c.locale).sort(names);
    EXPECT_EQ(names, c.sorted);
}

INSTANTIATE_TEST_SUITE_P(
    Names, WindowsNameOrderSorts,
    testing::Values(
        OrderCase{"CaseIgnored",
                  L"en-US",
                  {"b.txt", "C.txt", "a.txt", "B.TXT"},
                  {"a.txt", "B.TXT", "b.txt", "C.txt"}},
        // Names the system holds equal go by their bytes, upper case first.
        OrderCase{"TiesByBytes", L"en-US", {"readme", "README", "ReadMe"}, {"README", "ReadMe", "readme"}},
        OrderCase{"AccentAfterItsLetter",
                  L"en-US",
                  {"z", "\xC3\xA4", "b", "a"}, // ä
                  {"a", "\xC3\xA4", "b", "z"}},
        OrderCase{"SwedishAccentsAfterZ",
                  L"sv-SE",
                  {"\xC3\xA4", "z", "\xC3\xA5", "a"}, // ä, å
                  {"a", "z", "\xC3\xA5", "\xC3\xA4"}},
        OrderCase{"DigitsBeforeLetters", L"ja-JP", {"b", "10", "A", "2"}, {"10", "2", "A", "b"}},
        OrderCase{"EmptyAndSingle", L"en-US", {""}, {""}}),
    [](const testing::TestParamInfo<OrderCase>& param) { return param.param.title; });

// Names of every kind a folder may hold, and some a folder never gives.
NameList mixedNames()
{
    return {
        "a.txt", "A.txt", "b.txt", "co-op", "coop", "Coop",
        "\xE3\x82\xBD.txt",         // ソ
        "\xEF\xBD\xBF.txt",         // ｿ, half-width
        "\xE3\x81\x9D.txt",         // そ
        "\xED\x95\x9C\xEA\xB5\xAD", // 한국
        "\xF0\x9F\x98\x80.txt",     // an emoji, a surrogate pair
        "\xED\xA0\x80.txt",         // a lone surrogate
        "\xED\xB0\x80.txt",
        "\xC3\xA9t\xC3\xA9", // été
        "ete",
        "\xEF\xBC\xA1", // Ａ, full-width
        "Z", "_under", "~tilde", "10.txt", "9.txt", "",
        "\x80\xFF", // not text at all
        "\xFE",
        "soft\xC2\xADhyphen", // ignored by the comparison
        "softhyphen",
        // Long shared beginnings: keys alike far past their first bytes.
        "IMG_0001.JPG", "img_0001.jpg", "IMG_00010.JPG", "IMG_0002.JPG", "IMG_0001 (1).JPG",
        "\xE5\x86\x99\xE7\x9C\x9F_0001.jpg",                                        // 写真_0001.jpg
        "\xE5\x86\x99\xE7\x9C\x9F_0001 - \xE3\x82\xB3\xE3\x83\x94\xE3\x83\xBC.jpg", // 写真_0001 - コピー.jpg
        "\xE5\x86\x99\xE7\x9C\x9F_0002.jpg"};
}

// The keys must order as the system's comparison does, ties by bytes: any
// mismatch of flags or locale between the two would show here.
TEST(WindowsNameOrder, SortsAsTheSystemComparisonOrders)
{
    for (const wchar_t* locale : {L"", L"ja-JP", L"en-US", L"sv-SE"}) {
        const WindowsNameOrder order(locale);
        NameList names = mixedNames();
        order.sort(names);
        for (std::size_t i = 0; i < names.size(); ++i) {
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                const int byTheSystem = order.compare(names[i], names[j]);
                EXPECT_TRUE(byTheSystem < 0 || (byTheSystem == 0 && names[i] < names[j]))
                    << testing::PrintToString(names[i]) << " before " << testing::PrintToString(names[j]);
            }
        }
    }
}

TEST(WindowsNameOrder, GivesOneOrderWhateverTheOrderOfTheInput)
{
    const WindowsNameOrder order;
    NameList expected = mixedNames();
    order.sort(expected);
    std::mt19937 random(20240611);
    for (int round = 0; round < 20; ++round) {
        const NameList mixed = mixedNames();
        std::vector<std::string> shuffled(mixed.begin(), mixed.end());
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        NameList names(shuffled.begin(), shuffled.end());
        order.sort(names);
        EXPECT_EQ(names, expected);
    }
}

// Plain ASCII names take their keys from a table, all others from the system:
// both kinds, mixed in one long list (sorted on two threads), must come out as
// the system's own keys order them, ties by bytes. Where the others are one
// in ten or fewer, the table's names sort by their ranks and the two kinds
// are merged; otherwise every key is written.
TEST(WindowsNameOrder, SortsGeneratedNamesAsTheSystemsKeysOrderThem)
{
    static const char* const tablePieces[] = {"a", "A", "b", "B", "0", "9", "10", ".", "_"};
    static const char* const pieces[] = {"a",
                                         "A",
                                         "b",
                                         "z",
                                         "Z",
                                         "0",
                                         "9",
                                         "10",
                                         ".",
                                         "_",
                                         " ",
                                         "~",
                                         "(",
                                         "-",
                                         "\'",
                                         "c",
                                         "s",
                                         "h",
                                         "ch",
                                         "cs",
                                         "aa",
                                         "ng",
                                         "\xC3\xA9",     // é
                                         "\xE3\x82\xBD", // ソ
                                         "\xEF\xBC\xA1", // Ａ
                                         "\xFF"};
    for (const wchar_t* locale : {L"", L"ja-JP", L"hu-HU", L"cs-CZ"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(locale)));
        const wchar_t* const systemLocale = *locale ? locale : LOCALE_NAME_USER_DEFAULT;
        for (const bool fewBeyond : {false, true}) {
            SCOPED_TRACE(fewBeyond ? "a few beyond the table" : "many beyond the table");
            std::mt19937 random(7);
            NameList names;
            if (fewBeyond) {
                // Letters no locale here pairs, digits and two marks, half of
                // the names after one long beginning.
                std::uniform_int_distribution<std::size_t> piece(0, std::size(tablePieces) - 1);
                std::uniform_int_distribution<int> length(1, 8);
                for (int i = 0; i < 5000; ++i) {
                    std::string name = i % 2 == 0 ? "0000000000" : "";
                    for (int n = length(random); n > 0; --n) {
                        name += tablePieces[piece(random)];
                    }
                    names.push_back(name);
                }
                for (const std::string_view name : generatedNames(random, 40, pieces)) {
                    names.push_back(name);
                }
            } else {
                names = generatedNames(random, 5000, pieces);
            }
            std::vector<std::pair<std::vector<std::uint8_t>, std::string>> keyed;
            for (const std::string_view name : names) {
                keyed.emplace_back(systemKey(systemLocale, NORM_IGNORECASE, name), name);
            }
            std::sort(keyed.begin(), keyed.end());
            NameList expected;
            for (const auto& [key, name] : keyed) {
                expected.push_back(name);
            }
            NameList sorted = names;
            WindowsNameOrder(locale).sort(sorted);
            EXPECT_EQ(sorted, expected);
        }
    }
}

TEST(WindowsNameOrder, KeepsLongNamesWhole)
{
    // Longer than any first guess at the size of a sort key.
    const std::string base(300, 'x');
    NameList names = {base + "b", base + "A", base + "a"};
    WindowsNameOrder(L"en-US").sort(names);
    EXPECT_EQ(names, (NameList{base + "A", base + "a", base + "b"}));
}

} // namespace
} // namespace tombreli
