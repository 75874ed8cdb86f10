#include "platform/windows/AsciiSortKeys.h"

#include "tests/windows/SystemKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace tombreli {
namespace {

struct LocaleCase
{
    const char* title;
    const wchar_t* locale; // null: the user's default
    DWORD flags;
};

void PrintTo(const LocaleCase& c, std::ostream* out)
{
    *out << c.title;
}

class AsciiSortKeysAgree : public testing::TestWithParam<LocaleCase>
{
protected:
    void expectSystemKey(std::string_view name) const
    {
        const bool covered =
            !name.empty() && std::all_of(name.begin(), name.end(), [&](char c) { return m_keys.covers(c); });
        std::vector<std::uint8_t> key = {0xEE};
        ASSERT_EQ(m_keys.make(name, key), covered) << testing::PrintToString(name);
        if (covered) {
            ASSERT_EQ(key, systemKey(GetParam().locale, GetParam().flags, name))
                << testing::PrintToString(name);
        }
    }

    const AsciiSortKeys m_keys{GetParam().locale, GetParam().flags};
};

TEST_P(AsciiSortKeysAgree, OnEveryCharacterAloneAndEveryPair)
{
    for (int c = 1; c < 256; ++c) {
        expectSystemKey(std::string(1, static_cast<char>(c)));
    }
    for (char first = 0x20; first < 0x7F; ++first) {
        for (char second = 0x20; second < 0x7F; ++second) {
            expectSystemKey(std::string{first, second});
        }
    }
}

TEST_P(AsciiSortKeysAgree, OnGeneratedNames)
{
    // Every printable character, runs of digits, words, and words that pair
    // letters into one in some locale.
    std::vector<std::string> printable;
    for (char c = 0x20; c < 0x7F; ++c) {
        printable.emplace_back(1, c);
    }
    for (const char* piece : {"10", "007", "2024", "IMG", "Copy", ".jpg", ".JPG", " (1)", "ch", "Cs", "dzs",
                              "aa", "ngh", "ll", "I", "i", "co-op", "it's"}) {
        printable.emplace_back(piece);
    }
    std::vector<const char*> pieces;
    for (const std::string& piece : printable) {
        pieces.push_back(piece.c_str());
    }
    std::mt19937 random(20241212);
    for (const std::string_view name : generatedNames(random, 20000, pieces)) {
        expectSystemKey(name);
    }
    expectSystemKey(std::string(300, 'x') + "IMG_0001.JPG");
    expectSystemKey(std::string(5000, 'Z'));
}

// Names of covered characters ordered by their ranks, a name that begins
// another first, as the system's keys order them: every pair of one or two
// characters, against the system's own keys.
TEST_P(AsciiSortKeysAgree, RanksOrderAsTheSystemsKeys)
{
    const KeyRanks* ranks = m_keys.ranks();
    ASSERT_NE(ranks, nullptr);
    std::vector<std::string> names;
    for (char first = 0x20; first < 0x7F; ++first) {
        if (!m_keys.covers(first)) {
            continue;
        }
        names.emplace_back(1, first);
        for (char second = 0x20; second < 0x7F; ++second) {
            if (m_keys.covers(second)) {
                names.push_back(std::string{first, second});
            }
        }
    }
    const auto byRanks = [&](const std::string& name) {
        std::vector<std::uint8_t> ranked;
        for (const char c : name) {
            ranked.push_back((*ranks)[static_cast<unsigned char>(c)]);
        }
        return ranked;
    };
    std::vector<std::vector<std::uint8_t>> keys;
    std::vector<std::vector<std::uint8_t>> ranked;
    for (const std::string& name : names) {
        keys.push_back(systemKey(GetParam().locale, GetParam().flags, name));
        ranked.push_back(byRanks(name));
    }
    for (std::size_t i = 0; i < names.size(); i += 7) {
        for (std::size_t j = 0; j < names.size(); ++j) {
            ASSERT_EQ(keys[i] < keys[j], ranked[i] < ranked[j]) << names[i] << " " << names[j];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, AsciiSortKeysAgree,
    testing::Values(LocaleCase{"UserDefault", nullptr, NORM_IGNORECASE},
                    LocaleCase{"Japanese", L"ja-JP", NORM_IGNORECASE},
                    LocaleCase{"English", L"en-US", NORM_IGNORECASE},
                    LocaleCase{"EnglishWithCase", L"en-US", 0},
                    // Locales whose letters pair into one: cs, dz, gy...; aa; ch; ch, ll; ngh, th...
                    LocaleCase{"Hungarian", L"hu-HU", NORM_IGNORECASE},
                    LocaleCase{"Danish", L"da-DK", NORM_IGNORECASE},
                    LocaleCase{"Czech", L"cs-CZ", NORM_IGNORECASE},
                    LocaleCase{"TraditionalSpanish", L"es-ES_tradnl", NORM_IGNORECASE},
                    LocaleCase{"Vietnamese", L"vi-VN", NORM_IGNORECASE},
                    LocaleCase{"Turkish", L"tr-TR", NORM_IGNORECASE}),
    [](const testing::TestParamInfo<LocaleCase>& param) { return param.param.title; });

// Without letters and digits in the table the checks above would prove nothing.
TEST(AsciiSortKeys, CoversLettersAndDigitsButNotTheCharactersSortedApart)
{
    for (const wchar_t* locale : {static_cast<const wchar_t*>(nullptr), L"ja-JP", L"en-US"}) {
        const AsciiSortKeys keys(locale, NORM_IGNORECASE);
        for (const char c : std::string_view("azAZ09_. ()~!")) {
            EXPECT_TRUE(keys.covers(c)) << c;
        }
        // Word sort sets these apart: they weigh only where all else is equal.
        EXPECT_FALSE(keys.covers('-'));
        EXPECT_FALSE(keys.covers('\''));
    }
}

} // namespace
} // namespace tombreli
