#pragma once

// Coefficient blocks of the latitude conversions, filled once by a set-up and
// then read per point. Layouts (doubles): indices 0-6 the forward Horner
// coefficients, 7-13 the inverse ones, then the closed-form constants:
// authalic 14 e, 15 2e, 16 1/(1 - e2) - ln((1 - e)/(1 + e))/(2e), 17 (1 - e2)/2;
// conformal 14 e, 15 e/2; rectifying 14 e2/2, 15 E(e2), 16 1 - e2.

constexpr int PE_AUTHALIC_BLOCK_SIZE = 18;
constexpr int PE_CONFORMAL_BLOCK_SIZE = 16;
constexpr int PE_RECTIFYING_BLOCK_SIZE = 17;

// flags 0 fills everything; otherwise bit 1 asks for the forward and bit 2
// for the inverse coefficients, which are written only below the series
// threshold, while at or above it only the closed-form constants are. Entries
// not written keep their contents. Nothing is allocated.
void pe_authalic_series(double* block, int flags, double e2);
void pe_conformal_series(double* block, int flags, double e2);
void pe_rectifying_series(double* block, int flags, double e2);

// lat + sin 2lat·P(cos 2lat), P by Horner's rule from the 7 coefficients.
double pe_latitude_series_apply(const double* coefficients, double lat);
// The same with sin 2lat and cos 2lat already at hand.
double pe_latitude_series_apply(const double* coefficients, double lat, double sin_2lat, double cos_2lat);
