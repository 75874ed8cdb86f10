/*
 * Turns a Qt key event into the KeyStroke the key rules read: whether the key is Return or Enter,
 * which modifiers are held (with AltGr as this host reports it) and whether it auto-repeats. Also
 * copies a key event with its text emptied and everything else kept.
 */
#include "app/qt/KeyStrokes.h"

namespace tombreli {

KeyStroke keyStrokeOf(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers held = key.modifiers();
    KeyStroke stroke;
    stroke.enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    stroke.shift = (held & Qt::ShiftModifier) != 0;
    stroke.control = (held & Qt::ControlModifier) != 0;
    stroke.alt = (held & Qt::AltModifier) != 0;
    // X11 reports AltGr as a group switch; Windows as Ctrl and Alt together.
    stroke.altGr = (held & Qt::GroupSwitchModifier) != 0;
#ifdef Q_OS_WIN
    // On Windows, Ctrl and Alt held together become AltGr alone, so the rules never see both
    // there; for example, Ctrl+Alt+E is read as AltGr+E.
    if (stroke.control && stroke.alt) {
        stroke.control = false;
        stroke.alt = false;
        stroke.altGr = true;
    }
#endif
    stroke.autoRepeat = key.isAutoRepeat();
    return stroke;
}

QKeyEvent withoutText(const QKeyEvent& key)
{
    return QKeyEvent(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                     key.nativeModifiers(), QString(), key.isAutoRepeat(), static_cast<quint16>(key.count()),
                     key.device());
}

} // namespace tombreli
