#pragma once

#include "geometry/base/Envelope_2D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// The operation tolerance of an extent (calculate_tolerance, not the
// stricter form) with the reference's xy tolerance as its reference part.
// calculate_tolerance's own reference part still reads 0 for every
// reference, which would let a polygon a few reference tolerances thin pass
// the projection's thin-polygon rules.
double tolerance_of_extent(const std::shared_ptr<Spatial_reference>& spatial_reference, const Envelope_2D& extent);

} // namespace Vexa_runtimecore::Geometry
