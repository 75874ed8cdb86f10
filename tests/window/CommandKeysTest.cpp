/*
 * Checks the window's keyboard and edit-command rules through plain functions, without creating a
 * window: the command list, when each edit command is available for a focused control, what a key
 * press turns into before the control sees it, the edit menu's entries and hints, and the keys a
 * result box handles. Each case builds plain values (a FocusedControl, a KeyPress, Modifiers) and
 * compares one function's result. commandKeys, commandOfKey and keyText are checked against each
 * other: every key a command lists must map back to that command, and a menu hint is the text of
 * the command's first key.
 */
#include "window/EditCommands.h"
#include "window/Keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tombreli::window {
namespace {

using enum Control;

// Modifier sets shared by the cases below; designated initializers leave every unnamed flag false,
// so Ctrl holds ctrl alone.
constexpr Modifiers Ctrl{.ctrl = true};
constexpr Modifiers Shift{.shift = true};
constexpr Modifiers CtrlShift{.ctrl = true, .shift = true};
constexpr Modifiers Alt{.alt = true};
constexpr Modifiers AltGr{.altGr = true};
// AltGr can arrive with ctrl and alt also set; the case named AltGr reported as Ctrl+Alt expects
// it to type like AltGr alone, not act as a Ctrl+Alt shortcut.
constexpr Modifiers CtrlAltGr{.ctrl = true, .alt = true, .altGr = true};

// A text control with text selected, with something to undo and to redo.
FocusedControl busyField(Control control)
{
    // The availability cases below read the four flags in this order: text selected, text present,
    // undo possible, redo possible.
    return {control, true, true, true, true};
}

TEST(CommandList, HoldsActionOneAndTheSixEditingCommandsInOrder)
{
    std::vector<std::string> names;
    for (const ListedCommand& command : commandList()) {
        names.emplace_back(command.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Action1", "EditCut1", "EditCopy1", "EditPaste1",
                                               "EditSelectAll1", "EditUndo1", "EditDelete1"}));
    // Action1 carries no edit command, so its optional is empty; the edit entries follow in list
    // order, which puts SelectAll at index 4.
    EXPECT_FALSE(commandList().front().command);
    EXPECT_EQ(commandList()[4].command, EditCommand::SelectAll);
}

struct Availability
{
    const char* what;
    EditCommand command;
    FocusedControl focused;
    bool clipboardHasText;
    bool available;
};

class CommandAvailability : public testing::TestWithParam<Availability>
{};

TEST_P(CommandAvailability, IsWorkedOutFromTheFocusedControl)
{
    const Availability& c = GetParam();
    // Streaming what after the check names the failing case in the test output.
    EXPECT_EQ(commandAvailable(c.command, c.focused, c.clipboardHasText), c.available) << c.what;
}

// Worked reading: {Edit1, true, true} has a selection and text, so Cut is available. {Edit2}, with
// every flag false, still allows Paste when the clipboard has text, while busyField(Edit2) with an
// empty clipboard does not. A list, a button, a frame or std::nullopt makes the command
// unavailable even with every flag true.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandAvailability,
    testing::Values(
        Availability{"cut, selection", EditCommand::Cut, {Edit1, true, true}, false, true},
        Availability{"cut, no selection", EditCommand::Cut, {Edit1, false, true}, true, false},
        Availability{"copy in a box", EditCommand::Copy, {Memo2, true, true}, false, true},
        Availability{"delete, no selection", EditCommand::Delete, {Memo1, false, true}, true, false},
        Availability{"paste, clipboard text", EditCommand::Paste, {Edit2}, true, true},
        Availability{"paste, clipboard empty", EditCommand::Paste, busyField(Edit2), false, false},
        Availability{"select all, text", EditCommand::SelectAll, {Memo3, false, true}, false, true},
        Availability{"select all, empty", EditCommand::SelectAll, {Memo3}, true, false},
        Availability{"undo", EditCommand::Undo, {Memo1, false, false, true}, false, true},
        Availability{"nothing to undo", EditCommand::Undo, {Memo1, true, true, false, true}, true, false},
        Availability{"redo", EditCommand::Redo, {Edit1, false, false, false, true}, false, true},
        Availability{"list", EditCommand::Copy, busyField(FileListBox1), true, false},
        Availability{"button", EditCommand::Paste, busyField(Button3), true, false},
        Availability{"frame", EditCommand::SelectAll, busyField(GroupBox3), true, false},
        Availability{"nothing focused", EditCommand::Paste, {std::nullopt, true, true}, true, false}));

