#include "app/win32/FolderListView.h"

#include "core/FolderList.h"

#include <algorithm>
#include <commctrl.h>
#include <limits>
#include <stdexcept>

namespace tombreli::win32 {

FolderListView::FolderListView(HWND parent, int id, const RECT& place, const FolderList& list)
    : m_window(CreateWindowExW(
          WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_CLIPSIBLINGS | LVS_REPORT | LVS_OWNERDATA |
              LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
          place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
          reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr))
    , m_list(list)
{
    if (m_window == nullptr) {
        throw std::runtime_error("the list view could not be made");
    }
    // One column as wide as the view, less a vertical scroll bar: names never scroll sideways.
    RECT client{};
    GetClientRect(m_window, &client);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = std::max(0, static_cast<int>(client.right) - GetSystemMetrics(SM_CXVSCROLL));
    ListView_InsertColumn(m_window, 0, &column);
    ListView_SetExtendedListViewStyle(m_window, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
}

void FolderListView::showCount()
{
    // A view counts its rows in an int.
    const auto count =
        static_cast<int>(std::min<std::size_t>(m_list.Count(), std::numeric_limits<int>::max()));
    ListView_SetItemState(m_window, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemCountEx(m_window, count, 0);
    if (count > 0) {
        ListView_EnsureVisible(m_window, 0, FALSE);
    }
    InvalidateRect(m_window, nullptr, TRUE);
}

bool FolderListView::rowAt(POINT point, std::size_t& row) const
{
    LVHITTESTINFO hit{};
    hit.pt = point;
    const int found = ListView_HitTest(m_window, &hit);
    if (found < 0 || (hit.flags & LVHT_ONITEM) == 0) {
        return false;
    }
    row = static_cast<std::size_t>(found);
    return row < m_list.Count();
}

bool FolderListView::rowRect(std::size_t row, RECT& rect) const
{
    return ListView_GetItemRect(m_window, static_cast<int>(row), &rect, LVIR_BOUNDS) != FALSE;
}

void FolderListView::measure(MEASUREITEMSTRUCT& item, int itemHeight)
{
    item.itemHeight = static_cast<UINT>(itemHeight);
}

void FolderListView::draw(const DRAWITEMSTRUCT& item, int textIndent, const std::wstring& text,
                          HFONT font) const
{
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    RECT row = item.rcItem;
    RECT client{};
    GetClientRect(m_window, &client);
    row.right = std::max(row.right, client.right);
    FillRect(item.hDC, &row, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT textRect = row;
    textRect.left += textIndent;
    HGDIOBJ oldFont = SelectObject(item.hDC, font);
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &textRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(item.hDC, oldFont);
    if ((item.itemState & ODS_FOCUS) != 0 && GetFocus() == m_window) {
        DrawFocusRect(item.hDC, &row);
    }
}

} // namespace tombreli::win32
