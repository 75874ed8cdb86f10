/*
 * Checks WindowsPathSyntax on the text of Windows paths, with and without the Shift-JIS lead
 * bytes. A lead byte makes the next byte the second half of one character, so a "\" or letter byte
 * there is neither a separator nor folded. That is why folderPart and sameFolder differ between
 * ShiftJis and SingleByte, while splitDrive reads byte by byte under both. target and absolute are
 * checked against a CurrentFolders that WindowsCurrentFolders builds by entering folders of a
 * MemoryFileSystem in turn, which fixes the current drive and each drive's last folder. The last
 * tests cover folding by a supplied lower-casing function and drive keys that join different
 * spellings of one drive or share.
 */
#include "core/WindowsPathSyntax.h"

#include "core/CurrentFolders.h"
#include "tests/support/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tombreli {
namespace {

using test::MemoryFileSystem;

// Built from the Shift-JIS lead-byte table, so double-byte characters are read whole.
const WindowsPathSyntax ShiftJis(WindowsPathSyntax::shiftJisLeadBytes());
// Default-built: as the cases show, every byte is read as a character of its own, so the 0x5C of ソ
// counts as "\".
const WindowsPathSyntax SingleByte;

// Shift-JIS characters whose second byte is "\" or a letter.
#define SO "\x83\x5C"    // ソ
#define HYOU "\x95\x5C"  // 表
#define KA_A "\x83\x41"  // ア, second byte "A"
#define KA_DI "\x83\x61" // ヂ, second byte "a"
#define YA "\x83\x83"    // ャ, second byte like a lead byte

// gtest uses each case's title as the test's name, so titles must be unique and made only of
// letters, digits and underscores.
template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.title;
}

TEST(WindowsPathSyntaxLeadBytes, AreThoseOfShiftJis)
{
    const WindowsPathSyntax::LeadBytes lead = WindowsPathSyntax::shiftJisLeadBytes();
    for (unsigned b = 0; b < 256; ++b) {
        // Exactly 0x81 to 0x9F and 0xE0 to 0xFC are lead bytes; every other byte of the 256 stands
        // alone.
        const bool expected = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(lead[b], expected) << "byte 0x" << std::hex << b;
    }
}

struct FolderPartCase
{
    const char* title;
    const char* text;
    // The folder part expected under each syntax; the two differ only where a lead byte changes
    // how the next byte is read.
    const char* withShiftJis;
    const char* withSingleBytes;
};

void PrintTo(const FolderPartCase& c, std::ostream* out)
{
    *out << c.title;
}

class WindowsFolderPart : public testing::TestWithParam<FolderPartCase>
{};

TEST_P(WindowsFolderPart, EndsAtTheLastSeparator)
{
    const FolderPartCase& c = GetParam();
    EXPECT_EQ(ShiftJis.folderPart(c.text), c.withShiftJis);
    EXPECT_EQ(SingleByte.folderPart(c.text), c.withSingleBytes);
}

