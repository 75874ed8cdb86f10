/*
 * Tests FolderList on the host's real file system through PosixFileServices, with names sorted by
 * IcuNameOrder. Each test builds a temporary tree, enters a start folder in a CurrentFolders
 * shared by every list, and opens lists on it. A list shows a folder of its own, but when that
 * folder fails it falls back to whatever was entered last. The tests check which entries a list
 * takes, how ShowFolderOfPath turns a text into a folder, and the fallbacks when folders vanish.
 * They also cover the capacity limit, the busy and item-change handlers, and permission errors.
 */
#include "core/FolderList.h"

#include "core/CurrentFolders.h"
#include "core/PosixPathSyntax.h"
#include "platform/icu/IcuNameOrder.h"
#include "platform/posix/PosixFileServices.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace tombreli {
namespace {

using test::TempFolder;

// Two lists sharing their current folders, as the window's two panes do, on
// the real file system of this host.
class PosixFolderLists : public testing::Test
{
protected:
    PosixFolderLists()
    {
        // "data" holds four names that differ in letter case, plus a subfolder with one file.
        // "other" holds the single file x.
        root.createDir("data");
        root.createDir("data/sub");
        root.createDir("other");
        for (const char* name : {"b.txt", "A.txt", "c.TXT", "Makefile"}) {
            root.createFile(std::string("data/") + name);
        }
        root.createFile("data/sub/inner.txt");
        root.createFile("other/x");
    }

    // A list whose folder is `start`, opened as the window opens its lists.
    FolderList& openList(const std::string& start)
    {
        // A false result here means the folder was entered.
        EXPECT_FALSE(folders.enter(start));
        FolderList& list = lists.emplace_back(folders, files, order);
        // The list reads its folder only when opened, and a false result means it read without
        // error.
        EXPECT_FALSE(list.open());
        return list;
    }

    TempFolder root;
    PosixPathSyntax syntax;
    PosixFileServices files;
    IcuNameOrder order{""};
    CurrentFolders folders{syntax, files, "/"};
    std::deque<FolderList> lists;
};

TEST_F(PosixFolderLists, ListsTheOrdinaryFilesInOrderIgnoringCase)
{
    root.createFile("data/.hidden");
    root.createLink("data/link-to-file", "b.txt");
    root.createLink("data/link-to-folder", "sub");
    root.createLink("data/dangling", "nowhere");
    // Named pipe created with mode 0600. It is listed even though it is not a regular file.
    ASSERT_EQ(mkfifo(root.path("data/pipe").c_str(), 0600), 0);
    const FolderList& list = openList(root.path("data"));
    // The order ignores case, so A.txt comes before b.txt and Makefile falls between link-to-file
    // and pipe. The hidden file, the subfolder and the link to a folder are left out, while the
    // dangling link is kept.
    EXPECT_EQ(list.Items(),
              (NameList{"A.txt", "b.txt", "c.TXT", "dangling", "link-to-file", "Makefile", "pipe"}));
    EXPECT_EQ(list.Count(), 7u);
    EXPECT_EQ(list.item(0), "A.txt");
    EXPECT_EQ(list.Directory(), root.path("data"));
    EXPECT_EQ(list.Mask(), "*.*");
}

TEST_F(PosixFolderLists, KeepsNamesThatAreNotValidText)
{
    // Bytes that are not UTF-8, an embedded newline, two names differing only in case, and a
    // Japanese name. Each must come back byte for byte.
    const std::string odd[] = {"\x89\x50NG", "new\nline", "README.TXT", "Readme.txt",
                               "\xE6\x97\xA5\xE6\x9C\xAC"};
    for (const std::string& name : odd) {
        root.createFile("other/" + name);
    }
    const FolderList& list = openList(root.path("other"));
    // The one extra name is x, which the fixture created.
    ASSERT_EQ(list.Count(), std::size(odd) + 1);
    for (const std::string& name : odd) {
        EXPECT_NE(std::find(list.Items().begin(), list.Items().end(), name), list.Items().end()) << name;
    }
}

// Folders and dot-names are never listed, so this folder shows no names at all.
TEST_F(PosixFolderLists, ListsNothingInAFolderOfFoldersAndHiddenFiles)
{
    root.createDir("empty");
    root.createDir("empty/sub");
    root.createFile("empty/.config");
    EXPECT_EQ(openList(root.path("empty")).Count(), 0u);
}

struct MoveCase
{
    const char* title;
    const char* text;  // "$" stands for the fixture's folder
    const char* shown; // relative to the fixture's folder
    // Most cases move the list; only the failing ones state NotEntered.
    ShowFolderResult::Outcome outcome = ShowFolderResult::Outcome::Shown;
};

void PrintTo(const MoveCase& c, std::ostream* out)
{
    *out << c.title;
}

class PosixShowFolderOfPath : public PosixFolderLists, public testing::WithParamInterface<MoveCase>
{};

TEST_P(PosixShowFolderOfPath, ShowsTheFolderTheTextNames)
{
    const MoveCase& c = GetParam();
    // Starting two levels down gives relative texts somewhere to climb from, and failing cases a
    // distinct place to stay.
    FolderList& list = openList(root.path("data/sub"));
    std::string text = c.text;
    if (const auto at = text.find('$'); at != std::string::npos) {
        text.replace(at, 1, root.path());
    }
    EXPECT_EQ(list.ShowFolderOfPath(text).outcome, c.outcome);
    // An empty `shown` stands for the fixture's own folder.
    const std::string expected = *c.shown ? root.path(c.shown) : root.path();
    EXPECT_EQ(list.Directory(), expected);
    // The expected names are gathered straight from the file system: regular files not starting
    // with '.', sorted by the same order as the list.
    EXPECT_EQ(list.Items(), [&] {
        NameList names;
        for (const auto& entry : std::filesystem::directory_iterator(expected)) {
            if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) {
                names.push_back(entry.path().filename().string());
            }
        }
        order.sort(names);
        return names;
    }());
}

