#pragma once

#include "geometry/base/Point_2D.h"

#include <optional>

namespace Vexa_runtimecore::Geometry {
class Multi_vertex_geometry;
}

namespace Vexa_runtimecore::Network_analyst {

// Degrees clockwise from north in [0, 360) from p towards q. Differences of
// at most 2^-52 count as none: coinciding points head north, and a
// vanishing dy or dx gives the exact quarter.
double heading(const Geometry::Point_2D& p, const Geometry::Point_2D& q);

// The point at planar distance d along a shape, walked from its first vertex
// or (from_end) from its last. The last segment walked extends past the end
// of a shape shorter than d; nothing when no segment of positive length was
// walked.
std::optional<Geometry::Point_2D> point_at_distance(
    const Geometry::Multi_vertex_geometry& shape, double d, bool from_end);

} // namespace Vexa_runtimecore::Network_analyst
