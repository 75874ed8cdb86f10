#pragma once

#include <windows.h>

namespace tombreli {

// A bitmap of `width` by `height` pixels of 32 bits each, its first row at
// the top, for `dc`; `bits` is set to its pixels. Null when none can be made.
inline HBITMAP topDownBitmap(HDC dc, int width, int height, void*& bits)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    bits = nullptr;
    return CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
}

} // namespace tombreli
