#include "geometry/construction/buffer/offset_join_crossing.h"

#include "geometry/math/math_constants.h"
#include "geometry/segments/Line.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// The arithmetic below is Line::intersect_lines's for a positive tolerance,
// operation for operation, so that the point comes out bit for bit the same.

double length_of(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

bool apart(double a0, double a1, double b0, double b1, double reach)
{
    return !(std::min(b0, b1) - std::max(a0, a1) <= reach && std::min(a0, a1) - std::max(b0, b1) <= reach);
}

// The side of p against the line from s along (dx, dy), 0 where it may lie
// within the reach.
int side(const Point_2D& s, double dx, double dy, double reach, const Point_2D& p)
{
    const double p1 = dx * (p.y - s.y);
    const double p2 = dy * (p.x - s.x);
    const double c = p1 - p2;
    const double allowance = reach + 0x1p-40 * (std::fabs(p1) + std::fabs(p2));
    return c > allowance ? 1 : c < -allowance ? -1 : 0;
}

bool crossing_by_line(const Point_2D& as, const Point_2D& ae, const Point_2D& bs, const Point_2D& be, double tolerance,
    Point_2D& crossing)
{
    const Line a(as.x, as.y, ae.x, ae.y);
    const Line b(bs.x, bs.y, be.x, be.y);
    Point_2D points[2];
    if (Line::intersect_lines(a, b, points, nullptr, nullptr, tolerance) != 1)
        return false;
    crossing = points[0];
    return true;
}

} // namespace

bool offset_join_crossing(const Point_2D& as, const Point_2D& ae, const Point_2D& bs, const Point_2D& be,
    double tolerance, Point_2D& crossing)
{
    if (!(tolerance > 0.0))
        return crossing_by_line(as, ae, bs, be, tolerance, crossing);
    const double reach = tolerance * (1.0 + 16.0 * epsilon);
    if (apart(as.x, ae.x, bs.x, be.x, reach) || apart(as.y, ae.y, bs.y, be.y, reach))
        return false;
    const double magnitude = std::max({ std::fabs(as.x), std::fabs(as.y), std::fabs(ae.x), std::fabs(ae.y),
        std::fabs(bs.x), std::fabs(bs.y), std::fabs(be.x), std::fabs(be.y) });
    const Point_2D da = ae - as;
    const Point_2D db = be - bs;
    const double reach_a = (tolerance + 0x1p-40 * (tolerance + magnitude)) * length_of(da.x, da.y);
    const int b_start_side = side(as, da.x, da.y, reach_a, bs);
    const int b_end_side = side(as, da.x, da.y, reach_a, be);
    if (b_start_side != 0 && b_start_side == b_end_side)
        return false;
    const double reach_b = (tolerance + 0x1p-40 * (tolerance + magnitude)) * length_of(db.x, db.y);
    const int a_start_side = side(bs, db.x, db.y, reach_b, as);
    const int a_end_side = side(bs, db.x, db.y, reach_b, ae);
    if (a_start_side != 0 && a_start_side == a_end_side)
        return false;
    // An end within reach of the other line is weighed by its distance.
    if (b_start_side == 0 || b_end_side == 0 || a_start_side == 0 || a_end_side == 0)
        return crossing_by_line(as, ae, bs, be, tolerance, crossing);

    double ta;
    double tb;
    if (!Line::crossing_parameters(as, ae, bs, be, ta, tb))
        return false;
    const Point_2D pa = Line::coordinate_at(as, ae, ta);
    const Point_2D pb = Line::coordinate_at(bs, be, tb);
    // Lines too near parallel for their crossing to be met on both: the
    // second try, by the closest points, is Line's.
    if (length_of(pa.x - pb.x, pa.y - pb.y) > tolerance)
        return crossing_by_line(as, ae, bs, be, tolerance, crossing);
    crossing = pa;
    return true;
}

} // namespace Vexa_runtimecore::Geometry
