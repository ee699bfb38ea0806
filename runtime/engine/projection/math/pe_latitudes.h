#pragma once

// Geodetic latitude to and from the authalic, conformal and rectifying
// latitudes. Every conversion first returns its input for a sphere
// (e2 < 2^-48), for an exact 0 (so -0 stays -0) and at a pole; then it uses
// the series below the series threshold and the closed form or an iteration
// at or above it.
//
// The block forms take a block filled by the matching set-up of
// pe_latitude_series.h for the same e2; the _e2 forms build what they need on
// each call. Both run the same arithmetic.

double pe_authalic_latitude(double e2, double lat, const double* block);
double pe_authalic_latitude_inverse(double e2, double beta, const double* block);
double pe_conformal_latitude(double e2, double lat, const double* block);
double pe_conformal_latitude_inverse(double e2, double chi, const double* block);
double pe_rectifying_latitude(double e2, double lat, const double* block);
// The same for a caller that has sin 2lat and cos 2lat at hand already.
double pe_rectifying_latitude(double e2, double lat, double sin_2lat, double cos_2lat, const double* block);
double pe_rectifying_latitude_inverse(double e2, double mu, const double* block);

double pe_authalic_latitude_e2(double e2, double lat);
double pe_authalic_latitude_inverse_e2(double e2, double beta);
double pe_conformal_latitude_e2(double e2, double lat);
double pe_conformal_latitude_inverse_e2(double e2, double chi);
double pe_rectifying_latitude_e2(double e2, double lat);
double pe_rectifying_latitude_inverse_e2(double e2, double mu);

// Area between two parallels and two meridians dlon apart, in square units
// of a; never negative.
double pe_quadrangle_area(double a, double e2, double lat1, double lat2, double dlon);
