// Label footprints built from baselines, quads and render positions, and the
// overlap tests between labels, boxes, disks and the view, with the
// wrap-around of a world map.

#include "labeling/engine/Feature_family.h"
#include "labeling/engine/Label_footprint.h"
#include "labeling/engine/Render_position_2D_.h"
#include "labeling/engine/overlap_tests.h"
#include "labeling/engine/point_symbol_conflicts.h"

#include "engine_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace footprint_test {

using namespace labeling_engine_fixtures;

// Corners run counterclockwise from the lower left. Corner 1 is therefore the lower right one,
// whose x is the box's xmax.
Label_quad box(double xmin, double ymin, double xmax, double ymax)
{
    return Label_quad { { { xmin, ymin }, { xmax, ymin }, { xmax, ymax }, { xmin, ymax } } };
}

// The square of side s turned by 45 degrees around its centre c.
Label_quad diamond(Point_2D c, double half_diagonal)
{
    // Each corner lies this far from the centre, starting at the bottom and going
    // counterclockwise. A half diagonal of 5 gives sides of about 7.07.
    const double h = half_diagonal;
    return Label_quad { { { c.x, c.y - h }, { c.x + h, c.y }, { c.x, c.y + h }, { c.x - h, c.y } } };
}

TEST(Label_footprint, from_baseline_rises_along_the_left_normal)
{
    // Going up from (0, 0) to (0, 10), the left side is negative x, so a height of 2 puts the
    // upper corners at x = -2. Corners 0 and 1 are the ends of the baseline, corner 2 lies over
    // corner 1 and corner 3 over corner 0.
    const Label_footprint f = Label_footprint::from_baseline({ 0, 0 }, { 0, 10 }, 2, 0);
    ASSERT_EQ(f.quads.size(), 1u);
    EXPECT_EQ(f.quads[0].corners[2], Point_2D(-2, 10));
    EXPECT_EQ(f.quads[0].corners[3], Point_2D(-2, 0));
    EXPECT_EQ(f.envelope.xmin, -2);
    EXPECT_EQ(f.envelope.ymax, 10);

    // A baseline without length has no direction of its own and is taken as running to the right.
    // Its height of 3 then goes straight up, from (1, 1) to (1, 4).
    const Label_footprint dot = Label_footprint::from_baseline({ 1, 1 }, { 1, 1 }, 3, 0);
    EXPECT_EQ(dot.quads[0].corners[2], Point_2D(1, 4));
    const Label_footprint flat = Label_footprint::from_baseline({ 0, 0 }, { 5, 0 }, 0, 0);
    EXPECT_EQ(flat.quads[0].corners[2], Point_2D(5, 0));

    // A footprint without quads has a NaN envelope, and comparisons with NaN are false. The
    // overlap tests must answer no for it, in either argument position and with or without a wrap.
    const Label_footprint none = Label_footprint::from_quads({}, 1000);
    EXPECT_TRUE(std::isnan(none.envelope.xmin) && std::isnan(none.envelope.ymax));
    EXPECT_FALSE(overlaps(none, f, 0));
    EXPECT_FALSE(overlaps(f, none, 1000));
    EXPECT_FALSE(overlaps_envelope(none, Envelope_2D(-10, -10, 10, 10), 0));
    EXPECT_FALSE(near_point(none, { 0, 0 }, 5, 1000));
}

TEST(Label_footprint, the_period_is_half_open)
{
    const double w = 1000;
    struct Case
    {
        double xmax;
        double moved_xmax;
    };
    // For a width of 1000 the right edge is kept in [-500, 500). So 500 becomes -500 while -500
    // stays, and 1600 takes two periods to reach -400. The quads must move along with the
    // envelope.
    const Case cases[] = { { 500, -500 }, { 499.5, 499.5 }, { -500, -500 }, { -500.5, 499.5 }, { 1600, -400 } };
    for (const Case& c : cases) {
        const Label_footprint f = Label_footprint::from_quads({ box(c.xmax - 20, 0, c.xmax, 10) }, w);
        EXPECT_EQ(f.envelope.xmax, c.moved_xmax) << c.xmax;
        EXPECT_EQ(f.quads[0].corners[1].x, c.moved_xmax) << c.xmax;
    }
}

