/*
 * Checks findLookAlikes. It takes two folders' name lists and the result of matchFileNames, and
 * groups names from folder 1 with names from folder 2 that could be mistaken for each other. Names
 * present in both folders, and likenesses within one folder, are left out. namedGroups turns the
 * index groups back into names so they compare with the expected groups directly. The test then
 * checks the per-side counts and the lookup from each index to its group. A long-list test checks
 * that lists long enough for two threads yield the same groups.
 */
#include "core/LookAlikes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tombreli {
namespace {

// A group as the names it holds, folder 1's then folder 2's.
using NamedGroup = std::pair<std::vector<std::string>, std::vector<std::string>>;

// Each group holds indexes, names1 into list1 and names2 into list2. The order of the groups and
// of the names within each is kept, so the expected groups must be written in the order
// findLookAlikes gives.
std::vector<NamedGroup> namedGroups(const LookAlikes& found, const NameList& list1, const NameList& list2)
{
    std::vector<NamedGroup> named;
    for (const LookAlikeGroup& group : found.groups()) {
        NamedGroup n;
        for (const std::uint32_t i : group.names1) {
            n.first.emplace_back(list1[i]);
        }
        for (const std::uint32_t j : group.names2) {
            n.second.emplace_back(list2[j]);
        }
        named.push_back(n);
    }
    return named;
}

// One case: the title names the test instance, and groups lists the expected groups in the order
// they must be found.
struct Folders
{
    const char* title;
    NameList list1;
    NameList list2;
    std::vector<NamedGroup> groups;
};

// Lets gtest show a failing parameter by its title instead of printing every list.
void PrintTo(const Folders& c, std::ostream* out)
{
    *out << c.title;
}

class FindLookAlikesCases : public testing::TestWithParam<Folders>
{};

TEST_P(FindLookAlikesCases, PointsTheOnlyNamesThatLookAlikeAtEachOther)
{
    const Folders& c = GetParam();
    // The matches must come from the same two lists, since they tell findLookAlikes which names
    // are in both folders.
    const NameMatches matches = matchFileNames(c.list1, c.list2);
    const LookAlikes found = findLookAlikes(c.list1, c.list2, matches);
    EXPECT_EQ(namedGroups(found, c.list1, c.list2), c.groups);

    // Each name of a group finds its group, and no other name finds one.
    std::size_t grouped1 = 0;
    // Totals the names expected on each side; for SeveralOnEachSide, the one group holds two names
    // from each folder, so count1 and count2 must both be 2.
    std::size_t grouped2 = 0;
    for (const NamedGroup& group : c.groups) {
        grouped1 += group.first.size();
        grouped2 += group.second.size();
    }
    EXPECT_EQ(found.count1(), grouped1);
    EXPECT_EQ(found.count2(), grouped2);
    // ofName1 must be non-null exactly for the names listed in some expected group; the ASSERT
    // ends the test at the first name that breaks this.
    for (std::size_t i = 0; i < c.list1.size(); ++i) {
        const LookAlikeGroup* group = found.ofName1(i);
        ASSERT_EQ(group != nullptr, std::any_of(c.groups.begin(), c.groups.end(),
                                                [&](const NamedGroup& g) {
                                                    return std::find(g.first.begin(), g.first.end(),
                                                                     c.list1[i]) != g.first.end();
                                                }))
            << c.list1[i];
        if (group != nullptr) {
            // The group found for a name must hold that name's own index.
            EXPECT_NE(std::find(group->names1.begin(), group->names1.end(), i), group->names1.end());
        }
    }
    // Side 2 is only checked for holding its own index; how many side-2 names are grouped is
    // covered by count2 and the group comparison.
    for (std::size_t j = 0; j < c.list2.size(); ++j) {
        const LookAlikeGroup* group = found.ofName2(j);
        if (group != nullptr) {
            EXPECT_NE(std::find(group->names2.begin(), group->names2.end(), j), group->names2.end());
        }
    }
}

// Test names come from the titles, so each title must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Examples, FindLookAlikesCases,
    testing::Values(
        Folders{"TheCasesThatMisled",
                {"a\u301Cb.txt", "dot.txt", "a\u2215b.txt", "hy\u2010phen", "x\u2212y", "\u30C0",
                 "\u30C7\u4E00\u30BF"},
                {"\u30C7\u30FC\u30BF", "\u30BF\u3099", "x-y", "hy-phen", "a\uFF5Eb.txt", "dot\u2024txt"},
                {{{"a\u301Cb.txt"}, {"a\uFF5Eb.txt"}},
                 {{"dot.txt"}, {"dot\u2024txt"}},
                 {{"hy\u2010phen"}, {"hy-phen"}},
                 {{"x\u2212y"}, {"x-y"}},
                 {{"\u30C0"}, {"\u30BF\u3099"}},
                 {{"\u30C7\u4E00\u30BF"}, {"\u30C7\u30FC\u30BF"}}}},
        Folders{"LookingDifferentInWidth",
                {"\uFF76\uFF9E", "\uFF32\uFF45\uFF50\uFF4F\uFF52\uFF54", "a\u3000b"},
                {"\u30AC", "Report", "a  b"},
                {}},
        Folders{"OtherScriptsInLatinNames",
                {"p\u0430ypal.pdf", "ph\u03BFto.jpg", "invoice.pdf"},
                {"photo.jpg", "paypal.pdf", "inv\u043Eice.pdf"},
                {{{"p\u0430ypal.pdf"}, {"paypal.pdf"}},
                 {{"ph\u03BFto.jpg"}, {"photo.jpg"}},
                 {{"invoice.pdf"}, {"inv\u043Eice.pdf"}}}},
        // A name in both folders looks like nothing: it is no longer missing.
        Folders{"NamesInBothLeftOut", {"file1", "x\u2212y"}, {"filel", "file1", "x-y", "x\u2212y"}, {}},
        Folders{"SeveralOnEachSide",
                {"fileI.txt", "readme", "file1.txt"},
                {"filel.txt", "file|.txt", "README"},
                {{{"fileI.txt", "file1.txt"}, {"filel.txt", "file|.txt"}}}},
        // Names alike within one folder are no concern of a comparison.
        Folders{"AlikeWithinOneFolder", {"file1", "filel"}, {"other"}, {}},
        // ASCII whose skeletons are longer, and names that differ only in the
        // bytes of those skeletons ("ran" and "a"), which look nothing alike.
        Folders{"LongerSkeletonsOfAscii",
                {"modem.txt", "say\"hi\"", "it`s", "100%", "ran.txt"},
                {"a.txt", "100\u00BA/\u2080", "it's", "say''hi''", "modern.txt"},
                {{{"modem.txt"}, {"modern.txt"}},
                 {{"say\"hi\""}, {"say''hi''"}},
                 {{"it`s"}, {"it's"}},
                 {{"100%"}, {"100\u00BA/\u2080"}}}},
        // Kanji are their own skeletons; katakana ロ looks like the kanji 口.
        Folders{"KanjiBesideAscii",
                {"\u5199\u771F1.jpg", "\u5199\u771F\u30ED", "\u5199\u771F2.jpg"},
                {"\u5199\u771F\u53E3", "\u5199\u771Fl.jpg", "\u5199\u771F3.jpg"},
                {{{"\u5199\u771F1.jpg"}, {"\u5199\u771Fl.jpg"}},
                 {{"\u5199\u771F\u30ED"}, {"\u5199\u771F\u53E3"}}}},
        Folders{"OneListEmpty", {"a\u301Cb.txt"}, {}, {}},
        Folders{"NotText", {"a\x89", "b\xEF\xBF\xBD"}, {"a\xEF\xBF\xBD", "b\x89"}, {}}),
    [](const testing::TestParamInfo<Folders>& param) { return param.param.title; });

