/*
 * Keeps one tooltip window per control, with the whole control as its single tool and its text
 * supplied on demand. The control forwards its messages to handle. Pointer moves compare the key
 * under the pointer with the last one and pop the shown tip when it changes, so the next showing
 * asks for text again. The TTN_GETDISPINFOW notice is answered with the lines under the cursor.
 */
#include "app/win32/ControlTip.h"

#include "app/win32/WideText.h"

#include <commctrl.h>
#include <utility>
#include <windowsx.h>

namespace tombreli::win32 {

ControlTip::ControlTip(HWND control, KeyAt keyAt, LinesAt linesAt)
    : m_control(control)
    , m_keyAt(std::move(keyAt))
    , m_linesAt(std::move(linesAt))
{
    // Owned by the top-level window, so that it stays above it.
    m_tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                            GetAncestor(control, GA_ROOT), nullptr,
                            reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(control, GWLP_HINSTANCE)), nullptr);
    // If creation fails there is no tool, and setFont and handle do nothing.
    if (m_tip == nullptr) {
        return;
    }
    // The whole control is the tool, and asks for its text when it is shown.
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // TTF_IDISHWND makes uId the control's handle, so the whole client area is the tool.
    // TTF_SUBCLASS lets the tooltip see the control's mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = control;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

ControlTip::~ControlTip()
{
    // The tip is owned by the top-level window and may already have been destroyed along with it.
    if (m_tip != nullptr && IsWindow(m_tip) != FALSE) {
        DestroyWindow(m_tip);
    }
}

void ControlTip::setFont(HFONT font, int maxWidth)
{
    if (m_tip != nullptr) {
        SendMessageW(m_tip, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // A tooltip breaks lines at CR LF only once a maximum width is set.
        SendMessageW(m_tip, TTM_SETMAXTIPWIDTH, 0, maxWidth);
    }
}

std::string ControlTip::textAt(POINT point) const
{
    std::string text;
    // Lines are joined with CR LF between them, so {"a", "b"} gives "a\r\nb" and no lines give an
    // empty string.
    for (const std::string& line : window::shownTipLines(m_linesAt(point))) {
        if (!text.empty()) {
            text += "\r\n";
        }
        text += line;
    }
    return text;
}

bool ControlTip::handle(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    if (m_tip == nullptr) {
        return false;
    }
    if (message == WM_MOUSEMOVE) {
        // Another row or line under the pointer: the tip shown goes.
        std::string key = m_keyAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (key != m_shownKey) {
            m_shownKey = std::move(key);
            SendMessageW(m_tip, TTM_POP, 0, 0);
        }
        // Returning false lets the control still handle the move.
        return false;
    }
    if (message == WM_NOTIFY) {
        auto& header = *reinterpret_cast<NMHDR*>(lParam);
        if (header.hwndFrom == m_tip && header.code == TTN_GETDISPINFOW) {
            auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
            POINT point{};
            // The notice carries no point, so the cursor's screen position is turned into the
            // control's client coordinates.
            GetCursorPos(&point);
            ScreenToClient(m_control, &point);
            // The text is kept in a member because the tooltip reads lpszText after this call
            // returns.
            m_text = wideText(textAt(point));
            info.lpszText = m_text.data();
            info.hinst = nullptr;
            result = 0;
            return true;
        }
    }
    return false;
}

} // namespace tombreli::win32
