/*
 * Wraps LCMapStringEx: one call into a buffer of at least 256 bytes, and when that is too small, a
 * call for the needed size and one more into a buffer that large; any other failure throws.
 */
#include "platform/windows/SystemSortKey.h"

#include <algorithm>
#include <stdexcept>
#include <windows.h>

namespace tombreli {

void SystemSortKey(const wchar_t* locale, unsigned long flags, std::wstring_view text,
                   std::vector<std::uint8_t>& key)
{
    if (text.empty()) {
        key.clear();
        return;
    }
    // Reusing the vector's capacity lets repeated calls on one vector skip regrowing.
    key.resize(std::max<std::size_t>(key.capacity(), 256));
    const auto map = [&](int size) {
        return LCMapStringEx(locale, LCMAP_SORTKEY | flags, text.data(), static_cast<int>(text.size()),
                             reinterpret_cast<wchar_t*>(key.data()), size, nullptr, nullptr, 0);
    };
    int length = map(static_cast<int>(key.size()));
    if (length == 0) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            throw std::runtime_error("LCMapStringEx cannot make a sort key");
        }
        // A size of 0 makes the call report only the size the key needs.
        key.resize(static_cast<std::size_t>(map(0)));
        length = map(static_cast<int>(key.size()));
        if (length == 0) {
            throw std::runtime_error("LCMapStringEx cannot make a sort key");
        }
    }
    key.resize(static_cast<std::size_t>(length));
}

} // namespace tombreli
