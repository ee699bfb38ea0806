#pragma once

// What the two-point equidistant's conversions, region and properties share:
// the control points from the values (indices 8, 3 and 9, 4) and their
// separation on the sphere of the semi-major axis.
struct Pe_two_point
{
    double a;
    double lon1;
    double lat1;
    double lon2;
    double lat2;
    double z0; // central angle from P1 to P2
    double az12; // azimuth at P1 towards P2
    bool antipodal;
    bool coincident;
};

Pe_two_point pe_two_point_of(const double* spheroid, const double* values);
