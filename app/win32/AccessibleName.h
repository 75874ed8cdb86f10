#pragma once

#include <string>
#include <windows.h>

namespace tombreli::win32 {

// Gives a control the name a screen reader says when it takes the focus.
// A button is named by its caption already; a path field, a list or a
// result box has no label of its own for the system to take a name from.
// The name is set as a property of the control's accessible object
// (IAccPropServices, what UI Automation's proxies read too) and, where the
// system has no such annotations (wine), by answering WM_GETOBJECT with the
// system's own object for the control under that name. The control keeps its
// window class, by which screen readers know how to read it (Scintilla's
// "Scintilla" above all). Lasts as long as the control.
void giveAccessibleName(HWND control, const std::wstring& name);

} // namespace tombreli::win32
