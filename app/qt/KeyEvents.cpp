#include "app/qt/KeyEvents.h"

#include <QKeyEvent>

namespace tombreli {

window::KeyPress keyPressOf(const QKeyEvent& event)
{
    using window::Key;
    const Qt::KeyboardModifiers held = event.modifiers();
    const bool keypad = (held & Qt::KeypadModifier) != 0;
    window::KeyPress press;
    // X11 reports AltGr as a group switch; Windows as Ctrl and Alt together.
    press.modifiers = {(held & Qt::ControlModifier) != 0, (held & Qt::ShiftModifier) != 0,
                       (held & Qt::AltModifier) != 0, (held & Qt::GroupSwitchModifier) != 0};
#ifdef Q_OS_WIN
    press.modifiers.altGr = press.modifiers.altGr || (press.modifiers.ctrl && press.modifiers.alt);
#endif
    press.autoRepeat = event.isAutoRepeat();
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        press.key = static_cast<Key>(static_cast<int>(Key::A) + (key - Qt::Key_A));
        return press;
    }
    switch (key) {
    case Qt::Key_Space:
        press.key = Key::Space;
        break;
    case Qt::Key_Return:
        press.key = keypad ? Key::KeypadEnter : Key::Enter;
        break;
    case Qt::Key_Enter:
        press.key = Key::KeypadEnter;
        break;
    case Qt::Key_Tab:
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

} // namespace tombreli
