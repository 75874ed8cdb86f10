/*
 * Holds the command list and the text controls' context menu as constant tables. It decides, from
 * what the focused control reports, whether an editing command may run. The menu is built from the
 * Menu table, without Redo when the control does not redo, and each command is given the text of
 * its first key from commandKeys as its hint.
 */
#include "window/EditCommands.h"

#include "window/Keys.h"

#include <vector>

namespace tombreli::window {

namespace {

// Kept in the order of ActionList1; commandList returns this array as it is.
constexpr std::array<ListedCommand, 7> Commands{{
    {"Action1", std::nullopt, "Action1"},
    {"EditCut1", EditCommand::Cut, "切り取り"},
    {"EditCopy1", EditCommand::Copy, "コピー"},
    {"EditPaste1", EditCommand::Paste, "貼り付け"},
    {"EditSelectAll1", EditCommand::SelectAll, "すべて選択"},
    {"EditUndo1", EditCommand::Undo, "元に戻す"},
    {"EditDelete1", EditCommand::Delete, "削除"},
}};

// A text field's own menu on the desktop, in its words; the hints are the
// commands' first keys.
struct MenuWords
{
    std::optional<EditCommand> command;
    std::string_view words;
};
// An entry with no command and no words is a separator.
constexpr MenuWords Menu[] = {
    {EditCommand::Undo, "元に戻す(&U)"},
    {EditCommand::Redo, "やり直す(&R)"},
    {std::nullopt, ""},
    {EditCommand::Cut, "切り取り(&T)"},
    {EditCommand::Copy, "コピー(&C)"},
    {EditCommand::Paste, "貼り付け(&P)"},
    {EditCommand::Delete, "削除"},
    {std::nullopt, ""},
    {EditCommand::SelectAll, "すべてを選択"},
};

std::vector<MenuEntry> makeMenu(bool redoes)
{
    std::vector<MenuEntry> entries;
    for (const MenuWords& entry : Menu) {
        if (entry.command == EditCommand::Redo && !redoes) {
            continue;
        }
        // Separators and commands without keys keep an empty hint.
        std::string hint;
        if (entry.command && !commandKeys(*entry.command).empty()) {
            hint = keyText(commandKeys(*entry.command).front());
        }
        entries.push_back({entry.command, entry.words, hint});
    }
    return entries;
}

} // namespace

const std::array<ListedCommand, 7>& commandList()
{
    return Commands;
}

std::optional<ControlKind> FocusedControl::kind() const
{
    return control ? std::optional(kindOf(*control)) : std::nullopt;
}

bool commandAvailable(EditCommand command, const FocusedControl& focused, bool clipboardHasText)
{
    const std::optional<ControlKind> kind = focused.kind();
    // No focused control, or one that does not hold text, allows no command at all.
    if (!kind || !isTextControl(*kind)) {
        return false;
    }
    switch (command) {
    case EditCommand::Cut:
    case EditCommand::Copy:
    case EditCommand::Delete:
        return focused.hasSelection;
    case EditCommand::Paste:
        return clipboardHasText;
    case EditCommand::SelectAll:
        return focused.hasText;
    case EditCommand::Undo:
        return focused.canUndo;
    case EditCommand::Redo:
        return focused.canRedo;
    }
    // Reached by no listed enumerator; it keeps every path returning a value.
    return false;
}

std::span<const MenuEntry> editMenu(bool redoes)
{
    // Both variants are built on the first call and kept for the program's life, so the spans
    // returned stay valid.
    static const std::vector<MenuEntry> entries = makeMenu(true);
    static const std::vector<MenuEntry> withoutRedo = makeMenu(false);
    return redoes ? entries : withoutRedo;
}

} // namespace tombreli::window
