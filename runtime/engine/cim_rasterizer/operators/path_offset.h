#pragma once

#include "geometry/base/Point_2D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Multi_path;
}

namespace Vexa_runtimecore::Cim_rasterizer {

// The offset constructions the line effects share, all through the geometry
// area's offset operator so that every effect moves lines the same way.

// Join types of the offset operator.
enum Offset_join : int {
    round_join = 0,
    bevel_join = 1,
    miter_join = 2,
    square_join = 3,
};

// `geometry` moved sideways by `distance` (positive to the right of a
// polyline's direction) with bevel ratio 4 and flatten error 0.03; null
// when the result is missing or empty.
std::shared_ptr<Geometry::Multi_path> offset_path(
    const std::shared_ptr<Geometry::Multi_path>& geometry, double distance, int join_type);

// The end of the first path moved by `distance` along the right-hand normal
// of its last segment's chord; false when the path has no segment of
// length above 0 there.
bool outer_corner(const Geometry::Multi_path& geometry, double distance, Geometry::Point_2D& corner);

// The last vertex of the first path.
Geometry::Point_2D first_path_end(const Geometry::Multi_path& geometry);

} // namespace Vexa_runtimecore::Cim_rasterizer
