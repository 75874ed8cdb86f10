#pragma once

#include "window/Keys.h"

class QKeyEvent;

namespace tombreli {

// A Qt key event as the window's key rules see it (window/Keys.h): the
// keypad's Enter and Del told apart, AltGr as AltGr.
window::KeyPress keyPressOf(const QKeyEvent& event);

// A key of the window's rules as Qt writes a key with its modifiers
// (Qt::CTRL | Qt::Key_Left), for a key map; 0 for a key that has none.
int qtKeyOf(const window::KeyPress& key);

} // namespace tombreli