TEST(Overlaps, touching_boxes_meet_and_touching_rotated_quads_do_not)
{
    const auto a = Label_footprint::from_quads({ box(0, 0, 10, 10) }, 0);
    const auto b = Label_footprint::from_quads({ box(10, 0, 20, 10) }, 0);
    // Axis-parallel boxes that share the edge x = 10 count as meeting. The rotated pair below
    // shares an edge too and does not.
    EXPECT_TRUE(overlaps(a, b, 0));
    const auto c = Label_footprint::from_quads({ diamond({ 0, 0 }, 5) }, 0);
    // Shares the edge from (5, 0) to (0, 5) with c.
    const auto d = Label_footprint::from_quads({ diamond({ 5, 5 }, 5) }, 0);
    EXPECT_FALSE(overlaps(c, d, 0));
    EXPECT_FALSE(quads_overlap(c.quads[0], d.quads[0]));
    // Along x + y, diamond c reaches up to 5. A centre at (4.9, 4.9) makes this one start at 9.8 -
    // 5 = 4.8, which leaves an overlap 0.2 deep.
    const auto e = Label_footprint::from_quads({ diamond({ 4.9, 4.9 }, 5) }, 0);
    EXPECT_TRUE(overlaps(c, e, 0));
    // The envelopes meet, the shapes do not: the separating axes decide.
    const auto corner_box = Label_footprint::from_quads({ box(3.9, 3.9, 6, 6) }, 0);
    // The envelope of c reaches 5 in x and y and so covers the box corner at 3.9. That corner has
    // x + y = 7.8, beyond the diamond's edge at 5.
    EXPECT_FALSE(overlaps(c, corner_box, 0));
    EXPECT_FALSE(overlaps_envelope(c, Envelope_2D(3.9, 3.9, 6, 6), 0));
    // The corner (2, 2) has x + y = 4 and lies inside the diamond.
    EXPECT_TRUE(overlaps_envelope(c, Envelope_2D(2, 2, 6, 6), 0));
}

TEST(Overlaps, a_label_over_the_left_edge_meets_one_at_the_right_edge)
{
    const double w = 1000;
    // The right edge at -490 is inside the period, so the footprint is not moved, although it
    // hangs 20 over the left edge of the world. One period to the right it covers 480 to 510 and
    // meets the label from 470 to 485.
    const auto left = Label_footprint::from_quads({ box(-520, 0, -490, 10) }, w);
    const auto right = Label_footprint::from_quads({ box(470, 5, 485, 15) }, w);
    const auto far_right = Label_footprint::from_quads({ box(400, 5, 450, 15) }, w);
    EXPECT_TRUE(overlaps(left, right, w));
    EXPECT_TRUE(overlaps(right, left, w));
    EXPECT_FALSE(overlaps(left, far_right, w));
    // The same footprints in a plain world are almost 1000 apart, so it is the width argument that
    // brings them together.
    EXPECT_FALSE(overlaps(left, right, 0));

    EXPECT_TRUE(overlaps_envelope(left, Envelope_2D(475, 0, 485, 10), w));
    // Here the envelope lies over the left edge. One period on it covers 480 to 490 and meets the
    // label's 470 to 485.
    EXPECT_TRUE(overlaps_envelope(right, Envelope_2D(-520, 0, -510, 10), w));
    EXPECT_FALSE(overlaps_envelope(left, Envelope_2D(475, 0, 485, 10), 0));

    // The wrapped copy of the label starts at 480, so the point is 2 away and within the radius of
    // 3.
    EXPECT_TRUE(near_point(left, { 478, 5 }, 3, w));
    // One period to the right the point is (480, 10), inside the label, where the distance is 0.
    EXPECT_TRUE(near_point(right, { -520, 10 }, 5, w));
    EXPECT_FALSE(near_point(left, { 478, 5 }, 3, 0));
}

TEST(Overlaps, points_on_an_edge_are_outside_and_near_only_with_a_radius)
{
    const Label_quad q = box(0, 0, 10, 10);
    EXPECT_TRUE(quad_contains(q, { 5, 5 }));
    EXPECT_TRUE(quad_contains(q, { 1, 8 }));
    EXPECT_FALSE(quad_contains(q, { 10, 5 }));
    EXPECT_FALSE(quad_contains(q, { 0, 0 }));
    EXPECT_FALSE(quad_contains(q, { 5, 10 }));
    const auto f = Label_footprint::from_quads({ q }, 0);
    // Being near needs a distance strictly below the radius. A point on the edge has distance 0,
    // which is not below a radius of 0 but is below 1e-9.
    EXPECT_FALSE(near_point(f, { 10, 5 }, 0, 0));
    EXPECT_TRUE(near_point(f, { 10, 5 }, 1e-9, 0));
    // The point is exactly 2 from the edge, so a radius of 2 fails and 2.0001 succeeds.
    EXPECT_FALSE(near_point(f, { 12, 5 }, 2, 0));
    EXPECT_TRUE(near_point(f, { 12, 5 }, 2.0001, 0));
}

