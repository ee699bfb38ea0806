#pragma once

#include "geometry/geodetic/area/Shape_preserving_area_context.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// The shape-preserving area operator's measure, which also tells what it
// cost when counts is not null: the area on the ellipsoid of the polygon or
// envelope as drawn in its spatial reference (every segment straight in
// that system's coordinates), in square units of the ellipsoid's axis; 0
// for empty geometries and those of dimension below 2. A missing or local
// spatial reference throws Invalid_argument.
double calculate_shape_preserving_area(const Geometry& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker,
    Shape_preserving_area_counts* counts);

} // namespace Vexa_runtimecore::Geometry
