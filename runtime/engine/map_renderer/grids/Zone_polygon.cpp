/*
 * Finds where a zone's label goes and supplies the shared empty outline. The general case reduces
 * the ring to its four corners, found through edge_start, and intersects the two lines that join
 * midpoints of opposite sides.
 */
#include "map_renderer/grids/Zone_polygon.h"

#include "map_renderer/grids/grid_numbers.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

using Geometry::Point_2D;

namespace {

Point_2D midpoint(const Point_2D& a, const Point_2D& b)
{
    return { (a.x + b.x) / 2, (a.y + b.y) / 2 };
}

bool in_unit_interval(double t)
{
    return t >= 0.0 && t <= 1.0;
}

} // namespace

bool Zone_polygon::label_point(Point_2D& out) const
{
    if (points.empty())
        return false;
    if (axis_aligned) {
        out = Point_2D((extent.xmin + extent.xmax) / 2, (extent.ymin + extent.ymax) / 2);
        return true;
    }
    const Point_2D& sw = points[edge_start[west]];
    const Point_2D& nw = points[edge_start[north]];
    const Point_2D& ne = points[edge_start[east]];
    const Point_2D& se = points[edge_start[south]];
    // Solves a + t * d1 = c + u * d2 by cross products. For a square from (0, 0) to (4, 4), a is
    // (0, 2), c is (2, 0), den is 16 and both numerators are 8, so t = u = 0.5 and the label lands
    // on (2, 2).
    const Point_2D a = midpoint(sw, nw);
    const Point_2D d1 = midpoint(ne, se) - a;
    const Point_2D c = midpoint(sw, se);
    const Point_2D d2 = midpoint(nw, ne) - c;
    const double den = d1.x * d2.y - d1.y * d2.x;
    if (std::fabs(den) <= grid_epsilon)
        return true;
    const Point_2D ac = c - a;
    const double t_numerator = ac.x * d2.y - ac.y * d2.x;
    const double u_numerator = ac.x * d1.y - ac.y * d1.x;
    if (std::fabs(t_numerator) <= grid_epsilon && std::fabs(u_numerator) <= grid_epsilon)
        return true;
    const double t = t_numerator / den;
    const double u = u_numerator / den;
    if (in_unit_interval(t) && in_unit_interval(u))
        out = Point_2D(a.x + t * d1.x, a.y + t * d1.y);
    return true;
}

const Zone_polygon& Zone_polygon::empty()
{
    // Never destroyed: renderers on worker threads may still hold it at exit.
    static const Zone_polygon& none = *new Zone_polygon;
    return none;
}

} // namespace Vexa_runtimecore::Map_renderer
