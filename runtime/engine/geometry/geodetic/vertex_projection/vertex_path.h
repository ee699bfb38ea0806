#pragma once

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Multi_point;
class Projection_transformation;

// Moves a geometry's vertices from the transformation's input system to its
// output system one by one: unprojected when the input is projected (around
// the central longitude, NaN or infinite counting as 0), shifted between the
// geographic systems, projected when the output is projected. A vertex that
// does not come through becomes NaN; nothing is cut or folded.
void project_vertices_through(
    const Projection_transformation& transformation, Geometry& geometry, double central_longitude);

// The same for a point set, without the vertices that did not come through:
// the set may come back smaller; the other vertices keep their order and
// attributes.
void project_point_set(const Projection_transformation& transformation, Multi_point& points);

} // namespace Vexa_runtimecore::Geometry
