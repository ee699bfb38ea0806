/*
 * Adds geometries to an Edit_shape through add_geometry_clipped, reads them back and compares them
 * with what an independent rule predicts. Polylines are held against a filter on segment
 * envelopes, polygons against point-in-polygon answers, multipoints against a list of points.
 * Clipping a polyline or polygon depends on a segment quad tree built on the input first and on
 * more than ten vertices; otherwise the whole geometry comes through. The random tests also count
 * the rounds that really clipped, so that they cannot pass on whole copies alone.
 */
#include "geometry/topology/Edit_shape.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/segments/Segment.h"
#include "support/Random_shapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace Edit_shape_adding_clipped_test {

using namespace Vexa_runtimecore::Geometry;
using Segment_ends = std::tuple<double, double, double, double>;

// The cast is unchecked, so the geometry must be a polyline or polygon. vertices_of goes through
// the wider Multi_vertex_geometry_impl and serves multipoints as well.
Multi_path_impl& impl_of(Geometry& geometry)
{
    return static_cast<Multi_path_impl&>(*geometry.get_impl());
}

// Takes the geometry into a temporary shape and back out, so the result shows what the shape
// stored and outlives it.
std::unique_ptr<Geometry> clipped(const Geometry& geometry, const Envelope_2D& envelope)
{
    Edit_shape shape;
    return shape.get_geometry(shape.add_geometry_clipped(geometry, envelope));
}

// The same round trip without an envelope. Using it as the baseline means that both sides of a
// comparison have gone through the shape.
std::unique_ptr<Geometry> whole(const Geometry& geometry)
{
    Edit_shape shape;
    return shape.get_geometry(shape.add_geometry(geometry));
}

// Every segment by its ends; only those whose envelope meets the filter when
// one is given.
std::multiset<Segment_ends> segments_of(Geometry& geometry, const Envelope_2D* filter = nullptr)
{
    // A multiset ignores the order of the segments but still counts repeated ones, so a segment
    // copied twice would be noticed.
    std::multiset<Segment_ends> ends;
    Multi_path_impl::Segment_iterator_impl segments(impl_of(geometry));
    while (segments.next_path())
        while (const Segment* segment = segments.next_segment()) {
            Envelope_2D box;
            segment->query_envelope_2D(box);
            // The test is on the segment's bounding box, not on the segment: a line from (0, 0) to
            // (10, 10) passes for the envelope (8, 0, 9, 1), which it never touches.
            if (filter && !box.intersects(*filter))
                continue;
            const Point_2D a = segment->get_start_xy();
            const Point_2D b = segment->get_end_xy();
            ends.emplace(a.x, a.y, b.x, b.y);
        }
    return ends;
}

// Gives the positions of all paths in one flat list; where one path ends and the next begins does
// not show.
std::vector<Point_2D> vertices_of(const Geometry& geometry)
{
    std::vector<Point_2D> xy;
    const Multi_vertex_geometry_impl& impl = *geometry.get_impl();
    for (int i = 0; i < impl.get_point_count(); ++i)
        xy.push_back(impl.get_xy(i));
    return xy;
}

TEST(Edit_shape_adding_clipped, a_polyline_keeps_exactly_the_segments_meeting_the_envelope)
{
    Testing::Random_shapes shapes(1011);
    int clipped_rounds = 0;
    for (int round = 0; round < 30; ++round) {
        auto polyline = shapes.polyline({ 0, 0, 100, 100 }, shapes.integer(1, 5), shapes.integer(3, 60), 10.0);
        if (round % 3 == 0)
            polyline->close_path_with_line(); // the last path's closing segment may start or end a run
        // Has to come before the clipping, which without the tree adds the whole geometry.
        impl_of(*polyline).build_segment_quad_tree();
        const Point_2D corner = shapes.point_in({ 0, 0, 100, 100 });
        const Envelope_2D envelope(
            corner.x, corner.y, corner.x + shapes.uniform(0, 40), corner.y + shapes.uniform(0, 40));
        const auto result = clipped(*polyline, envelope);
        ASSERT_EQ(result->get_type(), Geometry_type::Polyline);
        const int total = impl_of(*polyline).get_point_count();
        // A smaller result means that clipping took place, and then the segments must match the
        // filter. If the count did not drop, or there were at most ten vertices to begin with, the
        // result must equal an unclipped copy vertex by vertex.
        if (total > 10 && impl_of(*result).get_point_count() < total) {
            ++clipped_rounds;
            EXPECT_EQ(segments_of(*result), segments_of(*polyline, &envelope)) << "round " << round;
        } else {
            EXPECT_EQ(vertices_of(*result), vertices_of(*whole(*polyline))) << "round " << round;
        }
    }
    // More than 10 of the 30 rounds must have clipped; without this the loop could pass by
    // comparing whole copies.
    EXPECT_GT(clipped_rounds, 10) << "the fixture clips often enough to mean something";
}

