#pragma once

namespace tombreli {

// The standard editing commands of a text control (a path field or a result
// box), each available by the condition beside it.
enum class EditCommand
{
    Cut,       // the selection is not empty
    Copy,      // the selection is not empty
    Paste,     // the clipboard holds text
    SelectAll, // the control holds any text
    Undo,      // the control has a change to undo
    Delete,    // the selection is not empty
    Redo,      // the control has an undone change to redo; not in the command list
};

} // namespace tombreli
