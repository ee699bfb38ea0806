// The offset body: lines, paths and rings moved sideways with each join
// type, caps dropped from open paths, loops cut at inner corners.
#include "geometry/construction/offset/offset_geometry.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace offset_geometry_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;

constexpr double pi = 3.14159265358979323846;
using Path = std::vector<Point_2D>;

// Builds a T from vertex lists, one path for each. The closing flag is set when asked for, which
// separates a closed polyline from an open one with the same vertices.
template <typename T>
std::shared_ptr<Geometry> multi_path(const std::vector<Path>& paths, bool closed = false)
{
    auto g = std::make_shared<T>();
    auto& impl = static_cast<Multi_path_impl&>(*g->get_impl());
    for (const Path& path : paths) {
        impl.insert_path(-1, path.data(), 0, int(path.size()), true);
        // The path just appended is the last one, hence the count minus 1.
        if (closed)
            impl.close_path(impl.get_path_count() - 1);
    }
    return g;
}

const Multi_path_impl& paths_of(const Geometry& g)
{
    return static_cast<const Multi_path_impl&>(*g.get_impl());
}

Path path_points(const Geometry& g, int p)
{
    const Multi_path_impl& mp = paths_of(g);
    Path out;
    // Vertices of all paths share one array, and the end index of a path is one past its last
    // vertex.
    for (int v = mp.get_path_start(p); v < mp.get_path_end(p); ++v)
        out.push_back(mp.get_xy(v));
    return out;
}

void expect_near(const Path& got, const Path& expected)
{
    // Sizes are checked first because the loop indexes both lists. The order of vertices matters
    // here, unlike in a comparison of sets.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-12) << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-12) << i;
    }
}

// Clockwise, so its inside lies to the right of each edge, and a positive distance moves the ring
// inwards.
const Path square_cw { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } };

TEST(Offset_geometry, lines_and_open_paths)
{
    // A single Line moves to its left for a positive distance: going east, it moves up to y = 2.
    // The same segment as a polyline moves to its right, to y = -2, as the loop below expects.
    const auto line = offset_geometry(std::make_shared<Line>(0, 0, 10, 0), Offset_join::round, nullptr, 2, 2, 0.01);
    ASSERT_EQ(line->get_type(), Geometry_type::Line);
    EXPECT_EQ(static_cast<const Line&>(*line).get_start_xy(), Point_2D(0, 2));
    EXPECT_EQ(static_cast<const Line&>(*line).get_end_xy(), Point_2D(10, 2));
    // A segment of no length has no direction of its own, yet it must give a finite result: it
    // moves up by 2.
    const auto dot = offset_geometry(std::make_shared<Line>(0, 0, 0, 0), Offset_join::round, nullptr, 2, 2, 0.01);
    EXPECT_EQ(static_cast<const Line&>(*dot).get_start_xy(), Point_2D(0, 2));

    for (const int join : { Offset_join::round, Offset_join::bevel, Offset_join::mitre, Offset_join::square }) {
        SCOPED_TRACE(join);
        const auto moved = offset_geometry(multi_path<Polyline>({ { { 0, 0 }, { 10, 0 } } }), join, nullptr, 2, 2, 0.01);
        ASSERT_EQ(paths_of(*moved).get_path_count(), 1);
        // Two vertices for each join type, since there is no corner to join and an open path gets
        // no caps.
        expect_near(path_points(*moved, 0), { { 0, -2 }, { 10, -2 } });
    }
}

TEST(Offset_geometry, a_square_moves_in_with_sharp_corners_and_out_with_each_join)
{
    for (const int join : { Offset_join::round, Offset_join::bevel, Offset_join::mitre, Offset_join::square }) {
        SCOPED_TRACE(join);
        const auto inward = offset_geometry(multi_path<Polygon>({ square_cw }), join, nullptr, 1, 2, 0.01);
        ASSERT_EQ(paths_of(*inward).get_path_count(), 1);
        // Each side shrinks by 1 at both ends: 8 * 8 = 64. Inner corners stay sharp, so the join
        // type makes no difference.
        EXPECT_NEAR(inward->calculate_area_2D(), 64.0, 1e-9);
        Envelope_2D e;
        inward->query_envelope_2D(e);
        EXPECT_NEAR(e.xmin, 1.0, 1e-12);
        EXPECT_NEAR(e.ymax, 9.0, 1e-12);

        const auto outward = offset_geometry(multi_path<Polygon>({ square_cw }), join, nullptr, -1, 2, 0.01);
        ASSERT_EQ(paths_of(*outward).get_path_count(), 1);
        outward->query_envelope_2D(e);
        EXPECT_NEAR(e.xmin, -1.0, 1e-12);
        EXPECT_NEAR(e.ymax, 11.0, 1e-12);
        const double area = outward->calculate_area_2D();
        switch (join) {
        case Offset_join::round:
            // The square, four strips of 10 * 1 and four quarter circles of radius 1 that add up
            // to pi. The tolerance covers the arcs being made of chords.
            EXPECT_NEAR(area, 100 + 40 + pi, 0.01);
            break;
        case Offset_join::bevel:
            // Each corner is a triangle of area 0.5, so the four add 2.
            EXPECT_NEAR(area, 100 + 40 + 2, 1e-9);
            break;
        default:
            // Mitre and square both fill a right-angled corner completely: 12 * 12 = 144.
            EXPECT_NEAR(area, 144, 1e-9);
            break;
        }
    }
}

