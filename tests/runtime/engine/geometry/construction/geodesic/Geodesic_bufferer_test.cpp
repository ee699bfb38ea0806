/*
 * Checks buffers drawn at a geodesic distance in metres, for the most part around shapes in WGS84
 * degrees. Many tests go through the static buffer call, while others build the state object and
 * run its steps themselves: the deviation is settled first, then the azimuth step, then the
 * longest segment, and the circle and cursor code works from that state. The functions that repair
 * rings at the poles or around the world are called directly on small hand-made rings. Results are
 * judged by distances from geodesic_inverse, by envelopes and by planar area in square degrees,
 * which is positive for clockwise rings.
 */
#include "geometry/construction/geodesic/Geodesic_bufferer.h"

#include "common/errors/Exception.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/construction/geodesic/Geodesic_bufferer_cursors.h"
#include "geometry/construction/geodesic/Geodetic_curve_type.h"
#include "geometry/construction/geodesic/geodesic_rings.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/support/simple_shapes.h"
#include "projection/curves/geodesic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace Geodesic_bufferer_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Geometry;
using Shape = Vexa_runtimecore::Geometry::Geometry;
using Testing::box;
using Testing::envelope_of;
using Testing::line;
using Testing::wgs84;

constexpr double pi = 3.141592653589793;
// Turns degrees into radians, which geodesic_inverse takes; the ring functions are given it as the
// size of their ring's unit.
constexpr double degree = pi / 180.0;
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Passes only for an engine exception with this code and message. A call that returns is recorded
// as a failure, and an exception of another type leaves the helper and fails the test.
void expect_invalid_argument(const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << "no Invalid_argument";
    } catch (const Common::Exception& e) {
        EXPECT_EQ(e.code(), 3);
        EXPECT_EQ(e.message(), "Geometry::Geodesic_bufferer::buffer");
    }
}

TEST(Geodesic_bufferer, refuses_null_input_and_distances_or_deviations_it_cannot_draw)
{
    const auto point = std::make_shared<Point>(1.0, 2.0);
    expect_invalid_argument([] { Geodesic_bufferer::buffer(nullptr, wgs84(), geodesic, nullptr, 1000.0, 1.0); });
    // A NaN distance used to send the azimuth-step search into an endless
    // loop: refused before any work.
    expect_invalid_argument([&] { Geodesic_bufferer::buffer(point, wgs84(), geodesic, nullptr, not_a_number, 1.0); });
    expect_invalid_argument(
        [&] { Geodesic_bufferer::buffer(point, wgs84(), geodesic, nullptr, 1000.0, not_a_number); });
    // Infinite distances, and one so far beyond the earth that the solvers
    // cannot place its test points, used to shrink the step to nothing and
    // draw circles of ten billion points: refused as well.
    const auto square = box(0, 0, 1, 1);
    // 1e300 is finite, so a check for infinity alone would let it through. Minus infinity must be
    // refused as well, although an ordinary negative distance around a point gives an empty
    // result.
    for (const double distance : { infinity, -infinity, 1e300 }) {
        SCOPED_TRACE(distance);
        expect_invalid_argument([&] { Geodesic_bufferer::buffer(point, wgs84(), geodesic, nullptr, distance, 1.0); });
        expect_invalid_argument([&] { Geodesic_bufferer::buffer(square, wgs84(), geodesic, nullptr, distance, 1.0); });
    }
}

TEST(Geodesic_bufferer, answers_empty_zero_and_negative_cases_without_buffering)
{
    // An empty input still gives a polygon, and it carries over the attributes of the input, here
    // z.
    auto empty_line = std::make_shared<Polyline>();
    empty_line->add_attribute(Semantics::z);
    const auto empty = Geodesic_bufferer::buffer(empty_line, wgs84(), geodesic, nullptr, 1000.0, 0.0);
    EXPECT_EQ(empty->get_type(), Polygon().get_type());
    EXPECT_TRUE(empty->is_empty());
    EXPECT_TRUE(empty->has_attribute(Semantics::z));

    // Lines and points have no interior to shrink, so a zero or negative distance leaves nothing.
    const auto polyline = line({ { 0, 0 }, { 1, 1 } });
    EXPECT_TRUE(Geodesic_bufferer::buffer(polyline, wgs84(), geodesic, nullptr, 0.0, 0.0)->is_empty());
    EXPECT_TRUE(Geodesic_bufferer::buffer(polyline, wgs84(), geodesic, nullptr, -5000.0, 0.0)->is_empty());
    EXPECT_TRUE(Geodesic_bufferer::buffer(std::make_shared<Point>(1.0, 1.0), wgs84(), geodesic, nullptr, -5000.0, 0.0)
                    ->is_empty());
    // A polygon within half the deviation comes back itself, unprojected.
    const auto polygon = box(0, 0, 1, 1);
    // Compares pointers, so the result must be the same object and not an equal copy. In the
    // second call 0.4 is below half of the deviation, 0.5.
    EXPECT_EQ(Geodesic_bufferer::buffer(polygon, wgs84(), geodesic, nullptr, 0.0, 0.0), polygon);
    EXPECT_EQ(Geodesic_bufferer::buffer(polygon, wgs84(), geodesic, nullptr, 0.4, 1.0), polygon);
}

