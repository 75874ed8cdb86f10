#pragma once

#include "app/win32/ControlTip.h"
#include "window/FormDesign.h"

#include <cstddef>
#include <memory>
#include <string>
#include <windows.h>

namespace tombreli {
class FolderList;
}

namespace tombreli::window {
class WindowState;
}

namespace tombreli::win32 {

// A folder list's view: an owner-data list view (report mode, one column, no
// header, one selectable row) that asks for a row's text only when it draws
// the row, so that a million names cost no insertion each. It draws and
// measures its own rows (WM_DRAWITEM and WM_MEASUREITEM, reflected to it by
// its parent) in the font it is sent (WM_SETFONT), each name as shown
// (DisplayName) the form's indent in, and tips its own rows.
class FolderListView
{
public:
    // `list` is FileListBox1 or FileListBox2 of `state`; `rowHeight` is the
    // form's row height as laid out at load.
    FolderListView(HWND parent, int id, const RECT& place, const window::WindowState& state,
                   window::Control list, int rowHeight);
    ~FolderListView();
    FolderListView(const FolderListView&) = delete;
    FolderListView& operator=(const FolderListView&) = delete;

    HWND handle() const { return m_window; }
    const FolderList& list() const;

    // The list was read again: the number of rows follows it, the selection
    // goes and the view scrolls back to the top.
    void showCount();
    // The row under a point of the view's client area; false where none is.
    bool rowAt(POINT point, std::size_t& row) const;
    bool rowRect(std::size_t row, RECT& rect) const;
    // The tip over a point of the view's client area, its lines ended with CR LF; empty for none.
    std::string tipAt(POINT point) const;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR data);
    void draw(const DRAWITEMSTRUCT& item) const;
    window::TipLines tipLines(POINT point) const;

    HWND m_window;
    const window::WindowState& m_state;
    window::Control m_list;
    int m_rowHeight;
    HFONT m_font = nullptr;
    std::unique_ptr<ControlTip> m_tip;
};

} // namespace tombreli::win32
