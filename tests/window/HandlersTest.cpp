/*
 * Checks the window's handlers without any window. It covers how folder paths are written into a
 * path field and read back on POSIX and on Windows, and the folder error messages. It also covers
 * showing a typed folder in a FolderList over an in-memory file system. The rest fills the three
 * result boxes from two name lists, with their counts, line ends and look-alike tips. Names in a
 * path are escaped the same way the result boxes escape names, while Windows separators stay as
 * typed.
 */
#include "window/Handlers.h"

#include "core/CompareFileNames.h"
#include "core/CurrentFolders.h"
#include "core/FolderList.h"
#include "core/PosixPathSyntax.h"
#include "core/WindowsPathSyntax.h"
#include "tests/support/AsciiNameOrder.h"
#include "tests/support/MemoryFileSystem.h"
#include "window/PathText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tombreli::window {
namespace {

TEST(FormCreate, WritesTheProgramsFolderAsNamesAreShown)
{
    // The program's own file name is dropped and the folder keeps its final separator; a newline
    // in a folder name is shown as a backslash followed by n.
    EXPECT_EQ(programFolderText(PosixPathSyntax(), "/opt/tools/tombreli"), "/opt/tools/");
    EXPECT_EQ(programFolderText(PosixPathSyntax(), "/opt/a\nb/tombreli"), "/opt/a\\nb/");
    // Where "\\" separates, it is no name's and is shown as it is.
    EXPECT_EQ(programFolderText(WindowsPathSyntax(), "C:\\Tools\\prog.exe"), "C:\\Tools\\");
}

TEST(PathField, GivesBackTheBytesShown)
{
    const PosixPathSyntax posix;
    for (const std::string path :
         {"/tmp/a b/", "/tmp/表ソ/", "/tmp/\x89\xFF/", "/tmp/a\\x41/", "/tmp/a\nb/", "/tmp/\xC2\xA5x/"}) {
        // Every path shown in a field must read back to its exact bytes, including names with
        // spaces, backslashes, newlines and raw bytes.
        EXPECT_EQ(fieldPath(posix, pathText(posix, path)), path);
    }
    // Text typed straight into the field, without escapes, reads back as the bytes it stands for.
    EXPECT_EQ(fieldPath(posix, "/tmp/計算/"), "/tmp/\xE8\xA8\x88\xE7\xAE\x97/");
}

struct WindowsPath
{
    const char* what;
    std::string path;
    std::string shown;
};

class WindowsPathText : public testing::TestWithParam<WindowsPath>
{};

TEST_P(WindowsPathText, KeepsEverySeparatorAndReadsBackWhatItShows)
{
    const WindowsPathSyntax windows;
    EXPECT_EQ(pathText(windows, GetParam().path), GetParam().shown) << GetParam().what;
    EXPECT_EQ(fieldPath(windows, GetParam().shown), GetParam().path) << GetParam().what;
}

// Escapes apply only inside a name. A part that starts with an escape shows the separator followed
// by the escape's own backslash, and a name's final space shows as backslash x20.
INSTANTIATE_TEST_SUITE_P(Paths, WindowsPathText,
                         testing::Values(WindowsPath{"plain", "C:\\Tools\\", "C:\\Tools\\"},
                                         WindowsPath{"parts that look like escapes",
                                                     "C:\\temp\\new\\x86\\u0041\\",
                                                     "C:\\temp\\new\\x86\\u0041\\"},
                                         WindowsPath{"a share", "\\\\server\\share\\", "\\\\server\\share\\"},
                                         WindowsPath{"relative", "D:sub\\", "D:sub\\"},
                                         WindowsPath{"a character that draws nothing",
                                                     "C:\\a\xE2\x80\x8B"
                                                     "b\\",
                                                     "C:\\a\\u200Bb\\"},
                                         WindowsPath{"one that starts a part",
                                                     "C:\\\xE2\x80\x8B"
                                                     "b\\",
                                                     "C:\\\\u200Bb\\"},
                                         WindowsPath{"a lone surrogate",
                                                     "C:\\a\xED\xA0\x80"
                                                     "b\\",
                                                     "C:\\a\\xED\\xA0\\x80b\\"},
                                         WindowsPath{"a final space", "C:\\trail \\x", "C:\\trail\\x20\\x"},
                                         WindowsPath{"a yen sign before what reads as an escape",
                                                     "C:\\\xC2\xA5x41\\", "C:\\\\u00A5x41\\"},
                                         WindowsPath{"kana", "C:\\表ソ\\", "C:\\表ソ\\"}));

TEST(PathField, ReadsWhatAWindowsUserTypesAsTyped)
{
    const WindowsPathSyntax windows;
    for (const std::string typed :
         {"C:\\temp\\", "D:\\new\\x41\\", "C:\\x20\\", "C:\\\\double\\", "C:\\t\\r\\n\\"}) {
        // What a Windows user types comes back unchanged: after a separator, letters such as t, n
        // or x41 stay plain letters, and a doubled backslash stays doubled.
        EXPECT_EQ(fieldPath(windows, typed), typed);
    }
}

TEST(FolderErrors, NameTheFolderAsNamesAreShown)
{
    EXPECT_EQ(folderNotOpenedMessage(PosixPathSyntax(), "/tmp/missing"),
              "フォルダ「/tmp/missing」を開けません");
    // The folder is escaped the way names are shown, so a tab in it appears as a backslash
    // followed by t.
    EXPECT_EQ(folderNotReadMessage(PosixPathSyntax(), "/tmp/a\tb"),
              "フォルダ「/tmp/a\\tb」の内容を読めません");
    EXPECT_EQ(folderNotOpenedMessage(WindowsPathSyntax(), "C:\\temp"), "フォルダ「C:\\temp」を開けません");
}

TEST(Fetch, RaisesTheFolderItCouldNotShowAfterTheListEnds)
{
    test::MemoryFileSystem files;
    files.addFile("C:\\work\\w1.txt");
    files.addFile("C:\\locked\\l.txt");
    files.setAccess("C:\\locked", test::MemoryFileSystem::Access::EnterOnly);
    files.setWorkingFolder("C:\\work");
    const test::AsciiNameOrder order;
    const WindowsPathSyntax syntax;
    CurrentFolders folders(syntax, files, files.workingFolder());
    FolderList list(folders, files, order);
    list.open();
    // Returns the FolderError's message, or an empty string when showing the folder raises
    // nothing.
    const auto raised = [&](std::string_view text) -> std::string {
        try {
            showFolderOfField(list, syntax, text);
        } catch (const FolderError& error) {
            return error.what();
        }
        return {};
    };
    EXPECT_EQ(raised("C:\\missing\\"), "フォルダ「C:\\missing」を開けません");
    // A folder that cannot be opened leaves the list showing what it showed before.
    EXPECT_EQ(list.Items(), NameList{"w1.txt"});
    EXPECT_EQ(raised("no folder part"), "");
    // An enter-only folder opens but its names cannot be read. The list is left empty, and the
    // message keeps the path as typed, in its own letter case.
    EXPECT_EQ(raised("c:\\LOCKED\\"), "フォルダ「c:\\LOCKED」の内容を読めません");
    EXPECT_EQ(list.Items(), NameList{});
    EXPECT_EQ(raised("C:\\work\\"), "");
    EXPECT_EQ(list.Items(), NameList{"w1.txt"});
}

TEST(Compare, FillsEachBoxWithItsGroupAndCountsIt)
{
    const NameList list1{"a.txt", "b.txt", "b.txt", "x\ny"};
    const NameList list2{"c.txt", "b.txt", "a.txt", "B.TXT"};
    // B.TXT does not match b.txt. Both b.txt entries of list1 land in the in-both box, and each
    // box keeps its own list's order. Names are escaped as shown, so the newline in x\ny becomes a
    // backslash followed by n.
    ResultTexts texts = compareLists(list1, list2);
    EXPECT_EQ(texts.InBoth.text, "a.txt\nb.txt\nb.txt\n");
    EXPECT_EQ(texts.InBoth.count, 3u);
    EXPECT_EQ(texts.OnlyInFolder1.text, "x\\ny\n");
    EXPECT_EQ(texts.OnlyInFolder1.count, 1u);
    EXPECT_EQ(texts.OnlyInFolder2.text, "c.txt\nB.TXT\n");
    EXPECT_EQ(texts.OnlyInFolder2.count, 2u);
    // of maps each result box to its group: Memo1 to both, Memo2 to folder 1 only, and Memo3 to
    // folder 2 only.
    EXPECT_EQ(&texts.of(Control::Memo1), &texts.InBoth);
    EXPECT_EQ(&texts.of(Control::Memo2), &texts.OnlyInFolder1);
    EXPECT_EQ(&texts.of(Control::Memo3), &texts.OnlyInFolder2);

    const ResultTexts empty = compareLists({}, {});
    EXPECT_EQ(empty.InBoth.text + empty.OnlyInFolder1.text + empty.OnlyInFolder2.text, "");
}

// A Windows control takes its lines ended with CR LF, written so at once.
TEST(Compare, EndsEachLineAsTheBoxTakesIt)
{
    const NameList list1{"a.txt", "x\ny", "r\r"};
    const NameList list2{"a.txt", "c.txt"};
    // The third argument is the line end. A CR inside a name is escaped, so it never mixes with
    // the CR LF that ends the line.
    const ResultTexts texts = compareLists(list1, list2, "\r\n");
    EXPECT_EQ(texts.InBoth.text, "a.txt\r\n");
    EXPECT_EQ(texts.OnlyInFolder1.text, "x\\ny\r\nr\\r\r\n");
    EXPECT_EQ(texts.OnlyInFolder1.count, 2u);
    EXPECT_EQ(texts.OnlyInFolder2.text, "c.txt\r\n");
}

TEST(Compare, LongListsGiveTheSameTextsOnTwoThreads)
{
    NameList list1;
    NameList list2;
    std::string inBoth;
    std::string only1;
    for (int i = 0; i < 200000; ++i) {
        const std::string name = "n" + std::to_string(i);
        list1.push_back(name);
        // Every third name is in both lists, so list2 is a subset of list1 and the
        // only-in-folder-2 box stays empty.
        if (i % 3 == 0) {
            list2.push_back(name);
            inBoth += name + '\n';
        } else {
            only1 += name + '\n';
        }
    }
    // 200000 names must be enough to take the two-thread path; the texts must then match the order
    // built here.
    ASSERT_TRUE(compareInParallel(list1, list2));
    const ResultTexts texts = compareLists(list1, list2);
    EXPECT_EQ(texts.InBoth.text, inBoth);
    EXPECT_EQ(texts.OnlyInFolder1.text, only1);
    EXPECT_EQ(texts.OnlyInFolder2.count, 0u);
}

// After "計算", a line of an "only" box whose name looks like names in the
// other "only" box names them in its tip, and each such box says how many of
// its names have one; the box of names in both says nothing of it.
TEST(Compare, PointsTheLookAlikesOfTheOnlyBoxesAtEachOther)
{
    const NameList list1{"a\u301Cb.txt", "file1", "fileI", "same", "x\\1", "Report"};
    const NameList list2{"same", "filel", "a\uFF5Eb.txt", "x\\l", "\uFF32eport"};
    // In the Memo1 case, same, a name in both lists, gets no tip.
    const LookAlikeTips tips = lookAlikeTips(list1, list2, compareLists(list1, list2).matches);
    const struct
    {
        Control memo;
        std::string name;
        TipLines lines;
    } cases[] = {
        {Control::Memo2, "a\u301Cb.txt", {"フォルダ2の似た名前: a\uFF5Eb.txt"}},
        {Control::Memo3, "a\uFF5Eb.txt", {"フォルダ1の似た名前: a\u301Cb.txt"}},
        {Control::Memo2, "file1", {"フォルダ2の似た名前: filel"}},
        {Control::Memo3, "filel", {"フォルダ1の似た名前: file1", "フォルダ1の似た名前: fileI"}},
        // The look-alike as the boxes show it: escaped.
        {Control::Memo2, "x\\1", {"フォルダ2の似た名前: x\\\\l"}},
        {Control::Memo2, "Report", {}},
        {Control::Memo3, "\uFF32eport", {}},
        {Control::Memo1, "same", {}},
        // A name of the other box is no line of this one.
        {Control::Memo2, "filel", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tips.lineTip(c.memo, c.name), c.lines) << c.name;
    }
    // Four of folder 1's five names found only there have a look-alike: all but Report, with fileI
    // counted through filel. Three of folder 2's four such names do: all but the last.
    EXPECT_EQ(tips.areaTip(Control::Memo2), TipLines{"フォルダ2に似た名前があるファイル: 4"});
    EXPECT_EQ(tips.areaTip(Control::Memo3), TipLines{"フォルダ1に似た名前があるファイル: 3"});
    EXPECT_EQ(tips.areaTip(Control::Memo1), TipLines{});
    // Before any "計算": nothing said.
    EXPECT_EQ(LookAlikeTips().areaTip(Control::Memo2), TipLines{});
}

} // namespace
} // namespace tombreli::window
