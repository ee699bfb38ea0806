/*
 * Pins the exact results of the nearest-coordinate, nearest-vertex and nearest-vertices queries on
 * small shapes whose distances can be worked out by hand. Each test builds its geometry, sends it
 * through the shared operator that proximity() returns, and checks coordinate, vertex index,
 * distance and side flag. The refusals and empty inputs come first, because the order of those
 * checks is itself part of what is tested. The later tests cover ties, interior tests, curves,
 * sides and radius limits. No state passes from one test to another except the operator instance.
 */
#include "geometry/operators/proximity/Operator_proximity_2D.h"

#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Line.h"

#include "common/errors/Common_exceptions.h"

#include "geometry/support/Coordinate_lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace Operator_proximity_2D_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Not_implemented_exception;

// NaN compares unequal even to itself, so a NaN in a result has to be checked with std::isnan;
// EXPECT_EQ against this constant would fail on a correct result.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

using Ring = Testing::Coordinate_list;
using Testing::make;
using Testing::make_multi_point;

// Dereferences what local() returns, so the tests can call the queries directly. Repeated calls
// reach the same operator, which the first test checks by comparing two of them.
Operator_proximity_2D& proximity()
{
    return *Operator_proximity_2D::local();
}

// The result for a geometry without vertices. It differs from a walk that meets vertices but no
// segment: that one also has index -1 and a NaN coordinate, but reports a huge finite distance
// instead of NaN. Callers that test only the index cannot tell the two apart.
void expect_empty_result(const Proximity_2D_result& r)
{
    EXPECT_TRUE(std::isnan(r.get_coordinate().x));
    EXPECT_TRUE(std::isnan(r.get_coordinate().y));
    EXPECT_EQ(r.get_vertex_index(), -1);
    EXPECT_TRUE(std::isnan(r.get_distance()));
    EXPECT_EQ(r.get_flags(), 0);
}

TEST(Operator_proximity_2D, is_the_factory_operator_of_code_10500)
{
    const auto op = Operator_proximity_2D::local();
    // Fatal on purpose: the lines after it dereference the pointer.
    ASSERT_TRUE(op);
    EXPECT_EQ(op->get_type(), Operator_type::Proximity_2D);
    // The number is pinned beside the enumerator, so that reordering or renumbering the
    // enumeration fails here even though the comparison by name would still hold.
    EXPECT_EQ(static_cast<int>(op->get_type()), 10500);
    EXPECT_EQ(op, Operator_proximity_2D::local());
}

TEST(Operator_proximity_2D, a_nan_query_coordinate_throws_even_for_an_empty_geometry_while_infinities_pass)
{
    // With no vertices the query could return the empty result at once. That it throws instead
    // shows the coordinate check runs before the emptiness check.
    const Polyline empty;
    const auto line = make<Polyline>({ { { 0, 0 }, { 10, 0 } } });
    for (const Geometry* g : { static_cast<const Geometry*>(&empty), static_cast<const Geometry*>(line.get()) }) {
        // One NaN in either coordinate is enough to be refused, so x and y are each tried with a
        // valid partner.
        for (const Point_2D bad : { Point_2D(1, nan), Point_2D(nan, 1) }) {
            try {
                proximity().get_nearest_coordinate(*g, bad, true, true);
                // Without this line a call that throws nothing would leave the try block quietly
                // and the test would pass.
                ADD_FAILURE() << "no exception";
            } catch (const Invalid_argument_exception& e) {
                EXPECT_EQ(e.message(), "NAN xy coordinates are not allowed");
                EXPECT_EQ(e.facility(), 7);
            }
            EXPECT_THROW(proximity().get_nearest_vertex(*g, bad), Invalid_argument_exception);
            EXPECT_THROW(proximity().get_nearest_vertices(*g, bad, 1, 1), Invalid_argument_exception);
        }
    }
    // No distance to an infinite point is below the largest double, so no
    // segment or vertex becomes the nearest.
    EXPECT_EQ(proximity().get_nearest_coordinate(*line, { infinity, 0 }, false, true).get_vertex_index(), -1);
    // The difference in x is infinite, so the squared distance is too, and the finite y cannot
    // bring it back below the starting value.
    EXPECT_EQ(proximity().get_nearest_vertex(*line, { -infinity, 1 }).get_vertex_index(), -1);
    EXPECT_TRUE(proximity().get_nearest_vertices(*line, { 1, infinity }, 5, 3).empty());
}

