/*
 * Drives FolderList against an in-memory file system laid out as Windows drives C: and D: and one
 * server share. That file system splits paths with Shift JIS lead bytes, so a double-byte name
 * whose second byte is a backslash stays one name. Every list in a fixture shares one
 * CurrentFolders, which starts in the file system's working folder and follows each folder
 * entered. ShowFolderOfPath keeps only the folder part of a typed text, resolves it, enters it and
 * lists it. The suites check the folder shown, the ordered names, the folders read (through listed
 * and listCount), the outcome and target reported, the busy signals and the capacity error.
 */
#include "core/CurrentFolders.h"
#include "core/FolderList.h"
#include "core/NameOrder.h"
#include "core/WindowsPathSyntax.h"
#include "tests/support/AsciiNameOrder.h"
#include "tests/support/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tombreli {
namespace {

using test::MemoryFileSystem;

// Read one byte at a time, SO would end in a separator. The tests expect the whole pair to be
// taken as one name character.
#define SO "\x83\x5C"    // ソ, second byte "\"
// KA_A and KA_DI differ only in their second byte, 'A' against 'a'. Any ASCII case folding applied
// to raw bytes would take one folder for the other.
#define KA_A "\x83\x41"  // ア, second byte "A"
#define KA_DI "\x83\x61" // ヂ, second byte "a"

// Attribute bits for addFile. Files marked with them, like the volume label, never appear among a
// list's items: DataNames leaves out desktop.ini, thumbs.db and io.sys.
constexpr std::uint8_t Hidden = FolderEntry::Hidden;
constexpr std::uint8_t System = FolderEntry::System;

using test::AsciiNameOrder;

// gtest names each instance after its title, so every title must be a distinct identifier of
// letters, digits and underscores.
template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.title;
}

// The names C:\data is expected to show, in list order. This is not byte order, since "B.txt"
// follows "a.txt". Subfolders such as folder, sub and SO are left out.
const NameList DataNames = {"a.txt", "B.txt", "c.TXT", "Makefile", SO ".txt"};

// Two drives and two shares of one server, made before the current folders
// that start in its working folder.
struct WindowsDrives
{
    WindowsDrives()
    {
        files.addFile("C:\\root.txt");
        files.addFile("C:\\pagefile.sys", Hidden | System);
        // With the hidden system file, this leaves root.txt as the only item that the "DriveRoot"
        // case expects in C:\.
        files.addFile("C:\\WINDISK", FolderEntry::VolumeLabel);
        // Made out of order: a list sorts what the folder gives.
        for (const char* name : {"c.TXT", "Makefile", "a.txt", SO ".txt", "B.txt"}) {
            files.addFile(std::string("C:\\data\\") + name);
        }
        files.addFile("C:\\data\\desktop.ini", Hidden | System);
        files.addFile("C:\\data\\thumbs.db", Hidden);
        files.addFile("C:\\data\\io.sys", System);
        // Subfolders of C:\data. They are targets for moves but never items of the C:\data
        // listing.
        files.addFile("C:\\data\\folder\\inside.txt");
        files.addFile("C:\\data\\sub\\inner.txt");
        files.addFile("C:\\data\\" SO "\\so.txt");
        files.addFile("C:\\temp\\t.txt");
        files.addFile("C:\\temp\\sub\\deep.txt");
        // C:\empty holds only a folder, a hidden folder and hidden files, so showing it succeeds
        // with no items.
        files.addFolder("C:\\empty\\inner");
        files.addFolder("C:\\empty\\.git", Hidden);
        files.addFile("C:\\empty\\desktop.ini", Hidden | System);
        files.addFile("C:\\empty\\hidden.txt", Hidden);
        files.addFile("C:\\locked\\unseen.txt");
        // EnterOnly lets the folder be entered but not listed, which the cases expect to give
        // Outcome::NotListed. Refused gives NotEntered.
        files.setAccess("C:\\locked", MemoryFileSystem::Access::EnterOnly);
        files.addFile("C:\\secret\\unseen.txt");
        files.setAccess("C:\\secret", MemoryFileSystem::Access::Refused);
        files.addFile("D:\\d.txt");
        files.addFile("D:\\photos\\p.jpg");
        files.addFile("D:\\temp\\d-temp.txt");
        files.addFile("\\\\server\\share\\share-root.txt");
        files.addFile("\\\\server\\share\\sub\\share-sub.txt");
        files.addFile("\\\\server\\share\\temp\\share-temp.txt");
        files.addFile("\\\\server\\share\\docs\\doc.txt");
        files.addFile("\\\\server\\share\\docs\\sub\\docs-sub.txt");
        // What a share root glued onto a relative name would wrongly find.
        files.addFile("\\\\server\\sharesub\\wrong-share.txt");
        // CurrentFolders is built from this folder, so a list made before any enter starts in
        // C:\temp, and relative texts in the single-list cases resolve against it.
        files.setWorkingFolder("C:\\temp");
    }

