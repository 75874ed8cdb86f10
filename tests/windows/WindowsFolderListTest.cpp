/*
 * Tests a folder list against the real Windows file system, reached through the host's path
 * syntax, file services and name order. The fixture builds a tree of ordinary, hidden and system
 * files in a temporary folder. openList enters a start folder in one shared CurrentFolders and
 * then opens a FolderList on it, so the order in which lists are opened decides which folder was
 * entered last. Each test then moves a list with ShowFolderOfPath or ReadFolder and checks its
 * outcome, Directory, Items and the shared current folder.
 */
#include "core/CompareFileNames.h"
#include "core/CurrentFolders.h"
#include "core/FolderList.h"
#include "platform/Host.h"
#include "tests/windows/WindowsTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <set>
#include <windows.h>

namespace tombreli {
namespace {

using test::currentDirectory;
using test::WindowsTempFolder;

// The letters A to Z in the other case.
std::string swapCase(std::string text)
{
    // Only the ASCII letters change; every byte of a multibyte UTF-8 sequence is 0x80 or above and
    // is left alone, so "C:\Données" becomes "c:\dONNéES".
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// "$C" and "$D" in a text stand for the test's folders on the two drives,
// "~C" and "~D" for the same without their drive.
std::string expand(std::string text, const WindowsTempFolder& c, const WindowsTempFolder* d)
{
    // With no second drive, "$D" and "~D" expand to nothing, so one-drive cases must not use them.
    const std::pair<const char*, std::string> marks[] = {{"$C", c.path()},
                                                         {"~C", c.pathOnDrive()},
                                                         {"$D", d ? d->path() : ""},
                                                         {"~D", d ? d->pathOnDrive() : ""}};
    for (const auto& [mark, value] : marks) {
        // Each search starts again at the beginning, so every occurrence of the mark is replaced;
        // 2 is the length of every mark.
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;) {
            text.replace(at, 2, value);
        }
    }
    return text;
}

// The four ordinary files of "data" in the host name order, which ignores case, so "B.txt" falls
// between "a.txt" and "c.TXT"; the hidden and system files never appear.
const NameList DataNames = {"a.txt", "B.txt", "c.TXT", "Makefile"};

// The window's two lists, sharing their current folders, on the real file
// system through the host's ports, as the programs use them.
class WindowsFolderLists : public testing::Test
{
protected:
    WindowsFolderLists()
    {
        for (const char* name : {"data", "data\\sub", "temp", "temp\\sub"}) {
            c.createDir(name);
        }
        // Made out of order: a list sorts what the folder gives.
        for (const char* name : {"c.TXT", "Makefile", "a.txt", "B.txt"}) {
            c.createFile(std::string("data\\") + name);
        }
        // One file is hidden and system, one only hidden and one only system: no expected list
        // holds any of them, so either attribute alone keeps a file out of a list.
        c.createFile("data\\desktop.ini", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        c.createFile("data\\thumbs.db", FILE_ATTRIBUTE_HIDDEN);
        c.createFile("data\\io.sys", FILE_ATTRIBUTE_SYSTEM);
        c.createFile("data\\sub\\inner.txt");
        c.createFile("temp\\t.txt");
        c.createFile("temp\\sub\\deep.txt");
    }

    // A list whose folder is `start`, opened as the window opens its lists;
    // it leaves `start` the folder most recently entered.
    FolderList& openList(const std::string& start)
    {
        // Both enter and open are expected to return false for these existing folders; the
        // streamed start folder names the one that failed.
        EXPECT_FALSE(folders.enter(start)) << start;
        // A deque keeps references to its earlier elements valid on emplace_back, so a list
        // returned here stays usable after further lists are opened.
        FolderList& list = lists.emplace_back(folders, hostFileServices(), hostNameOrder());
        EXPECT_FALSE(list.open()) << start;
        return list;
    }

    WindowsTempFolder c;
    // The shared folders start at the process's working folder; a list's relative texts and
    // fallbacks go through them, not through the process.
    CurrentFolders folders{hostPathSyntax(), hostFileServices(), hostFileServices().workingFolder()};
    // Declared after folders, the lists are destroyed before the CurrentFolders they were built
    // on.
    std::deque<FolderList> lists;
};

TEST_F(WindowsFolderLists, ListsTheOrdinaryFilesInOrder)
{
    // Read-only and archive files count as ordinary and are listed; the hidden file and the hidden
    // folder are not.
    c.createFile("data\\readonly.txt", FILE_ATTRIBUTE_READONLY);
    c.createFile("data\\archive.txt", FILE_ATTRIBUTE_ARCHIVE);
    c.createFile("data\\.profile", FILE_ATTRIBUTE_HIDDEN);
    c.createDir("data\\hidden folder", FILE_ATTRIBUTE_HIDDEN);
    const FolderList& list = openList(c.path("data"));
    EXPECT_EQ(list.Items(), (NameList{"a.txt", "archive.txt", "B.txt", "c.TXT", "Makefile", "readonly.txt"}));
    EXPECT_EQ(list.Directory(), c.path("data"));
}

TEST_F(WindowsFolderLists, ListsNothingInAFolderOfFoldersAndHiddenFiles)
{
    c.createDir("empty");
    c.createDir("empty\\inner");
    c.createFile("empty\\hidden.txt", FILE_ATTRIBUTE_HIDDEN);
    c.createFile("empty\\pagefile.sys", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    // A subfolder is never listed, and hidden or system files are left out, so this folder gives
    // no items at all.
    EXPECT_EQ(openList(c.path("empty")).Count(), 0u);
}

struct MoveCase
{
    const char* title;
    const char* text;      // with the marks of expand()
    const char* directory; // likewise
    NameList items;
    // Most cases expect the move to succeed, so Shown is the default.
    ShowFolderResult::Outcome outcome = ShowFolderResult::Outcome::Shown;
};

// Makes gtest print a case by its title alone.
void PrintTo(const MoveCase& c, std::ostream* out)
{
    *out << c.title;
}

class WindowsShowFolderOfPath : public WindowsFolderLists, public testing::WithParamInterface<MoveCase>
{};

TEST_P(WindowsShowFolderOfPath, ShowsTheFolderTheTextNames)
{
    const MoveCase& m = GetParam();
    // Every case starts from "temp", so a move that is not entered leaves the list on "temp" with
    // TempNames.
    FolderList& list = openList(c.path("temp"));
    const ShowFolderResult result = list.ShowFolderOfPath(expand(m.text, c, nullptr));
    EXPECT_EQ(result.outcome, m.outcome);
    EXPECT_EQ(list.Directory(), expand(m.directory, c, nullptr));
    EXPECT_EQ(list.Items(), m.items);
    // Whether or not the move succeeds, the folder most recently entered must be the list's own.
    EXPECT_EQ(folders.current(), list.Directory());
}

const NameList TempNames = {"t.txt"};

// Without a trailing separator the last part is taken as a file name, so "data\sub" shows "data";
// relative and dotted texts resolve against "temp", so "..\data\.\sub\..\" ends in "data". The
// lambda names each case by its title.
INSTANTIATE_TEST_SUITE_P(
    Texts, WindowsShowFolderOfPath,
    testing::Values(MoveCase{"NoTrailingSeparatorShowsTheParent", "$C\\data\\sub", "$C\\data", DataNames},
                    MoveCase{"TrailingSeparator", "$C\\data\\sub\\", "$C\\data\\sub", {"inner.txt"}},
                    MoveCase{"FileNameIgnored", "$C\\data\\sub\\readme.txt", "$C\\data\\sub", {"inner.txt"}},
                    MoveCase{"PatternDropped", "$C\\data\\*.txt", "$C\\data", DataNames},
                    MoveCase{"TypedCaseKept", "$C\\DATA\\Sub\\", "$C\\DATA\\Sub", {"inner.txt"}},
                    MoveCase{"RootedOnTheCurrentDrive", "~C\\data\\", "$C\\data", DataNames},
                    MoveCase{"RelativeToTheListsFolder", "sub\\", "$C\\temp\\sub", {"deep.txt"}},
                    MoveCase{"DotsResolved", "..\\data\\.\\sub\\..\\", "$C\\data", DataNames},
                    MoveCase{"DoubledSeparators", "$C\\\\data\\\\sub\\\\", "$C\\data\\sub", {"inner.txt"}},
                    MoveCase{"TrailingDotsDropped", "$C\\data.\\", "$C\\data", DataNames},
                    MoveCase{"MissingFolderStays", "$C\\missing\\", "$C\\temp", TempNames,
                             ShowFolderResult::Outcome::NotEntered},
                    MoveCase{"FileIsNoFolder", "$C\\data\\a.txt\\", "$C\\temp", TempNames,
                             ShowFolderResult::Outcome::NotEntered},
                    MoveCase{"InvalidNameStays", "$C\\da<ta\\", "$C\\temp", TempNames,
                             ShowFolderResult::Outcome::NotEntered}),
    [](const testing::TestParamInfo<MoveCase>& param) { return param.param.title; });

// The drive's root holds whatever the machine has there; only what the list
// shows of it is the test's to know.
TEST_F(WindowsFolderLists, ShowsADriveRootAsTheSystemNamesIt)
{
    FolderList& list = openList(c.path("temp"));
    // Only the path as typed and the ordering are checked, since the root's contents belong to the
    // machine.
    list.ShowFolderOfPath("c:\\");
    EXPECT_EQ(list.Directory(), "c:\\");
    NameList sorted = list.Items();
    hostNameOrder().sort(sorted);
    EXPECT_EQ(list.Items(), sorted);
}

// A file made or deleted between two presses shows, however the folder shown is named.
TEST_F(WindowsFolderLists, ReReadsTheFolderItShowsKeepingItsPath)
{
    // Every text names "data\sub" in another form (swapped case, a file name, a pattern, no drive,
    // the drive letter alone, or a "." part), yet the list keeps its own path.
    FolderList& list = openList(c.path("data\\sub"));
    bool added = false;
    for (const std::string& text :
         {swapCase(c.path("data\\sub\\")), c.path("data\\sub\\readme.txt"),
          swapCase(c.path("data\\sub\\*.*")), swapCase(c.pathOnDrive("data\\sub\\")), std::string("C:"),
          std::string("c:"), c.path("data\\sub\\.\\")}) {
        // Each failure reports the text that was typed.
        SCOPED_TRACE(text);
        if (added) {
            // Creating and removing the file on alternate presses proves that every press reads
            // the folder again rather than keeping the old names.
            c.remove("data\\sub\\new.txt");
        } else {
            c.createFile("data\\sub\\new.txt");
        }
        // After the flip, added tells whether new.txt now exists: true after the first press,
        // false after the second.
        added = !added;
        EXPECT_EQ(list.ShowFolderOfPath(text).outcome, ShowFolderResult::Outcome::Shown);
        EXPECT_EQ(list.Directory(), c.path("data\\sub"));
        EXPECT_EQ(list.Items(), (added ? NameList{"inner.txt", "new.txt"} : NameList{"inner.txt"}));
    }
}

// On a double-byte system a folder path folds the letters A to Z alone; on
// any other, the system lower-cases the whole path. The suite runs in code
// page 932; CTest runs this test once more in the code page that
// TOMBRELI_CODE_PAGE names, a single-byte one.
TEST_F(WindowsFolderLists, FoldsLetterCaseAsTheCharacterSetHasIt)
{
    if (const char* codePage = std::getenv("TOMBRELI_CODE_PAGE")) {
        // On the rerun, the assertion makes sure the process really runs in the code page that was
        // asked for.
        ASSERT_EQ(GetACP(), std::stoul(codePage));
    }
    // The double-byte code pages of Windows: Japanese, Simplified Chinese,
    // Korean and Traditional Chinese.
    const UINT codePage = GetACP();
    // Any code page other than these four counts as single-byte here.
    const bool doubleByte = codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
    // The typed text below differs from this folder's name only in case, including the accented
    // letter, which only a full lower-casing folds.
    const std::string shown = c.createDir("Donn\xC3\xA9"
                                          "es");
    FolderList& list = openList(shown);
    // Created after the list was opened, so it shows only if the move reads the folder again.
    c.createFile("Donn\xC3\xA9"
                 "es\\new.txt");
    list.ShowFolderOfPath(c.path("DONN\xC3\x89"
                                 "ES\\"));
    // Where only A to Z fold, the typed path does not match the shown one and is entered under the
    // case typed; elsewhere both fold to the same text and the list keeps its own path.
    if (doubleByte) {
        EXPECT_EQ(list.Directory(), c.path("DONN\xC3\x89"
                                           "ES"))
            << "re-read, in the case typed";
        EXPECT_EQ(list.Items(), NameList{"new.txt"});
    } else {
        EXPECT_EQ(list.Directory(), shown) << "the same folder: read again under its own path";
        EXPECT_EQ(list.Items(), NameList{"new.txt"});
    }
}

TEST_F(WindowsFolderLists, ReReadsTheCurrentFolderWhenItsOwnIsGone)
{
    c.createDir("gone");
    c.createFile("gone\\g.txt");
    FolderList& first = openList(c.path("gone"));
    // The second list makes "temp" the folder most recently entered, which the first list falls
    // back to once its own folder is gone.
    openList(c.path("temp"));
    c.remove("gone");
    first.ReadFolder();
    // Never one folder's names under another's path.
    EXPECT_EQ(first.Directory(), c.path("temp"));
    EXPECT_EQ(first.Items(), TempNames);
}

// Folders nest deeper than MAX_PATH characters on shared drives: such a
// folder is entered by its full path and by a relative one, listed, read
// again, left upwards and compared.
TEST_F(WindowsFolderLists, ShowsAndComparesFoldersDeeperThanMaxPath)
{
    const std::string deep = c.createDeepDir(300);
    // The deep path relative to the test folder; the +1 skips the separator after c.path().
    const std::string inside = deep.substr(c.path().size() + 1);
    c.createDir(inside + "\\copy");
    for (const char* name : {"\\a.txt", "\\\xE5\x86\x99\xE7\x9C\x9F.jpg", "\\copy\\a.txt", "\\copy\\b.txt"}) {
        c.createFile(inside + name); // 写真.jpg
    }
    FolderList& first = openList(c.path("temp"));
    FolderList& second = openList(c.path("temp"));
    EXPECT_EQ(first.ShowFolderOfPath(deep + "\\").outcome, ShowFolderResult::Outcome::Shown);
    EXPECT_EQ(first.Directory(), deep);
    EXPECT_EQ(first.Items(), (NameList{"a.txt", "\xE5\x86\x99\xE7\x9C\x9F.jpg"}));
    EXPECT_EQ(second.ShowFolderOfPath(deep + "\\").outcome, ShowFolderResult::Outcome::Shown);
    // A relative text resolves against the list's own deep folder, giving "copy" inside it.
    EXPECT_EQ(second.ShowFolderOfPath("copy\\").outcome, ShowFolderResult::Outcome::Shown);
    EXPECT_EQ(second.Directory(), deep + "\\copy");
    EXPECT_EQ(second.Items(), (NameList{"a.txt", "b.txt"}));
    // Items of two folders beyond MAX_PATH compare like any others: one name in both and one only
    // in each.
    const ComparisonResult result = CompareFileNames(first.Items(), second.Items());
    EXPECT_EQ(result.InBoth, NameList{"a.txt"});
    EXPECT_EQ(result.OnlyInFolder1, NameList{"\xE5\x86\x99\xE7\x9C\x9F.jpg"});
    EXPECT_EQ(result.OnlyInFolder2, NameList{"b.txt"});
    c.createFile(inside + "\\copy\\c.txt");
    // ReadFolder is expected to return false, and the new c.txt must appear in its place in the
    // order.
    EXPECT_FALSE(second.ReadFolder());
    EXPECT_EQ(second.Items(), (NameList{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(second.ShowFolderOfPath("..\\..\\").outcome, ShowFolderResult::Outcome::Shown);
    // From "deep\copy", "..\..\" goes up two levels to the parent of deep, found by cutting deep
    // at its last separator.
    EXPECT_EQ(second.Directory(), deep.substr(0, deep.rfind('\\')));
}

// Korean, an emoji and accented letters are outside code page 932; 表 and ソ
// are inside, with "\" as their second byte there.
TEST_F(WindowsFolderLists, ListsAndComparesNamesOutsideTheCodePageWithoutLoss)
{
    ASSERT_EQ(GetACP(), 932u) << "meant to run in code page 932: ctest sets LC_ALL=ja_JP.UTF-8, "
                                 "which scripts/setup.sh --windows makes";
    // The folders are created under their UTF-8 names; createDir returns the full path.
    const std::string one = c.createDir("\xED\x95\x98\xEB\x82\x98"); // 하나
    const std::string two = c.createDir("\xE6\x97\xA5\xE6\x9C\xAC"); // 日本
    const std::set<std::string> inOne = {
        "\xED\x95\x9C\xEA\xB5\xAD.txt", // 한국
        "\xEC\xA4\x91\xEA\xB5\xAD.txt", // 중국
        "caf\xC3\xA9.txt",              // café
        "\xF0\x9F\x98\x80.txt",         // 😀
        "\xE8\xA1\xA8.txt",             // 表
        "same.txt",
    };
    const std::set<std::string> inTwo = {
        "\xEC\xA4\x91\xEA\xB5\xAD.txt", // 중국
        "cafe.txt",
        "\xF0\x9F\x98\x81.txt", // 😁
        "\xE8\xA1\xA8.txt",     // 表
        "\xE3\x82\xBD.txt",     // ソ
        "same.txt",
    };
    for (const std::string& name : inOne) {
        // Files are created by a path relative to the test folder, taken from the full path after
        // its separator.
        c.createFile(one.substr(c.path().size() + 1) + "\\" + name);
    }
    for (const std::string& name : inTwo) {
        c.createFile(two.substr(c.path().size() + 1) + "\\" + name);
    }
    FolderList& first = openList(c.path("temp"));
    FolderList& second = openList(c.path("temp"));
    first.ShowFolderOfPath(one + "\\");
    second.ShowFolderOfPath(two + "\\");
    EXPECT_EQ(first.Directory(), one);
    EXPECT_EQ(second.Directory(), two);
    // Sets are compared, so only the names matter here, not their order.
    EXPECT_EQ(std::set<std::string>(first.Items().begin(), first.Items().end()), inOne);
    EXPECT_EQ(std::set<std::string>(second.Items().begin(), second.Items().end()), inTwo);
    // Every name listed finds its file again.
    for (const FolderList* list : {&first, &second}) {
        for (const std::string_view name : list->Items()) {
            // Looking each name up again through the wide API shows that the listed name, joined
            // to the directory, still reaches its file.
            EXPECT_NE(GetFileAttributesW(test::wide(list->Directory() + "\\" + std::string(name)).c_str()),
                      INVALID_FILE_ATTRIBUTES)
                << name;
        }
    }

    const ComparisonResult result = CompareFileNames(first.Items(), second.Items());
    const auto asSet = [](const NameList& names) {
        return std::set<std::string>(names.begin(), names.end());
    };
    // The accented name and its plain form stay apart, as do the two different emoji; 表 and ソ keep
    // their bytes and do not collide.
    EXPECT_EQ(asSet(result.InBoth),
              (std::set<std::string>{"\xEC\xA4\x91\xEA\xB5\xAD.txt", "\xE8\xA1\xA8.txt", "same.txt"}));
    EXPECT_EQ(
        asSet(result.OnlyInFolder1),
        (std::set<std::string>{"\xED\x95\x9C\xEA\xB5\xAD.txt", "caf\xC3\xA9.txt", "\xF0\x9F\x98\x80.txt"}));
    EXPECT_EQ(asSet(result.OnlyInFolder2),
              (std::set<std::string>{"cafe.txt", "\xF0\x9F\x98\x81.txt", "\xE3\x82\xBD.txt"}));
}

// The two lists on two drives: the second list was opened last, so its folder
// is the one most recently entered.
struct TwoDrivesCase
{
    const char* title;
    const char* first;
    const char* second;
    const char* text;
    const char* directory;
    NameList items;
    // Null means no folder is removed; a non-null value is a path relative to the test folder on
    // the first drive.
    const char* removed = nullptr; // the first list's folder, taken away before the move
};

void PrintTo(const TwoDrivesCase& c, std::ostream* out)
{
    *out << c.title;
}

// Adds a second temporary folder, d, on another drive, holding "photos", its "sub" and a "temp",
// each with one file of its own.
class WindowsSecondDrive : public WindowsFolderLists
{
protected:
    WindowsSecondDrive()
    {
        for (const char* name : {"photos", "photos\\sub", "temp"}) {
            d.createDir(name);
        }
        d.createFile("photos\\p.jpg");
        d.createFile("photos\\sub\\ps.jpg");
        d.createFile("temp\\d-temp.txt");
    }

    // Constructed after the base, so the first drive's tree already exists when the second is
    // built.
    WindowsTempFolder d{test::secondDrive()};
};

class WindowsTwoDrives : public WindowsSecondDrive, public testing::WithParamInterface<TwoDrivesCase>
{};

TEST_P(WindowsTwoDrives, MoveTheFirstAlone)
{
    const TwoDrivesCase& m = GetParam();
    // Taken before any list is opened, so the final check shows that no move changes the process's
    // working folder.
    const std::string workingFolder = currentDirectory();
    FolderList& first = openList(expand(m.first, c, &d));
    const FolderList& second = openList(expand(m.second, c, &d));
    // Copied now, so any change the first list's move made to the second list would show.
    const NameList secondItems = second.Items();
    if (m.removed != nullptr) {
        c.remove(m.removed);
    }
    first.ShowFolderOfPath(expand(m.text, c, &d));
    EXPECT_EQ(first.Directory(), expand(m.directory, c, &d));
    EXPECT_EQ(first.Items(), m.items);
    EXPECT_EQ(folders.current(), first.Directory());
    EXPECT_EQ(second.Directory(), expand(m.second, c, &d));
    EXPECT_EQ(second.Items(), secondItems);
    // The lists keep their current folders themselves; the process's stays put.
    EXPECT_EQ(currentDirectory(), workingFolder);
}

// A relative text takes the list's own folder when it shares the drive of the folder entered last,
// and that folder otherwise; a rooted text or a drive alone takes the folder last entered on that
// drive. When the list's own folder is gone and the target is missing, the folder entered last is
// shown.
INSTANTIATE_TEST_SUITE_P(
    Texts, WindowsTwoDrives,
    testing::Values(TwoDrivesCase{"RelativeTakesTheListsOwnFolder",
                                  "$C\\data",
                                  "$C\\temp",
                                  "sub\\",
                                  "$C\\data\\sub",
                                  {"inner.txt"}},
                    TwoDrivesCase{"RelativeOnAnotherDriveTakesTheFolderLastEnteredThere",
                                  "$D\\photos",
                                  "$C\\temp",
                                  "sub\\",
                                  "$C\\temp\\sub",
                                  {"deep.txt"}},
                    TwoDrivesCase{"RootedTakesTheDriveEnteredLast",
                                  "$C\\data",
                                  "$D\\photos",
                                  "~D\\temp\\",
                                  "$D\\temp",
                                  {"d-temp.txt"}},
                    TwoDrivesCase{"DriveAloneTakesTheFolderLastEnteredOnIt",
                                  "$C\\data",
                                  "$D\\photos",
                                  "D:",
                                  "$D\\photos",
                                  {"p.jpg"}},
                    TwoDrivesCase{"DriveAndRelativeTakesTheFolderLastEnteredOnIt",
                                  "$C\\data",
                                  "$D\\photos",
                                  "D:sub\\",
                                  "$D\\photos\\sub",
                                  {"ps.jpg"}},
                    TwoDrivesCase{
                        "DriveRoot", "$C\\data", "$C\\temp", "D:\\", "D:\\", {"tombreli-second-drive"}},
                    TwoDrivesCase{"OwnFolderGoneGivesWayToTheFolderEnteredLast",
                                  "$C\\data\\sub",
                                  "$D\\photos",
                                  "$C\\missing\\",
                                  "$D\\photos",
                                  {"p.jpg"},
                                  "data\\sub"},
                    TwoDrivesCase{"OwnFolderGoneTargetStillEntered", "$C\\data\\sub", "$D\\photos",
                                  "$C\\data\\", "$C\\data", DataNames, "data\\sub"}),
    [](const testing::TestParamInfo<TwoDrivesCase>& param) { return param.param.title; });

TEST_F(WindowsSecondDrive, DriveAloneKeepsItsLetterAsTyped)
{
    FolderList& first = openList(c.path("data"));
    openList(d.path("photos"));
    // The drive alone takes "photos", the folder last entered on D, and keeps the lower-case
    // letter as typed.
    first.ShowFolderOfPath("d:");
    // substr(1) drops d's drive letter so that the typed "d" can stand in front of the rest of the
    // path.
    EXPECT_EQ(first.Directory(), "d" + d.path("photos").substr(1));
    EXPECT_EQ(first.Items(), NameList{"p.jpg"});
}

} // namespace
} // namespace tombreli
