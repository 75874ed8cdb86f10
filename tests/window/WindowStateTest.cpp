/*
 * Drives WindowState over an in-memory disk and checks what the window learns from it. Opening
 * reads both lists from the working folder once. Reading a pane returns whether its names changed,
 * plus any error as an exception pointer. Comparing hands each result box its text through a
 * callback and keeps counts and look-alike tips, and with a read-ended handler set, the
 * look-alikes are found on a worker that wakes the window. Each test gets a fresh Disk and state
 * from the fixture and calls open() before reading panes or comparing.
 */
#include "window/WindowState.h"

#include "core/FolderList.h"
#include "core/WindowsPathSyntax.h"
#include "tests/support/AsciiNameOrder.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/Wakeups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tombreli::window {
namespace {

using Access = test::MemoryFileSystem::Access;

// A disk with a working folder and a few folders to read, and the window's
// state over it, as a window makes it.
struct Disk
{
    // C:\locked can be entered but not listed, which gives the second kind of FolderError. C:\work
    // is where both lists start, and the program path sets programFolderText.
    Disk()
    {
        files.addFile("C:\\work\\w1.txt");
        files.addFile("C:\\work\\w2.txt");
        files.addFile("D:\\photos\\p.jpg");
        files.addFile("D:\\photos\\old\\both.txt");
        files.addFile("D:\\photos\\old\\o.txt");
        files.addFile("C:\\locked\\l.txt");
        files.setAccess("C:\\locked", Access::EnterOnly);
        files.setWorkingFolder("C:\\work");
        files.setProgramPath("C:\\Tools\\tombreli.exe");
    }

    test::MemoryFileSystem files;
};

class WindowStateTest : public testing::Test
{
protected:
    // The error a read raised, as the error report would show it; empty for none.
    static std::string errorOf(const PaneRead& read)
    {
        // A null exception pointer means the read succeeded.
        if (!read.error) {
            return {};
        }
        // Only the two error types a read raises are caught; any other exception leaves this
        // helper and fails the test.
        try {
            std::rethrow_exception(read.error);
        } catch (const FolderError& error) {
            return std::string("FolderError: ") + error.what();
        } catch (const ListInsertError& error) {
            return std::string("ListInsertError: ") + error.what();
        }
    }

    Disk disk;
    test::MemoryFileSystem& files = disk.files;
    const test::AsciiNameOrder order{};
    const WindowsPathSyntax syntax{};
    // Declared after disk, files, order and syntax, because members are built in declaration order
    // and state takes references to them.
    WindowState state{files, order, syntax};
};

TEST_F(WindowStateTest, ReadsBothListsOnceWhenTheWindowIsFirstShown)
{
    // The program's folder is given with its trailing separator.
    EXPECT_EQ(state.programFolderText(), "C:\\Tools\\");
    EXPECT_FALSE(state.isOpen());
    // Before open, the list already points at the working folder but holds no names, and nothing
    // has been listed.
    EXPECT_EQ(state.list(Control::FileListBox1).Directory(), "C:\\work");
    EXPECT_EQ(state.list(Control::FileListBox1).Items(), NameList{});
    EXPECT_EQ(files.listCount(), 0u);

    // Opening lists the working folder once for each list, 2 listings in all; a second open adds
    // none.
    state.open();
    EXPECT_TRUE(state.isOpen());
    EXPECT_EQ(files.listCount(), 2u);
    for (const Control list : {Control::FileListBox1, Control::FileListBox2}) {
        EXPECT_EQ(state.list(list).Items(), (NameList{"w1.txt", "w2.txt"}));
    }
    state.open();
    EXPECT_EQ(files.listCount(), 2u);
}

// One readPane case: the text typed into pane 2, whether its names are expected to change, the
// names pane 2 then holds, and errorOf's expected text, empty for none.
struct Read
{
    const char* what;
    std::string text;
    bool namesChanged;
    NameList names;
    std::string error;
};

class ReadPane : public WindowStateTest, public testing::WithParamInterface<Read>
{};

TEST_P(ReadPane, ReportsWhatTheWindowMustShow)
{
    const Read& c = GetParam();
    state.open();
    // Pane 2 is read after open, so its list starts with the working folder's two names.
    const PaneRead read = state.readPane(Pane2, c.text);
    EXPECT_EQ(read.namesChanged, c.namesChanged) << c.what;
    EXPECT_EQ(errorOf(read), c.error) << c.what;
    EXPECT_EQ(state.list(Control::FileListBox2).Items(), c.names) << c.what;
    // The other pane is left alone.
    EXPECT_EQ(state.list(Control::FileListBox1).Items(), (NameList{"w1.txt", "w2.txt"})) << c.what;
}

// Only the folder part of the text counts. The trailing x is dropped, and text with no separator
// changes nothing. A folder that cannot be entered keeps the old names, while one entered but not
// listable leaves the list empty. namesChanged is true in each case with a folder part.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadPane,
    testing::Values(Read{"a folder", "D:\\photos\\old\\", true, {"both.txt", "o.txt"}, ""},
                    Read{"the folder shown, read again", "C:\\work\\x", true, {"w1.txt", "w2.txt"}, ""},
                    Read{"no folder part", "photos", false, {"w1.txt", "w2.txt"}, ""},
                    Read{"a folder that cannot be entered",
                         "C:\\missing\\",
                         true,
                         {"w1.txt", "w2.txt"},
                         "FolderError: フォルダ「C:\\missing」を開けません"},
                    Read{"a folder that cannot be listed",
                         "C:\\locked\\",
                         true,
                         {},
                         "FolderError: フォルダ「C:\\locked」の内容を読めません"}));

