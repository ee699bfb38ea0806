#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Times cross into SQL as Julian day numbers.
namespace Vexa_runtimecore::Geodatabase {

inline constexpr double julian_day_of_1970 = 2440587.5;
inline constexpr double milliseconds_per_day = 86400000.0;

inline double milliseconds_to_julian_day(std::int64_t milliseconds)
{
    return static_cast<double>(milliseconds) / milliseconds_per_day + julian_day_of_1970;
}

// Rounded to the nearest millisecond, halves away from zero. A file may
// store any number (1e300, infinity): beyond 64 bits of milliseconds the
// nearest limit, NaN 0.
inline std::int64_t julian_day_to_milliseconds(double julian_day)
{
    const double milliseconds = std::round((julian_day - julian_day_of_1970) * milliseconds_per_day);
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (std::isnan(milliseconds))
        return 0;
    if (milliseconds >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (milliseconds < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(milliseconds);
}

} // namespace Vexa_runtimecore::Geodatabase
