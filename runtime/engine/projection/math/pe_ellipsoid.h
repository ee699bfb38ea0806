#pragma once

// Latitudes, coordinates and lengths on an ellipsoid of revolution given by
// its semi-major axis a and eccentricity squared e2; angles in radians,
// lengths in the unit of a. Pure functions: no state, no allocation.

double pe_geocentric_latitude(double e2, double lat);
double pe_geocentric_latitude_inverse(double e2, double psi);
// Exactly ±π/2 at the poles; a latitude beyond a pole is folded back.
double pe_reduced_latitude(double e2, double lat);

// Each output pointer may be null.
void pe_geodetic_to_geocentric(double a, double e2, double lat, double lon, double h, double* x, double* y, double* z);
// Bowring's method, two passes, worked on tangents. On the polar axis: lon 0, lat ±π/2 by the
// sign of Z (0 counts as north), h = |Z| - b.
void pe_geocentric_to_geodetic(double a, double e2, double x, double y, double z, double* lat, double* lon, double* h);

double pe_authalic_radius(double a, double e2);
// The meridian quadrant; equals pe_meridian_arc(a, e2, π/2) on both sides of
// the series threshold.
double pe_quarter_meridian(double a, double e2);
// The radius of curvature in the prime vertical, a/√(1 − e2·sin²lat).
double pe_prime_vertical_radius(double a, double e2, double lat);
// Distance along the meridian from the equator to lat, signed like lat.
double pe_meridian_arc(double a, double e2, double lat);