struct KeyCase
{
    const char* what;
    KeyPress key;
    FocusedControl focused;
    KeyOutcome outcome;
};

class KeyRules : public testing::TestWithParam<KeyCase>
{};

TEST_P(KeyRules, DecideWhatAKeyDoesBeforeTheControlSeesIt)
{
    const KeyCase& c = GetParam();
    // The last argument is true in every case here; the sweep further down passes false.
    EXPECT_EQ(keyOutcome(c.key, c.focused, true), c.outcome) << c.what;
}

// PassOn, the default outcome, lets the key go on to the focused control; Swallow drops it;
// WindowMenu hands it to the window's menu.
constexpr KeyOutcome PassOn{};
constexpr KeyOutcome Swallow{KeyAction::Swallow};
constexpr KeyOutcome WindowMenu{KeyAction::WindowMenu};
// Small wrappers so each case below reads as the outcome it expects: run a command, or click a
// given button.
constexpr KeyOutcome run(EditCommand command)
{
    return KeyOutcome::runCommand(command);
}
constexpr KeyOutcome click(Control button)
{
    return KeyOutcome::clickButton(button);
}

// The cases fix the rules. A command key runs its command only when that command is available;
// otherwise it passes on in a text control but is swallowed on a list or a button. Enter clicks
// the focused button, or the button of the focused path field's pane (Edit1 gives Button1). A
// KeyPress whose third field is true is a held key: a held Enter is swallowed on a button or field
// but passes on in a box. Ctrl or Alt with a typing key is swallowed in a text control, except
// Alt+Space, which opens the window's menu.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyRules,
    testing::Values(
        KeyCase{"Ctrl+C, selection", {Key::C, Ctrl}, busyField(Memo1), run(EditCommand::Copy)},
        KeyCase{"Ctrl+Insert copies too", {Key::Insert, Ctrl}, busyField(Edit1), run(EditCommand::Copy)},
        KeyCase{"Ctrl+C, no selection", {Key::C, Ctrl}, {Memo1, false, true}, PassOn},
        KeyCase{"Ctrl+C on a list copies nothing", {Key::C, Ctrl}, busyField(FileListBox1), Swallow},
        KeyCase{"Ctrl+Insert on a list", {Key::Insert, Ctrl}, busyField(FileListBox2), Swallow},
        KeyCase{"Ctrl+C on a button", {Key::C, Ctrl}, busyField(Button1), Swallow},
        KeyCase{"Ctrl+A on a list is the list's", {Key::A, Ctrl}, busyField(FileListBox1), PassOn},
        KeyCase{"Del, selection", {Key::Delete, {}}, busyField(Edit2), run(EditCommand::Delete)},
        KeyCase{"keypad Del is Del", {Key::KeypadDelete, {}}, busyField(Memo3), run(EditCommand::Delete)},
        KeyCase{"Del, no selection: the next character", {Key::Delete, {}}, {Edit2, false, true}, PassOn},
        KeyCase{"Ctrl+Z, nothing to undo", {Key::Z, Ctrl}, {Memo2, true, true}, PassOn},
        KeyCase{"Ctrl+Y redoes", {Key::Y, Ctrl}, busyField(Edit1), run(EditCommand::Redo)},
        KeyCase{"Ctrl+Shift+Z redoes", {Key::Z, CtrlShift}, busyField(Memo1), run(EditCommand::Redo)},
        KeyCase{"Ctrl+Shift+Z, nothing to redo", {Key::Z, CtrlShift}, {Memo1, true, true}, PassOn},
        KeyCase{"Shift+Del cuts", {Key::Delete, Shift}, busyField(Memo1), run(EditCommand::Cut)},
        KeyCase{"Enter on a button", {Key::Enter, {}}, {Button2}, click(Button2)},
        KeyCase{"keypad Enter on a button", {Key::KeypadEnter, {}}, {Button3}, click(Button3)},
        KeyCase{"Enter in a path field: its pane's 取得", {Key::Enter, {}}, {Edit1}, click(Button1)},
        KeyCase{"keypad Enter in the second field", {Key::KeypadEnter, {}}, {Edit2}, click(Button2)},
        KeyCase{"Shift+Enter in a field", {Key::Enter, Shift}, {Edit2}, PassOn},
        KeyCase{"Enter held down on a button", {Key::Enter, {}, true}, {Button1}, Swallow},
        KeyCase{"Enter held down in a field", {Key::KeypadEnter, {}, true}, {Edit1}, Swallow},
        KeyCase{"Enter held down in a box", {Key::Enter, {}, true}, busyField(Memo1), PassOn},
        KeyCase{"Alt+Shift+Backspace redoes",
                {Key::Backspace, {.shift = true, .alt = true}},
                busyField(Memo2),
                run(EditCommand::Redo)},
        KeyCase{"Enter in a box ends a line", {Key::Enter, {}}, busyField(Memo2), PassOn},
        KeyCase{"Enter on a list", {Key::Enter, {}}, {FileListBox1}, PassOn},
        KeyCase{"Ctrl+Enter on a button", {Key::Enter, Ctrl}, {Button1}, PassOn},
        KeyCase{"Ctrl+1 in a box", {Key::Character, Ctrl}, busyField(Memo1), Swallow},
        KeyCase{"Alt+A in a field", {Key::A, Alt}, busyField(Edit1), Swallow},
        KeyCase{"Ctrl+Space in a box", {Key::Space, Ctrl}, busyField(Memo3), Swallow},
        KeyCase{"Alt+Space in a field: the window's menu", {Key::Space, Alt}, busyField(Edit1), WindowMenu},
        KeyCase{"Alt+Space in a box: the window's menu", {Key::Space, Alt}, busyField(Memo2), WindowMenu},
        KeyCase{"Alt+Shift+Space in a field", {Key::Space, {.shift = true, .alt = true}}, {Edit2}, Swallow},
        KeyCase{"Alt+Space on a list goes on", {Key::Space, Alt}, {FileListBox2}, PassOn},
        KeyCase{"AltGr types", {Key::Character, AltGr}, busyField(Memo1), PassOn},
        KeyCase{"AltGr reported as Ctrl+Alt types", {Key::Q, CtrlAltGr}, busyField(Edit2), PassOn},
        KeyCase{"Ctrl+Left moves", {Key::Left, Ctrl}, busyField(Memo1), PassOn},
        KeyCase{"Ctrl+Backspace deletes a word", {Key::Backspace, Ctrl}, busyField(Edit1), PassOn},
        KeyCase{"a plain letter types", {Key::Q, {}}, busyField(Memo1), PassOn},
        KeyCase{"Ctrl+1 on a list is the list's", {Key::Character, Ctrl}, {FileListBox1}, PassOn}));

