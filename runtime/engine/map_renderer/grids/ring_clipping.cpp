/*
 * Decides where map points and line segments lie against a closed polygon, for grid lines that
 * must end at their cell. The clipper collects up to two crossings as fractions of p→q, then asks
 * the point test about p alone, since the number of crossings settles the rest. Nothing is shared
 * between calls; p and q are both input and result, and stay as they were when the segment misses
 * the ring or lies wholly inside.
 */
#include "map_renderer/grids/ring_clipping.h"

#include "map_renderer/grids/grid_numbers.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

using Geometry::Point_2D;

bool point_in_ring(const std::vector<Point_2D>& ring, const Point_2D& point)
{
    bool inside = false;
    const std::size_t count = ring.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Point_2D& u = ring[i];
        const Point_2D& v = ring[(i + 1) % count];
        // An edge counts only for y above its lower end and up to its upper end, so a ray through
        // a vertex between two rising edges toggles once, not twice.
        if (u.y == v.y || point.y <= std::min(u.y, v.y) || point.y > std::max(u.y, v.y) || point.x > std::max(u.x, v.x))
            continue;
        if (u.x == v.x || point.x <= u.x + (point.y - u.y) * (v.x - u.x) / (v.y - u.y))
            inside = !inside;
    }
    return inside;
}

bool clip_segment_to_ring(const std::vector<Point_2D>& ring, Point_2D& p, Point_2D& q)
{
    double crossings[2];
    int found = 0;
    const std::size_t count = ring.size();
    for (std::size_t i = 0; i < count && found < 2; ++i) {
        const Point_2D& e1 = ring[i];
        const Point_2D& e2 = ring[(i + 1) % count];
        const double den = (e2.y - e1.y) * (q.x - p.x) - (e2.x - e1.x) * (q.y - p.y);
        // Parallel to the edge, or one of the two has no length: there is no single crossing to
        // divide for.
        if (std::fabs(den) <= grid_epsilon)
            continue;
        const double nt = (e2.x - e1.x) * (p.y - e1.y) - (e2.y - e1.y) * (p.x - e1.x);
        const double nu = (p.y - e1.y) * (q.x - p.x) - (p.x - e1.x) * (q.y - p.y);
        // Both are near zero when p sits on the edge's start point. The previous edge ends there
        // and records that vertex at u = 1, so it is not taken twice.
        if (std::fabs(nt) <= grid_epsilon && std::fabs(nu) <= grid_epsilon)
            continue;
        const double t = nt / den;
        const double u = nu / den;
        if (t >= 0 && t <= 1 && u >= 0 && u <= 1)
            crossings[found++] = t;
    }
    const bool inside = point_in_ring(ring, p);
    if (found == 0)
        return inside;
    const Point_2D d = q - p;
    // One end is inside, and the other moves to the crossing. In a square from 0 to 10,
    // (-5,5)→(5,5) crosses at t = 0.5 and p becomes (0,5).
    if (found == 1 || inside) {
        const Point_2D cut(p.x + crossings[0] * d.x, p.y + crossings[0] * d.y);
        (inside ? q : p) = cut;
        return true;
    }
    // Crossings come in ring order, not along the segment; sorting them keeps the direction from p
    // to q.
    const double t0 = std::min(crossings[0], crossings[1]);
    const double t1 = std::max(crossings[0], crossings[1]);
    const Point_2D start = p;
    q = Point_2D(start.x + t1 * d.x, start.y + t1 * d.y);
    p = Point_2D(start.x + t0 * d.x, start.y + t0 * d.y);
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
