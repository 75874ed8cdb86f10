/*
 * Decides what a key press does before the focused control sees it. Static tables give each edit
 * command's keys and the result boxes' movement and edit keys. commandOfKey normalizes keypad keys
 * and drops auto-repeat before comparing whole KeyPress values, and keyOutcome applies its rules
 * in a fixed order, so an earlier rule wins. keyText writes a key as a menu shows it.
 */
#include "window/Keys.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace tombreli::window {

namespace {

constexpr Modifiers Ctrl{.ctrl = true};
constexpr Modifiers Shift{.shift = true};
constexpr Modifiers CtrlShift{.ctrl = true, .shift = true};
constexpr Modifiers Alt{.alt = true};
constexpr Modifiers AltShift{.shift = true, .alt = true};
constexpr Modifiers None{};

// The desktop's own keys for each command; the first is the one the menus show.
constexpr KeyPress CutKeys[] = {{Key::X, Ctrl}, {Key::Delete, Shift}};
constexpr KeyPress CopyKeys[] = {{Key::C, Ctrl}, {Key::Insert, Ctrl}};
constexpr KeyPress PasteKeys[] = {{Key::V, Ctrl}, {Key::Insert, Shift}};
constexpr KeyPress SelectAllKeys[] = {{Key::A, Ctrl}};
constexpr KeyPress UndoKeys[] = {{Key::Z, Ctrl}, {Key::Backspace, Alt}};
constexpr KeyPress DeleteKeys[] = {{Key::Delete, None}};
// Ctrl+Shift+Z differs from Ctrl+Z because KeyPress comparison takes in every modifier.
constexpr KeyPress RedoKeys[] = {{Key::Y, Ctrl}, {Key::Backspace, AltShift}, {Key::Z, CtrlShift}};

// The caret's movements by their keys; with Shift, they select.
struct MovementKey
{
    Key key;
    bool ctrl;
    BoxAction movement;
};
// Each row yields two entries in resultBoxKeys: one plain and one with Shift that selects.
constexpr MovementKey Movements[] = {
    {Key::Left, false, BoxAction::CharLeft},     {Key::Right, false, BoxAction::CharRight},
    {Key::Left, true, BoxAction::WordLeft},      {Key::Right, true, BoxAction::WordRight},
    {Key::Up, false, BoxAction::LineUp},         {Key::Down, false, BoxAction::LineDown},
    {Key::Home, false, BoxAction::LineStart},    {Key::End, false, BoxAction::LineEnd},
    {Key::Home, true, BoxAction::DocumentStart}, {Key::End, true, BoxAction::DocumentEnd},
    {Key::PageUp, false, BoxAction::PageUp},     {Key::PageDown, false, BoxAction::PageDown},
};

constexpr BoxKey BoxEdits[] = {
    {{Key::Backspace, None}, BoxAction::DeleteBack},
    {{Key::Backspace, Shift}, BoxAction::DeleteBack},
    {{Key::Backspace, Ctrl}, BoxAction::DeleteWordLeft},
    {{Key::Delete, Ctrl}, BoxAction::DeleteWordRight},
    {{Key::Enter, None}, BoxAction::NewLine},
    {{Key::Enter, Shift}, BoxAction::NewLine},
    {{Key::Escape, None}, BoxAction::Cancel},
};

std::vector<BoxKey> makeResultBoxKeys()
{
    std::vector<BoxKey> keys;
    for (const MovementKey& movement : Movements) {
        // Only ctrl is carried over, so no movement is listed with Alt or AltGr.
        const Modifiers held{.ctrl = movement.ctrl};
        Modifiers selecting = held;
        selecting.shift = true;
        keys.push_back({{movement.key, held}, movement.movement});
        // For example, {Left, false, CharLeft} gives Left as CharLeft and Shift+Left as CharLeft
        // with selects set. The 12 rows make 24 entries, and the seven edits follow for 31 in all.
        keys.push_back({{movement.key, selecting}, movement.movement, true});
    }
    keys.insert(keys.end(), std::begin(BoxEdits), std::end(BoxEdits));
    return keys;
}

// The keypad's keys are the main keys to the user.
KeyPress mainKey(KeyPress key)
{
    // The tables hold only presses with autoRepeat false, and == compares that field too, so a
    // held key would match nothing without this.
    key.autoRepeat = false;
    if (key.key == Key::KeypadDelete) {
        key.key = Key::Delete;
    } else if (key.key == Key::KeypadEnter) {
        key.key = Key::Enter;
    }
    return key;
}

std::string_view keyName(Key key)
{
    static constexpr std::string_view Letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                   "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                   "S", "T", "U", "V", "W", "X", "Y", "Z"};
    // Relies on A to Z being consecutive in Key.
    if (key >= Key::A && key <= Key::Z) {
        return Letters[static_cast<int>(key) - static_cast<int>(Key::A)];
    }
    switch (key) {
    case Key::Space:
        return "Space";
    case Key::Enter:
    case Key::KeypadEnter:
        return "Enter";
    case Key::Tab:
        return "Tab";
    case Key::Backspace:
        return "Backspace";
    case Key::Delete:
    case Key::KeypadDelete:
        return "Del";
    case Key::Insert:
        return "Ins";
    case Key::Escape:
        return "Esc";
    // Other keys give an empty name, so keyText of Ctrl+Left is just "Ctrl+".
    default:
        return {};
    }
}

} // namespace