TEST(Offset_geometry, a_round_corner_takes_26_points_at_the_flatten_error)
{
    // A right turn offset by -10 (to the left, the outside of the turn).
    const auto corner
        = offset_geometry(multi_path<Polyline>({ { { 0, 0 }, { 0, 100 }, { 100, 100 } } }), Offset_join::round, nullptr,
            -10, 2, 0.01);
    const Path points = path_points(*corner, 0);
    // The two ends of the path plus 26 points on the arc.
    ASSERT_EQ(points.size(), 2u + 26u);
    // The quarter turn is split into 26 steps of pi / 52, with points set where the tangents meet,
    // just outside the arc. Half a step is pi / 104, so the radius is 10 / cos(pi / 104), about
    // 10.0046: an excess below the flatten error of 0.01.
    const double radius = 10 / std::cos(pi / 104);
    // Leaves out the first and last vertex, which are the moved ends of the path. The arc is
    // centred on the corner at (0, 100).
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        EXPECT_NEAR(std::hypot(points[i].x, points[i].y - 100), radius, 1e-9);
}

TEST(Offset_geometry, a_sharp_mitre_is_cut_at_twice_the_distance)
{
    // Edges 10 degrees apart: a mitre of about 11.5 distances.
    const double a = 10 * pi / 180;
    const auto sharp = offset_geometry(
        multi_path<Polyline>({ { { 100 * std::cos(a), 100 * std::sin(a) }, { 0, 0 }, { 100, 0 } } }),
        Offset_join::mitre, nullptr, 1, 2, 0.01);
    const Path points = path_points(*sharp, 0);
    // Two ends and two corners of the cut; an uncut mitre would have three points.
    ASSERT_EQ(points.size(), 4u);
    // The cut runs across the bisector 2 from the vertex.
    const Point_2D mid((points[1].x + points[2].x) / 2, (points[1].y + points[2].y) / 2);
    // The limit of 2 times the distance of 1 puts the middle of the cut 2 away from the vertex,
    // which is at the origin.
    EXPECT_NEAR(std::hypot(mid.x, mid.y), 2.0, 1e-9);
    // Dividing by 2 gives the unit direction. The edges leave the vertex at 0 and 10 degrees, so
    // the tip points the opposite way, at 185 degrees.
    EXPECT_NEAR(mid.x / 2, std::cos(pi + a / 2), 1e-9);
    EXPECT_NEAR(mid.y / 2, std::sin(pi + a / 2), 1e-9);
}

// The squared end lies ahead of the vertex, on both sides of the distance,
// and runs from the way in to the way out.
TEST(Offset_geometry, a_path_turning_back_gets_a_squared_end_with_the_mitre)
{
    for (const double d : { 1.0, -1.0 }) {
        SCOPED_TRACE(d);
        const auto back = offset_geometry(
            multi_path<Polyline>({ { { 0, 0 }, { 10, 0 }, { 0, 0 } } }), Offset_join::mitre, nullptr, d, 2, 0.01);
        ASSERT_EQ(paths_of(*back).get_path_count(), 1);
        // With d = 1 the way out runs at y = -1, the end stands at x = 10 + 1 = 11, and the way
        // back runs at y = 1. With d = -1 the two sides swap but the end stays at 11.
        expect_near(path_points(*back, 0), { { 0, -d }, { 11, -d }, { 11, d }, { 0, d } });
    }
}

