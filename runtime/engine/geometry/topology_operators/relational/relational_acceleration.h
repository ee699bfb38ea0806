#pragma once

#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// The acceleration shared by the nine relational operators, for a polyline
// or polygon tested against many others: its raster always, and from
// degree 1 its segment and path quad trees once it has 20 vertices. Any
// other geometry, or an empty one, is left alone (false). A NaN or infinite
// coordinate throws Invalid_argument before anything is built; a degree
// outside 0 to 2 throws Internal_error, and what was built before stays.
bool accelerate_for_relations(
    Geometry& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference, Acceleration_degree degree);
// A non-empty polyline or polygon.
bool can_accelerate_for_relations(const Geometry& geometry);

} // namespace Vexa_runtimecore::Geometry
