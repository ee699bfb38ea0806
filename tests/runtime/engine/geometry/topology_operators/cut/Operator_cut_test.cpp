/*
 * Checks how the cut operator divides a polyline or polygon along a polyline and in which order
 * the parts arrive. The helper cut() parses both operands, runs the operator and drains its cursor
 * into a vector, so the tests read parts by position. Position 0 is the left side of the cutter's
 * direction and position 1 the right side, and either may be an empty geometry when other parts
 * exist. Parts that belong to neither side follow, then whatever the cutter missed. When nothing
 * is cut the cursor is empty from the start.
 */
#include "geometry/topology_operators/cut/Operator_cut.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/support/Xml_operand.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Operator_cut_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Internal_error_exception;
using Vexa_runtimecore::Common::Invalid_argument_exception;

using Parts = std::vector<std::shared_ptr<Geometry>>;

// Side 10 and area 100, so the areas of the parts below can be read straight off the cutter's
// position.
const char* const square = "POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))";

// The static shared pointer keeps the operator alive for the rest of the run, so the returned
// reference stays valid between tests.
const Operator_cut& cut_operator()
{
    static const auto op = std::static_pointer_cast<Operator_cut>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Cut));
    return *op;
}

Parts cut(const char* cuttee, const char* cutter, bool consider_touch = false)
{
    const auto a = read_xml_operand(cuttee);
    const auto b = read_xml_operand(cutter);
    const auto cursor = cut_operator().execute(consider_touch, *a, *b, nullptr, nullptr);
    Parts parts;
    for (auto g = cursor->next(); g; g = cursor->next()) {
        // The parts all come from one cuttee, so they share the id 0 instead of being numbered.
        EXPECT_EQ(cursor->get_geometry_id(), 0);
        parts.push_back(g);
    }
    // The loop has already seen one null; this second call checks that the cursor stays at its
    // end.
    EXPECT_EQ(cursor->next(), nullptr);
    return parts;
}

// The cast is unchecked, so call this only on polylines and polygons.
int paths(const std::shared_ptr<Geometry>& g)
{
    return static_cast<const Multi_path&>(*g).get_path_count();
}

Envelope_2D bounds_of(const std::shared_ptr<Geometry>& g)
{
    Envelope_2D e;
    g->query_envelope_2D(e);
    return e;
}

TEST(Operator_cut, a_crossing_splits_a_polyline_into_left_then_right_and_more_crossings_join_their_sides)
{
    // The cutter runs upward along x = 5, so its left is the side with the smaller x, and that
    // piece comes first whichever way the cuttee runs.
    const Parts once = cut("LINESTRING (0 0, 10 0)", "LINESTRING (5 -5, 5 5)");
    ASSERT_EQ(once.size(), 2u);
    EXPECT_EQ(once[0]->get_type(), Geometry_type::Polyline);
    EXPECT_TRUE(bounds_of(once[0]).equals(Envelope_2D(0, 0, 5, 0))); // left of the upward cutter
    EXPECT_TRUE(bounds_of(once[1]).equals(Envelope_2D(5, 0, 10, 0)));

    // Down x = 0, along the bottom, up x = 10: the middle lies left of both
    // arms, the two outer pieces right of them, in one polyline.
    const Parts u = cut("LINESTRING (-5 5, 15 5)", "LINESTRING (0 10, 0 0, 10 0, 10 10)");
    // The middle piece spans x from 0 to 10, and the outer pieces are 5 long each. Both sides thus
    // have length 10, and only the path count tells them apart.
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(paths(u[0]), 1);
    EXPECT_DOUBLE_EQ(u[0]->calculate_length_2D(), 10.0);
    EXPECT_EQ(paths(u[1]), 2);
    EXPECT_DOUBLE_EQ(u[1]->calculate_length_2D(), 10.0);
}

TEST(Operator_cut, a_touch_splits_only_when_asked_and_an_empty_slot_keeps_the_other_side)
{
    const char* const vee = "LINESTRING (-1 1, 0 0, 1 1)";
    const char* const line = "LINESTRING (-2 0, 2 0)";
    // The vee meets the line only at (0, 0) and stays above it, so without the touch flag nothing
    // counts as cut.
    EXPECT_TRUE(cut(vee, line, false).empty());

    const Parts touched = cut(vee, line, true);
    ASSERT_EQ(touched.size(), 2u);
    // Both arms lie above a line running east, which is its left, so they share the first part as
    // two paths.
    EXPECT_EQ(paths(touched[0]), 2);
    EXPECT_EQ(touched[1]->get_type(), Geometry_type::Polyline);
    // The right side got nothing but keeps its place as an empty polyline. Callers that read parts
    // by position rely on that slot.
    EXPECT_TRUE(touched[1]->is_empty());
}

