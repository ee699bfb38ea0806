#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/model/Shared_callback_ref.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// A geodesic ellipse around the centre (in the spatial reference's units) as
// a Polygon (27656), Polyline (25607, its first point repeated at the end) or
// Multi_point (8710): the points lie at the ellipse's geodesic distances from
// the centre, clockwise from the end of the major axis. Semi-axes in metres,
// the larger one along the axis direction (radians counter-clockwise from
// east).

// The point count chosen so that no piece is much longer than
// max_segment_length (metres), at most max_point_count and at least 10. A
// zero minor axis counts as equal to the major one. max_point_count 0 throws
// Invalid_argument "max_point_count"; a semi-axis that is not finite or a
// segment length that is not a positive number throws Invalid_argument
// "max_segment_length".
std::shared_ptr<Geometry> construct_geodesic_ellipse_by_segment_length(int geometry_type,
    const std::shared_ptr<Spatial_reference>& spatial_reference, const Point_2D& center, double semi_axis_1,
    double semi_axis_2, double axis_direction, double max_segment_length, std::uint32_t max_point_count,
    Progress_tracker* progress_tracker);

// With point_count points (at least 10). A local spatial reference throws
// Invalid_argument; a projected one whose valid region does not hold the
// centre throws Invalid_argument "construct_geodesic_ellipse: center point is
// outside the horizon".
std::shared_ptr<Geometry> construct_geodesic_ellipse(int geometry_type,
    const std::shared_ptr<Spatial_reference>& spatial_reference, const Point_2D& center, std::uint32_t point_count,
    Progress_tracker* progress_tracker, double semi_axis_1, double semi_axis_2, double axis_direction);

} // namespace Vexa_runtimecore::Geometry
