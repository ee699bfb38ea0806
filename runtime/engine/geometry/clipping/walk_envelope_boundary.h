#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Geometry {

class Polygon;

// Appends to the polygon's last path the rectangle's corners met walking its
// boundary from `from` to `to` (clockwise or counter-clockwise), each stretch
// densified when densify_distance is not 0: n = trunc(longer axis extent / d)
// points at k/(n + 1) of it. `to` itself is not appended. A walk that would
// take the polygon past 2^31 - 1 points is refused with Invalid_argument
// before anything is appended.
void walk_envelope_boundary(Polygon& polygon, const Envelope_2D& envelope, bool clockwise, const Point_2D& from,
    const Point_2D& to, double densify_distance);

} // namespace Vexa_runtimecore::Geometry