// Without a trailing separator the last part counts as a file name. So "$/data/other" shows
// "data", even though no "data/other" exists.
INSTANTIATE_TEST_SUITE_P(
    Texts, PosixShowFolderOfPath,
    testing::Values(
        MoveCase{"NoTrailingSeparatorShowsTheParent", "$/data/other", "data"},
        MoveCase{"TrailingSeparator", "$/other/", "other"},
        MoveCase{"FileNameIgnored", "$/other/readme.txt", "other"},
        MoveCase{"PatternDropped", "$/data/*.txt", "data"},
        MoveCase{"RelativeToTheListsFolder", "../../other/", "other"},
        MoveCase{"DotsResolved", "$/data/sub/../", "data"}, MoveCase{"DoubleSeparators", "$//data//", "data"},
        MoveCase{"MissingFolderStays", "$/missing/", "data/sub", ShowFolderResult::Outcome::NotEntered},
        MoveCase{"FileAsFolderStays", "$/data/b.txt/", "data/sub", ShowFolderResult::Outcome::NotEntered}),
    [](const testing::TestParamInfo<MoveCase>& param) { return param.param.title; });

TEST_F(PosixFolderLists, IgnoresTextWithoutAFolderPart)
{
    FolderList& list = openList(root.path("data"));
    root.createFile("data/new.txt");
    // None of these has a '/' folder part. On this host the backslashes are ordinary characters.
    for (const char* text : {"", "readme.txt", "sub", "C:\\data\\"}) {
        list.ShowFolderOfPath(text);
        EXPECT_EQ(list.Directory(), root.path("data")) << text;
        // new.txt was created after the list was opened, so four names prove the list did not read
        // again.
        EXPECT_EQ(list.Count(), 4u) << text << ": must not re-read";
    }
}

// Two panes compared, files changed on disk, both "取得" pressed again with
// the same texts: the lists are what the folders hold now.
TEST_F(PosixFolderLists, ReReadsTheFolderItShowsWhenNamedAgain)
{
    root.createDir("c");
    root.createDir("d");
    root.createFile("c/old.txt");
    root.createFile("c/kept.txt");
    root.createFile("d/kept.txt");
    // Both lists start in "data", then each moves to a folder of its own.
    FolderList& first = openList(root.path("data"));
    FolderList& second = openList(root.path("data"));
    first.ShowFolderOfPath(root.path("c/"));
    second.ShowFolderOfPath(root.path("d/"));
    EXPECT_EQ(first.Items(), (NameList{"kept.txt", "old.txt"}));

    std::filesystem::remove(root.path("c/old.txt"));
    root.createFile("c/new.txt");
    root.createFile("d/new.txt");
    // Three spellings of "c": the folder itself, a file in it, and a trailing ".". Each one
    // re-reads c and shows the files as they are now.
    for (const char* text : {"c/", "c/readme.txt", "c/./"}) {
        EXPECT_EQ(first.ShowFolderOfPath(root.path(text)).outcome, ShowFolderResult::Outcome::Shown);
        EXPECT_EQ(first.Items(), (NameList{"kept.txt", "new.txt"})) << text;
        EXPECT_EQ(first.Directory(), root.path("c")) << text;
    }
    second.ShowFolderOfPath(root.path("d/"));
    EXPECT_EQ(second.Items(), (NameList{"kept.txt", "new.txt"}));
}

