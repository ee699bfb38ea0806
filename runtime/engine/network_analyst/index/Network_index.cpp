#include "network_analyst/index/Network_index.h"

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
}

std::int32_t Network_index::get_edge_hierarchy(std::int32_t edge) const
{
    return Network_index_schema::hierarchy_level(schema_->edge_hierarchy_ranges, edge);
}

} // namespace Vexa_runtimecore::Geodatabase
