#include "geometry/accelerators/normalize_angle_360.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

double normalize_angle_360(double degrees)
{
    double angle = degrees;
    if (angle >= -360.0 && angle < 720.0) {
        if (angle < 0.0)
            angle += 360.0;
        else if (angle >= 360.0)
            angle -= 360.0;
    } else {
        angle = std::fmod(angle, 360.0);
        if (angle < 0.0)
            angle += 360.0;
    }
    // A tiny negative angle plus a turn rounds to 360 itself, which is the
    // direction 0.
    return angle == 360.0 ? 0.0 : angle;
}

} // namespace Vexa_runtimecore::Geometry
