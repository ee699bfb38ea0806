#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// What one cost matrix computation is fixed to.
struct Cost_matrix_settings
{
    // Keep long searches on the main roads of the network's hierarchy.
    bool use_hierarchy = false;
    // Costs at the time they are reached from start_time; only with a cost
    // attribute in minutes or hours (seconds_per_cost_unit positive).
    bool time_dependent = false;
    // Milliseconds, when every origin is left.
    std::int64_t start_time = 0;
    std::int32_t cost_attribute = -1;
    // 60 for minutes, 3600 for hours, -1 for any other unit.
    double seconds_per_cost_unit = -1;
};

} // namespace Vexa_runtimecore::Network_analyst
