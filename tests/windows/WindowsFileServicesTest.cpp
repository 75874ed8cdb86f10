/*
 * Tests WindowsFileServices against what Windows itself reports. The areas covered are resolving
 * many spellings of a folder to one full path, listing entries with their attributes turned into
 * FolderEntry bits, names outside the ANSI code page, folders deeper than MAX_PATH, and the static
 * helpers. Those helpers build extended-length system paths, show them back without the prefix,
 * map attributes and turn system errors into error codes. The fixture builds data, data\sub and
 * data\a.txt in a fresh temporary folder before each test, and entries() gathers a listing into a
 * map, failing on any name listed twice. reportedAfterEntering supplies expected paths from the
 * system itself rather than from hand-written text.
 */
#include "platform/windows/WindowsFileServices.h"

#include "platform/windows/Wtf8.h"
#include "tests/windows/WindowsTempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>
#include <windows.h>

namespace tombreli {
namespace {

using test::currentDirectory;
using test::WindowsTempFolder;

// What the system itself reports as the current folder after entering
// `path`, or nothing when it cannot be entered. The process's current folder
// is put back afterwards.
std::optional<std::string> reportedAfterEntering(const std::string& path)
{
    // The process's folder is saved before anything changes and restored whether or not entering
    // succeeds. Later checks that the folder was left alone depend on this.
    const std::wstring before = test::wide(currentDirectory());
    std::optional<std::string> reported;
    // When entering fails, reported stays empty, and the caller asserts on that.
    if (SetCurrentDirectoryW(test::wide(path).c_str())) {
        reported = currentDirectory();
    }
    SetCurrentDirectoryW(before.c_str());
    return reported;
}

class WindowsFiles : public testing::Test
{
protected:
    WindowsFiles()
    {
        root.createDir("data");
        root.createDir("data\\sub");
        root.createFile("data\\a.txt");
    }

    // The entries of a folder, by name, with their attributes.
    std::map<std::string, std::uint8_t> entries(const std::string& folder, std::error_code* error = nullptr)
    {
        std::map<std::string, std::uint8_t> found;
        // The callback returns true to go on listing. A false second from emplace means the name
        // was already seen.
        const std::error_code listed = files.listFolder(folder, [&](const FolderEntry& entry) {
            EXPECT_TRUE(found.emplace(entry.name, entry.attributes).second) << "listed twice: " << entry.name;
            return true;
        });
        // Given an error pointer, the caller checks the code itself; otherwise any listing failure
        // fails the test here.
        if (error != nullptr) {
            *error = listed;
        } else {
            EXPECT_FALSE(listed) << listed.message();
        }
        return found;
    }

