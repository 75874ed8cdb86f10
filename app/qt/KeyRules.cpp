#include "app/qt/KeyRules.h"

namespace tombreli {

KeyAction keyAction(KeyTarget target, const KeyStroke& key)
{
    const bool modified = key.shift || key.control || key.alt;
    if (key.enter && !modified && (target == KeyTarget::Button || target == KeyTarget::PathField)) {
        // Holding Enter down must not press over and over, as holding Space does not.
        if (key.autoRepeat) {
            return KeyAction::Ignore;
        }
        return target == KeyTarget::Button ? KeyAction::PressButton : KeyAction::Fetch;
    }
    const bool textControl = target == KeyTarget::PathField || target == KeyTarget::ResultBox;
    // A reflex such as Ctrl+0 or Ctrl++ must never replace the results with "0" or "+".
    if (textControl && (key.control || key.alt) && !key.altGr) {
        return KeyAction::NoTyping;
    }
    return KeyAction::PassOn;
}

} // namespace tombreli
