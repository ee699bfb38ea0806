#pragma once

#include "network_analyst/records/Route_settings.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The visiting order of the settings' stops and each stop's chosen
// approach. The stops keep their given order and their curb approach; a
// no-U-turn stop (approach 3) is passed in either direction.
void sequence_stops(Route_settings& settings, std::vector<std::int32_t>& order);

} // namespace Vexa_runtimecore::Network_analyst