TEST(Label_footprint, inflating_moves_every_corner_of_a_rectangle_by_the_distance)
{
    Label_footprint f = Label_footprint::from_baseline({ 0, 0 }, { 30, 40 }, 10, 0);
    const Label_quad before = f.quads[0];
    f.inflate(2, 0);
    // Inflating by 2 moves a corner 2 along the diagonal. The sides therefore move out by less
    // than 2.
    for (int i = 0; i < 4; ++i) {
        const Point_2D moved = f.quads[0].corners[i] - before.corners[i];
        EXPECT_NEAR(std::hypot(moved.x, moved.y), 2, 1e-12) << i;
    }
    // Corner 0 moves away from corner 2 along their diagonal.
    const Point_2D diagonal = before.corners[2] - before.corners[0];
    const double length = std::hypot(diagonal.x, diagonal.y);
    EXPECT_DOUBLE_EQ(f.quads[0].corners[0].x, before.corners[0].x - 2 * diagonal.x / length);
    // The envelope has to follow the moved quads. With the baseline rising to the right, the
    // leftmost corner is one of the two on its left end.
    EXPECT_DOUBLE_EQ(f.envelope.xmin, std::min(f.quads[0].corners[0].x, f.quads[0].corners[3].x));

    // A quad shrunk to a point has diagonals of length 0 and no direction to move in. It must stay
    // in place, where dividing by that length would give NaN.
    Label_footprint flat = Label_footprint::from_quads({ box(1, 1, 1, 1) }, 0);
    flat.inflate(3, 0);
    EXPECT_EQ(flat.quads[0].corners[0], Point_2D(1, 1));

    Label_footprint edge = Label_footprint::from_quads({ box(480, 0, 496, 10) }, 1000);
    edge.inflate(5, 1000); // the right edge reaches 500 and wraps
    // The right corners move by 5 * 16 / hypot(16, 10), about 4.24, from 496 to 500.24, which
    // wraps to -499.76. The 4 subtracted here is the gap that lay between 496 and 500.
    EXPECT_NEAR(edge.envelope.xmax, -500 + 5 * (16 / std::hypot(16, 10)) - 4, 1e-9);
}

Render_position_2D_ straight_at(Point_2D point, Point_2D direction)
{
    Render_position_2D_ position;
    position.set_point(point);
    position.set_offset({ 1, 0 });
    position.set_direction(direction);
    return position;
}

TEST(Label_footprint, a_straight_position_keeps_its_map_angle_as_the_view_turns)
{
    Label_text_box text;
    text.origin_offset = { 0, 3 };
    text.width = 20;
    text.height = 12;
    // Unit size 2: the baseline starts 2 * (1 - 0, 0 - 3) from the point.
    auto f = Label_footprint::for_position(straight_at({ 100, 100 }, { 1, 0 }), text, 2, { 1, 0 }, 0);
    // At unit size 2 the text is 40 long and 24 high, so the baseline runs from 102 to 142 and the
    // top lies at 94 + 24 = 118.
    ASSERT_TRUE(f);
    EXPECT_EQ(f->quads[0].corners[0], Point_2D(102, 94));
    EXPECT_EQ(f->quads[0].corners[1], Point_2D(142, 94));
    EXPECT_EQ(f->quads[0].corners[2], Point_2D(142, 118));

    // A view turned by 90 degrees turns a straight label by -90 on screen.
    const auto turned = Label_footprint::for_position(straight_at({ 0, 0 }, { 1, 0 }), text, 1, { 0, 1 }, 0);
    ASSERT_TRUE(turned);
    // Unturned, the baseline would end at (21, -3). A turn by -90 degrees takes (x, y) to (y, -x),
    // which gives (-3, -21).
    EXPECT_NEAR(turned->quads[0].corners[1].x, -3, 1e-12);
    EXPECT_NEAR(turned->quads[0].corners[1].y, -21, 1e-12);
    // A label that follows its line is not turned.
    Render_position_2D_ following = straight_at({ 0, 0 }, { 1, 0 });
    following.set_follows_line(true);
    const auto kept = Label_footprint::for_position(following, text, 1, { 0, 1 }, 0);
    EXPECT_EQ(kept->quads[0].corners[1], Point_2D(21, -3));
}

