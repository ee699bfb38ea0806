#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// Geometries of a wrapping (pannable) coordinate system brought into its
// principal range. The input is never changed: the result is the input
// itself or a new geometry.

// Cut to the latitudes of the pannable extent, then folded into its x range
// ([-180, 180) degrees for a geographic system). An envelope is folded as
// its polygon, a segment as its polyline. A null argument or a reference
// that does not pan throws Invalid_argument.
std::shared_ptr<Geometry> fold_into_pannable_principal_range(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference);

// As above, after putting a vertex on every seam (a multiple of the
// pannable width from the extent's start) that a line or ring crosses
// farther than the tolerance from its ends; the crossing follows the given
// geodetic curve type.
std::shared_ptr<Geometry> cut_and_fold_into_pannable_range(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type);

// The geometry moved by whole widths near x. One spanning half the width or
// more is unwrapped vertex by vertex instead, so that no step between
// neighbours is longer than half the width; with a NaN x its first vertex
// stays where it is. A reference that does not pan leaves it alone; a null
// argument throws Invalid_argument.
std::shared_ptr<Geometry> shift_geometry_near_longitude(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference, double x);

} // namespace Vexa_runtimecore::Geometry
