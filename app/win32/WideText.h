#pragma once

#include <string>
#include <string_view>
#include <windows.h>

namespace tombreli::win32 {

// Text reaches the controls through the wide API only, and comes back as
// UTF-8 (WTF-8 where the user typed a lone surrogate): the program's text is
// UTF-8 inside.

// Text to show: a shown name is valid UTF-8; any byte that is not becomes U+FFFD.
std::wstring wideText(std::string_view utf8);
std::string utf8Text(std::wstring_view wide);

std::wstring windowText(HWND window);
void setWindowText(HWND window, std::string_view utf8);

} // namespace tombreli::win32
