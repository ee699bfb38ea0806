/*
 * Places the glyphs of a label one by one along a part, walking it by distance. The anchor's
 * fraction gives the starting distance, the tangent there tells whether the line runs backwards on
 * screen, and reading_for turns this into a reading direction, a walking direction and a shift.
 * Each line of text then starts from the same distance, one line height lower than the line
 * before. A single glyph that cannot be placed refuses the whole label.
 */
#include "labeling/placement/layout_along_line.h"

#include "labeling/engine/Grapheme_records.h"
#include "labeling/engine/Label_part.h"
#include "labeling/placement/Glyph_cursor.h"
#include "labeling/placement/Placement_anchor.h"
#include "labeling/placement/placement_kinds.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Labeling {

using Geometry::Point_2D;

namespace {

// cos 95 degrees: a line that runs further left than this on screen would
// show its text upside down.
constexpr double reversed_below = -0.08715574274765824;

// The reading sign is the way the text reads along the part, the walking sign the way its glyphs
// are visited; -1 runs against the part's own direction.
struct Reading
{
    int reading_sign = 1;
    int walking_sign = 1;
    // Added to the walker's distance before the first line of text.
    double shift = 0;
};

// Right-aligned text is laid out from its last glyph back, so it walks
// against its reading direction. Walking forward, a centred text starts
// half its length before the anchor and one that ends at the anchor its
// whole length before; walking back, they start from the other end. Without
// the upright flag only centred (Along) texts turn.
Reading reading_for(
    bool upright, bool right_aligned, bool reversed, Line_span span, double label_length, double last_glyph_length)
{
    const bool centred = span == Line_span::centred;
    const bool turned = reversed && (upright || centred);
    Reading reading;
    reading.reading_sign = turned ? -1 : 1;
    reading.walking_sign = right_aligned ? -reading.reading_sign : reading.reading_sign;
    const bool forward = reading.walking_sign > 0;
    switch (span) {
    case Line_span::centred:
        // A left-aligned text 100 long that is turned starts 50 past the anchor and walks back to
        // 50 before it.
        reading.shift = forward ? -label_length / 2 : label_length / 2;
        break;
    case Line_span::ends_at_anchor:
        reading.shift = forward ? -label_length : 0;
        break;
    case Line_span::starts_at_anchor:
        reading.shift = forward ? 0 : label_length;
        break;
    }
    if (!upright && right_aligned && centred && reversed)
        reading.shift = -last_glyph_length;
    return reading;
}

bool finite(const Glyph_placement& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.dx) && std::isfinite(p.dy);
}

} // namespace

std::optional<std::vector<Glyph_placement>> layout_along_line(const Label_part& part, const Placement_anchor& anchor,
    std::int32_t kind, const Grapheme_records& text, const Line_label_style& style, double unit_size, Point_2D rotation)
{
    const double k = unit_size;
    // The negated comparison also refuses NaN, and without a line max_element would have no
    // element to return.
    if (text.line_ends.empty() || !(k > 0) || !std::isfinite(k))
        return std::nullopt;
    const std::vector<Map_renderer::Glyph_record>& glyphs = text.graphemes;
    const std::vector<double> widths = Map_renderer::line_widths(glyphs, text.line_ends);
    const double label_length = k * *std::max_element(widths.begin(), widths.end());
    const double halo = style.halo;

    Path_walker walker(part);
    walker.move_to(part.total_length() * anchor.along_fraction - halo * k);
    const Point_2D t = walker.tangent();
    // This is the x of the tangent once turned into the view: at -0.05 the line still counts as
    // forward, at -0.5 as reversed.
    const bool reversed = rotation.x * t.x - rotation.y * t.y < reversed_below;
    const bool right_aligned = style.horizontal_alignment == 2;
    const double last_glyph_length = glyphs.empty() ? 0 : k * glyphs.back().advance;
    const Reading reading
        = reading_for(style.upright, right_aligned, reversed, line_span_of(kind), label_length, last_glyph_length);
    walker.advance(reading.shift);
    // Has to be read before the walker is moved into the cursor below; each line of text returns
    // to it.
    const double start = walker.distance();
    const int r = reading.reading_sign;
    const int w = reading.walking_sign;

    Glyph_cursor cursor(std::move(walker), k, anchor.point, r, w);
    double baseline = (anchor.perpendicular_offset + halo) * k;
    std::vector<Glyph_placement> placements;
    placements.reserve(glyphs.size());
    std::size_t line_start = 0;
    for (std::size_t m = 0; m < text.line_ends.size(); ++m) {
        // Clamped so that a line neither ends before it starts nor reads past the last glyph.
        const std::size_t end = std::clamp<std::size_t>(text.line_ends[m], line_start, glyphs.size());
        if (m > 0)
            baseline -= style.line_height * k;
        cursor.set_baseline_offset(baseline);
        cursor.walker().move_to(start);
        // With a widest line of 100, a centred line of 60 starts 20 further along the walk. A
        // right-aligned line begins with its last glyph, so it first steps back over that glyph's
        // advance.
        if (style.horizontal_alignment == 1)
            cursor.walker().advance((label_length - k * widths[m]) * w / 2);
        else if (right_aligned && end > line_start)
            cursor.walker().advance(-r * k * glyphs[end - 1].advance);
        const std::size_t count = end - line_start;
        for (std::size_t j = 0; j < count; ++j) {
            const std::size_t i = right_aligned ? end - 1 - j : line_start + j;
            const std::optional<Glyph_placement> placed = cursor.place(glyphs[i], j == 0);
            if (!placed || !finite(*placed))
                return std::nullopt;
            placements.push_back(*placed);
            if (j + 1 < count) {
                // Walking from the last glyph back, the step is the advance of the glyph about to
                // be placed; otherwise it is that of the glyph just placed.
                const double advance = right_aligned ? glyphs[i - 1].advance : glyphs[i].advance;
                cursor.walker().advance(k * advance * w);
            }
        }
        // The glyphs were visited last to first, so this line's block is turned round to match the
        // order of the graphemes.
        if (right_aligned)
            std::reverse(placements.end() - static_cast<std::ptrdiff_t>(count), placements.end());
        line_start = end;
    }
    return placements;
}

} // namespace Vexa_runtimecore::Labeling
