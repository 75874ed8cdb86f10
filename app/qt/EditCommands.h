#pragma once

#include "window/EditCommands.h"

#include <optional>

class QWidget;

namespace tombreli {

// The editing commands on Qt's text controls: a path field (QLineEdit) or a
// result box (ResultBox). When a command is available is the window's rule
// (window/EditCommands.h); these tell the rule what it needs and carry the
// command out.

// What the rule needs to know of `widget`, which shows `control` of the form.
window::FocusedControl describeControl(const QWidget* widget, std::optional<window::Control> control);

bool clipboardHoldsText();

// Acts on `target`, a path field or a result box; on any other widget does nothing.
void runEditCommand(window::EditCommand command, QWidget* target);

} // namespace tombreli
