#include "window/Handlers.h"

#include "core/CompareFileNames.h"
#include "core/PosixPathSyntax.h"
#include "core/WindowsPathSyntax.h"
#include "window/NameLines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tombreli::window {
namespace {

TEST(FormCreate, WritesTheProgramsFolderAsNamesAreShown)
{
    EXPECT_EQ(programFolderText(PosixPathSyntax(), "/opt/tools/tombreli"), "/opt/tools/");
    EXPECT_EQ(programFolderText(PosixPathSyntax(), "/opt/a\nb/tombreli"), "/opt/a\\nb/");
    EXPECT_EQ(programFolderText(WindowsPathSyntax(), "C:\\Tools\\prog.exe"), "C:\\\\Tools\\\\");
}

TEST(PathField, GivesBackTheBytesShown)
{
    for (const std::string path :
         {"/tmp/a b/", "/tmp/表ソ/", "/tmp/\x89\xFF/", "/tmp/a\\x41/", "/tmp/a\nb/", "/tmp/\xC2\xA5x/"}) {
        EXPECT_EQ(fieldPath(programFolderText(PosixPathSyntax(), path)), path);
    }
    EXPECT_EQ(fieldPath("/tmp/計算/"), "/tmp/\xE8\xA8\x88\xE7\xAE\x97/");
}

TEST(FolderErrors, NameTheFolderAsNamesAreShown)
{
    EXPECT_EQ(folderNotOpenedMessage("/tmp/missing"), "フォルダ「/tmp/missing」を開けません");
    EXPECT_EQ(folderNotReadMessage("/tmp/a\tb"), "フォルダ「/tmp/a\\tb」の内容を読めません");
}

TEST(NameLines, AreOneShownNameALine)
{
    EXPECT_EQ(nameLines(NameList{}), "");
    EXPECT_EQ(nameLines(NameList{"a.txt", "line\nbreak", "bad\x89"}), "a.txt\nline\\nbreak\nbad\\x89\n");
    // A group read by position: only the names marked as wanted, in the list's order.
    const NameList names{"a.txt", "b\tc", "d.txt", "e.txt"};
    const std::vector<std::uint8_t> marks{1, 0, 1, 0};
    EXPECT_EQ(nameLines(names, marks, 1), "a.txt\nd.txt\n");
    EXPECT_EQ(nameLines(names, marks, 0), "b\\tc\ne.txt\n");
    EXPECT_EQ(nameLines(names, std::vector<std::uint8_t>(4, 0), 1), "");
}

TEST(NameLines, WriteMarkedOrRawLinesInBatches)
{
    const NameList names{"a", "b\nc", "d", "e"};
    const std::vector<std::uint8_t> marks{1, 1, 0, 1};
    std::string written;
    int flushes = 0;
    std::string out;
    ASSERT_TRUE(writeNameLines(
        out, names, marks, 1, {"< ", '\0', true},
        [&](std::string& lines) {
            written += lines;
            lines.clear();
            ++flushes;
            return true;
        },
        4));
    EXPECT_EQ(written, std::string("< a\0< b\nc\0< e\0", 14));
    // Three full batches, and the end.
    EXPECT_EQ(flushes, 4);
    // A failed write ends the writing.
    out.clear();
    flushes = 0;
    EXPECT_FALSE(writeNameLines(
        out, names, marks, 1, {"= "}, [&](std::string&) { return ++flushes > 5; }, 1));
    EXPECT_EQ(flushes, 1);
}

TEST(Compare, FillsEachBoxWithItsGroupAndCountsIt)
{
    const NameList list1{"a.txt", "b.txt", "b.txt", "x\ny"};
    const NameList list2{"c.txt", "b.txt", "a.txt", "B.TXT"};
    ResultTexts texts = compareLists(list1, list2);
    EXPECT_EQ(texts.InBoth.text, "a.txt\nb.txt\nb.txt\n");
    EXPECT_EQ(texts.InBoth.count, 3u);
    EXPECT_EQ(texts.OnlyInFolder1.text, "x\\ny\n");
    EXPECT_EQ(texts.OnlyInFolder1.count, 1u);
    EXPECT_EQ(texts.OnlyInFolder2.text, "c.txt\nB.TXT\n");
    EXPECT_EQ(texts.OnlyInFolder2.count, 2u);
    EXPECT_EQ(&texts.of(Control::Memo1), &texts.InBoth);
    EXPECT_EQ(&texts.of(Control::Memo2), &texts.OnlyInFolder1);
    EXPECT_EQ(&texts.of(Control::Memo3), &texts.OnlyInFolder2);

    const ResultTexts empty = compareLists({}, {});
    EXPECT_EQ(empty.InBoth.text + empty.OnlyInFolder1.text + empty.OnlyInFolder2.text, "");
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
        if (i % 3 == 0) {
            list2.push_back(name);
            inBoth += name + '\n';
        } else {
            only1 += name + '\n';
        }
    }
    ASSERT_TRUE(CompareInParallel(list1, list2));
    const ResultTexts texts = compareLists(list1, list2);
    EXPECT_EQ(texts.InBoth.text, inBoth);
    EXPECT_EQ(texts.OnlyInFolder1.text, only1);
    EXPECT_EQ(texts.OnlyInFolder2.count, 0u);
}

} // namespace
} // namespace tombreli::window