TEST(Geodesic_bufferer, default_deviation_follows_the_distance)
{
    struct Case
    {
        double distance;
        double deviation;
    };
    // The base values are 100, 10 and 1 m, held to at most a 500th of the distance: 100 m gives
    // 0.2 instead of 1. For 1 m that would be 0.002, and the expected value is the lower limit of
    // 0.01.
    for (const Case& c : { Case { 1000000.0, 100.0 }, Case { 20000.0, 10.0 }, Case { 2000.0, 1.0 }, Case { 100.0, 0.2 },
             Case { 1.0, 0.01 } }) {
        // A deviation of 0 means that none was given, so the default is worked out from the
        // distance.
        Geodesic_bufferer state(wgs84(), geodesic, nullptr, c.distance, 0.0);
        state.set_default_max_deviation();
        EXPECT_DOUBLE_EQ(state.max_deviation, c.deviation) << c.distance;
    }
}

TEST(Geodesic_bufferer, azimuth_step_divides_the_turn_and_infinite_deviation_gives_eight_points)
{
    for (double deviation : { 0.01, 1.0, 100.0, 5000.0 }) {
        Geodesic_bufferer state(wgs84(), geodesic, nullptr, 100000.0, deviation);
        state.compute_azimuth_step();
        // Whatever the deviation, the step must fit a whole number of times into the full turn, or
        // the last piece of a circle would differ in length from the others.
        const double count = 2 * pi / state.azimuth_step;
        EXPECT_NEAR(count, std::round(count), 1e-9) << deviation;
        state.compute_max_segment_length();
        EXPECT_GT(state.max_segment_length, 0.0);
        EXPECT_LE(state.max_segment_length, 100000.0);
    }
    // With no limit on the deviation the step stops at an eighth of a turn, so a circle never
    // degenerates.
    Geodesic_bufferer state(wgs84(), geodesic, nullptr, 100000.0, infinity);
    state.compute_azimuth_step();
    EXPECT_DOUBLE_EQ(state.azimuth_step, pi / 4);
    state.compute_max_segment_length();
    double test_segment = 0.0;
    // The test segment spans ten degrees of longitude at 10 degrees north, roughly 1096 km. That
    // is more than the buffer distance, so the minimum here is 100000.
    geodesic_inverse(6378137.0, state.e2, 0.0, 10 * degree, 10 * degree, 10 * degree, &test_segment, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(state.max_segment_length, std::fmin(test_segment, 100000.0));
}

TEST(Geodesic_bufferer, circle_points_run_clockwise_from_north_at_the_distance)
{
    const auto result
        = Geodesic_bufferer::buffer(std::make_shared<Point>(0.0, 0.0), wgs84(), geodesic, nullptr, 100000.0, 0.0);
    const auto& circle = static_cast<const Polygon&>(*result);
    ASSERT_EQ(circle.get_path_count(), 1);
    EXPECT_GT(circle.calculate_area_2D(), 0.0); // clockwise, the engine's exterior orientation
    const int n = circle.get_point_count();
    EXPECT_GT(n, 50);
    bool north_found = false;
    for (int i = 0; i < n; ++i) {
        const Point_2D v = circle.get_xy(i);
        double s = 0.0;
        // Arguments run longitude before latitude, in radians, after the semi-major axis and the
        // squared eccentricity.
        geodesic_inverse(6378137.0, 0.0066943799901413165, 0.0, 0.0, v.x * degree, v.y * degree, &s, nullptr, nullptr);
        EXPECT_NEAR(s, 100000.0, 1e-3);
        // Gathered over the whole ring, so the test does not depend on which vertex comes first.
        north_found = north_found || (std::fabs(v.x) < 1e-12 && v.y > 0.0);
    }
    EXPECT_TRUE(north_found);
}

TEST(Geodesic_bufferer, infinite_deviation_buffers_with_the_coarsest_circles)
{
    const auto point = std::make_shared<Point>(10.0, 20.0);
    const auto result = Geodesic_bufferer::buffer(point, wgs84(), geodesic, nullptr, 100000.0, infinity);
    const auto& circle = static_cast<const Polygon&>(*result);
    // Eight steps of 45 degrees. The vertices still lie at the full distance; only the chords
    // between them cut inside, by about 100000 × (1 - cos 22.5°), or 7.6 km.
    ASSERT_EQ(circle.get_point_count(), 8);
    for (int i = 0; i < 8; ++i) {
        const Point_2D v = circle.get_xy(i);
        double s = 0.0;
        geodesic_inverse(6378137.0, 0.0066943799901413165, 10 * degree, 20 * degree, v.x * degree, v.y * degree, &s,
            nullptr, nullptr);
        EXPECT_NEAR(s, 100000.0, 1e-3) << i;
    }
    // Lines and polygons get their corridors too; a zero distance still
    // draws nothing.
    const auto polyline = line({ { 0, 0 }, { 1, 1 } });
    // The line is about 1.41 degrees long and the corridor about 0.9 wide, so its area of some 1.3
    // before the end caps clears the bound.
    EXPECT_GT(
        Geodesic_bufferer::buffer(polyline, wgs84(), geodesic, nullptr, 50000.0, infinity)->calculate_area_2D(), 1.0);
    const auto polygon = box(0, 0, 1, 1);
    EXPECT_GT(Geodesic_bufferer::buffer(polygon, wgs84(), geodesic, nullptr, 50000.0, infinity)->calculate_area_2D(),
        polygon->calculate_area_2D());
    EXPECT_TRUE(Geodesic_bufferer::buffer(point, wgs84(), geodesic, nullptr, 0.0, infinity)->is_empty());
    // Zero lies within half of an infinite deviation, so the polygon itself comes back.
    EXPECT_EQ(Geodesic_bufferer::buffer(polygon, wgs84(), geodesic, nullptr, 0.0, infinity), polygon);
}

TEST(Geodesic_bufferer, points_without_a_finite_position_buffer_to_nothing)
{
    // Unlike an unusable distance, an unusable position does not throw: the result is just empty.
    for (const Point_2D& c :
        { Point_2D(not_a_number, 10), Point_2D(10, not_a_number), Point_2D(infinity, 10), Point_2D(10, -infinity) }) {
        const auto result
            = Geodesic_bufferer::buffer(std::make_shared<Point>(c.x, c.y), wgs84(), geodesic, nullptr, 1000.0, 1.0);
        EXPECT_TRUE(result->is_empty()) << c.x << " " << c.y;
    }
}

TEST(Geodesic_bufferer, circles_loop_on_the_integer_count_of_steps)
{
    // 75 × (2π / 75) rounds below 2π: a floating loop bound put a 76th point
    // beside the first.
    Geodesic_bufferer state(wgs84(), geodesic, nullptr, 10000.0, 1.0);
    for (int steps : { 75, 8, 360, 1001 }) {
        // Sets the step by hand in place of compute_azimuth_step, so the count of points depends
        // on this value alone.
        state.azimuth_step = 2 * pi / steps;
        Polygon circle;
        add_geodesic_circle(state, Point_2D(0.3, 0.2), circle);
        EXPECT_EQ(circle.get_point_count(), steps);
    }
}

// The pole is about 1117 km from the centre and the radius is 2000 km, so the circle runs around
// the pole. In the plane it becomes a band over the full width, closed along latitude 90; its
// southern edge is near 80 - 17.9 = 62 degrees.
TEST(Geodesic_bufferer, circle_over_the_pole_becomes_a_cap_one_turn_wide)
{
    const auto result
        = Geodesic_bufferer::buffer(std::make_shared<Point>(0.0, 80.0), wgs84(), geodesic, nullptr, 2000000.0, 0.0);
    ASSERT_FALSE(result->is_empty());
    const Envelope_2D e = envelope_of(*result);
    EXPECT_NEAR(e.xmin, -180.0, 1e-9);
    EXPECT_NEAR(e.xmax, 180.0, 1e-9);
    EXPECT_NEAR(e.ymax, 90.0, 1e-9);
    EXPECT_GT(e.ymin, 60.0);
    EXPECT_GT(result->calculate_area_2D(), 0.0);
}

TEST(Geodesic_bufferer, ring_touching_a_pole_runs_a_quarter_turn_along_the_pole_line)
{
    Geodesic_bufferer state(wgs84(), geodesic, nullptr, 10000.0, 1.0);
    Polygon ring;
    // The middle vertex sits on the pole at longitude 10. It becomes three, at 10 - 90, 10 and 10
    // + 90, in the direction the ring travels, so three points become five.
    ring.start_path(0.0, 80.0);
    ring.line_to(10.0, 90.0);
    ring.line_to(20.0, 80.0);
    EXPECT_TRUE(expand_pole_vertices(state, degree, ring));
    ASSERT_EQ(ring.get_point_count(), 5);
    const double expected[5][2] = { { 0, 80 }, { -80, 90 }, { 10, 90 }, { 100, 90 }, { 20, 80 } };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ring.get_xy(i).x, expected[i][0]) << i;
        EXPECT_EQ(ring.get_xy(i).y, expected[i][1]) << i;
    }
}

