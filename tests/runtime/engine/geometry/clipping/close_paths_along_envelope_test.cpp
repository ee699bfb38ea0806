/*
 * Checks how paths lying in a fixed 10 by 10 rectangle are turned into polygon rings, with gaps
 * between path ends bridged clockwise along the rectangle's sides. Each case parses well-known
 * text, closes the paths, then compares exact vertex order and signed area, where clockwise rings
 * count as positive. The boundary walk is also called directly once, to show that a refused walk
 * leaves its polygon unchanged.
 */
#include "geometry/clipping/close_paths_along_envelope.h"

#include "geometry/clipping/walk_envelope_boundary.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/support/Xml_operand.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace close_paths_along_envelope_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Internal_error_exception;
using Vexa_runtimecore::Common::Invalid_argument_exception;

using Points = std::vector<Point_2D>;

const Envelope_2D box(0, 0, 10, 10);

// The downcast is unchecked, so the text must describe a polyline or polygon; a point here would
// be undefined behaviour.
std::shared_ptr<Polygon> close(const char* text, bool add_envelope = false, double d = 0)
{
    return close_paths_along_envelope(std::static_pointer_cast<Multi_path>(read_xml_operand(text)), box, add_envelope, d);
}

// The path end is exclusive and the closing edge is implied, so expected lists never repeat their
// first vertex.
Points ring(const Polygon& polygon, int path)
{
    Points points;
    for (int i = polygon.get_path_start(path); i < polygon.get_path_end(path); ++i)
        points.push_back(polygon.get_xy(i));
    return points;
}

TEST(Close_paths_along_envelope, two_paths_across_close_through_two_corners)
{
    // The first ends off the boundary, where the second begins.
    const auto closed = close("MULTILINESTRING ((0 5, 5 5), (5 5, 10 5))");
    ASSERT_EQ(closed->get_path_count(), 1);
    EXPECT_EQ(ring(*closed, 0), (Points { { 0, 5 }, { 5, 5 }, { 10, 5 }, { 10, 0 }, { 0, 0 } }));
    // The ring covers the lower half of the rectangle, 10 by 5.
    EXPECT_DOUBLE_EQ(closed->calculate_area_2D(), 50.0);
}

TEST(Close_paths_along_envelope, paths_join_the_next_start_clockwise)
{
    // Two chords across the top corners: each end walks clockwise to the
    // other chord's start.
    const auto closed = close("MULTILINESTRING ((0 8, 2 10), (10 2, 8 0))");
    ASSERT_EQ(closed->get_path_count(), 1);
    // From (2, 10) the walk passes corner (10, 10) to reach (10, 2); from (8, 0) it passes (0, 0)
    // back to (0, 8).
    EXPECT_EQ(ring(*closed, 0), (Points { { 0, 8 }, { 2, 10 }, { 10, 10 }, { 10, 2 }, { 8, 0 }, { 0, 0 } }));
    EXPECT_GT(closed->calculate_area_2D(), 0.0);
}

TEST(Close_paths_along_envelope, a_path_back_to_its_own_side_needs_no_corner)
{
    const auto closed = close("LINESTRING (0 8, 5 5, 0 2)");
    EXPECT_EQ(ring(*closed, 0), (Points { { 0, 8 }, { 5, 5 }, { 0, 2 } }));
    // A triangle with base 6 on x = 0 and height 5. The reversed path below encloses the rest, 100
    // - 15 = 85.
    EXPECT_DOUBLE_EQ(closed->calculate_area_2D(), 15.0);
    // Drawn the other way it closes round the whole rectangle instead.
    const auto around = close("LINESTRING (0 2, 5 5, 0 8)");
    EXPECT_EQ(ring(*around, 0), (Points { { 0, 2 }, { 5, 5 }, { 0, 8 }, { 0, 10 }, { 10, 10 }, { 10, 0 }, { 0, 0 } }));
    EXPECT_DOUBLE_EQ(around->calculate_area_2D(), 85.0);
}