// Long lists take two threads; the groups are the same as on one.
TEST(FindLookAlikes, FindsTheSameInLongLists)
{
    // For n = 7, 1007, …, 29007, folder 1 gets a name with a non-ASCII dash and folder 2 the same
    // name with "-x": 30 look-alike pairs. Every other name ends in "-y" on one side and "-z" on
    // the other, so nothing else looks alike.
    NameList list1;
    NameList list2;
    for (int n = 0; n < 30000; ++n) {
        list1.push_back("name" + std::to_string(n) + (n % 1000 == 7 ? "\u2010x" : "-y"));
        list2.push_back("name" + std::to_string(n) + (n % 1000 == 7 ? "-x" : "-z"));
    }
    const LookAlikes found = findLookAlikes(list1, list2, matchFileNames(list1, list2));
    ASSERT_EQ(found.groups().size(), 30u);
    // Groups come in list order, so group g holds name g*1000+7; for example, group 2 is name2007.
    // at(0) fails the test if a group is empty.
    for (std::size_t g = 0; g < found.groups().size(); ++g) {
        const std::string name = "name" + std::to_string(g * 1000 + 7);
        EXPECT_EQ(list1[found.groups()[g].names1.at(0)], name + "\u2010x");
        EXPECT_EQ(list2[found.groups()[g].names2.at(0)], name + "-x");
    }
}

} // namespace
} // namespace tombreli
