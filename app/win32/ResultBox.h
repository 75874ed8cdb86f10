#pragma once

#include "app/win32/ControlTip.h"
#include "window/EditCommands.h"
#include "window/Tips.h"

#include <Scintilla.h>
#include <functional>
#include <memory>
#include <optional>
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
    ~ResultBox();
    ResultBox(const ResultBox&) = delete;
    ResultBox& operator=(const ResultBox&) = delete;

    static void registerClass(HINSTANCE instance);
    static bool isResultBox(HWND window);
    // The box that a window is; nullptr for any other window.
    static ResultBox* from(HWND window);

    HWND handle() const { return m_window; }
    sptr_t execute(unsigned message, uptr_t wParam = 0, sptr_t lParam = 0) const;
    // Carries out an editing command on the box's text.
    void run(window::EditCommand command);

    // The whole text in one call, leaving nothing to undo. A fill that
    // Scintilla could not complete (out of memory) leaves the box empty and
    // raises window::BoxFillError.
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

    // The box's tip: `linesOf` gives the lines for the line under the
    // pointer, as the box shows it, or for the box where no line is. The
    // tip's font is the one the box is sent (WM_SETFONT).
    using TipLinesOf = std::function<window::TipLines(std::optional<std::string_view> line)>;
    void showTips(TipLinesOf linesOf);
    // The tip over a point of the box's client area, its lines ended with CR LF; empty for none.
    std::string tipAt(POINT point) const;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR data);
    void setWholeText(std::string_view utf8);

    HWND m_window;
    SciFnDirect m_function = nullptr;
    sptr_t m_pointer = 0;
    std::unique_ptr<ControlTip> m_tip;
};

} // namespace tombreli::win32
