#pragma once

#include <string_view>
#include <windows.h>

namespace tombreli::win32 {

// The window's face, chosen from those the system has. Asked for by name
// alone, the design's face falls to the font mapper where it is missing (an
// English Windows without the Japanese supplemental fonts), and the mapper's
// choice may draw no Latin letters or no kana. So the first face that draws
// every character of a probe of Latin letters, digits, "_", kana and kanji
// is taken: the design's face, then those every Windows 10 and 11 carries
// for Japanese (Yu Gothic UI, Meiryo UI, MS UI Gothic), then the design's
// other faces; else the system's message font, which the system's font
// linking fills in. `lfHeight` is left 0, for the caller to set.
LOGFONTW chooseWindowFont();

// Whether `face` (at any size, in `charSet`) draws every character of `text`.
bool drawsEvery(std::wstring_view face, BYTE charSet, std::wstring_view text);

// The pixels per inch of the screen `window` is on, as the system scales it
// for a program aware of each screen's density; the system's where it cannot
// tell one screen from another.
int pixelsPerInchOf(HWND window);

// The characters a face must draw to be the window's.
inline constexpr std::wstring_view FontProbe = L"Az09_\u3042\u30A2\u6F22\u5B57\uFF11";

} // namespace tombreli::win32
