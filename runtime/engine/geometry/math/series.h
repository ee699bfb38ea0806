#pragma once

// Series of the ellipsoidal area formulas.
namespace Vexa_runtimecore::Geometry {

// Li2(x) = sum of x^k / k^2; pi^2 / 6 for every x >= 1.
double dilogarithm(double x);
// Li2(x e) / e, accurate for small e.
double dilog_scaled(double x, double e);
// atanh(x) / x, 1 at x = 0.
double atanh_over_x(double x);

} // namespace Vexa_runtimecore::Geometry
