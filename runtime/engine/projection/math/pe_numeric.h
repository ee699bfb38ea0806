#pragma once

// Small numeric utilities of the geodetic mathematics.

// sqrt(x² + y²) without overflow for large inputs and without a scaling loop.
double pe_hypot(double x, double y);
// Length of the 3-vector (x, y, z); 0 for a null pointer.
double pe_vec3_length(const double* v);

// A root of fn on [low, high] by Brent's method; the caller passes a
// function with a sign change there. The absolute tolerance is (π/2)·2^-48.
// NaN when a function value is not finite or the search does not settle
// within its pass limit, so a bad function never holds its caller.
double pe_brent_root(double (*fn)(double x, void* ctx), void* ctx, double low, double high);
// The same on [0, π/2].
double pe_brent_root(double (*fn)(double x, void* ctx), void* ctx);
