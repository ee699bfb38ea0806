#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

class Segment;

// The sides of a clip rectangle and how a segment lies against one, shared
// by the clippers that work in an Edit_shape and on flat rings, so that both
// cut at bit-identical places. Sides: 0 x = xmin, 1 y = ymin, 2 x = xmax,
// 3 y = ymax; the ordinate a side fixes is x for the even sides, y for the
// odd ones, and its outside is x < w, y < w, x > w, y > w.
namespace Envelope_side {

// Classes of a segment or piece against one side.
constexpr int outside = 0;
constexpr int inside = 1;
constexpr int crossing = -1;

// A segment meets a side line at most this often.
constexpr int max_crossings = 9;

inline int ordinate(int side)
{
    return side & 1;
}

inline double value(const Envelope_2D& e, int side)
{
    switch (side) {
    case 0:
        return e.xmin;
    case 1:
        return e.ymin;
    case 2:
        return e.xmax;
    default:
        return e.ymax;
    }
}

inline double ordinate_of(const Point_2D& p, int ordinate)
{
    return ordinate == 0 ? p.x : p.y;
}

inline Point_2D point_on(int side, double w, double other)
{
    return ordinate(side) == 0 ? Point_2D(w, other) : Point_2D(other, w);
}

// The point moved across onto the side line.
inline Point_2D onto(const Point_2D& p, int side, double w)
{
    return point_on(side, w, ordinate_of(p, 1 - ordinate(side)));
}

// Rounding can leave a cut piece reaching across the line: the end nearer
// to it belongs on it, the end one when both are as near. True for the
// start.
inline bool start_is_nearer(const Point_2D& a, const Point_2D& b, int side, double w)
{
    const int o = ordinate(side);
    return std::abs(ordinate_of(a, o) - w) < std::abs(ordinate_of(b, o) - w);
}

// Inside: reaches nowhere strictly outside (lying on the line counts as
// inside); outside: reaches strictly outside and not strictly inside.
inline int classify(double low, double high, int side, double w)
{
    const bool reaches_out = side < 2 ? low < w : high > w;
    const bool reaches_in = side < 2 ? high > w : low < w;
    if (!reaches_out)
        return inside;
    return reaches_in ? crossing : outside;
}

// A straight edge from a to b.
inline int classify(const Point_2D& a, const Point_2D& b, int side, double w)
{
    const int o = ordinate(side);
    const double pa = ordinate_of(a, o);
    const double pb = ordinate_of(b, o);
    return classify(std::min(pa, pb), std::max(pa, pb), side, w);
}

// From the segment's 2D envelope.
int classify(const Segment& segment, int side, double w);

// True when the side line misses the bounds: nothing there to cut.
inline bool skipped(const Envelope_2D& bounds, int side, double w)
{
    return ordinate(side) == 0 ? (w < bounds.xmin || w > bounds.xmax) : (w < bounds.ymin || w > bounds.ymax);
}

// The crossings of a segment with the side line, ascending in t, without
// repeats: the other ordinate of each and its parameter; returns their
// count.
int crossings(const Segment& segment, int side, double w, double* others, double* ts);

} // namespace Envelope_side

} // namespace Vexa_runtimecore::Geometry
