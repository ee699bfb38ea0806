#pragma once

#include <cmath>
#include <cstdint>

// Times cross into SQL as Julian day numbers.
namespace Vexa_runtimecore::Geodatabase {

inline constexpr double julian_day_of_1970 = 2440587.5;
inline constexpr double milliseconds_per_day = 86400000.0;

inline double milliseconds_to_julian_day(std::int64_t milliseconds)
{
    return static_cast<double>(milliseconds) / milliseconds_per_day + julian_day_of_1970;
}

// Rounded to the nearest millisecond, halves away from zero.
inline std::int64_t julian_day_to_milliseconds(double julian_day)
{
    return static_cast<std::int64_t>(std::round((julian_day - julian_day_of_1970) * milliseconds_per_day));
}

} // namespace Vexa_runtimecore::Geodatabase
