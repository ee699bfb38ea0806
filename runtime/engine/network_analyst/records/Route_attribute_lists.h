#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The cost and restriction attributes of one solve, checked against the
// network; the cost lists grow together, the impedance first.
struct Route_attribute_lists
{
    bool use_hierarchy = false;
    bool return_directions = false;
    // True when the solve runs from a start time.
    bool clocks_valid = false;
    // Per cost attribute: UTC milliseconds at which the current leg starts.
    std::vector<std::int64_t> clocks;
    std::vector<std::string> attribute_names;
    std::vector<std::int32_t> attribute_indices;
    // 60 for minutes, 3600 for hours, -1 for units that are no time.
    std::vector<double> seconds_per_unit;
    std::vector<std::string> restriction_names;
    std::vector<std::int32_t> restriction_indices;
};

} // namespace Vexa_runtimecore::Network_analyst
