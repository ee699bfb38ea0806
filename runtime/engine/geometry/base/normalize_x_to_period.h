#pragma once

#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Geometry {

// Brings x into the central period [-period / 2, period / 2] of a wrapping
// coordinate system (whole periods are added or taken away); y is untouched.
// A period that is not positive leaves the point alone.
void normalize_x_to_period(Point_2D& p, double period);

} // namespace Vexa_runtimecore::Geometry
