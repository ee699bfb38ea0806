#pragma once

#include "geometry/base/Point_2D.h"

#include <cstdint>

namespace Vexa_runtimecore::Labeling {

// Where one candidate label hangs: a point of the feature in screen units,
// the text baseline relative to it in layout units, and how the text sits on
// that baseline. Filled afresh for every candidate the placement pass tries.
struct Placement_anchor
{
    // Horizontal: the text starts at the baseline start, is centred on the
    // baseline, or ends at its end.
    enum Horizontal : std::uint32_t { starts = 0, centred = 1, ends = 2 };
    // Vertical: the text sits on the reference line, is centred on it, or
    // hangs below it.
    enum Vertical : std::uint32_t { sits = 0, middle = 1, hangs = 2 };

    Geometry::Point_2D point;
    Geometry::Point_2D baseline_start;
    Geometry::Point_2D baseline_end;
    double along_fraction = 0;
    // -1 until computed; computing the anchor stores the label width here.
    double baseline_length = -1;
    // Line kinds: signed distance of the first baseline from the line,
    // positive to the left of the reading direction.
    double perpendicular_offset = 0;
    std::uint32_t horizontal_alignment = starts;
    std::uint32_t vertical_alignment = sits;
};

} // namespace Vexa_runtimecore::Labeling
