/*
 * Checks NameList, a list of byte strings: every name, whatever bytes it holds, reads back
 * unchanged in its place, and copies share no state with the original. The tests also check that
 * push_back, reorder, rearrange and sort keep names and their string_views correct. reorder is
 * shown to permute only the positions and leave the bytes where they lay, so views taken before it
 * still read. rearrange copies the bytes into the new order, so that neighbours in the list lie
 * next to each other in memory except where a new chunk begins. Invalid orders and overlong names
 * must throw and leave the list as it was.
 */
#include "core/NameList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tombreli {
namespace {

using namespace std::string_literals;

// Names as they come: empty, NUL inside, bytes that are not text, long ones.
const std::vector<std::string> Odd = {"", "a\0b"s, "\xFF\xFE", std::string(300, 'x'), "a", "a"};

TEST(NameList, HoldsEachNameByteForByteInItsPlace)
{
    NameList names;
    for (const std::string& name : Odd) {
        names.push_back(name);
    }
    // The count includes the empty name and both copies of "a": duplicates and empty names are
    // kept as entries of their own.
    ASSERT_EQ(names.size(), Odd.size());
    // Iteration and indexing must give the same bytes. The name with a NUL inside is compared at
    // its full length of 3, which a C-string comparison would cut short at 1.
    EXPECT_TRUE(std::equal(names.begin(), names.end(), Odd.begin(), Odd.end()));
    for (std::size_t i = 0; i < Odd.size(); ++i) {
        EXPECT_EQ(names[i], Odd[i]);
        EXPECT_EQ(names.at(i), Odd[i]);
    }
    // at checks the bound and throws std::out_of_range one past the last name.
    EXPECT_THROW((void)names.at(Odd.size()), std::out_of_range);
    // byteCount is the sum of the names' lengths, 0 + 3 + 2 + 300 + 1 + 1 = 308, so no terminator
    // or per-name overhead is counted.
    EXPECT_EQ(names.byteCount(), 0 + 3 + 2 + 300 + 1 + 1u);
    // Equality compares the whole sequence: dropping the last "a" makes the lists unequal even
    // though "a" is still present once.
    EXPECT_EQ(names, NameList(Odd.begin(), Odd.end()));
    EXPECT_NE(names, NameList(Odd.begin(), Odd.end() - 1));
}

TEST(NameList, CopiesAreIndependent)
{
    NameList names{"b", "a"};
    // The copy is taken before any change, and none of the push_back, sort or clear that follow on
    // the original may show in it.
    const NameList copy = names;
    names.push_back("c");
    // sort takes a comparator; std::less<> orders the names by their bytes.
    names.sort(std::less<>());
    EXPECT_EQ(copy, (NameList{"b", "a"}));
    EXPECT_EQ(names, (NameList{"a", "b", "c"}));
    names.clear();
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(copy.size(), 2u);
}

// A name of the list itself can be appended, also when a new chunk must be
// taken for it, and earlier views stay valid.
TEST(NameList, AppendsItsOwnNames)
{
    NameList names{"first name", "second"};
    // This view into the list's storage is kept across 3000 appends; it only still reads "first
    // name" if appending never moves bytes already stored.
    const std::string_view early = names[0];
    for (int round = 0; round < 3000; ++round) {
        // The argument is a view into the list itself, so push_back must copy it before the
        // storage it points into could change, even when a new chunk is taken. Index size-2
        // alternates, so even positions hold "first name".
        names.push_back(names[names.size() - 2]);
    }
    EXPECT_EQ(early, "first name") << "appending moves no bytes";
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], i % 2 == 0 ? "first name" : "second") << i;
    }
}

TEST(NameList, ReordersByPositionsKeepingTheBytesAndTheirViews)
{
    std::vector<std::string> source(1000);
    for (std::size_t i = 0; i < source.size(); ++i) {
        // 7919 shares no factor with 1000, so i * 7919 % 1000 yields each of 0..999 exactly once,
        // e.g. i = 1 gives "919" and i = 2 gives "838".
        source[i] = std::to_string(i * 7919 % 1000);
    }
    NameList names(source.begin(), source.end());
    const std::string_view firstView = names[0];
    const std::size_t bytes = names.byteCount();

    std::vector<std::uint32_t> order(names.size());
    std::iota(order.begin(), order.end(), 0u);
    // A fixed seed makes the permutation the same on every run.
    std::shuffle(order.begin(), order.end(), std::mt19937(5));
    // A copy is kept because order is moved into reorder.
    const std::vector<std::uint32_t> kept = order;
    names.reorder(std::move(order));
    for (std::size_t k = 0; k < names.size(); ++k) {
        // After reorder, position k holds the name that was at position kept[k] before.
        EXPECT_EQ(names[k], source[kept[k]]) << k;
    }
    EXPECT_EQ(names.byteCount(), bytes);
    // The view from before the reorder still reads the old first name, so reorder rewrites only
    // the table of positions.
    EXPECT_EQ(firstView, source[0]) << "a reorder moves no bytes";

    // binary_search needs a sorted range; "999" is present because every value 0..999 appears
    // once.
    names.sort(std::less<>());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "999"));
}

