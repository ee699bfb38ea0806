#pragma once

// Normal sections: the section of the ellipsoid (a, e2) by the plane that
// holds the surface normal at the first point; a sphere below e2 = 2^-48.
// Conventions and null outputs as the sphere's curves.

void pe_normal_section_inverse(double a, double e2, double lon1, double lat1, double lon2, double lat2,
    double* distance, double* az12, double* az21);
void pe_normal_section_direct(double a, double e2, double lon1, double lat1, double distance, double azimuth,
    double* lon2, double* lat2);
