#pragma once

#include "network_analyst/records/Route_settings.h"
#include "network_analyst/records/Time_window_table.h"
#include "network_analyst/view/Transportation_network_view.h"

#include <atomic>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The visiting order of the settings' stops and each stop's chosen
// approach. With find_best_sequence the order costs least (the tour search
// over the costs between all stops, under the time windows when the table
// is present); otherwise the order is the given one and each no-U-turn stop
// (approach 3) is passed in the direction that costs least: by dynamic
// programming over consecutive stops, or with time windows by the static
// tour search. A no-U-turn stop's chosen approach is 1 or 2, any other
// stop's its curb approach. No path next to a no-U-turn stop resets the
// stops' solve outputs and throws no solution (type 1) naming the two stops.
void sequence_stops(Route_settings& settings, Geodatabase::Transportation_network_view& view,
    const std::unordered_set<std::int64_t>& hierarchy_junctions, const Time_window_table& table,
    const std::atomic<bool>* cancel, std::vector<std::int32_t>& order);

// The stops as cost matrix entries, in stop order: a no-U-turn stop becomes
// two, with the approaches 1 and 2.
std::vector<Route_stop> matrix_entries(const std::vector<Route_stop>& stops);

} // namespace Vexa_runtimecore::Network_analyst