TEST(Label_footprint, glyphs_along_a_line_may_turn_by_at_most_22_5_degrees)
{
    Label_text_box text;
    text.halo = 0.5;
    text.glyphs = { { 0, 0, 4, 6, false }, { 0, 0, 4, 6, false }, { 0, 0, 4, 6, false } };
    const double limit = 0.39269908169872414;
    // A direction whose measured turn from (1, 0) is exactly the limit: sine
    // and cosine of the limit itself may round one unit past it.
    double exact = limit;
    // Walks down one double at a time until the angle survives the trip through sine, cosine and
    // atan2 as exactly the limit. The assertion ends the search if no such value lies within
    // 1e-12.
    for (double a = std::nextafter(limit, 0.0);; a = std::nextafter(a, 0.0)) {
        if (std::atan2(std::sin(a), std::cos(a)) == limit) {
            exact = a;
            break;
        }
        ASSERT_GT(a, limit - 1e-12);
    }
    // The turn sits between the second and third glyph, as the first two placements share one
    // direction. The blank flag applies to the second glyph, so it decides whether that turn
    // counts.
    auto along = [&](double second_turn, bool blank) {
        Label_text_box t = text;
        t.glyphs[1].whitespace = blank;
        Render_position_2D_ position;
        position.set_point({ 10, 10 });
        position.set_follows_line(true);
        position.set_glyph_placements(
            { { 0, 0, 1, 0 }, { 5, 0, 1, 0 }, { 10, 0, std::cos(second_turn), std::sin(second_turn) } });
        return Label_footprint::for_position(position, t, 1, { 1, 0 }, 0);
    };
    EXPECT_TRUE(along(exact, false));
    EXPECT_TRUE(along(-exact, false));
    // Two steps up are taken because a single one may still be measured as the limit.
    EXPECT_FALSE(along(std::nextafter(std::nextafter(exact, 1.0), 1.0), false));
    EXPECT_FALSE(along(22.6 * 3.141592653589793 / 180, false));
    // Beside a whitespace glyph a turn over the limit is accepted, so a line may bend more sharply
    // between words.
    EXPECT_TRUE(along(22.6 * 3.141592653589793 / 180, true));
    const auto f = along(0, false);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->quads.size(), 3u);
    // Halo h grows each glyph box by 2h; corner 0 drops by 2h below it.
    EXPECT_EQ(f->quads[1].corners[0], Point_2D(15, 9));
    // The second glyph sits 5 along from the point at x = 10, hence 15. Its width of 4 grows by 1
    // to end at 20, and its height of 6 becomes 7, from 9 up to 16.
    EXPECT_EQ(f->quads[1].corners[1], Point_2D(20, 9));
    EXPECT_EQ(f->quads[1].corners[2], Point_2D(20, 16));
}

TEST(Point_symbol_conflicts, a_label_meets_the_symbol_disk_of_a_part_inside_the_label_envelope)
{
    // Symbol size 8 at unit size 1: a disk of radius 6 around each point.
    Feature_family point({ 0, 1 });
    point.geometry_kind = Feature_family::point;
    point.symbol_size = 8;
    point.working_parts = { Label_part({ { 0, 0 } }), Label_part({ { 100, 0 } }) };
    // The envelope depends on the parts and the symbol size, so it is updated after both are set.
    point.update_point_envelope(1, 0);
    const Test_extent view(Envelope_2D(-200, -200, 200, 200));
    // This label starts 3 from the second point, inside its disk of radius 6. The next one lies
    // between the two points, within the envelope around both but at least 30 from either.
    const auto near_second = Label_footprint::from_quads({ box(103, -2, 120, 2) }, 0);
    const auto between = Label_footprint::from_quads({ box(30, -2, 60, 2) }, 0);
    EXPECT_TRUE(conflicts_with_point_symbol(point, near_second, view));
    EXPECT_FALSE(conflicts_with_point_symbol(point, between, view));
    EXPECT_TRUE(conflicts_with_point_symbol_of_part(point, near_second, view, 1));
    EXPECT_FALSE(conflicts_with_point_symbol_of_part(point, near_second, view, 0));
    // Part index 2 is past the end of the two parts and must give no conflict.
    EXPECT_FALSE(conflicts_with_point_symbol_of_part(point, near_second, view, 2));
    // The envelope grows by 5 (half the symbol and one unit), the disk
    // reaches 6: outside the envelope nothing is measured.
    const auto beyond = Label_footprint::from_quads({ box(105.5, -2, 130, 2) }, 0);
    // The label starts 5.5 from the second point. The disk would reach it, but the envelope ends
    // at 105.
    EXPECT_FALSE(conflicts_with_point_symbol(point, beyond, view));
}

TEST(Inside_view, asks_the_view_for_the_footprint_corners)
{
    const Test_extent view(Envelope_2D(0, 0, 100, 100));
    EXPECT_TRUE(inside_view(Label_footprint::from_quads({ box(10, 10, 20, 20) }, 0), view));
    EXPECT_FALSE(inside_view(Label_footprint::from_quads({ box(90, 10, 120, 20) }, 0), view));
    // A footprint without corners counts as outside the view, although no corner of it lies
    // outside.
    EXPECT_FALSE(inside_view(Label_footprint::from_quads({}, 0), view));
}

} // namespace footprint_test