    // Uses the same lead bytes as the fixture's WindowsPathSyntax, so the file system and the list
    // split the same paths alike.
    MemoryFileSystem files{WindowsPathSyntax::shiftJisLeadBytes()};
};

// The window's two lists, sharing their current folders.
class WindowsFolderLists : public testing::Test, protected WindowsDrives
{
protected:
    // A list whose folder is `start`, opened as the window opens its lists;
    // it leaves `start` the folder most recently entered.
    FolderList& openList(const char* start)
    {
        // enter and open are expected to return false here. The opened list is thereby left in
        // `start`, with `start` as the current folder.
        EXPECT_FALSE(folders.enter(start)) << start;
        // A deque keeps references to earlier lists valid when more are added, so tests can hold
        // several FolderList& at once.
        FolderList& list = lists.emplace_back(folders, files, order);
        EXPECT_FALSE(list.open()) << start;
        return list;
    }

    // The folders listed since `from` listings had been made.
    std::vector<std::string> listedSince(std::size_t from) const
    {
        // listed() records every folder read, in order. Slicing from a count taken earlier
        // isolates the reads made by one call.
        return {files.listed().begin() + static_cast<std::ptrdiff_t>(from), files.listed().end()};
    }

    // Bases are built before members, so files and its working folder exist before folders is
    // made. syntax is declared above folders for the same reason.
    WindowsPathSyntax syntax{WindowsPathSyntax::shiftJisLeadBytes()};
    AsciiNameOrder order;
    CurrentFolders folders{syntax, files, files.workingFolder()};
    std::deque<FolderList> lists;
};

TEST_F(WindowsFolderLists, ListsTheOrdinaryFilesInOrder)
{
    const FolderList& list = openList("C:\\data");
    EXPECT_EQ(list.Items(), DataNames);
    EXPECT_EQ(list.Directory(), "C:\\data");
    EXPECT_EQ(list.Mask(), "*.*");
    // Opening reads the folder exactly once.
    EXPECT_EQ(files.listed(), std::vector<std::string>{"C:\\data"});
}

TEST_F(WindowsFolderLists, StartsInTheFolderCurrentWhenMade)
{
    // The list is made but never opened, so it reports the current folder and holds no names.
    const FolderList& list = lists.emplace_back(folders, files, order);
    EXPECT_EQ(list.Directory(), "C:\\temp");
    EXPECT_EQ(list.Count(), 0u);
}

using Outcome = ShowFolderResult::Outcome;

struct MoveCase
{
    const char* title;
    const char* text;
    const char* directory;
    NameList items;
    // Defaults to Shown, so only failing cases name an outcome.
    Outcome outcome = Outcome::Shown;
};

// gtest prints a parameter with this in failure messages. Only the title is printed.
void PrintTo(const MoveCase& c, std::ostream* out)
{
    *out << c.title;
}

class WindowsShowFolderOfPath : public WindowsFolderLists, public testing::WithParamInterface<MoveCase>
{};

