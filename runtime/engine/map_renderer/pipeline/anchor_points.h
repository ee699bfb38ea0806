#pragma once

#include "geometry/base/Point_2D.h"

#include <functional>
#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

// Whether markers and texts draw on the geometry: a point or a multi-vertex
// geometry that is not empty.
bool draws_at_anchors(const std::shared_ptr<Geometry::Geometry>& geometry);

// The points a marker or a text is drawn at: a point itself, every point of
// a multipoint, and every stored vertex of a polyline or polygon (all parts
// in order), or with centre placement the centre of its envelope. A point
// with a coordinate that is not a number is empty and throws
// Empty_geometry_exception.
void for_each_anchor_point(
    const Geometry::Geometry& geometry, bool centre, const std::function<void(Geometry::Point_2D)>& add);
int anchor_count(const Geometry::Geometry& geometry, bool centre);

} // namespace Vexa_runtimecore::Map_renderer
