#include "platform/icu/IcuNameOrder.h"

#include <gtest/gtest.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tombreli {
namespace {

NameList sorted(const IcuNameOrder& order, NameList names)
{
    order.sort(names);
    return names;
}

struct OrderCase
{
    const char* title;
    const char* locale;
    NameList names;
    NameList expected;
};

void PrintTo(const OrderCase& c, std::ostream* out)
{
    *out << c.title;
}

class IcuOrderCases : public testing::TestWithParam<OrderCase>
{};

TEST_P(IcuOrderCases, Sorts)
{
    const OrderCase& c = GetParam();
    EXPECT_EQ(sorted(IcuNameOrder(c.locale), c.names), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, IcuOrderCases,
    testing::Values(
        // Case is ignored; names equal but for case are ordered by their bytes.
        OrderCase{"CaseIgnored", "", {"b", "a.txt", "B", "A.TXT", "c"}, {"A.TXT", "a.txt", "B", "b", "c"}},
        OrderCase{"AccentsCount", "", {"f", "\xC3\xA9", "e", "E"}, {"E", "e", "\xC3\xA9", "f"}},
        OrderCase{"DigitsBeforeLetters", "", {"b1", "10", "a", "9"}, {"10", "9", "a", "b1"}},
        OrderCase{"SwedishPutsAeAfterZ", "sv_SE.UTF-8", {"\xC3\xA4", "z", "a"}, {"a", "z", "\xC3\xA4"}},
        OrderCase{"GermanPutsAeBesideA", "de_DE.UTF-8", {"\xC3\xA4", "z", "b"}, {"\xC3\xA4", "b", "z"}},
        OrderCase{
            "FullWidthBesideHalfWidth", "ja_JP", {"b", "\xEF\xBC\xA1", "a"}, {"a", "\xEF\xBC\xA1", "b"}},
        OrderCase{"Empty", "", {}, {}}),
    [](const testing::TestParamInfo<OrderCase>& param) { return param.param.title; });

TEST(IcuNameOrder, TakesTheLocaleNamePosixStyle)
{
    EXPECT_EQ(IcuNameOrder("ja_JP.UTF-8").localeName(), "ja_JP");
    EXPECT_EQ(IcuNameOrder("de_DE@euro").localeName(), "de_DE");
    EXPECT_EQ(IcuNameOrder("C").localeName(), "");
    EXPECT_EQ(IcuNameOrder("POSIX").localeName(), "");
    EXPECT_EQ(IcuNameOrder("C.UTF-8").localeName(), "");
    EXPECT_EQ(IcuNameOrder("").localeName(), "");
}

TEST(IcuNameOrder, FallsBackToTheRootForAnUnknownLocale)
{
    const NameList names{"\xC3\xA4", "z", "a", "B"};
    EXPECT_EQ(IcuNameOrder("qq_ZZ").localeName(), "");
    EXPECT_EQ(sorted(IcuNameOrder("qq_ZZ"), names), sorted(IcuNameOrder(""), names));
}

TEST(IcuNameOrder, ReadsTheLocaleFromTheEnvironmentInItsOrder)
{
    const struct
    {
        const char* all;
        const char* collate;
        const char* lang;
        const char* expected;
    } cases[] = {
        {"sv_SE.UTF-8", "de_DE.UTF-8", "ja_JP.UTF-8", "sv_SE.UTF-8"},
        {"", "de_DE.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8"},
        {nullptr, nullptr, "ja_JP.UTF-8", "ja_JP.UTF-8"},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        for (const auto& [variable, value] :
             {std::pair{"LC_ALL", c.all}, std::pair{"LC_COLLATE", c.collate}, std::pair{"LANG", c.lang}}) {
            value != nullptr ? setenv(variable, value, 1) : unsetenv(variable);
        }
        EXPECT_EQ(IcuNameOrder::localeFromEnvironment(), c.expected);
    }
    unsetenv("LC_ALL");
    unsetenv("LC_COLLATE");
    unsetenv("LANG");
}

// Names from pieces that stress collation: case, accents, digits, punctuation,
// Japanese, full-width forms, control characters, and bytes that are not UTF-8.
NameList generatedNames(std::mt19937& random, std::size_t count)
{
    static const char* const pieces[] = {"a",
                                         "A",
                                         "b",
                                         "z",
                                         "Z",
                                         "0",
                                         "9",
                                         "10",
                                         ".",
                                         "-",
                                         "_",
                                         " ",
                                         "~",
                                         "\xC3\xA9",
                                         "e\xCC\x81",
                                         "\xC3\xA4",
                                         "\xE3\x81\x82",
                                         "\xE3\x82\xA2",
                                         "\xE6\x97\xA5",
                                         "\xEF\xBC\xA1",
                                         "\t",
                                         "\x89",
                                         "\xFF",
                                         "\xC3"};
    std::uniform_int_distribution<std::size_t> length(0, 5);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    // Beginnings that many names share, as a camera's or a scanner's do, so
    // that keys tie far past their first bytes.
    static const char* const beginnings[] = {
        "", "", "IMG_000", "IMG_0001", "Report 2024-05-0", "\xE5\x86\x99\xE7\x9C\x9F_000"}; // 写真_000
    std::uniform_int_distribution<std::size_t> beginning(0, std::size(beginnings) - 1);
    std::vector<std::string> names(count);
    for (std::string& name : names) {
        name = beginnings[beginning(random)];
        for (std::size_t n = length(random); n > 0; --n) {
            name += pieces[piece(random)];
        }
    }
    return NameList(names.begin(), names.end());
}

// The sort by keys must agree with the collator's own comparison, ties by bytes.
TEST(IcuNameOrder, AgreesWithTheCollatorsComparison)
{
    for (const char* locale : {"", "ja_JP", "sv_SE", "en_US"}) {
        SCOPED_TRACE(locale);
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<icu::Collator> collator(
            icu::Collator::createInstance(*locale ? icu::Locale(locale) : icu::Locale::getRoot(), status));
        ASSERT_TRUE(U_SUCCESS(status));
        collator->setStrength(icu::Collator::SECONDARY);

        std::mt19937 random(42);
        NameList expected = generatedNames(random, 3000);
        NameList actual = expected;
        std::vector<std::string> inOrder(expected.begin(), expected.end());
        std::sort(inOrder.begin(), inOrder.end(), [&](const std::string& a, const std::string& b) {
            UErrorCode error = U_ZERO_ERROR;
            const UCollationResult result = collator->compareUTF8(a, b, error);
            return result != UCOL_EQUAL ? result == UCOL_LESS : a < b;
        });
        expected = NameList(inOrder.begin(), inOrder.end());
        IcuNameOrder(locale).sort(actual);
        EXPECT_EQ(actual, expected);
    }
}

// Names of every ASCII character, with some that are not ASCII among them, in
// locales whose tailorings touch ASCII: contractions ("ch" in Czech, "aa" in
// Danish, "dzs" in Hungarian), v and w as one letter, other scripts first.
TEST(IcuNameOrder, TakesTheAsciiShortcutOnlyWhereItKeepsTheOrder)
{
    std::mt19937 random(99);
    std::uniform_int_distribution<int> ascii(0, 127);
    std::uniform_int_distribution<std::size_t> length(0, 8);
    std::vector<std::string> generated(4000);
    for (std::string& name : generated) {
        for (std::size_t n = length(random); n > 0; --n) {
            name += static_cast<char>(ascii(random));
        }
    }
    for (const char* common :
         {"cha", "Ch", "aa", "AA", "dzs", "ll", "v", "w", "ij", "\xC3\xA4", "\xE3\x81\x82"}) {
        generated.push_back(common);
        generated.push_back(std::string("x") + common + "y");
    }
    const NameList names(generated.begin(), generated.end());
    for (const char* locale : {"", "en_US", "cs_CZ", "da_DK", "hu_HU", "es_ES", "sv_SE", "fi_FI", "ja_JP",
                               "el_GR", "ru_RU", "lt_LT", "tr_TR", "de_DE", "fr_CA"}) {
        SCOPED_TRACE(locale);
        const IcuNameOrder order(locale);
        NameList byCollation = names;
        order.sortByCollation(byCollation);
        EXPECT_EQ(sorted(order, names), byCollation);
        NameList byTable = names;
        order.sortWith(byTable, IcuNameOrder::Shortcut::Characters);
        EXPECT_EQ(byTable, byCollation);
    }
}

// Copies of files beside their originals: names of plain ASCII and names
// with Japanese in them side by side, many enough for the two kinds to be
// merged on two threads.
TEST(IcuNameOrder, MergesCopiesWithTheirOriginalsAsFullCollationOrdersThem)
{
    std::mt19937 random(7);
    std::vector<std::string> generated;
    for (int i = 0; i < 30000; ++i) {
        const std::string stem = "report_" + std::to_string(random() % 100000);
        generated.push_back(stem + (random() % 2 != 0 ? " (1)" : "") + ".docx");
        generated.push_back(stem + " - \xE3\x82\xB3\xE3\x83\x94\xE3\x83\xBC" + // コピー
                            (random() % 2 != 0 ? " (2)" : "") + ".docx");
    }
    std::sort(generated.begin(), generated.end());
    generated.erase(std::unique(generated.begin(), generated.end()), generated.end());
    std::shuffle(generated.begin(), generated.end(), random);
    const NameList names(generated.begin(), generated.end());
    for (const char* locale : {"", "ja_JP"}) {
        SCOPED_TRACE(locale);
        const IcuNameOrder order(locale);
        NameList byCollation = names;
        order.sortByCollation(byCollation);
        EXPECT_EQ(sorted(order, names), byCollation);
    }
}

// The collator itself, at the order's strength: what the table must agree with.
std::unique_ptr<icu::Collator> secondaryCollator(const char* locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(*locale ? icu::Locale(locale) : icu::Locale::getRoot(), status));
    EXPECT_TRUE(U_SUCCESS(status));
    collator->setStrength(icu::Collator::SECONDARY);
    return collator;
}

// By the collator, ties by bytes.
bool collatedBefore(const icu::Collator& collator, const std::string& a, const std::string& b)
{
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = collator.compareUTF8(a, b, status);
    return result != UCOL_EQUAL ? result == UCOL_LESS : a < b;
}

NameList collated(const icu::Collator& collator, std::vector<std::string> names)
{
    std::sort(names.begin(), names.end(),
              [&](const std::string& a, const std::string& b) { return collatedBefore(collator, a, b); });
    return NameList(names.begin(), names.end());
}

// The key the table of characters gives a name, or none when it needs full collation.
class TableKeys
{
public:
    explicit TableKeys(const IcuNameOrder& order)
        : m_keys(order.sortKeys(IcuNameOrder::Shortcut::Characters))
        , m_maker(m_keys.newMaker())
    {
    }

