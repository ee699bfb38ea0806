#pragma once

// Loxodromes (rhumb lines, constant azimuth) on the ellipsoid (a, e2); a
// sphere below e2 = 2^-48. Conventions and null outputs as the sphere's
// curves. A course that is not a meridian stops about 1e-8 rad short of the
// pole it spirals towards.

void pe_loxodrome_inverse(double a, double e2, double lon1, double lat1, double lon2, double lat2, double* distance,
    double* az12, double* az21);
void pe_loxodrome_direct(double a, double e2, double lon1, double lat1, double distance, double azimuth, double* lon2,
    double* lat2);
