#pragma once

// Series of the ellipsoidal area formulas.
namespace Vexa_runtimecore::Geometry {

// Li2(x) = sum of x^k / k^2; pi^2 / 6 for every x >= 1.
double dilogarithm(double x);
// Li2(x e) / e, accurate for small e.
double dilog_scaled(double x, double e);
// dilog_scaled of four arguments with one e, each by the same operations in
// the same order, so bit for bit the same results: the four run as
// independent chains that the processor overlaps.
void dilog_scaled_4(const double (&x)[4], double e, double (&result)[4]);
// atanh(x) / x, 1 at x = 0.
double atanh_over_x(double x);

} // namespace Vexa_runtimecore::Geometry
