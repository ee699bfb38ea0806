#pragma once

// Great elliptic arcs: the section of the ellipsoid (a, e2) by the plane
// through its centre and the two points; a sphere below e2 = 2^-48.
// Conventions and null outputs as the sphere's curves.

void pe_great_elliptic_inverse(double a, double e2, double lon1, double lat1, double lon2, double lat2,
    double* distance, double* az12, double* az21);
void pe_great_elliptic_direct(double a, double e2, double lon1, double lat1, double distance, double azimuth,
    double* lon2, double* lat2);

// The eccentricity squared of the plane section whose vertex lies at the
// given geodetic latitude.
double pe_section_e2(double e2, double vertex_lat);
