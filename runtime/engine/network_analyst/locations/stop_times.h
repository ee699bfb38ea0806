#pragma once

#include "network_analyst/records/Network_location.h"
#include "network_analyst/records/Route_result.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/records/Route_stop.h"
#include "network_analyst/records/Time_window_table.h"
#include "network_analyst/records/route_settings_checks.h"
#include "network_analyst/view/Transportation_network_view.h"

#include <cstdint>
#include <string>
#include <vector>

// Times at the stops of a route: local wall-clock times in the zone of the
// element a stop lies on, UTC times universal, both milliseconds since
// 1970. x is the impedance's seconds per unit (-1 when it is no time): a
// cost c lasts c * x * 1000 ms.
namespace Vexa_runtimecore::Network_analyst {

// How long a cost lasts: the whole number of milliseconds nearest to
// cost * x * 1000, halves away from zero.
std::int64_t cost_milliseconds(double cost, double seconds_per_unit);

// The element a stop lies on decides the zone: the first edge element of
// an edge location, the junction of a junction location.
std::int64_t local_to_utc_at(
    Geodatabase::Transportation_network_view& view, const Network_location& location, std::int64_t time);
std::int64_t utc_to_local_at(
    Geodatabase::Transportation_network_view& view, const Network_location& location, std::int64_t time);

// Errors 29 a negative start time, then 30 a start negative in UTC at a
// stop, 31 a negative window start, 32 one negative in UTC, 33 a window end
// before its start (or negative). The table (in impedance units, UTC) is
// left empty when no stop has a window or the impedance is no time.
void build_time_window_table(const Route_settings& settings, Geodatabase::Transportation_network_view& view,
    Time_window_table& table, Problems& errors, double seconds_per_unit);

// The stop's arrival at local time `arrival`: a wait before its window
// start (added to its cumulative impedance and the result's totals), or the
// lateness after its window end; it departs after its own impedance cost.
void record_arrival(Route_result& result, Route_stop& stop, std::int64_t arrival, const std::string& impedance,
    double seconds_per_unit);

// With no start time: the route starts as late as its stops' windows allow
// without a wait that could be absorbed, and every stop's arrival is
// recorded. order: stop indices in visiting order.
void schedule_without_start_time(Route_settings& settings, Route_result& result,
    Geodatabase::Transportation_network_view& view, const Time_window_table& table,
    const std::vector<std::int32_t>& order, const std::string& impedance, double seconds_per_unit);

} // namespace Vexa_runtimecore::Network_analyst
