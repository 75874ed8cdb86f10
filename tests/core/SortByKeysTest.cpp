#include "core/SortByKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tombreli {
namespace {

// Keys taken from the name itself: the bytes up to a "|" are the key (any
// byte, zero included), and a name starting with "!" is of family 1.
class TestKeys final : public NameKeyMaker
{
public:
    explicit TestKeys(long failAfter = -1)
        : m_left(failAfter)
    {
    }

    unsigned makeKey(std::string_view name, std::vector<std::uint8_t>& key) override
    {
        if (m_left-- == 0) {
            throw std::runtime_error("no key");
        }
        const std::string_view keyPart = name.substr(0, name.find('|'));
        key.assign(keyPart.begin(), keyPart.end());
        return name.starts_with('!') ? 1 : 0;
    }

private:
    long m_left;
};

// The order sortByKeys promises, written plainly: by key, bytes unsigned, a
// key before a longer one it begins; equal keys by the names' bytes.
std::vector<std::uint32_t> plainOrder(const NameList& names, unsigned family)
{
    std::vector<std::uint32_t> order;
    std::vector<std::vector<std::uint8_t>> keys(names.size());
    TestKeys maker;
    for (std::uint32_t i = 0; i < names.size(); ++i) {
        if (maker.makeKey(names[i], keys[i]) == family) {
            order.push_back(i);
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return keys[a] != keys[b] ? keys[a] < keys[b] : names[a] < names[b];
    });
    return order;
}

// Equal names may come in either order: orders are compared by the names.
std::vector<std::string_view> named(const NameList& names, std::span<const std::uint32_t> order)
{
    std::vector<std::string_view> inOrder;
    for (const std::uint32_t i : order) {
        inOrder.push_back(names[i]);
    }
    return inOrder;
}

NameList generated(std::size_t count, std::uint32_t seed)
{
    // Few distinct bytes, so that keys share long prefixes, equal each other
    // and run past the bytes kept inline.
    static const std::string bytes("\0\1a\x7F\x80\xFF", 6);
    // Beginnings that many names share, some longer than two steps of the
    // sort's inline bytes, so that groups of alike keys are taken deeper.
    static const std::string beginnings[] = {"",
                                             "",
                                             "IMG_000",
                                             "IMG_0001",
                                             std::string("IMG_0001.JPG\0\0\0\0\x80", 17),
                                             std::string(20, 'a'),
                                             std::string(15, '\0')};
    std::mt19937 random(seed);
    NameList names;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = random() % 4 == 0 ? "!" : "";
        name += beginnings[random() % std::size(beginnings)];
        for (std::size_t n = random() % 12; n > 0; --n) {
            name += bytes[random() % bytes.size()];
        }
        name += "|" + std::to_string(random() % 3);
        names.push_back(name);
    }
    return names;
}

TEST(SortByKeys, OrdersEachFamilyByKeyThenByNameOnOneThreadOrTwo)
{
    for (const std::size_t count : {0u, 1u, 2u, 17u, 300u, 5000u, 40000u}) {
        SCOPED_TRACE(count);
        const NameList names = generated(count, static_cast<std::uint32_t>(count));
        const auto runs = sortByKeys(names, {nullptr, nullptr}, [] { return std::make_unique<TestKeys>(); });
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(named(names, runs[0]), named(names, plainOrder(names, 0)));
        EXPECT_EQ(named(names, runs[1]), named(names, plainOrder(names, 1)));
    }
}

// Each name's family is kept in its entry until the names are grouped: the
// most families there may be, each of them written out or ranked, and no more.
TEST(SortByKeys, GroupsTheNamesOfEveryFamilyOfSixteen)
{
    // The name's last byte picks its family; its key is the name itself.
    class Sixteen final : public NameKeyMaker
    {
    public:
        unsigned makeKey(std::string_view name, std::vector<std::uint8_t>& key) override
        {
            key.assign(name.begin(), name.end());
            return name.empty() ? 0 : static_cast<unsigned char>(name.back()) % 16;
        }
    };
    KeyRanks identity{};
    for (std::size_t byte = 1; byte < identity.size(); ++byte) {
        identity[byte] = static_cast<std::uint8_t>(byte);
    }
    const NameList names = generated(5000, 16);
    std::vector<const KeyRanks*> families(16, nullptr);
    families[3] = &identity;
    const SortedRuns runs = sortByKeys(names, families, [] { return std::make_unique<Sixteen>(); });
    ASSERT_EQ(runs.size(), 16u);
    for (unsigned family = 0; family < 16; ++family) {
        std::vector<std::string_view> expected;
        for (const std::string_view name : names) {
            if ((name.empty() ? 0 : static_cast<unsigned char>(name.back()) % 16) == family) {
                expected.push_back(name);
            }
        }
        // The name is the key, and byte 0 ranks nowhere in family 3: its keys there leave it out.
        std::sort(expected.begin(), expected.end(), [&](std::string_view a, std::string_view b) {
            if (family != 3) {
                return a < b;
            }
            std::string keyA(a);
            std::string keyB(b);
            std::erase(keyA, '\0');
            std::erase(keyB, '\0');
            return keyA != keyB ? keyA < keyB : a < b;
        });
        EXPECT_EQ(named(names, runs[family]), expected) << family;
    }
    families.push_back(nullptr);
    EXPECT_THROW((void)sortByKeys(names, families, [] { return std::make_unique<Sixteen>(); }),
                 std::length_error);
}