// Every text here names another folder than the list's own, so it is read once.
TEST_P(WindowsShowFolderOfPath, ShowsTheFolderTheTextNames)
{
    const MoveCase& c = GetParam();
    FolderList& list = openList("C:\\temp");
    // Counted after openList, so only the listings made by ShowFolderOfPath are checked below.
    const std::size_t before = files.listCount();
    ShowFolderResult result;
    EXPECT_NO_THROW(result = list.ShowFolderOfPath(c.text));
    EXPECT_EQ(result.outcome, c.outcome);
    // An error is set exactly when the outcome is not Shown.
    EXPECT_EQ(result.error.operator bool(), c.outcome != Outcome::Shown);
    EXPECT_EQ(list.Directory(), c.directory);
    EXPECT_EQ(list.Items(), c.items);
    // Exactly one listing per press. When the move fails, that listing is of C:\temp again, the
    // folder the list stays in.
    EXPECT_EQ(listedSince(before), std::vector<std::string>{c.directory});
    // The folder shown, or kept after a failed move, becomes the shared current folder.
    EXPECT_EQ(folders.current(), c.directory);
    EXPECT_EQ(list.Mask(), "*.*");
}

// What C:\temp shows. The sub folder is not an item, so failed moves expect only this.
const NameList TempNames = {"t.txt"};

// Worked examples: "C:\data\folder" without a final separator treats "folder" as a file name and
// shows C:\data. "..\data\.\folder\" from C:\temp goes up to C:\, drops ".", and shows
// C:\data\folder. "D:" alone, with D: never entered, shows D:\. Typed letter case stays in the
// directory, as in "c:\DATA\Folder".
INSTANTIATE_TEST_SUITE_P(
    Texts, WindowsShowFolderOfPath,
    testing::Values(
        MoveCase{"NoTrailingSeparatorShowsTheParent", "C:\\data\\folder", "C:\\data", DataNames},
        MoveCase{"TrailingSeparator", "C:\\data\\folder\\", "C:\\data\\folder", {"inside.txt"}},
        MoveCase{"FileNameIgnored", "C:\\data\\folder\\readme.txt", "C:\\data\\folder", {"inside.txt"}},
        MoveCase{"PatternDropped", "C:\\data\\*.txt", "C:\\data", DataNames},
        MoveCase{"DriveRoot", "C:\\", "C:\\", {"root.txt"}},
        MoveCase{"TypedCaseKept", "c:\\DATA\\Folder\\", "c:\\DATA\\Folder", {"inside.txt"}},
        MoveCase{"RootedOnTheCurrentDrive", "\\data\\folder\\", "C:\\data\\folder", {"inside.txt"}},
        MoveCase{"RelativeToTheListsFolder", "sub\\", "C:\\temp\\sub", {"deep.txt"}},
        MoveCase{"DotsResolved", "..\\data\\.\\folder\\", "C:\\data\\folder", {"inside.txt"}},
        MoveCase{"DoubledSeparators", "C:\\\\data\\\\folder\\\\", "C:\\data\\folder", {"inside.txt"}},
        MoveCase{"ShareFolder", "\\\\server\\share\\docs\\", "\\\\server\\share\\docs", {"doc.txt"}},
        MoveCase{"ShareRoot", "\\\\server\\share\\", "\\\\server\\share", {"share-root.txt"}},
        MoveCase{"SoLastIsAName", "C:\\data\\" SO, "C:\\data", DataNames},
        MoveCase{"SoUnderTheRootIsAName", "C:\\" SO, "C:\\", {"root.txt"}},
        MoveCase{"SoFolder", "C:\\data\\" SO "\\", "C:\\data\\" SO, {"so.txt"}},
        MoveCase{"DriveAloneNeverEntered", "D:", "D:\\", {"d.txt"}},
        MoveCase{"DriveThenName", "D:readme.txt", "D:\\", {"d.txt"}},
        MoveCase{"OnlyFoldersAndHiddenFiles", "C:\\empty\\", "C:\\empty", {}},
        MoveCase{"EnteredButNotListable", "C:\\locked\\", "C:\\locked", {}, Outcome::NotListed},
        MoveCase{"MissingFolderStays", "C:\\missing\\", "C:\\temp", TempNames, Outcome::NotEntered},
        MoveCase{"FileIsNoFolder", "C:\\data\\a.txt\\", "C:\\temp", TempNames, Outcome::NotEntered},
        MoveCase{"AccessRefusedStays", "C:\\secret\\", "C:\\temp", TempNames, Outcome::NotEntered},
        MoveCase{"MissingDriveStays", "Q:\\", "C:\\temp", TempNames, Outcome::NotEntered},
        MoveCase{"MissingShareStays", "\\\\server\\nothing\\", "C:\\temp", TempNames, Outcome::NotEntered},
        MoveCase{"ServerAloneStays", "\\\\server\\", "C:\\temp", TempNames, Outcome::NotEntered},
        // "/" separates as "\" does, and ends the folder part as it does.
        MoveCase{"SlashTrailing", "C:/data/folder/", "C:\\data\\folder", {"inside.txt"}},
        MoveCase{"SlashNoTrailingShowsTheParent", "C:/data/folder", "C:\\data", DataNames},
        MoveCase{"SlashFileNameIgnored", "C:/data/folder/readme.txt", "C:\\data\\folder", {"inside.txt"}},
        MoveCase{"SlashRelative", "sub/", "C:\\temp\\sub", {"deep.txt"}},
        MoveCase{"SlashShare", "//server/share/docs/", "\\\\server\\share\\docs", {"doc.txt"}}),
    caseName<MoveCase>);

