#pragma once

// The set-up the Hotine oblique Mercator entries share between their
// constants, their valid regions and their properties: the centre after the
// pole substitution, the azimuth folded into (-π/2, π/2], the aposphere's B,
// ln E, A and D, the azimuth γ0 of the central line at the natural origin
// and that origin's longitude λ0. The isometric latitudes come from the
// conformal-latitude record when one is given, else from the direct series.

struct Pe_hotine_setup
{
    double lon_c;
    double lat_c;
    double alpha; // αc, folded
    double b;
    double ln_e;
    double big_a; // A = A'·k0
    double d;
    double gamma0;
    double sc; // sinh(ln E + B·ψ(φc))
    double lon0;
};

// π/2 − 2e-7: the latitude that stands for a pole in the set-up.
constexpr double PE_HOTINE_P90 = 1.5707961267948967;

// The isometric latitude of the conformal sphere (0 at the equator).
double pe_hotine_psi(double e2, double lat, const double* record);

// The azimuth form from Azimuth (7), Longitude_Of_Center (10) and
// Latitude_Of_Center (11).
Pe_hotine_setup pe_hotine_azimuth_setup(double a, double e2, double k0, const double* values, const double* record);

// 1 when the two points of Latitude_Of_1st_Point (3), Latitude_Of_2nd_Point
// (4), Longitude_Of_1st_Point (8) and Longitude_Of_2nd_Point (9) define a
// central line: not the same point, not both at one pole.
bool pe_hotine_two_points_distinct(const double* values);

// The two-point form; false when |D·sin γ0| > 1 (no central line through
// both points).
bool pe_hotine_two_point_setup(
    double a, double e2, double k0, const double* values, const double* record, Pe_hotine_setup* setup);