// "Data" and "data" are distinct folders here, and each shows its own names.
TEST_F(PosixFolderLists, TellsFoldersApartByLetterCase)
{
    root.createDir("Data");
    root.createFile("Data/upper.txt");
    FolderList& list = openList(root.path("data"));
    list.ShowFolderOfPath(root.path("Data/"));
    EXPECT_EQ(list.Directory(), root.path("Data"));
    EXPECT_EQ(list.Items(), NameList{"upper.txt"});
}

TEST_F(PosixFolderLists, ShowsTheCanonicalPathOfALinkedFolder)
{
    root.createLink("shortcut", "data");
    FolderList& list = openList(root.path("other"));
    // The link is resolved, and the list shows the real folder's path, not the link's.
    list.ShowFolderOfPath(root.path("shortcut/"));
    EXPECT_EQ(list.Directory(), root.path("data"));
}

TEST_F(PosixFolderLists, FallsBackToTheFolderLastEnteredWhenItsOwnIsGone)
{
    root.createDir("gone");
    FolderList& first = openList(root.path("gone"));
    FolderList& second = openList(root.path("other"));
    // "gone" is removed after "other" became the folder last entered.
    std::filesystem::remove(root.path("gone"));
    first.ShowFolderOfPath(root.path("missing/"));
    EXPECT_EQ(first.Directory(), root.path("other"));
    EXPECT_EQ(first.Items(), NameList{"x"});
    // A relative text is then taken from that folder.
    first.ShowFolderOfPath("../data/");
    EXPECT_EQ(first.Directory(), root.path("data"));
    // The fallback moves only the failing list; the second keeps its own folder.
    EXPECT_EQ(second.Directory(), root.path("other"));
}

TEST_F(PosixFolderLists, ReReadsTheCurrentFolderWhenItsOwnCannotBeEntered)
{
    root.createDir("gone");
    root.createFile("gone/a");
    FolderList& first = openList(root.path("gone"));
    openList(root.path("other"));
    std::filesystem::remove_all(root.path("gone"));
    // A re-read alone, with no new text, also triggers the fallback.
    first.ReadFolder();
    // The list never shows one folder's names under another's path.
    EXPECT_EQ(first.Directory(), root.path("other"));
    EXPECT_EQ(first.Items(), NameList{"x"});
}

TEST_F(PosixFolderLists, ReadsNothingBeforeItIsOpened)
{
    folders.enter(root.path("data"));
    FolderList list(folders, files, order);
    // An unopened list reads nothing and reports no error.
    EXPECT_FALSE(list.ReadFolder());
    EXPECT_EQ(list.Count(), 0u);
    // Before open, the list takes the new path but still reads no names.
    list.ShowFolderOfPath(root.path("other/"));
    EXPECT_EQ(list.Directory(), root.path("other"));
    EXPECT_EQ(list.Count(), 0u);
    // open() then reads the folder the list moved to.
    EXPECT_FALSE(list.open());
    EXPECT_EQ(list.Items(), NameList{"x"});
}

TEST_F(PosixFolderLists, RefusesNamesBeyondItsCapacity)
{
    FolderList& list = openList(root.path("other"));
    // A capacity of 3 against data's four names, so the fourth insert must fail.
    list.setCapacity(3);
    std::vector<bool> busy;
    list.setBusyHandler([&](bool on) { busy.push_back(on); });
    try {
        list.ShowFolderOfPath(root.path("data/"));
        FAIL() << "a full list must refuse the fourth name";
    } catch (const ListInsertError& error) {
        EXPECT_STREQ(error.what(), "行を挿入できません");
    }
    // The list has already moved to "data" when it throws, and it keeps the three names it
    // inserted.
    EXPECT_EQ(list.Directory(), root.path("data"));
    EXPECT_EQ(list.Count(), 3u);
    // The names kept are still sorted.
    NameList inOrder = list.Items();
    order.sort(inOrder);
    EXPECT_EQ(list.Items(), inOrder);
    EXPECT_TRUE(busy.empty()) << "three names are no reason for a busy pointer";
}