TEST_F(WindowsFolderLists, IgnoresTextWithoutAFolderPart)
{
    FolderList& list = openList("C:\\data");
    // Added after the open. Were any press to re-read C:\data, new.txt would appear in the items
    // and the count check would fail.
    files.addFile("C:\\data\\new.txt");
    // Every text here lacks a separator. SO and "x" SO count as names because their second byte is
    // not taken as "\".
    for (const char* text : {"", "readme.txt", "folder", "*.txt", SO, "x" SO}) {
        EXPECT_EQ(list.ShowFolderOfPath(text).outcome, Outcome::NoFolderPart) << text;
        EXPECT_EQ(list.Directory(), "C:\\data") << text;
        EXPECT_EQ(list.Items(), DataNames) << text;
    }
    // The one listing is the open's.
    EXPECT_EQ(files.listCount(), 1u) << "must not re-read";
}

// What a caller is told of a folder that could not be shown: the target as
// the text names it, its drive filled in, before any file system has a say.
struct ReportCase
{
    const char* title;
    const char* text;
    Outcome outcome;
    // The target keeps the text's own spelling, with only the current drive added and any trailing
    // separator and file part dropped.
    const char* target;
};

void PrintTo(const ReportCase& c, std::ostream* out)
{
    *out << c.title;
}

class WindowsFolderReports : public WindowsFolderLists, public testing::WithParamInterface<ReportCase>
{};

TEST_P(WindowsFolderReports, NameTheTargetAsTheTextNamesIt)
{
    const ReportCase& c = GetParam();
    FolderList& list = openList("C:\\temp");
    const ShowFolderResult result = list.ShowFolderOfPath(c.text);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.target, c.target);
}

// Worked examples: "missing\" from C:\temp is reported as "C:missing", not as a full path under
// C:\temp. "q:\" keeps the lower-case letter as typed. "\secret\" gains the current drive:
// "C:\secret".
INSTANTIATE_TEST_SUITE_P(
    Texts, WindowsFolderReports,
    testing::Values(ReportCase{"NoFolderPart", "readme.txt", Outcome::NoFolderPart, ""},
                    ReportCase{"Shown", "C:\\data\\readme.txt", Outcome::Shown, "C:\\data"},
                    ReportCase{"Missing", "C:\\missing\\*.txt", Outcome::NotEntered, "C:\\missing"},
                    ReportCase{"MissingRelative", "missing\\", Outcome::NotEntered, "C:missing"},
                    ReportCase{"MissingUnderAFile", "..\\data\\a.txt\\", Outcome::NotEntered,
                               "C:..\\data\\a.txt"},
                    ReportCase{"MissingDrive", "q:\\", Outcome::NotEntered, "q:\\"},
                    ReportCase{"MissingShare", "\\\\server\\nothing\\docs\\", Outcome::NotEntered,
                               "\\\\server\\nothing\\docs"},
                    ReportCase{"Refused", "\\secret\\", Outcome::NotEntered, "C:\\secret"},
                    ReportCase{"NotListable", "c:\\LOCKED\\", Outcome::NotListed, "c:\\LOCKED"}),
    caseName<ReportCase>);

