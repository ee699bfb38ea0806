/*
 * Plane tests on points, rings and segments, built on the signs of cross products in
 * segments_cross; inside_ring does without them and counts ray crossings.
 */
#include "map_renderer/graphics_layers/plane_tests.h"

#include "geometry/topology/ring_segment_separation.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

using Geometry::Point_2D;

namespace {

// Twice the signed area of the triangle o, a, b: positive where it turns anticlockwise with y up,
// 0 where the three lie on a line.
double cross(const Point_2D& o, const Point_2D& a, const Point_2D& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether the segments a-b and c-d cross at a point inside both.
bool segments_cross(const Point_2D& a, const Point_2D& b, const Point_2D& c, const Point_2D& d)
{
    const double d1 = cross(c, d, a);
    const double d2 = cross(c, d, b);
    const double d3 = cross(a, b, c);
    const double d4 = cross(a, b, d);
    // Strict signs: an end that touches the other segment, or segments on one line, give a 0 and
    // do not count as crossing.
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

} // namespace

bool inside_ring(const Point_2D& p, const std::vector<Point_2D>& ring)
{
    bool in = false;
    if (ring.empty())
        return in;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Point_2D& a = ring[i];
        const Point_2D& b = ring[j];
        // Counts the edges that a ray to the right crosses. A vertex level with p is taken as
        // below it, so that one the ring passes through counts once; level edges drop out, which
        // keeps the division from being by 0.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// Where one ring holds the other no edges cross and the answer is false; inside_ring tells that
// case apart.
bool ring_edges_cross(const std::vector<Point_2D>& a, const std::vector<Point_2D>& b)
{
    if (a.empty() || b.empty())
        return false;
    for (std::size_t i = 0, j = a.size() - 1; i < a.size(); j = i++) {
        for (std::size_t k = 0, l = b.size() - 1; k < b.size(); l = k++) {
            if (segments_cross(a[j], a[i], b[l], b[k]))
                return true;
        }
    }
    return false;
}

double squared_segment_distance(const Point_2D& a, const Point_2D& b, const Point_2D& c, const Point_2D& d)
{
    // Needed before the ends are measured: two segments of length 4 that cross at their middles at
    // right angles have each end 2 from the other segment, which would give 4 instead of 0.
    if (segments_cross(a, b, c, d))
        return 0;
    return std::min({ Geometry::squared_distance_to_segment(a, c, d), Geometry::squared_distance_to_segment(b, c, d),
        Geometry::squared_distance_to_segment(c, a, b), Geometry::squared_distance_to_segment(d, a, b) });
}

} // namespace Vexa_runtimecore::Map_renderer