TEST(Geodesic_bufferer, inverted_ring_becomes_the_hole_of_a_world_frame)
{
    // The ring's middle is at x = 5, so the frame around it runs from 5 - 180 = -175 to 5 + 180 =
    // 185 and not from -180 to 180.
    Geodesic_bufferer state(wgs84(), geodesic, nullptr, 10000.0, 1.0);
    Polygon ring;
    ring.start_path(0.0, 0.0);
    ring.line_to(10.0, 0.0);
    ring.line_to(10.0, 10.0);
    ring.line_to(0.0, 10.0); // counter-clockwise
    EXPECT_TRUE(fix_wrapped_ring(state, degree, ring));
    ASSERT_EQ(ring.get_path_count(), 2);
    const Envelope_2D e = envelope_of(ring);
    EXPECT_DOUBLE_EQ(e.xmin, -175.0);
    EXPECT_DOUBLE_EQ(e.xmax, 185.0);
    EXPECT_DOUBLE_EQ(e.ymin, -90.0);
    EXPECT_DOUBLE_EQ(e.ymax, 90.0);
    // The frame counts 360 × 180 = 64800 and the counter-clockwise ring -100, so the sum is
    // positive.
    EXPECT_GT(ring.calculate_area_2D(), 0.0);
}

TEST(Geodesic_bufferer, zigzag_of_left_turns_is_served_in_several_rings)
{
    // A spiral of left turns: a ring closes after eight inner corners.
    auto spiral = std::make_shared<Polyline>();
    spiral->start_path(0.0, 0.0);
    for (int i = 1; i <= 30; ++i) {
        // Each vertex turns by one radian while the radius grows by 0.2 degrees, so the line keeps
        // turning left at its 29 inner corners. At eight to a ring that makes about four rings,
        // and the bounds leave one either way.
        const double angle = i * 1.0;
        spiral->line_to(i * 0.2 * std::cos(angle), i * 0.2 * std::sin(angle));
    }
    Geodesic_bufferer state(wgs84(), geodesic, nullptr, 5000.0, 0.0);
    // These three calls stand in for the setup that the test would otherwise skip by building the
    // cursor itself; the cursor uses the state they fill in.
    state.set_default_max_deviation();
    state.compute_azimuth_step();
    state.compute_max_segment_length();
    Geodesic_bufferer::Geometry_cursor_for_multi_path rings(state, spiral, nullptr);
    int count = 0;
    // The cursor hands out one ring per call and a null pointer once the line is used up.
    while (const auto ring = rings.next()) {
        EXPECT_FALSE(ring->is_empty());
        ++count;
    }
    EXPECT_GE(count, 3);
    EXPECT_LE(count, 5);
}