TEST(KeyRules, NoKeyHeldWithCtrlOrAltTypesIntoATextControl)
{
    // The typing keys are any character, Space and the letters; the loop relies on Key::A through
    // Key::Z being consecutive enum values.
    std::vector<Key> typing{Key::Character, Key::Space};
    for (int k = static_cast<int>(Key::A); k <= static_cast<int>(Key::Z); ++k) {
        typing.push_back(static_cast<Key>(k));
    }
    // Focusing {control} leaves every flag false, so no command is available and a command's key
    // must pass on rather than run.
    for (const Control control : {Edit1, Edit2, Memo1, Memo2, Memo3}) {
        for (const Key key : typing) {
            // Shift+Alt is spelled out because no named set holds it; AltGr is left out because it
            // types.
            for (const Modifiers held : {Ctrl, CtrlShift, Alt, Modifiers{.shift = true, .alt = true}}) {
                // Nothing to undo, select, paste or cut: a command's key that is not
                // available goes on to the control, which then does nothing either.
                const KeyPress press{key, held};
                const KeyOutcome outcome = keyOutcome(press, {control}, false);
                if (commandOfKey(press)) {
                    EXPECT_EQ(outcome, PassOn);
                } else if (key == Key::Space && held == Alt) {
                    // Not typed either: the window's menu key.
                    EXPECT_EQ(outcome, WindowMenu);
                } else {
                    // The key is streamed as its number so the output names the failing key.
                    EXPECT_EQ(outcome, Swallow) << static_cast<int>(key);
                }
            }
        }
    }
}

TEST(EditMenu, ShowsATextFieldsEntriesWithTheirFirstKeys)
{
    std::vector<std::string> shown;
    for (const MenuEntry& entry : editMenu()) {
        // Separators have empty words and an empty hint, so they show as empty strings; otherwise
        // a tab joins the words to the hint.
        shown.push_back(std::string(entry.words) + (entry.hint.empty() ? "" : "\t" + entry.hint));
        if (entry.command) {
            // Only a command's first key is shown, so Cut shows Ctrl+X and Redo shows Ctrl+Y,
            // although Shift+Del and Ctrl+Shift+Z also reach them.
            EXPECT_EQ(entry.hint, keyText(commandKeys(*entry.command).front()));
        }
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"元に戻す(&U)\tCtrl+Z", "やり直す(&R)\tCtrl+Y", "",
                                        "切り取り(&T)\tCtrl+X", "コピー(&C)\tCtrl+C", "貼り付け(&P)\tCtrl+V",
                                        "削除\tDel", "", "すべてを選択\tCtrl+A"}));
}

