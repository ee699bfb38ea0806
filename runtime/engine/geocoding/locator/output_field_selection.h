#pragma once

#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// Whether a locator produces the output field: "score", "shape", "match_addr"
// and "status" always; otherwise when an entry of the list, trimmed, names it
// without regard to case or is "*". An empty name fails with invalid_argument
// "name".
bool is_output_field_requested(const std::vector<std::string>& out_fields, const std::string& name);

} // namespace Vexa_runtimecore::Geocoding
