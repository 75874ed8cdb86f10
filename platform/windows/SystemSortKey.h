#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tombreli {

// Replaces `key` with the system's sort key of `text` (LCMapStringEx) for a
// locale name and comparison flags: keys compared as unsigned bytes order as
// CompareStringEx does with the same flags. Empty text gets an empty key.
// Throws std::runtime_error when the system makes none.
void SystemSortKey(const wchar_t* locale, unsigned long flags, std::wstring_view text,
                   std::vector<std::uint8_t>& key);

} // namespace tombreli
