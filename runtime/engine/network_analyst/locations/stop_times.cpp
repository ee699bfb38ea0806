/*
 * Converts between costs and clock times at a route's stops, and schedules arrivals when no start
 * time is given. The window table is built first, in impedance units and UTC, so that the
 * scheduler can add window limits and costs directly. The scheduler turns its arrivals back into
 * local milliseconds and passes each one to the arrival recorder, which compares it with the
 * stop's own local window. That recorder changes the stop and the route totals by adding to them,
 * so it must run once per visit.
 */
#include "network_analyst/locations/stop_times.h"

#include "network_analyst/locations/problem_lists.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/records/named_costs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;

namespace {

// The element type and eid a location lies on.
std::pair<std::int32_t, std::int64_t> element_at(Gdb::Transportation_network_view& view, const Network_location& at)
{
    const auto& sources = view.network().definition().sources;
    const bool edge = at.source_index >= 0 && static_cast<std::size_t>(at.source_index) < sources.size()
        && sources[static_cast<std::size_t>(at.source_index)].element_type == Gdb::edge_element;
    // A source index outside the definition's sources also takes this path, so it is handled as a
    // junction rather than indexing the array.
    if (!edge)
        return { Gdb::junction_element, view.get_junction_for_source_object({ at.source_index, at.source_object_id }) };
    const auto positions
        = view.get_edges_for_source_object({ at.source_index, at.source_object_id, at.position }, false);
    // An edge location without positions yields eid -1.
    return { Gdb::edge_element, positions.empty() ? -1 : positions.front().eid };
}

} // namespace

std::int64_t cost_milliseconds(double cost, double seconds_per_unit)
{
    // With 60 seconds per unit, a cost of 1.5 lasts 90000 ms.
    return static_cast<std::int64_t>(std::llround(cost * seconds_per_unit * 1000));
}

std::int64_t local_to_utc_at(
    Gdb::Transportation_network_view& view, const Network_location& location, std::int64_t time)
{
    // Without a time zone attribute the network has no zones, and local and UTC times are the same
    // number.
    if (view.network().definition().time_zone_attribute_name.empty())
        return time;
    const auto [type, eid] = element_at(view, location);
    return view.convert_local_time_to_utc_time(type, eid, time);
}

std::int64_t utc_to_local_at(
    Gdb::Transportation_network_view& view, const Network_location& location, std::int64_t time)
{
    if (view.network().definition().time_zone_attribute_name.empty())
        return time;
    const auto [type, eid] = element_at(view, location);
    return view.convert_utc_time_to_local_time(type, eid, time);
}

void build_time_window_table(const Route_settings& settings, Gdb::Transportation_network_view& view,
    Time_window_table& table, Problems& errors, double seconds_per_unit)
{
    table = {};
    // Milliseconds per impedance unit: at 60 seconds per unit, 28800000 ms becomes 480. When the
    // impedance is no time, the quotients mean nothing, and the table holding them is emptied at
    // the end.
    const double m = seconds_per_unit * 1000;
    const std::optional<std::int64_t>& start = settings.start_time;
    if (start && *start < 0)
        errors.push_back({ 29, {} });
    std::vector<std::int32_t> kinds[4];
    bool windows = false;
    for (std::size_t s = 0; s < settings.stops.size(); ++s) {
        const Route_stop& stop = settings.stops[s];
        const auto i = static_cast<std::int32_t>(s);
        // One UTC start per stop, because the same wall-clock start is a different instant in
        // another zone. A missing or negative start leaves this column empty.
        if (start && *start >= 0) {
            const std::int64_t u = local_to_utc_at(view, stop.network_location, *start);
            if (u < 0)
                kinds[0].push_back(i);
            table.utc_start_at_stop.push_back(static_cast<double>(u) / m);
        }
        if (stop.time_window_start) {
            windows = true;
            if (*stop.time_window_start < 0)
                kinds[1].push_back(i);
            const std::int64_t u = local_to_utc_at(view, stop.network_location, *stop.time_window_start);
            if (u < 0)
                kinds[2].push_back(i);
            table.window_starts.push_back(static_cast<double>(u) / m);
        } else {
            // Stops without a window still get an entry, 0 here and the largest double for the
            // end, so these columns stay indexed by stop.
            table.window_starts.push_back(0);
        }
        if (stop.time_window_end) {
            windows = true;
            // A missing start counts as 0, so a negative end is reported even without one. Both
            // values are local times at the same stop.
            const std::int64_t w0 = stop.time_window_start.value_or(0);
            if (*stop.time_window_end < w0)
                kinds[3].push_back(i);
            table.window_ends.push_back(
                static_cast<double>(local_to_utc_at(view, stop.network_location, *stop.time_window_end)) / m);
        } else {
            table.window_ends.push_back(std::numeric_limits<double>::max());
        }
        table.added_costs.push_back(stop.attribute_value(settings.impedance_attribute_name));
    }
    // Emptied only after the loop, so window errors are reported even when the table is not used.
    if (!windows || !(seconds_per_unit > 0))
        table = {};
    for (std::int32_t k = 0; k < 4; ++k)
        append_problem(errors, 30 + k, std::move(kinds[k]));
}

