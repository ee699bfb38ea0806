#pragma once

namespace Vexa_runtimecore::Geocoding {

struct Configuration_loading;

// The mapping schema (section 3): reference, virtual and output fields, the
// geometry method, annotations, field groups, the value table and the
// reverse-geocoding definitions.
void read_mapping_schema(Configuration_loading& loading);
// The candidate formatters (section 6), then every output field's formatter.
void read_candidate_formatters(Configuration_loading& loading);

} // namespace Vexa_runtimecore::Geocoding
