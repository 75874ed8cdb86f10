#pragma once

#include "window/FormDesign.h"
#include "window/Geometry.h"

#include <array>

namespace tombreli::window {

// The form as it is laid out at load: scaled to the screen's font, the
// results docked to the bottom edge, the window fixed at the size that
// encloses its controls.

// `value` × numerator / denominator, rounded to the nearest pixel.
int scaled(int value, int numerator, int denominator);

// The font's pixel height on a screen of `pixelsPerInch` (12 at 96 dpi).
int fontPixelsAt(int pixelsPerInch);

struct FormLayout
{
    std::array<Rect, ControlCount> rects; // in the order of Control, each in its parent
    Size client;                          // the window's fixed client size
    int listItemHeight = ListItemHeight;

    const Rect& operator[](Control control) const { return rects[static_cast<std::size_t>(control)]; }
};

// The layout for a font whose text is `textHeight` pixels high where the
// same font at the designed size measures `designedTextHeight`: when they
// differ, every control's place and size and the list's rows are scaled by
// their ratio, and the client area grows to hold the frames if they now
// reach past it; it never shrinks. The docked frame then spans the client
// area's width at its bottom edge.
FormLayout layoutAtLoad(int textHeight, int designedTextHeight);

// Where a window whose frame takes `outer` goes so as to lie within
// `available`: its own place when it fits there, else moved just enough; a
// window larger than `available` keeps its top left corner in view. Returns
// the frame's new top left.
Point fitOnScreen(const Rect& outer, const Rect& available);

} // namespace tombreli::window
