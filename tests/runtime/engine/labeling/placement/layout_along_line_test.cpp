// Labels laid out along lines character by character: which way the text
// reads, where it starts for each kind and alignment, beyond the ends of the
// line, below the first line of text, and how bends push characters on or
// refuse the label.

#include "labeling/engine/Feature_family.h"
#include "labeling/engine/Label_family.h"
#include "labeling/engine/Label_footprint.h"
#include "labeling/engine/Label_part.h"
#include "labeling/engine/Render_position_2D_.h"
#include "labeling/placement/Path_walker.h"
#include "labeling/placement/Placement_anchor.h"
#include "labeling/placement/anchors.h"
#include "labeling/placement/layout_along_line.h"
#include "labeling/placement/placement_kinds.h"

#include "line_label_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace layout_along_line_test {

using namespace line_label_fixtures;

constexpr double pi = 3.14159265358979323846;

Point_2D at_degrees(double degrees, double length)
{
    return Point_2D(length * std::cos(degrees * pi / 180), length * std::sin(degrees * pi / 180));
}

// The anchor of a kind on the part as the pass computes it, on the line.
Placement_anchor anchor_on(const Label_part& part, std::int32_t kind, double fraction = 0.5)
{
    Placement_anchor anchor;
    switch (line_anchor_of(kind)) {
    case Line_anchor::first_point:
        fraction = 0;
        break;
    case Line_anchor::last_point:
        fraction = 1;
        break;
    case Line_anchor::along:
        break;
    }
    Path_walker walker(part);
    walker.move_to(fraction * part.total_length());
    anchor.point = walker.point();
    anchor.along_fraction = fraction;
    return anchor;
}

std::optional<std::vector<Glyph_placement>> lay_out(const Label_part& part, std::int32_t kind, const std::string& text,
    Line_label_style style = {}, double unit_size = 1, Point_2D rotation = { 1, 0 })
{
    return layout_along_line(part, anchor_on(part, kind), kind, Grapheme_layout(text), style, unit_size, rotation);
}

// The footprint the pass builds from a layout at the first point of `part`.
std::optional<Label_footprint> footprint_of(
    const std::vector<Glyph_placement>& placements, const std::string& text, Point_2D point)
{
    Render_position_2D_ position;
    position.set_point(point);
    position.set_follows_line(true);
    position.set_glyph_placements(placements);
    Label_text_box box;
    for (const Glyph_record& g : Grapheme_layout(text).graphemes)
        box.glyphs.push_back({ g.x0, g.y0, g.x1, g.y1, g.whitespace });
    return Label_footprint::for_position(position, box, 1, { 1, 0 }, 0);
}

TEST(Layout_along_line, the_text_reads_upright_and_starts_where_its_kind_and_alignment_say)
{
    // "ABCD" is 40 long; glyph j's origin lies (start + 10 j) along the
    // reading direction from the anchor.
    const Point_2D right(100, 0);
    const Point_2D steep_96 = at_degrees(96, 100);
    const Point_2D steep_94 = at_degrees(94, 100);
    const struct Row
    {
        const char* what;
        Point_2D from;
        Point_2D to;
        bool upright;
        std::int32_t alignment;
        std::int32_t kind;
        Point_2D rotation;
        Point_2D direction;
        double start;
    } rows[] = {
        { "left to right", { 0, 0 }, right, true, 0, line_above_along, { 1, 0 }, { 1, 0 }, -20 },
        { "right to left turns", right, { 0, 0 }, true, 0, line_above_along, { 1, 0 }, { 1, 0 }, -20 },
        { "Along turns without the flag", right, { 0, 0 }, false, 0, line_center_along, { 1, 0 }, { 1, 0 }, -20 },
        { "After keeps its way without the flag", right, { 0, 0 }, false, 0, line_above_after, { 1, 0 }, { -1, 0 }, 0 },
        { "After turns with the flag", right, { 0, 0 }, true, 0, line_above_after, { 1, 0 }, { 1, 0 }, -40 },
        { "straight up", { 0, 0 }, { 0, 100 }, true, 0, line_above_along, { 1, 0 }, { 0, 1 }, -20 },
        { "straight down is not reversed", { 0, 100 }, { 0, 0 }, true, 0, line_above_along, { 1, 0 }, { 0, -1 }, -20 },
        { "96 degrees is reversed", { 0, 0 }, steep_96, true, 0, line_above_along, { 1, 0 },
            { -steep_96.x / 100, -steep_96.y / 100 }, -20 },
        { "94 degrees is not", { 0, 0 }, steep_94, true, 0, line_above_along, { 1, 0 },
            { steep_94.x / 100, steep_94.y / 100 }, -20 },
        { "a view turned half round", { 0, 0 }, right, true, 0, line_above_along, { -1, 0 }, { -1, 0 }, -20 },
        { "right aligned", { 0, 0 }, right, true, 2, line_above_along, { 1, 0 }, { 1, 0 }, -20 },
        { "right aligned, turned", right, { 0, 0 }, true, 2, line_above_along, { 1, 0 }, { 1, 0 }, -20 },
        { "right aligned, turned without the flag", right, { 0, 0 }, false, 2, line_above_along, { 1, 0 }, { 1, 0 },
            -30 },
        { "centred", { 0, 0 }, right, true, 1, line_below_along, { 1, 0 }, { 1, 0 }, -20 },
        { "Before ends at the first point", { 0, 0 }, right, true, 0, line_above_before, { 1, 0 }, { 1, 0 }, -40 },
        { "End ends at the last point", { 0, 0 }, right, true, 0, line_center_end, { 1, 0 }, { 1, 0 }, -40 },
        { "Start starts at the first point", { 0, 0 }, right, true, 0, line_below_start, { 1, 0 }, { 1, 0 }, 0 },
    };
    for (const Row& row : rows) {
        const Label_part part({ row.from, row.to });
        Line_label_style style;
        style.upright = row.upright;
        style.horizontal_alignment = row.alignment;
        const auto placements = lay_out(part, row.kind, "ABCD", style, 1, row.rotation);
        ASSERT_TRUE(placements) << row.what;
        ASSERT_EQ(placements->size(), 4u) << row.what;
        for (std::size_t j = 0; j < 4; ++j) {
            const Glyph_placement& p = (*placements)[j];
            const double along = row.start + 10.0 * j;
            EXPECT_NEAR(p.x, along * row.direction.x, 1e-9) << row.what << " glyph " << j;
            EXPECT_NEAR(p.y, along * row.direction.y, 1e-9) << row.what << " glyph " << j;
            EXPECT_NEAR(p.dx, row.direction.x, 1e-12) << row.what;
            EXPECT_NEAR(p.dy, row.direction.y, 1e-12) << row.what;
        }
    }
}

