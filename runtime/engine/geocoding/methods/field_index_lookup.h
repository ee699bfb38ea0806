#pragma once

#include "geocoding/common/Plugin_method.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geocoding {

// The index of a reference-data field named in a method's parameters, looked
// up exactly as written; Invalid_locator_properties_exception for an empty
// name, a name the map lacks, or no map.
std::int32_t field_index_of(const Field_index_map* field_index, const std::string& name);

} // namespace Vexa_runtimecore::Geocoding
