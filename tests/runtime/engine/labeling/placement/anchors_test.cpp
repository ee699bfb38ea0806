// Anchors of every placement kind, the octants of angled kinds, the offsets
// of line labels and the straight render positions built from anchors.

#include "labeling/engine/Feature_family.h"
#include "labeling/engine/Label_family.h"
#include "labeling/engine/Render_position_2D_.h"
#include "labeling/placement/Placement_anchor.h"
#include "labeling/placement/anchors.h"
#include "labeling/placement/placement_kinds.h"

#include "../engine/engine_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace anchors_test {

using namespace labeling_engine_fixtures;

constexpr double pi = 3.14159265358979323846;

// One feature with symbol size 8 and a label of 4 characters (40 wide, 12
// high, origin offset (0, 3)); the test symbol has line height 12 and descent 3.
struct Anchor_fixture : ::testing::Test
{
    Anchor_fixture()
    {
        feature.symbol_size = 8;
        family = std::make_shared<Label_family>(label_class, &feature);
        set_text("ABCD");
    }
    void set_text(const std::string& text)
    {
        // Text and measurement go together: the widths and line counts the anchors are built from
        // must belong to the current text.
        family->set_text(text);
        family->measure_text();
    }
    Placement_anchor anchor_of(std::int32_t kind, const Label_part& part, double fraction = 0.5)
    {
        Placement_anchor anchor;
        compute_anchor(*family, kind, part, anchor, fraction);
        return anchor;
    }

    std::shared_ptr<Label_class_> label_class = make_class();
    // The family is given a plain pointer to this feature, so the feature is declared first and
    // outlives the fixture's reference to the family.
    Feature_family feature { Feature_key { 0, 1 } };
    std::shared_ptr<Label_family> family;
    Label_part dot { { { 5, 7 } } };
    // Segments of 10 and 30, 40 in all, so fraction 0.25 falls exactly on the corner (10, 0).
    Label_part line { { { 0, 0 }, { 10, 0 }, { 10, 30 } } };
    // A closed ring whose first point is repeated. Its centre is (1, 1), while the plain mean of
    // the five listed points would be (0.8, 0.8), so the polygon checks tell the two apart.
    Label_part square { { { 0, 0 }, { 0, 2 }, { 2, 2 }, { 2, 0 }, { 0, 0 } } };
};

