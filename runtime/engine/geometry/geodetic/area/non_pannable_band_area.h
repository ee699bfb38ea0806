#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/geodetic/area/Shape_preserving_area_context.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// The shape-preserving area of a simple polygon in a projected system that
// does not wrap: densified ever finer and taken to the geographic system,
// cut there into the bands 75 to 90, -60 to 75 and -90 to -60 degrees, each
// measured in an equal-area projection of its own; until two results agree
// to 1e-8, the halvings run out (at most seven, three once the outline
// holds 65000 steps) or the step falls below 50 tolerances.
double calculate_non_pannable_area(
    const std::shared_ptr<Geometry>& polygon, const Shape_preserving_area_context& context);

// One evaluation: the polygon densified to segments of at most step.
double calculate_banded_area_with_step(
    const std::shared_ptr<Geometry>& polygon, const Shape_preserving_area_context& context, double step);

// The planar area in an equal-area projection of the part of gcs_piece (in
// the geographic system gcs) inside the band envelope.
double calculate_band_area(const std::shared_ptr<Geometry>& gcs_piece, const Envelope_2D& band_envelope,
    const std::shared_ptr<Spatial_reference>& gcs, Progress_tracker* progress_tracker);

} // namespace Vexa_runtimecore::Geometry