// The count is examined before the point; a count that is negative or leaves
// no room for the list's one spare entry is refused like 0.
TEST(Operator_proximity_2D, a_count_below_one_or_at_the_int_limit_throws_before_the_point_is_examined)
{
    const auto points = make_multi_point({ { 0, 0 }, { 1, 1 } });
    for (const int count : { 0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() }) {
        SCOPED_TRACE(count);
        try {
            // The point is NaN as well, and a NaN point is refused with the same exception type,
            // so catching that type alone would not show which check came first.
            proximity().get_nearest_vertices(*points, { nan, nan }, 1, count);
            ADD_FAILURE() << "no exception";
        } catch (const Invalid_argument_exception& e) {
            EXPECT_EQ(e.message(), "");
        }
    }
    // One below the int limit is the largest count accepted. The count is only an upper bound: two
    // vertices lie within radius 10, so two entries come back, the second at distance sqrt(2).
    const auto all = proximity().get_nearest_vertices(*points, { 0, 0 }, 10, std::numeric_limits<int>::max() - 1);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].get_vertex_index(), 1);
}

TEST(Operator_proximity_2D, an_empty_geometry_of_any_type_gives_the_empty_result_or_list)
{
    const Point point;
    const Multi_point multi_point;
    const Polyline polyline;
    const Polygon polygon;
    // An empty envelope gets the empty result although one with an extent is refused as not
    // implemented, so emptiness has to be examined before the geometry's type.
    const Envelope envelope;
    for (const Geometry* g :
        std::initializer_list<const Geometry*> { &point, &multi_point, &polyline, &polygon, &envelope }) {
        SCOPED_TRACE(g->get_type());
        expect_empty_result(proximity().get_nearest_coordinate(*g, { 1, 2 }, true, true));
        expect_empty_result(proximity().get_nearest_vertex(*g, { 1, 2 }));
        EXPECT_TRUE(proximity().get_nearest_vertices(*g, { 1, 2 }, 10, 4).empty());
    }
}

TEST(Operator_proximity_2D, an_envelope_or_a_lone_segment_is_not_implemented)
{
    const Envelope envelope(0, 0, 4, 4);
    // Both shapes have an extent, so neither can leave through the early answer for empty
    // geometries. The line is a bare segment; the same segment inside a polyline is supported.
    const Line line(0, 0, 4, 4);
    for (const Geometry* g : std::initializer_list<const Geometry*> { &envelope, &line }) {
        EXPECT_THROW(proximity().get_nearest_coordinate(*g, { 1, 2 }, false, false), Not_implemented_exception);
        EXPECT_THROW(proximity().get_nearest_vertex(*g, { 1, 2 }), Not_implemented_exception);
        EXPECT_THROW(proximity().get_nearest_vertices(*g, { 1, 2 }, 10, 4), Not_implemented_exception);
    }
}

