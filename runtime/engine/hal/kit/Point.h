#pragma once

namespace Vexa_runtimecore::Kit {

// A position in single precision, as drawing callers give them.
struct Point
{
    float x = 0;
    float y = 0;

    friend bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const Point& a, const Point& b) { return !(a == b); }
};

} // namespace Vexa_runtimecore::Kit
