#pragma once

// Elliptic integrals in Carlson's symmetric form (parameter m = k²) and the
// arithmetic-geometric-mean table of the elliptic-function projections.

// Carlson's RF and RD by duplication (z is RD's distinguished argument),
// until the arguments' relative spread is below the tolerance; the series
// that ends them is exact to double precision from about 0.0025 down, so a
// caller that wants speed over the last bit may pass a larger tolerance.
// Negative or non-finite arguments, and arguments whose duplication does not
// settle (two zeros), give NaN instead of holding the caller.
inline constexpr double pe_ellint_tolerance = 1e-4;
double pe_ellint_rf(double x, double y, double z, double tolerance = pe_ellint_tolerance);
double pe_ellint_rd(double x, double y, double z, double tolerance = pe_ellint_tolerance);
// Complete integral of the second kind: π/2 at 0, 1 at 1, NaN above 1.
double pe_ellint_e_complete(double m);
// Incomplete integral E(φ | m), odd in φ; NaN for m > 1 unless φ is 0.
double pe_ellint_e(double phi, double m);

// The caller sets A[0] and B[0]; fills A[i], B[i] and C[i] (arrays of at
// least 50) until |C[i]| < 2^-48 and gives that i, at most 49. C[0] is not
// written.
int pe_agm_sequence(double* a, double* b, double* c);