TEST_F(WindowStateTest, ShowsWhatAFullListHoldsAndRaisesItsError)
{
    state.open();
    // A capacity of 1 admits only the first of old's two names, so the second insert fails while
    // the list keeps what fit.
    state.list(Control::FileListBox1).setCapacity(1);
    const PaneRead read = state.readPane(Pane1, "D:\\photos\\old\\");
    EXPECT_TRUE(read.namesChanged);
    EXPECT_EQ(errorOf(read), "ListInsertError: 行を挿入できません");
    EXPECT_EQ(state.list(Control::FileListBox1).Count(), 1u);
}

TEST_F(WindowStateTest, BothPanesShareTheCurrentFolderOfEachDrive)
{
    state.open();
    ASSERT_FALSE(state.readPane(Pane1, "D:\\photos\\old\\").error);
    // "D:" alone is the folder the first pane left current on D.
    const PaneRead read = state.readPane(Pane2, "D:..\\");
    EXPECT_FALSE(read.error);
    // D:\photos\old less one level is D:\photos, whose only file is listed; the folder old is not
    // among the names.
    EXPECT_EQ(state.list(Control::FileListBox2).Directory(), "D:\\photos");
    EXPECT_EQ(state.list(Control::FileListBox2).Items(), NameList{"p.jpg"});
}

