// Folder lists on real folders that fail: gone, replaced, looping, named by
// texts no folder has. The list tells its caller, never throws for these,
// never crashes, and never shows one folder's names under another's path.

#include "core/CurrentFolders.h"
#include "core/FolderList.h"
#include "core/PosixPathSyntax.h"
#include "platform/icu/IcuNameOrder.h"
#include "platform/posix/PosixFileServices.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>

namespace tombreli {
namespace {

using test::TempFolder;

// The host's file services, with a hook run while a folder is listed: before
// its first entry, or after it, so that a test can take the folder away then.
class InterruptedFileServices final : public FileServices
{
public:
    // Run at the start of the next listFolder call, then cleared, so it fires at most once. An
    // empty function means no hook.
    std::function<void()> beforeListing;
    // Run after the first entry has already been handed to the list, then cleared. The list
    // therefore holds at least that one name when the hook takes the folder away.
    std::function<void()> afterFirstEntry;

    std::string workingFolder() override { return m_files.workingFolder(); }
    std::error_code resolveFolder(std::string_view path, std::string& fullPath) override
    {
        return m_files.resolveFolder(path, fullPath);
    }
    // Wraps the caller's callback so the hooks run at the moments named above. The listing itself,
    // and its error code, come from the real services.
    std::error_code listFolder(std::string_view fullPath,
                               const std::function<bool(const FolderEntry&)>& take) override
    {
        if (beforeListing) {
            // std::exchange empties the member before the old hook runs. Any listing the hook
            // starts itself finds no hook and cannot loop.
            std::exchange(beforeListing, nullptr)();
        }
        return m_files.listFolder(fullPath, [&](const FolderEntry& entry) {
            const bool goOn = take(entry);
            if (afterFirstEntry) {
                std::exchange(afterFirstEntry, nullptr)();
            }
            // Hands back the list's own answer unchanged, so a list that asks to stop still stops.
            return goOn;
        });
    }
    std::string programPath() override { return m_files.programPath(); }

private:
    PosixFileServices m_files;
};

// Each test gets two folders: "shown" holding a, b and c, and "other" holding x.
class FailingFolders : public testing::Test
{
protected:
    FailingFolders()
    {
        root.createDir("shown");
        root.createDir("other");
        for (const char* name : {"shown/a", "shown/b", "shown/c", "other/x"}) {
            root.createFile(name);
        }
    }

    // Entering `start` in the shared CurrentFolders makes it the folder last entered. Each newer
    // list's folder is therefore where older lists fall back.
    FolderList& openList(const std::string& start)
    {
        EXPECT_FALSE(folders.enter(start)) << start;
        FolderList& list = lists.emplace_back(folders, files, order);
        list.open();
        return list;
    }

    TempFolder root;
    PosixPathSyntax syntax;
    InterruptedFileServices files;
    IcuNameOrder order{""};
    CurrentFolders folders{syntax, files, "/"};
    // A deque's emplace_back moves no earlier element, so the references openList returns stay
    // valid.
    std::deque<FolderList> lists;
};

const NameList ShownNames = {"a", "b", "c"};

TEST_F(FailingFolders, AFolderGoneWhileShownIsReportedWhenNamedAgain)
{
    // Both spellings must fail the same way once the folder is gone.
    for (const char* text : {"shown/", "shown/./"}) {
        SCOPED_TRACE(text);
        // "shown" already exists on the first pass and is left as it is. On the second pass this
        // brings it back after the first pass removed it.
        std::filesystem::create_directory(root.path("shown"));
        FolderList& list = openList(root.path("shown"));
        // Opening this second list makes "other" the folder last entered.
        openList(root.path("other"));
        std::filesystem::remove_all(root.path("shown"));
        // The list goes where the other list last went.
        const ShowFolderResult result = list.ShowFolderOfPath(root.path(text));
        EXPECT_EQ(result.outcome, ShowFolderResult::Outcome::NotEntered);
        EXPECT_EQ(result.error, std::errc::no_such_file_or_directory);
        EXPECT_EQ(list.Directory(), root.path("other"));
        EXPECT_EQ(list.Items(), NameList{"x"});
    }
}

TEST_F(FailingFolders, AFolderReplacedByAFileWhileShown)
{
    FolderList& list = openList(root.path("shown"));
    std::filesystem::remove_all(root.path("shown"));
    root.createFile("shown", "now a file");
    // Its own folder was the last entered: there is nowhere to fall back to.
    EXPECT_EQ(list.ReadFolder(), std::errc::not_a_directory);
    // The failed list keeps its path but shows no names.
    EXPECT_EQ(list.Directory(), root.path("shown"));
    EXPECT_EQ(list.Count(), 0u);
    list.ShowFolderOfPath("../other/");
    EXPECT_EQ(list.Count(), 0u) << "a relative text leads nowhere from a file";
    list.ShowFolderOfPath(root.path("other/"));
    EXPECT_EQ(list.Directory(), root.path("other"));
    EXPECT_EQ(list.Items(), NameList{"x"});
}

TEST_F(FailingFolders, TextsThatNameNoFolderLeaveTheListWhereItWas)
{
    root.createLink("loop", "loop");
    root.createLink("ping", "pong");
    root.createLink("pong", "ping");
    root.createLink("dangling", "nowhere");
    std::string megabyte = root.path() + "/";
    // Appends "deep/" five bytes at a time until the text reaches 1 << 20 = 1048576 bytes.
    while (megabyte.size() < (1 << 20)) {
        megabyte += "deep/";
    }
    const std::string texts[] = {
        root.path("loop/"),
        root.path("ping/pong/"),
        root.path("dangling/"),
        root.path("shown/a/"),
        root.path("shown/a/../"),
        megabyte,
        root.path("shown") + std::string(1, '\0') + "/",   // must not be cut short at the NUL
        root.path("shown/") + std::string(1, '\0') + "x/", // nor here
        root.path(std::string(300, 'n') + "/"),
    };
    FolderList& list = openList(root.path("other"));
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text.substr(0, 100)));
        // The file name comes from the list's count, which grows by one each round. For example, x
        // alone gives "new1", then "new2", so no name repeats.
        root.createFile("other/new" + std::to_string(list.Count()));
        // This is the count the list holds, taken before it reads again. After the failed text it
        // must have re-read "other" and found exactly one more name.
        const std::size_t before = list.Count();
        ShowFolderResult result;
        EXPECT_NO_THROW(result = list.ShowFolderOfPath(text));
        EXPECT_EQ(result.outcome, ShowFolderResult::Outcome::NotEntered);
        EXPECT_TRUE(result.error);
        EXPECT_EQ(list.Directory(), root.path("other"));
        EXPECT_EQ(list.Count(), before + 1) << "re-read from where it stood";
    }
}

