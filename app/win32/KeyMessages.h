#pragma once

#include "window/Keys.h"

#include <windows.h>

namespace tombreli::win32 {

// A key message (WM_KEYDOWN, WM_SYSKEYDOWN) as the window's key rules see
// it (window/Keys.h): the keypad's Enter and Del told apart, AltGr as AltGr,
// the modifiers as the keyboard holds them now.
window::KeyPress keyPressOf(const MSG& message);

} // namespace tombreli::win32