TEST(Operator_cut, undetermined_polyline_pieces_stand_alone_before_the_uncut_rest)
{
    // Along the cutter between two pieces whose side nothing decides: the
    // stretch along it goes right, each piece is a part of its own.
    const Parts along = cut("LINESTRING (0 -5, 0 0, 5 0, 5 5)", "LINESTRING (-10 0, 10 0)");
    // Slots 0 and 1 are left and right, with nothing on the left. The pieces before and after the
    // stretch follow in the order of the cuttee, from slot 2 on.
    ASSERT_EQ(along.size(), 4u);
    EXPECT_TRUE(along[0]->is_empty());
    EXPECT_TRUE(bounds_of(along[1]).equals(Envelope_2D(0, 0, 5, 0)));
    EXPECT_TRUE(bounds_of(along[2]).equals(Envelope_2D(0, -5, 0, 0)));
    EXPECT_TRUE(bounds_of(along[3]).equals(Envelope_2D(5, 0, 5, 5)));

    // A second path the cutter misses comes last, as the uncut part.
    const Parts rest = cut("MULTILINESTRING ((0 -1, 0 1), (20 -1, 20 1))", "LINESTRING (-10 0, 10 0)");
    // The first path gives a left piece above the cutter and a right piece below it. The cutter
    // ends at x = 10, so the path at x = 20 stays whole.
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_TRUE(bounds_of(rest[2]).equals(Envelope_2D(20, -1, 20, 1)));
}

TEST(Operator_cut, a_polygon_cut_straight_through_and_a_part_the_cutter_misses)
{
    const Parts halves = cut(square, "LINESTRING (4 -1, 4 11)");
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[0]->get_type(), Geometry_type::Polygon);
    EXPECT_TRUE(bounds_of(halves[0]).equals(Envelope_2D(0, 0, 4, 10)));
    // The cut at x = 4 leaves 4 * 10 = 40 on the left and 6 * 10 = 60 on the right.
    EXPECT_DOUBLE_EQ(halves[1]->calculate_area_2D(), 60.0);
    // Reversing the cutter swaps the sides.
    const Parts swapped = cut(square, "LINESTRING (4 11, 4 -1)");
    ASSERT_EQ(swapped.size(), 2u);
    EXPECT_TRUE(bounds_of(swapped[0]).equals(Envelope_2D(4, 0, 10, 10)));
    EXPECT_TRUE(bounds_of(swapped[1]).equals(Envelope_2D(0, 0, 4, 10)));

    const Parts two = cut(
        "MULTIPOLYGON (((0 0, 0 10, 10 10, 10 0, 0 0)), ((20 0, 20 5, 25 5, 25 0, 20 0)))", "LINESTRING (4 -1, 4 11)");
    // The second square begins at x = 20, beyond the cutter, so it is a third part of its own and
    // is not added to the right side although it lies there.
    ASSERT_EQ(two.size(), 3u);
    EXPECT_DOUBLE_EQ(two[0]->calculate_area_2D(), 40.0);
    EXPECT_DOUBLE_EQ(two[1]->calculate_area_2D(), 60.0);
    EXPECT_TRUE(bounds_of(two[2]).equals(Envelope_2D(20, 0, 25, 5)));

    // Holes stay with the side they lie on.
    const Parts holed
        = cut("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0), (6 4, 8 4, 8 6, 6 6, 6 4))", "LINESTRING (3 -1, 3 11)");
    ASSERT_EQ(holed.size(), 2u);
    EXPECT_EQ(paths(holed[1]), 2);
    // The right side is 7 * 10 = 70 less the hole of 2 * 2 = 4, and its two paths are the outer
    // ring and the hole.
    EXPECT_DOUBLE_EQ(holed[1]->calculate_area_2D(), 66.0);
}

TEST(Operator_cut, a_polygon_face_on_both_sides_is_its_own_part_even_when_no_side_got_one)
{
    // East along y = 3, round outside, east again along y = 7.
    const char* const two_passes = "LINESTRING (-1 3, 11 3, 11 12, -1 12, -1 7, 11 7)";
    // The band between y = 3 and y = 7 is left of the first pass and right of the second, so
    // neither side can claim it. The faces above and below are 10 by 3 each, hence 30 for both.
    const Parts square_parts = cut(square, two_passes);
    ASSERT_EQ(square_parts.size(), 3u);
    EXPECT_DOUBLE_EQ(square_parts[0]->calculate_area_2D(), 30.0);
    EXPECT_DOUBLE_EQ(square_parts[1]->calculate_area_2D(), 30.0);
    EXPECT_TRUE(bounds_of(square_parts[2]).equals(Envelope_2D(0, 3, 10, 7)));

    // The strip alone: left and right stay empty, the strip still comes
    // back rather than the whole cut vanishing.
    const Parts strip = cut("POLYGON ((0 3, 0 7, 10 7, 10 3, 0 3))", two_passes);
    // The polygon is exactly the band between the passes, 10 * 4 = 40, so the two side slots are
    // empty and the face itself is in slot 2.
    ASSERT_EQ(strip.size(), 3u);
    EXPECT_TRUE(strip[0]->is_empty());
    EXPECT_TRUE(strip[1]->is_empty());
    EXPECT_DOUBLE_EQ(strip[2]->calculate_area_2D(), 40.0);
}

