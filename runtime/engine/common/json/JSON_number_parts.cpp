/*
 * Converts short decimal numbers to double with a single multiplication or division, and answers
 * false without touching the result for the others.
 */
#include "common/json/JSON_number_parts.h"

namespace Vexa_runtimecore::Common {

bool JSON_number_parts::exact_double(double& value) const
{
    static constexpr double powers_of_ten[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
    constexpr std::uint64_t largest_exact = std::uint64_t(1) << 53;
    constexpr int max_digits = 19; // any 19 digits fit 64 bits
    constexpr int max_power = 22;

    if (digits > max_digits || significand > largest_exact || exponent < -max_power || exponent > max_power)
        return false;
    double result = static_cast<double>(significand);
    // 1.25 arrives as 125 with exponent -2 and becomes 125 / 100; multiplying by 0.01, itself
    // inexact, could round twice.
    if (exponent < 0)
        result /= powers_of_ten[-exponent];
    else
        result *= powers_of_ten[exponent];
    // Negating last keeps the sign of -0.
    value = negative ? -result : result;
    return true;
}

} // namespace Vexa_runtimecore::Common
