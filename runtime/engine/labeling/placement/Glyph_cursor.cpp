#include "labeling/placement/Glyph_cursor.h"

#include "labeling/engine/overlap_tests.h"
#include "labeling/text/line_widths.h"

namespace Vexa_runtimecore::Labeling {

using Geometry::Point_2D;

namespace {

constexpr int glyph_tries = 5;
// Each corner moves this share of the diagonal towards the opposite one, so
// neighbours that only touch do not count as overlapping.
constexpr double quad_shrink = 0.04999999999999999;

Point_2D toward(Point_2D from, Point_2D to, double share)
{
    return Point_2D(from.x + share * (to.x - from.x), from.y + share * (to.y - from.y));
}

} // namespace

Glyph_cursor::Glyph_cursor(Path_walker walker, double unit_size, Point_2D anchor, int reading_sign, int walking_sign)
    : walker_(std::move(walker))
    , unit_size_(unit_size)
    , anchor_(anchor)
    , reading_sign_(reading_sign)
    , walking_sign_(walking_sign)
{ }

std::optional<Glyph_placement> Glyph_cursor::place(const Map_renderer::Glyph_record& glyph, bool first_on_line)
{
    const double k = unit_size_;
    bool moved = false;
    Label_quad quad {};
    Point_2D u;
    std::optional<Glyph_placement> placed;
    for (int attempt = 0; attempt < glyph_tries && !placed; ++attempt) {
        const Point_2D t = walker_.tangent();
        u = Point_2D(t.x * reading_sign_, t.y * reading_sign_);
        const Point_2D n(-u.y, u.x);
        const Point_2D p = walker_.point();
        const Point_2D base(p.x + baseline_offset_ * n.x, p.y + baseline_offset_ * n.y);
        const Point_2D c0(
            base.x + k * glyph.x0 * u.x + k * glyph.y0 * n.x, base.y + k * glyph.x0 * u.y + k * glyph.y0 * n.y);
        const double width = k * (glyph.x1 - glyph.x0);
        const double height = k * (glyph.y1 - glyph.y0);
        const Point_2D c1(c0.x + width * u.x, c0.y + width * u.y);
        // u has unit length, so n is the baseline's left normal; a glyph
        // without width rises straight up.
        const Point_2D rise = c1 == c0 ? Point_2D(0, height) : Point_2D(height * n.x, height * n.y);
        const Point_2D c2 = c1 + rise;
        const Point_2D c3 = c0 + rise;
        quad = Label_quad { { toward(c0, c2, quad_shrink), toward(c1, c3, quad_shrink), toward(c2, c0, quad_shrink),
            toward(c3, c1, quad_shrink) } };

        bool accepted = false;
        if (first_on_line || u == previous_direction_) {
            // On a straight stretch a glyph cannot run into its predecessor;
            // one pushed there from a bend has no try left that could help.
            accepted = !moved;
        } else if (glyph.advance == 0 || !quads_overlap(quad, previous_quad_)) {
            // A glyph without an advance cannot be pushed anywhere: it stays
            // where its predecessor ends instead of failing the label.
            accepted = true;
        } else {
            walker_.advance(0.1 * glyph.advance * k * walking_sign_);
            moved = true;
        }
        if (accepted)
            placed = Glyph_placement { (base.x - anchor_.x) / k, (base.y - anchor_.y) / k, u.x, u.y };
    }
    previous_quad_ = quad;
    previous_direction_ = u;
    return placed;
}

} // namespace Vexa_runtimecore::Labeling
