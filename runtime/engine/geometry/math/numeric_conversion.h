#pragma once

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

// Truncates toward zero into an int: a plain cast of NaN or of a value beyond
// int's range is undefined behaviour, so NaN gives 0 and the rest saturates.
inline int truncate_to_int(double x) noexcept
{
    if (std::isnan(x))
        return 0;
    if (x >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

} // namespace Vexa_runtimecore::Geometry
