#pragma once

#include <cstdint>
#include <cstring>

namespace Vexa_runtimecore::Geometry {

// NaN marks a missing coordinate or bound across the geometry model. Tested on
// the bits (exponent all ones, fraction not zero), so infinities are numbers.
inline bool double_is_nan(double value) noexcept
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x7FFFFFFFFFFFFFFFull) > 0x7FF0000000000000ull;
}

} // namespace Vexa_runtimecore::Geometry
