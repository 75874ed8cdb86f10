#pragma once

#include "app/qt/EditCommand.h"

#include <span>

namespace tombreli {

// A text control's context menu, the same for path fields and result boxes:
// these entries in this order, a line before those that ask for one. Every
// entry shows its command's key at all times and is enabled when its command
// is available.
struct EditMenuEntry
{
    EditCommand command;
    bool lineBefore = false;
};

std::span<const EditMenuEntry> editMenuEntries();

} // namespace tombreli
