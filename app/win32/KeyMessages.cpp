/*
 * Turns a key message into the window's KeyPress: the virtual key becomes a window::Key, the
 * modifiers come from the keyboard's state, and bit 30 of lParam tells a repeat. Every key not
 * named below is Key::Other.
 */
#include "app/win32/KeyMessages.h"

namespace tombreli::win32 {

namespace {

bool keyDown(int key)
{
    // GetKeyState sets its high bit, making the SHORT negative, while the key is down.
    return GetKeyState(key) < 0;
}

} // namespace

window::KeyPress keyPressOf(const MSG& message)
{
    const auto virtualKey = static_cast<unsigned>(message.wParam);
    // The extended flag sits in the high word of lParam, with the scan code.
    const bool extended = (HIWORD(message.lParam) & KF_EXTENDED) != 0;
    window::Key key = window::Key::Other;
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        // Counted from Key::A: 'J' gives Key::A plus 9.
        key = static_cast<window::Key>(static_cast<int>(window::Key::A) + static_cast<int>(virtualKey - 'A'));
    } else if ((virtualKey >= '0' && virtualKey <= '9') ||
               (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_DIVIDE) ||
               (virtualKey >= VK_OEM_1 && virtualKey <= VK_OEM_3) ||
               (virtualKey >= VK_OEM_4 && virtualKey <= VK_OEM_8) || virtualKey == VK_OEM_102) {
        // Digits, the keypad's digits and operators, and the punctuation keys are all one kind, a
        // key that types a character.
        key = window::Key::Character;
    } else {
        switch (virtualKey) {
        case VK_SPACE:
            key = window::Key::Space;
            break;
        case VK_RETURN:
            // Only the keypad's Enter carries the extended flag.
            key = extended ? window::Key::KeypadEnter : window::Key::Enter;
            break;
        case VK_TAB:
            key = window::Key::Tab;
            break;
        case VK_BACK:
            key = window::Key::Backspace;
            break;
        // The keypad's Del, with Num Lock off, is the same key without the extended flag.
        case VK_DELETE:
            key = extended ? window::Key::Delete : window::Key::KeypadDelete;
            break;
        case VK_INSERT:
            key = window::Key::Insert;
            break;
        case VK_ESCAPE:
            key = window::Key::Escape;
            break;
        case VK_LEFT:
            key = window::Key::Left;
            break;
        case VK_RIGHT:
            key = window::Key::Right;
            break;
        case VK_UP:
            key = window::Key::Up;
            break;
        case VK_DOWN:
            key = window::Key::Down;
            break;
        case VK_HOME:
            key = window::Key::Home;
            break;
        case VK_END:
            key = window::Key::End;
            break;
        case VK_PRIOR:
            key = window::Key::PageUp;
            break;
        case VK_NEXT:
            key = window::Key::PageDown;
            break;
        default:
            break;
        }
    }
    window::Modifiers modifiers;
    modifiers.shift = keyDown(VK_SHIFT);
    // Windows reports AltGr as the right Alt with the left Ctrl.
    modifiers.altGr = keyDown(VK_RMENU) && keyDown(VK_LCONTROL);
    // Under AltGr the left Ctrl is AltGr's own, so Ctrl counts only for the right one.
    modifiers.ctrl = modifiers.altGr ? keyDown(VK_RCONTROL) : keyDown(VK_CONTROL);
    modifiers.alt =
        modifiers.altGr ? keyDown(VK_LMENU) : (keyDown(VK_MENU) || message.message == WM_SYSKEYDOWN);
    // Bit 30: the key was down already, the keyboard repeats it.
    return {key, modifiers, (message.lParam & (1 << 30)) != 0};
}

} // namespace tombreli::win32
