#pragma once

// Great circles on a sphere of radius a: the solutions every ellipsoidal
// curve falls back to. Angles in radians; longitudes and azimuths reduced to
// [-π, π]; a latitude beyond a pole is folded over it. Pole convention: at
// the north pole the azimuth π - lon leads along meridian lon, at the south
// pole the azimuth lon does. Every output pointer may be null; with all of
// them null nothing is computed.

void pe_sphere_inverse(double a, double lon1, double lat1, double lon2, double lat2, double* distance, double* az12,
    double* az21);
void pe_sphere_direct(double a, double lon1, double lat1, double distance, double azimuth, double* lon2, double* lat2);

// lon and lat reduced, and a latitude beyond a pole folded over it onto the
// meridian opposite.
void pe_sphere_fold(double& lon, double& lat);
