/*
 * Checks that paths are split and joined only at real separators when a folder's name ends in a
 * Shift-JIS character whose second byte equals a backslash. The fixture builds an in-memory file
 * system that holds decoy folders, whose names are what a path would become if that byte were
 * taken as a separator. It then enters C:\data\SO and hands the current folders, the path syntax
 * and a byte order to a FolderList. The tests type paths into the list and check the folder shown,
 * its items and, through the file system's record, which folder was read.
 */
#include "core/CurrentFolders.h"
#include "core/FolderList.h"
#include "core/NameOrder.h"
#include "core/WindowsPathSyntax.h"
#include "tests/support/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tombreli {
namespace {

using test::MemoryFileSystem;

// Shift-JIS characters whose second byte is "\": ソ, 表, 能.
#define SO "\x83\x5C"
#define HYO "\x95\x5C"
#define NO "\x94\x5C"

// Sorts with std::less<>, so listings come out in plain byte order and the expected lists need no
// locale.
class ByBytes final : public NameOrder
{
public:
    void sort(NameList& names) const override { names.sort(std::less<>()); }
};

// Folders named with such characters, on the Shift-JIS model of Windows.
class ShiftJisFolderNames : public testing::Test
{
protected:
    ShiftJisFolderNames()
    {
        files.addFile("C:\\data\\" SO "\\sub\\in-sub.txt");
        files.addFile("C:\\data\\" SO "\\so.txt");
        // Decoy: a file system or syntax that skipped the separator after the trailing backslash
        // byte would reach this folder instead of the one below SO.
        files.addFile("C:\\data\\" SO "sub\\wrong.txt");
        files.addFile("C:\\" HYO "\\" NO "\\no.txt");
        files.addFile("C:\\" HYO NO "\\wrong.txt");
        // The test expects enter to return false here; the tests below rely on C:\data\SO being
        // the current folder.
        EXPECT_FALSE(folders.enter("C:\\data\\" SO));
    }

    MemoryFileSystem files{WindowsPathSyntax::shiftJisLeadBytes()};
    // Uses the same lead-byte table as the file system, so both agree on which 0x5C bytes end a
    // character rather than a folder.
    WindowsPathSyntax syntax{WindowsPathSyntax::shiftJisLeadBytes()};
    ByBytes order;
    // Members are built in declaration order, so this must stay below syntax and files, which it
    // is built from.
    CurrentFolders folders{syntax, files, "C:\\"};
};

TEST_F(ShiftJisFolderNames, ARelativePathGoesBelowAFolderWhoseNameEndsInTheByteOfABackslash)
{
    EXPECT_EQ(syntax.absolute("sub", folders), "C:\\data\\" SO "\\sub");
    FolderList list(folders, files, order);
    list.open();
    list.ShowFolderOfPath("sub\\");
    EXPECT_EQ(list.Directory(), "C:\\data\\" SO "\\sub");
    EXPECT_EQ(list.Items(), NameList{"in-sub.txt"});
    // Going up must drop the whole name sub, not cut into the two bytes of SO.
    list.ShowFolderOfPath("..\\");
    EXPECT_EQ(list.Directory(), "C:\\data\\" SO);
    EXPECT_EQ(list.Items(), NameList{"so.txt"});

    list.ShowFolderOfPath("C:\\" HYO "\\");
    // Both folders end in such a byte; joining without a separator would open the decoy HYO NO and
    // list wrong.txt.
    list.ShowFolderOfPath(NO "\\");
    EXPECT_EQ(list.Directory(), "C:\\" HYO "\\" NO);
    EXPECT_EQ(list.Items(), NameList{"no.txt"});
}

TEST_F(ShiftJisFolderNames, TheFolderShownKeepsItsPathWhenItsPathIsTypedBack)
{
    FolderList list(folders, files, order);
    list.open();
    for (const char* text : {"C:\\data\\" SO "\\", "c:\\DATA\\" SO "\\x.txt", "\\data\\" SO "\\*.*"}) {
        list.ShowFolderOfPath(text);
        EXPECT_EQ(list.Directory(), "C:\\data\\" SO) << text;
        EXPECT_EQ(files.listed().back(), "C:\\data\\" SO) << text;
    }
    // One listing at open plus one for each of the three typed paths makes 4, even though the
    // folder never changed.
    EXPECT_EQ(files.listCount(), 4u) << "read again at each press";
}

} // namespace
} // namespace tombreli
