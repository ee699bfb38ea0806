// Label families and their position records, and the render positions the
// records own.

#include "labeling/engine/Feature_family.h"
#include "labeling/engine/Label_family.h"

#include "engine_fixtures.h"

#include <gtest/gtest.h>

namespace label_family_test {

using namespace labeling_engine_fixtures;

// Builds a label family over a feature with three parts and follows its position records: their
// starting state, the change flags that texts and placements raise, and what shrinking or growing
// the list does to them. A render position reaches a record through take_placement and must keep
// naming that record as its owner. Several tests set change_flags to 0 between two steps, so that
// the next check sees the flags of the last step alone. The Render_position tests at the end need
// no family and check the angle, end point and equality of a position.
struct Family_fixture : ::testing::Test
{
    Family_fixture()
    {
        // Sized before the family is created, because a new family gets as many records as the
        // feature has parts at that moment.
        feature.working_parts.resize(3);
        family = Label_family::create(make_class(), feature);
    }
    // Declared before family and so destroyed after it: the records hand out pointers into this
    // feature's parts.
    Feature_family feature { Feature_key { 0, 1 } };
    std::shared_ptr<Label_family> family;
};

TEST_F(Family_fixture, a_new_family_has_one_fresh_record_per_part)
{
    ASSERT_EQ(family->records().size(), 3u);
    // The middle record is checked, so that part() has to match the record's own index and not
    // just the first part.
    const Position_record& record = family->records()[1];
    EXPECT_EQ(record.graphic_id, -1);
    EXPECT_FALSE(record.shown);
    EXPECT_TRUE(record.needs_placement);
    EXPECT_FALSE(record.placed_once);
    EXPECT_EQ(record.placement_kind, -1);
    EXPECT_EQ(record.change_flags, 0);
    EXPECT_TRUE(record.footprint.envelope.is_empty());
    EXPECT_EQ(record.part(), &feature.working_parts[1]);
    const Render_position_2D_& position = record.render_position;
    EXPECT_EQ(position.owner(), &record);
    EXPECT_EQ(position.declutter_scale(), -1);
    EXPECT_EQ(position.minimum_scale(), -1);
    EXPECT_EQ(position.opacity(), 1);
    EXPECT_FALSE(position.follows_line());
    EXPECT_FALSE(position.has_glyph_placements());
    EXPECT_EQ(position.point(), Point_2D(0, 0));
}

TEST_F(Family_fixture, the_same_text_twice_sets_the_text_flag_once_and_measures_the_box)
{
    family->set_text("Main");
    family->measure_text();
    EXPECT_EQ(family->label_width, 40);
    EXPECT_EQ(family->label_height, 12);
    EXPECT_EQ(family->text_origin_offset, Point_2D(0, 3));
    for (Position_record& record : family->records()) {
        EXPECT_EQ(record.change_flags, Position_record::text_changed);
        // Cleared so that the second set_text is judged alone: an equal text must leave the flags
        // at 0.
        record.change_flags = 0;
    }
    family->set_text("Main");
    for (const Position_record& record : family->records())
        EXPECT_EQ(record.change_flags, 0);
}

TEST_F(Family_fixture, shrinking_tells_the_removed_graphics_from_the_end)
{
    for (int i = 0; i < 3; ++i)
        family->records()[i].graphic_id = 10 + i;
    std::vector<std::int32_t> removed;
    // From three records to one: record 2 reports 12, then record 1 reports 11, while record 0
    // keeps its 10 and is not reported.
    family->resize_records(1, [&](std::int32_t id) { removed.push_back(id); });
    EXPECT_EQ(removed, (std::vector<std::int32_t> { 12, 11 }));
    ASSERT_EQ(family->records().size(), 1u);
    // Growing reports nothing, so removed stays at two entries, and the new record 1 starts at -1
    // instead of the 11 its predecessor had.
    family->resize_records(2, [&](std::int32_t id) { removed.push_back(id); });
    EXPECT_EQ(family->records()[1].graphic_id, -1);
    EXPECT_EQ(removed.size(), 2u);
}

// The render position points back at its record; growing the record list
// must not move the records.
TEST_F(Family_fixture, render_positions_keep_their_record_while_the_list_grows)
{
    const Position_record* first = &family->records()[0];
    family->resize_records(5000, nullptr);
    EXPECT_EQ(&family->records()[0], first);
    for (const Position_record& record : family->records()) {
        ASSERT_EQ(record.render_position.owner(), &record);
        EXPECT_EQ(&record.family(), family.get());
    }
    // The feature still has three parts, so a record past them has a null part; code that walks
    // the records has to check for it.
    EXPECT_EQ(family->records()[4999].part(), nullptr);
}

// Opacity and both scales differ from a fresh position's 1, -1 and -1, so a test can tell that
// they were taken over.
Render_position_2D_ candidate(Point_2D point)
{
    Render_position_2D_ position;
    position.set_point(point);
    position.set_offset({ 1, 2 });
    position.set_direction({ 1, 0 });
    position.set_opacity(0.5);
    position.set_declutter_scale(2000);
    position.set_minimum_scale(100);
    return position;
}

TEST_F(Family_fixture, the_first_placement_sets_every_flag_but_text)
{
    Position_record& record = family->records()[0];
    record.take_placement(candidate({ 5, 5 }), 0);
    EXPECT_TRUE(record.placed_once);
    // The low eight bits without the text flag. A first placement raises them all without
    // comparing values: the glyph flag is set although the candidate has no glyph placements.
    EXPECT_EQ(record.change_flags, 0xff & ~Position_record::text_changed);
    EXPECT_EQ(record.render_position.point(), Point_2D(5, 5));
    EXPECT_EQ(record.render_position.opacity(), 0.5);
    EXPECT_EQ(record.render_position.declutter_scale(), 2000);
    // The values come from the candidate, the owner does not.
    EXPECT_EQ(record.render_position.owner(), &record);
}

TEST_F(Family_fixture, a_move_by_whole_world_widths_is_no_point_change)
{
    struct Case
    {
        double dx;
        double dy;
        std::uint16_t flags;
    };
    const double w = 1000;
    // With a world 1000 wide, x going from 100 to 1100 or to -2900 is the same place, while 600 is
    // half a world away. In the fourth case x is equivalent, but y goes from 5 to 6 and counts as
    // a change.
    const Case cases[] = { { w, 0, 0 }, { -3 * w, 0, 0 }, { w / 2, 0, Position_record::point_changed },
        { w, 1, Position_record::point_changed }, { 0, 0, 0 } };
    for (const Case& c : cases) {
        Position_record& record = family->records()[0];
        // The cases share one record; clearing this makes the next call a first placement again,
        // so each case starts from (100, 5).
        record.placed_once = false;
        record.take_placement(candidate({ 100, 5 }), w);
        record.change_flags = 0;
        record.take_placement(candidate({ 100 + c.dx, 5 + c.dy }), w);
        EXPECT_EQ(record.change_flags, c.flags) << c.dx << ", " << c.dy;
    }
    Position_record& record = family->records()[1];
    record.take_placement(candidate({ 0, 0 }), w);
    record.change_flags = 0;
    Render_position_2D_ turned = candidate({ 0, 0 });
    turned.set_direction({ 0, 1 });
    turned.set_opacity(1);
    turned.set_glyph_placements({ Glyph_placement {} });
    record.take_placement(turned, w);
    EXPECT_EQ(record.change_flags,
        Position_record::angle_changed | Position_record::opacity_changed | Position_record::glyphs_changed);
    EXPECT_TRUE(record.render_position.has_glyph_placements());
}

TEST(Render_position, angle_is_the_direction_angle_with_its_sign_turned)
{
    struct Case
    {
        Point_2D direction;
        double degrees;
    };
    // The direction (1, 1) stands at 45 degrees and gives -45; (-1, 0) stands at 180 and gives
    // -180, not 180.
    const Case cases[] = { { { 1, 1 }, -45 }, { { 0, -1 }, 90 }, { { 1, 0 }, 0 }, { { -1, 0 }, -180 } };
    for (const Case& c : cases) {
        Render_position_2D_ position;
        position.set_direction(c.direction);
        EXPECT_DOUBLE_EQ(position.angle(), c.degrees);
    }
    Render_position_2D_ position;
    position.set_point({ 1, 2 });
    position.set_direction({ 3, 4 });
    // The end is the point plus the direction at its full length: (1 + 3, 2 + 4).
    EXPECT_EQ(position.end_point(), Point_2D(4, 6));
}

TEST(Render_position, equals_ignores_opacity_scales_and_glyphs)
{
    Render_position_2D_ a;
    a.set_point({ 1, 2 });
    a.set_offset({ 3, 4 });
    a.set_direction({ 1, 0 });
    Render_position_2D_ b = a;
    b.set_opacity(0.25);
    b.set_declutter_scale(10);
    b.set_minimum_scale(20);
    b.set_glyph_placements({ Glyph_placement {} });
    EXPECT_TRUE(a.equals(b));
    // Up to here b differs from a in four values and still equals it; this flag alone ends the
    // equality.
    b.set_follows_line(true);
    EXPECT_FALSE(a.equals(b));
    Render_position_2D_ c = a;
    c.set_offset({ 3, 5 });
    EXPECT_FALSE(a.equals(c));
}

} // namespace label_family_test
