#pragma once

#include "app/qt/KeyRules.h"

#include <QKeyEvent>

namespace tombreli {

// Qt's key events as the key rules see them.

// The key and its modifiers; AltGr as Qt reports it on this host.
KeyStroke keyStrokeOf(const QKeyEvent& key);

// The same key press without its text: the control still takes it as a
// command (every command matches keys, not text), but types nothing.
QKeyEvent withoutText(const QKeyEvent& key);

} // namespace tombreli