TEST_F(Anchor_fixture, every_kind_has_its_angle_anchor_and_alignments)
{
    struct Row
    {
        std::int32_t kind;
        double degrees;
        std::uint32_t horizontal;
        std::uint32_t vertical;
    };
    // Kinds 0 to 7 go round the point in steps of 45 degrees. The horizontal value says whether
    // the text starts at (0), is centred on (1) or ends at (2) the offset point; the vertical
    // value whether it sits on it (0), is centred on it (1) or hangs from it (2). The label thus
    // always extends away from the point.
    const Row rows[] = {
        { 0, 0, 0, 1 },
        { 1, 45, 0, 0 },
        { 2, 90, 1, 0 },
        { 3, 135, 2, 0 },
        { 4, 180, 2, 1 },
        { 5, 225, 2, 2 },
        { 6, 270, 1, 2 },
        { 7, 315, 0, 2 },
        { 8, 0, 1, 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_DOUBLE_EQ(angle_for_kind(*family, row.kind), row.degrees * pi / 180);
        const Placement_anchor a = anchor_of(row.kind, dot);
        EXPECT_EQ(a.point, Point_2D(5, 7));
        EXPECT_EQ(a.horizontal_alignment, row.horizontal);
        EXPECT_EQ(a.vertical_alignment, row.vertical);
        EXPECT_EQ(a.baseline_length, 40);
        EXPECT_DOUBLE_EQ(a.baseline_end.x - a.baseline_start.x, 40);
        // Kind 8 is centred on the point itself and has no offset to check; its baseline is tested
        // after the loop.
        if (row.kind == 8)
            continue;
        // The offset lies on the circle of half the symbol size at the angle.
        const double g = 4 * std::cos(row.degrees * pi / 180);
        const double f = 4 * std::sin(row.degrees * pi / 180);
        // The part of the baseline that touches the circle depends on the alignment: its start,
        // its middle or its end. For kind 3 the end lies at 4 cos 135° = -2.83, so the 40 wide
        // baseline starts at -42.83.
        const double x = row.horizontal == 0 ? a.baseline_start.x
            : row.horizontal == 1            ? (a.baseline_start.x + a.baseline_end.x) / 2
                                             : a.baseline_end.x;
        EXPECT_NEAR(x, g, 1e-12);
        EXPECT_NEAR(a.baseline_start.y, f, 1e-12);
    }
    EXPECT_EQ(anchor_of(8, dot).baseline_start, Point_2D(-20, 0));

    // Line kinds hang centred; the first, last or an inner point by kind.
    for (std::int32_t kind = 11; kind <= 25; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(angle_for_kind(*family, kind), 0);
        const Placement_anchor a = anchor_of(kind, line, 0.25);
        EXPECT_EQ(a.horizontal_alignment, 1u);
        EXPECT_EQ(a.vertical_alignment, 1u);
        // The fifteen line kinds repeat every five: slots 0 and 4 use the last point, 2 and 3 the
        // first, and slot 1 the given fraction. Kind 22 gives 11 % 5 = 1, so it lands at 0.25 of
        // the line.
        const std::int32_t slot = (kind - 11) % 5;
        const Point_2D expected = slot == 1 ? Point_2D(10, 0)
            : slot == 2 || slot == 3        ? Point_2D(0, 0)
                                            : Point_2D(10, 30);
        EXPECT_EQ(a.point, expected);
        // Kinds tied to an end store 0 or 1 and ignore the 0.25 passed in.
        EXPECT_EQ(a.along_fraction, slot == 1 ? 0.25 : slot == 2 || slot == 3 ? 0 : 1);
    }

    const Placement_anchor polygon = anchor_of(26, square);
    EXPECT_EQ(polygon.point, Point_2D(1, 1));
    EXPECT_EQ(polygon.baseline_start, Point_2D(-20, 0));
    EXPECT_EQ(polygon.baseline_end, Point_2D(20, 0));
    EXPECT_EQ(polygon.horizontal_alignment, 1u);
    EXPECT_EQ(polygon.vertical_alignment, 1u);
    EXPECT_EQ(anchor_of(40, square).point, Point_2D(1, 1));
}

TEST(Placement_kinds, octants_map_exact_quarter_turns_to_their_own_kinds)
{
    // Only exact quarter turns map to the even kinds; angles between them take the odd kind of
    // their quadrant, so 0.1 already gives 1. Angles outside one turn are wrapped first. The last
    // row guards the rounding there: -1e-18 plus a full turn is 2 pi again in a double, and must
    // give 0, not 7 or 8.
    const struct
    {
        double radians;
        std::int32_t kind;
    } rows[] = {
        { 0, 0 },
        { 0.1, 1 },
        { pi / 2, 2 },
        { 2, 3 },
        { pi, 4 },
        { 4, 5 },
        { 3 * pi / 2, 6 },
        { 5, 7 },
        { 2 * pi, 0 },
        { -pi / 2, 6 },
        { 2 * pi + 0.1, 1 },
        { -1e-18, 0 },
    };
    for (const auto& row : rows)
        EXPECT_EQ(octant_kind(row.radians), row.kind) << row.radians;
}

TEST_F(Anchor_fixture, angled_kinds_take_the_alignment_of_their_octant_and_the_exact_offset)
{
    // Kind 9 reads its angle, in radians, from the class, while kind 10 below reads the family's
    // feature_angle.
    label_class->set_placement_angle(90 * 0.017453292519943295);
    Placement_anchor a = anchor_of(9, dot);
    EXPECT_EQ(a.horizontal_alignment, 1u);
    EXPECT_EQ(a.vertical_alignment, 0u);
    EXPECT_DOUBLE_EQ(a.baseline_start.y, 4);

    // A tenth of a degree off the quarter turn moves the label from octant 2 to octant 1, so it
    // starts at the offset point instead of being centred there. The offset keeps the exact angle
    // and is not snapped to 45 degrees: x is about 0.007.
    label_class->set_placement_angle(89.9 * 0.017453292519943295);
    a = anchor_of(9, dot);
    EXPECT_EQ(a.horizontal_alignment, 0u);
    EXPECT_EQ(a.vertical_alignment, 0u);
    EXPECT_NEAR(a.baseline_start.x, 4 * std::cos(89.9 * pi / 180), 1e-12);

    family->feature_angle = pi;
    a = anchor_of(10, dot);
    EXPECT_EQ(a.horizontal_alignment, 2u);
    EXPECT_EQ(a.vertical_alignment, 1u);
    // Half a turn puts the end of the text 4 left of the point, so the baseline runs from -44 to
    // -4.
    EXPECT_DOUBLE_EQ(a.baseline_end.x, -4);
}

TEST_F(Anchor_fixture, a_line_label_on_one_point_goes_up_and_to_the_right)
{
    for (std::int32_t kind : { 11, 12, 22, 25 }) {
        Placement_anchor a;
        // Values that differ from the part's point (5, 7) and from the fraction 0.8 passed below,
        // so that any overwriting would show. For a one-point part the caller must have filled in
        // both beforehand.
        a.point = Point_2D(-1, -1);
        a.along_fraction = 0.3;
        compute_anchor(*family, kind, dot, a, 0.8);
        const double d = 8 * 0.5 * 0.7071067811865475;
        EXPECT_EQ(a.baseline_start, Point_2D(d, d));
        EXPECT_EQ(a.baseline_end, Point_2D(d + 40, d));
        EXPECT_EQ(a.horizontal_alignment, 0u);
        EXPECT_EQ(a.vertical_alignment, 0u);
        // Point and fraction stay as they were.
        EXPECT_EQ(a.point, Point_2D(-1, -1));
        EXPECT_EQ(a.along_fraction, 0.3);
    }
}

TEST_F(Anchor_fixture, line_offsets_follow_the_side_the_lines_and_the_descent)
{
    // The offset places the first text line's baseline; the 3 is the descent. Centred kinds add
    // (lines / 2 - 1) * 12. Kinds above the line add 4 for half the symbol and 12 for each further
    // line, so two lines give 12 + 4 + 3 = 19. Kinds below stay at -13 whatever the number of
    // lines, since further lines run downwards.
    const struct
    {
        const char* text;
        std::int32_t kind;
        double offset;
    } rows[] = {
        { "ABCD", 22, -12.0 / 2 + 3 },
        { "AB\nCD", 22, 3 },
        { "A\nB\nC", 22, (1.5 - 1) * 12 + 3 },
        { "ABCD", 12, 0 * 12 + 4 + 3 },
        { "AB\nCD", 11, 1 * 12 + 4 + 3 },
        { "ABCD", 17, -(4 + 12) + 3 },
        { "AB\nCD", 16, -(4 + 12) + 3 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        set_text(row.text);
        EXPECT_DOUBLE_EQ(anchor_of(row.kind, line).perpendicular_offset, row.offset);
    }
}

TEST_F(Anchor_fixture, before_and_start_share_anchors_as_after_and_end_do)
{
    // The kinds of a pair part ways later, in the layout along the line, where a 40 long Before
    // label runs from -40 to 0 at the first point and a Start label from 0 to 40.
    const std::pair<std::int32_t, std::int32_t> pairs[]
        = { { 13, 14 }, { 11, 15 }, { 18, 19 }, { 16, 20 }, { 23, 24 }, { 21, 25 } };
    for (const auto& [a, b] : pairs) {
        const Placement_anchor x = anchor_of(a, line);
        const Placement_anchor y = anchor_of(b, line);
        EXPECT_EQ(x.point, y.point) << a;
        EXPECT_EQ(x.along_fraction, y.along_fraction) << a;
        EXPECT_EQ(x.perpendicular_offset, y.perpendicular_offset) << a;
    }
}

TEST(Placement_kinds, center_line_offset_centres_the_block_of_lines)
{
    EXPECT_EQ(center_line_offset(1, 12), -6);
    EXPECT_EQ(center_line_offset(2, 12), 0);
    EXPECT_EQ(center_line_offset(3, 12), 6);
    EXPECT_EQ(center_line_offset(5, 12), 18);
}

TEST_F(Anchor_fixture, the_default_fraction_is_the_middle_of_the_longest_segment)
{
    // Segments 10 and 30 of 40: the middle of the second lies at 25.
    EXPECT_DOUBLE_EQ(default_along_fraction(*family, 12, line), 25.0 / 40);
    const Label_part equal { { { 0, 0 }, { 10, 0 }, { 20, 0 } } };
    // Among equally long segments the first wins: its middle is 5 of 20.
    EXPECT_DOUBLE_EQ(default_along_fraction(*family, 17, equal), 0.25);
    const Label_part flat { { { 3, 3 }, { 3, 3 }, { 3, 3 } } };
    // A line of zero length gives 0, not the NaN that dividing by the total length would produce.
    EXPECT_EQ(default_along_fraction(*family, 12, flat), 0);
    EXPECT_EQ(default_along_fraction(*family, 12, dot), 0);
    EXPECT_EQ(default_along_fraction(*family, 0, line), 0.5);
    EXPECT_EQ(default_along_fraction(*family, 26, square), 0.5);

    Placement_anchor a;
    // Fraction 0.625 of 40 is 25: past the first segment's 10 and 15 up the second.
    compute_anchor(*family, 12, line, a, default_along_fraction(*family, 12, line));
    EXPECT_EQ(a.point, Point_2D(10, 15));
}

TEST_F(Anchor_fixture, straight_positions_put_the_text_box_on_the_baseline)
{
    // Offsets: text origin (0, 3) plus the aligned baseline point, lowered by
    // half or all of the height 12 for middle and hanging text.
    const struct
    {
        std::int32_t kind;
        Point_2D offset;
    } rows[] = {
        { 0, { 4, 3 - 6 } },
        { 2, { -20, 3 + 4 } },
        { 4, { -44, 3 - 6 } },
        { 6, { -20, 3 - 4 - 12 } },
        { 8, { -20, 3 - 6 } },
        { 26, { -20, 3 - 6 } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        Placement_anchor a;
        compute_anchor(*family, row.kind, row.kind == 26 ? square : dot, a, 0);
        Render_position_2D_ position;
        // Set beforehand to show that a straight position clears the flag on a reused object.
        position.set_follows_line(true);
        straight_position_from_anchor(*family, a, position);
        EXPECT_FALSE(position.follows_line());
        EXPECT_EQ(position.direction(), Point_2D(1, 0));
        EXPECT_NEAR(position.offset().x, row.offset.x, 1e-12);
        EXPECT_NEAR(position.offset().y, row.offset.y, 1e-12);
        EXPECT_EQ(position.point(), row.kind == 26 ? Point_2D(1, 1) : Point_2D(5, 7));
    }
}

TEST_F(Anchor_fixture, a_turned_or_empty_baseline_gives_its_frame)
{
    Placement_anchor a;
    a.point = Point_2D(1, 2);
    // The baseline points up, and the offset is measured in its own frame: the start lies 10 along
    // the direction and 0 across it, which gives (10, 3) with the text origin added.
    a.baseline_start = Point_2D(0, 10);
    a.baseline_end = Point_2D(0, 50);
    a.horizontal_alignment = Placement_anchor::centred;
    a.vertical_alignment = Placement_anchor::sits;
    Render_position_2D_ position;
    straight_position_from_anchor(*family, a, position);
    // The length 40 is computed and stored; the text fills the baseline.
    EXPECT_EQ(a.baseline_length, 40);
    EXPECT_EQ(position.direction(), Point_2D(0, 1));
    EXPECT_EQ(position.offset(), Point_2D(0 + 10, 3 + 0));

    a.baseline_end = a.baseline_start;
    // The previous call stored 40 here, which would no longer fit a baseline shrunk to a point.
    a.baseline_length = 0;
    a.horizontal_alignment = Placement_anchor::ends;
    straight_position_from_anchor(*family, a, position);
    // Without a length there is no direction to normalise, so it is zero, and the offset is the
    // text origin alone.
    EXPECT_EQ(position.direction(), Point_2D(0, 0));
    EXPECT_EQ(position.offset(), Point_2D(0, 3));
}

} // namespace anchors_test
