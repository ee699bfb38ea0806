#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/base/Transformation_2D.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// A text transformation as the uniform scale, the clockwise angle in degrees
// and the offset in the text's turned frame that the drawing of text takes;
// false unless it is a uniform scale with a rotation, within 1e-6.
bool decompose_similarity(const Geometry::Transformation_2D& transformation, double& scale, double& angle_degrees,
    Geometry::Point_2D& offset);

} // namespace Vexa_runtimecore::Cim_rasterizer
