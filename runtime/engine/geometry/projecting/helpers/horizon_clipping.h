#pragma once

#include "geometry/base/Envelope_2D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Polygon;
class Spatial_reference;

// The guards the projecting code puts around a coordinate system's valid
// region.

// The geometry clipped to the latitude band of the pannable extent (x is left
// alone, with a margin of 1 % of the band's height); the geometry itself
// when it lies inside.
std::shared_ptr<Geometry> clip_to_pannable_extent(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference);

// x values that overshoot range.xmin or range.xmax by less than the tolerance
// (strictly) are set onto them. Polygons are left alone; points, multipoints,
// polylines and envelopes are changed in place; any other type throws
// Internal_error.
void snap_to_x_range(Geometry& geometry, const Envelope_2D& range, double tolerance);

// Bit 0: the polygon reaches the north pole; bit 1: the south pole. For a
// geographic system by its latitudes (within 2e-7 radians); for a projected
// one by the poles the projection shows as points, tested against the
// polygon; 0 for other systems.
int query_poles_reached(const Polygon& polygon, const std::shared_ptr<Spatial_reference>& spatial_reference);

} // namespace Vexa_runtimecore::Geometry