TEST(Operator_proximity_2D, a_point_answers_itself_with_index_0_and_keeps_a_radius_equal_to_its_distance)
{
    // A 3-4-5 triangle with the origin: 9 + 16 = 25 and its root is exactly 5, so the distances
    // and the radius limit can be compared without a tolerance.
    const Point point(3, 4);
    for (const Proximity_2D_result& r : { proximity().get_nearest_coordinate(point, { 0, 0 }, true, true),
             proximity().get_nearest_vertex(point, { 0, 0 }) }) {
        EXPECT_EQ(r.get_coordinate(), Point_2D(3, 4));
        EXPECT_EQ(r.get_vertex_index(), 0);
        EXPECT_EQ(r.get_distance(), 5);
        EXPECT_FALSE(r.is_right_side());
    }
    const auto on_circle = proximity().get_nearest_vertices(point, { 0, 0 }, 5, 1);
    ASSERT_EQ(on_circle.size(), 1u);
    EXPECT_EQ(on_circle[0].get_distance(), 5);
    // The sign of the radius has no effect: -5 keeps the same point as 5, as it does when squared
    // radii are compared.
    EXPECT_EQ(proximity().get_nearest_vertices(point, { 0, 0 }, -5, 1).size(), 1u);
    // The next double below 5 is about 9e-16 smaller, and its square is still below 25, so the
    // point falls outside. A NaN radius, in the line after, fails the comparison with any distance
    // and therefore keeps nothing.
    EXPECT_TRUE(proximity().get_nearest_vertices(point, { 0, 0 }, std::nextafter(5.0, 0.0), 1).empty());
    EXPECT_TRUE(proximity().get_nearest_vertices(point, { 0, 0 }, nan, 1).empty());
}

TEST(Operator_proximity_2D, equally_near_vertices_give_the_lowest_index)
{
    // The squared distances from the origin are 50, 1, 1, 1. Index 1 wins, so a later vertex at
    // the same distance must not replace an earlier one. The polyline holds the same vertices
    // split over two paths, which shows that the tie is settled on indices running through the
    // whole geometry.
    const auto points = make_multi_point({ { 5, 5 }, { 1, 0 }, { 0, 1 }, { -1, 0 } });
    const auto polyline = make<Polyline>({ { { 5, 5 }, { 1, 0 } }, { { 0, 1 }, { -1, 0 } } });
    for (const Geometry* g : std::initializer_list<const Geometry*> { points.get(), polyline.get() }) {
        const Proximity_2D_result r = proximity().get_nearest_vertex(*g, { 0, 0 });
        EXPECT_EQ(r.get_vertex_index(), 1);
        EXPECT_EQ(r.get_coordinate(), Point_2D(1, 0));
        EXPECT_EQ(r.get_distance(), 1);
    }
    // A multipoint's nearest coordinate is its nearest vertex.
    const Proximity_2D_result c = proximity().get_nearest_coordinate(*points, { 0, 0 }, true, true);
    EXPECT_EQ(c.get_vertex_index(), 1);
    EXPECT_FALSE(c.is_right_side());
}

TEST(Operator_proximity_2D, the_nearest_coordinate_names_the_start_of_the_first_segment_that_holds_it)
{
    const auto polyline = make<Polyline>({ { { 0, 0 }, { 10, 0 }, { 10, 10 } }, { { 20, 0 }, { 20, 10 } } });
    struct Case
    {
        Point_2D query;
        Point_2D coordinate;
        int vertex;
        double distance;
    };
    for (const Case& c : {
             // The first path holds vertices 0 to 2 and the second 3 and 4, so the segments start
             // at 0, 1 and 3. For the query (15, 5) segments 1 and 3 are both 5 away, and 1 is
             // reported.
             Case { { 5, -2 }, { 5, 0 }, 0, 2 },
             Case { { 12, -1 }, { 10, 0 }, 0, std::sqrt(5.0) }, // the interior vertex: the earlier segment
             Case { { 9, 3 }, { 10, 3 }, 1, 1 },
             Case { { 21, 12 }, { 20, 10 }, 3, std::sqrt(5.0) }, // the second path's vertices count on
             Case { { 15, 5 }, { 10, 5 }, 1, 5 }, // equally near both paths: the first in walk order
         }) {
        const Proximity_2D_result r = proximity().get_nearest_coordinate(*polyline, c.query, false, false);
        EXPECT_EQ(r.get_coordinate(), c.coordinate);
        EXPECT_EQ(r.get_vertex_index(), c.vertex);
        EXPECT_DOUBLE_EQ(r.get_distance(), c.distance);
        EXPECT_EQ(r.get_flags(), 0);
    }
    // A polygon's closing segment starts at its ring's last vertex.
    const auto square = make<Polygon>({ { { 0, 0 }, { 0, 4 }, { 4, 4 }, { 4, 0 } } });
    // The interior test is on, but (2, -1) lies outside, so the search goes on to the boundary.
    // The nearest segment runs from (4, 0), vertex 3, back to (0, 0).
    const Proximity_2D_result closing = proximity().get_nearest_coordinate(*square, { 2, -1 }, true, false);
    EXPECT_EQ(closing.get_coordinate(), Point_2D(2, 0));
    EXPECT_EQ(closing.get_vertex_index(), 3);
}

