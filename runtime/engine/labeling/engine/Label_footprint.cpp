/*
 * Computes the area a label covers on the map, as one quad for straight text or one per glyph for
 * text with glyph placements. Each way ends in from_quads, which builds the envelope and then
 * shifts the whole footprint by the wrap period. The envelope has to match the quads before
 * normalize runs, since the shift is derived from its xmax.
 */
#include "labeling/engine/Label_footprint.h"

#include "labeling/engine/Render_position_2D_.h"
#include "labeling/engine/wrap_period.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Labeling {

namespace {

constexpr double max_turn = 0.39269908169872414; // 22.5 degrees

Geometry::Point_2D unit(Geometry::Point_2D v)
{
    const double length = std::hypot(v.x, v.y);
    // Written as a negation so that NaN takes this branch as well as zero; both fall back to the x
    // axis.
    if (!(length > 0))
        return Geometry::Point_2D(1, 0);
    return Geometry::Point_2D(v.x / length, v.y / length);
}

// p turned by the unit direction u.
Geometry::Point_2D turned(Geometry::Point_2D p, Geometry::Point_2D u)
{
    return Geometry::Point_2D(p.x * u.x - p.y * u.y, p.x * u.y + p.y * u.x);
}

// Compares the directions of neighbouring glyphs. atan2 of cross and dot gives the signed angle
// whatever the vector lengths: from (1, 0) to (0.866, 0.5) it is 30 degrees, more than max_turn.
// Pairs with a whitespace glyph on either side are passed over, and fewer than two placements
// never bend.
bool bends_too_sharply(const std::vector<Glyph_placement>& placements, const Label_text_box& text)
{
    for (std::size_t i = 1; i < placements.size(); ++i) {
        const bool blank = (i - 1 < text.glyphs.size() && text.glyphs[i - 1].whitespace)
            || (i < text.glyphs.size() && text.glyphs[i].whitespace);
        if (blank)
            continue;
        const Glyph_placement& a = placements[i - 1];
        const Glyph_placement& b = placements[i];
        const double cross = a.dx * b.dy - a.dy * b.dx;
        const double dot = a.dx * b.dx + a.dy * b.dy;
        if (std::fabs(std::atan2(cross, dot)) > max_turn)
            return true;
    }
    return false;
}

} // namespace

Label_footprint Label_footprint::from_baseline(
    Geometry::Point_2D p0, Geometry::Point_2D p1, double height, double wrap_width)
{
    return from_quads({ quad_on_baseline(p0, p1, height) }, wrap_width);
}

Label_footprint Label_footprint::from_quads(const std::vector<Label_quad>& quads, double wrap_width)
{
    Label_footprint footprint;
    footprint.quads = quads;
    footprint.update_envelope();
    footprint.normalize(wrap_width);
    return footprint;
}

