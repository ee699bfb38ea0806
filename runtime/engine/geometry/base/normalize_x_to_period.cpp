/*
 * Shifts x by whole periods towards zero: with period 360, x = 190 gives floor(370 / 360) = 1 and
 * becomes -170.
 */
#include "geometry/base/normalize_x_to_period.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

void normalize_x_to_period(Point_2D& p, double period)
{
    // The negated test also returns for a NaN period.
    if (!(period > 0.0))
        return;
    const double half = period * 0.5;
    if (p.x > half)
        p.x -= std::floor((p.x + half) / period) * period;
    else if (p.x < -half)
        p.x += std::floor((p.x - half) / -period) * period;
}

} // namespace Vexa_runtimecore::Geometry
