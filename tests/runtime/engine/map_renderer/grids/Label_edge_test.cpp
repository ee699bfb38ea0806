/*
 * Tests the screen lines along which grid labels are placed. make_label_edges turns a bit mask
 * into edges in map coordinates, one list for labelling meridians and one for parallels, and
 * map_edge_segment builds a single edge. An edge holds up to two segments, points 0 to 1 and
 * points 2 to 3, the second being used when a wrapping world cuts the line at its seam.
 * edge_label_points then crosses the edges with a grid line and returns the label positions.
 */
#include "map_renderer/grids/Label_edge.h"

#include "map_renderer/display/Display_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Label_edge_test {

using namespace Vexa_runtimecore;
using Geometry::Point_2D;
using Map_renderer::Display_properties;
using Map_renderer::Label_edge;

// Builds a 400 by 300 pixel view at 96 dots per inch and 1:50,000, centred on (1000, 2000). The
// expected insets and midpoints in the tests come from this size.
std::shared_ptr<Display_properties> view(double rotation)
{
    return Display_properties::create(400, 300, 96, 39.37, { 1000, 2000 }, 50000, rotation);
}

// Fills the first segment and leaves points 2 and 3 at their defaults, which count as an absent
// second segment.
Label_edge segment(const Point_2D& a, const Point_2D& b)
{
    Label_edge edge;
    edge.points[0] = a;
    edge.points[1] = b;
    return edge;
}

TEST(Label_edge, the_screen_rectangle)
{
    const auto display = view(0);
    const auto r = Map_renderer::screen_rectangle(*display);
    EXPECT_EQ(r.xmin, 0);
    EXPECT_EQ(r.ymin, 0);
    EXPECT_EQ(r.xmax, 400);
    EXPECT_EQ(r.ymax, 300);
}

TEST(Label_edge, flags_18_give_one_edge_per_list_and_a_steep_view_swaps_them)
{
    const auto display = view(0);
    std::vector<Label_edge> meridians;
    std::vector<Label_edge> parallels;
    // Starts with the opposite of the expected value, so the check shows that the call writes the
    // flag.
    bool steep = true;
    // 18 is 0x10 plus 0x02. Bit 0x10 gives the horizontal screen line at y = 5, which crosses
    // meridians, and bit 0x02 the vertical one at x = 5, which crosses parallels; the 5 is the
    // inset passed in.
    Map_renderer::make_label_edges(18, *display, 5, meridians, parallels, steep);
    EXPECT_FALSE(steep);
    ASSERT_EQ(meridians.size(), 1u);
    ASSERT_EQ(parallels.size(), 1u);
    const auto& to_map = display->screen_to_map;
    EXPECT_EQ(meridians[0].points[0], to_map.transform_xy(0, 5));
    EXPECT_EQ(meridians[0].points[1], to_map.transform_xy(400, 5));
    // The world does not wrap here, so the line stays in one piece.
    EXPECT_FALSE(meridians[0].has_segment(1));
    EXPECT_EQ(parallels[0].points[0], to_map.transform_xy(5, 0));
    EXPECT_EQ(parallels[0].points[1], to_map.transform_xy(5, 300));

    const auto rotated = view(90);
    std::vector<Label_edge> swapped_meridians;
    std::vector<Label_edge> swapped_parallels;
    // After a quarter turn the meridians run horizontally on the screen. The horizontal screen
    // lines of bits 0x10 and 0x40 now cross parallels and the vertical line of bit 0x02 crosses
    // meridians, so the lists trade places.
    Map_renderer::make_label_edges(0x10 | 0x40 | 0x02, *rotated, 5, swapped_meridians, swapped_parallels, steep);
    EXPECT_TRUE(steep);
    EXPECT_EQ(swapped_meridians.size(), 1u); // the vertical screen line
    EXPECT_EQ(swapped_parallels.size(), 2u); // the two horizontal ones
    // Bit 0x01 is no edge.
    std::vector<Label_edge> none;
    std::vector<Label_edge> none_either;
    Map_renderer::make_label_edges(0x01, *display, 5, none, none_either, steep);
    EXPECT_TRUE(none.empty() && none_either.empty());
}