// Runs of a ring are joined by straight segments outside the strip, so every
// point of the envelope lies inside, outside or on the boundary as before.
TEST(Edit_shape_adding_clipped, a_polygon_answers_as_before_at_every_point_of_the_envelope)
{
    Testing::Random_shapes shapes(2027);
    int clipped_rounds = 0;
    for (int round = 0; round < 24; ++round) {
        auto polygon = shapes.polygon_with_holes({ 50, 50 }, 40, shapes.integer(0, 4), round % 2 == 1);
        impl_of(*polygon).build_segment_quad_tree();
        const Point_2D corner = shapes.point_in({ 0, 0, 100, 100 });
        const Envelope_2D envelope(
            corner.x, corner.y, corner.x + shapes.uniform(0, 30), corner.y + shapes.uniform(0, 30));
        const auto result = clipped(*polygon, envelope);
        ASSERT_EQ(result->get_type(), Geometry_type::Polygon);
        if (impl_of(*result).get_point_count() < impl_of(*polygon).get_point_count())
            ++clipped_rounds;
        const auto& cut = static_cast<const Polygon&>(*result);
        for (int i = 0; i < 200; ++i) {
            // Points come from inside the envelope only. Beyond it the straight joins between runs
            // may enclose a different area, so the answers there need not agree.
            const Point_2D point = shapes.point_in(envelope);
            // The tolerance is 0 on both sides, so a boundary that moved even slightly could not
            // hide behind it.
            ASSERT_EQ(is_point_in_polygon(cut, point, 0.0), is_point_in_polygon(*polygon, point, 0.0))
                << "round " << round << " at " << point.x << ", " << point.y;
        }
    }
    EXPECT_GT(clipped_rounds, 12) << "the fixture clips often enough to mean something";
}

// A ring of 12 vertices of which only segment 6 misses the vertical strip
// x in [0, 10]: the runs are segments 0-5 and 7-11, and the second one wraps
// around to vertex 0, which the first one began with. 13 vertices come out
// of 12, one more than the vertex count the reserve was once bounded by.
TEST(Edit_shape_adding_clipped, a_ring_whose_last_run_wraps_around_is_copied_whole_and_closed)
{
    Polygon polygon;
    const std::vector<Point_2D> ring { { 0, 0 }, { 0, 10 }, { 2, 12 }, { 4, 14 }, { 6, 16 }, { 8, 18 }, { 20, 20 },
        { 21, 14 }, { 9, 8 }, { 8, 6 }, { 6, 4 }, { 4, 2 } };
    polygon.start_path(ring[0].x, ring[0].y);
    // Starts at 1 because start_path has already placed the first vertex. The last side, from (4,
    // 2) back to (0, 0), is never drawn: the polygon closes itself.
    for (std::size_t i = 1; i < ring.size(); ++i)
        polygon.line_to(ring[i].x, ring[i].y);
    impl_of(polygon).build_segment_quad_tree();
    // The envelope spans every y, so the horizontal strip holds all 12
    // segments and the vertical one 11.
    const auto result = clipped(polygon, Envelope_2D(0, -1, 10, 30));
    std::vector<Point_2D> expected = ring; // vertices 6 and 7 end and begin the runs
    // Segments 0-5 give the 7 vertices from (0, 0) to (20, 20), and segments 7-11 give 6, from
    // (21, 14) round to (0, 0) again. Together that is the input in its order with the first
    // corner repeated at the end.
    expected.push_back(ring[0]);
    EXPECT_EQ(vertices_of(*result), expected);
    EXPECT_EQ(impl_of(*result).get_path_count(), 1);
    // The path is still a closed ring even though its last vertex now has the position of its
    // first.
    EXPECT_TRUE(impl_of(*result).is_closed_path(0));
}