TEST_F(FailingFolders, AMegabyteWithoutAFolderPartIsNoPath)
{
    FolderList& list = openList(root.path("shown"));
    root.createFile("shown/d");
    // There is no separator anywhere in the text. The list does not even re-read, so the "d" just
    // created stays out of its names.
    list.ShowFolderOfPath(std::string(1 << 20, 'x'));
    EXPECT_EQ(list.Items(), ShownNames) << "no folder part: not even a re-read";
}

struct DotCase
{
    const char* title;
    const char* text; // "$" stands for the fixture's folder
    // A name under the fixture's folder, unless it begins with '/'.
    const char* shown;
};

// gtest prints a case by its title alone.
void PrintTo(const DotCase& c, std::ostream* out)
{
    *out << c.title;
}

class FailingFoldersDots : public FailingFolders, public testing::WithParamInterface<DotCase>
{};

TEST_P(FailingFoldersDots, ResolveByTheFileSystem)
{
    const DotCase& c = GetParam();
    // Backs the ThreeDotsIsAName case: "..." is an ordinary folder name, not a step up.
    root.createDir("...");
    root.createFile(".../dots");
    FolderList& list = openList(root.path("shown"));
    std::string text = c.text;
    // Only the first "$" is replaced, and each case holds at most one.
    if (const auto at = text.find('$'); at != std::string::npos) {
        text.replace(at, 1, root.path());
    }
    // The new file lets a re-read of "shown" be told apart from no read at all: three names become
    // four.
    root.createFile("shown/new");
    list.ShowFolderOfPath(text);
    // An absolute expectation such as "/" is compared as it stands. Any other is taken under the
    // fixture's folder.
    EXPECT_EQ(list.Directory(), *c.shown == '/' ? std::string(c.shown) : root.path(c.shown));
    if (std::string_view(c.shown) == "shown") {
        EXPECT_EQ(list.Count(), 4u) << "another spelling of the folder shown re-reads it";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FailingFoldersDots,
    testing::Values(DotCase{"Dot", "./", "shown"}, DotCase{"DotDot", "../other/", "other"},
                    DotCase{"DotsAndDoubledSeparators", "$//shown/.//../other//./", "other"},
                    DotCase{"ThreeDotsIsAName", "$/.../", "..."},
                    DotCase{"ParentOfTheRootIsTheRoot", "/../../", "/"}, DotCase{"DoubledRoot", "//", "/"}),
    [](const testing::TestParamInfo<DotCase>& param) { return param.param.title; });

TEST_F(FailingFolders, AFolderThatVanishesBeforeItIsListedGivesAnEmptyList)
{
    FolderList& list = openList(root.path("other"));
    // The folder is entered first and removed just before it is listed.
    files.beforeListing = [&] {
        std::filesystem::remove_all(root.path("shown"));
    };
    ShowFolderResult result;
    EXPECT_NO_THROW(result = list.ShowFolderOfPath(root.path("shown/")));
    // Entered but not listed: the list moves to the path and shows nothing.
    EXPECT_EQ(result.outcome, ShowFolderResult::Outcome::NotListed);
    EXPECT_EQ(list.Directory(), root.path("shown"));
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(FailingFolders, AFolderThatVanishesWhileItIsListedKeepsOnlyNamesItHeld)
{
    FolderList& list = openList(root.path("other"));
    files.afterFirstEntry = [&] {
        std::filesystem::remove_all(root.path("shown"));
    };
    EXPECT_NO_THROW(list.ShowFolderOfPath(root.path("shown/")));
    EXPECT_EQ(list.Directory(), root.path("shown"));
    // The first name was taken before the folder went. Any later names may or may not have come
    // through.
    EXPECT_GE(list.Count(), 1u);
    for (const std::string_view name : list.Items()) {
        EXPECT_TRUE(name == "a" || name == "b" || name == "c") << name;
    }
    // Read again, it gives way to the folder last entered that still exists.
    openList(root.path("other"));
    list.ReadFolder();
    EXPECT_EQ(list.Directory(), root.path("other"));
    EXPECT_EQ(list.Items(), NameList{"x"});
}

} // namespace
} // namespace tombreli
