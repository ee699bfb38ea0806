#pragma once

#include "projection/objects/pe_geogtran.h"

// A three-parameter geocentric translation standing in for the method of
// that name (which the transformation methods provide): geodetic to
// Earth-centred on the first ellipsoid, shifted by slots 0-2, back to
// geodetic on the second; the inverse undoes it. Heights are taken as 0.
int geocentric_translation_forward(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);
int geocentric_translation_inverse(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);