TEST_F(PosixFolderLists, SignalsBusyFromTheHundredAndFirstName)
{
    root.createDir("many");
    for (int i = 0; i < 100; ++i) {
        root.createFile("many/" + std::to_string(i));
    }
    FolderList& list = openList(root.path("many"));
    std::vector<bool> busy;
    list.setBusyHandler([&](bool on) { busy.push_back(on); });
    list.ReadFolder();
    // One hundred names do not trigger the busy handler.
    EXPECT_TRUE(busy.empty()) << "100 names";

    root.createFile("many/100");
    list.ReadFolder();
    // The 101st name turns the handler on, and it is turned off when the read ends.
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));

    busy.clear();
    // 200 files against a capacity of 150.
    list.setCapacity(150);
    for (int i = 101; i < 200; ++i) {
        root.createFile("many/" + std::to_string(i));
    }
    EXPECT_THROW(list.ReadFolder(), ListInsertError);
    // Even when the read throws, the handler is turned off again.
    EXPECT_EQ(busy, (std::vector<bool>{true, false})) << "the pointer comes back after an error too";
    EXPECT_EQ(list.Count(), 150u);
}

TEST_F(PosixFolderLists, TellsWhenItsNamesChange)
{
    FolderList& list = openList(root.path("data"));
    std::vector<std::pair<bool, std::size_t>> told; // what it said, and how many names it held then
    // Each call records the flag together with the list's count at that moment: true comes before
    // the names change, false after.
    list.setItemsHandler([&](bool changing) { told.emplace_back(changing, list.Count()); });

    list.ShowFolderOfPath("no folder part");
    EXPECT_TRUE(told.empty()) << "a text without a folder part changes nothing";

    // A file in the list's own folder re-reads "data": four names before, four after. Moving to
    // "other" then goes from four names to one.
    list.ShowFolderOfPath(root.path("data/readme.txt"));
    list.ShowFolderOfPath(root.path("other/"));
    EXPECT_EQ(told,
              (std::vector<std::pair<bool, std::size_t>>{{true, 4}, {false, 4}, {true, 4}, {false, 1}}));

    told.clear();
    list.setCapacity(2);
    EXPECT_THROW(list.ShowFolderOfPath(root.path("data/")), ListInsertError);
    // The list holds other's one name when told, and two names when it throws. It still reports
    // the change as finished.
    EXPECT_EQ(told, (std::vector<std::pair<bool, std::size_t>>{{true, 1}, {false, 2}}));
}

TEST_F(PosixFolderLists, EmptiesTheListOfAFolderItCannotRead)
{
    // Permission bits do not stop root, so the test would prove nothing there.
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    const std::string locked = root.createDir("locked");
    root.createFile("locked/a");
    // Mode 0100 gives the owner search but not read: the folder can be entered but not listed.
    ASSERT_EQ(chmod(locked.c_str(), 0100), 0); // may be entered, not listed
    FolderList& list = openList(root.path("data"));
    const ShowFolderResult result = list.ShowFolderOfPath(locked + "/");
    // The list moves to the folder even though it could not read it.
    EXPECT_EQ(list.Directory(), locked);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(result.outcome, ShowFolderResult::Outcome::NotListed);
    EXPECT_EQ(result.error, std::errc::permission_denied);
    EXPECT_EQ(result.target, locked);
}

TEST_F(PosixFolderLists, ReportsAFolderWithoutPermissionToEnter)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    const std::string closed = root.createDir("closed");
    root.createFile("closed/a");
    // Mode 0 denies even entering.
    ASSERT_EQ(chmod(closed.c_str(), 0), 0);
    FolderList& list = openList(root.path("data"));
    const ShowFolderResult result = list.ShowFolderOfPath(closed + "/");
    EXPECT_EQ(result.outcome, ShowFolderResult::Outcome::NotEntered);
    EXPECT_EQ(result.error, std::errc::permission_denied);
    // The list stays where it was, still showing data's four names.
    EXPECT_EQ(list.Directory(), root.path("data"));
    EXPECT_EQ(list.Count(), 4u);
}

} // namespace
} // namespace tombreli
