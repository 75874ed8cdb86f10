#pragma once

#include "window/Tips.h"

#include <functional>
#include <string>
#include <windows.h>

namespace tombreli::win32 {

// The tool tip of one control: its text is asked for where the pointer is,
// and it belongs to the row or line under the pointer, so that another one
// brings another tip. The control passes its messages on (handle): the
// pointer's moves, and the tip's own notice, which the tip sends the control.
class ControlTip
{
public:
    // What is under a point of the control's client area: a key that tells
    // one row or line from another, and the lines of its tip (window/Tips.h).
    using KeyAt = std::function<std::string(POINT)>;
    using LinesAt = std::function<window::TipLines(POINT)>;

    ControlTip(HWND control, KeyAt keyAt, LinesAt linesAt);
    ~ControlTip();
    ControlTip(const ControlTip&) = delete;
    ControlTip& operator=(const ControlTip&) = delete;

    // The tip's font, and the widest it grows before it wraps.
    void setFont(HFONT font, int maxWidth);

    // The tip over a point of the control's client area, its lines ended with
    // CR LF; empty for none.
    std::string textAt(POINT point) const;

    // A message of the control's: true when it was the tip's, answered with `result`.
    bool handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    HWND m_control;
    HWND m_tip = nullptr;
    KeyAt m_keyAt;
    LinesAt m_linesAt;
    std::string m_shownKey;
    std::wstring m_text;
};

} // namespace tombreli::win32
