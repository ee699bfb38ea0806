#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/multi_vertex/Multi_path_impl.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Multi_path;
class Polyline;
class Segment;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

// Stateless measures along one path of a polyline or polygon, for the
// effects and placements that need a single distance rather than a walk.
// Segments of length 0 are passed over.

// A segment iterator entered into the path.
std::shared_ptr<Geometry::Multi_path_impl::Segment_iterator_impl> path_iterator(
    const Geometry::Multi_path& geometry, int path_index);

// The point `distance` along the path; false at or beyond its length.
bool point_at_distance(
    const Geometry::Multi_path& geometry, int path_index, double distance, Geometry::Point_2D& point);

// Appends the part of the path between the distances `from` and `to` to
// `out` as one new path (nothing when `from` lies beyond the path). True.
bool append_subcurve(
    Geometry::Multi_path& out, const Geometry::Multi_path& geometry, int path_index, double from, double to);

// The same as a new polyline, which may be empty.
std::shared_ptr<Geometry::Polyline> extract_subcurve(
    const Geometry::Multi_path& geometry, int path_index, double from, double to);

// Sets the ID of `vertex` to 1, adding the ID attribute when absent.
void mark_control_point(Geometry::Multi_path& geometry, int vertex);

// The angle of the segment's chord in radians, whatever its kind.
double segment_chord_angle(const Geometry::Segment& segment);

} // namespace Vexa_runtimecore::Cim_rasterizer
