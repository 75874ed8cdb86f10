/*
 * Makes a group frame paint itself, so that its caption can sit higher than the system would place
 * it. keepCaptionAbove subclasses the frame with frameProcedure, passing the caption's bottom as
 * the subclass data. frameProcedure hands each WM_PAINT to paint, which draws the theme's group
 * box or an etched edge, then the caption over it. The subclass removes itself when the frame is
 * destroyed.
 */
#include "app/win32/GroupFrame.h"

#include <algorithm>
#include <string>
#include <windows.h>
// windows.h first: these need its types.
#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

namespace tombreli::win32 {

namespace {

constexpr UINT_PTR SubclassId = 0x4746; // "GF"
// Where the caption begins, as the system places it.
constexpr int CaptionIndent = 8;

void paint(HWND frame, int captionBottom)
{
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(frame, &paint);
    RECT area{};
    GetClientRect(frame, &area);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(frame, WM_GETFONT, 0, 0));
    const HGDIOBJ oldFont = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // With captionBottom 12, a cell 16 high and 3 of internal leading, top is max(-4, -3) = -3. A
    // cell 12 high or less keeps top at 0 or below the frame's top.
    const int top = std::max<int>(captionBottom - metrics.tmHeight, -metrics.tmInternalLeading);

    // One more than the length, for the NUL that GetWindowTextW writes; cut back to the count it
    // copied, so a frame without text has an empty caption.
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(frame)) + 1, L'\0');
    caption.resize(
        static_cast<std::size_t>(GetWindowTextW(frame, caption.data(), static_cast<int>(caption.size()))));
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    RECT text{CaptionIndent, top, CaptionIndent + extent.cx, top + metrics.tmHeight};

    // The frame's line through the middle of the caption, not behind it.
    RECT edge = area;
    edge.top = top + metrics.tmHeight / 2;
    // Saved so that the cut-out for the caption clips only the edge, not the caption drawn after
    // it.
    const int saved = SaveDC(dc);
    if (!caption.empty()) {
        ExcludeClipRect(dc, text.left - 2, text.top, text.right + 2, text.bottom);
    }
    if (const HTHEME theme = OpenThemeData(frame, L"BUTTON")) {
        DrawThemeBackground(theme, dc, BP_GROUPBOX, IsWindowEnabled(frame) ? GBS_NORMAL : GBS_DISABLED, &edge,
                            nullptr);
        CloseThemeData(theme);
    } else {
        DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
    }
    RestoreDC(dc, saved);

    // The caption on the colour the window gives its frames.
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        GetParent(frame), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(frame)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(frame) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    if (!caption.empty()) {
        // Filled from the client area's top at the highest, though the text itself may start above
        // it.
        RECT behind{text.left - 2, std::max(text.top, 0L), text.right + 2, text.bottom};
        FillRect(dc, &behind, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    }
    SelectObject(dc, oldFont);
    EndPaint(frame, &paint);
}

LRESULT CALLBACK frameProcedure(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR captionBottom)
{
    switch (message) {
    case WM_PAINT:
        paint(frame, static_cast<int>(captionBottom));
        return 0;
    case WM_NCDESTROY:
        RemoveWindowSubclass(frame, frameProcedure, SubclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(frame, message, wParam, lParam);
}

} // namespace

void keepCaptionAbove(HWND frame, int captionBottom)
{
    // The same procedure and id each time, so a second call takes the new bottom instead of
    // stacking another subclass.
    SetWindowSubclass(frame, frameProcedure, SubclassId, static_cast<DWORD_PTR>(captionBottom));
    InvalidateRect(frame, nullptr, TRUE);
}

} // namespace tombreli::win32
