/*
 * Holds four edges with top above bottom in a y-down space, so width and height are plain
 * differences and turn negative when edges are swapped.
 */
#pragma once

namespace Vexa_runtimecore::Kit {

// An axis-aligned rectangle; empty when it has no area.
struct Rect
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static Rect from_xywh(float x, float y, float width, float height) { return { x, y, x + width, y + height }; }

    float width() const { return right - left; }
    float height() const { return bottom - top; }
    // Written as a negation so that a NaN edge, which fails every comparison, also counts as
    // empty.
    bool is_empty() const { return !(left < right && top < bottom); }

    friend bool operator==(const Rect& a, const Rect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

} // namespace Vexa_runtimecore::Kit
