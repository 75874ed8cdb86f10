/*
 * Picks the window's face and reads the screen's density. chooseWindowFont tries its faces in
 * order and takes the first for which drawsEvery holds. drawsEvery first asks systemHas whether
 * the name is enumerated at all, then builds a font at the design's size and checks every probe
 * character's glyph. Each helper gets and releases its own screen context.
 */
#include "app/win32/WindowFont.h"

#include "app/win32/WideText.h"
#include "window/FormDesign.h"

#include <string>
#include <vector>

namespace tombreli::win32 {

namespace {

int CALLBACK stopAtFirst(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    // Returning 0 ends the enumeration at the first match, since one match answers the question.
    return 0;
}

// Whether the system knows the face by that name (or by a substitute of
// its own); otherwise the mapper would answer with another face.
bool systemHas(std::wstring_view face, BYTE charSet)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = charSet;
    // At most LF_FACESIZE - 1 characters are copied, so the zeroed last element stays the
    // terminator.
    face.substr(0, LF_FACESIZE - 1).copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, stopAtFirst, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

LOGFONTW logFont(std::wstring_view face, BYTE charSet)
{
    LOGFONTW font{};
    font.lfCharSet = charSet;
    font.lfQuality = DEFAULT_QUALITY;
    face.substr(0, LF_FACESIZE - 1).copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

} // namespace

int pixelsPerInchOf(HWND window)
{
    // GetDpiForWindow came with Windows 10, version 1607.
    using GetDpiForWindow = UINT(WINAPI*)(HWND);
    // The function is looked up once at run time, so the program still starts where user32 lacks
    // it.
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindow>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr && window != nullptr) {
        // A zero answer falls through to the screen's density.
        if (const UINT dpi = getDpiForWindow(window); dpi != 0) {
            return static_cast<int>(dpi);
        }
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

bool drawsEvery(std::wstring_view face, BYTE charSet, std::wstring_view text)
{
    if (!systemHas(face, charSet)) {
        return false;
    }
    LOGFONTW wanted = logFont(face, charSet);
    // A negative height asks for that character height in pixels.
    wanted.lfHeight = -window::FontPixels;
    const HFONT font = CreateFontIndirectW(&wanted);
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, font);
    std::vector<WORD> glyphs(text.size());
    // With this flag, a character the font lacks gets the index 0xFFFF instead of the default
    // glyph. A count short of the text's length also fails below.
    const DWORD converted = GetGlyphIndicesW(screen, text.data(), static_cast<int>(text.size()),
                                             glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    if (converted != text.size()) {
        return false;
    }
    for (const WORD glyph : glyphs) {
        if (glyph == 0xFFFF) {
            return false;
        }
    }
    return true;
}

LOGFONTW chooseWindowFont()
{
    // The design's first face leads, then the three Japanese faces, then the design's other faces.
    // A face listed twice is just tried again.
    std::vector<std::wstring> faces{wideText(window::FontFamilies.front()), L"Yu Gothic UI", L"Meiryo UI",
                                    L"MS UI Gothic"};
    for (std::size_t i = 1; i < window::FontFamilies.size(); ++i) {
        faces.push_back(wideText(window::FontFamilies[i]));
    }
    for (const std::wstring& face : faces) {
        if (drawsEvery(face, SHIFTJIS_CHARSET, FontProbe)) {
            return logFont(face, SHIFTJIS_CHARSET);
        }
    }
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return logFont(metrics.lfMessageFont.lfFaceName, metrics.lfMessageFont.lfCharSet);
    }
    // This is reached only if the system's metrics cannot be read: the design's face, asked for by
    // name alone.
    return logFont(faces.front(), SHIFTJIS_CHARSET);
}

} // namespace tombreli::win32
