/*
 * Sends a parent's drawing, measuring and notification messages back to the control they name, as
 * ReflectedBase plus the message, and gives the control's answer as the parent's.
 */
#include "app/win32/Reflect.h"

namespace tombreli::win32 {

bool reflectToControl(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    HWND control = nullptr;
    switch (message) {
    case WM_DRAWITEM:
        control = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
        break;
    case WM_MEASUREITEM:
        // Told before the control may know its own handle: found by its id.
        control =
            GetDlgItem(parent, static_cast<int>(reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlID));
        break;
    case WM_NOTIFY:
        control = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
        break;
    default:
        return false;
    }
    // A control that is not the parent's own child is left to the parent's usual handling.
    if (control == nullptr || GetParent(control) != parent) {
        return false;
    }
    result = SendMessageW(control, ReflectedBase + message, wParam, lParam);
    return true;
}

} // namespace tombreli::win32
