/*
 * Tests that PosixFileServices lists folders, resolves them to canonical paths and reports
 * failures as std::errc values, each test working inside its own TempFolder. listFolder hands each
 * entry to a callback whose return value says whether to go on, and listAll gathers the entries
 * into a map keyed by name, so the order of listing does not matter. resolveFolder fills its
 * output string only on success and leaves it untouched on any error.
 */
#include "platform/posix/PosixFileServices.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace tombreli {
namespace {

using test::TempFolder;

// Maps each name to its attribute bits. emplace keeps the first of two equal names, so a repeated
// entry would shrink the map rather than show up.
std::map<std::string, std::uint8_t> listAll(PosixFileServices& files, const std::string& folder)
{
    std::map<std::string, std::uint8_t> entries;
    const std::error_code error = files.listFolder(folder, [&](const FolderEntry& entry) {
        entries.emplace(entry.name, entry.attributes);
        return true;
    });
    EXPECT_FALSE(error) << error.message();
    return entries;
}

TEST(PosixFileServices, ListsEveryEntryWithItsKind)
{
    TempFolder folder;
    folder.createFile("plain");
    folder.createFile(".dotfile");
    folder.createDir("sub");
    folder.createDir(".hiddensub");
    folder.createLink("linkToFile", "plain");
    folder.createLink("linkToFolder", "sub");
    folder.createLink("dangling", "nowhere");
    folder.createLink("loop", "loop");
    // A named pipe is neither file nor folder, so it is expected with no bits set.
    ASSERT_EQ(mkfifo(folder.path("pipe").c_str(), 0600), 0);

    PosixFileServices files;
    // A link takes the kind of its target, so linkToFolder counts as a Directory. Dangling and
    // self-looping links, whose targets cannot be reached, carry no bits. Hidden comes from the
    // leading dot alone and combines with Directory.
    const std::map<std::string, std::uint8_t> expected{
        {"plain", 0},
        {".dotfile", FolderEntry::Hidden},
        {"sub", FolderEntry::Directory},
        {".hiddensub", FolderEntry::Directory | FolderEntry::Hidden},
        {"linkToFile", 0},
        {"linkToFolder", FolderEntry::Directory},
        {"dangling", 0},
        {"loop", 0},
        {"pipe", 0},
    };
    EXPECT_EQ(listAll(files, folder.path()), expected);
}

TEST(PosixFileServices, KeepsNamesAsRawBytes)
{
    TempFolder folder;
    // Names are bytes, not text: invalid UTF-8, a newline, two names differing only in case and a
    // 255-byte name must all come back exactly as created.
    const std::string names[] = {"\x89\xFF invalid", "line\nbreak", "日本語.txt",         "Readme.txt",
                                 "README.TXT",       " trailing ",  std::string(255, 'n')};
    for (const std::string& name : names) {
        folder.createFile(name);
    }
    PosixFileServices files;
    const auto entries = listAll(files, folder.path());
    // An equal count also shows that "." and ".." are not reported.
    ASSERT_EQ(entries.size(), std::size(names));
    for (const std::string& name : names) {
        EXPECT_TRUE(entries.contains(name)) << name;
    }
}

// A large folder is read in several batches from the system: no entry is
// lost or repeated where one batch ends and the next begins.
TEST(PosixFileServices, ListsAFolderLargerThanOneBatchOfEntries)
{
    TempFolder folder;
    std::map<std::string, std::uint8_t> expected;
    for (int i = 0; i < 2500; ++i) {
        // The 150-byte tail makes each entry large, so 2500 of them span many reads; the number in
        // front keeps every name distinct.
        const std::string name = std::to_string(i) + std::string(150, 'x');
        folder.createFile(name);
        expected.emplace(name, 0);
    }
    folder.createDir("sub");
    expected.emplace("sub", FolderEntry::Directory);
    PosixFileServices files;
    // Counting callbacks catches an entry delivered twice, which the map in listAll would merge
    // away.
    std::size_t seen = 0;
    EXPECT_FALSE(files.listFolder(folder.path(), [&](const FolderEntry&) {
        ++seen;
        return true;
    }));
    EXPECT_EQ(seen, expected.size());
    EXPECT_EQ(listAll(files, folder.path()), expected);
}

TEST(PosixFileServices, StopsWhenAskedTo)
{
    TempFolder folder;
    for (const char* name : {"a", "b", "c"}) {
        folder.createFile(name);
    }
    PosixFileServices files;
    int seen = 0;
    // On the second call ++seen gives 2 and 2 < 2 is false, so listing stops after two of the
    // three entries and still reports no error.
    EXPECT_FALSE(files.listFolder(folder.path(), [&](const FolderEntry&) { return ++seen < 2; }));
    EXPECT_EQ(seen, 2);
}

TEST(PosixFileServices, ResolvesFoldersToCanonicalPaths)
{
    TempFolder folder;
    folder.createDir("real");
    folder.createDir("real/inner");
    folder.createLink("link", "real");
    PosixFileServices files;
    std::string full;
    // A link, a trailing slash, "..", a doubled slash and "." must all reduce to the same
    // canonical folder.
    for (const std::string& path : {folder.path("link"), folder.path("link/"), folder.path("real/inner/.."),
                                    folder.path("real//./"), folder.path("real")}) {
        EXPECT_FALSE(files.resolveFolder(path, full)) << path;
        EXPECT_EQ(full, folder.path("real")) << path;
    }
}

TEST(PosixFileServices, RefusesWhatIsNoEnterableFolder)
{
    TempFolder folder;
    folder.createFile("file");
    folder.createLink("loop", "loop");
    PosixFileServices files;
    const struct
    {
        std::string path;
        std::errc error;
    } cases[] = {
        {folder.path("missing"), std::errc::no_such_file_or_directory},
        {folder.path("file"), std::errc::not_a_directory},
        {folder.path("file/"), std::errc::not_a_directory},
        {folder.path("loop"), std::errc::too_many_symbolic_link_levels},
        {folder.path() + std::string("\0/etc", 5), std::errc::invalid_argument},
        {"", std::errc::invalid_argument},
        {"/" + std::string(5000, 'x'), std::errc::filename_too_long},
    };
    // The embedded NUL must be refused rather than cut short, which would name the temporary
    // folder itself; the 5000-byte path goes past the length limit.
    for (const auto& c : cases) {
        std::string full = "unchanged";
        EXPECT_EQ(files.resolveFolder(c.path, full), c.error) << c.path.substr(0, 80);
        EXPECT_EQ(full, "unchanged");
    }
}

TEST(PosixFileServices, ReportsAFolderThatCannotBeListed)
{
    PosixFileServices files;
    const auto take = [](const FolderEntry&) {
        return true;
    };
    EXPECT_EQ(files.listFolder("/nonexistent-tombreli", take), std::errc::no_such_file_or_directory);
    EXPECT_EQ(files.listFolder(std::string("/\0tmp", 5), take), std::errc::invalid_argument);
}

TEST(PosixFileServices, RefusesFoldersWithoutPermissionForOrdinaryUsers)
{
    // Root is not held back by permission bits, so chmod 0 would not make the folder fail.
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    TempFolder folder;
    const std::string locked = folder.createDir("locked");
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    PosixFileServices files;
    std::string full;
    EXPECT_EQ(files.resolveFolder(locked, full), std::errc::permission_denied);
    EXPECT_EQ(files.listFolder(locked, [](const FolderEntry&) { return true; }),
              std::errc::permission_denied);
}

TEST(PosixFileServices, KnowsTheProgramAndTheWorkingFolder)
{
    PosixFileServices files;
    EXPECT_TRUE(files.programPath().ends_with("/tombreli_platform_tests")) << files.programPath();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(files.workingFolder(), cwd);
}

} // namespace
} // namespace tombreli
