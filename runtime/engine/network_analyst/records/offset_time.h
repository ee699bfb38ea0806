#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// base ± the cost in milliseconds (cost · seconds per unit · 1000, nearest,
// halves away from zero): back in time when backward.
std::int64_t offset_time(bool backward, double cost, std::int64_t base, double seconds_per_unit);

} // namespace Vexa_runtimecore::Network_analyst
