#pragma once

#include "window/FormDesign.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tombreli::window {

// The window's command list and the standard editing commands: what each
// does, when it is available, and the context menu of the text controls.

// The editing commands, as they act on the focused text control.
enum class EditCommand
{
    Cut,       // moves the selection to the clipboard
    Copy,      // copies the selection to the clipboard
    Paste,     // replaces the selection with the clipboard's text
    SelectAll, // selects the whole text
    Undo,      // undoes the last change
    Delete,    // deletes the selection
    Redo,      // redoes the last undone change
};
inline constexpr std::array<EditCommand, 7> AllEditCommands{
    EditCommand::Cut,  EditCommand::Copy,   EditCommand::Paste, EditCommand::SelectAll,
    EditCommand::Undo, EditCommand::Delete, EditCommand::Redo};

// The command list ActionList1, in its order: Action1, a plain command that
// nothing runs, and six editing commands.
struct ListedCommand
{
    std::string_view name;              // "EditCut1"
    std::optional<EditCommand> command; // none for Action1
    std::string_view caption;           // UTF-8
};
const std::array<ListedCommand, 7>& commandList();

// What a toolkit tells of the focused control when a command's availability
// is needed. `control` is none when the focus is on nothing of the form.
struct FocusedControl
{
    std::optional<Control> control;
    bool hasSelection = false;
    bool hasText = false;
    bool canUndo = false;
    bool canRedo = false;

    std::optional<ControlKind> kind() const;
};

// Whether `command` can run now: only on a path field or a result box, and
// there Cut, Copy and Delete when the selection is not empty, Paste when the
// clipboard holds text, SelectAll when the control holds any text, Undo and
// Redo when there is a change to undo or redo.
bool commandAvailable(EditCommand command, const FocusedControl& focused, bool clipboardHasText);

// An entry of the text controls' context menu; an entry without a command
// is a separator. Path fields and result boxes show the same menu: the
// words, their order and their shortcut hints (which never change).
struct MenuEntry
{
    std::optional<EditCommand> command;
    std::string_view words; // UTF-8, with "&" before the mnemonic letter
    std::string hint;       // the shortcut shown beside the words; may be empty
};
std::span<const MenuEntry> editMenu();

} // namespace tombreli::window
