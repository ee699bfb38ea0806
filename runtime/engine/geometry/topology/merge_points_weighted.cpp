/*
 * Averages two points' x and y by weight; an empty point throws.
 */
#include "geometry/topology/merge_points_weighted.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"

namespace Vexa_runtimecore::Geometry {

Point merge_points_weighted(const Point& p1, double w1, const Point& p2, double w2)
{
    if (p1.is_empty() || p2.is_empty())
        throw_empty_geometry();
    const Point_2D a = p1.get_xy();
    const Point_2D b = p2.get_xy();
    // Anything besides x and y comes from p1 alone, so argument order matters.
    Point merged(p1);
    // Equal coordinates skip the division and its rounding; x 0 and 4 weighted 1 and 3 give 3.
    merged.set_xy(
        a.x == b.x ? a.x : (b.x * w2 + a.x * w1) / (w1 + w2), a.y == b.y ? a.y : (b.y * w2 + a.y * w1) / (w1 + w2));
    return merged;
}

} // namespace Vexa_runtimecore::Geometry
