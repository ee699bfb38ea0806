#pragma once

namespace Vexa_runtimecore::Geometry {

class Multi_point;
class Projection_transformation;

// Moves a point set from the transformation's input system to its output
// system vertex by vertex: unprojected when the input is projected, shifted
// between the geographic systems, projected when the output is projected.
// Vertices that do not come through (NaN) are removed, so the set may come
// back smaller; the other vertices keep their order and attributes.
void project_point_set(const Projection_transformation& transformation, Multi_point& points);

} // namespace Vexa_runtimecore::Geometry