TEST_F(WindowStateTest, TellsOfALongReadThroughTheBusyHandler)
{
    // A folder of 150 files is read with the handler told true and then false; open's reads of two
    // files each tell it nothing.
    for (int i = 0; i < 150; ++i) {
        files.addFile("C:\\many\\f" + std::to_string(i));
    }
    std::vector<bool> told;
    state.setBusyHandler([&](bool busy) { told.push_back(busy); });
    state.open();
    EXPECT_EQ(told, std::vector<bool>{});
    EXPECT_FALSE(state.readPane(Pane1, "C:\\many\\").error);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(WindowStateTest, CompareEmptiesTheBoxesThenFillsAndCountsEach)
{
    state.open();
    EXPECT_EQ(state.boxTip(Control::Memo1, std::nullopt), TipLines{"両方にあるファイル"});
    EXPECT_EQ(state.resultCount(Control::Memo3), std::nullopt);
    ASSERT_FALSE(state.readPane(Pane2, "D:\\photos\\old\\").error);
    // After the re-read, pane 1 holds w1 and w2 and pane 2 holds both, o and w1.
    files.addFile("D:\\photos\\old\\w1.txt");
    ASSERT_FALSE(state.readPane(Pane2, "D:\\photos\\old\\").error);

    std::vector<std::string> filled;
    const auto fill = [&](Control memo, std::string& text) {
        filled.push_back(std::string(designOf(memo).name) + "=" + text);
    };
    // compare first hands each box empty text, then its lines in box order, each line ending with
    // the given line end: w1 is in both folders, w2 only in folder 1, and both and o only in
    // folder 2.
    state.compare("\r\n", fill);
    EXPECT_EQ(filled, (std::vector<std::string>{"Memo1=", "Memo2=", "Memo3=", "Memo1=w1.txt\r\n",
                                                "Memo2=w2.txt\r\n", "Memo3=both.txt\r\no.txt\r\n"}));
    // The only-in-one boxes add a second line counting names with a look-alike, 0 here.
    EXPECT_EQ(state.boxTip(Control::Memo1, std::nullopt), TipLines{"両方にあるファイル: 1"});
    EXPECT_EQ(state.boxTip(Control::Memo2, std::nullopt),
              (TipLines{"フォルダ1だけにあるファイル: 1", "フォルダ2に似た名前があるファイル: 0"}));
    EXPECT_EQ(state.boxTip(Control::Memo3, std::nullopt),
              (TipLines{"フォルダ2だけにあるファイル: 2", "フォルダ1に似た名前があるファイル: 0"}));
    // A second "計算" of the same lists gives the same.
    filled.clear();
    // The line end is the caller's choice, so a second compare rewrites the boxes with \n and
    // keeps the same counts.
    state.compare("\n", fill);
    EXPECT_EQ(filled.back(), "Memo3=both.txt\no.txt\n");
    EXPECT_EQ(state.resultCount(Control::Memo3), 2u);
}

TEST_F(WindowStateTest, ABoxThatCannotTakeItsTextEndsCompareAndKeepsNoCount)
{
    state.open();
    ASSERT_FALSE(state.readPane(Pane2, "D:\\photos\\old\\").error);
    std::vector<std::string> filled;
    const auto failingMemo2 = [&](Control memo, std::string& text) {
        // Only non-empty text fails, so the emptying pass gets through and the throw comes when
        // Memo2 is handed w2.txt.
        if (memo == Control::Memo2 && !text.empty()) {
            throw BoxFillError();
        }
        filled.push_back(std::string(designOf(memo).name) + "=" + text);
    };
    EXPECT_THROW(state.compare("\n", failingMemo2), BoxFillError);
    // Memo1 gets empty text because the folders share no name, and compare stops at Memo2.
    EXPECT_EQ(filled, (std::vector<std::string>{"Memo1=", "Memo2=", "Memo3=", "Memo1="}));
    // A box handed its text before the failure keeps its count, 0; the failing box and the one
    // after it keep none and show their bare headings.
    EXPECT_EQ(state.resultCount(Control::Memo1), 0u);
    EXPECT_EQ(state.boxTip(Control::Memo2, std::nullopt), TipLines{"フォルダ1だけにあるファイル"});
    EXPECT_EQ(state.resultCount(Control::Memo3), std::nullopt);
    EXPECT_STREQ(BoxFillError().what(), "行を挿入できません");
}

TEST_F(WindowStateTest, TipsOfTheListsAndTheBoxesLines)
{
    files.addFile("C:\\work\\\xD0\xB0.txt");
    state.open();
    // With no row, the tip describes the list: its folder and its 3 names.
    EXPECT_EQ(state.listTip(Control::FileListBox2, std::nullopt, false),
              (TipLines{"C:\\work", "ファイル: 3"}));
    // A row past the list's end is no row.
    EXPECT_EQ(state.listTip(Control::FileListBox2, 3, false), (TipLines{"C:\\work", "ファイル: 3"}));
    // Row 0's plain name needs no tip unless the last argument is true, and then it is shown
    // whole.
    EXPECT_EQ(state.listTip(Control::FileListBox1, 0, false), TipLines{});
    EXPECT_EQ(state.listTip(Control::FileListBox1, 0, true), TipLines{"w1.txt"});
    // The Cyrillic letter that passes for "a" is spelled out.
    EXPECT_EQ(state.listTip(Control::FileListBox1, 2, false), TipLines{"\\u0430.txt"});
    // A box line naming the same bytes gets the same spelled-out tip.
    EXPECT_EQ(state.boxTip(Control::Memo2, "\xD0\xB0.txt"), TipLines{"\\u0430.txt"});
    EXPECT_EQ(state.boxTip(Control::Memo2, "plain.txt"), TipLines{});
}

// After "計算", the lines of the "only" boxes whose names look alike point at
// each other, and each box tells how many of its names have a look-alike.
TEST_F(WindowStateTest, TipsPointLookAlikesAtEachOther)
{
    files.addFile("C:\\work\\a\u301Cb.txt");
    files.addFile("D:\\photos\\a\uFF5Eb.txt");
    state.open();
    ASSERT_FALSE(state.readPane(Pane2, "D:\\photos\\").error);
    // Before any compare there are no look-alikes, so the line gets no tip.
    EXPECT_EQ(state.boxTip(Control::Memo2, "a\u301Cb.txt"), TipLines{});
    // A fill that keeps nothing still lets compare record counts and look-alikes.
    state.compare("\n", [](Control, std::string&) {});
    EXPECT_EQ(state.boxTip(Control::Memo2, "a\u301Cb.txt"), TipLines{"フォルダ2の似た名前: a\uFF5Eb.txt"});
    EXPECT_EQ(state.boxTip(Control::Memo3, "a\uFF5Eb.txt"), TipLines{"フォルダ1の似た名前: a\u301Cb.txt"});
    EXPECT_EQ(state.boxTip(Control::Memo2, "w1.txt"), TipLines{});
    // Folder 1 has three names that folder 2 lacks, and one of them has a look-alike there.
    EXPECT_EQ(state.boxTip(Control::Memo2, std::nullopt),
              (TipLines{"フォルダ1だけにあるファイル: 3", "フォルダ2に似た名前があるファイル: 1"}));
    EXPECT_EQ(state.boxTip(Control::Memo1, std::nullopt), TipLines{"両方にあるファイル: 0"});

    // A "計算" that fails says nothing of look-alikes.
    EXPECT_THROW(state.compare("\n",
                               [](Control memo, std::string& text) {
                                   if (memo == Control::Memo3 && !text.empty()) {
                                       throw BoxFillError();
                                   }
                               }),
                 BoxFillError);
    // The failed compare drops the look-alikes the one before had found.
    EXPECT_EQ(state.boxTip(Control::Memo2, "a\u301Cb.txt"), TipLines{});
}

// A window that is woken by its workers gets the boxes without waiting for
// the look-alikes: they are looked for on a worker and taken when it wakes
// the window. A list that changes meanwhile waits for the search, and the
// tips still speak of the lists that were compared.
TEST_F(WindowStateTest, LookAlikesAreFoundAfterTheBoxesOnAWorker)
{
    test::Wakeups wakeups;
    // Setting this handler makes the look-alike search run on a worker that calls it when done.
    state.setReadEndedHandler([&] { wakeups(); });
    files.addFile("C:\\work\\a\u301Cb.txt");
    files.addFile("D:\\photos\\a\uFF5Eb.txt");
    state.open();
    ASSERT_FALSE(state.readPane(Pane2, "D:\\photos\\").error);

    // Two rounds: first the wake-up is taken with the lists as compared, then after pane 2 has
    // been changed.
    for (const bool changeFirst : {false, true}) {
        SCOPED_TRACE(changeFirst ? "a list changed before the wake-up" : "the wake-up first");
        ASSERT_FALSE(state.readPane(Pane2, "D:\\photos\\").error);
        const std::size_t before = wakeups.count();
        std::vector<std::string> filled;
        // Memo3 is filled last, with pane 2's two names, before the search has finished.
        state.compare("\n", [&](Control, std::string& text) { filled.push_back(text); });
        EXPECT_EQ(filled.back(), "a\uFF5Eb.txt\np.jpg\n");
        if (changeFirst) {
            // The changed pane would give other look-alikes, so the tips below show that the
            // search's result belongs to the compared lists.
            ASSERT_FALSE(state.readPane(Pane2, "D:\\photos\\old\\").error);
        }
        // Blocks until the worker has called the handler once more than before compare.
        wakeups.waitFor(before + 1);
        // finishRead is what the window calls on a wake-up; it gives nullopt in both rounds, and
        // after it the look-alike tips are in place.
        EXPECT_EQ(state.finishRead(), std::nullopt);
        EXPECT_EQ(state.boxTip(Control::Memo2, "a\u301Cb.txt"),
                  TipLines{"フォルダ2の似た名前: a\uFF5Eb.txt"});
        EXPECT_EQ(state.boxTip(Control::Memo3, std::nullopt),
                  (TipLines{"フォルダ2だけにあるファイル: 2", "フォルダ1に似た名前があるファイル: 1"}));
        // A wake-up too many does no harm.
        EXPECT_EQ(state.finishRead(), std::nullopt);
    }
}

} // namespace
} // namespace tombreli::window
