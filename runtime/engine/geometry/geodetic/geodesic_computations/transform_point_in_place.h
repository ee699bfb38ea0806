#pragma once

#include "geometry/base/Point_2D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Projection_transformation;

// Converts count points through the transformation into out (which may be
// in). Returns the number of points that came through; the others are NaN in
// out. An identity copies; between two local systems the points are scaled
// by the ratio of their linear units. A negative count throws
// Invalid_argument "transform_point_in_place".
int transform_point_in_place(
    const std::shared_ptr<Projection_transformation>& transformation, const Point_2D* in, int count, Point_2D* out);

} // namespace Vexa_runtimecore::Geometry
