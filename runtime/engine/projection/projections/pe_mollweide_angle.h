#pragma once

// Mollweide's auxiliary angle θ, the root of 2θ + sin 2θ = π·sin φ, for the
// Mollweide forms and Goode's caps. Beside a pole the equation and its
// inverse are solved for the angle's distance from the pole instead: there
// θ moves with the cube root of that distance, and the plain forms keep
// only a fraction of its digits (enough to send a point within a few
// thousandths of a degree of a pole back to another one).

struct Pe_mollweide_angle
{
    double theta;
    double sin_theta;
    double cos_theta;
};

// θ of a latitude, with the sign of lat (radians).
Pe_mollweide_angle pe_mollweide_angle(double lat);

struct Pe_mollweide_latitude
{
    double lat;
    double theta;
    double cos_theta;
};

// The latitude whose auxiliary angle has the sine s (clamped into [-1, 1]).
Pe_mollweide_latitude pe_mollweide_latitude(double s);