TEST_F(WindowsFolderLists, ReportsTheFolderShownWhenItIsGoneOrUnreadable)
{
    FolderList& first = openList("C:\\data\\folder");
    // The second list makes D:\photos the folder entered last.
    openList("D:\\photos");
    files.removeFolder("C:\\data\\folder");
    // Named as before: it cannot be entered, so the list shows the folder entered last.
    const ShowFolderResult gone = first.ShowFolderOfPath("C:\\data\\folder\\");
    EXPECT_EQ(gone.outcome, Outcome::NotEntered);
    EXPECT_EQ(gone.target, "C:\\data\\folder");
    // The list falls back to D:\photos, the folder the other list entered last, not to its own
    // removed folder.
    EXPECT_EQ(first.Directory(), "D:\\photos");
    EXPECT_EQ(first.Items(), NameList{"p.jpg"});

    // A folder that refuses its listing is reported at every press, and stays empty.
    for (int press = 0; press < 2; ++press) {
        // The list still moves to C:\locked, and every press lists it again and reports NotListed.
        const ShowFolderResult locked = first.ShowFolderOfPath("C:\\locked\\");
        EXPECT_EQ(locked.outcome, Outcome::NotListed);
        EXPECT_EQ(first.Directory(), "C:\\locked");
        EXPECT_EQ(first.Count(), 0u);
    }
    // Once access is full, the same text shows the folder's file without any other change.
    files.setAccess("C:\\locked", MemoryFileSystem::Access::Full);
    EXPECT_EQ(first.ShowFolderOfPath("C:\\locked\\").outcome, Outcome::Shown);
    EXPECT_EQ(first.Items(), NameList{"unseen.txt"});
}

// "取得" shows what the folder holds now, however the folder shown is named.
TEST_F(WindowsFolderLists, ReReadsTheFolderItShowsKeepingItsPath)
{
    FolderList& list = openList("C:\\data\\folder");
    bool added = false;
    // Six spellings of the one folder: other letter case, a file name, a mask, a rooted path, the
    // drive alone, and a "." part. "C:" resolves to the folder last entered on C:, which is this
    // one.
    for (const char* text : {"c:\\DATA\\FOLDER\\", "C:\\data\\folder\\readme.txt", "C:\\Data\\Folder\\*.*",
                             "\\DATA\\folder\\", "C:", "C:\\data\\folder\\.\\"}) {
        SCOPED_TRACE(text);
        // A file comes, or goes, between two presses.
        added ? files.removeFile("C:\\data\\folder\\new.txt") : files.addFile("C:\\data\\folder\\new.txt");
        added = !added;
        const std::size_t before = files.listCount();
        const ShowFolderResult result = list.ShowFolderOfPath(text);
        EXPECT_EQ(result.outcome, ShowFolderResult::Outcome::Shown);
        // The directory keeps the path as first entered, not the letter case or form of the text
        // typed.
        EXPECT_EQ(list.Directory(), "C:\\data\\folder");
        // Every press re-reads once, even when the folder shown does not change.
        EXPECT_EQ(listedSince(before), std::vector<std::string>{"C:\\data\\folder"});
        EXPECT_EQ(list.Items(), (added ? NameList{"inside.txt", "new.txt"} : NameList{"inside.txt"}));
    }
}

TEST_F(WindowsFolderLists, TellsApartDoubleByteNamesThatDifferInTheirSecondByte)
{
    files.addFile("C:\\" KA_A "\\a.txt");
    files.addFile("C:\\" KA_DI "\\di.txt");
    FolderList& list = openList("C:\\" KA_A);
    // The move must succeed, which is possible only if the folder names are compared without
    // folding their second bytes.
    list.ShowFolderOfPath("C:\\" KA_DI "\\");
    EXPECT_EQ(list.Directory(), "C:\\" KA_DI);
    EXPECT_EQ(list.Items(), NameList{"di.txt"});
}

TEST_F(WindowsFolderLists, ReReadsWhenOnlyTheCaseOfAFullWidthLetterDiffers)
{
    files.addFile("C:\\\x82\x60\\a.txt"); // Ａ
    FolderList& list = openList("C:\\\x82\x60");
    list.ShowFolderOfPath("C:\\\x82\x81\\"); // ａ, no such folder here
    // The press makes exactly one more listing and the list stays in the folder it opened, since
    // no such folder exists under the other name.
    EXPECT_EQ(files.listCount(), 2u);
    EXPECT_EQ(list.Directory(), "C:\\\x82\x60");
}

