#include "app/win32/FolderListView.h"

#include "app/win32/Reflect.h"
#include "app/win32/WideText.h"
#include "core/DisplayName.h"
#include "core/FolderList.h"
#include "window/WindowState.h"

#include <algorithm>
#include <commctrl.h>
#include <limits>
#include <stdexcept>

namespace tombreli::win32 {

FolderListView::FolderListView(HWND parent, int id, const RECT& place, const window::WindowState& state,
                               window::Control list, int rowHeight)
    : m_window(CreateWindowExW(
          WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_CLIPSIBLINGS | LVS_REPORT | LVS_OWNERDATA |
              LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
          place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
          reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr))
    , m_state(state)
    , m_list(list)
    , m_rowHeight(rowHeight)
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
    SetWindowSubclass(m_window, &FolderListView::procedure, 0, reinterpret_cast<DWORD_PTR>(this));
    // It measured its rows as it was made, before it could answer for itself;
    // told that it was sized, it measures them again.
    WINDOWPOS position{m_window,
                       nullptr,
                       place.left,
                       place.top,
                       place.right - place.left,
                       place.bottom - place.top,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE};
    SendMessageW(m_window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    // A row is told from another by its number; "-" where there is none.
    m_tip = std::make_unique<ControlTip>(
        m_window,
        [this](POINT point) {
            std::size_t row = 0;
            return rowAt(point, row) ? std::to_string(row) : std::string("-");
        },
        [this](POINT point) { return tipLines(point); });
}

FolderListView::~FolderListView()
{
    if (IsWindow(m_window) != FALSE) {
        RemoveWindowSubclass(m_window, &FolderListView::procedure, 0);
    }
}

const FolderList& FolderListView::list() const
{
    return m_state.list(m_list);
}

LRESULT CALLBACK FolderListView::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR data)
{
    auto& view = *reinterpret_cast<FolderListView*>(data);
    LRESULT result = 0;
    if (view.m_tip && view.m_tip->handle(message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
    case ReflectedBase + WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(view.m_rowHeight);
        return TRUE;
    case ReflectedBase + WM_DRAWITEM:
        view.draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_SETFONT: {
        // The rows are drawn in it, measured again as the view takes it, and so is the tip.
        view.m_font = reinterpret_cast<HFONT>(wParam);
        RECT client{};
        GetClientRect(GetAncestor(window, GA_ROOT), &client);
        view.m_tip->setFont(view.m_font, client.right);
        break;
    }
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

void FolderListView::showCount()
{
    // A view counts its rows in an int.
    const auto count =
        static_cast<int>(std::min<std::size_t>(list().Count(), std::numeric_limits<int>::max()));
    // Emptied first, so that clearing the selection visits no row: wine's
    // view visits every row it has, a second for a million.
    ListView_SetItemCountEx(m_window, 0, 0);
    ListView_SetItemState(m_window, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemCountEx(m_window, count, 0);
    if (count > 0) {
        ListView_EnsureVisible(m_window, 0, FALSE);
    }
    InvalidateRect(m_window, nullptr, TRUE);
}

bool FolderListView::rowAt(POINT point, std::size_t& row) const
{
    // By the rows' place, across the whole width: the view's own hit test
    // finds a row only within its column, which leaves room for a scroll bar
    // that may not be there, so the end of a long name cut off at the edge
    // had no row under it.
    RECT client{};
    GetClientRect(m_window, &client);
    const int top = ListView_GetTopIndex(m_window);
    RECT first{};
    if (list().Count() == 0 || point.x < client.left || point.x >= client.right || point.y < client.top ||
        point.y >= client.bottom || top < 0 || !rowRect(static_cast<std::size_t>(top), first) ||
        first.bottom <= first.top || point.y < first.top) {
        return false;
    }
    row = static_cast<std::size_t>(top) +
          static_cast<std::size_t>((point.y - first.top) / (first.bottom - first.top));
    return row < list().Count();
}

bool FolderListView::rowRect(std::size_t row, RECT& rect) const
{
    return ListView_GetItemRect(m_window, static_cast<int>(row), &rect, LVIR_BOUNDS) != FALSE;
}

std::string FolderListView::tipAt(POINT point) const
{
    return m_tip->textAt(point);
}

window::TipLines FolderListView::tipLines(POINT point) const
{
    std::size_t row = 0;
    if (!rowAt(point, row)) {
        return m_state.listTip(m_list, std::nullopt, false);
    }
    // The whole name when its row cuts it off.
    const std::wstring text = wideText(displayName(list().item(row)));
    RECT client{};
    GetClientRect(m_window, &client);
    HDC context = GetDC(m_window);
    HGDIOBJ old = SelectObject(context, m_font);
    SIZE extent{};
    GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(context, old);
    ReleaseDC(m_window, context);
    return m_state.listTip(m_list, row, window::cutsOffInList(extent.cx, client.right));
}

void FolderListView::draw(const DRAWITEMSTRUCT& item) const
{
    std::wstring text;
    if (item.itemID < list().Count()) {
        text = wideText(displayName(list().item(item.itemID)));
    }
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    RECT row = item.rcItem;
    RECT client{};
    GetClientRect(m_window, &client);
    row.right = std::max(row.right, client.right);
    FillRect(item.hDC, &row, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT textRect = row;
    textRect.left += window::ListTextIndent;
    HGDIOBJ oldFont = SelectObject(item.hDC, m_font);
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &textRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(item.hDC, oldFont);
    if ((item.itemState & ODS_FOCUS) != 0 && GetFocus() == m_window) {
        DrawFocusRect(item.hDC, &row);
    }
}

} // namespace tombreli::win32
