#pragma once

#include "network_analyst/records/Time_window_table.h"
#include "network_analyst/sequencing/Tsp_move.h"

#include <memory>

namespace Vexa_runtimecore::Network_analyst {

// A move priced by the schedule of the tour it makes: stop by stop, waiting
// for window starts, serving, and counting twice the lateness past window
// ends (never the first stop's). With the route's start times the route
// leaves the first stop at its start; without them it starts at the first
// stop's window start and that start is pushed later, within the first
// window, wherever that removes waiting.
class Time_window_move final : public Tsp_move
{
public:
    Time_window_move(std::unique_ptr<Tsp_move> inner, const Time_window_table& table);

    // The given cost is not used: the schedule is walked again.
    double evaluate(const std::vector<std::int32_t>& tour, double cost, std::int32_t i, std::int32_t j) const override;
    void apply(
        std::vector<std::int32_t>& tour, std::vector<Tsp_stop>& stops, std::int32_t i, std::int32_t j) const override;

private:
    std::unique_ptr<Tsp_move> inner_;
    std::vector<double> starts_;
    std::vector<double> window_starts_;
    std::vector<double> window_ends_;
    std::vector<double> services_;
};

} // namespace Vexa_runtimecore::Network_analyst