// Two lists sharing their current folders: the first is moved, the second was
// opened last, so its folder is the one most recently entered.
struct TwoListsCase
{
    const char* title;
    const char* first;
    const char* second;
    const char* text;
    const char* directory;
    NameList items;
    const char* removed = nullptr; // the first list's folder, taken away before the move
};

void PrintTo(const TwoListsCase& c, std::ostream* out)
{
    *out << c.title;
}

class WindowsTwoLists : public WindowsFolderLists, public testing::WithParamInterface<TwoListsCase>
{};

TEST_P(WindowsTwoLists, MoveTheFirstAlone)
{
    const TwoListsCase& c = GetParam();
    FolderList& first = openList(c.first);
    const FolderList& second = openList(c.second);
    // Copied before the move, so the second list's names can be shown to be untouched afterwards.
    const NameList secondItems = second.Items();
    if (c.removed != nullptr) {
        // Removing the first list's folder makes it unusable as a base for resolving or as a
        // fallback.
        files.removeFolder(c.removed);
    }
    first.ShowFolderOfPath(c.text);
    EXPECT_EQ(first.Directory(), c.directory);
    EXPECT_EQ(first.Items(), c.items);
    EXPECT_EQ(folders.current(), c.directory);
    // The move changes only the first list. The second keeps its directory and items, even though
    // the current folder has changed.
    EXPECT_EQ(second.Directory(), c.second);
    EXPECT_EQ(second.Items(), secondItems);
}

// Worked examples: "sub\" from D:\photos, with C:\temp entered last, resolves on C:, the current
// drive, and shows C:\temp\sub. From C:\data it uses the list's own folder, C:\data\sub. "\temp\"
// takes the root of whatever was entered last, whether D: or a share. "d:" goes to the folder last
// entered on D:, keeping the typed "d". A list whose own folder is gone falls back to the folder
// entered last when its target is missing.
INSTANTIATE_TEST_SUITE_P(Texts, WindowsTwoLists,
                         testing::Values(TwoListsCase{"RelativeTakesTheListsOwnFolder",
                                                      "C:\\data",
                                                      "C:\\temp",
                                                      "sub\\",
                                                      "C:\\data\\sub",
                                                      {"inner.txt"}},
                                         TwoListsCase{"RelativeOnAnotherDriveTakesTheFolderLastEnteredThere",
                                                      "D:\\photos",
                                                      "C:\\temp",
                                                      "sub\\",
                                                      "C:\\temp\\sub",
                                                      {"deep.txt"}},
                                         TwoListsCase{"RootedTakesTheDriveEnteredLast",
                                                      "C:\\data",
                                                      "D:\\photos",
                                                      "\\temp\\",
                                                      "D:\\temp",
                                                      {"d-temp.txt"}},
                                         TwoListsCase{"DriveAloneTakesTheFolderLastEnteredOnIt",
                                                      "C:\\data",
                                                      "D:\\photos",
                                                      "d:",
                                                      "d:\\photos",
                                                      {"p.jpg"}},
                                         TwoListsCase{"RelativeWhileOnAShareTakesTheListsOwnFolder",
                                                      "C:\\data",
                                                      "\\\\server\\share\\docs",
                                                      "sub\\",
                                                      "C:\\data\\sub",
                                                      {"inner.txt"}},
                                         TwoListsCase{"RelativeOnAShareTakesTheListsOwnFolder",
                                                      "\\\\server\\share\\docs",
                                                      "\\\\server\\share",
                                                      "sub\\",
                                                      "\\\\server\\share\\docs\\sub",
                                                      {"docs-sub.txt"}},
                                         TwoListsCase{"RelativeFromAShareRoot",
                                                      "\\\\server\\share",
                                                      "\\\\server\\share\\docs",
                                                      "sub\\",
                                                      "\\\\server\\share\\sub",
                                                      {"share-sub.txt"}},
                                         TwoListsCase{"ParentOnAShare",
                                                      "\\\\server\\share\\docs",
                                                      "\\\\server\\share\\docs\\sub",
                                                      "..\\",
                                                      "\\\\server\\share",
                                                      {"share-root.txt"}},
                                         TwoListsCase{"RootedWhileOnAShare",
                                                      "C:\\data",
                                                      "\\\\server\\share\\docs",
                                                      "\\temp\\",
                                                      "\\\\server\\share\\temp",
                                                      {"share-temp.txt"}},
                                         TwoListsCase{"OwnFolderGoneGivesWayToTheFolderEnteredLast",
                                                      "C:\\data\\folder",
                                                      "D:\\photos",
                                                      "C:\\missing\\",
                                                      "D:\\photos",
                                                      {"p.jpg"},
                                                      "C:\\data\\folder"},
                                         TwoListsCase{"OwnFolderGoneRelativeTakesTheDrivesFolder",
                                                      "C:\\data\\folder",
                                                      "C:\\temp",
                                                      "sub\\",
                                                      "C:\\temp\\sub",
                                                      {"deep.txt"},
                                                      "C:\\data\\folder"},
                                         TwoListsCase{"OwnFolderGoneTargetStillEntered", "C:\\data\\folder",
                                                      "D:\\photos", "C:\\data\\", "C:\\data", DataNames,
                                                      "C:\\data\\folder"}),
                         caseName<TwoListsCase>);

