#pragma once

#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// By stop index, in impedance units; present when window_starts is not
// empty.
struct Time_window_table
{
    std::vector<double> utc_start_at_stop;
    // 0 for a stop without a window start.
    std::vector<double> window_starts;
    // The largest finite double for a stop without a window end.
    std::vector<double> window_ends;
    std::vector<double> added_costs;

    bool present() const noexcept { return !window_starts.empty(); }
};

} // namespace Vexa_runtimecore::Network_analyst
