#pragma once

#include "geometry/base/Envelope_2D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Polyline;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

class Hatch_pattern;

// The lines of a hatch over an area's envelope, one path each, running past
// the area (the caller clips to it); null when the separation is 0.
// `distance_scale` turns the hatch's points into geometry units.
std::shared_ptr<Geometry::Polyline> build_hatch_lines(
    const Hatch_pattern& hatch, const Geometry::Envelope_2D& area, double distance_scale);

// An angle in degrees brought into [0, 180] by half turns.
double reduce_to_half_turn(double degrees);

} // namespace Vexa_runtimecore::Cim_rasterizer
