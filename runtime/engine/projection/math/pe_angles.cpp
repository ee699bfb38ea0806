#include "projection/math/pe_angles.h"

#include "projection/math/pe_closeness.h"

#include <cmath>

double pe_normalize_angle(double x)
{
    // Most angles are already reduced, and fmod returns them unchanged:
    // skipping it there gives the same result for far less work.
    if (std::fabs(x) <= PE_PI)
        return x;
    const double r = std::fmod(x, PE_2PI);
    if (std::fabs(r) <= PE_PI)
        return r;
    return r < 0.0 ? r + PE_2PI : r - PE_2PI;
}

double pe_normalize_angle_near(double x, double ref)
{
    return pe_normalize_angle(x - ref) + ref;
}

double pe_cos_exact(double x)
{
    const double t = std::fabs(pe_normalize_angle(x));
    if (pe_near_equal(t, PE_PI2))
        return 0.0;
    if (pe_near_equal(t, PE_PI))
        return -1.0;
    return std::cos(t);
}

double pe_sin_exact(double x)
{
    const double r = pe_normalize_angle(x);
    const double s = r >= 0.0 ? 1.0 : -1.0;
    const double t = std::fabs(r);
    if (pe_near_equal(t, PE_PI2))
        return s;
    if (pe_near_equal(t, PE_PI))
        return 0.0;
    return s * std::sin(t);
}
