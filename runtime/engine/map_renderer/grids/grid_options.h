#pragma once

#include "labeling/values/Variant.h"

#include <cstdint>
#include <map>
#include <optional>

namespace Vexa_runtimecore::Map_renderer {

// The options of a grid level by key, as the public grid object passes them.
using Grid_options = std::map<int, Variant>;

// The option's value as a number when it is given and reads as a finite one.
std::optional<double> option_number(const Grid_options& options, int key);
// The same, truncated and saturated to 32 bits.
std::optional<std::int32_t> option_integer(const Grid_options& options, int key);

} // namespace Vexa_runtimecore::Map_renderer
