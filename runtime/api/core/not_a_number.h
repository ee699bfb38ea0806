#pragma once

#include <limits>

namespace VexaRuntimeQt {

// The quiet NaN the values answer for a coordinate or measure they lack.
inline constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

} // namespace VexaRuntimeQt
