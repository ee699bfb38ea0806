#include "network_analyst/index/Network_index_schema.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

std::int32_t Network_index_schema::max_hierarchy_level() const
{
    return edge_hierarchy_ranges.empty() ? -1 : edge_hierarchy_ranges.back().second;
}

std::int32_t Network_index_schema::hierarchy_level(const std::vector<Hierarchy_range>& ranges, std::int32_t eid)
{
    // Ranges stand in key order; a list read from a file that is not in order
    // still answers the first range whose key reaches the EID.
    const auto found = std::find_if(
        ranges.begin(), ranges.end(), [eid](const Hierarchy_range& range) { return range.first >= eid; });
    return found == ranges.end() ? -1 : found->second;
}

} // namespace Vexa_runtimecore::Geodatabase
