#pragma once

#include "app/qt/EditCommand.h"

class QWidget;

namespace tombreli {

// The editing commands (EditCommand) as they act on a text control: a path
// field (QLineEdit) or a result box (ResultBox). On any other widget none is
// available.

// Whether `command` can act on `target` now, by its condition in EditCommand.
bool editCommandAvailable(EditCommand command, const QWidget* target);

// Acts on `target` if the command is available there; else does nothing.
void runEditCommand(EditCommand command, QWidget* target);

} // namespace tombreli
