/*
 * Works out the load-time layout from the design table. When the measured text height differs from
 * the designed one, each control's rect is scaled by their ratio, and the client area grows to
 * enclose the top-level frames. Docked frames are then laid along the final bottom edge.
 * fitOnScreen separately clamps a window's frame into the available area.
 */
#include "window/Layout.h"

#include <algorithm>
#include <cmath>

namespace tombreli::window {

int scaled(int value, int numerator, int denominator)
{
    // lround rounds halves away from zero: scaled(273, 15, 12) is 341.25, so 341. A zero
    // denominator would divide by zero; layoutAtLoad only scales with positive heights.
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

int fontPixelsAt(int pixelsPerInch)
{
    // At 120 dpi, 12 × 120 / 96 gives 15.
    return scaled(FontPixels, pixelsPerInch, DesignedPixelsPerInch);
}

FormLayout layoutAtLoad(int textHeight, int designedTextHeight)
{
    FormLayout layout;
    layout.client = ClientSize;
    // Equal heights, or either height not positive, leave the designed rects and client size as
    // they are.
    const bool scale = textHeight != designedTextHeight && textHeight > 0 && designedTextHeight > 0;
    int right = 0;
    int bottom = 0;
    for (const ControlDesign& design : formDesign()) {
        Rect rect = design.rect;
        if (scale) {
            rect = {scaled(rect.left, textHeight, designedTextHeight),
                    scaled(rect.top, textHeight, designedTextHeight),
                    scaled(rect.width, textHeight, designedTextHeight),
                    scaled(rect.height, textHeight, designedTextHeight)};
        }
        // Only top-level rects count, since children's rects are in their frame's coordinates.
        if (!design.parent) {
            right = std::max(right, rect.right());
            bottom = std::max(bottom, rect.bottom());
        }
        layout.rects[static_cast<std::size_t>(design.control)] = rect;
    }
    if (scale) {
        layout.listItemHeight = scaled(ListItemHeight, textHeight, designedTextHeight);
        // The window keeps its size unless a frame now reaches past it.
        layout.client = {std::max(layout.client.width, right), std::max(layout.client.height, bottom)};
    }
    // Docking runs after the client size is final: unscaled, GroupBox3 becomes {0, 459 − 157 =
    // 302, 559, 157}.
    for (const ControlDesign& design : formDesign()) {
        if (design.dockedToBottom) {
            Rect& rect = layout.rects[static_cast<std::size_t>(design.control)];
            rect = {0, layout.client.height - rect.height, layout.client.width, rect.height};
        }
    }
    return layout;
}

Point fitOnScreen(const Rect& outer, const Rect& available)
{
    // Left and top last, so that they win where the window cannot fit.
    const int left = std::max(std::min(outer.left, available.right() - outer.width), available.left);
    // With a top of 500 and a height of 400 in an available area from 0 to 768, min(500, 368)
    // gives 368, and the max with 0 keeps 368.
    const int top = std::max(std::min(outer.top, available.bottom() - outer.height), available.top);
    return {left, top};
}

} // namespace tombreli::window
