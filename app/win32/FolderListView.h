#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <windows.h>

namespace tombreli {
class FolderList;
}

namespace tombreli::win32 {

// A folder list's view: an owner-data list view (report mode, one column, no
// header, one selectable row) that asks for a row's text only when it draws
// the row, so that a million names cost no insertion each. Rows are drawn by
// the window (WM_DRAWITEM): their height and the name's indent are the form's.
class FolderListView
{
public:
    FolderListView(HWND parent, int id, const RECT& place, const FolderList& list);
    FolderListView(const FolderListView&) = delete;
    FolderListView& operator=(const FolderListView&) = delete;

    HWND handle() const { return m_window; }
    const FolderList& list() const { return m_list; }

    // The list was read again: the number of rows follows it, the selection
    // goes and the view scrolls back to the top.
    void showCount();
    // The row under a point of the view's client area; false where none is.
    bool rowAt(POINT point, std::size_t& row) const;
    bool rowRect(std::size_t row, RECT& rect) const;

    // Answers WM_MEASUREITEM and WM_DRAWITEM for this view; the window gives a row's text and its font.
    static void measure(MEASUREITEMSTRUCT& item, int itemHeight);
    void draw(const DRAWITEMSTRUCT& item, int textIndent, const std::wstring& text, HFONT font) const;

private:
    HWND m_window;
    const FolderList& m_list;
};

} // namespace tombreli::win32
