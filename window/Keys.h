#pragma once

#include "window/EditCommands.h"
#include "window/FormDesign.h"

#include <optional>
#include <span>
#include <string>

namespace tombreli::window {

// What a key pressed in the window does, before the focused control sees it:
// the command list's shortcuts, Enter, and the keys that must not type.

enum class Key
{
    Other,     // a key that neither types nor matters here (F1, Shift alone, ...)
    Character, // a key that types a character and is not named below (digits, "+", "=", ...)
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // clang-format on
    Space,
    Enter,
    KeypadEnter,
    Tab,
    Backspace,
    Delete,
    KeypadDelete,
    Insert,
    Escape,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    F10,
};

// AltGr is not Ctrl+Alt here: a toolkit that reports it as both tells it apart.
struct Modifiers
{
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool altGr = false;

    friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

struct KeyPress
{
    Key key = Key::Other;
    Modifiers modifiers{};
    bool autoRepeat = false; // sent again by a key held down

    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// Whether the key, alone or with Shift, types text into a text control.
bool typesText(Key key);

// The keys of each command, the first being the one its hint shows; the
// keypad's Del counts as Del. Empty for none.
std::span<const KeyPress> commandKeys(EditCommand command);
// The command whose key this is; none when no command has it.
std::optional<EditCommand> commandOfKey(const KeyPress& key);
// A key as a menu writes it: "Ctrl+X", "Shift+Del", "Del".
std::string keyText(const KeyPress& key);

// What a result box does on its own keys, besides the editing commands:
// those of a plain multi-line text field, and nothing more (no line
// duplicated or transposed, no case changed, no zoom).
enum class BoxAction
{
    // The caret's movements; with Shift held, each selects on the way.
    CharLeft,
    CharRight,
    WordLeft,
    WordRight,
    LineUp,
    LineDown,
    LineStart,
    LineEnd,
    DocumentStart,
    DocumentEnd,
    PageUp,
    PageDown,
    // Edits.
    DeleteBack,
    DeleteWordLeft,
    DeleteWordRight,
    NewLine,
    Cancel, // drops a rectangular or extra selection
};

struct BoxKey
{
    KeyPress key;
    BoxAction action;
    bool selects = false; // a movement that extends the selection
};

// Every key of a result box with what it does: each movement by its key and
// by the same with Shift, then the edits. Both windows build their boxes'
// key maps from this, and the editing commands' from commandKeys.
std::span<const BoxKey> resultBoxKeys();

enum class KeyAction
{
    PassOn,      // the focused control takes the key as its own
    RunCommand,  // run `command` on the focused control; the key is used up
    Swallow,     // the key is used up and nothing happens
    ClickButton, // click `button` (as a mouse click would); the key is used up
    WindowMenu,  // the window's own menu key: the system opens that menu where it has
                 // one; the control must not take the key
    ContextMenu, // open the focused control's context menu, as the menu key does; a
                 // window whose system opens it on this key lets the key pass on
};

struct KeyOutcome
{
    KeyAction action = KeyAction::PassOn;
    std::optional<EditCommand> command{}; // what RunCommand runs; none for other actions
    std::optional<Control> button{};      // what ClickButton clicks; none for other actions

    static constexpr KeyOutcome runCommand(EditCommand command)
    {
        return {KeyAction::RunCommand, command, std::nullopt};
    }
    static constexpr KeyOutcome clickButton(Control button)
    {
        return {KeyAction::ClickButton, std::nullopt, button};
    }

    friend bool operator==(const KeyOutcome&, const KeyOutcome&) = default;
};

// The rules, in this order:
// - a command's key runs the command when it is available there; when it is
//   not, the key goes on to the control (Del with nothing selected deletes
//   the next character), except that the Copy keys on a folder list or a
//   button copy nothing;
// - Enter or the keypad's Enter, without Shift, Ctrl or Alt, clicks a
//   focused button, and in a path field clicks its pane's "取得", once: held
//   down, it does nothing more; in a result box it ends a line (the
//   control's own);
// - Alt+Space in a path field or a result box is the window's menu key, as
//   it is on the other controls, where the key goes on as it is;
// - Shift+F10 in a path field or a result box opens its context menu, as
//   Windows does;
// - a key that types, held with Ctrl or Alt (AltGr excepted), types nothing
//   into a path field or a result box;
// - every other key goes on to the control.
KeyOutcome keyOutcome(const KeyPress& key, const FocusedControl& focused, bool clipboardHasText);

// Esc, with no modifier, stops every folder read that runs, whichever control
// has the focus; while none runs it goes on as any other key.
bool stopsReads(const KeyPress& key);

} // namespace tombreli::window
