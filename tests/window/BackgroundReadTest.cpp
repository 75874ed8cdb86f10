/*
 * Tests the background folder read behind a pane's list. A read starts from a field's text and
 * runs on a worker over held file services. It changes the list, the list's directory and the
 * shared current folder only when finish() takes the ended read. The fixture builds two
 * FolderLists over one CurrentFolders and an in-memory drive, each list with its own
 * BackgroundRead, and both reads count into one Wakeups. Tests pause a folder's listing after some
 * number of names to watch a running read, then release it and wait for the wakeup count before
 * calling finish(). Errors from a read come out of finish() as exceptions.
 */
#include "window/BackgroundRead.h"

#include "core/CurrentFolders.h"
#include "core/FolderList.h"
#include "core/NameOrder.h"
#include "core/WindowsPathSyntax.h"
#include "tests/support/AsciiNameOrder.h"
#include "tests/support/HeldFileServices.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/Wakeups.h"
#include "window/Handlers.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace tombreli::window {
namespace {

using test::HeldFileServices;
using test::MemoryFileSystem;
using test::Wakeups;

// The count is grouped by commas every three digits from the right: 999 stays bare, 1000 becomes
// "1,000".
TEST(ReadingText, CountsTheNamesInThousands)
{
    EXPECT_EQ(readingText(0), "読み込み中… 0");
    EXPECT_EQ(readingText(999), "読み込み中… 999");
    EXPECT_EQ(readingText(1000), "読み込み中… 1,000");
    EXPECT_EQ(readingText(123456), "読み込み中… 123,456");
    EXPECT_EQ(readingText(1234567), "読み込み中… 1,234,567");
}

// Copies the list's items into a vector so whole listings compare with EXPECT_EQ.
std::vector<std::string> namesOf(const FolderList& list)
{
    return {list.Items().begin(), list.Items().end()};
}

// Two panes' lists over one in-memory drive, their listings held at will.
class BackgroundReadTest : public testing::Test
{
protected:
    BackgroundReadTest()
    {
        memory.addFile("C:\\start\\s.txt");
        // Added out of order so the sorted result differs from the folder's own order; the held
        // listing yields them as d, a, c, b, e.
        for (const char* name : {"d.txt", "a.txt", "c.txt", "b.txt", "e.txt"}) {
            memory.addFile(std::string("C:\\five\\") + name);
        }
        memory.addFile("C:\\other\\o.txt");
        // A folder that can be entered but not listed, for the second error case of ReadEnd.
        memory.addFolder("C:\\locked");
        memory.setAccess("C:\\locked", MemoryFileSystem::Access::EnterOnly);
        memory.setWorkingFolder("C:\\start");
        folders = std::make_unique<CurrentFolders>(syntax, files, files.workingFolder());
        list1 = std::make_unique<FolderList>(*folders, files, order);
        list2 = std::make_unique<FolderList>(*folders, files, order);
        // Both lists are opened before their reads exist, so each shows C:\start with s.txt when
        // every test begins.
        list1->open();
        list2->open();
        // Both reads share one Wakeups, so waitFor counts the ends of all reads together,
        // cumulatively over a test.
        read1 = std::make_unique<BackgroundRead>(*list1, files, order, [this] { wakeups(); });
        read2 = std::make_unique<BackgroundRead>(*list2, files, order, [this] { wakeups(); });
    }
    ~BackgroundReadTest() override
    {
        // No listing may outlive the file services, held or not.
        read1.reset();
        read2.reset();
        // Resetting the reads first, then releasing any held listing and waiting for idle, lets a
        // worker still blocked in a hold end before the services and the drive are destroyed.
        files.release();
        files.waitUntilIdle();
    }

