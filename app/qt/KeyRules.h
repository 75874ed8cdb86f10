#pragma once

namespace tombreli {

// What the window does with a key before the focused control sees it. A key
// held with Ctrl or Alt is a command, never typing, in a text control (AltGr,
// which some hosts report as Ctrl+Alt, types); Enter presses a focused button
// as Space does, runs "取得" in a path field and ends a line in a result box.

// The kinds of control that can hold the keyboard focus.
enum class KeyTarget
{
    PathField,
    ResultBox,
    Button,
    Other,
};

// A key as pressed, as far as these rules ask. `altGr` is the host's own
// report of AltGr; `control` and `alt` are the modifiers apart from it.
struct KeyStroke
{
    bool enter = false; // the main Enter or the keypad's
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool altGr = false;
    bool autoRepeat = false;
};

enum class KeyAction
{
    PassOn,      // the control takes the key as it comes
    NoTyping,    // the control takes the key, but never its text
    PressButton, // the focused button is pressed
    Fetch,       // the pane's "取得" runs
    Ignore,      // nothing happens (Enter held down on a button or a path field)
};

KeyAction keyAction(KeyTarget target, const KeyStroke& key);

} // namespace tombreli