TEST(Geodesic_bufferer, negative_distances_shrink_polygons)
{
    // The corners run clockwise, so the polygon has an interior to shrink; the area check guards
    // that before the distances are tried.
    auto polygon = std::make_shared<Polygon>();
    polygon->start_path(0.0, 0.0);
    polygon->line_to(0.0, 2.0);
    polygon->line_to(2.0, 2.0);
    polygon->line_to(2.0, 0.0);
    ASSERT_GT(polygon->calculate_area_2D(), 0.0);
    const auto grown = Geodesic_bufferer::buffer(polygon, wgs84(), geodesic, nullptr, 50000.0, 0.0);
    const auto shrunk = Geodesic_bufferer::buffer(polygon, wgs84(), geodesic, nullptr, -50000.0, 0.0);
    EXPECT_GT(grown->calculate_area_2D(), 4.0);
    EXPECT_LT(shrunk->calculate_area_2D(), 4.0);
    // About 0.45 degrees go from each side, which leaves roughly 1.10 × 1.10 = 1.21 square
    // degrees.
    EXPECT_GT(shrunk->calculate_area_2D(), 1.0);
    const Envelope_2D e = envelope_of(*shrunk);
    // Near the equator a degree is about 111320 m of longitude but 110574 m of latitude, so x and
    // y use different divisors.
    EXPECT_NEAR(e.xmin, 50000.0 / 111320.0, 0.01);
    EXPECT_NEAR(e.ymax, 2.0 - 50000.0 / 110574.0, 0.01);
    // Narrower than twice the distance: nothing is left.
    EXPECT_TRUE(Geodesic_bufferer::buffer(polygon, wgs84(), geodesic, nullptr, -150000.0, 0.0)->is_empty());
}