// Both ":" and "\" end a folder part, and "/" counts as "\". Under ShiftJis the 0x5C that
// completes ソ or 表 is not a separator, so the part ends at the separator before it. SingleByte
// reads that byte as "\" and keeps it. A lone lead byte at the end has no second byte, so it
// shields nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, WindowsFolderPart,
    testing::Values(
        FolderPartCase{"Empty", "", "", ""}, FolderPartCase{"BareName", "readme.txt", "", ""},
        FolderPartCase{"TrailingSeparator", "C:\\data\\", "C:\\data\\", "C:\\data\\"},
        FolderPartCase{"LastNameDropped", "C:\\data\\folder", "C:\\data\\", "C:\\data\\"},
        FolderPartCase{"PatternDropped", "C:\\data\\*.txt", "C:\\data\\", "C:\\data\\"},
        FolderPartCase{"DriveAlone", "D:", "D:", "D:"},
        FolderPartCase{"ColonEndsIt", "D:readme.txt", "D:", "D:"},
        FolderPartCase{"LastOfEitherSeparator", "a\\b:c", "a\\b:", "a\\b:"},
        FolderPartCase{"Share", "\\\\server\\share\\docs\\x.txt", "\\\\server\\share\\docs\\",
                       "\\\\server\\share\\docs\\"},
        FolderPartCase{"SoLast", "C:\\data\\" SO, "C:\\data\\", "C:\\data\\" SO},
        FolderPartCase{"SoUnderRoot", "C:\\" SO, "C:\\", "C:\\" SO},
        FolderPartCase{"SoThenSeparator", "C:\\" SO "\\a", "C:\\" SO "\\", "C:\\" SO "\\"},
        FolderPartCase{"HyouThenSo", "C:\\" HYOU "\\" SO HYOU, "C:\\" HYOU "\\", "C:\\" HYOU "\\" SO HYOU},
        FolderPartCase{"SoAlone", SO, "", SO},
        // The separator follows a whole character whose second byte has the value of a lead byte.
        FolderPartCase{"SecondByteLikeALeadByte", "C:\\" YA "\\a", "C:\\" YA "\\", "C:\\" YA "\\"},
        FolderPartCase{"HalfWidthKatakanaIsOneByte", "C:\\\xB1\\a", "C:\\\xB1\\", "C:\\\xB1\\"},
        FolderPartCase{"LeadByteAtTheEnd", "C:\\data\\\x83", "C:\\data\\", "C:\\data\\"},
        // Windows takes "/" for "\": the folder part ends at it too.
        FolderPartCase{"SlashTrailing", "Z:/data/photos/", "Z:/data/photos/", "Z:/data/photos/"},
        FolderPartCase{"SlashLastNameDropped", "Z:/data/photos", "Z:/data/", "Z:/data/"},
        FolderPartCase{"SlashAfterBackslash", "a\\b/c", "a\\b/", "a\\b/"},
        FolderPartCase{"BackslashAfterSlash", "a/b\\c", "a/b\\", "a/b\\"},
        FolderPartCase{"SlashAfterSo", "C:/" SO "/a", "C:/" SO "/", "C:/" SO "/"},
        FolderPartCase{"SoAfterSlash", "C:/" SO, "C:/", "C:/" SO}),
    caseName<FolderPartCase>);

struct SplitCase
{
    const char* title;
    const char* path;
    const char* drive;
    // The path's text after the drive, beginning with its separator when it has one.
    const char* rest;
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << c.title;
}

class WindowsSplitDrive : public testing::TestWithParam<SplitCase>
{};

TEST_P(WindowsSplitDrive, SplitsAtTheEndOfTheDrive)
{
    const SplitCase& c = GetParam();
    const WindowsPathSyntax::DriveAndRest split = WindowsPathSyntax::splitDrive(c.path);
    EXPECT_EQ(split.drive, c.drive);
    EXPECT_EQ(split.rest, c.rest);
}

// A drive is any first byte followed by ":", as "1:" shows. A share's drive runs from the two
// leading separators through the share name, stopping before the next separator. Either "\" or "/"
// may be used, and a path without a drive gives "" for it.
INSTANTIATE_TEST_SUITE_P(
    Paths, WindowsSplitDrive,
    testing::Values(
        SplitCase{"Letter", "C:\\data\\", "C:", "\\data\\"}, SplitCase{"LetterAlone", "d:", "d:", ""},
        SplitCase{"LetterRelative", "D:sub\\", "D:", "sub\\"}, SplitCase{"AnyFirstByte", "1:\\", "1:", "\\"},
        SplitCase{"Share", "\\\\server\\share\\docs\\", "\\\\server\\share", "\\docs\\"},
        SplitCase{"ShareRoot", "\\\\server\\share\\", "\\\\server\\share", "\\"},
        SplitCase{"ShareWithoutSeparator", "\\\\server\\share", "\\\\server\\share", ""},
        // Byte by byte: the second byte of ソ ends the server name.
        SplitCase{"ShareSplitByBytes", "\\\\" SO "\\s\\x", "\\\\" SO, "\\s\\x"},
        SplitCase{"Rooted", "\\temp\\", "", "\\temp\\"}, SplitCase{"Relative", "sub\\", "", "sub\\"},
        SplitCase{"Empty", "", "", ""}, SplitCase{"LetterSlash", "C:/data/", "C:", "/data/"},
        SplitCase{"ShareBySlashes", "//server/share/docs/", "//server/share", "/docs/"},
        SplitCase{"ShareMixed", "\\\\server/share\\docs", "\\\\server/share", "\\docs"}),
    caseName<SplitCase>);

// Current folders set up by entering folders of a small model in turn.
class WindowsCurrentFolders
{
protected:
    WindowsCurrentFolders()
    {
        // "\\server\sharesub" is a separate share whose name begins like "share", used to show
        // that a relative part is never glued onto the share root.
        for (const char* folder : {"C:\\data\\folder", "C:\\data\\" SO, "C:\\temp", "D:\\photos", "E:\\",
                                   "\\\\server\\share\\docs", "\\\\server\\sharesub"}) {
            files.addFolder(folder);
        }
    }

