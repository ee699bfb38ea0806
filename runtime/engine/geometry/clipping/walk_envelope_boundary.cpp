/*
 * Appends the stretch of a rectangle's boundary between two points to a polygon. Walk works out
 * the corners once, and walk_envelope_boundary then goes over the same stretches twice: first to
 * count the points, then to append them. Both passes use densify_count, so the checked total
 * matches what is appended.
 */
#include "geometry/clipping/walk_envelope_boundary.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Polygon.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

// Side of a boundary position: 0 left, 1 top, 2 right, 3 bottom.
int side_of(double position, double w, double h)
{
    if (position < h)
        return 0;
    if (position - h < w)
        return 1;
    if (position - h - w < h)
        return 2;
    return 3;
}

// The corner where side i begins when walking clockwise.
Point_2D side_start(const Envelope_2D& e, int side)
{
    switch (side) {
    case 0: return { e.xmin, e.ymin };
    case 1: return { e.xmin, e.ymax };
    case 2: return { e.xmax, e.ymax };
    default: return { e.xmax, e.ymin };
    }
}

// Densification points between a and b, counted in 64 bits: a tiny distance
// asks for more points than any count can hold.
double densify_count(const Point_2D& a, const Point_2D& b, double d)
{
    if (d == 0.0)
        return 0.0;
    // Sides are parallel to the axes, so the longer extent is the stretch's length. Length 10 with
    // d = 3 gives 3 points, hence 4 pieces of 2.5.
    const double n = std::trunc(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) / d);
    return n > 0.0 ? n : 0.0; // NaN and negative counts add nothing
}

// The corners the walk passes, in order, and the stretches between them.
class Walk
{
public:
    Walk(const Envelope_2D& e, bool clockwise, const Point_2D& from, const Point_2D& to)
        : from_(from)
        , to_(to)
    {
        const double w = e.get_width();
        const double h = e.get_height();
        const double p = e.boundary_distance(from);
        double q = e.boundary_distance(to);
        if (p == q || std::isnan(p) || std::isnan(q))
            return;
        // Position 0 is also the end of the bottom side. Taking it as the full perimeter puts the
        // target on side 3 and after every other position.
        if (q == 0.0)
            q = 2.0 * (w + h);
        int s = side_of(p, w, h);
        int t = side_of(q, w, h);
        if (to == side_start(e, t))
            t = (t + 3) % 4;
        moves_ = true;
        // The target lies ahead on the same side, so no corner is passed. Otherwise the loop runs
        // at least once: on a 10 by 10 rectangle, going counter-clockwise from position 2 to 5
        // passes all four corners.
        if (s == t && clockwise == (p < q))
            return;
        do {
            if (clockwise) {
                s = (s + 1) % 4;
                corners_[count_++] = side_start(e, s);
            } else {
                corners_[count_++] = side_start(e, s);
                s = (s + 3) % 4;
            }
        } while (s != t && count_ < 5);
    }

    template <typename Visit>
    void for_each_stretch(Visit&& visit) const
    {
        if (!moves_)
            return;
        Point_2D current = from_;
        for (int i = 0; i < count_; ++i) {
            visit(current, corners_[i], true);
            current = corners_[i];
        }
        visit(current, to_, false);
    }

private:
    const Point_2D from_;
    const Point_2D to_;
    // Tells a walk that goes nowhere from one that passes no corner but still has a stretch to
    // densify.
    bool moves_ = false;
    Point_2D corners_[5];
    int count_ = 0;
};

} // namespace

void walk_envelope_boundary(Polygon& polygon, const Envelope_2D& envelope, bool clockwise, const Point_2D& from,
    const Point_2D& to, double densify_distance)
{
    const Walk walk(envelope, clockwise, from, to);
    // Summed as a double, so that even an infinite count compares correctly with the limit before
    // the second pass converts counts to integers.
    double total = double(polygon.get_point_count());
    walk.for_each_stretch([&](const Point_2D& a, const Point_2D& b, bool corner) {
        total += densify_count(a, b, densify_distance) + (corner ? 1.0 : 0.0);
    });
    if (total > double(std::numeric_limits<std::int32_t>::max()))
        throw_invalid_argument();
    walk.for_each_stretch([&](const Point_2D& a, const Point_2D& b, bool corner) {
        const auto n = std::int64_t(densify_count(a, b, densify_distance));
        for (std::int64_t k = 1; k <= n; ++k) {
            // Dividing by n + 1 leaves out both ends: a is already in place, and b is added below
            // only when it is a corner.
            const double f = double(k) / double(n + 1);
            polygon.line_to(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y));
        }
        if (corner)
            polygon.line_to(b.x, b.y);
    });
}

} // namespace Vexa_runtimecore::Geometry
