/*
 * Cuts polylines written as text by a cutter and checks the side, the points and the positions of
 * the parts. Sides are relative to the cutter's direction, so an eastward cutter has larger y on
 * its left. Parts come in order along the cuttee and are appended to a list that the caller owns.
 * Most tests go through cut, which keeps only sides and points; those that look at positions,
 * capacity or errors call cut_polyline directly.
 */
#include "geometry/overlay/cut_polyline.h"

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/topology/Edit_shape.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace cut_polyline_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Internal_error_exception;

// The cast is unchecked, so the text must describe a LINESTRING or MULTILINESTRING.
std::shared_ptr<Polyline> line(const char* text)
{
    return std::static_pointer_cast<Polyline>(read_xml_operand(text));
}

// The two lists run in parallel: points[i] are the vertices of the part whose side is sides[i].
struct Result
{
    std::vector<int> sides;
    std::vector<std::vector<Point_2D>> points;
};

// Drops the shape that cut_polyline returns. The vertex positions in the parts refer to that
// shape, so only the side and the part's own geometry are copied out.
Result cut(const char* cuttee, const char* cutter, bool touch = false)
{
    Inline_array<Cut_part, 1> parts;
    cut_polyline(touch, *line(cuttee), *line(cutter), parts, 1e-9);
    Result result;
    for (int i = 0; i < parts.size(); ++i) {
        result.sides.push_back(parts[i].side);
        std::vector<Point_2D> points;
        for (int k = 0; k < parts[i].geometry->get_point_count(); ++k)
            points.push_back(parts[i].geometry->get_xy(k));
        result.points.push_back(points);
    }
    return result;
}

using Points = std::vector<Point_2D>;

TEST(Cut_polyline, an_empty_cuttee_is_one_uncut_part)
{
    Inline_array<Cut_part, 1> parts;
    const auto shape = cut_polyline(false, Polyline(), *line("LINESTRING (0 0, 1 1)"), parts, 0);
    // Nothing is cut, so there is no shape for positions to refer to, and the vertex and path
    // numbers below are -1.
    EXPECT_EQ(shape, nullptr);
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].side, Cut_part::uncut);
    EXPECT_EQ(parts[0].start_side, Cut_part::uncut);
    EXPECT_TRUE(parts[0].geometry->is_empty());
    EXPECT_EQ(parts[0].cuttee_start.vertex, -1);
    EXPECT_EQ(parts[0].cutter_end.path, -1);
}

TEST(Cut_polyline, paths_the_cutter_misses_stay_whole)
{
    const Result r = cut("MULTILINESTRING ((0 0, 5 0), (0 2, 5 2))", "LINESTRING (10 -1, 10 5)");
    // Each path yields its own part, uncut rather than left or right, although both lie wholly on
    // one side of the cutter.
    EXPECT_EQ(r.sides, (std::vector<int> { Cut_part::uncut, Cut_part::uncut }));
    EXPECT_EQ(r.points[1], (Points { { 0, 2 }, { 5, 2 } }));
}

TEST(Cut_polyline, a_crossing_gives_right_then_left)
{
    // The cuttee runs north and meets the eastward cutter at (0, 0). What lies below is on the
    // cutter's right, what lies above on its left, and both parts carry the crossing point.
    const Result r = cut("LINESTRING (0 -1, 0 1)", "LINESTRING (-1 0, 1 0)");
    EXPECT_EQ(r.sides, (std::vector<int> { Cut_part::right, Cut_part::left }));
    EXPECT_EQ(r.points[0], (Points { { 0, -1 }, { 0, 0 } }));
    EXPECT_EQ(r.points[1], (Points { { 0, 0 }, { 0, 1 } }));
    // Reversing the cutter swaps the sides.
    const Result reversed = cut("LINESTRING (0 -1, 0 1)", "LINESTRING (1 0, -1 0)");
    EXPECT_EQ(reversed.sides, (std::vector<int> { Cut_part::left, Cut_part::right }));
}

TEST(Cut_polyline, crossing_both_arms_of_a_u)
{
    // Down x = 0, along the bottom, up x = 10: inside the U lies left of
    // both arms, outside right of them.
    const Result r = cut("LINESTRING (-5 5, 15 5)", "LINESTRING (0 10, 0 0, 10 0, 10 10)");
    EXPECT_EQ(r.sides, (std::vector<int> { Cut_part::right, Cut_part::left, Cut_part::right }));
    EXPECT_EQ(r.points[1], (Points { { 0, 5 }, { 10, 5 } }));
}

TEST(Cut_polyline, a_touch_cuts_only_with_the_flag)
{
    const char* const cuttee = "LINESTRING (-1 1, 0 0, 1 1)";
    const char* const cutter = "LINESTRING (-2 0, 2 0)";
    // The cuttee comes down to (0, 0) and goes up again without changing sides. Without the flag
    // it stays one part; with it, both halves are on the left.
    EXPECT_EQ(cut(cuttee, cutter).sides, (std::vector<int> { Cut_part::uncut }));
    const Result touched = cut(cuttee, cutter, true);
    EXPECT_EQ(touched.sides, (std::vector<int> { Cut_part::left, Cut_part::left }));
    EXPECT_EQ(touched.points[0], (Points { { -1, 1 }, { 0, 0 } }));
}

