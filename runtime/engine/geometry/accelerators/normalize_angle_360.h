#pragma once

namespace Vexa_runtimecore::Geometry {

// The same direction in degrees within [0, 360): an angle from -360 up to
// 720 is shifted by at most one turn, any other reduced by the remainder.
double normalize_angle_360(double degrees);

} // namespace Vexa_runtimecore::Geometry
