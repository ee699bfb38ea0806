/*
 * Takes the level of the last edge range as the highest, which relies on the ranges being in
 * ascending order of level, and gives -1 without ranges.
 */
#include "network_analyst/index/Network_index_schema.h"

namespace Vexa_runtimecore::Geodatabase {

std::int32_t Network_index_schema::max_hierarchy_level() const
{
    return edge_hierarchy_ranges.empty() ? -1 : edge_hierarchy_ranges.back().second;
}

} // namespace Vexa_runtimecore::Geodatabase