TEST(Close_paths_along_envelope, a_closed_ring_comes_back_without_its_repeated_vertex)
{
    const auto closed = close("LINESTRING (2 2, 2 4, 4 4, 4 2, 2 2)");
    EXPECT_EQ(ring(*closed, 0), (Points { { 2, 2 }, { 2, 4 }, { 4, 4 }, { 4, 2 } }));
}

TEST(Close_paths_along_envelope, the_rectangle_wraps_a_negative_result)
{
    // Counterclockwise, so its area is negative until the rectangle's ring adds 100 in front of
    // it: 100 - 4 = 96.
    const char* const hole = "LINESTRING (2 2, 4 2, 4 4, 2 4, 2 2)";
    EXPECT_DOUBLE_EQ(close(hole)->calculate_area_2D(), -4.0);
    const auto wrapped = close(hole, true);
    ASSERT_EQ(wrapped->get_path_count(), 2);
    EXPECT_DOUBLE_EQ(wrapped->calculate_area_2D(), 96.0);
    EXPECT_EQ(ring(*wrapped, 0), (Points { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } }));
    // Densified by length: every side in pieces of at most 2.5.
    const auto dense = close(hole, true, 2.5);
    // Each side of 10 splits into four pieces, giving three inner points and one corner: 4 * 4 =
    // 16. The walks tested below place four inner points on such a side instead.
    EXPECT_EQ(dense->get_path_size(0), 16);
    EXPECT_DOUBLE_EQ(dense->calculate_area_2D(), 96.0);
}

TEST(Close_paths_along_envelope, walks_are_densified_by_the_longer_extent)
{
    // From (10, 5) down to (10, 0): trunc(5 / 2.5) = 2 points; the whole
    // bottom side: trunc(10 / 2.5) = 4; up to (0, 5): 2.
    const auto closed = close("MULTILINESTRING ((0 5, 5 5), (5 5, 10 5))", false, 2.5);
    // Point k of n inner points, which cut the side into n + 1 equal parts: at(10, 0, 1, 4) is 8.
    // Keep the order of operations, since the results are compared as doubles.
    const auto at = [](double a, double b, int k, int n) { return a + double(k) / double(n + 1) * (b - a); };
    EXPECT_EQ(ring(*closed, 0),
        (Points { { 0, 5 }, { 5, 5 }, { 10, 5 }, { 10, at(5, 0, 1, 2) }, { 10, at(5, 0, 2, 2) }, { 10, 0 },
            { at(10, 0, 1, 4), 0 }, { at(10, 0, 2, 4), 0 }, { at(10, 0, 3, 4), 0 }, { at(10, 0, 4, 4), 0 }, { 0, 0 },
            { 0, at(0, 5, 1, 2) }, { 0, at(0, 5, 2, 2) } }));
}

TEST(Close_paths_along_envelope, a_walk_of_too_many_points_is_refused_before_anything_is_added)
{
    Polygon polygon;
    polygon.start_path(5, 5);
    polygon.line_to(10, 5);
    // 1e13 points along the bottom side alone would pass any 32-bit count.
    EXPECT_THROW(walk_envelope_boundary(polygon, box, true, { 10, 5 }, { 0, 5 }, 1e-12), Invalid_argument_exception);
    // Still just the two vertices added above, so the count is checked before the first append.
    EXPECT_EQ(polygon.get_point_count(), 2);
    EXPECT_THROW(close("MULTILINESTRING ((0 5, 5 5), (5 5, 10 5))", false, 1e-12), Invalid_argument_exception);
}

TEST(Close_paths_along_envelope, an_end_with_no_path_to_continue_fails)
{
    // The end (5, 5) lies off the boundary and no path starts there, unlike the first test, where
    // a second path does.
    EXPECT_THROW(close("LINESTRING (0 5, 5 5)"), Internal_error_exception);
}

} // namespace close_paths_along_envelope_test
