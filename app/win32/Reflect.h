#pragma once

#include <windows.h>

namespace tombreli::win32 {

// What a control tells its parent about itself (WM_DRAWITEM, WM_MEASUREITEM,
// WM_NOTIFY) goes back to the control, which does its own work: the window
// procedure keeps commands, menus, sizing and activation. A control answers
// ReflectedBase + the message, with what the parent would have returned.
inline constexpr UINT ReflectedBase = WM_USER + 0x1C00;

// Sends the message back to the control it is about; false for a message
// that is not one of those, or whose control is not a child of `parent`.
bool reflectToControl(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

} // namespace tombreli::win32
