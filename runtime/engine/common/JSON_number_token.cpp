/*
 * Turns number tokens into values without a general conversion: integers by adding up digits,
 * doubles by one multiplication or division. Both functions trust the token's form and check
 * little of it themselves.
 */
#include "common/JSON_number_token.h"

namespace Vexa_runtimecore::Common {

std::int64_t json_integer_value(std::string_view token)
{
    const bool negative = !token.empty() && token.front() == '-';
    // Accumulated as a magnitude, so the most negative 64-bit value fits.
    std::uint64_t magnitude = 0;
    for (std::size_t i = negative ? 1 : 0; i < token.size(); ++i)
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(token[i] - '0');
    // The unsigned negation wraps: for -9223372036854775808 the magnitude is 2^63, and 0 minus it
    // is 2^63 again, which casts to the lowest value.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

// For 12.5e3 the significand is 125 and the exponent -1 + 3 = 2, giving 125 * 100 = 12500. `value`
// is written only on success.
bool json_double_exactly(std::string_view token, double& value)
{
    static constexpr double powers_of_ten[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
    constexpr std::uint64_t largest_exact = std::uint64_t(1) << 53;
    constexpr std::ptrdiff_t max_digits = 19; // any 19 digits fit 64 bits
    constexpr int max_power = 22;
    const auto is_digit = [](char c) { return static_cast<unsigned>(c - '0') < 10; };

    const char* p = token.data();
    const char* const end = p + token.size();
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    // The digits before and after the point, as one integer (wrapping
    // harmlessly when there are too many: the count refuses those).
    std::uint64_t significand = 0;
    const char* const integer_start = p;
    while (p < end && is_digit(*p))
        significand = significand * 10 + static_cast<std::uint64_t>(*p++ - '0');
    std::ptrdiff_t digits = p - integer_start;
    int exponent = 0;
    if (p < end && *p == '.') {
        const char* const fraction_start = ++p;
        while (p < end && is_digit(*p))
            significand = significand * 10 + static_cast<std::uint64_t>(*p++ - '0');
        digits += p - fraction_start;
        exponent = -static_cast<int>(p - fraction_start);
    }
    // The significand can be believed only because the digit count is tested too, as a longer one
    // may have wrapped to a small number. Leading zeros count as digits.
    if (digits == 0 || digits > max_digits || significand > largest_exact)
        return false; // NaN, or more digits than one exact operation takes
    if (p < end) {
        ++p; // "e" or "E"
        const bool negative_exponent = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+'))
            ++p;
        int written = 0;
        for (; p < end; ++p) {
            // Tested before the multiplication, so `written` never exceeds 10009 and cannot
            // overflow. At most 19 fraction digits cannot bring such an exponent back into range.
            if (written > 1000)
                return false;
            written = written * 10 + (*p - '0');
        }
        exponent += negative_exponent ? -written : written;
    }
    if (exponent < -max_power || exponent > max_power)
        return false;
    double result = static_cast<double>(significand);
    if (exponent < 0)
        result /= powers_of_ten[-exponent];
    else
        result *= powers_of_ten[exponent];
    // The sign comes last, so -0 keeps its negative zero.
    value = negative ? -result : result;
    return true;
}

} // namespace Vexa_runtimecore::Common
