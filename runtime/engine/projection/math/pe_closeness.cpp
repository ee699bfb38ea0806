/*
 * Compares doubles within a caller-chosen binary tolerance.
 */
#include "projection/math/pe_closeness.h"

bool pe_near(double a, double b, int bits)
{
    // Equal infinities match only through a == b; their difference is NaN.
    return a == b || std::fabs(a - b) <= ((std::fabs(a) + std::fabs(b)) / 2.0 + 1.0) * std::ldexp(1.0, -bits);
}
