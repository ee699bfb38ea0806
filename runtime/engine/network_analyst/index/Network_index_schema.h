#pragma once

#include "network_analyst/index/Historical_profile_codec.h"
#include "network_analyst/index/Source_defs.h"
#include "network_analyst/index/Weight_codec.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// The read schema of one network's index: counts, hierarchy ranges, weight
// codecs, restriction attributes, sources and the layout figures of the
// sections. Filled once by Network_index::open, read-only afterwards.
struct Network_index_schema
{
    using Hierarchy_range = std::pair<std::int32_t, std::int32_t>; // (last EID, level)

    std::int32_t version = -1;
    std::int32_t junction_count = -1;
    std::int32_t edge_count = -1;
    std::int32_t turn_count = -1;
    std::int32_t max_adjacency_records = -1;
    std::vector<Hierarchy_range> junction_hierarchy_ranges;
    std::vector<Hierarchy_range> edge_hierarchy_ranges;
    std::vector<std::int32_t> junction_restriction_attributes;
    std::vector<std::int32_t> edge_restriction_attributes;
    std::vector<std::int32_t> turn_restriction_attributes;
    std::int32_t sparse_junction_map_length = -1;
    std::int32_t sparse_edge_map_length = -1;
    std::int32_t third_sparse_map_length = -1;
    bool junction_map_sparse = false;
    bool edge_map_sparse = false;
    bool third_map_sparse = false;
    Source_defs source_defs;
    std::int32_t profile_count = 0;
    double profile_scale_maximum = -1.0;
    std::int32_t max_adjacency_bytes = 0;
    std::int32_t max_chain_bytes = 0;
    std::int32_t section0_mapped_prefix = 0;
    std::int32_t section5_mapped_prefix = 0;
    std::int32_t section8_mapped_prefix = 0;
    std::int32_t junction_record_size = 0;
    std::int32_t edge_record_size = 0;
    std::int32_t turn_record_size = 0;
    std::vector<Weight_codec> junction_weight_codecs;
    std::vector<Weight_codec> edge_weight_codecs;
    std::vector<Weight_codec> turn_weight_codecs;
    Historical_profile_codec profile_codec;

    // The level of the last edge range: the number of hierarchy levels; -1
    // without ranges.
    std::int32_t max_hierarchy_level() const;
    // The level of the first range whose key is at least eid; -1 when none.
    // Ranges stand in key order; a list read from a file that is not in
    // order still answers the first range whose key reaches the EID. Inline:
    // every adjacency record asks it.
    static std::int32_t hierarchy_level(const std::vector<Hierarchy_range>& ranges, std::int32_t eid) noexcept
    {
        for (const Hierarchy_range& range : ranges)
            if (range.first >= eid)
                return range.second;
        return -1;
    }
};

} // namespace Vexa_runtimecore::Geodatabase
