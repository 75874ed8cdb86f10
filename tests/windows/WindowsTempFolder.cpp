/*
 * Makes per-test folders on Windows drives and removes each one, with everything in it, when its
 * fixture goes. The constructor picks a fresh numbered folder under the temporary folder or a
 * given parent. The create methods add files and folders inside it through extended-length paths,
 * and the destructor walks the whole tree and deletes it. Paths are kept as WTF-8 text and turned
 * into UTF-16 by wide() at each system call, which throws on text that is not well formed. Failed
 * calls become std::runtime_error through check(); removal reports nothing.
 */
#include "tests/windows/WindowsTempFolder.h"

#include "platform/windows/Wtf8.h"

#include <atomic>
#include <stdexcept>
#include <vector>
#include <windows.h>

namespace tombreli::test {

namespace {

// Reads GetLastError() only after a failure, so it must run right after the failing call, before
// anything else can reset the thread's last error.
void check(bool ok, std::string_view what, std::string_view path)
{
    if (!ok) {
        throw std::runtime_error(std::string(what) + " failed (" + std::to_string(GetLastError()) +
                                 "): " + std::string(path));
    }
}

// The fixture's folders may lie deeper than MAX_PATH characters.
std::wstring extended(const std::string& path)
{
    return L"\\\\?\\" + wide(path);
}

void setAttributes(const std::string& path, std::uint32_t attributes)
{
    // Zero means no attributes were asked for, so the new entry keeps the ones it was made with.
    if (attributes != 0) {
        check(SetFileAttributesW(extended(path).c_str(), attributes) != 0, "SetFileAttributesW", path);
    }
}

std::string temporaryFolder()
{
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    const DWORD length = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
    // GetTempPathW returns the length without the terminator, or the size it needs when the buffer
    // is too small, so a length at or above the buffer's size means the path did not fit.
    check(length != 0 && length < buffer.size(), "GetTempPathW", "");
    // The temporary folder may be given by its short (8.3) names.
    std::vector<wchar_t> longName(32768);
    // 32768 UTF-16 units holds the longest path the system allows.
    const DWORD longLength =
        GetLongPathNameW(buffer.data(), longName.data(), static_cast<DWORD>(longName.size()));
    check(longLength != 0 && longLength < longName.size(), "GetLongPathNameW", "");
    // Takes only longLength units, leaving out the terminator and the rest of the buffer.
    return wtf8FromWide(std::wstring_view(longName.data(), longLength));
}

// Removes depth first, the children before the folder itself, because RemoveDirectoryW takes only
// an empty folder; failures of the deletes go unreported.
void removeAll(const std::wstring& path)
{
    // Hidden, system and read-only entries must be made plain before they go.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Nothing there, or nothing readable: nothing to remove.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        DeleteFileW(path.c_str());
        return;
    }
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring_view name(data.cFileName);
            // The listing holds the folder itself and its parent; recursing into those would climb
            // out of the tree.
            if (name != L"." && name != L"..") {
                removeAll(path + L"\\" + data.cFileName);
            }
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    RemoveDirectoryW(path.c_str());
}

} // namespace

std::wstring wide(std::string_view path)
{
    std::wstring result;
    if (!wideFromWtf8(path, result)) {
        throw std::invalid_argument("not WTF-8: " + std::string(path));
    }
    return result;
}

std::string secondDrive()
{
    const std::string root = "D:\\";
    // Only the marker file proves that D: belongs to the tests; without it, the tests never use
    // the drive.
    if (GetFileAttributesW(wide(root + std::string(SecondDriveMark)).c_str()) == INVALID_FILE_ATTRIBUTES) {
        throw std::runtime_error("drive D: is not the tests' own (no " + std::string(SecondDriveMark) +
                                 " in its root); run the tests through ctest");
    }
    return root;
}

WindowsTempFolder::WindowsTempFolder()
    : WindowsTempFolder(temporaryFolder())
{
}

// Names run parent\tombreli-test-<process id>-<n>, with n from a counter shared by every fixture
// of the process. For example, "D:\" with id 4242 gives "D:\tombreli-test-4242-0" first.
WindowsTempFolder::WindowsTempFolder(std::string_view parent)
{
    static std::atomic<unsigned> made{0};
    std::string base(parent);
    if (!base.ends_with('\\')) {
        base += '\\';
    }
    base += "tombreli-test-" + std::to_string(GetCurrentProcessId()) + "-";
    for (unsigned attempt = 0;; ++attempt) {
        std::string candidate = base + std::to_string(made++);
        if (CreateDirectoryW(wide(candidate).c_str(), nullptr)) {
            m_path = std::move(candidate);
            return;
        }
        // A name that already exists is skipped for the next number. Any other failure, or a 101st
        // existing name in a row, throws.
        check(GetLastError() == ERROR_ALREADY_EXISTS && attempt < 100, "CreateDirectoryW", candidate);
    }
}

WindowsTempFolder::~WindowsTempFolder()
{
    removeAll(extended(m_path));
}

std::string WindowsTempFolder::path(std::string_view name) const
{
    return m_path + "\\" + std::string(name);
}

std::string WindowsTempFolder::pathOnDrive(std::string_view name) const
{
    const std::string full = name.empty() ? m_path : path(name);
    // Drops the first two characters, the drive letter and colon: "C:\Users\x\tombreli-test-7-0"
    // gives "\Users\x\tombreli-test-7-0".
    return full.substr(2);
}

std::string WindowsTempFolder::createFile(std::string_view name, std::uint32_t attributes) const
{
    const std::string full = path(name);
    // CREATE_NEW fails when the name already exists, so a file is never overwritten.
    const HANDLE file = CreateFileW(extended(full).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    check(file != INVALID_HANDLE_VALUE, "CreateFileW", full);
    CloseHandle(file);
    // Set after the handle is closed, so an attribute such as read-only does not get in the way of
    // creating the file.
    setAttributes(full, attributes);
    return full;
}

std::string WindowsTempFolder::createDir(std::string_view name, std::uint32_t attributes) const
{
    const std::string full = path(name);
    check(CreateDirectoryW(extended(full).c_str(), nullptr) != 0, "CreateDirectoryW", full);
    setAttributes(full, attributes);
    return full;
}

// Each round adds one more level and creates it, so every level in between exists. The loop stops
// once the full path's UTF-16 length is above `length`.
std::string WindowsTempFolder::createDeepDir(std::size_t length) const
{
    std::string name;
    do {
        name +=
            (name.empty() ? "" : "\\") + std::string("\xE6\xB7\xB1\xE3\x81\x84 folder, 32 letters"); // 深い
        createDir(name);
    } while (wide(path(name)).size() <= length);
    return path(name);
}

void WindowsTempFolder::remove(std::string_view name) const
{
    removeAll(extended(path(name)));
}

std::string currentDirectory()
{
    wchar_t buffer[MAX_PATH + 1];
    // The returned length excludes the terminator when the path fits.
    const DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, buffer);
    return wtf8FromWide(std::wstring_view(buffer, length));
}

} // namespace tombreli::test