TEST(Offset_geometry, holes_grow_and_closed_paths_stay_closed)
{
    // Reversed to run counter-clockwise, so the polygon's inside is still on the right of each
    // edge. The same positive distance that shrinks the outer ring therefore enlarges the hole.
    Path hole(square_cw.rbegin(), square_cw.rend());
    const auto ring = offset_geometry(
        multi_path<Polygon>({ { { -10, -10 }, { -10, 20 }, { 20, 20 }, { 20, -10 } }, hole }), Offset_join::round,
        nullptr, 1, 2, 0.01);
    ASSERT_EQ(paths_of(*ring).get_path_count(), 2);
    // Hole areas are negative. The size is that of a square of side 10 moved out by 1 with round
    // corners, 143.14.
    EXPECT_NEAR(paths_of(*ring).calculate_ring_area_2D(1), -(100 + 40 + pi), 0.01);

    const auto closed = offset_geometry(multi_path<Polyline>({ square_cw }, true), Offset_join::mitre, nullptr, 1, 2, 0.01);
    ASSERT_EQ(paths_of(*closed).get_path_count(), 1);
    EXPECT_TRUE(paths_of(*closed).has_closed_flag(0));
    // A side of 10 - 2 = 8 gives 4 * 8 = 32. An open result would lack the closing edge and
    // measure 24.
    EXPECT_NEAR(closed->calculate_length_2D(), 32.0, 1e-9);
}

TEST(Offset_geometry, an_envelope_moves_like_its_clockwise_ring)
{
    for (const int join : { Offset_join::round, Offset_join::mitre }) {
        const auto inward = offset_geometry(std::make_shared<Envelope>(0, 0, 10, 10), join, nullptr, 1, 2, 0.01);
        // An envelope can't hold the result of every join, so the result is a polygon even where
        // it is again a rectangle.
        ASSERT_EQ(inward->get_type(), Geometry_type::Polygon);
        EXPECT_NEAR(inward->calculate_area_2D(), 64.0, 1e-9);
    }
}

TEST(Offset_geometry, trivial_and_refused_inputs)
{
    const auto line = multi_path<Polyline>({ { { 0, 0 }, { 10, 0 } } });
    // Distance zero returns the input object itself, checked by comparing pointers; so does an
    // empty geometry.
    EXPECT_EQ(offset_geometry(line, Offset_join::round, nullptr, 0, 2, 0.01), line);
    const std::shared_ptr<Geometry> empty = std::make_shared<Polygon>();
    EXPECT_EQ(offset_geometry(empty, Offset_join::round, nullptr, 1, 2, 0.01), empty);
    // Null and point shapes have no side to move towards, so they are refused, unlike the empty
    // polygon above.
    for (const std::shared_ptr<Geometry>& g :
        std::vector<std::shared_ptr<Geometry>> { nullptr, std::make_shared<Point>(1, 1), std::make_shared<Multi_point>() })
        EXPECT_THROW(offset_geometry(g, Offset_join::round, nullptr, 1, 2, 0.01), Common::Invalid_argument_exception);
    EXPECT_THROW(offset_geometry(line, Offset_join::round, nullptr, std::numeric_limits<double>::quiet_NaN(), 2, 0.01),
        Common::Invalid_argument_exception);
    // One distinct vertex: nothing.
    const auto dot = offset_geometry(multi_path<Polyline>({ { { 1, 1 }, { 1, 1 } } }), Offset_join::round, nullptr, 1, 2, 0.01);
    // The result is an empty geometry rather than null, so it can be queried like the others.
    EXPECT_TRUE(dot->is_empty());
}

// Lives in the tracker's owner pointer, so the callback needs no global variable to count in.
struct Counter
{
    int calls = 0;
};

void count_call(Shared_callback_ref* tracker)
{
    // The cast holds because the test below puts a Counter into the tracker as its owner. With
    // another owner this callback must not be used.
    ++static_cast<Counter*>(tracker->owner.get())->calls;
}

TEST(Offset_geometry, calls_the_tracker_every_256_steps)
{
    Path zigzag;
    // The height alternates between 0 and 1, so each inner vertex is a right-angled corner and
    // none can be merged with its neighbours.
    for (int i = 0; i < 1000; ++i)
        zigzag.push_back({ double(i), double(i % 2) });
    auto counter = std::make_shared<Counter>();
    Progress_tracker tracker { counter, count_call };
    offset_geometry(multi_path<Polyline>({ zigzag }), Offset_join::round, &tracker, 0.1, 2, 0.01);
    // Integer division gives 3, so at least four calls are required.
    EXPECT_GT(counter->calls, 1000 / 256);
}

} // namespace offset_geometry_test
