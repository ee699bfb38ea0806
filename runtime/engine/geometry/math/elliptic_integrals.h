#pragma once

#include <limits>

// Incomplete elliptic integral of the second kind and its inverse, through
// Carlson's symmetric forms: arc lengths along elliptic arcs.
namespace Vexa_runtimecore::Geometry {

double carlson_rf(double x, double y, double z);
double carlson_rd(double x, double y, double z);

// E(phi | m); complete is E(m) when known, NaN to compute it. Odd in phi.
double elliptic_e(double phi, double m, double complete = std::numeric_limits<double>::quiet_NaN());
// The phi with E(phi | m) = d. Odd in d: clockwise arcs pass negative targets.
double elliptic_e_inverse(double d, double m, double complete = std::numeric_limits<double>::quiet_NaN());

} // namespace Vexa_runtimecore::Geometry
