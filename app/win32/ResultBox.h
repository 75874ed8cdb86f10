#pragma once

#include "window/EditCommands.h"

#include <Scintilla.h>
#include <string>
#include <string_view>
#include <windows.h>

namespace tombreli::win32 {

// A result box: a Scintilla editor set up as a plain memo. No margins, no
// lexer, no styles kept for the text, the window's font and the system's
// colours, both scroll bars, and only the keys a plain text field answers
// to. Its text is UTF-8. Scintilla is talked to through its direct function,
// one call a message, as its own documentation advises for a program that
// sends many.
class ResultBox
{
public:
    // The window class must be registered (registerClass) before the first box.
    ResultBox(HWND parent, int id, const RECT& place, const LOGFONTW& font);
    ResultBox(const ResultBox&) = delete;
    ResultBox& operator=(const ResultBox&) = delete;

    static void registerClass(HINSTANCE instance);
    static bool isResultBox(HWND window);

    HWND handle() const { return m_window; }
    sptr_t execute(unsigned message, uptr_t wParam = 0, sptr_t lParam = 0) const;
    // Carries out an editing command on the box's text.
    void run(window::EditCommand command);

    // The whole text in one call, leaving nothing to undo.
    void fill(std::string_view utf8);
    std::string text() const;
    // The text of the line under a point of the box's client area, without
    // its line break; false where no line is.
    bool lineAt(POINT point, std::string& line) const;
    // Text and selection for the command list.
    bool hasSelectedText() const;
    bool holdsText() const;
    bool canUndo() const;
    bool canRedo() const;

    void setFont(const LOGFONTW& font);

private:
    HWND m_window;
    SciFnDirect m_function = nullptr;
    sptr_t m_pointer = 0;
};

} // namespace tombreli::win32