TEST(EditMenu, EveryCommandHasItsKeysAndNoKeyServesTwo)
{
    // seen collects keys across all commands, so a key bound to two commands fails the count check
    // at its second appearance.
    std::vector<KeyPress> seen;
    for (const EditCommand command :
         {EditCommand::Cut, EditCommand::Copy, EditCommand::Paste, EditCommand::SelectAll, EditCommand::Undo,
          EditCommand::Delete, EditCommand::Redo}) {
        // ASSERT stops the test at the first command that has no key at all.
        ASSERT_FALSE(commandKeys(command).empty());
        for (const KeyPress& key : commandKeys(command)) {
            EXPECT_EQ(commandOfKey(key), command);
            EXPECT_EQ(std::count(seen.begin(), seen.end(), key), 0);
            seen.push_back(key);
        }
    }
    // keyText writes the modifiers before the key, Ctrl before Shift, and shortens Insert to Ins.
    EXPECT_EQ(keyText({Key::Insert, Shift}), "Shift+Ins");
    EXPECT_EQ(keyText({Key::Z, CtrlShift}), "Ctrl+Shift+Z");
}

TEST(ResultBoxKeys, AreAPlainTextFieldsEachWithOneAction)
{
    const std::span<const BoxKey> keys = resultBoxKeys();
    std::vector<KeyPress> seen;
    for (const BoxKey& key : keys) {
        // No key may appear twice in the box's table.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), key.key), 0) << keyText(key.key);
        seen.push_back(key.key);
        // The commands' keys are the command list's, never a box's own.
        EXPECT_EQ(commandOfKey(key.key), std::nullopt) << keyText(key.key);
        // A key that selects is its movement's key with Shift.
        if (key.selects) {
            // For a selecting key such as Ctrl+Shift+Left, clearing Shift gives Ctrl+Left, which
            // must be listed as non-selecting with the same action, WordLeft.
            KeyPress moves = key.key;
            moves.modifiers.shift = false;
            const auto found = std::find_if(keys.begin(), keys.end(), [&](const BoxKey& other) {
                return other.key == moves && !other.selects;
            });
            ASSERT_NE(found, keys.end()) << keyText(key.key);
            EXPECT_EQ(found->action, key.action) << keyText(key.key);
        }
    }
    // Looks up a pressed key by a linear scan and returns the first matching entry's action and
    // whether it selects, or nullopt when the box has no such key.
    const auto actionOf = [&](KeyPress pressed) -> std::optional<std::pair<BoxAction, bool>> {
        for (const BoxKey& key : keys) {
            if (key.key == pressed) {
                return std::pair(key.action, key.selects);
            }
        }
        return std::nullopt;
    };
    EXPECT_EQ(actionOf({Key::Home, Ctrl}), std::pair(BoxAction::DocumentStart, false));
    EXPECT_EQ(actionOf({Key::Left, CtrlShift}), std::pair(BoxAction::WordLeft, true));
    EXPECT_EQ(actionOf({Key::PageDown, Shift}), std::pair(BoxAction::PageDown, true));
    // Shift does not always select: Shift+Backspace deletes backward and Shift+Enter starts a new
    // line, and neither selects.
    EXPECT_EQ(actionOf({Key::Backspace, Shift}), std::pair(BoxAction::DeleteBack, false));
    EXPECT_EQ(actionOf({Key::Delete, Ctrl}), std::pair(BoxAction::DeleteWordRight, false));
    EXPECT_EQ(actionOf({Key::Enter, Shift}), std::pair(BoxAction::NewLine, false));
    // Scintilla's own keys that a text field lacks: no line duplicated, no zoom.
    EXPECT_EQ(actionOf({Key::D, Ctrl}), std::nullopt);
    EXPECT_EQ(actionOf({Key::Character, Ctrl}), std::nullopt);
    EXPECT_EQ(actionOf({Key::Up, Ctrl}), std::nullopt);
    // Every movement by its key and with Shift, then five edits by seven keys.
    EXPECT_EQ(keys.size(), 12u * 2u + 7u);
}

} // namespace
} // namespace tombreli::window
