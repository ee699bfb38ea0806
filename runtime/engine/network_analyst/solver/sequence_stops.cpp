/*
 * Replaces whatever order held with 0, 1, 2 and so on, one index per stop, and overwrites each
 * chosen approach.
 */
#include "network_analyst/solver/sequence_stops.h"

#include <numeric>

namespace Vexa_runtimecore::Network_analyst {

void sequence_stops(Route_settings& settings, std::vector<std::int32_t>& order)
{
    order.resize(settings.stops.size());
    std::iota(order.begin(), order.end(), 0);
    for (Route_stop& stop : settings.stops)
        stop.chosen_approach = stop.curb_approach;
}

} // namespace Vexa_runtimecore::Network_analyst