    WindowsTempFolder root;
    WindowsFileServices files;
};

// Each spelling of a folder resolves to the very text the system reports as
// its current folder once it has entered it.
TEST_F(WindowsFiles, ResolvesAFolderAsTheSystemReportsItsCurrentFolder)
{
    const std::string base = root.path();
    // Flipping the case of every ASCII letter gives a spelling that differs from the base only in
    // case; C:\Temp becomes c:\tEMP.
    std::string swapped = base;
    for (char& c : swapped) {
        c = c >= 'a' && c <= 'z'   ? static_cast<char>(c - 'a' + 'A')
            : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a')
                                   : c;
    }
    const std::string spellings[] = {
        base + "\\data",
        base + "\\data\\",
        swapped + "\\DATA",
        base + "\\data\\.\\sub\\..",
        base + "\\\\data\\\\sub",
        base + "/data/sub/",
        base + "\\data.",
        base + "\\data\\sub. .",
        "C:\\",
        "c:\\.",
        "C:\\..\\..",
    };
    for (const std::string& spelling : spellings) {
        const std::optional<std::string> expected = reportedAfterEntering(spelling);
        ASSERT_TRUE(expected) << spelling;
        std::string fullPath;
        // resolveFolder returns an empty error code on success, which is why EXPECT_FALSE is the
        // success check.
        EXPECT_FALSE(files.resolveFolder(spelling, fullPath)) << spelling;
        EXPECT_EQ(fullPath, *expected) << spelling;
    }
}

TEST_F(WindowsFiles, LeavesTheProcesssCurrentFolderAlone)
{
    const std::string before = currentDirectory();
    std::string fullPath;
    // Resolving and listing must not change the process's current folder, and workingFolder must
    // still report the folder from before.
    ASSERT_FALSE(files.resolveFolder(root.path("data"), fullPath));
    entries(fullPath);
    EXPECT_EQ(currentDirectory(), before);
    EXPECT_EQ(files.workingFolder(), before);
}

TEST_F(WindowsFiles, RefusesWhatIsNoFolderToEnter)
{
    // Each case pairs a path that cannot be entered with the single error code it must produce:
    // missing folders, a file, relative and drive-relative paths, an empty path and a path with an
    // embedded null.
    const struct
    {
        std::string path;
        std::errc error;
    } cases[] = {
        {root.path("missing"), std::errc::no_such_file_or_directory},
        {root.path("missing\\deeper"), std::errc::no_such_file_or_directory},
        {root.path("data\\a.txt"), std::errc::not_a_directory},
        {root.path("data\\a.txt\\"), std::errc::not_a_directory},
        // Relative to the process's folder, which is not the lists' current folder.
        {"data", std::errc::invalid_argument},
        {"C:data", std::errc::invalid_argument},
        {root.pathOnDrive("data"), std::errc::invalid_argument},
        {"", std::errc::invalid_argument},
        {root.path("data") + std::string(1, '\0') + "x", std::errc::invalid_argument},
        {root.path("caf\xE9"), std::errc::invalid_argument},
    };
    // On every refusal fullPath must keep its earlier text, so a failed resolve never leaves a
    // partial path behind.
    for (const auto& c : cases) {
        std::string fullPath = "untouched";
        const std::error_code error = files.resolveFolder(c.path, fullPath);
        EXPECT_EQ(error, std::make_error_code(c.error)) << c.path << ": " << error.message();
        EXPECT_EQ(fullPath, "untouched") << c.path;
    }
}

TEST_F(WindowsFiles, RefusesADriveThatIsNotThere)
{
    std::string drive;
    // The search walks from Y down to E, stopping at the first letter whose root does not exist.
    // The test cannot run when all of those letters are in use.
    for (char letter = 'Y'; letter > 'D' && drive.empty(); --letter) {
        const std::wstring driveRoot = {static_cast<wchar_t>(letter), L':', L'\\'};
        if (GetFileAttributesW(driveRoot.c_str()) == INVALID_FILE_ATTRIBUTES) {
            drive = std::string(1, letter) + ":\\";
        }
    }
    ASSERT_FALSE(drive.empty()) << "every drive letter is taken";
    std::string fullPath;
    // Both the bare root of a missing drive and a folder under it report
    // no_such_file_or_directory.
    EXPECT_EQ(files.resolveFolder(drive, fullPath), std::errc::no_such_file_or_directory) << drive;
    EXPECT_EQ(files.resolveFolder(drive + "data", fullPath), std::errc::no_such_file_or_directory) << drive;
}

TEST_F(WindowsFiles, ListsEveryEntryWithWhatItsAttributesMeanToAList)
{
    root.createDir("attributes");
    root.createFile("attributes\\plain.txt");
    root.createFile("attributes\\readonly.txt", FILE_ATTRIBUTE_READONLY);
    root.createFile("attributes\\archive.txt", FILE_ATTRIBUTE_ARCHIVE);
    root.createFile("attributes\\hidden.txt", FILE_ATTRIBUTE_HIDDEN);
    root.createFile("attributes\\system.sys", FILE_ATTRIBUTE_SYSTEM);
    root.createFile("attributes\\desktop.ini", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    root.createDir("attributes\\folder");
    root.createDir("attributes\\hidden folder", FILE_ATTRIBUTE_HIDDEN);
    // Read-only and archive bits have no meaning to a list and map to 0. Directory, hidden and
    // system are the bits kept here.
    const std::map<std::string, std::uint8_t> expected = {
        {"plain.txt", 0},
        {"readonly.txt", 0},
        {"archive.txt", 0},
        {"hidden.txt", FolderEntry::Hidden},
        {"system.sys", FolderEntry::System},
        {"desktop.ini", FolderEntry::Hidden | FolderEntry::System},
        {"folder", FolderEntry::Directory},
        {"hidden folder", FolderEntry::Directory | FolderEntry::Hidden},
    };
    EXPECT_EQ(entries(root.path("attributes")), expected);
    // A trailing separator must not change what is listed.
    EXPECT_EQ(entries(root.path("attributes\\")), expected) << "with a trailing separator";
}

TEST_F(WindowsFiles, ListsADriveRootWithoutItsDots)
{
    std::string fullPath;
    // substr(0, 3) takes the drive root of the temporary folder, for example C:\.
    ASSERT_FALSE(files.resolveFolder(root.path().substr(0, 3), fullPath));
    const std::map<std::string, std::uint8_t> found = entries(fullPath);
    EXPECT_FALSE(found.empty());
    // Neither dot entry may appear in a root's listing.
    EXPECT_FALSE(found.contains(".") || found.contains(".."));
}

TEST_F(WindowsFiles, StopsListingWhenTold)
{
    for (const char* name : {"b.txt", "c.txt", "d.txt"}) {
        root.createFile(std::string("data\\") + name);
    }
    int calls = 0;
    // ++calls < 2 is 1 < 2 on the first call and 2 < 2 on the second, so listing stops after
    // exactly two calls, and stopping early is not reported as an error.
    EXPECT_FALSE(files.listFolder(root.path("data"), [&](const FolderEntry&) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

TEST_F(WindowsFiles, ReportsAFolderItCannotList)
{
    std::error_code error;
    EXPECT_TRUE(entries(root.path("missing"), &error).empty());
    EXPECT_EQ(error, std::errc::no_such_file_or_directory) << error.message();
    // data is a relative path, so it is refused whatever the process's own folder holds.
    entries("data", &error);
    EXPECT_EQ(error, std::errc::invalid_argument) << "a relative path is never listed";
}

TEST_F(WindowsFiles, KeepsNamesOutsideTheAnsiCodePage)
{
    root.createDir("unicode");
    const std::string names[] = {
        "\xED\x95\x9C\xEA\xB5\xAD.txt", // 한국
        "\xEC\xA4\x91\xEA\xB5\xAD.txt", // 중국: "??.txt" too through the narrow API
        "caf\xC3\xA9.txt",              // café: "cafe.txt" by best fit in code page 932
        "cafe.txt",
        "\xF0\x9F\x98\x80.txt", // an emoji
        "\xE8\xA1\xA8.txt",     // 表, whose second Shift-JIS byte is "\"
    };
    for (const std::string& name : names) {
        root.createFile("unicode\\" + name);
    }
    std::map<std::string, std::uint8_t> expected;
    for (const std::string& name : names) {
        expected.emplace(name, 0);
    }
    // Every name must come back byte for byte as created, with attributes 0.
    EXPECT_EQ(entries(root.path("unicode")), expected);
    // The folder's own name outside the code page too.
    const std::string folder = root.createDir("\xED\x95\x9C\xEA\xB8\x80"); // 한글
    root.createFile("\xED\x95\x9C\xEA\xB8\x80\\\xEB\x82\xB4.txt");
    std::string fullPath;
    // A folder whose own name lies outside the code page must resolve, with the trailing separator
    // dropped, to the path createDir returned.
    ASSERT_FALSE(files.resolveFolder(folder + "\\", fullPath));
    EXPECT_EQ(fullPath, folder);
    EXPECT_EQ(entries(fullPath), (std::map<std::string, std::uint8_t>{{"\xEB\x82\xB4.txt", 0}}));
}

TEST_F(WindowsFiles, KnowsTheProgramAndTheWorkingFolder)
{
    const std::string program = files.programPath();
    // programPath must end with the test executable's own file name and name an existing file
    // rather than a folder.
    EXPECT_TRUE(program.ends_with("\\tombreli_windows_tests.exe")) << program;
    const DWORD attributes = GetFileAttributesW(test::wide(program).c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        << program;
    EXPECT_EQ(files.workingFolder(), currentDirectory());
}

TEST_F(WindowsFiles, EntersAndListsAFolderDeeperThanMaxPath)
{
    const std::string deep = root.createDeepDir(300);
    root.createFile(deep.substr(root.path().size() + 1) + "\\bottom.txt");
    std::string fullPath;
    ASSERT_FALSE(files.resolveFolder(deep + "\\", fullPath));
    EXPECT_EQ(fullPath, deep) << "shown as written, without the system's prefix";
    EXPECT_EQ(entries(fullPath), (std::map<std::string, std::uint8_t>{{"bottom.txt", 0}}));
    // \..\. climbs one level, so the result is deep without its last component.
    ASSERT_FALSE(files.resolveFolder(deep + "\\..\\.", fullPath));
    EXPECT_EQ(fullPath, deep.substr(0, deep.rfind('\\')));
    EXPECT_EQ(files.resolveFolder(deep + "\\missing", fullPath), std::errc::no_such_file_or_directory);
    EXPECT_EQ(files.resolveFolder(deep + "\\bottom.txt", fullPath), std::errc::not_a_directory);
}

// What the system is handed: every full path in its extended-length form,
// resolved first, since the system takes that form as it is.
TEST(WindowsSystemPaths, AreFullPathsInTheExtendedLengthForm)
{
    // Three 120-character components already take the path past MAX_PATH, so the prefix is what
    // lets the system accept it.
    const std::string longPath = "C:\\" + std::string(120, 'a') + "\\" + std::string(120, 'b') + "\\" +
                                 std::string(120, 'c') + "\\\xE5\x86\x99\xE7\x9C\x9F"; // 写真
    const struct
    {
        std::string path;
        std::wstring system;
    } cases[] = {
        {"C:\\data", L"\\\\?\\C:\\data"},
        {"c:\\data\\sub\\", L"\\\\?\\c:\\data\\sub\\"},
        {longPath, L"\\\\?\\" + test::wide(longPath)},
        {"C:\\", L"\\\\?\\C:\\"},
        {"d:/", L"\\\\?\\d:\\"},
        {"\\\\server\\share", L"\\\\?\\UNC\\server\\share"},
        {"\\\\server\\share\\folder\\", L"\\\\?\\UNC\\server\\share\\folder\\"},
        {"//server/share/folder", L"\\\\?\\UNC\\server\\share\\folder"},
        {"\\\\?\\C:\\data", L"\\\\?\\C:\\data"},
        {"\\\\?\\UNC\\server\\share\\folder", L"\\\\?\\UNC\\server\\share\\folder"},
        {"C:\\data\\.\\sub\\..\\other", L"\\\\?\\C:\\data\\other"},
        {"C:/data//sub/", L"\\\\?\\C:\\data\\sub\\"},
        {"C:\\data\\sub. .", L"\\\\?\\C:\\data\\sub"},
        {"C:\\..\\..\\data", L"\\\\?\\C:\\data"},
        {longPath + "\\..\\..\\" + std::string(120, 'd'), L"\\\\?\\C:\\" + std::wstring(120, L'a') + L"\\" +
                                                              std::wstring(120, L'b') + L"\\" +
                                                              std::wstring(120, L'd')},
    };
    for (const auto& c : cases) {
        std::wstring system;
        EXPECT_FALSE(WindowsFileServices::systemPath(c.path, system)) << c.path;
        EXPECT_EQ(system, c.system) << c.path;
    }
    // Relative to the process's folder, which is not the lists' current folder.
    for (const std::string relative : {"data", "data\\sub", "C:data", "\\data", ""}) {
        std::wstring system = L"untouched";
        EXPECT_EQ(WindowsFileServices::systemPath(relative, system), std::errc::invalid_argument) << relative;
        EXPECT_EQ(system, L"untouched") << relative;
    }
    // A device's path is the system's own already.
    EXPECT_EQ(WindowsFileServices::extendedLengthPath(L"\\\\.\\pipe\\name"), L"\\\\.\\pipe\\name");
}

// What the system hands back (the program's path, the working folder) is
// shown as a user writes it.
TEST(WindowsSystemPaths, ShowWithoutThePrefixWhereItMeansTheSame)
{
    const struct
    {
        std::wstring system;
        std::wstring shown;
    } cases[] = {
        {L"\\\\?\\C:\\Tools\\tombreli.exe", L"C:\\Tools\\tombreli.exe"},
        {L"\\\\?\\z:\\", L"z:\\"},
        {L"\\\\?\\UNC\\server\\share\\tombreli.exe", L"\\\\server\\share\\tombreli.exe"},
        {L"C:\\Tools", L"C:\\Tools"},
        {L"\\\\server\\share", L"\\\\server\\share"},
        // No drive letter to show it by.
        {L"\\\\?\\Volume{0b1e0f6a-0000-0000-0000-100000000000}\\Tools",
         L"\\\\?\\Volume{0b1e0f6a-0000-0000-0000-100000000000}\\Tools"},
        {L"\\\\?\\C:", L"\\\\?\\C:"},
    };
    for (const auto& c : cases) {
        // shownPath drops the prefix only when a drive letter path or a UNC path remains. A volume
        // path and a bare C: keep it.
        EXPECT_EQ(WindowsFileServices::shownPath(c.system), c.shown) << wtf8FromWide(c.system);
    }
}

TEST(WindowsFileAttributes, MeanToAListWhatTheyMeanToTheSystem)
{
    const struct
    {
        DWORD windows;
        std::uint8_t entry;
    } cases[] = {
        {FILE_ATTRIBUTE_NORMAL, 0},
        {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_COMPRESSED, 0},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, FolderEntry::Directory},
        {FILE_ATTRIBUTE_HIDDEN, FolderEntry::Hidden},
        {FILE_ATTRIBUTE_SYSTEM, FolderEntry::System},
        {0x08, FolderEntry::VolumeLabel}, // MS-DOS's volume label
        {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY,
         FolderEntry::Hidden | FolderEntry::System | FolderEntry::Directory},
    };
    for (const auto& c : cases) {
        // Only the directory, hidden, system and 0x08 bits map to FolderEntry flags; the rest,
        // reparse points included, are dropped.
        EXPECT_EQ(WindowsFileServices::entryAttributes(c.windows), c.entry) << std::hex << c.windows;
    }
}

TEST(WindowsErrors, ReadAsOnOtherHosts)
{
    // These three system errors map to portable errc values, so callers compare them the same way
    // as on other hosts.
    EXPECT_EQ(WindowsFileServices::errorFrom(ERROR_PATH_NOT_FOUND), std::errc::no_such_file_or_directory);
    EXPECT_EQ(WindowsFileServices::errorFrom(ERROR_ACCESS_DENIED), std::errc::permission_denied);
    EXPECT_EQ(WindowsFileServices::errorFrom(ERROR_DIRECTORY), std::errc::not_a_directory);
    // Any other error keeps its code, with the system's text as UTF-8.
    const std::error_code other = WindowsFileServices::errorFrom(ERROR_NOT_SAME_DEVICE);
    // Any other code keeps its number. Its message must be valid WTF-8 and must not end in a
    // newline or a full stop.
    EXPECT_EQ(other.value(), ERROR_NOT_SAME_DEVICE);
    const std::string message = other.message();
    EXPECT_FALSE(message.empty());
    std::wstring wide;
    EXPECT_TRUE(wideFromWtf8(message, wide)) << message;
    EXPECT_FALSE(message.ends_with('\n') || message.ends_with('.')) << message;
}

} // namespace
} // namespace tombreli