TEST(Layout_along_line, a_label_longer_than_its_line_runs_on_beyond_both_ends)
{
    // 20 long, the label 40: centred at x = 10 it runs from -10 to 30.
    const Label_part part({ { 0, 0 }, { 10, 0 }, { 20, 0 } });
    const auto placements = lay_out(part, line_above_along, "ABCD");
    ASSERT_TRUE(placements);
    const double expected_x[] = { -20, -10, 0, 10 };
    for (std::size_t j = 0; j < 4; ++j) {
        EXPECT_DOUBLE_EQ((*placements)[j].x + 10, expected_x[j] + 10);
        EXPECT_DOUBLE_EQ((*placements)[j].y, 0);
        EXPECT_EQ((*placements)[j].dx, 1);
    }
}

TEST(Layout_along_line, further_lines_lie_one_line_height_times_the_unit_size_below)
{
    // At 45 degrees, two screen units per layout unit: the 40 wide second
    // line is the longest; the first (20 wide) is centred on it.
    const Label_part part({ { 0, 0 }, at_degrees(45, 300) });
    Line_label_style style;
    style.horizontal_alignment = 1;
    style.line_height = 12;
    Placement_anchor anchor = anchor_on(part, line_above_along);
    anchor.perpendicular_offset = 5;
    const double k = 2;
    const auto placements
        = layout_along_line(part, anchor, line_above_along, Grapheme_layout("AB\nCDEF"), style, k, { 1, 0 });
    ASSERT_TRUE(placements);
    ASSERT_EQ(placements->size(), 6u);
    const Point_2D u = at_degrees(45, 1);
    const Point_2D n(-u.y, u.x);
    const Glyph_placement& a = (*placements)[0];
    const Glyph_placement& c = (*placements)[2];
    // Layout units: the first line 5 above the line, centred 10 further on.
    EXPECT_NEAR(c.x, -20 * u.x + (5 - 12) * n.x, 1e-9);
    EXPECT_NEAR(c.y, -20 * u.y + (5 - 12) * n.y, 1e-9);
    EXPECT_NEAR(a.x - c.x, 10 * u.x + 12 * n.x, 1e-9);
    EXPECT_NEAR(a.y - c.y, 10 * u.y + 12 * n.y, 1e-9);
}

