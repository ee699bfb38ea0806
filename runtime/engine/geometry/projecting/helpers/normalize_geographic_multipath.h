#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// A polyline or polygon brought back into shape after its vertices were
// projected into a geographic system one by one, on a copy (u the system's
// units per degree):
// - every path is made continuous: where x jumps by more than 210u from one
//   vertex to the next, the rest of the path moves by a turn against the
//   jump. A polygon ring with that one jump whose end then meets its start
//   again (within 2e-7 radians) runs along the seam: it is left as it was;
// - every path moves by whole turns until its smallest x lies in
//   [central - 180u, central + 180u);
// - mode 0 keeps the paths whole (x may pass the range's end) and puts the
//   holes of a polygon back into their exteriors a turn at a time;
// - any other mode folds the result into the range, a polygon then cut to
//   the range's box.
// tolerance is the folding's clip tolerance and the ring tests' tolerance.
// Any other geometry type throws Invalid_argument.
std::shared_ptr<Geometry> normalize_geographic_multipath(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, int mode, double central_longitude, double tolerance);

} // namespace Vexa_runtimecore::Geometry
