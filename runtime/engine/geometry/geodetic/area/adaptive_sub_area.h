#pragma once

#include "geometry/geodetic/area/Shape_preserving_area_context.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// The shape-preserving area of one middle-latitude piece (in the context's
// spatial reference, inside its pannable extent): the planar area of its
// image in an equal-area projection plus, for every segment, the sliver
// between the image of the straight segment and its chord, found by
// bisecting the segment while the triangle a midpoint adds is above a
// tolerance (|planar area| 1e-10 + 1e-8). Pass p forces p more halvings on
// every interval whose triangle is not exactly zero; the passes stop when
// two agree to 1e-8, the area is at most 1, or after seven. A piece whose
// vertices do not all project is measured by refinement instead.
double calculate_sub_area_adaptive(
    const std::shared_ptr<Geometry>& piece, const Shape_preserving_area_context& context);

} // namespace Vexa_runtimecore::Geometry
