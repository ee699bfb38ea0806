#pragma once

#include <cstddef>
#include <string_view>

// Windows time-zone names, as transportation networks record them, to IANA
// identifiers: a fixed table of 99 rows.
namespace Vexa_runtimecore::Common {

// The IANA identifier of the first row whose Windows name equals the text
// exactly (case-sensitive), or nullptr when no row does.
const char* windows_time_zone_to_iana(std::string_view windows_name);

// The rows' Windows names in table order (nullptr past the end), for walking
// the table.
std::size_t windows_time_zone_count();
const char* windows_time_zone_name(std::size_t index);

} // namespace Vexa_runtimecore::Common
