#include "map_renderer/graphics_layers/Pick_ring.h"

#include "geometry/topology/ring_segment_separation.h"
#include "map_renderer/graphics_layers/plane_tests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

using Geometry::Point_2D;
using Geometry::squared_distance_to_segment;

Pick_ring::Pick_ring(std::vector<Point_2D> ring_points)
    : points(std::move(ring_points))
{
    if (points.size() < 3)
        return;
    // A ring given closed repeats its first point: counted twice, it would
    // pull the centre off, shrinking the inner circle and growing the outer,
    // and send far more symbols to the edge tests.
    std::size_t distinct = points.size();
    if (points.back().x == points.front().x && points.back().y == points.front().y)
        --distinct;
    for (std::size_t i = 0; i < distinct; ++i) {
        centre.x += points[i].x / static_cast<double>(distinct);
        centre.y += points[i].y / static_cast<double>(distinct);
    }
    // The inner circle counts only round a centre inside the ring.
    double inner2 = inside_ring(centre, points) ? std::numeric_limits<double>::infinity() : 0;
    double outer2 = 0;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        inner2 = std::min(inner2, squared_distance_to_segment(centre, points[j], points[i]));
        outer2 = std::max(outer2,
            (points[i].x - centre.x) * (points[i].x - centre.x) + (points[i].y - centre.y) * (points[i].y - centre.y));
    }
    inner = std::sqrt(inner2);
    outer = std::sqrt(outer2);
}

} // namespace Vexa_runtimecore::Map_renderer
