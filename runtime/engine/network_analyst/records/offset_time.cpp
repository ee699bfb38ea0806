/*
 * Shifts an instant by a cost: 1.5 at 60 seconds per unit is 90000 milliseconds, subtracted when
 * backward. Only the final product is rounded.
 */
#include "network_analyst/records/offset_time.h"

#include <cmath>

namespace Vexa_runtimecore::Network_analyst {

std::int64_t offset_time(bool backward, double cost, std::int64_t base, double seconds_per_unit)
{
    const auto milliseconds = static_cast<std::int64_t>(std::llround(cost * seconds_per_unit * 1000));
    return backward ? base - milliseconds : base + milliseconds;
}

} // namespace Vexa_runtimecore::Network_analyst
