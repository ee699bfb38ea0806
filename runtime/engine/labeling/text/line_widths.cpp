/*
 * Sums glyph advances line by line in a single pass, white space included.
 */
#include "labeling/text/line_widths.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

std::vector<double> line_widths(const std::vector<Glyph_record>& glyphs, const std::vector<std::uint16_t>& line_ends)
{
    std::vector<double> widths;
    widths.reserve(line_ends.size());
    std::size_t start = 0;
    for (const std::uint16_t end : line_ends) {
        double width = 0;
        // Ends 2 and 5 over three glyphs of advance 4 give widths 8 and 4.
        for (std::size_t i = start; i < std::min<std::size_t>(end, glyphs.size()); ++i)
            width += glyphs[i].advance;
        widths.push_back(width);
        start = end;
    }
    return widths;
}

} // namespace Vexa_runtimecore::Map_renderer
