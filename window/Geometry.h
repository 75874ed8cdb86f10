#pragma once

namespace tombreli::window {

// Places and sizes in pixels, as every toolkit has them, so that the form's
// data needs none of a toolkit's own types.
struct Point
{
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Size
{
    int width = 0;
    int height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle by its left, top, width and height; right and bottom are the
// first pixels beyond it.
struct Rect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace tombreli::window
