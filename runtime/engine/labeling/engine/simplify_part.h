#pragma once

#include "geometry/base/Point_2D.h"

#include <vector>

namespace Vexa_runtimecore::Labeling {

// Douglas-Peucker on an explicit stack with the squared tolerance t^2: the
// first point, the points kept between the ends, then the last point unless
// it repeats the first (or, for a closed part, the last one kept). A closed
// ring with an area never collapses to none: such a result is retried with
// half the tolerance, at most 64 times, and the input is kept after that.
// The input is also kept when the result is not shorter, when the steps
// would measure more than 64 distances per point (input on which
// Douglas-Peucker turns quadratic), and parts of fewer than two points or
// with NaN or infinite coordinates stay as they are.
std::vector<Geometry::Point_2D> simplify_part(const std::vector<Geometry::Point_2D>& points, double tolerance);

} // namespace Vexa_runtimecore::Labeling
