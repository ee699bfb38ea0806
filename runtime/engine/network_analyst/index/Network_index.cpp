#include "network_analyst/index/Network_index.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

Network_index::Network_index(const Network_index_schema& schema, const Network_index_sections& sections)
    : schema_(&schema)
    , sections_(&sections)
    , junction_weights_ { 2, &schema.junction_weight_codecs, schema.junction_record_size, schema.junction_count, {} }
    , edge_weights_ { 3, &schema.edge_weight_codecs, schema.edge_record_size, schema.edge_count, {} }
    , turn_weights_ { 4, &schema.turn_weight_codecs, schema.turn_record_size, schema.turn_count, {} }
{
    // Stream reads copy into these; reserved once so that queries do not
    // allocate.
    for (Weight_set* set : { &junction_weights_, &edge_weights_, &turn_weights_ })
        set->scratch.resize(static_cast<std::size_t>(set->record_size));
    initialize_decoders();
    // The schema's maxima come from the file: no buffer grows beyond what the
    // adjacency section can hold (a record takes at least three bytes).
    const std::int64_t section_bytes = sections[0].size();
    adjacency_scratch_.resize(
        static_cast<std::size_t>(std::clamp<std::int64_t>(schema.max_adjacency_bytes, 0, section_bytes)));
    const auto records
        = static_cast<std::size_t>(std::clamp<std::int64_t>(schema.max_adjacency_records, 0, section_bytes / 3));
    records_.reserve(records);
    excluded_.reserve(records);
    levels_.reserve(records);
    turns_.reserve(records);
    entries_.reserve(records);
    chain_scratch_.resize(
        static_cast<std::size_t>(std::clamp<std::int64_t>(schema.max_chain_bytes, 0, sections[8].size())));
    slot_scratch_.resize(4);
    traffic_scratch_.resize(16);
}

void Network_index::initialize_decoders()
{
    adjacency_decoder_.initialize(
        schema_->max_adjacency_records, schema_->junction_restriction_attributes, schema_->edge_restriction_attributes);
    turn_decoder_.initialize(schema_->turn_restriction_attributes);
}

std::int32_t Network_index::get_edge_hierarchy(std::int32_t edge) const
{
    return Network_index_schema::hierarchy_level(schema_->edge_hierarchy_ranges, edge);
}

} // namespace Vexa_runtimecore::Geodatabase