TEST(Cut_polyline, a_stretch_along_the_cutter_is_its_own_part)
{
    // The parts on either side of the stretch are not classified by their
    // directions: with no side in force before or after it they are
    // undetermined.
    const Result r = cut("LINESTRING (0 -5, 0 0, 5 0, 5 5)", "LINESTRING (-10 0, 10 0)");
    EXPECT_EQ(r.sides, (std::vector<int> { Cut_part::undetermined, Cut_part::along, Cut_part::undetermined }));
    EXPECT_EQ(r.points[1], (Points { { 0, 0 }, { 5, 0 } }));
    EXPECT_EQ(r.points[2], (Points { { 5, 0 }, { 5, 5 } }));
    // After a crossing the part before the stretch takes the other side.
    const Result crossed = cut("LINESTRING (-3 -1, -3 1, 0 1, 0 0, 5 0, 5 5)", "LINESTRING (-10 0, 10 0)");
    // The crossing at (-3, 0) goes from right to left, which settles the part up to (0, 0). The
    // part after the stretch is still not given a side.
    EXPECT_EQ(crossed.sides,
        (std::vector<int> { Cut_part::right, Cut_part::left, Cut_part::along, Cut_part::undetermined }));
}

TEST(Cut_polyline, two_parts_in_a_row_on_one_side_are_undetermined)
{
    // Two cutter paths, both eastwards: the cuttee leaves the first one's
    // right side into the second one's right side.
    const Result r = cut("LINESTRING (0 -1, 0 3)", "MULTILINESTRING ((-10 0, 10 0), (-10 2, 10 2))");
    // The middle part, from y = 0 to 2, is left of the first cutter path but right of the second,
    // so neither side holds for it.
    EXPECT_EQ(r.sides, (std::vector<int> { Cut_part::right, Cut_part::undetermined, Cut_part::left }));
    // Alternating crossings of one cutter alternate.
    const Result zigzag = cut("LINESTRING (0 -1, 0 1, 5 1, 5 -1, 7 -1, 7 1)", "LINESTRING (-10 0, 10 0)");
    // The crossings at x = 0, 5 and 7 go up, down and up, which makes four parts.
    EXPECT_EQ(zigzag.sides, (std::vector<int> { Cut_part::right, Cut_part::left, Cut_part::right, Cut_part::left }));
}

TEST(Cut_polyline, positions_name_the_shape_and_parts_of_zero_length_are_dropped)
{
    Inline_array<Cut_part, 1> parts;
    // The cuttee starts on the cutter: no part of zero length before it.
    const auto shape = cut_polyline(false, *line("LINESTRING (0 0, 0 2)"), *line("LINESTRING (-1 1, 1 1)"), parts, 1e-9);
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(parts.size(), 2);
    // A position is a segment's first vertex and a parameter from 0 to 1 along it. The cut at (0,
    // 1) became a vertex of the shape, so the first part ends at parameter 1 of the segment from
    // (0, 0), and its end point is read from the next vertex.
    EXPECT_EQ(parts[0].cuttee_start.parameter, 0.0);
    EXPECT_EQ(parts[0].cuttee_end.parameter, 1.0);
    EXPECT_EQ(shape->get_xy(parts[0].cuttee_start.vertex), Point_2D(0, 0));
    EXPECT_EQ(shape->get_xy(shape->get_next_vertex(parts[0].cuttee_end.vertex)), Point_2D(0, 1));
    // The start side repeats the side of the part before, which lies below the eastward cutter.
    EXPECT_EQ(parts[1].start_side, Cut_part::right);
    // The second part starts at a cut, so it has a position on the cutter there; it ends at the
    // cuttee's own end, away from the cutter, so that position is -1.
    EXPECT_NE(parts[1].cutter_start.vertex, -1);
    EXPECT_EQ(parts[1].cutter_end.vertex, -1);
}

TEST(Cut_polyline, the_part_list_grows_by_half_again)
{
    Inline_array<Cut_part, 1> parts;
    // The cutter crosses y = 0 at x = 1, 2 and 3, which splits the cuttee into four parts and
    // outgrows the single place in the list.
    cut_polyline(false, *line("LINESTRING (0 0, 10 0)"), *line("LINESTRING (1 -1, 1 1, 2 1, 2 -1, 3 -1, 3 1)"), parts, 1e-9);
    ASSERT_EQ(parts.size(), 4);
    // From 1 in the object to (1 * 3 + 3) / 2 + 1 = 4.
    EXPECT_EQ(parts.capacity(), 4);
}

// An arc is refused in either role, as the cuttee and as the cutter.
TEST(Cut_polyline, curves_are_refused)
{
    Polyline arcs;
    Elliptic_arc arc;
    arc.construct_three_point({ 5, 0 }, { -5, 0 }, { 0, 5 });
    static_cast<Multi_path_impl&>(*arcs.get_impl()).add_segment(arc, true);
    Inline_array<Cut_part, 1> parts;
    EXPECT_THROW(cut_polyline(false, arcs, *line("LINESTRING (0 -1, 0 10)"), parts, 1e-9), Internal_error_exception);
    EXPECT_THROW(cut_polyline(false, *line("LINESTRING (0 -1, 0 10)"), arcs, parts, 1e-9), Internal_error_exception);
    // Both calls share the list, and neither may leave a part in it when it throws.
    EXPECT_EQ(parts.size(), 0);
}

} // namespace cut_polyline_test
