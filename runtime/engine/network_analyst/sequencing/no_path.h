#pragma once

#include <limits>

namespace Vexa_runtimecore::Network_analyst {

// The cost of a cell, a tour or a best cost without a path.
inline constexpr double no_path = std::numeric_limits<double>::max();

} // namespace Vexa_runtimecore::Network_analyst
