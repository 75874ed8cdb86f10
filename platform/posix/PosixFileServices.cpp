#include "platform/posix/PosixFileServices.h"

#include "platform/GrowingBuffer.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tombreli {

namespace {

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

// A path for the C interface; a NUL inside would silently cut it short.
bool toCPath(std::string_view path, std::string& out)
{
    if (path.find('\0') != std::string_view::npos) {
        return false;
    }
    out.assign(path);
    return true;
}

#if !defined(__linux__)
struct DirCloser
{
    void operator()(DIR* dir) const { closedir(dir); }
};
#endif

} // namespace

std::string PosixFileServices::workingFolder()
{
    const std::optional<std::string> folder = readIntoGrowingBuffer<char>(
        [](char* data, std::size_t size) -> long long {
            if (getcwd(data, size) == nullptr) {
                return errno == ERANGE ? static_cast<long long>(size) : -1;
            }
            return static_cast<long long>(std::strlen(data));
        },
        PATH_MAX);
    // Without one, the folder we were started in is gone; the root is the one folder sure to exist.
    return folder.value_or("/");
}

std::error_code PosixFileServices::resolveFolder(std::string_view absolutePath, std::string& fullPath)
{
    std::string path;
    if (!toCPath(absolutePath, path) || path.empty()) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) {
        return lastError();
    }
    struct stat status
    {};
    if (stat(resolved.get(), &status) != 0) {
        return lastError();
    }
    if (!S_ISDIR(status.st_mode)) {
        return std::make_error_code(std::errc::not_a_directory);
    }
    if (access(resolved.get(), X_OK) != 0) {
        return lastError();
    }
    fullPath = resolved.get();
    return {};
}

namespace {

// Hands one entry of the folder open as `dirFd` to `take`; says whether to go on.
bool takeEntry(int dirFd, const char* cName, unsigned char type,
               const std::function<bool(const FolderEntry&)>& take)
{
    const std::string_view name(cName);
    if (name == "." || name == "..") {
        return true;
    }
    FolderEntry found{name, 0};
    bool isDirectory = type == DT_DIR;
    // Only links and file systems that give no type need a stat: one per
    // entry would make a large listing many times slower.
    if (type == DT_LNK || type == DT_UNKNOWN) {
        struct stat status
        {};
        isDirectory = fstatat(dirFd, cName, &status, 0) == 0 && S_ISDIR(status.st_mode);
    }
    if (isDirectory) {
        found.attributes |= FolderEntry::Directory;
    }
    if (name.starts_with('.')) {
        found.attributes |= FolderEntry::Hidden;
    }
    return take(found);
}

#if defined(__linux__)
// The entries are read in large batches, straight from the kernel's records:
// readdir's own buffer is small, and a folder of a million names is read in
// a few calls instead of a thousand.
constexpr std::size_t EntryBatch = std::size_t{256} << 10;

// A folder open for reading, closed however the listing ends.
class OpenFolder
{
public:
    explicit OpenFolder(const char* path)
        : m_fd(open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~OpenFolder()
    {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
};
#endif

} // namespace

std::error_code PosixFileServices::listFolder(std::string_view fullPath,
                                              const std::function<bool(const FolderEntry&)>& take)
{
    std::string path;
    if (!toCPath(fullPath, path)) {
        return std::make_error_code(std::errc::invalid_argument);
    }
#if defined(__linux__)
    const auto batch = std::make_unique_for_overwrite<char[]>(EntryBatch);
    const OpenFolder folder(path.c_str());
    const int dirFd = folder.fd();
    if (dirFd < 0) {
        return lastError();
    }
    while (true) {
        const ssize_t got = getdents64(dirFd, batch.get(), EntryBatch);
        // A folder removed while it is read ends there, as readdir has it.
        if (got == 0 || (got < 0 && errno == ENOENT)) {
            return {};
        }
        if (got < 0) {
            return lastError();
        }
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(batch.get() + at);
            at += entry->d_reclen;
            if (!takeEntry(dirFd, entry->d_name, entry->d_type, take)) {
                return {};
            }
        }
    }
#else
    const std::unique_ptr<DIR, DirCloser> dir(opendir(path.c_str()));
    if (!dir) {
        return lastError();
    }
    const int dirFd = dirfd(dir.get());
    while (true) {
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (entry == nullptr) {
            return errno == 0 ? std::error_code{} : lastError();
        }
        if (!takeEntry(dirFd, entry->d_name, entry->d_type, take)) {
            return {};
        }
    }
#endif
}

std::string PosixFileServices::programPath()
{
    // A link as long as the buffer may have been cut short.
    return readIntoGrowingBuffer<char>(
               [](char* data, std::size_t size) -> long long {
                   return readlink("/proc/self/exe", data, size);
               },
               PATH_MAX)
        .value_or("");
}

} // namespace tombreli
