#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/model/Shared_callback_ref.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// A geodesic sector (a slice of the geodesic ellipse) around the centre as a
// Polygon, Polyline or Multi_point: the arc runs clockwise from the start
// direction through sector_angle (radians, at most a full turn), then a
// radius leads to the centre and another back out to the arc's start (that
// last point only for a Polyline). Directions are radians counter-clockwise
// from east; lengths in metres.

// Arc and radius point counts chosen from max_segment_length, together at
// most max_point_count and each at least 10. The same refusals as the
// ellipse's form by segment length.
std::shared_ptr<Geometry> construct_geodesic_sector_by_segment_length(int geometry_type,
    const std::shared_ptr<Spatial_reference>& spatial_reference, const Point_2D& center, double semi_axis_1,
    double semi_axis_2, double axis_direction, double start_direction, double sector_angle, double max_segment_length,
    std::uint32_t max_point_count, Progress_tracker* progress_tracker);

// A local spatial reference throws Invalid_argument "construct_geodesic_sector:
// local sr"; a centre outside a projected system's valid region throws
// Invalid_argument "construct_geodesic_sector: center point is outside the
// horizon".
std::shared_ptr<Geometry> construct_geodesic_sector(int geometry_type,
    const std::shared_ptr<Spatial_reference>& spatial_reference, const Point_2D& center, std::uint32_t arc_point_count,
    std::uint32_t radius_point_count, Progress_tracker* progress_tracker, double semi_axis_1, double semi_axis_2,
    double axis_direction, double start_direction, double sector_angle);

} // namespace Vexa_runtimecore::Geometry
