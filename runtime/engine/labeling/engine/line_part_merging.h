#pragma once

#include "labeling/engine/Label_part.h"

#include <cstddef>
#include <vector>

namespace Vexa_runtimecore::Labeling {

// Parts beyond this many are kept as they are: joining is quadratic in the
// part count.
constexpr std::size_t max_merged_parts = 10000;

// Joins line parts that meet end to end at a free end (a point where at most
// two parts start or end), reversing parts where needed, and drops parts
// equal to an earlier one. Points are compared exactly; empty parts and
// parts with NaN or infinite points take no part.
void merge_line_parts(std::vector<Label_part>& parts);

} // namespace Vexa_runtimecore::Labeling
