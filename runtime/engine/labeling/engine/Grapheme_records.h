#pragma once

#include "labeling/text/line_widths.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Labeling {

class Grapheme_metrics;

// The measures of one label text that a label along a line is laid out
// with, one character at a time: a record per user-perceived character in
// text order (its box with x from the character's own start and y up from
// the baseline, its advance, whether it starts with white space), and per
// line of text the number of records up to and including that line.
struct Grapheme_records
{
    std::vector<Map_renderer::Glyph_record> graphemes;
    std::vector<std::uint16_t> line_ends;
};

// The records of what a label symbol measured.
Grapheme_records grapheme_records_of(const Grapheme_metrics& metrics);

} // namespace Vexa_runtimecore::Labeling
