/*
 * Supplies the POSIX host hooks: path syntax, file services and an ICU name order with the
 * environment's locale are statics built on first use, while each name key is made anew. Files are
 * read whole, with "-" meaning standard input.
 */
#include "core/PosixPathSyntax.h"
#include "platform/Host.h"
#include "platform/icu/IcuNameKey.h"
#include "platform/icu/IcuNameOrder.h"
#include "platform/posix/PosixFileServices.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tombreli {

const PathSyntax& hostPathSyntax()
{
    static const PosixPathSyntax syntax;
    return syntax;
}

FileServices& hostFileServices()
{
    static PosixFileServices files;
    return files;
}

const NameOrder& hostNameOrder()
{
    static const IcuNameOrder order(IcuNameOrder::localeFromEnvironment());
    return order;
}

std::unique_ptr<NameKey> hostNameKey(NameMatching matching)
{
    return std::make_unique<IcuNameKey>(matching);
}

bool hostCanMatch(NameMatching)
{
    return true;
}

void releaseLargeBlocksWhenFreed()
{
#if defined(__GLIBC__)
    // Under glibc, blocks of 512 KiB or more come from mmap and go back to the system as soon as
    // they are freed.
    constexpr int LargeBlock = 512 * 1024;
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
#endif
}

std::vector<std::string> programArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

std::error_code readWholeFile(const std::string& path, std::string& bytes)
{
    const bool input = path == "-";
    const int file = input ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return {errno, std::generic_category()};
    }
    std::error_code error;
    constexpr std::size_t Block = 1 << 20;
    for (;;) {
        const std::size_t from = bytes.size();
        bytes.resize(from + Block);
        const ssize_t got = read(file, bytes.data() + from, Block);
        // Each pass grows `bytes` by 1 MiB past what it already holds and cuts it back to what
        // arrived: a 1.5 MiB file reads 1 MiB, then 0.5 MiB, then 0, which ends the loop.
        bytes.resize(from + static_cast<std::size_t>(got > 0 ? got : 0));
        if (got == 0) {
            break;
        }
        // An interrupted read is retried; any other failure returns errno and keeps the bytes read
        // so far.
        if (got < 0 && errno != EINTR) {
            error = {errno, std::generic_category()};
            break;
        }
    }
    if (!input) {
        close(file);
    }
    return error;
}

bool writeText(std::FILE* stream, std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

} // namespace tombreli
