#pragma once

#include "geometry/containers/Unowned_shared_ptr.h"

namespace Vexa_runtimecore::Geometry {

class Polygon;
class Polyline;

// Wraps a caller's polygon or polyline for operations that take shared
// geometries, without copying it and without a heap allocation. The holder
// must not outlive the geometry.
Unowned_shared_ptr<Polygon> make_unowned_polygon(Polygon& polygon);
Unowned_shared_ptr<Polyline> make_unowned_polyline(Polyline& polyline);

} // namespace Vexa_runtimecore::Geometry