TEST(Geodesic_bufferer, envelopes_segments_and_multipoints_are_buffered_by_their_shapes)
{
    const auto envelope = std::make_shared<Envelope>(0.0, 0.0, 1.0, 1.0);
    const auto as_envelope = Geodesic_bufferer::buffer(envelope, wgs84(), geodesic, nullptr, 10000.0, 0.0);
    // Both inputs describe the same square, so equal areas show that the envelope is buffered as
    // its outline.
    const auto as_polygon
        = Geodesic_bufferer::buffer(box(0.0, 0.0, 1.0, 1.0), wgs84(), geodesic, nullptr, 10000.0, 0.0);
    EXPECT_NEAR(as_envelope->calculate_area_2D(), as_polygon->calculate_area_2D(), 1e-9);

    const auto segment = std::make_shared<Line>(0.0, 0.0, 1.0, 0.0);
    const auto as_segment = Geodesic_bufferer::buffer(segment, wgs84(), geodesic, nullptr, 10000.0, 0.0);
    const auto as_line
        = Geodesic_bufferer::buffer(line({ { 0, 0 }, { 1, 0 } }), wgs84(), geodesic, nullptr, 10000.0, 0.0);
    EXPECT_NEAR(as_segment->calculate_area_2D(), as_line->calculate_area_2D(), 1e-9);
    const Envelope_2D e = envelope_of(*as_line);
    // The line lies on the equator, so the top of the corridor is at about 0.090 degrees and the
    // rounded end reaches about 1.090.
    EXPECT_NEAR(e.ymax, 10000.0 / 110574.0, 1e-3);
    EXPECT_NEAR(e.xmax, 1.0 + 10000.0 / 111320.0, 1e-3);

    auto points = std::make_shared<Multi_point>();
    points->add(Point(0.0, 0.0));
    // Only 0.1 degrees, about 11 km, from the first point, less than two radii of 10 km, so these
    // circles merge into one ring. The third point stays apart.
    points->add(Point(0.1, 0.0));
    points->add(Point(5.0, 5.0));
    const auto circles = Geodesic_bufferer::buffer(points, wgs84(), geodesic, nullptr, 10000.0, 0.0);
    EXPECT_EQ(static_cast<const Polygon&>(*circles).get_path_count(), 2); // the first two overlap
}

TEST(Geodesic_bufferer, results_never_span_more_than_one_turn)
{
    // The line takes the short way over the antimeridian, 2 degrees and not 358. Its buffer is cut
    // there, so each side gets a piece of its own and the envelope stays within one turn.
    const auto across = line({ { 179.0, 10.0 }, { -179.0, 12.0 } });
    const auto result = Geodesic_bufferer::buffer(across, wgs84(), geodesic, nullptr, 100000.0, 0.0);
    const Envelope_2D e = envelope_of(*result);
    EXPECT_GE(e.xmin, -180.0);
    EXPECT_LE(e.xmax, 180.0);
    EXPECT_GE(static_cast<const Polygon&>(*result).get_path_count(), 2);
    // The pieces meet on the antimeridian: together they are a band ~3 degrees long.
    EXPECT_NEAR(result->calculate_area_2D(), (2.0 + 2 * 0.9) * 1.9, 1.5);
}

TEST(Geodesic_bufferer, shape_preserving_curves_buffer_projected_lines_as_great_elliptic_arcs)
{
    // Coordinates here are projected metres, for the input as well as for the result that the
    // bounds below are compared with.
    const auto mercator = Spatial_reference::create(3857);
    const auto polyline = line({ { 0.0, 0.0 }, { 2000000.0, 3000000.0 } });
    const auto result = Geodesic_bufferer::buffer(polyline, mercator, shape_preserving, nullptr, 50000.0, 0.0);
    ASSERT_FALSE(result->is_empty());
    const Envelope_2D e = envelope_of(*result);
    // The map scale is about 1 at the equator, so the rounded start reaches about 50000 west of x
    // = 0; the bound leaves some room.
    EXPECT_LT(e.xmin, -40000.0);
    EXPECT_GT(e.ymax, 3000000.0);
}

} // namespace Geodesic_bufferer_test