// A square ring of side 30 with a vertex every 10: an envelope in its middle
// meets one segment on each side through either strip.
TEST(Edit_shape_adding_clipped, a_polygon_takes_the_strip_with_fewer_segments_the_vertical_one_on_a_tie)
{
    Polygon square;
    square.start_path(0, 0);
    for (const Point_2D xy : { Point_2D { 0, 10 }, Point_2D { 0, 20 }, Point_2D { 0, 30 }, Point_2D { 10, 30 },
             Point_2D { 20, 30 }, Point_2D { 30, 30 }, Point_2D { 30, 20 }, Point_2D { 30, 10 }, Point_2D { 30, 0 },
             Point_2D { 20, 0 }, Point_2D { 10, 0 } })
        square.line_to(xy.x, xy.y);
    impl_of(square).build_segment_quad_tree();
    // For the envelope from 12 to 18 both ways, the vertical strip meets (10, 30)-(20, 30) and
    // (20, 0)-(10, 0), and the horizontal one meets the middle segments of the left and right
    // sides. Which list comes out therefore tells which strip was used.
    const std::vector<Point_2D> top_and_bottom { { 10, 30 }, { 20, 30 }, { 20, 0 }, { 10, 0 } };
    const std::vector<Point_2D> left_and_right { { 0, 10 }, { 0, 20 }, { 30, 20 }, { 30, 10 } };
    const struct
    {
        const char* name;
        Envelope_2D envelope;
        // A reference to one of the two vectors above, which must stay alive as long as the cases
        // do.
        const std::vector<Point_2D>& expected;
    } cases[] = {
        { "tie: 2 and 2", { 12, 12, 18, 18 }, top_and_bottom },
        { "tall: vertical 2, horizontal 4", { 12, 12, 18, 28 }, top_and_bottom },
        { "wide: vertical 4, horizontal 2", { 12, 12, 28, 18 }, left_and_right },
    };
    for (const auto& c : cases)
        EXPECT_EQ(vertices_of(*clipped(square, c.envelope)), c.expected) << c.name;
}

TEST(Edit_shape_adding_clipped, the_whole_geometry_is_added_where_clipping_cannot_help)
{
    // Eleven vertices are the fewest that get clipped and ten the most that do not, so the two
    // lines sit on either side of the limit.
    Polyline eleven;
    eleven.start_path(0, 0);
    for (int i = 1; i <= 10; ++i)
        eleven.line_to(i * 10, 0);
    Polyline ten;
    ten.start_path(0, 0);
    for (int i = 1; i <= 9; ++i)
        ten.line_to(i * 10, 0);
    // Reaches x = 5 and so meets just the first segment, from 0 to 10. A case that still returns
    // the whole line was not clipped.
    const Envelope_2D first_segment(0, -1, 5, 1);
    const Envelope_2D everything(-1, -1, 101, 1);
    struct Case
    {
        std::string name;
        Polyline* polyline;
        bool tree;
        Envelope_2D envelope;
    };
    const Case cases[] = {
        { "no quad tree", &eleven, false, first_segment },
        { "10 vertices", &ten, true, first_segment },
        { "every segment hit", &eleven, true, everything },
    };
    for (const Case& c : cases) {
        // The cases share the polylines through pointers. Building the tree on a clone keeps it
        // out of the other cases, above all the one that needs a line without a tree.
        auto copy = c.polyline->clone();
        if (c.tree)
            impl_of(*copy).build_segment_quad_tree();
        EXPECT_EQ(vertices_of(*clipped(*copy, c.envelope)), vertices_of(*c.polyline)) << c.name;
    }
    // Clipping the same eleven-vertex line with its tree keeps one segment.
    auto copy = eleven.clone();
    impl_of(*copy).build_segment_quad_tree();
    EXPECT_EQ(vertices_of(*clipped(*copy, first_segment)), (std::vector<Point_2D> { { 0, 0 }, { 10, 0 } }));

    // The other envelope lies clear of this box, yet all four corners come back.
    const Envelope box(0, 0, 4, 4);
    EXPECT_EQ(vertices_of(*clipped(box, Envelope_2D(10, 10, 11, 11))).size(), 4u) << "an envelope is a polygon";
}

TEST(Edit_shape_adding_clipped, a_multipoint_keeps_its_points_in_the_closed_envelope_in_order)
{
    Multi_point points;
    for (const Point_2D xy : { Point_2D { 5, 5 }, Point_2D { 20, 5 }, Point_2D { 0, 10 }, Point_2D { 10, 0 },
             Point_2D { -1, 3 }, Point_2D { 3, 3 } })
        points.add(Point(xy.x, xy.y));
    // (0, 10) and (10, 0) are corners of the envelope and stay, while (20, 5) and (-1, 3) go. Six
    // points without a quad tree are filtered all the same, so the conditions for paths do not
    // apply to a multipoint.
    EXPECT_EQ(vertices_of(*clipped(points, Envelope_2D(0, 0, 10, 10))),
        (std::vector<Point_2D> { { 5, 5 }, { 0, 10 }, { 10, 0 }, { 3, 3 } }));

    Edit_shape shape;
    // With no point inside, the call still creates a geometry and returns its handle, so callers
    // must be ready for one without paths.
    const int g = shape.add_geometry_clipped(points, Envelope_2D(30, 30, 40, 40));
    EXPECT_EQ(shape.get_geometry_type(g), Geometry_type::Multi_point);
    EXPECT_EQ(shape.get_path_count(g), 0) << "no path without a point inside";
}

} // namespace Edit_shape_adding_clipped_test