    // A failing ASSERT here returns only from this helper; the test then goes on with whatever
    // folders were entered so far.
    void enterInTurn(const std::vector<const char*>& entered)
    {
        for (const char* folder : entered) {
            // enter gives a false value on success, so each folder entered must be one the model
            // accepts.
            ASSERT_FALSE(folders.enter(folder)) << folder;
        }
    }

    // The model reads names with the same lead bytes as ShiftJis, so both agree on where a
    // double-byte name's separators are.
    MemoryFileSystem files{WindowsPathSyntax::shiftJisLeadBytes()};
    // Starts in C:\data; it must be declared after files, whose reference it takes.
    CurrentFolders folders{ShiftJis, files, "C:\\data"};
};

// Unless a case says otherwise: D: was last left at D:\photos, C: at C:\data,
// which is current; E: was never entered.
const std::vector<const char*> OnC = {"D:\\photos", "C:\\data"};
// Ends on a share folder, which makes the share the current drive.
const std::vector<const char*> OnShare = {"D:\\photos", "C:\\data", "\\\\server\\share\\docs"};

struct TargetCase
{
    const char* title;
    const char* folderPart;
    const char* target;
    // Cases that name no folders enter OnC.
    std::vector<const char*> entered = OnC;
};

void PrintTo(const TargetCase& c, std::ostream* out)
{
    *out << c.title;
}

class WindowsTarget : public WindowsCurrentFolders, public testing::TestWithParam<TargetCase>
{};

TEST_P(WindowsTarget, NamesTheFolderOfTheFolderPart)
{
    const TargetCase& c = GetParam();
    // Each case gets a fresh fixture, so folders entered by one case never carry into the next.
    enterInTurn(c.entered);
    EXPECT_EQ(ShiftJis.target(c.folderPart, folders), c.target);
}

// One trailing separator is dropped unless that leaves a drive alone: "C:\\" gives "C:\", and
// "D:/" gives "D:\". A drive alone names its last entered folder in the letter case typed, or its
// root if never entered. A rooted part takes the drive entered last, which may be a share. A
// relative part is prefixed with the current drive letter, giving "C:sub", but stays bare while a
// share is current.
INSTANTIATE_TEST_SUITE_P(
    FolderParts, WindowsTarget,
    testing::Values(
        TargetCase{"Folder", "C:\\data\\folder\\", "C:\\data\\folder"},
        TargetCase{"OtherDrive", "D:\\photos\\", "D:\\photos"}, TargetCase{"DriveRoot", "C:\\", "C:\\"},
        TargetCase{"OnlyTheLastSeparatorDropped", "C:\\\\", "C:\\"},
        TargetCase{"SoKeptWhole", "C:\\data\\" SO "\\", "C:\\data\\" SO},
        TargetCase{"RelativeOnADrive", "D:sub\\", "D:sub"},
        TargetCase{"DriveAloneLastEntered", "D:", "D:\\photos"},
        TargetCase{"DriveAloneTypedCaseKept", "d:", "d:\\photos"},
        TargetCase{"DriveAloneCurrent", "C:", "C:\\data"}, TargetCase{"DriveAloneNeverEntered", "E:", "E:\\"},
        TargetCase{"DriveAloneLeftAtItsRoot", "E:", "E:\\", {"E:\\", "C:\\data"}},
        TargetCase{"RootedTakesTheCurrentDrive", "\\temp\\", "C:\\temp"},
        TargetCase{"RootedOnTheDriveEnteredLast", "\\temp\\", "D:\\temp", {"C:\\data", "D:\\photos"}},
        TargetCase{"RootAlone", "\\", "C:\\"}, TargetCase{"RelativeTakesTheCurrentDrive", "sub\\", "C:sub"},
        TargetCase{"Parent", "..\\", "C:.."},
        TargetCase{"Share", "\\\\server\\share\\docs\\", "\\\\server\\share\\docs"},
        TargetCase{"ShareRoot", "\\\\server\\share\\", "\\\\server\\share\\"},
        TargetCase{"RootedOnAShare", "\\temp\\", "\\\\server\\share\\temp", OnShare},
        TargetCase{"RootAloneOnAShare", "\\", "\\\\server\\share\\", OnShare},
        // Never glued onto the share root: "\\server\sharesub" is another share.
        TargetCase{"RelativeOnAShareStaysRelative", "sub\\", "sub", OnShare},
        TargetCase{"DriveAloneWhileOnAShare", "C:", "C:\\data", OnShare},
        TargetCase{"SlashFolder", "D:/photos/", "D:/photos"}, TargetCase{"SlashDriveRoot", "D:/", "D:\\"},
        TargetCase{"SlashRootedTakesTheCurrentDrive", "/temp/", "C:/temp"},
        TargetCase{"SlashRootAlone", "/", "C:\\"},
        TargetCase{"SlashShare", "//server/share/docs/", "//server/share/docs"},
        TargetCase{"SlashRelativeOnAShareStaysRelative", "sub/", "sub", OnShare},
        TargetCase{"SlashRootedOnAShare", "/temp/", "\\\\server\\share/temp", OnShare}),
    caseName<TargetCase>);

