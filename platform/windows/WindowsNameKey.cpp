#include "platform/windows/WindowsNameKey.h"

#include "core/Utf8.h"
#include "platform/windows/Wtf8.h"

#include <new>
#include <stdexcept>
#include <string>
#include <windows.h>

namespace tombreli {

WindowsNameKey::WindowsNameKey(NameMatching matching)
{
    if (matching.ignoreCase) {
        throw std::runtime_error("full Unicode case folding (--ignore-case) is not available on Windows");
    }
}

void WindowsNameKey::appendKey(std::string_view text, std::string& key) const
{
    // ASCII is in NFC already.
    if (isAscii(text)) {
        key += text;
        return;
    }
    thread_local std::wstring wide;
    thread_local std::wstring composed;
    if (!wideFromWtf8(text, wide)) {
        key += text; // not reached: only valid UTF-8 is asked for
        return;
    }
    // The system tells how long the composed form may be, and then how long it is.
    int room = NormalizeString(NormalizationC, wide.data(), static_cast<int>(wide.size()), nullptr, 0);
    for (;;) {
        if (room <= 0) {
            throw std::runtime_error("NormalizeString: error " + std::to_string(GetLastError()));
        }
        composed.resize(static_cast<std::size_t>(room));
        const int length = NormalizeString(NormalizationC, wide.data(), static_cast<int>(wide.size()),
                                           composed.data(), room);
        if (length > 0) {
            composed.resize(static_cast<std::size_t>(length));
            break;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            throw std::runtime_error("NormalizeString: error " + std::to_string(GetLastError()));
        }
        room = -length;
    }
    key += wtf8FromWide(composed);
}

} // namespace tombreli
