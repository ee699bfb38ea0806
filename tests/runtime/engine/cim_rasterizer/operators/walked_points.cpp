/*
 * Computes expected positions along a path independently of the walker: vertex_distances gives the
 * running length at each vertex, and walked_point uses those lengths to interpolate or to extend a
 * segment.
 */
#include "walked_points.h"

#include "cim_rasterizer/operators/Path_walker.h"

#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer::Testing {

std::vector<double> vertex_distances(const Paths& paths, bool closed)
{
    // Copied because closing appends the first point again, which adds the length of the closing
    // segment.
    Path path = paths[0];
    if (closed)
        path.push_back(path[0]);
    std::vector<double> distances { 0 };
    for (std::size_t i = 1; i < path.size(); ++i)
        distances.push_back(distances.back() + std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y));
    return distances;
}

Geometry::Point_2D walked_point(const Geometry::Testing::Geos_geometry& line, const std::vector<double>& vertices,
    double distance, double& overshoot)
{
    overshoot = 0;
    // Skips the first and last vertices, as just an inner one has a segment on both sides.
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i)
        if (distance > vertices[i] && distance <= vertices[i] + Path_walker::tolerance) {
            overshoot = distance - vertices[i];
            const Geometry::Point_2D corner = line.interpolate(vertices[i]);
            const Geometry::Point_2D before = line.interpolate(vertices[i - 1]);
            const double length = vertices[i] - vertices[i - 1];
            // Continues the incoming segment's unit direction by the overshoot, instead of turning
            // the corner.
            return { corner.x + (corner.x - before.x) / length * overshoot,
                corner.y + (corner.y - before.y) / length * overshoot };
        }
    return line.interpolate(distance);
}

} // namespace Vexa_runtimecore::Cim_rasterizer::Testing