TEST(Label_edge, middle_edges_and_steep_rotations)
{
    const auto display = view(0);
    std::vector<Label_edge> meridians;
    std::vector<Label_edge> parallels;
    bool steep = false;
    // Bits 0x20 and 0x04 are the middle lines at y = 150 and x = 200, half the view size and
    // independent of the inset. Bit 0x08 is the far vertical line at 400 - 3 = 397.
    Map_renderer::make_label_edges(0x20 | 0x04 | 0x08, *display, 3, meridians, parallels, steep);
    ASSERT_EQ(meridians.size(), 1u);
    ASSERT_EQ(parallels.size(), 2u);
    EXPECT_EQ(meridians[0].points[0], display->screen_to_map.transform_xy(0, 150));
    EXPECT_EQ(parallels[0].points[0], display->screen_to_map.transform_xy(200, 0));
    EXPECT_EQ(parallels[1].points[1], display->screen_to_map.transform_xy(397, 300));
    // The exact diagonals 45, 135, 225 and 315 are the boundary cases and do not count as steep.
    // -90 does, so negative rotations have to be handled as well.
    for (const double rotation : { 45.0, 135.0, 180.0, 225.0, 315.0, -90.0 }) {
        const auto rotated = view(rotation);
        std::vector<Label_edge> m;
        std::vector<Label_edge> p;
        Map_renderer::make_label_edges(0x10, *rotated, 3, m, p, steep);
        EXPECT_EQ(steep, rotation == -90.0) << rotation;
    }
}

// A top screen line across the seam of a wrapping world splits into two
// segments that stop 1e-8 inside the world's edges.
TEST(Label_edge, an_edge_across_the_seam_splits_into_two_world_copies)
{
    constexpr double world = 40075016.68;
    // The centre sits on the seam. At 1:100,000,000 the view is about 10,600 km wide, so the line
    // starts some 5,300 km before the seam and ends as far behind it.
    auto display = Display_properties::create(400, 300, 96, 39.37, { world / 2, 0 }, 1e8, 0);
    display->wrap_around = true;
    display->world_width = world;
    // The last two arguments shift the line on the screen: an offset of -5 turns y = 300 into y =
    // 295, the row used in the checks below.
    const Label_edge edge = Map_renderer::map_edge_segment({ 0, 300 }, { 400, 300 }, *display, 0, -5);
    ASSERT_TRUE(edge.has_segment(0));
    ASSERT_TRUE(edge.has_segment(1));
    EXPECT_EQ(edge.points[1].x, world / 2 - 1e-8);
    // The second segment runs backwards: point 2 is the far end of the line, moved back by one
    // world width, and point 3 is its end at the seam.
    EXPECT_EQ(edge.points[3].x, -(world / 2 - 1e-8));
    EXPECT_EQ(edge.points[1].y, edge.points[3].y);
    const Point_2D start = display->screen_to_map.transform_xy(0, 295);
    EXPECT_EQ(edge.points[0], start);
    EXPECT_NEAR(edge.points[2].x, display->screen_to_map.transform_xy(400, 295).x - world, 1e-6);
    EXPECT_NEAR(edge.points[1].y, start.y, 1e-6);

    // Within one copy, the edge is shifted into the central world.
    auto shifted = Display_properties::create(400, 300, 96, 39.37, { world * 2, 0 }, 1e6, 0);
    shifted->wrap_around = true;
    shifted->world_width = world;
    const Label_edge moved = Map_renderer::map_edge_segment({ 0, 0 }, { 400, 0 }, *shifted, 0, 0);
    EXPECT_FALSE(moved.has_segment(1));
    EXPECT_NEAR(moved.points[0].x, shifted->screen_to_map.transform_xy(0, 0).x - 2 * world, 1e-6);
}

