/*
 * Compares doubles within a tolerance; testing equality first lets equal infinities match.
 */
#include "projection/core/pe_closeness.h"

#include <cmath>

bool pe_near(double a, double b, int bits)
{
    return a == b || std::fabs(a - b) <= ((std::fabs(a) + std::fabs(b)) / 2.0 + 1.0) * std::ldexp(1.0, -bits);
}
