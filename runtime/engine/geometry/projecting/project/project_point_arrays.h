#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/base/Point_3D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Operator_project;
class Projection_transformation;

// Bare coordinate arrays through the geometry pipeline of the project
// operator: an identity copies, two local references scale, anything else
// goes as one multipoint, so points outside a horizon are dropped and the
// survivors packed at the front of output. Returns their number; output
// must have room for count points. A null transformation or a negative
// count throws Invalid_argument.
int project_point_array(const Operator_project& project,
    const std::shared_ptr<Projection_transformation>& transformation, const Point_2D* input, int count,
    Point_2D* output);
// As above with z: carried through projection unchanged, scaled with x and
// y between two local references.
int project_point_array(const Operator_project& project,
    const std::shared_ptr<Projection_transformation>& transformation, const Point_3D* input, int count,
    Point_3D* output);

} // namespace Vexa_runtimecore::Geometry