    MemoryFileSystem memory;
    HeldFileServices files{memory};
    WindowsPathSyntax syntax;
    test::AsciiNameOrder order;
    Wakeups wakeups;
    std::unique_ptr<CurrentFolders> folders;
    std::unique_ptr<FolderList> list1;
    std::unique_ptr<FolderList> list2;
    std::unique_ptr<BackgroundRead> read1;
    std::unique_ptr<BackgroundRead> read2;
};

TEST_F(BackgroundReadTest, TakesTheWholeFolderOnlyWhenItHasEnded)
{
    // The listing pauses after three names, so namesSoFar reports 3 while the read runs.
    files.hold("C:\\five", 3);
    read1->start(syntax, "C:\\five\\");
    files.waitUntilHeld();
    EXPECT_TRUE(read1->running());
    EXPECT_EQ(read1->namesSoFar(), 3U);
    // Meanwhile the list shows what it showed, where it showed it.
    EXPECT_FALSE(read1->finish());
    EXPECT_EQ(namesOf(*list1), std::vector<std::string>{"s.txt"});
    EXPECT_EQ(list1->Directory(), "C:\\start");
    EXPECT_EQ(folders->current(), "C:\\start");

    files.release();
    wakeups.waitFor(1);
    EXPECT_TRUE(read1->finish());
    EXPECT_FALSE(read1->running());
    // Once taken, the read is over and no count is given.
    EXPECT_EQ(read1->namesSoFar(), std::nullopt);
    EXPECT_EQ(namesOf(*list1), (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}));
    EXPECT_EQ(list1->Directory(), "C:\\five");
    EXPECT_EQ(folders->current(), "C:\\five");
    // A second finish has nothing left to take.
    EXPECT_FALSE(read1->finish());
}

TEST_F(BackgroundReadTest, AStoppedReadLeavesEverythingAsItWasAndReportsNothing)
{
    files.hold("C:\\five", 2);
    read1->start(syntax, "C:\\five\\");
    files.waitUntilHeld();
    // stop reports true only when a read was running; the second call finds none.
    EXPECT_TRUE(read1->stop());
    EXPECT_FALSE(read1->running());
    EXPECT_FALSE(read1->stop());
    files.release();
    // The stopped worker still ends and wakes once, yet finish takes nothing from it.
    wakeups.waitFor(1);
    EXPECT_NO_THROW(EXPECT_FALSE(read1->finish()));
    EXPECT_EQ(namesOf(*list1), std::vector<std::string>{"s.txt"});
    EXPECT_EQ(list1->Directory(), "C:\\start");
    EXPECT_EQ(folders->current(), "C:\\start");
    // A relative path is still taken against the list's own folder.
    read1->start(syntax, "..\\other\\");
    // The second read's wakeup brings the cumulative count to 2.
    wakeups.waitFor(2);
    EXPECT_TRUE(read1->finish());
    EXPECT_EQ(list1->Directory(), "C:\\other");
}

TEST_F(BackgroundReadTest, ASecondStartReplacesTheFirst)
{
    files.hold("C:\\five", 1);
    read1->start(syntax, "C:\\five\\");
    files.waitUntilHeld();
    read1->start(syntax, "C:\\other\\");
    // The second ends while the first is still held.
    wakeups.waitFor(1);
    EXPECT_TRUE(read1->finish());
    EXPECT_EQ(namesOf(*list1), std::vector<std::string>{"o.txt"});
    files.release();
    // The replaced first read also wakes when released, but finish ignores it and the list keeps
    // o.txt.
    wakeups.waitFor(2);
    EXPECT_FALSE(read1->finish());
    EXPECT_EQ(namesOf(*list1), std::vector<std::string>{"o.txt"});
    EXPECT_EQ(list1->Directory(), "C:\\other");
    EXPECT_EQ(folders->current(), "C:\\other");
}

TEST_F(BackgroundReadTest, BothPanesReadAtOnce)
{
    files.hold("C:\\five", 1);
    // Held at zero names, this read blocks before listing anything, so waitUntilHeld(2) sees both
    // reads held.
    files.hold("C:\\other", 0);
    read1->start(syntax, "C:\\five\\");
    read2->start(syntax, "C:\\other\\");
    files.waitUntilHeld(2);
    EXPECT_TRUE(read1->running());
    EXPECT_TRUE(read2->running());
    files.release();
    wakeups.waitFor(2);
    // Taken in the reverse order of starting, so the current folder follows the order of finish,
    // not of start.
    EXPECT_TRUE(read2->finish());
    EXPECT_TRUE(read1->finish());
    EXPECT_EQ(namesOf(*list1).size(), 5U);
    EXPECT_EQ(namesOf(*list2), std::vector<std::string>{"o.txt"});
    // The current folder is that of the list taken last.
    EXPECT_EQ(folders->current(), "C:\\five");
}

