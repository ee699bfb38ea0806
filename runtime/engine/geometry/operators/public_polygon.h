#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Polygon;

// The public Polygon behind a geometry of the polygon type, for the functions
// that take one (the point-in-polygon tests). A Polygon handle is returned
// itself; a polygon's implementation object handed in as a geometry is
// copied into `copy`, which then holds what is returned.
const Polygon& public_polygon(const Geometry& polygon, std::unique_ptr<Polygon>& copy);

} // namespace Vexa_runtimecore::Geometry
