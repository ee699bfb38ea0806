#include "geodatabase/definitions/date_helpers.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geodatabase {

std::int64_t round_to_int64(double x)
{
    // 2^63 is the first double past the range; every double below it converts.
    constexpr double limit = 9223372036854775808.0;
    double rounded = 0;
    if (x > 0) {
        const double f = std::floor(x);
        rounded = x - f >= 0.5 ? f + 1 : f;
    } else {
        const double c = std::ceil(x);
        rounded = std::fabs(x - c) >= 0.5 ? c - 1 : c;
    }
    if (std::isnan(rounded))
        return 0;
    if (rounded >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (rounded < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

Common::Date_time now_milliseconds()
{
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return Common::Date_time(std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count());
}

} // namespace Vexa_runtimecore::Geodatabase
