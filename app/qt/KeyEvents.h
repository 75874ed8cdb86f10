#pragma once

#include "window/Keys.h"

class QKeyEvent;

namespace tombreli {

// A Qt key event as the window's key rules see it (window/Keys.h): the
// keypad's Enter and Del told apart, AltGr as AltGr.
window::KeyPress keyPressOf(const QKeyEvent& event);

} // namespace tombreli