bool typesText(Key key)
{
    // Enter, Tab and the other named keys are not counted as typing.
    return key == Key::Character || key == Key::Space || (key >= Key::A && key <= Key::Z);
}

std::span<const KeyPress> commandKeys(EditCommand command)
{
    switch (command) {
    case EditCommand::Cut:
        return CutKeys;
    case EditCommand::Copy:
        return CopyKeys;
    case EditCommand::Paste:
        return PasteKeys;
    case EditCommand::SelectAll:
        return SelectAllKeys;
    case EditCommand::Undo:
        return UndoKeys;
    case EditCommand::Delete:
        return DeleteKeys;
    case EditCommand::Redo:
        return RedoKeys;
    }
    // Reached only for a value outside EditCommand's enumerators.
    return {};
}

std::span<const BoxKey> resultBoxKeys()
{
    // Built once; the returned span points into this static vector and stays valid for the
    // program's life.
    static const std::vector<BoxKey> keys = makeResultBoxKeys();
    return keys;
}

std::optional<EditCommand> commandOfKey(const KeyPress& key)
{
    // The keypad's Del becomes Del, so Shift with the keypad's Del matches Cut's Shift+Del.
    const KeyPress pressed = mainKey(key);
    // The first command in AllEditCommands order whose list holds the key wins.
    for (const EditCommand command : AllEditCommands) {
        const std::span<const KeyPress> keys = commandKeys(command);
        if (std::find(keys.begin(), keys.end(), pressed) != keys.end()) {
            return command;
        }
    }
    return std::nullopt;
}

std::string keyText(const KeyPress& key)
{
    std::string text;
    // Modifiers are written in the fixed order Ctrl, Alt, Shift: {Backspace, Alt and Shift} gives
    // "Alt+Shift+Backspace".
    if (key.modifiers.ctrl) {
        text += "Ctrl+";
    }
    if (key.modifiers.alt) {
        text += "Alt+";
    }
    if (key.modifiers.shift) {
        text += "Shift+";
    }
    text += keyName(key.key);
    return text;
}

KeyOutcome keyOutcome(const KeyPress& key, const FocusedControl& focused, bool clipboardHasText)
{
    const std::optional<ControlKind> kind = focused.kind();
    // Command keys are checked first, so Ctrl+C or Ctrl+V never reach the typing rule below.
    if (const std::optional<EditCommand> command = commandOfKey(key)) {
        if (commandAvailable(*command, focused, clipboardHasText)) {
            return KeyOutcome::runCommand(*command);
        }
        // A list would copy its current name; here only the text controls copy.
        if (*command == EditCommand::Copy &&
            (kind == ControlKind::FolderList || kind == ControlKind::PushButton)) {
            return {KeyAction::Swallow};
        }
        return {KeyAction::PassOn};
    }
    const Modifiers& held = key.modifiers;
    // AltGr types; some hosts report it as Ctrl and Alt together.
    const bool ctrlOrAlt = (held.ctrl || held.alt) && !held.altGr;
    const bool pressesAButton = kind == ControlKind::PushButton || kind == ControlKind::PathField;
    // Enter in a folder list or a result box fails this test and passes on to the control.
    if (mainKey(key).key == Key::Enter && !ctrlOrAlt && !held.shift && pressesAButton) {
        // Held down, Enter must not press again and again, as Space does not.
        if (key.autoRepeat) {
            return {KeyAction::Swallow};
        }
        const Control button =
            kind == ControlKind::PushButton ? *focused.control : paneOf(*focused.control)->button;
        return KeyOutcome::clickButton(button);
    }
    // The modifiers must be exactly Shift; Ctrl+Shift+F10 passes on.
    if (key.key == Key::F10 && held == Modifiers{.shift = true} && kind && isTextControl(*kind)) {
        return {KeyAction::ContextMenu};
    }
    if (ctrlOrAlt && typesText(key.key) && kind && isTextControl(*kind)) {
        const bool altAlone = held.alt && !held.ctrl && !held.shift;
        // Alt+Space alone opens the window menu; any other such key (Alt+X, Ctrl+Space) is
        // swallowed.
        return {key.key == Key::Space && altAlone ? KeyAction::WindowMenu : KeyAction::Swallow};
    }
    return {KeyAction::PassOn};
}

bool stopsReads(const KeyPress& key)
{
    // Any modifier, Shift included, makes this false; autoRepeat is not looked at, so a held Esc
    // stops reads too.
    return key.key == Key::Escape && key.modifiers == Modifiers{};
}

} // namespace tombreli::window
