#pragma once

#include <limits>

// Incomplete elliptic integral of the second kind and its inverse, through
// Carlson's symmetric forms of projection/math: arc lengths along elliptic arcs.
namespace Vexa_runtimecore::Geometry {

// Arc lengths stop Carlson's duplication at this spread of the arguments,
// where the closing series is still exact to double precision: a few passes
// fewer than the projection engine's own tolerance.
inline constexpr double carlson_arc_tolerance = 0.0024;

// The complete integral E(m).
double complete_elliptic_e(double m);

// E(phi | m); complete is E(m) when known, NaN to compute it. Odd in phi.
double elliptic_e(double phi, double m, double complete = std::numeric_limits<double>::quiet_NaN());
// The phi with E(phi | m) = d. Odd in d: clockwise arcs pass negative targets.
double elliptic_e_inverse(double d, double m, double complete = std::numeric_limits<double>::quiet_NaN());

} // namespace Vexa_runtimecore::Geometry
