/*
 * Translates between Qt key events and the window's key presses. keyPressOf maps a QKeyEvent's key
 * code and modifiers onto window::Key values, telling the keypad's Enter and Delete apart. qtKeyOf
 * goes back to a Qt key code combined with Ctrl, Shift and Alt flags for key maps. Letters rely on
 * both enums keeping A to Z contiguous; every other key is matched case by case.
 */
#include "app/qt/KeyEvents.h"

#include <QKeyEvent>

namespace tombreli {

window::KeyPress keyPressOf(const QKeyEvent& event)
{
    using window::Key;
    const Qt::KeyboardModifiers held = event.modifiers();
    // Qt flags keys from the numeric keypad with KeypadModifier, so this bit tells Return and
    // Delete from the keypad apart.
    const bool keypad = (held & Qt::KeypadModifier) != 0;
    window::KeyPress press;
    // X11 reports AltGr as a group switch; Windows as Ctrl and Alt together.
    press.modifiers = {(held & Qt::ControlModifier) != 0, (held & Qt::ShiftModifier) != 0,
                       (held & Qt::AltModifier) != 0, (held & Qt::GroupSwitchModifier) != 0};
#ifdef Q_OS_WIN
    // On Windows, Ctrl and Alt held together also count as AltGr; ctrl and alt stay set as well.
    press.modifiers.altGr = press.modifiers.altGr || (press.modifiers.ctrl && press.modifiers.alt);
#endif
    press.autoRepeat = event.isAutoRepeat();
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Offset arithmetic: Qt::Key_C is two past Qt::Key_A, so it maps to two past Key::A.
        press.key = static_cast<Key>(static_cast<int>(Key::A) + (key - Qt::Key_A));
        return press;
    }
    switch (key) {
    case Qt::Key_Space:
        press.key = Key::Space;
        break;
    case Qt::Key_Return:
        // Return with the keypad flag becomes the keypad's Enter; Qt::Key_Enter below is already
        // the keypad's key.
        press.key = keypad ? Key::KeypadEnter : Key::Enter;
        break;
    case Qt::Key_Enter:
        press.key = Key::KeypadEnter;
        break;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab; it is still Tab, with Shift in the modifiers.
    case Qt::Key_Backtab:
        press.key = Key::Tab;
        break;
    case Qt::Key_Backspace:
        press.key = Key::Backspace;
        break;
    case Qt::Key_Delete:
        press.key = keypad ? Key::KeypadDelete : Key::Delete;
        break;
    case Qt::Key_Insert:
        press.key = Key::Insert;
        break;
    case Qt::Key_Escape:
        press.key = Key::Escape;
        break;
    case Qt::Key_Left:
        press.key = Key::Left;
        break;
    case Qt::Key_Right:
        press.key = Key::Right;
        break;
    case Qt::Key_Up:
        press.key = Key::Up;
        break;
    case Qt::Key_Down:
        press.key = Key::Down;
        break;
    case Qt::Key_Home:
        press.key = Key::Home;
        break;
    case Qt::Key_End:
        press.key = Key::End;
        break;
    case Qt::Key_PageUp:
        press.key = Key::PageUp;
        break;
    case Qt::Key_PageDown:
        press.key = Key::PageDown;
        break;
    default:
        // Qt's codes below its special keys are the characters the keys type.
        press.key = key > 0 && key < Qt::Key_Escape ? Key::Character : Key::Other;
        break;
    }
    return press;
}

int qtKeyOf(const window::KeyPress& key)
{
    using window::Key;
    int code = 0;
    if (key.key >= Key::A && key.key <= Key::Z) {
        code = Qt::Key_A + (static_cast<int>(key.key) - static_cast<int>(Key::A));
    } else {
        switch (key.key) {
        case Key::Space:
            code = Qt::Key_Space;
            break;
        case Key::Enter:
            code = Qt::Key_Return;
            break;
        case Key::KeypadEnter:
            code = Qt::Key_Enter;
            break;
        case Key::Tab:
            code = Qt::Key_Tab;
            break;
        case Key::Backspace:
            code = Qt::Key_Backspace;
            break;
        case Key::Delete:
        // Both Delete keys give the same Qt code, because the keypad flag does not go into a
        // key-map code.
        case Key::KeypadDelete:
            code = Qt::Key_Delete;
            break;
        case Key::Insert:
            code = Qt::Key_Insert;
            break;
        case Key::Escape:
            code = Qt::Key_Escape;
            break;
        case Key::Left:
            code = Qt::Key_Left;
            break;
        case Key::Right:
            code = Qt::Key_Right;
            break;
        case Key::Up:
            code = Qt::Key_Up;
            break;
        case Key::Down:
            code = Qt::Key_Down;
            break;
        case Key::Home:
            code = Qt::Key_Home;
            break;
        case Key::End:
            code = Qt::Key_End;
            break;
        case Key::PageUp:
            code = Qt::Key_PageUp;
            break;
        case Key::PageDown:
            code = Qt::Key_PageDown;
            break;
        // Keys with no case here, such as Character and Other, give 0 and carry no modifiers.
        default:
            return 0;
        }
    }
    const window::Modifiers& held = key.modifiers;
    // AltGr is not written. For example, Ctrl with Left gives Qt::CTRL | Qt::Key_Left, and Shift
    // with A gives Qt::SHIFT | Qt::Key_A.
    return code | (held.ctrl ? static_cast<int>(Qt::CTRL) : 0) |
           (held.shift ? static_cast<int>(Qt::SHIFT) : 0) | (held.alt ? static_cast<int>(Qt::ALT) : 0);
}

} // namespace tombreli
