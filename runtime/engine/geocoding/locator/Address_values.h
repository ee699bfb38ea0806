#pragma once

#include <string>
#include <unordered_map>

namespace Vexa_runtimecore::Geocoding {

// The input of a geocode request: field name to value, UTF-8, names exact.
using Address_values = std::unordered_map<std::string, std::string>;

} // namespace Vexa_runtimecore::Geocoding