TEST(Operator_cut, nothing_cut_gives_an_empty_cursor)
{
    struct Case
    {
        const char* cuttee;
        const char* cutter;
    };
    // These cases return no parts at all, not two empty sides. A cutter that ends inside the
    // polygon does not separate it. In the last row the cutter is a polygon, yet nothing is
    // thrown, because the cuttee's type already rules out a cut.
    const Case cases[] = {
        { "LINESTRING (0 0, 10 0)", "LINESTRING (20 -1, 20 1)" }, // misses
        { "LINESTRING EMPTY", "LINESTRING (0 -1, 0 1)" },
        { square, "LINESTRING (20 -1, 20 11)" },
        { square, "LINESTRING (5 -1, 5 5)" }, // ends inside
        { "POLYGON EMPTY", "LINESTRING (0 -1, 0 1)" },
        { "POINT (0 0)", "LINESTRING (0 -1, 0 1)" }, // a cuttee of another type
        { "MULTIPOINT ((0 0))", "POLYGON ((0 0, 0 1, 1 1, 0 0))" },
    };
    for (const Case& c : cases)
        EXPECT_TRUE(cut(c.cuttee, c.cutter).empty()) << c.cuttee << " by " << c.cutter;
}

TEST(Operator_cut, only_a_polyline_cuts)
{
    // With a cuttee that can be cut, the cutter's type matters: a polygon or multipoint raises the
    // internal error, a point the invalid argument.
    for (const char* cuttee : { square, "LINESTRING (0 5, 10 5)" }) {
        SCOPED_TRACE(cuttee);
        EXPECT_THROW(cut(cuttee, "POLYGON ((4 -1, 4 11, 6 11, 6 -1, 4 -1))"), Internal_error_exception);
        EXPECT_THROW(cut(cuttee, "MULTIPOINT ((4 -1), (4 11))"), Internal_error_exception);
        EXPECT_THROW(cut(cuttee, "POINT (4 5)"), Invalid_argument_exception);
    }
}

TEST(Operator_cut, the_parts_are_made_before_execute_returns)
{
    auto cuttee = read_xml_operand(square);
    auto cutter = read_xml_operand("LINESTRING (4 -1, 4 11)");
    const auto cursor = cut_operator().execute(false, *cuttee, *cutter, nullptr, nullptr);
    // execute takes its operands by reference, so the cursor gets no share in owning them. A
    // cursor that did its cutting in next() would read operands the test has already let go.
    cuttee.reset();
    cutter.reset();
    int count = 0;
    for (auto g = cursor->next(); g; g = cursor->next())
        ++count;
    EXPECT_EQ(count, 2);
}

TEST(Operator_cut, eleven_parts_outgrow_the_inline_room)
{
    // A comb of twelve teeth, each crossed by one cutter pass: the pieces
    // between passes are undetermined, one part each.
    std::string comb = "MULTILINESTRING (";
    // Tooth i stands at x = 2 * i and runs from y = -1 to y = 3; for i = 1 the text added is ", (2
    // -1, 2 3)".
    for (int i = 0; i < 12; ++i)
        comb += (i ? ", (" : "(") + std::to_string(i * 2) + " -1, " + std::to_string(i * 2) + " 3)";
    comb += ")";
    const Parts parts = cut(comb.c_str(), "MULTILINESTRING ((-10 0, 30 0), (-10 2, 30 2))");
    // Per tooth: right below y = 0, undetermined between, left above y = 2.
    ASSERT_EQ(parts.size(), 14u);
    EXPECT_EQ(paths(parts[0]), 12);
    EXPECT_EQ(paths(parts[1]), 12);
    // The middle pieces run from y = 0 to y = 2, so each is 2 long, while the pieces in the side
    // slots are 1 long per tooth.
    for (std::size_t i = 2; i < parts.size(); ++i)
        EXPECT_DOUBLE_EQ(parts[i]->calculate_length_2D(), 2.0) << i;
}

} // namespace Operator_cut_test