// Returns no footprint only when placed glyphs bend too sharply. Offsets and text sizes are
// multiplied by scale, while the position's point is used as it is.
std::optional<Label_footprint> Label_footprint::for_position(const Render_position_2D_& position,
    const Label_text_box& text, double scale, Geometry::Point_2D rotation, double wrap_width)
{
    const Geometry::Point_2D point = position.point();
    const Geometry::Point_2D offset = position.offset();
    const std::vector<Glyph_placement>& placements = position.glyph_placements();
    if (placements.empty()) {
        Geometry::Point_2D direction = position.direction();
        if (!position.follows_line()) {
            // Turned by -rotation, so the label keeps its angle on the map.
            direction = Geometry::Point_2D(direction.x * rotation.x + direction.y * rotation.y,
                -direction.x * rotation.y + direction.y * rotation.x);
        }
        const Geometry::Point_2D u = unit(direction);
        // Laid out along the x axis first and turned afterwards. With scale 2, offset.x 5, origin
        // offset 1 and width 10, the baseline runs from x = 8 to x = 28 before the turn.
        const Geometry::Point_2D start(
            scale * (offset.x - text.origin_offset.x), scale * (offset.y - text.origin_offset.y));
        const Geometry::Point_2D end(start.x + scale * text.width, start.y);
        return from_baseline(point + turned(start, u), point + turned(end, u), scale * text.height, wrap_width);
    }
    if (bends_too_sharply(placements, text))
        return std::nullopt;
    std::vector<Label_quad> quads;
    quads.reserve(placements.size());
    const double halo = text.halo;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const Glyph_placement& placement = placements[i];
        // There may be fewer glyph boxes than placements; the missing ones use a default Glyph.
        const Label_text_box::Glyph glyph = i < text.glyphs.size() ? text.glyphs[i] : Label_text_box::Glyph {};
        const Geometry::Point_2D u(placement.dx, placement.dy);
        // u turned a quarter counterclockwise, so glyph x runs along u and glyph y along n. Both
        // serve as unit vectors, so a placement direction of another length would stretch the
        // quad.
        const Geometry::Point_2D n(-u.y, u.x);
        const Geometry::Point_2D local(offset.x + placement.x + glyph.x0 * u.x + (glyph.y0 - 2 * halo) * n.x,
            offset.y + placement.y + glyph.x0 * u.y + (glyph.y0 - 2 * halo) * n.y);
        const Geometry::Point_2D c0(point.x + scale * local.x, point.y + scale * local.y);
        const double length = (glyph.x1 - glyph.x0) * scale + 2 * halo * scale;
        const Geometry::Point_2D c1(c0.x + length * u.x, c0.y + length * u.y);
        quads.push_back(quad_on_baseline(c0, c1, (glyph.y1 - glyph.y0) * scale + 2 * halo * scale));
    }
    return from_quads(quads, wrap_width);
}

void Label_footprint::shift_x(double dx)
{
    for (Label_quad& quad : quads) {
        for (Geometry::Point_2D& corner : quad.corners)
            corner.x += dx;
    }
    envelope.xmin += dx;
    envelope.xmax += dx;
}

// Pushes each corner outwards along its diagonal. For a 3 by 4 quad with distance 1 the diagonal
// is 5, f is 0.2, and a corner moves by 0.6 and 0.8. The first diagonal's length serves both,
// which are equally long in a rectangle. A quad with a zero first diagonal has no direction to
// grow in and is kept.
void Label_footprint::inflate(double distance, double wrap_width)
{
    for (Label_quad& quad : quads) {
        Geometry::Point_2D* c = quad.corners;
        const Geometry::Point_2D diagonal = c[2] - c[0];
        const double length = std::hypot(diagonal.x, diagonal.y);
        if (distance == 0 || length == 0)
            continue;
        const double f = distance / length;
        // Both diagonals are taken before a corner moves, so every shift is based on the old
        // shape.
        const Geometry::Point_2D other = c[3] - c[1];
        c[0] = c[0] - Geometry::Point_2D(diagonal.x * f, diagonal.y * f);
        c[2] = c[2] + Geometry::Point_2D(diagonal.x * f, diagonal.y * f);
        c[1] = c[1] - Geometry::Point_2D(other.x * f, other.y * f);
        c[3] = c[3] + Geometry::Point_2D(other.x * f, other.y * f);
    }
    update_envelope();
    // Growing can carry xmax past the wrap limit, so the footprint is normalized again.
    normalize(wrap_width);
}

void Label_footprint::update_envelope()
{
    envelope = Geometry::Envelope_2D();
    for (const Label_quad& quad : quads) {
        const Geometry::Envelope_2D e = quad_envelope(quad);
        // A quad with NaN is left out, as it would spoil the comparisons; if no other quad
        // remains, the envelope stays empty.
        if (std::isnan(e.xmin) || std::isnan(e.ymin) || std::isnan(e.xmax) || std::isnan(e.ymax))
            continue;
        if (envelope.is_empty()) {
            envelope = e;
            continue;
        }
        envelope.xmin = std::min(envelope.xmin, e.xmin);
        envelope.ymin = std::min(envelope.ymin, e.ymin);
        envelope.xmax = std::max(envelope.xmax, e.xmax);
        envelope.ymax = std::max(envelope.ymax, e.ymax);
    }
}

void Label_footprint::normalize(double wrap_width)
{
    // An empty envelope has no xmax to derive a shift from.
    if (envelope.is_empty())
        return;
    const double shift = wrap_shift(envelope.xmax, wrap_width);
    if (shift != 0)
        shift_x(shift);
}

} // namespace Vexa_runtimecore::Labeling
