#pragma once

#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Geometry {

// The true sign (-1, 0, 1) of (q - p) x (r - p) for finite coordinates, with
// exact rational arithmetic. An infinite or NaN coordinate throws
// Out_of_range "NaN".
int orientation_2D_exact(const Point_2D& p, const Point_2D& q, const Point_2D& r);

} // namespace Vexa_runtimecore::Geometry
