#pragma once

#include <cstdint>
#include <string_view>

namespace Vexa_runtimecore::Labeling {

// Where a label stands: points 0-10 (0-7 counter-clockwise from center
// right, 8 center, 9 the class's angle, 10 the feature's angle), lines 11-25,
// 26 polygons always horizontal.
using Label_placement = std::int32_t;

constexpr bool is_line_placement(Label_placement placement)
{
    return placement >= 11 && placement <= 25;
}

// The placement of a layer JSON literal; 1 (above right) for any other text.
Label_placement label_placement_from_string(std::string_view text);

// The priority rule: kind 0 by placement (12 points, 15 lines, 18 other),
// 1 → 100, 2 → 25, 3 → 15, 4 → 5, 5 → 0, any other kind 15.
std::int32_t default_priority(std::int32_t kind, Label_placement placement);

} // namespace Vexa_runtimecore::Labeling
