/*
 * Measures and tests the geometry of a part: a point along it, its centroid, and whether a ring
 * holds a point. The centroid can lie outside a bent ring, so a caller that needs an inner point
 * passes it on to contains.
 */
#include "labeling/placement/part_points.h"

#include "labeling/engine/Label_part.h"
#include "labeling/placement/Path_walker.h"

#include <cmath>

namespace Vexa_runtimecore::Labeling {

using Geometry::Point_2D;

Point_2D point_at_distance(const Label_part& part, double distance)
{
    Path_walker walker(part);
    walker.move_to(distance);
    return walker.point();
}

Point_2D ring_centroid(const std::vector<Point_2D>& points)
{
    if (points.empty())
        return Point_2D(0, 0);
    if (points.size() == 1)
        return points.front();
    const bool closed = points.front() == points.back();
    double weight = 0;
    double x = 0;
    double y = 0;
    if (closed && points.size() > 3) {
        // Sums a fan of triangles from the first point. Areas are doubled and signed, so triangles
        // outside a bent ring cancel out and either ring direction works. The square (0,0), (2,0),
        // (2,2), (0,2) has weight 8 and x sum 24, giving 24 / (3 * 8) = 1.
        const Point_2D& o = points.front();
        for (std::size_t k = 1; k + 1 < points.size(); ++k) {
            const Point_2D& a = points[k];
            const Point_2D& b = points[k + 1];
            const double area = (a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y);
            weight += area;
            x += area * (o.x + a.x + b.x);
            y += area * (o.y + a.y + b.y);
        }
        if (weight == 0)
            return Point_2D(0, 0);
        return Point_2D(x / (3 * weight), y / (3 * weight));
    }
    // A closed path of two or three points encloses no area.
    if (closed)
        return Point_2D(0, 0);
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const Point_2D& a = points[k];
        const Point_2D& b = points[k + 1];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        weight += length;
        x += length * (a.x + b.x) / 2;
        y += length * (a.y + b.y) / 2;
    }
    if (weight == 0)
        return Point_2D(0, 0);
    return Point_2D(x / weight, y / weight);
}

bool contains(const std::vector<Point_2D>& ring, Point_2D point)
{
    if (ring.empty())
        return false;
    std::size_t above = 0;
    std::size_t below = 0;
    const std::size_t n = ring.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Point_2D& a = ring[k];
        if (a == point)
            return true;
        const Point_2D& b = ring[(k + 1) % n];
        const Point_2D& left = a.x <= b.x ? a : b;
        const Point_2D& right = a.x <= b.x ? b : a;
        // Negative when the edge passes above the point, positive below it.
        const double side = (right.x - left.x) * (point.y - left.y) - (right.y - left.y) * (point.x - left.x);
        // Each count takes one end of an edge, so a vertex straight above or below the point
        // counts once for two edges that pass through it. A vertical edge meets neither test.
        if (left.x <= point.x && point.x < right.x && side < 0)
            ++above;
        if (left.x < point.x && point.x <= right.x && side > 0)
            ++below;
    }
    // One odd count is enough because a point on an edge has side 0 there: (1,2) on top of a
    // square from 0 to 2 has none above but one below.
    return above % 2 == 1 || below % 2 == 1;
}

} // namespace Vexa_runtimecore::Labeling
