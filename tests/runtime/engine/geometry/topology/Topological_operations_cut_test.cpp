/*
 * Cuts polygons with lines and checks the order, area and rings of the pieces. Most tests go
 * through cut_polygon, whose result holds the left part first, then the right part, then pieces
 * that belong to neither; it is empty when the line separates nothing. Left and right are seen
 * along the cutter's direction. The last test calls prepare and cut directly and reads each
 * piece's side from a user index on the shape.
 */
#include "geometry/topology/Topological_operations.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/topology/Edit_shape.h"
#include "polygon_cut_steps.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Topological_operations_cut_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Geometry::Testing::cut_polygon;

using Operand = std::shared_ptr<Geometry>;

// Callers dereference the result at once, so the text has to describe a readable geometry.
Operand wkt(const char* text)
{
    return read_xml_operand(text);
}

// Area 100, so a vertical cut at x = 4 gives 40 and 60.
const char* const square = "POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))";

Envelope_2D bounds_of(const Operand& g)
{
    Envelope_2D e;
    g->query_envelope_2D(e);
    return e;
}

// The cast is unchecked: pass polygons or polylines only. Holes count as rings too.
int rings(const Operand& g)
{
    return static_cast<const Multi_path&>(*g).get_path_count();
}

TEST(Polygon_cut, a_line_across_gives_left_then_right_and_reversing_swaps_them)
{
    const auto up = cut_polygon(*wkt(square), *wkt("LINESTRING (4 -1, 4 11)"));
    ASSERT_EQ(up.size(), 2u);
    EXPECT_DOUBLE_EQ(up[0]->calculate_area_2D(), 40.0);
    EXPECT_TRUE(bounds_of(up[0]).equals(Envelope_2D(0, 0, 4, 10)));
    EXPECT_DOUBLE_EQ(up[1]->calculate_area_2D(), 60.0);
    const auto down = cut_polygon(*wkt(square), *wkt("LINESTRING (4 11, 4 -1)"));
    ASSERT_EQ(down.size(), 2u);
    EXPECT_DOUBLE_EQ(down[0]->calculate_area_2D(), 60.0);
    EXPECT_DOUBLE_EQ(down[1]->calculate_area_2D(), 40.0);
}

TEST(Polygon_cut, a_cutter_that_separates_nothing_gives_nothing)
{
    // The first line enters the square but stops in the middle, the second passes beside it, and
    // the third lies wholly inside. None reaches from boundary to boundary.
    for (const char* cutter : { "LINESTRING (5 -1, 5 5)", "LINESTRING (20 -1, 20 11)", "LINESTRING (2 2, 8 8)" })
        EXPECT_TRUE(cut_polygon(*wkt(square), *wkt(cutter)).empty()) << cutter;
}

TEST(Polygon_cut, the_two_outer_faces_of_a_double_crossing_merge)
{
    // Up x = 2, across outside, down x = 8: both outer strips lie left.
    const auto parts = cut_polygon(*wkt(square), *wkt("LINESTRING (2 -1, 2 11, 8 11, 8 -1)"));
    ASSERT_EQ(parts.size(), 2u);
    // The strips x < 2 and x > 8 do not touch, so the left part is one polygon with two rings, 20
    // + 20 = 40, and the middle keeps 60.
    EXPECT_EQ(rings(parts[0]), 2);
    EXPECT_DOUBLE_EQ(parts[0]->calculate_area_2D(), 40.0);
    EXPECT_DOUBLE_EQ(parts[1]->calculate_area_2D(), 60.0);
}

TEST(Polygon_cut, holes_and_untouched_parts_come_back)
{
    const auto holed
        = cut_polygon(*wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0), (6 4, 8 4, 8 6, 6 6, 6 4))"), *wkt("LINESTRING (3 -1, 3 11)"));
    ASSERT_EQ(holed.size(), 2u);
    EXPECT_DOUBLE_EQ(holed[0]->calculate_area_2D(), 30.0);
    // The hole lies right of x = 3 and stays with that part as a second ring: 70 - 4 = 66.
    EXPECT_EQ(rings(holed[1]), 2);
    EXPECT_DOUBLE_EQ(holed[1]->calculate_area_2D(), 66.0);

    const auto two = cut_polygon(
        *wkt("MULTIPOLYGON (((0 0, 0 10, 10 10, 10 0, 0 0)), ((20 0, 20 5, 25 5, 25 0, 20 0)))"), *wkt("LINESTRING (4 -1, 4 11)"));
    ASSERT_EQ(two.size(), 3u);
    EXPECT_DOUBLE_EQ(two[0]->calculate_area_2D(), 40.0);
    EXPECT_DOUBLE_EQ(two[1]->calculate_area_2D(), 60.0);
    // The cutter never meets the second square, so it follows the left and right parts unchanged.
    EXPECT_TRUE(bounds_of(two[2]).equals(Envelope_2D(20, 0, 25, 5)));
}