// Inside, or outside within the operation tolerance of the polygon's extent
// ((0 + 0 + 4 + 4 + 1) 100 ulps of 1, 2e-13 here), a point answers itself;
// with the side asked only an exact test counts, so that the point just
// outside gets its nearest boundary point and its side. A polygon's
// implementation object answers like its handle.
TEST(Operator_proximity_2D, the_interior_test_answers_the_query_itself_with_distance_0)
{
    const auto square = make<Polygon>({ { { 0, 0 }, { 0, 4 }, { 4, 4 }, { 4, 0 } } });
    const Geometry& implementation = *static_cast<const Geometry&>(*square).get_impl();
    for (const Geometry* g : { static_cast<const Geometry*>(square.get()), &implementation }) {
        // One point strictly inside, one on the edge x = 4, and one outside by 1e-13, which is
        // within the tolerance of 900 × 2.2e-16, about 2e-13.
        for (const Point_2D inside : { Point_2D(1, 2), Point_2D(4, 1), Point_2D(2, -1e-13) }) {
            const Proximity_2D_result r = proximity().get_nearest_coordinate(*g, inside, true, false);
            EXPECT_EQ(r.get_coordinate(), inside);
            EXPECT_EQ(r.get_vertex_index(), 0);
            EXPECT_EQ(r.get_distance(), 0);
            EXPECT_EQ(r.get_flags(), 0);
        }
        // The ring goes up, right, then down, so it is clockwise and its interior lies to the
        // right of its direction. The side is therefore right inside and left for the point just
        // outside.
        const Proximity_2D_result right = proximity().get_nearest_coordinate(*g, { 1, 2 }, true, true);
        EXPECT_EQ(right.get_distance(), 0);
        EXPECT_TRUE(right.is_right_side());
        const Proximity_2D_result just_outside = proximity().get_nearest_coordinate(*g, { 2, -1e-13 }, true, true);
        EXPECT_EQ(just_outside.get_coordinate(), Point_2D(2, 0));
        EXPECT_EQ(just_outside.get_vertex_index(), 3);
        EXPECT_EQ(just_outside.get_distance(), 1e-13);
        EXPECT_FALSE(just_outside.is_right_side());
        // 3e-13 is beyond the tolerance of about 2e-13, so even without the side asked the point
        // counts as outside and gets its real distance.
        EXPECT_EQ(proximity().get_nearest_coordinate(*g, { 2, -3e-13 }, true, false).get_distance(), 3e-13);
    }
}

TEST(Operator_proximity_2D, without_the_interior_test_a_point_inside_gets_the_nearest_boundary_point)
{
    const auto square = make<Polygon>({ { { 0, 0 }, { 0, 4 }, { 4, 4 }, { 4, 0 } } });
    // The left edge is 1 away, the bottom and top 2, the right 3. The left edge starts at vertex
    // 0. With the interior test on, the same query would give itself and distance 0.
    const Proximity_2D_result r = proximity().get_nearest_coordinate(*square, { 1, 2 }, false, false);
    EXPECT_EQ(r.get_coordinate(), Point_2D(0, 2));
    EXPECT_EQ(r.get_vertex_index(), 0);
    EXPECT_EQ(r.get_distance(), 1);
}

