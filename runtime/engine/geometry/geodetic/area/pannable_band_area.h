#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/geodetic/area/Shape_preserving_area_context.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// The shape-preserving area of a simple polygon in a system that wraps
// around the world (geographic, or projected and pannable): cut into strips
// two thirds of the pannable extent wide and, in each, into the bands
// between 90, 85, 75, -60, -85 and -90 degrees of latitude (their projected
// y in a projected system); the caps beyond 85 degrees are measured by
// refinement, the bands between adaptively.
double calculate_pannable_area(const std::shared_ptr<Geometry>& polygon, const Shape_preserving_area_context& context);

// The part of the polygon inside one middle-latitude band envelope,
// densified to segments of at most 10 degrees (1000 km in a projected
// system) and brought into the pannable extent; a part that does not fit
// there throws Internal_error.
double calculate_pannable_sub_area_helper_(const std::shared_ptr<Geometry>& polygon, const Envelope_2D& band_envelope,
    const Shape_preserving_area_context& context);

// The part of the polygon inside one polar band envelope.
double calculate_polar_sub_area(const std::shared_ptr<Geometry>& polygon, const Envelope_2D& band_envelope,
    const Shape_preserving_area_context& context);

// Moves the piece in place along x so that it lies inside the pannable
// extent narrowed by 1e-4 of its width at each end, when it does not yet;
// false when it still does not fit (it is then left moved).
bool fit_into_pannable_extent(Geometry& piece, const Spatial_reference& spatial_reference);

} // namespace Vexa_runtimecore::Geometry