struct AbsoluteCase
{
    const char* title;
    const char* path;
    const char* absolute;
    // Defaults to OnC, so D: was left at D:\photos and C:\data is current.
    std::vector<const char*> entered = OnC;
};

void PrintTo(const AbsoluteCase& c, std::ostream* out)
{
    *out << c.title;
}

class WindowsAbsolute : public WindowsCurrentFolders, public testing::TestWithParam<AbsoluteCase>
{};

TEST_P(WindowsAbsolute, TakesARelativePathAgainstItsDrive)
{
    const AbsoluteCase& c = GetParam();
    // Entering in order sets each drive's last folder before the path is resolved.
    enterInTurn(c.entered);
    EXPECT_EQ(ShiftJis.absolute(c.path, folders), c.absolute);
}

// A relative path is joined to its drive's last folder, e.g. "D:sub" gives "D:\photos\sub"; a
// drive never entered gives its root, "E:\sub". While a share is current, a bare relative name is
// joined to the share folder. A rooted path keeps the separator it was written with, so "/temp"
// gives "C:/temp".
INSTANTIATE_TEST_SUITE_P(
    Paths, WindowsAbsolute,
    testing::Values(AbsoluteCase{"AlreadyAbsolute", "D:\\x", "D:\\x"},
                    AbsoluteCase{"Rooted", "\\temp", "C:\\temp"},
                    AbsoluteCase{"RelativeToTheCurrentFolder", "sub", "C:\\data\\sub"},
                    AbsoluteCase{"RelativeOnAnotherDrive", "D:sub", "D:\\photos\\sub"},
                    AbsoluteCase{"RelativeOnADriveNeverEntered", "E:sub", "E:\\sub"},
                    AbsoluteCase{"RelativeToARoot", "sub", "E:\\sub", {"E:\\"}},
                    AbsoluteCase{"DriveAlone", "D:", "D:\\photos"},
                    AbsoluteCase{"RelativeOnAShare", "sub", "\\\\server\\share\\docs\\sub", OnShare},
                    AbsoluteCase{"ShareFolder", "\\\\server\\share\\x", "\\\\server\\share\\x", OnShare},
                    // The root of a share, even when a folder deeper in it was entered last.
                    AbsoluteCase{"ShareRoot", "\\\\server\\share", "\\\\server\\share", OnShare},
                    AbsoluteCase{"SlashRooted", "/temp", "C:/temp"},
                    AbsoluteCase{"SlashShareRoot", "//server/share", "//server/share", OnShare}),
    caseName<AbsoluteCase>);

struct SameFolderCase
{
    const char* title;
    const char* target;
    const char* directory;
    // Expected result with lead bytes; withSingleBytes is for the syntax that reads every byte
    // alone.
    bool withShiftJis;
    bool withSingleBytes;
};

void PrintTo(const SameFolderCase& c, std::ostream* out)
{
    *out << c.title;
}

class WindowsSameFolder : public testing::TestWithParam<SameFolderCase>
{};

TEST_P(WindowsSameFolder, FoldsOnlyTheLettersAToZ)
{
    const SameFolderCase& c = GetParam();
    // Both argument orders are checked under ShiftJis, so the comparison must give the same answer
    // either way round.
    EXPECT_EQ(ShiftJis.sameFolder(c.target, c.directory), c.withShiftJis);
    EXPECT_EQ(ShiftJis.sameFolder(c.directory, c.target), c.withShiftJis);
    EXPECT_EQ(SingleByte.sameFolder(c.target, c.directory), c.withSingleBytes);
}