// Keys are kept in chunks of up to a mebibyte; a longer key has one of its own.
TEST(SortByKeys, OrdersKeysLongerThanAChunkOfKeys)
{
    NameList names = generated(3000, 8);
    const std::string longKey(std::size_t{3} << 19, 'a');
    for (const char* tail : {"b|", "|", "a|1", "\x80|"}) {
        names.push_back(longKey + tail);
    }
    const auto runs = sortByKeys(names, {nullptr, nullptr}, [] { return std::make_unique<TestKeys>(); });
    EXPECT_EQ(named(names, runs[0]), named(names, plainOrder(names, 0)));
}

TEST(SortByKeys, HandsOnWhatAMakerRaisesOnEitherThread)
{
    const NameList names = generated(5000, 1);
    for (const long failAfter : {0L, 100L, 2499L}) {
        EXPECT_THROW((void)sortByKeys(names, {nullptr, nullptr},
                                      [=] { return std::make_unique<TestKeys>(failAfter); }),
                     std::runtime_error);
    }
    EXPECT_THROW((void)sortByKeys(names, {nullptr}, [] { return std::make_unique<TestKeys>(); }),
                 std::logic_error)
        << "a key of a family the sort was not given";
}

// A ranked family's keys are read from the names: the same order as the
// keys written out, on names long enough to go past the bytes kept inline.
TEST(SortByKeys, OrdersARankedFamilyAsItsKeysWrittenOut)
{
    KeyRanks ranks{};
    for (std::size_t byte = 0; byte < ranks.size(); ++byte) {
        ranks[byte] =
            static_cast<std::uint8_t>(byte % 5 == 0 ? 0 : 200 - byte % 7); // some left out, many alike
    }
    // Writes every key out, or with `some`, only those of names holding 0x80,
    // saying so; the others are then read from the names.
    class WrittenOut final : public NameKeyMaker
    {
    public:
        explicit WrittenOut(const KeyRanks* table, bool some = false)
            : m_ranks(table)
            , m_some(some)
        {
        }
        unsigned makeKey(std::string_view name, std::vector<std::uint8_t>& key) override
        {
            key.clear();
            for (const char c : name) {
                if (const std::uint8_t rank = (*m_ranks)[static_cast<unsigned char>(c)];
                    rank != 0 && m_ranks) {
                    key.push_back(rank);
                }
            }
            if (m_some) {
                return name.find('\x80') != std::string_view::npos ? WrittenKey : 0;
            }
            return 0;
        }

    private:
        const KeyRanks* m_ranks;
        bool m_some;
    };
    for (const std::size_t count : {300u, 5000u}) {
        SCOPED_TRACE(count);
        const NameList names = generated(count, 7);
        const auto ranked = sortByKeys(names, {&ranks}, [&] { return std::make_unique<WrittenOut>(&ranks); });
        const auto written =
            sortByKeys(names, {nullptr}, [&] { return std::make_unique<WrittenOut>(&ranks); });
        // Keys read from names and keys written out side by side in one family;
        // the family's own rank of 0x80 is not the one its written keys take.
        KeyRanks reading = ranks;
        reading[0x80] = 250;
        const auto mixed =
            sortByKeys(names, {&reading}, [&] { return std::make_unique<WrittenOut>(&ranks, true); });
        std::vector<std::string_view> inRankedOrder;
        std::vector<std::string_view> inWrittenOrder;
        std::vector<std::string_view> inMixedOrder;
        for (std::size_t k = 0; k < names.size(); ++k) {
            inRankedOrder.push_back(names[ranked[0][k]]);
            inWrittenOrder.push_back(names[written[0][k]]);
            inMixedOrder.push_back(names[mixed[0][k]]);
        }
        EXPECT_EQ(inRankedOrder, inWrittenOrder);
        EXPECT_EQ(inMixedOrder, inWrittenOrder);
    }
}

} // namespace
} // namespace tombreli