    std::optional<std::vector<std::uint8_t>> operator()(std::string_view name)
    {
        std::vector<std::uint8_t> key;
        const unsigned made = m_maker->makeKey(name, key);
        if ((made & ~NameKeyMaker::WrittenKey) != 0) {
            return std::nullopt;
        }
        if ((made & NameKeyMaker::WrittenKey) == 0) {
            key.clear();
            for (const char c : name) {
                if (const std::uint8_t rank = (*m_keys.families[0])[static_cast<unsigned char>(c)]) {
                    key.push_back(rank);
                }
            }
        }
        return key;
    }

private:
    IcuNameOrder::SortKeys m_keys;
    std::unique_ptr<NameKeyMaker> m_maker;
};

std::string utf8(UChar32 c)
{
    char bytes[4];
    int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, c);
    return std::string(bytes, static_cast<std::size_t>(length));
}

// Every pair of characters the table keys, from ASCII, kana, half- and
// full-width forms and a spread over the whole BMP: ordered by their keys as
// by the collator, ties by bytes. Kana and kanji must be in the table.
TEST(IcuNameOrder, KeysEachCharacterOfTheTableAsTheCollatorOrdersIt)
{
    for (const char* locale : {"ja_JP", "", "de_DE", "sv_SE"}) {
        SCOPED_TRACE(locale);
        const IcuNameOrder order(locale);
        const auto collator = secondaryCollator(locale);
        TableKeys keyOf(order);
        std::vector<std::string> characters;
        std::vector<std::vector<std::uint8_t>> keys;
        const auto take = [&](UChar32 c) {
            const std::string character = utf8(c);
            if (auto key = keyOf(character)) {
                characters.push_back(character);
                keys.push_back(std::move(*key));
            }
        };
        for (UChar32 c = 0; c < 0x10000; ++c) {
            const bool dense = c < 0x80 || (c >= 0x3000 && c < 0x3100) || (c >= 0xFF00 && c < 0xFFF0);
            if (!U_IS_SURROGATE(c) && (dense || c % 37 == 0)) {
                take(c);
            }
        }
        for (const UChar32 c : {0x5199, 0x6F22}) { // 写 漢
            take(c);
        }
        for (const char* inTable :
             {"\xE3\x81\x82", "\xE3\x81\x8C", "\xE3\x82\xA2", "\xEF\xBD\xB1", "\xE6\xBC\xA2", "\xE5\x86\x99",
              "\xEF\xBC\xA1", "a", "_"}) { // あ が ア ｱ 漢 写 Ａ
            EXPECT_NE(std::find(characters.begin(), characters.end(), inTable), characters.end()) << inTable;
        }
        ASSERT_GT(characters.size(), 1500u);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            for (std::size_t j = 0; j < characters.size(); ++j) {
                const bool byKey = keys[i] != keys[j] ? keys[i] < keys[j] : characters[i] < characters[j];
                if (byKey != collatedBefore(*collator, characters[i], characters[j]) && wrong++ < 10) {
                    ADD_FAILURE() << characters[i] << " " << characters[j];
                }
            }
        }
        EXPECT_EQ(wrong, 0u);
    }
}

