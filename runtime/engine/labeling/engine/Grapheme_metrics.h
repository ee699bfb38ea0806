#pragma once

#include "labeling/text/line_widths.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Labeling {

// The measures of one label text that a label along a line is laid out
// with, one character at a time: a record per user-perceived character in
// text order (its box with x from the character's own start and y up from
// the baseline, its advance, whether it starts with white space), and per
// line of text the number of records up to and including that line. A label
// symbol's text layout carries them beside its glyph runs; the engine finds
// them there by a cast.
struct Grapheme_metrics
{
    virtual ~Grapheme_metrics() = default;

    std::vector<Map_renderer::Glyph_record> graphemes;
    std::vector<std::uint16_t> line_ends;
};

} // namespace Vexa_runtimecore::Labeling
