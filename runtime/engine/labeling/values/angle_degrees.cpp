#include "labeling/values/angle_degrees.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

double normalize_longitude_degrees(double angle)
{
    if (angle > 180) {
        // An odd multiple of 180 reduces to -180, outside the range: it is 180.
        const double reduced = angle - 360 * std::floor((angle + 180) / 360);
        return reduced <= -180 ? reduced + 360 : reduced;
    }
    if (angle <= -180)
        return angle + 360 * std::floor((angle - 180) / -360);
    return angle;
}

double angle_difference_degrees(double a, double b)
{
    return normalize_longitude_degrees(a - b);
}

} // namespace Vexa_runtimecore::Map_renderer
