#include "platform/windows/ConsoleOutput.h"

#include "platform/windows/Wtf8.h"

#include <algorithm>
#include <io.h>
#include <string>
#include <windows.h>

namespace tombreli {

namespace {

HANDLE handleOf(std::FILE* stream)
{
    const int descriptor = _fileno(stream);
    return descriptor < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

// Older consoles refuse a write of more than about 64 KiB at once.
constexpr std::size_t ConsoleChunk = 8192;

} // namespace

bool isConsole(std::FILE* stream)
{
    DWORD mode = 0;
    const HANDLE handle = handleOf(stream);
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

bool writeToConsole(std::FILE* stream, std::string_view text)
{
    if (std::fflush(stream) != 0) {
        return false;
    }
    const HANDLE console = handleOf(stream);
    const std::wstring wide = wideFromWtf8Lenient(text);
    for (std::size_t at = 0; at < wide.size();) {
        std::size_t size = std::min(ConsoleChunk, wide.size() - at);
        // A surrogate pair split between two writes would show as two boxes.
        if (at + size < wide.size() && IS_HIGH_SURROGATE(wide[at + size - 1])) {
            --size;
        }
        DWORD written = 0;
        if (!WriteConsoleW(console, wide.data() + at, static_cast<DWORD>(size), &written, nullptr) ||
            written == 0) {
            return false;
        }
        at += written;
    }
    return true;
}

} // namespace tombreli
