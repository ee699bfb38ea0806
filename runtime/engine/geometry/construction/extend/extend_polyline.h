#pragma once

#include "geometry/base/Point_2D.h"

#include <memory>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Polyline;
class Spatial_reference;

// What extend_polyline does at each free end.
namespace Extend_flags {
constexpr int add_vertex = 0;
constexpr int move_end_vertex = 1;
constexpr int copy_end_attributes = 2;
constexpr int default_end_attributes = 4;
constexpr int skip_path_starts = 8;
constexpr int skip_path_ends = 16;
} // namespace Extend_flags

// The polyline with the free ends of its paths lengthened along their end
// segments to the nearest crossing with the target; ends already on the
// target and ends shared with another path end stay. Null when no end was
// extended, the inputs are empty or both ends are skipped. Flags 2 and 4
// together: Invalid_argument; a curve end segment or target segment:
// Not_implemented.
std::shared_ptr<Polyline> extend_polyline(const std::shared_ptr<Polyline>& polyline,
    const std::shared_ptr<Polyline>& target, const std::shared_ptr<Spatial_reference>& sr, int flags);

std::shared_ptr<Polyline> extend_path_ends(
    const std::shared_ptr<Polyline>& polyline, const Polyline& target, int flags, double tolerance);

// (path, vertex) of every path start or end lying exactly on another path
// start or end, sorted by path then vertex.
std::vector<std::pair<int, int>> find_connected_path_ends(const Polyline& polyline);

// The indices ordered by their points, y then x, so that equal points are
// adjacent; above 31 points by buckets over the y range. Points with a NaN
// coordinate come last, in no bucket.
void sort_point_indices(int* indices, int count, const Point_2D* points);

} // namespace Vexa_runtimecore::Geometry