TEST(Operator_proximity_2D, paths_without_segments_leave_the_walk_without_a_candidate)
{
    Polyline lone_vertices;
    auto& paths = static_cast<Multi_path_impl&>(*lone_vertices.get_impl());
    const Point_2D vertices[] = { { 1, 1 }, { 2, 2 } };
    // Each call takes one vertex from the shared array, at offsets 0 and 1, and position -1 puts
    // the path at the end. The result is two paths of one vertex each, neither of which has a
    // segment.
    paths.insert_path(-1, vertices, 0, 1, true);
    paths.insert_path(-1, vertices, 1, 1, true);
    ASSERT_EQ(lone_vertices.get_path_count(), 2);
    const Proximity_2D_result r = proximity().get_nearest_coordinate(lone_vertices, { 0, 0 }, false, true);
    EXPECT_EQ(r.get_vertex_index(), -1);
    EXPECT_TRUE(std::isnan(r.get_coordinate().x));
    // The search starts from the largest double as its best squared distance. With no segment to
    // lower it, the reported distance is the root of that value, about 1.3e154.
    EXPECT_EQ(r.get_distance(), std::sqrt(std::numeric_limits<double>::max()));
    EXPECT_FALSE(r.is_right_side());
    // The vertex search needs no segments, so it still finds (1, 1) at index 0.
    EXPECT_EQ(proximity().get_nearest_vertex(lone_vertices, { 0, 0 }).get_vertex_index(), 0);
}

// A path of no vertex at the end: nothing of it is read.
TEST(Operator_proximity_2D, an_empty_last_path_adds_nothing)
{
    const auto line = make<Polyline>({ { { 0, 0 }, { 10, 0 } } });
    const auto square = make<Polygon>({ { { 0, 0 }, { 0, 4 }, { 4, 4 }, { 4, 0 } } });
    // One query serves both shapes: (2, 0) lies on the line and also on the square's closing
    // segment, so the expected answer is the same, and for the square it depends on the ring still
    // closing properly before the empty path.
    for (Multi_path* g : { static_cast<Multi_path*>(line.get()), static_cast<Multi_path*>(square.get()) }) {
        static_cast<Multi_path_impl&>(*g->get_impl()).insert_path(-1, nullptr, 0, 0, true);
        ASSERT_EQ(g->get_path_count(), 2);
        const Proximity_2D_result r = proximity().get_nearest_coordinate(*g, { 2, -1 }, false, true);
        EXPECT_EQ(r.get_coordinate(), Point_2D(2, 0));
        EXPECT_EQ(r.get_distance(), 1);
    }
}

TEST(Operator_proximity_2D, a_curve_is_searched_along_its_own_shape)
{
    Polyline polyline;
    Cubic_bezier bezier;
    bezier.set_start_xy(0, 0);
    // Halfway along, the control points weigh 3/8 each, so y = 3/8 × 10 + 3/8 × 10 = 7.5 and x =
    // 3/8 × 10 + 1/8 × 10 = 5. The query (5, 9) is thus 1.5 away; measured to the chord it would
    // be 9.
    bezier.set_control_points({ 0, 10 }, { 10, 10 });
    bezier.set_end_xy(10, 0);
    static_cast<Multi_path_impl&>(*polyline.get_impl()).add_segment(bezier, true);
    // The curve's top lies at y = 7.5, far above its chord.
    const Proximity_2D_result r = proximity().get_nearest_coordinate(polyline, { 5, 9 }, false, true);
    EXPECT_NEAR(r.get_coordinate().x, 5, 1e-12);
    EXPECT_NEAR(r.get_coordinate().y, 7.5, 1e-12);
    EXPECT_NEAR(r.get_distance(), 1.5, 1e-12);
    EXPECT_EQ(r.get_vertex_index(), 0);
    EXPECT_FALSE(r.is_right_side());
}

