#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// A polyline or polygon of a geographic system whose segments cross the
// antimeridian, rewritten so that every path's longitudes run on
// continuously (they may leave the system's range); unit_to_radians converts
// its angular unit. The input itself when it is narrower than half a turn or
// no segment jumps by more than half a turn; otherwise a new geometry of the
// same type and description whose segments are lines.
std::shared_ptr<Geometry> unwrap_longitudes(const std::shared_ptr<Geometry>& geometry, double unit_to_radians);

} // namespace Vexa_runtimecore::Geometry
