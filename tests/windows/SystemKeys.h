#pragma once

#include "core/NameList.h"
#include "platform/windows/Wtf8.h"

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace tombreli {

// The system's sort key of a name, asked directly: what the program's keys
// must equal byte for byte.
inline std::vector<std::uint8_t> systemKey(const wchar_t* locale, DWORD flags, std::string_view name)
{
    const std::wstring wide = wideFromWtf8Lenient(name);
    if (wide.empty()) {
        return {};
    }
    const int size = LCMapStringEx(locale, LCMAP_SORTKEY | flags, wide.data(), static_cast<int>(wide.size()),
                                   nullptr, 0, nullptr, nullptr, 0);
    std::vector<std::uint8_t> key(static_cast<std::size_t>(size));
    LCMapStringEx(locale, LCMAP_SORTKEY | flags, wide.data(), static_cast<int>(wide.size()),
                  reinterpret_cast<wchar_t*>(key.data()), size, nullptr, nullptr, 0);
    return key;
}

// Names from `pieces`, many of them after beginnings that folders share (a
// camera's, a scanner's, a date), so that keys tie far past their first bytes.
inline NameList generatedNames(std::mt19937& random, std::size_t count, std::span<const char* const> pieces)
{
    static const char* const beginnings[] = {"",
                                             "",
                                             "",
                                             "IMG_000",
                                             "IMG_0001",
                                             "DSC0",
                                             "20240501_1023",
                                             "scan 00",
                                             "report (",
                                             "Report 2024-05-0"};
    std::uniform_int_distribution<std::size_t> beginning(0, std::size(beginnings) - 1);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 6);
    std::vector<std::string> names(count);
    for (std::string& name : names) {
        name = beginnings[beginning(random)];
        for (std::size_t n = length(random); n > 0; --n) {
            name += pieces[piece(random)];
        }
    }
    return NameList(names.begin(), names.end());
}

} // namespace tombreli