TEST(NameList, RearrangesTheBytesIntoTheNewOrder)
{
    // A long list is copied on two threads, and in quarters with its old bytes
    // slid together after each, unless a reorder has left its bytes out of
    // the table's order; and again once rearranged, with names appended.
    for (const std::size_t count : {5000u, 200001u}) {
        // Three starting states: straight from construction, after a reorder that leaves the bytes
        // out of table order, and after an earlier rearrange.
        for (const char* before : {"appended", "reordered", "rearranged"}) {
            SCOPED_TRACE(std::to_string(count) + " names, " + before);
            std::vector<std::string> source(count);
            for (std::size_t i = 0; i < source.size(); ++i) {
                // Each name gets 0 to 36 leading "x" bytes, so lengths vary and many names cross
                // chunk boundaries.
                source[i] = std::string(i % 37, 'x') + std::to_string(i * 7919 % count);
            }
            // Empty names, long ones that take a chunk of their own, one at the end.
            source[0] = source[1000] = source[count - 2] = "";
            // 3 << 19 is 1572864 bytes and 5 << 18 is 1310720 bytes.
            source[1] = std::string(std::size_t{3} << 19, 'y');
            source[count - 1] = std::string(std::size_t{5} << 18, 'z');
            NameList names(source.begin(), source.end());
            std::vector<std::uint32_t> order(names.size());
            std::iota(order.begin(), order.end(), 0u);
            std::mt19937 random(9);
            // The first shuffle is applied to both the list and source, so source keeps mirroring
            // the list's current order.
            if (before != std::string_view("appended")) {
                std::vector<std::uint32_t> first = order;
                std::shuffle(first.begin(), first.end(), random);
                std::vector<std::string> moved(count);
                for (std::size_t k = 0; k < count; ++k) {
                    moved[k] = source[first[k]];
                }
                source = moved;
                if (before == std::string_view("reordered")) {
                    names.reorder(std::move(first));
                } else {
                    names.rearrange(std::move(first));
                }
            }
            // The same generator goes on, so this second permutation differs from the first.
            std::shuffle(order.begin(), order.end(), random);
            const std::vector<std::uint32_t> kept = order;
            names.rearrange(std::move(order));
            ASSERT_EQ(names.size(), source.size());
            std::size_t breaks = 0;
            for (std::size_t k = 0; k < names.size(); ++k) {
                ASSERT_EQ(names[k], source[kept[k]]) << k;
                // A break is counted where the previous name's end pointer is not this name's
                // start pointer; empty names must also sit exactly at that place.
                if (k > 0 && names[k - 1].data() + names[k - 1].size() != names[k].data()) {
                    ++breaks;
                }
            }
            // The rearranged list must hold exactly the bytes of a freshly built list of the same
            // names, with no old bytes still counted.
            EXPECT_EQ(names.byteCount(), NameList(source.begin(), source.end()).byteCount());
            // Each name follows the one before it, but where a new chunk begins.
            EXPECT_LE(breaks, 40u);
            // And the list goes on as any other.
            names.push_back("appended");
            EXPECT_EQ(names.back(), "appended");
            // An append after a rearrange goes at the end and leaves the last rearranged name as
            // it was.
            EXPECT_EQ(names[names.size() - 2], source[kept.back()]);
        }
    }
}

TEST(NameList, RefusesAnOrderThatIsNoPermutationAndStaysAsItWas)
{
    const NameList before{"a", "b", "c"};
    for (const std::vector<std::uint32_t>& order :
         std::vector<std::vector<std::uint32_t>>{{0, 1}, {0, 1, 2, 3}, {0, 0, 1}, {2, 1, 3}}) {
        // A fresh copy for each order, compared after each call, shows that a refused order
        // changes nothing.
        NameList names = before;
        EXPECT_THROW(names.reorder(std::vector<std::uint32_t>(order)), std::invalid_argument);
        EXPECT_EQ(names, before);
        EXPECT_THROW(names.rearrange(std::vector<std::uint32_t>(order)), std::invalid_argument);
        EXPECT_EQ(names, before);
    }
}

TEST(NameList, RefusesANameLongerThanItCanMark)
{
    NameList names{"a"};
    // A name of 1 << 24 = 16777216 bytes is refused, and the list keeps just its one name.
    EXPECT_THROW(names.push_back(std::string(std::size_t{1} << 24, 'x')), std::length_error);
    EXPECT_EQ(names, NameList{"a"});
}

} // namespace
} // namespace tombreli
