/*
 * Prices another move by walking the whole schedule of the tour it would make, without changing
 * the tour. inner_ gives the first stop and, through map, the old position and side of each later
 * one. Windows and services are looked up by stop, not by position. The walk has two forms, chosen
 * by whether start times were given.
 */
#include "network_analyst/sequencing/Time_window_move.h"

#include <algorithm>

namespace Vexa_runtimecore::Network_analyst {

// The base is initialised before inner_, so inner still holds the move when its context and flags
// are read.
Time_window_move::Time_window_move(std::unique_ptr<Tsp_move> inner, const Time_window_table& table)
    : Tsp_move(inner->context(), inner->preserve_first(), inner->preserve_last())
    , inner_(std::move(inner))
    , starts_(table.utc_start_at_stop)
    , window_starts_(table.window_starts)
    , window_ends_(table.window_ends)
    , services_(table.added_costs)
{ }

double Time_window_move::evaluate(const std::vector<std::int32_t>& tour, double, std::int32_t i, std::int32_t j) const
{
    const auto n = static_cast<std::int32_t>(tour.size());
    if (n == 0)
        return 0;
    const auto stop_at
        = [&](std::int32_t position) { return static_cast<std::size_t>(tour[static_cast<std::size_t>(position)]); };
    const std::size_t first = stop_at(inner_->first(i, j));
    const bool fixed_start = !starts_.empty();
    double time = fixed_start ? std::max(starts_[first], window_starts_[first]) : window_starts_[first];
    // slack is how much later the first stop may still be left; shift is how much of that has been
    // used.
    double slack = window_ends_[first] - window_starts_[first];
    double shift = 0;
    double lateness = 0;
    std::size_t last = first;
    for (std::int32_t k = 1; k < n; ++k) {
        const Mapping m = inner_->map(k, i, j);
        const std::size_t previous = stop_at(m.previous_position);
        const std::size_t current = stop_at(m.position);
        last = current;
        const double travel
            = context().matrix->get(context().entry(static_cast<std::int32_t>(previous), m.previous_flipped),
                context().entry(static_cast<std::int32_t>(current), m.flipped));
        if (fixed_start) {
            const double arrival = time + services_[previous] + travel;
            time = std::max(arrival, window_starts_[current]);
            lateness += std::max(0.0, time - window_ends_[current]);
            continue;
        }
        // The maximum adds any waiting at the previous stop that the slack could not absorb.
        const double arrival = travel + services_[previous] + std::max(window_starts_[previous], time);
        time = arrival;
        if (window_starts_[current] > arrival) {
            // With a first window of 0 to 10, no service, travel 5 and a next window of 12 to 20,
            // arriving at 5 would mean waiting 7. The start shifts by 7, slack falls to 3, and the
            // result is 12 - 0 - 7 = 5.
            const double absorbed = std::min(slack, window_starts_[current] - arrival);
            slack -= absorbed;
            shift += absorbed;
            time = arrival + absorbed;
            slack = std::min(slack, window_ends_[current] - time);
        } else if (arrival > window_ends_[current]) {
            lateness += arrival - window_ends_[current];
            // This stop is already late, so a later start would only add lateness.
            slack = 0;
        } else {
            slack = std::min(slack, window_ends_[current] - arrival);
        }
    }
    if (fixed_start)
        return time + services_[last] - starts_[first] + 2 * lateness;
    return std::max(window_starts_[last], time) + services_[last] - window_starts_[first] - shift + 2 * lateness;
}

void Time_window_move::apply(
    std::vector<std::int32_t>& tour, std::vector<Tsp_stop>& stops, std::int32_t i, std::int32_t j) const
{
    inner_->apply(tour, stops, i, j);
}

} // namespace Vexa_runtimecore::Network_analyst
