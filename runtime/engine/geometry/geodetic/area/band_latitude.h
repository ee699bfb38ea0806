#pragma once

namespace Vexa_runtimecore::Geometry {

// A latitude limit of the shape-preserving area's bands, given in degrees,
// in the geographic system's angular unit: the degree number itself for a
// system in degrees, its radian value for one in radians (a factor of
// exactly 1), and converted for any other unit.
double band_latitude(double degrees, double radians_per_unit);

} // namespace Vexa_runtimecore::Geometry