TEST(Layout_along_line, a_bend_pushes_a_character_on_by_tenths_of_its_advance_five_tries_at_most)
{
    // "ABCD" from the first point of a line that turns left after 25: D
    // would start 5 past the bend, where it runs into C.
    const auto bent = [](double degrees) {
        return Label_part({ { 0, 0 }, { 25, 0 }, Point_2D(25, 0) + at_degrees(degrees, 100) });
    };
    const auto at_30 = lay_out(bent(30), line_above_start, "ABCD");
    ASSERT_TRUE(at_30);
    const Point_2D pushed = Point_2D(25, 0) + at_degrees(30, 8);
    EXPECT_NEAR((*at_30)[3].x, pushed.x, 1e-9) << "three pushes of 1";
    EXPECT_NEAR((*at_30)[3].y, pushed.y, 1e-9);
    // At 60 degrees four pushes are not enough, and the fifth try is the last.
    EXPECT_FALSE(lay_out(bent(60), line_above_start, "ABCD"));
    // A mark without an advance cannot be pushed anywhere: it stays where
    // the character before it ends and the label is not lost.
    const auto mark = lay_out(bent(60), line_above_start, "ABC^");
    ASSERT_TRUE(mark);
    const Point_2D unpushed = Point_2D(25, 0) + at_degrees(60, 5);
    EXPECT_NEAR((*mark)[3].x, unpushed.x, 1e-9);
    EXPECT_NEAR((*mark)[3].y, unpushed.y, 1e-9);
}

TEST(Layout_along_line, laid_out_characters_turning_more_than_a_sixteenth_turn_are_refused)
{
    const auto bent = [](double degrees) {
        return Label_part({ { 0, 0 }, { 25, 0 }, Point_2D(25, 0) + at_degrees(degrees, 100) });
    };
    const struct
    {
        double degrees;
        const char* text;
        bool kept;
    } rows[] = {
        { 20, "ABCDEF", true },
        { 30, "ABCDEF", false },
        // The turn falls between C and the blank, and the blank and D.
        { 30, "ABC DE", true },
    };
    for (const auto& row : rows) {
        const auto placements = lay_out(bent(row.degrees), line_above_start, row.text);
        ASSERT_TRUE(placements) << row.degrees << " " << row.text;
        EXPECT_EQ(footprint_of(*placements, row.text, { 0, 0 }).has_value(), row.kept)
            << row.degrees << " " << row.text;
    }
}

TEST(Layout_along_line, nothing_to_lay_out_or_no_unit_size_gives_no_layout)
{
    const Label_part part({ { 0, 0 }, { 100, 0 } });
    Grapheme_layout empty("");
    empty.line_ends.clear();
    EXPECT_FALSE(layout_along_line(part, anchor_on(part, line_above_along), line_above_along, empty, {}, 1, { 1, 0 }));
    EXPECT_FALSE(lay_out(part, line_above_along, "AB", {}, 0));
    EXPECT_FALSE(lay_out(part, line_above_along, "AB", {}, std::nan("")));
    // An empty line of text has nothing to place.
    const auto blank = lay_out(part, line_above_along, "");
    ASSERT_TRUE(blank);
    EXPECT_TRUE(blank->empty());
}

TEST(Layout_along_line, the_render_position_follows_the_line_only_for_line_kinds_on_lines)
{
    Feature_family feature { Feature_key { 0, 1 } };
    Label_family family(make_line_class(line_above_along), &feature);
    family.set_text("ABCD");
    family.measure_text();
    const Label_part line({ { 0, 0 }, { 100, 0 } });
    const Label_part dot({ { 5, 5 } });
    const struct
    {
        std::int32_t kind;
        const Label_part* part;
        bool follows;
    } rows[] = {
        { line_above_along, &line, true },
        { line_center_end, &line, true },
        { line_above_along, &dot, false },
        { point_above_right, &line, false },
    };
    for (const auto& row : rows) {
        Placement_anchor anchor;
        compute_anchor(family, row.kind, *row.part, anchor, 0.5);
        Render_position_2D_ position;
        ASSERT_TRUE(position_from_anchor(family, *row.part, anchor, row.kind, position, { 1, 0 }, 1)) << row.kind;
        EXPECT_EQ(position.follows_line(), row.follows) << row.kind;
        EXPECT_EQ(position.glyph_placements().size(), row.follows ? 4u : 0u) << row.kind;
        EXPECT_EQ(position.point(), anchor.point) << row.kind;
        if (row.follows) {
            EXPECT_EQ(position.direction(), Point_2D(1, 0));
            EXPECT_EQ(position.offset(), Point_2D(0, 0));
        }
    }
    // A text that cannot get past a hairpin leaves the position as it was.
    const Label_part hairpin({ { 0, 0 }, { 25, 0 }, Point_2D(25, 0) + at_degrees(60, 100) });
    Placement_anchor anchor;
    compute_anchor(family, line_above_start, hairpin, anchor, 0);
    Render_position_2D_ position;
    position.set_point({ 7, 7 });
    EXPECT_FALSE(position_from_anchor(family, hairpin, anchor, line_above_start, position, { 1, 0 }, 1));
    EXPECT_EQ(position.point(), Point_2D(7, 7));
    EXPECT_FALSE(position.has_glyph_placements());
}

} // namespace layout_along_line_test
