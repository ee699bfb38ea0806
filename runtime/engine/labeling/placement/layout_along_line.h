#pragma once

#include "geometry/base/Point_2D.h"
#include "labeling/engine/Glyph_placement.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Vexa_runtimecore::Labeling {

class Label_part;
struct Grapheme_records;
struct Placement_anchor;

// What a label along a line takes from its class and symbol.
struct Line_label_style
{
    // Layout units.
    double line_height = 0;
    double halo = 0;
    // 0 left, 1 center, 2 right, 3 justify (laid out as left).
    std::int32_t horizontal_alignment = 0;
    // The text may turn to read left to right on screen.
    bool upright = true;
};

// One placement per character of the text, in text order, for a label of
// the line kind at the anchor on the part (of two or more points): the
// text reads along the part, or against it where it would read upside down
// on the screen turned by `rotation` (cos, sin) and the style allows it,
// runs beyond the part's ends along its first and last segments, and puts
// each further line of text one line height below the one before. Nothing
// when the text has no line, the unit size is not positive, or a character
// cannot get past a bend.
std::optional<std::vector<Glyph_placement>> layout_along_line(const Label_part& part, const Placement_anchor& anchor,
    std::int32_t kind, const Grapheme_records& text, const Line_label_style& style, double unit_size,
    Geometry::Point_2D rotation);

} // namespace Vexa_runtimecore::Labeling
