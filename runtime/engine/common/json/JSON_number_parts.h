#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Common {

// What the JSON reader gathered while it checked a number token: the digits
// as one integer and the power of ten that scales it. Enough for the value of
// every integer token, and for the exact value of most doubles in one step.
struct JSON_number_parts
{
    bool negative = false;
    // The digits before and after the point, as one integer; it wraps when
    // there are more than 19 digits, which `digits` then tells.
    std::uint64_t significand = 0;
    int digits = 0;
    // The written exponent less the fraction's digit count; saturated far
    // beyond any double's range.
    int exponent = 0;

    // The value of an integer token that fits 64 bits (the reader classes
    // integer tokens by their digits).
    std::int64_t integer() const
    {
        return negative ? static_cast<std::int64_t>(0 - significand) : static_cast<std::int64_t>(significand);
    }

    // The double nearest the number when one exact operation gives it: a
    // significand of at most 2^53 and a power of ten up to 10^22 are both
    // exact doubles, so their product or quotient is correctly rounded.
    // False otherwise: the number is then converted the general way.
    bool exact_double(double& value) const
    {
        static constexpr double powers_of_ten[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
            1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
        constexpr std::uint64_t largest_exact = std::uint64_t(1) << 53;
        constexpr int max_digits = 19; // any 19 digits fit 64 bits
        constexpr int max_power = 22;

        if (digits > max_digits || significand > largest_exact || exponent < -max_power || exponent > max_power)
            return false;
        double result = static_cast<double>(significand);
        if (exponent < 0)
            result /= powers_of_ten[-exponent];
        else
            result *= powers_of_ten[exponent];
        value = negative ? -result : result;
        return true;
    }
};

} // namespace Vexa_runtimecore::Common