TEST_F(WindowsFolderLists, ReadingAGoneFolderShowsTheFolderEnteredLast)
{
    FolderList& first = openList("C:\\data\\folder");
    openList("D:\\photos");
    files.removeFolder("C:\\data\\folder");
    // ReadFolder returns true here because it could not read the list's own folder. In
    // ReadingLeavesItsFolderCurrent it returns false on success.
    EXPECT_TRUE(first.ReadFolder());
    // Never one folder's names under another's path.
    EXPECT_EQ(first.Directory(), "D:\\photos");
    EXPECT_EQ(first.Items(), NameList{"p.jpg"});
    // The fallback folder was actually read, not just named.
    EXPECT_EQ(files.listed().back(), "D:\\photos");
}

TEST_F(WindowsFolderLists, ReadingLeavesItsFolderCurrent)
{
    // One pair for drives and one for a share and its subfolder. In each, the other list is opened
    // last so it owns the current folder.
    for (const auto& [own, other] :
         {std::pair{"C:\\data", "D:\\photos"}, std::pair{"\\\\server\\share", "\\\\server\\share\\docs"}}) {
        FolderList& list = openList(own);
        openList(other);
        // Re-reading enters the list's own folder again, which makes it current once more.
        EXPECT_FALSE(list.ReadFolder()) << own;
        EXPECT_EQ(list.Directory(), own);
        EXPECT_EQ(folders.current(), own);
        EXPECT_EQ(files.listed().back(), own);
    }
}

TEST_F(WindowsFolderLists, ReadsNothingBeforeItIsOpen)
{
    FolderList& list = lists.emplace_back(folders, files, order);
    // Before open nothing is read, and false is returned.
    EXPECT_FALSE(list.ReadFolder());
    // Before open, a move changes Directory without reading, so the later open reads the new
    // folder.
    list.ShowFolderOfPath("C:\\data\\");
    EXPECT_EQ(list.Directory(), "C:\\data");
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(files.listCount(), 0u);

    EXPECT_FALSE(list.open());
    EXPECT_EQ(list.Items(), DataNames);
    EXPECT_EQ(files.listed(), std::vector<std::string>{"C:\\data"});
}

