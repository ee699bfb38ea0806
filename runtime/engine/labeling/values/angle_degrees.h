#pragma once

namespace Vexa_runtimecore::Map_renderer {

// The angle reduced by whole turns into (-180, 180]: 540 gives 180, -180
// gives 180 and -190 gives 170.
double normalize_longitude_degrees(double angle);

// The turn from b to a, in (-180, 180].
double angle_difference_degrees(double a, double b);

} // namespace Vexa_runtimecore::Map_renderer