// Names of characters that try the table's edges: case and width that
// compare alike, voiced and small kana, the long vowel mark and iteration
// marks that take the character before them into account, kanji, accents,
// other scripts, characters beyond the BMP, control characters and bytes
// that are not UTF-8; short, so that many compare equal but for their bytes.
std::vector<std::string> namesOfTheTablesEdges(std::mt19937& random, std::size_t count)
{
    static const char* const pieces[] = {"a",
                                         "A",
                                         "b",
                                         "n",
                                         "N",
                                         "z",
                                         "0",
                                         "1",
                                         "9",
                                         " ",
                                         "_",
                                         "-",
                                         ".",
                                         "(",
                                         ")",
                                         "!",
                                         "~",
                                         "\x01",
                                         "\t",
                                         "\xE3\x81\x8B",     // か
                                         "\xE3\x81\x8C",     // が
                                         "\xE3\x81\xB1",     // ぱ
                                         "\xE3\x81\x81",     // ぁ
                                         "\xE3\x81\xA3",     // っ
                                         "\xE3\x82\xAB",     // カ
                                         "\xE3\x82\xAC",     // ガ
                                         "\xE3\x82\xA2",     // ア
                                         "\xEF\xBD\xB6",     // ｶ
                                         "\xEF\xBE\x9E",     // ﾞ
                                         "\xEF\xBD\xB1",     // ｱ
                                         "\xE3\x83\xBC",     // ー
                                         "\xE3\x82\x9D",     // ゝ
                                         "\xE3\x83\xBD",     // ヽ
                                         "\xE3\x82\x99",     // combining voiced mark
                                         "\xE5\x86\x99",     // 写
                                         "\xE7\x9C\x9F",     // 真
                                         "\xE8\xAD\xB0",     // 議
                                         "\xE4\xBA\x9C",     // 亜
                                         "\xEF\xBC\xA1",     // Ａ
                                         "\xEF\xBC\x91",     // １
                                         "\xE3\x80\x80",     // ideographic space
                                         "\xE3\x80\x90",     // 【
                                         "\xC3\xA9",         // é
                                         "\xC3\xB8",         // ø
                                         "\xC3\x9F",         // ß
                                         "\xCE\xB1",         // α
                                         "\xD0\xB4",         // д
                                         "\xED\x95\x9C",     // 한
                                         "\xF0\x9F\x98\x80", // an emoji
                                         "\xF0\xA0\x80\x8B", // a kanji beyond the BMP
                                         "\xFF",
                                         "\xE3\x81"};
    std::uniform_int_distribution<std::size_t> length(1, 6);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::vector<std::string> names(count);
    for (std::string& name : names) {
        for (std::size_t n = length(random); n > 0; --n) {
            name += pieces[piece(random)];
        }
    }
    // Every mark that takes the character before it into account, after
    // characters it takes and does not take, alone and with something between.
    static const char* const before[] = {"\xE3\x81\x8B",
                                         "\xE3\x81\x8C",
                                         "\xE3\x82\xAB",
                                         "\xEF\xBD\xB6",
                                         "\xE5\x86\x99",
                                         "a",
                                         "L",
                                         "l",
                                         ""}; // か が カ ｶ 写
    static const char* const between[] = {"", "\x01", "\t", " "};
    static const char* const marks[] = {
        "\xE3\x83\xBC", "\xE3\x82\x9D", "\xE3\x82\x9E", "\xE3\x83\xBD",
        "\xE3\x83\xBE", "\xC2\xB7",     "\xE3\x82\xA2"}; // ー ゝ ゞ ヽ ヾ · ア
    for (const char* first : before) {
        for (const char* gap : between) {
            for (const char* mark : marks) {
                names.push_back(std::string(first) + gap + mark);
                names.push_back(std::string(first) + gap + mark + "b");
            }
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::shuffle(names.begin(), names.end(), random);
    return names;
}

// Many names over the table's edges, sorted with the table of characters:
// the collator's order, ties by bytes; and through sort(), which takes the
// table for any list once it is made, with names enough for those of the
// table and those of full keys to be merged on two threads.
TEST(IcuNameOrder, SortsByTheTableOfCharactersAsTheCollatorDoes)
{
    std::mt19937 random(26);
    const std::vector<std::string> edges = namesOfTheTablesEdges(random, 80000);
    const std::vector<std::string> few(edges.begin(), edges.begin() + 12000);
    for (const char* locale : {"ja_JP", "", "de_DE", "cs_CZ"}) {
        SCOPED_TRACE(locale);
        const IcuNameOrder order(locale);
        const auto collator = secondaryCollator(locale);
        NameList names(few.begin(), few.end());
        order.sortWith(names, IcuNameOrder::Shortcut::Characters);
        EXPECT_EQ(names, collated(*collator, few));
    }
    const IcuNameOrder order("ja_JP");
    NameList two{"b", "a"};
    order.sortWith(two, IcuNameOrder::Shortcut::Characters);
    EXPECT_EQ(sorted(order, NameList(edges.begin(), edges.end())),
              collated(*secondaryCollator("ja_JP"), edges));
}

TEST(IcuNameOrder, GivesTheSameOrderWhateverTheInputOrder)
{
    std::mt19937 random(1);
    const NameList names = generatedNames(random, 2000);
    const IcuNameOrder order("");
    const NameList first = sorted(order, names);
    std::vector<std::string> shuffled(names.begin(), names.end());
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    EXPECT_EQ(sorted(order, NameList(shuffled.begin(), shuffled.end())), first);
}

} // namespace
} // namespace tombreli