TEST(Polygon_cut, a_piece_between_two_passes_stands_alone)
{
    // East along y = 3, round outside, east again along y = 7: the strip
    // between lies right of one pass and left of the other.
    const auto parts = cut_polygon(*wkt(square), *wkt("LINESTRING (-1 3, 11 3, 11 12, -1 12, -1 7, 11 7)"));
    ASSERT_EQ(parts.size(), 3u);
    // Above y = 7 is left of the upper pass, and below y = 3 is right of the lower one, 30 each.
    // The strip between them is 4 high and 10 wide.
    EXPECT_DOUBLE_EQ(parts[0]->calculate_area_2D(), 30.0);
    EXPECT_DOUBLE_EQ(parts[1]->calculate_area_2D(), 30.0);
    EXPECT_DOUBLE_EQ(parts[2]->calculate_area_2D(), 40.0);
    EXPECT_TRUE(bounds_of(parts[2]).equals(Envelope_2D(0, 3, 10, 7)));
}

TEST(Polygon_cut, a_side_3_piece_is_kept_when_neither_side_got_one)
{
    // The strip itself is the cuttee: its one piece lies on both sides, and
    // left and right stay empty. The piece is a result all the same.
    const auto parts = cut_polygon(
        *wkt("POLYGON ((0 3, 0 7, 10 7, 10 3, 0 3))"), *wkt("LINESTRING (-1 3, 11 3, 11 12, -1 12, -1 7, 11 7)"));
    // The empty left and right entries keep their places, so the first two positions mean the same
    // here as in any cut that yields pieces.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_TRUE(parts[0]->is_empty());
    EXPECT_TRUE(parts[1]->is_empty());
    EXPECT_DOUBLE_EQ(parts[2]->calculate_area_2D(), 40.0);
}

TEST(Polygon_cut, z_of_the_cuttee_is_kept)
{
    const auto parts = cut_polygon(
        *wkt("POLYGON Z ((0 0 1, 0 10 2, 10 10 3, 10 0 4, 0 0 1))"), *wkt("LINESTRING (4 -1, 4 11)"));
    ASSERT_EQ(parts.size(), 2u);
    const auto& right = static_cast<const Multi_path&>(*parts[1]);
    ASSERT_TRUE(right.has_attribute(Semantics::z));
    bool found = false;
    for (int i = 0; i < right.get_point_count(); ++i) {
        Point p;
        right.get_point(i, p);
        // Searched by position, because the test does not assume at which corner the result's ring
        // starts. The found flag keeps the test from passing when the corner is absent.
        if (p.get_xy() == Point_2D(10, 10)) {
            EXPECT_EQ(p.get_z(), 3.0);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST(Polygon_cut, kernel_pieces_are_sorted_by_area_and_carry_their_side)
{
    auto shape = std::make_shared<Edit_shape>();
    const int side_index = shape->create_geometry_user_index();
    const int cuttee = shape->add_geometry(*wkt(square));
    const int cutter = shape->add_geometry(*wkt("LINESTRING (7 -1, 7 11)"));
    Topological_operations operations;
    // Both operands have to be in the shape before this call, which readies them together for the
    // cut that follows.
    Topological_operations::prepare(nullptr, shape, operations, 1e-9);
    std::vector<int> pieces;
    operations.cut(side_index, cuttee, cutter, pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_DOUBLE_EQ(shape->get_path_area(shape->get_first_path(pieces[0])), 30.0);
    // The upward line at x = 7 leaves 30 on its right and 70 on its left, so 1 marks the right
    // side and 2 the left. The smaller piece comes first whichever side it lies on, so the side
    // has to be read from the index and not from the position.
    EXPECT_EQ(shape->get_geometry_user_index(pieces[0], side_index), 1);
    EXPECT_DOUBLE_EQ(shape->get_path_area(shape->get_first_path(pieces[1])), 70.0);
    EXPECT_EQ(shape->get_geometry_user_index(pieces[1], side_index), 2);
}

} // namespace Topological_operations_cut_test