// A view whose centre is NaN gives edges without segments, so no line gets
// labels, whether the world wraps or not.
TEST(Label_edge, nan_views_give_absent_edges)
{
    for (const bool wrap : { false, true }) {
        auto display = Display_properties::create(400, 300, 96, 39.37, { std::nan(""), 0 }, 50000, 0);
        display->wrap_around = wrap;
        display->world_width = 1000;
        std::vector<Label_edge> meridians;
        std::vector<Label_edge> parallels;
        bool steep = false;
        Map_renderer::make_label_edges(0x10 | 0x02, *display, 5, meridians, parallels, steep);
        // The edge is still added to its list when it has no usable position, so the list length
        // follows the mask; a crossing search on it has to cope and return nothing.
        ASSERT_EQ(meridians.size(), 1u);
        EXPECT_FALSE(meridians[0].has_segment(0) && meridians[0].has_segment(1));
        EXPECT_TRUE(Map_renderer::edge_label_points(meridians, { { -1e9, -1e9 }, { 1e9, 1e9 } }).empty());
    }
}

TEST(Label_edge, crossings_of_segments)
{
    const Label_edge edge = segment({ 0, 0 }, { 10, 0 });
    Point_2D out;
    EXPECT_TRUE(edge.intersect({ 5, -1 }, { 5, 1 }, out));
    EXPECT_EQ(out, Point_2D(5, 0));
    // The result says whether the crossing lies on both segments. Since the point is written in
    // this failing case too, a caller must test the result before using it.
    EXPECT_FALSE(edge.intersect({ 12, -1 }, { 12, 1 }, out)); // beyond the edge
    EXPECT_EQ(out, Point_2D(12, 0)); // the line's crossing is still written
    EXPECT_FALSE(edge.intersect({ 5, 1 }, { 5, 2 }, out)); // short of it
    // Collinear segments overlap but have no single crossing point, so they count as a miss just
    // like parallel ones.
    EXPECT_FALSE(edge.intersect({ 0, 0 }, { 20, 0 }, out)); // collinear
    EXPECT_FALSE(edge.intersect({ 0, 1 }, { 20, 1 }, out)); // parallel
    // The two segments leave a gap from x = 1 to x = 9. The probe at 9.5 misses the first one and
    // must be tried against the second.
    Label_edge two = segment({ 0, 0 }, { 1, 0 });
    two.points[2] = { 9, 0 };
    two.points[3] = { 10, 0 };
    EXPECT_TRUE(two.intersect({ 9.5, -1 }, { 9.5, 1 }, out));
    EXPECT_EQ(out, Point_2D(9.5, 0));
    EXPECT_FALSE(Label_edge().intersect({ 0, -1 }, { 0, 1 }, out));
    // The line through the first segment meets y = 0 at (0, 0), which is on the edge but far from
    // the segment itself, so both ranges must be checked. The hit comes from the second segments
    // of both edges.
    Label_edge other;
    other.points[0] = { 20, 20 };
    other.points[1] = { 21, 21 };
    other.points[2] = { 9.25, -1 };
    other.points[3] = { 9.25, 1 };
    EXPECT_TRUE(two.intersect_pair(other, out));
    EXPECT_EQ(out, Point_2D(9.25, 0));
}

TEST(Label_edge, one_label_per_edge_crossing)
{
    const std::vector<Label_edge> edges { segment({ 1, -10 }, { 1, 10 }), segment({ 2, -10 }, { 2, 10 }) };
    // The first pair crosses both edges; the return leg is not examined.
    const std::vector<Point_2D> zigzag { { 0, 0 }, { 3, 0 }, { 0, 1 }, { 3, 1 } };
    // The later legs cross x = 1 and x = 2 again, yet two labels remain: an edge gives at most one
    // label for a line.
    const auto labels = Map_renderer::edge_label_points(edges, zigzag);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], Point_2D(1, 0));
    EXPECT_EQ(labels[1], Point_2D(2, 0));
    // A line crossing one edge per pair gets its labels pair by pair.
    const std::vector<Point_2D> steps { { 0, 0 }, { 1.5, 0 }, { 1.5, 5 }, { 2.5, 5 } };
    const auto stepped = Map_renderer::edge_label_points(edges, steps);
    ASSERT_EQ(stepped.size(), 2u);
    EXPECT_EQ(stepped[1], Point_2D(2, 5));
    // A single point forms no pair, so there is nothing to cross.
    EXPECT_TRUE(Map_renderer::edge_label_points(edges, { { 0, 0 } }).empty());
}

} // namespace Label_edge_test