void record_arrival(
    Route_result& result, Route_stop& stop, std::int64_t arrival, const std::string& impedance, double seconds_per_unit)
{
    const double k = seconds_per_unit * 1000;
    const std::int64_t stop_cost = cost_milliseconds(stop.attribute_value(impedance), seconds_per_unit);
    stop.arrive_time = arrival;
    // Arriving at 08:50 for a window from 09:00, with 60 seconds per unit and a stop cost of 5,
    // gives a wait of 10 and a departure at 09:05. The wait counts as impedance; lateness, further
    // down, is kept apart from the costs.
    if (stop.time_window_start && arrival < *stop.time_window_start) {
        const double wait = static_cast<double>(*stop.time_window_start - arrival) / k;
        stop.wait_time = wait;
        stop.depart_time = *stop.time_window_start + stop_cost;
        stop.cumulative_costs[impedance] += wait;
        result.totals[impedance] += wait;
        result.total_wait_time += wait;
        return;
    }
    stop.depart_time = arrival + stop_cost;
    if (stop.time_window_end && *stop.time_window_end < arrival) {
        const double violation = static_cast<double>(arrival - *stop.time_window_end) / k;
        stop.violation_time = violation;
        result.total_violation_time += violation;
    }
}

// A forward pass finds the earliest arrivals and how much each wait can be shortened by starting
// later; a backward pass hands those delays to the earlier stops. With windows 480 to 540 and 500
// to 600, travel 10 and no stop costs, the second arrival moves from 490 to 500 and the first from
// 480 to 490, leaving no wait.
void schedule_without_start_time(Route_settings& settings, Route_result& result, Gdb::Transportation_network_view& view,
    const Time_window_table& table, const std::vector<std::int32_t>& order, const std::string& impedance,
    double seconds_per_unit)
{
    if (settings.start_time || seconds_per_unit < 0 || !table.present() || order.empty())
        return;
    const auto& s = table.window_starts;
    const auto& e = table.window_ends;
    const auto& c = table.added_costs;
    const auto cumulative = [&](std::int32_t q) {
        return named_cost(settings.stops[static_cast<std::size_t>(q)].cumulative_costs, impedance, 0);
    };
    const std::size_t n = order.size();
    std::vector<double> a(n, 0.0);
    std::vector<double> b(n, 0.0);
    // Slack is how much later the stops so far can all be reached without passing a window end.
    double slack = e[order[0]] - s[order[0]];
    a[0] = s[order[0]];
    for (std::size_t i = 1; i < n; ++i) {
        const std::int32_t p = order[i - 1];
        const std::int32_t q = order[i];
        // Leaves the previous stop after its wait and its own cost. The cumulative cost at q
        // already includes q's own cost, which is taken off to leave the travel alone.
        a[i] = std::max(a[i - 1], s[p]) + c[p] + (cumulative(q) - cumulative(p) - c[q]);
        if (s[q] > a[i]) {
            // If slack covers only part of the wait, it drops to 0 here, so no later shift can
            // move stops across the wait that remains.
            const double shift = std::min(slack, s[q] - a[i]);
            b[i] = shift;
            a[i] += shift;
            slack = std::min(slack - shift, e[q] - a[i]);
        } else if (a[i] > e[q]) {
            // A late stop would only get later, so nothing before it may be delayed any more.
            slack = 0;
        } else {
            slack = std::min(slack, e[q] - a[i]);
        }
    }
    double absorbed = 0;
    // Runs after the forward pass has finished, since recording a wait changes the cumulative
    // costs that pass reads. A stop's own shift is already in its arrival, so it joins the sum
    // only for the stops before it.
    for (std::size_t k = n; k-- > 0;) {
        a[k] += absorbed;
        absorbed += b[k];
        Route_stop& stop = settings.stops[static_cast<std::size_t>(order[k])];
        const std::int64_t local
            = utc_to_local_at(view, stop.network_location, cost_milliseconds(a[k], seconds_per_unit));
        record_arrival(result, stop, local, impedance, seconds_per_unit);
    }
    result.start_time = settings.stops[static_cast<std::size_t>(order.front())].arrive_time;
    result.end_time = settings.stops[static_cast<std::size_t>(order.back())].depart_time;
    result.times_valid = true;
}

} // namespace Vexa_runtimecore::Network_analyst