TEST_F(WindowsFolderLists, StopsWithAnErrorWhenFull)
{
    // Added in reverse order, so the three names kept cannot depend on the order the files were
    // created.
    for (const char* name : {"e", "d", "c", "b", "a"}) {
        files.addFile(std::string("C:\\many\\") + name);
    }
    FolderList& list = openList("C:\\temp");
    // Set after open, so it limits only the next read.
    list.setCapacity(3);
    try {
        list.ShowFolderOfPath("C:\\many\\");
        // Reached only if no ListInsertError was thrown.
        ADD_FAILURE() << "five names fitted into a list of three";
    } catch (const ListInsertError& error) {
        EXPECT_STREQ(error.what(), "行を挿入できません");
    }
    // The list and the current folder have already moved before the error stops the read.
    EXPECT_EQ(list.Directory(), "C:\\many");
    EXPECT_EQ(folders.current(), "C:\\many");
    ASSERT_EQ(list.Count(), 3u);
    // The names kept stay in list order. Which three of the five they are is not fixed.
    EXPECT_TRUE(std::is_sorted(list.Items().begin(), list.Items().end()));
    for (const std::string_view name : list.Items()) {
        EXPECT_TRUE(name.size() == 1 && name[0] >= 'a' && name[0] <= 'e') << name;
    }
}

TEST_F(WindowsFolderLists, CountsOnlyTheNamesItShowsAgainstItsCapacity)
{
    FolderList& list = openList("C:\\temp");
    // C:\data holds eight files but only five are shown. Hidden and system files do not count, so
    // the five fit exactly.
    list.setCapacity(DataNames.size());
    EXPECT_NO_THROW(list.ShowFolderOfPath("C:\\data\\"));
    EXPECT_EQ(list.Items(), DataNames);
}

struct BusyCase
{
    const char* title;
    // Counts of visible and hidden files. The test creates names + hidden files in all.
    int names;
    int hidden;
    std::size_t capacity;
    // The arguments expected in the busy handler's calls, in order.
    std::vector<bool> signals;
};

void PrintTo(const BusyCase& c, std::ostream* out)
{
    *out << c.title;
}

class WindowsBusyPointer : public WindowsFolderLists, public testing::WithParamInterface<BusyCase>
{};

TEST_P(WindowsBusyPointer, ShowsFromTheHundredAndFirstNameUntilTheReadEnds)
{
    const BusyCase& c = GetParam();
    // Named in ascending order, so that the 101st name also lands in the 101st place.
    for (int i = 0; i < c.names + c.hidden; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "n%03d", i);
        // Marks every third index among the first 3 * hidden as hidden. With 100 names and 30
        // hidden, indices 0, 3 and so on up to 87 are hidden, leaving 100 visible.
        files.addFile(std::string("C:\\many\\") + name, i % 3 == 0 && i / 3 < c.hidden ? Hidden : 0);
    }
    FolderList& list = openList("C:\\temp");
    std::vector<bool> signals;
    list.setBusyHandler([&](bool busy) { signals.push_back(busy); });
    list.setCapacity(c.capacity);
    // The read fails only when the visible names exceed the capacity.
    const bool full = static_cast<std::size_t>(c.names) > c.capacity;
    if (full) {
        EXPECT_THROW(list.ShowFolderOfPath("C:\\many\\"), ListInsertError);
    } else {
        EXPECT_NO_THROW(list.ShowFolderOfPath("C:\\many\\"));
    }
    // The busy signal is true once the 101st visible name is reached and false when the read ends,
    // even if the read ends with the capacity error.
    EXPECT_EQ(signals, c.signals);
    EXPECT_EQ(list.Count(), std::min(static_cast<std::size_t>(c.names), c.capacity));

    // A list without a handler reads the same folder unharmed.
    FolderList& quiet = openList("C:\\many");
    EXPECT_EQ(quiet.Count(), static_cast<std::size_t>(c.names));
}

// Worked examples: 100 names give no signals and 101 give true then false. 30 hidden files
// alongside 100 visible names give none. With capacity 10 the error comes at the 11th name, before
// any signal.
INSTANTIATE_TEST_SUITE_P(
    Reads, WindowsBusyPointer,
    testing::Values(BusyCase{"HundredNames", 100, 0, FolderList::DefaultCapacity, {}},
                    BusyCase{"HundredAndOneNames", 101, 0, FolderList::DefaultCapacity, {true, false}},
                    BusyCase{"HiddenFilesDoNotCount", 100, 30, FolderList::DefaultCapacity, {}},
                    BusyCase{"EndsAfterTheCapacityError", 200, 0, 150, {true, false}},
                    BusyCase{"CapacityErrorBeforeTheHundredAndFirst", 50, 0, 10, {}}),
    caseName<BusyCase>);

} // namespace
} // namespace tombreli
