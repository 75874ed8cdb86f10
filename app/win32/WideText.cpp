/*
 * Moves text between the program's UTF-8 strings and the window API's wide strings.
 */
#include "app/win32/WideText.h"

#include "platform/windows/Wtf8.h"

namespace tombreli::win32 {

std::wstring wideText(std::string_view utf8)
{
    return wideFromWtf8Lenient(utf8);
}

std::string utf8Text(std::wstring_view wide)
{
    return wtf8FromWide(wide);
}

std::wstring windowText(HWND window)
{
    // The buffer is one longer than the length, for the terminator GetWindowTextW writes; the
    // resize then keeps only the characters it copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void setWindowText(HWND window, std::string_view utf8)
{
    SetWindowTextW(window, wideText(utf8).c_str());
}

} // namespace tombreli::win32
