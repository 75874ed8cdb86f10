#pragma once

// The least that listing a folder costs: its entries read from the kernel
// with getdents64 and a large buffer, their names neither copied nor looked
// at. No comparison of two folders by name can take less than listing both.

#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>

namespace tombreli::bench {

constexpr std::size_t FloorBuffer = std::size_t{1} << 20;

// The number of entries of `folder` ("." and ".." included), or -1 when it
// cannot be read.
inline std::int64_t listingFloor(const char* folder)
{
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    const auto buffer = std::make_unique_for_overwrite<char[]>(FloorBuffer);
    std::int64_t entries = 0;
    while (true) {
        const long got = syscall(SYS_getdents64, fd, buffer.get(), FloorBuffer);
        if (got <= 0) {
            close(fd);
            return got == 0 ? entries : -1;
        }
        // Only the record lengths are read, to count the entries.
        for (long at = 0; at < got; ++entries) {
            std::uint16_t length = 0;
            __builtin_memcpy(&length, buffer.get() + at + 16, sizeof length);
            at += length;
        }
    }
}

} // namespace tombreli::bench
