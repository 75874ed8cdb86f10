#pragma once

#include "window/EditCommands.h"

#include <optional>
#include <windows.h>

namespace tombreli::win32 {

// The editing commands on the window's text controls: a path field (an
// edit control) or a result box (ResultBox). When a command is available is
// the window's rule (window/EditCommands.h); these tell the rule what it
// needs and carry the command out. `which` is the form's control that
// `control` shows; none for a window that is not one of them.

window::FocusedControl describeControl(HWND control, std::optional<window::Control> which);

bool clipboardHoldsText();

// Carries out `command` on `control` when it is available there now (the
// menu or the key may have left it for another moment).
void runEditCommand(window::EditCommand command, HWND control, std::optional<window::Control> which);

// The text controls' context menu, opened at `at` (a WM_CONTEXTMENU's point;
// -1 from the keyboard, at the control's corner) and owned by `owner`: the
// command chosen; none when it was closed, or for a control that is not a
// text control.
std::optional<window::EditCommand> chooseFromEditMenu(HWND control, std::optional<window::Control> which,
                                                      LPARAM at, HWND owner);

// A path field leaves its own menu to its parent's (WM_CONTEXTMENU), as a
// result box does: the window shows the same menu for both.
void passContextMenuToParent(HWND field);

} // namespace tombreli::win32
