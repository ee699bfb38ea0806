#pragma once

#include "geometry/base/Point_2D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Projection_transformation;

// The project operator's point form, for the spatial reference's own point
// helpers: the spatial reference stands below the operators, so this is
// declared here and defined beside the operator (projecting/project).
// count points of input go through the transformation into output; the
// points it cannot convert are dropped and the survivors packed at the front.
// Returns their number.
int project_point_run(const std::shared_ptr<Projection_transformation>& transformation, const Point_2D* input,
    int count, Point_2D* output);

} // namespace Vexa_runtimecore::Geometry
