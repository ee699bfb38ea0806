#pragma once

#include "geometry/model/Shared_callback_ref.h"

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Projection_transformation;

// Projects a multipath's vertices as one point set and, when that is exact
// enough, copies its paths into instance (an empty geometry of its type)
// with the projected positions: true. False, with instance untouched, when
// the input system is not pannable, when a vertex did not come through, or
// when the projected x extent does not scale like the pannable widths of the
// two systems (a path crossing the wrap line would be torn apart); the
// caller then projects the geometry the ordinary way.
bool project_vertices_fast(const Projection_transformation& transformation, const Geometry& geometry,
    Geometry& instance, Progress_tracker* progress_tracker);

} // namespace Vexa_runtimecore::Geometry
