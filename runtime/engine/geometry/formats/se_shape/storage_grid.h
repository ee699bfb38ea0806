#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// Values and the stored integers of a grid axis (false origin and units per
// value, from Shape_storage_parameters).

// round((value - false_origin) * units), halves away from zero, into out.
// False, with out untouched, when the result is no signed 64-bit integer: a
// NaN, an infinity or a value too far from the origin for the grid.
inline bool to_stored_integer(double value, double false_origin, double units, std::int64_t& out)
{
    const double product = (value - false_origin) * units;
    const double rounded = product >= 0.0 ? product + 0.5 : product - 0.5;
    // 2^63 as a double; the comparisons are false for NaN.
    constexpr double limit = 9223372036854775808.0;
    if (!(rounded >= -limit && rounded < limit))
        return false;
    out = static_cast<std::int64_t>(rounded);
    return true;
}

inline double from_stored_integer(std::int64_t stored, double false_origin, double units)
{
    return double(stored) / units + false_origin;
}

} // namespace Vexa_runtimecore::Geometry