// Only A to Z fold to a to z. "[" and "{", and "@" and "`", differ by the same 32 yet stay apart,
// and full-width letters in either encoding are never folded. Under ShiftJis the letter-valued
// second byte of ア or ヂ is not folded, while SingleByte folds it and so joins the two. A trailing
// separator or "." keeps spellings apart.
INSTANTIATE_TEST_SUITE_P(
    Spellings, WindowsSameFolder,
    testing::Values(
        SameFolderCase{"Identical", "C:\\data", "C:\\data", true, true},
        SameFolderCase{"LetterCase", "c:\\DATA\\Folder", "C:\\data\\folder", true, true},
        SameFolderCase{"ShareLetterCase", "\\\\SERVER\\Share", "\\\\server\\share", true, true},
        SameFolderCase{"OtherName", "C:\\data", "C:\\date", false, false},
        SameFolderCase{"TrailingSeparatorCounts", "C:\\data\\", "C:\\data", false, false},
        SameFolderCase{"DotCounts", "C:\\data\\.", "C:\\data", false, false},
        SameFolderCase{"AfterZNotFolded", "C:\\[", "C:\\{", false, false},
        SameFolderCase{"BeforeANotFolded", "C:\\@", "C:\\`", false, false},
        SameFolderCase{"SecondByteNotFolded", "C:\\" KA_A, "C:\\" KA_DI, false, true},
        SameFolderCase{"LetterAfterADoubleByteFolded", "C:\\" SO "A", "C:\\" SO "a", true, true},
        SameFolderCase{"LetterAfterSecondByteLikeALeadByte", "C:\\" YA "A", "C:\\" YA "a", true, true},
        SameFolderCase{"FullWidthShiftJisNotFolded", "C:\\\x82\x60", "C:\\\x82\x81", false, false},
        SameFolderCase{"FullWidthUtf8NotFolded", "C:\\\xEF\xBC\xA1", "C:\\\xEF\xBD\x81", false, false}),
    caseName<SameFolderCase>);

// Stands for a system's own lower-casing: A to Z and one accented letter.
std::string lowerCaseWithAccents(std::string_view text)
{
    // Begins from SingleByte's folding of A to Z, then replaces each two-byte É by é.
    std::string lower = SingleByte.foldCase(text);
    // Searching again from the replaced spot finds é there, which cannot match, so each É is
    // replaced once and the loop ends.
    for (std::size_t at = lower.find("\xC3\x89"); at != std::string::npos; at = lower.find("\xC3\x89", at)) {
        lower.replace(at, 2, "\xC3\xA9");
    }
    return lower;
}

TEST(WindowsSameFolder, FoldsByTheSystemsLowerCasingUnlessDoubleByte)
{
    // An empty lead-byte set with a supplied lower-casing function; the second syntax gets the
    // same function with the Shift-JIS lead bytes.
    const WindowsPathSyntax system({}, lowerCaseWithAccents);
    const WindowsPathSyntax doubleByte(WindowsPathSyntax::shiftJisLeadBytes(), lowerCaseWithAccents);
    // "Données" spelt with É and é.
    const char* upper = "C:\\DONN\xC3\x89"
                        "ES";
    const char* lower = "c:\\donn\xC3\xA9"
                        "es";
    EXPECT_TRUE(system.sameFolder(upper, lower));
    // SingleByte folds only A to Z, so É and é stay apart.
    EXPECT_FALSE(SingleByte.sameFolder(upper, lower));
    // With lead bytes present the supplied lower-casing is not used, although A to Z still fold,
    // as the next check shows.
    EXPECT_FALSE(doubleByte.sameFolder(upper, lower));
    EXPECT_TRUE(doubleByte.sameFolder("C:\\DATA", "c:\\data"));
    // The same text, composed and decomposed: two folders to the file system.
    EXPECT_FALSE(system.sameFolder("C:\\donn\xC3\xA9"
                                   "es",
                                   "C:\\donne\xCC\x81"
                                   "es"));
}

TEST(WindowsDrives, HaveOneKeyForEverySpelling)
{
    // The key ignores letter case and everything after the drive or share name.
    EXPECT_EQ(ShiftJis.driveKey("C:\\data"), ShiftJis.driveKey("c:\\"));
    EXPECT_EQ(ShiftJis.driveKey("\\\\SERVER\\Share\\docs"), ShiftJis.driveKey("\\\\server\\share"));
    // The whole share name counts, so "share" and "sharesub" get different keys.
    EXPECT_NE(ShiftJis.driveKey("\\\\server\\share"), ShiftJis.driveKey("\\\\server\\sharesub"));
    EXPECT_NE(ShiftJis.driveKey("C:\\"), ShiftJis.driveKey("D:\\"));
    // driveRoot adds a "\" to a drive alone.
    EXPECT_EQ(ShiftJis.driveRoot("D:"), "D:\\");
}

} // namespace
} // namespace tombreli