// The side of the query against the direction of the path, at a segment's
// interior and at a vertex where the path turns (both segments then hold the
// nearest point). A repeated vertex in the turn changes nothing: the
// zero-length segment between the copies is never taken as one of the pair.
TEST(Operator_proximity_2D, the_side_follows_the_direction_of_the_path_and_its_turns)
{
    struct Case
    {
        const char* name;
        Ring path;
        Point_2D query;
        bool right;
    };
    // The side is the sign of direction × offset. For east with the query south, 10 × (-1) - 0 × 5
    // = -10, negative and so right. In the left-turn wedge the nearest point is the corner (10, 0)
    // with offset (2, -2): the direction (1, 0) gives -2 and (0, 1) gives -2, so both segments say
    // right. Beyond an open end there is only one segment to decide.
    const Case cases[] = {
        { "east, query south", { { 0, 0 }, { 10, 0 } }, { 5, -1 }, true },
        { "east, query north", { { 0, 0 }, { 10, 0 } }, { 5, 1 }, false },
        { "west, query south", { { 10, 0 }, { 0, 0 } }, { 5, -1 }, false },
        { "left turn, south-east wedge", { { 0, 0 }, { 10, 0 }, { 10, 10 } }, { 12, -2 }, true },
        { "left turn, repeated vertex", { { 0, 0 }, { 10, 0 }, { 10, 0 }, { 10, 10 } }, { 12, -2 }, true },
        { "left turn, inside", { { 0, 0 }, { 10, 0 }, { 10, 10 } }, { 9, 1 }, false },
        { "right turn, north-east wedge", { { 0, 0 }, { 10, 0 }, { 10, -10 } }, { 12, 2 }, false },
        { "right turn, repeated vertex", { { 0, 0 }, { 10, 0 }, { 10, 0 }, { 10, -10 } }, { 12, 2 }, false },
        { "right turn, inside", { { 0, 0 }, { 10, 0 }, { 10, -10 } }, { 9, -1 }, true },
        { "beyond the start", { { 0, 0 }, { 10, 0 } }, { -1, -1 }, true },
        { "beyond the end", { { 0, 0 }, { 10, 0 } }, { 11, 1 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto polyline = make<Polyline>({ c.path });
        const Proximity_2D_result r = proximity().get_nearest_coordinate(*polyline, c.query, false, true);
        EXPECT_EQ(r.is_right_side(), c.right);
        EXPECT_EQ(r.get_flags(), c.right ? 1 : 0);
        // The same query without the side asked has to leave the flag clear, even in the cases
        // where the answer would be right.
        EXPECT_FALSE(proximity().get_nearest_coordinate(*polyline, c.query, false, false).is_right_side());
    }
}

// Outside a ring the query lies right of a counter-clockwise ring (a hole)
// and left of a clockwise one, also at the ring's first vertex, where the
// ring's closing segment and its first segment meet. The ring below starts
// with a repeated vertex, so that the walk's first nearest segment has no
// length.
TEST(Operator_proximity_2D, the_side_at_a_ring_start_takes_the_closing_segment_as_its_neighbour)
{
    const Ring counter_clockwise = { { 10, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, 0 } };
    const Ring clockwise = { { 10, 0 }, { 10, 0 }, { 0, 0 }, { 0, 10 }, { 10, 10 } };
    const Point_2D outside(12, -2);
    const Point_2D inside(9, 1);
    // The outer ring stays at least 8 away from both queries, while the hole's corner (10, 0) is
    // sqrt(8), about 2.8, from the outside point. The hole therefore supplies the nearest segment.
    const auto hole = make<Polygon>({ { { -10, -10 }, { -10, 20 }, { 20, 20 }, { 20, -10 } }, counter_clockwise });
    EXPECT_TRUE(proximity().get_nearest_coordinate(*hole, outside, false, true).is_right_side());
    // At (9, 0.5) the closing segment along y = 0 is nearer, 0.5 against 1 for the edge x = 10, so
    // a single segment decides and the query lies to its left.
    EXPECT_FALSE(proximity().get_nearest_coordinate(*hole, { 9, 0.5 }, false, true).is_right_side());
    const auto ring = make<Polygon>({ clockwise });
    const Proximity_2D_result r = proximity().get_nearest_coordinate(*ring, outside, false, true);
    // The zero-length segment from vertex 0 to its copy is met first, and the later segments at
    // the same distance do not replace it. The side still has to come from the real neighbours:
    // the closing segment down x = 10 and the one heading west both have (12, -2) on their left.
    EXPECT_EQ(r.get_vertex_index(), 0);
    EXPECT_EQ(r.get_coordinate(), Point_2D(10, 0));
    EXPECT_FALSE(r.is_right_side());
    EXPECT_TRUE(proximity().get_nearest_coordinate(*ring, inside, false, true).is_right_side());
}

TEST(Operator_proximity_2D, the_radius_query_keeps_the_nearest_count_sorted_and_the_circle_closed)
{
    // Ten vertices on the x axis at 1..10, shuffled in the geometry.
    const auto points = make_multi_point(
        { { 7, 0 }, { 2, 0 }, { 9, 0 }, { 1, 0 }, { 10, 0 }, { 4, 0 }, { 3, 0 }, { 8, 0 }, { 6, 0 }, { 5, 0 } });
    const auto nearest3 = proximity().get_nearest_vertices(*points, { 0, 0 }, 20, 3);
    ASSERT_EQ(nearest3.size(), 3u);
    // The vertices at x = 1, 2 and 3 stand at positions 3, 1 and 6 of the shuffled list, so the
    // results are sorted by distance while the indices still refer to the geometry's own order.
    const int expected_index[] = { 3, 1, 6 };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(nearest3[i].get_distance(), i + 1);
        EXPECT_EQ(nearest3[i].get_coordinate(), Point_2D(i + 1, 0));
        EXPECT_EQ(nearest3[i].get_vertex_index(), expected_index[i]);
        EXPECT_FALSE(nearest3[i].is_right_side());
    }
    for (const double radius : { 4.0, -4.0 }) {
        const auto within = proximity().get_nearest_vertices(*points, { 0, 0 }, radius, 10);
        ASSERT_EQ(within.size(), 4u) << "the vertex at 4 lies on the circle";
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(within[i].get_distance(), i + 1);
    }
    // The circle holds all ten vertices but only one may be kept. It must be the nearest, index 3
    // at x = 1, not the first one met, index 0 at x = 7.
    EXPECT_EQ(proximity().get_nearest_vertices(*points, { 0, 0 }, 100, 1)[0].get_vertex_index(), 3);
    EXPECT_TRUE(proximity().get_nearest_vertices(*points, { 0, 0 }, 0.5, 5).empty());
}

TEST(Operator_proximity_2D, the_radius_query_keeps_the_lower_index_among_equally_far_vertices)
{
    // Four vertices are 2 away and the last is 1 away. Index 4 takes the first of the three
    // places, which leaves two for the tied four, and indices 0 and 1 get them. Since the nearest
    // vertex has the highest index, its place must be at the expense of index 2, not of a lower
    // one.
    const auto points = make_multi_point({ { 0, 2 }, { 2, 0 }, { 0, -2 }, { -2, 0 }, { 1, 0 } });
    const auto kept = proximity().get_nearest_vertices(*points, { 0, 0 }, 5, 3);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].get_vertex_index(), 4);
    EXPECT_EQ(kept[1].get_vertex_index(), 0);
    EXPECT_EQ(kept[2].get_vertex_index(), 1);
}

} // namespace Operator_proximity_2D_test