struct EndCase
{
    const char* title;
    const char* field;
    const char* message; // empty: the capacity error
    std::vector<std::string> names;
    const char* directory;
};

class ReadEnd : public BackgroundReadTest, public testing::WithParamInterface<EndCase>
{};

TEST_P(ReadEnd, ReportsItsErrorOnlyWhenTaken)
{
    const EndCase& c = GetParam();
    // With room for two names, the five-file folder overflows its list.
    list1->setCapacity(2);
    read1->start(syntax, c.field);
    wakeups.waitFor(1);
    // An empty message selects the capacity case, which throws ListInsertError rather than
    // FolderError.
    if (*c.message != '\0') {
        try {
            read1->finish();
            ADD_FAILURE() << "no error";
        } catch (const FolderError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    } else {
        EXPECT_THROW(read1->finish(), ListInsertError);
    }
    EXPECT_FALSE(read1->running());
    EXPECT_EQ(namesOf(*list1), c.names);
    EXPECT_EQ(list1->Directory(), c.directory);
}

// A missing folder leaves the list and its directory unchanged. An unlisted one empties the list
// and moves it to C:\locked. A full one moves it to C:\five, keeping the names that fitted.
INSTANTIATE_TEST_SUITE_P(
    Errors, ReadEnd,
    testing::Values(
        EndCase{"missing", "C:\\nowhere\\", "フォルダ「C:\\nowhere」を開けません", {"s.txt"}, "C:\\start"},
        EndCase{"unlisted", "C:\\locked\\", "フォルダ「C:\\locked」の内容を読めません", {}, "C:\\locked"},
        // What was read until then, sorted: the held order is the folder's.
        EndCase{"full", "C:\\five\\", "", {"a.txt", "d.txt"}, "C:\\five"}),
    [](const testing::TestParamInfo<EndCase>& row) { return std::string(row.param.title); });

// Memory that runs out on the worker, as a sort of a large folder may.
class ExhaustedOrder final : public NameOrder
{
public:
    // Throws on every sort, so the read fails after its listing is complete.
    void sort(NameList& /*names*/) const override { throw std::bad_alloc(); }
};

TEST_F(BackgroundReadTest, MemoryThatRunsOutOnTheWorkerIsRaisedAtHomeAsTheCapacityError)
{
    const ExhaustedOrder exhausted;
    BackgroundRead read(*list1, files, exhausted, [this] { wakeups(); });
    read.start(syntax, "C:\\five\\");
    wakeups.waitFor(1);
    EXPECT_THROW(read.finish(), ListInsertError);
    // The list is left empty but at the new folder, as in the full case.
    EXPECT_EQ(namesOf(*list1), std::vector<std::string>{});
    EXPECT_EQ(list1->Directory(), "C:\\five");
}

TEST_F(BackgroundReadTest, AReadThatNeverEndsIsLeftBehindWhenTheWindowGoes)
{
    files.hold("C:\\five", 2);
    read1->start(syntax, "C:\\five\\");
    files.waitUntilHeld();
    // Gone while the listing is held: neither waits for it.
    read1.reset();
    list1.reset();
    files.release();
    files.waitUntilIdle();
    // No wakeup arrives from a read whose owner was destroyed.
    EXPECT_EQ(wakeups.count(), 0U);
}

TEST_F(BackgroundReadTest, TextWithoutAFolderStopsTheReadAndStartsNone)
{
    files.hold("C:\\five", 0);
    read1->start(syntax, "C:\\five\\");
    files.waitUntilHeld();
    // "name" has no folder part, so this start only stops the held read.
    read1->start(syntax, "name");
    EXPECT_FALSE(read1->running());
    files.release();
    wakeups.waitFor(1);
    // The stopped read's wakeup still comes, but the list stays at C:\start.
    EXPECT_FALSE(read1->finish());
    EXPECT_EQ(list1->Directory(), "C:\\start");
}

} // namespace
} // namespace tombreli::window
