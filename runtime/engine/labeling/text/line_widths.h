#pragma once

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// One laid-out glyph: its box, its advance and whether it stands for white
// space.
struct Glyph_record
{
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    double advance = 0;
    bool whitespace = false;
};

// Per line, the sum of its glyphs' advances. A line end is one past the
// line's last glyph; a line runs from the previous end (0 for the first).
// Ends beyond the glyphs count only the glyphs there are.
std::vector<double> line_widths(const std::vector<Glyph_record>& glyphs, const std::vector<std::uint16_t>& line_ends);

} // namespace Vexa_runtimecore::Map_renderer
