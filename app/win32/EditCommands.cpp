/*
 * Carries out the editing commands for a focused path field or result box, and builds their
 * context menu. describeControl gathers the selection, text and undo state: a path field answers
 * edit-control messages, and a result box answers through ResultBox. window::commandAvailable
 * decides from that state and the clipboard whether a command may run. runEditCommand hands a
 * result box its command and sends a field the matching message from the table. Fields are
 * subclassed so that their right-click goes to the parent, which can then use chooseFromEditMenu.
 */
#include "app/win32/EditCommands.h"

#include "app/win32/ResultBox.h"
#include "app/win32/WideText.h"
#include "window/FormDesign.h"

#include <commctrl.h>
#include <string>
#include <windowsx.h>

namespace tombreli::win32 {

namespace {

// An edit control's messages for the editing commands. A single-line field keeps no redo.
struct FieldMessage
{
    window::EditCommand command;
    UINT message;
    LPARAM lParam;
};

// EM_SETSEL with 0 and -1 selects all the text. Redo has no entry, so nothing is sent for it to a
// field.
constexpr FieldMessage FieldMessages[] = {
    {window::EditCommand::Cut, WM_CUT, 0},     {window::EditCommand::Copy, WM_COPY, 0},
    {window::EditCommand::Paste, WM_PASTE, 0}, {window::EditCommand::SelectAll, EM_SETSEL, -1},
    {window::EditCommand::Undo, EM_UNDO, 0},   {window::EditCommand::Delete, WM_CLEAR, 0},
};

LRESULT CALLBACK fieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // The field's built-in menu is replaced: the parent gets WM_CONTEXTMENU with the field as
    // wParam and the same point.
    if (message == WM_CONTEXTMENU) {
        return SendMessageW(GetParent(field), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(field), lParam);
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

} // namespace

window::FocusedControl describeControl(HWND control, std::optional<window::Control> which)
{
    window::FocusedControl focused;
    focused.control = which;
    if (!which) {
        // With no control known, every flag keeps its default.
        return focused;
    }
    switch (window::kindOf(*which)) {
    case window::ControlKind::PathField: {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        // EM_GETSEL gives equal start and end when there is only a caret.
        focused.hasSelection = start != end;
        focused.hasText = GetWindowTextLengthW(control) > 0;
        focused.canUndo = SendMessageW(control, EM_CANUNDO, 0, 0) != 0;
        break;
    }
    case window::ControlKind::ResultBox:
        // from gives null for a handle that is not a result box, and the flags then stay at their
        // defaults.
        if (const ResultBox* memo = ResultBox::from(control)) {
            focused.hasSelection = memo->hasSelectedText();
            focused.hasText = memo->holdsText();
            focused.canUndo = memo->canUndo();
            focused.canRedo = memo->canRedo();
        }
        break;
    default:
        break;
    }
    return focused;
}

bool clipboardHoldsText()
{
    return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE ||
           IsClipboardFormatAvailable(CF_TEXT) != FALSE;
}

void runEditCommand(window::EditCommand command, HWND control, std::optional<window::Control> which)
{
    // This is the same test the menu uses to gray its items, so an unavailable command does
    // nothing however it arrives.
    if (!window::commandAvailable(command, describeControl(control, which), clipboardHoldsText())) {
        return;
    }
    if (ResultBox* memo = ResultBox::from(control)) {
        memo->run(command);
        return;
    }
    // Commands with no table entry send nothing.
    for (const FieldMessage& entry : FieldMessages) {
        if (entry.command == command) {
            SendMessageW(control, entry.message, 0, entry.lParam);
        }
    }
}

std::optional<window::EditCommand> chooseFromEditMenu(HWND control, std::optional<window::Control> which,
                                                      LPARAM at, HWND owner)
{
    // Only text controls get the menu; for any other control the caller gets nothing back.
    if (!which || !window::isTextControl(window::kindOf(*which))) {
        return std::nullopt;
    }
    // The focus is set first, so the state is read from this control and the chosen command runs
    // on it.
    SetFocus(control);
    const window::FocusedControl focused = describeControl(control, which);
    const bool clipboard = clipboardHoldsText();
    HMENU menu = CreatePopupMenu();
    for (const window::MenuEntry& entry : window::editMenu()) {
        if (!entry.command) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        std::string words(entry.words);
        if (!entry.hint.empty()) {
            words += '\t' + entry.hint;
        }
        const UINT state =
            window::commandAvailable(*entry.command, focused, clipboard) ? MF_ENABLED : MF_GRAYED;
        // Item ids are the command's value plus one, because TPM_RETURNCMD returns 0 when the menu
        // is dismissed. For example, a command valued 0 gets id 1.
        AppendMenuW(menu, MF_STRING | state, 1 + static_cast<UINT_PTR>(*entry.command),
                    wideText(words).c_str());
    }
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    // An lParam of -1 means the menu was opened from the keyboard, so it is placed at the
    // control's top-left corner.
    if (at == -1) {
        point = {0, 0};
        ClientToScreen(control, &point);
    }
    const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, point.x, point.y,
                                      0, owner, nullptr);
    DestroyMenu(menu);
    // The id is mapped back to its command; 0 or any other id gives nothing.
    for (const window::EditCommand command : window::AllEditCommands) {
        if (chosen == 1 + static_cast<int>(command)) {
            return command;
        }
    }
    return std::nullopt;
}

void passContextMenuToParent(HWND field)
{
    // The subclass id and data are both 0 because fieldProcedure uses neither.
    SetWindowSubclass(field, &fieldProcedure, 0, 0);
}

} // namespace tombreli::win32
