#pragma once

#include "geometry/base/Envelope_2D.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Labeling {

// A text measured per user-perceived character, so that a label that follows
// a line can place each character on its own: one box and one advance per
// grapheme, in text order, and where each line ends.
class Grapheme_metrics
{
public:
    struct Grapheme
    {
        // Pixels; x from the grapheme's own start, y upward from the baseline.
        Geometry::Envelope_2D box;
        // The sum of the advances of its glyphs, pixels.
        double advance = 0;
        // The grapheme starts with a white-space character.
        bool white_space = false;
    };

    virtual ~Grapheme_metrics() = default;

    std::vector<Grapheme> graphemes;
    // One per line index: the number of graphemes up to and including that
    // line (an empty line repeats the count before it).
    std::vector<std::int16_t> line_ends;
};

} // namespace Vexa_runtimecore::Labeling
