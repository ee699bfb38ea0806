/*
 * Runs the two densify operators on small hand-built geometries and compares the vertices that
 * come back with counts and coordinates worked out by hand. The helpers at the top build a path or
 * curve and copy the result's vertices out of its Multi_path_impl, so a test can hold them after
 * the result is gone. Each test then fixes one part of the contract: piece counts, identical
 * points in both directions, which inputs return unchanged, which limits are refused. The later
 * tests also cover the cursor form, where work happens in next() and a progress callback may throw
 * part-way, and results too large to build.
 */
#include "geometry/operators/densify/Operator_densify.h"
#include "geometry/operators/densify/Operator_densify_by_length.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/Bad_allocation.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Line.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;

constexpr double pi = 3.141592653589793;
// Passed as a limit to switch it off. For the length this holds in the single-geometry form of
// densify; the cursor form and by_length refuse a negative length.
constexpr double off = -1.0;
const double nan = std::numeric_limits<double>::quiet_NaN();

std::shared_ptr<Operator_densify> densify()
{
    return Operator_densify::local();
}

// Takes one limit, the length, and is stricter than densify's single-geometry form: zero or a
// negative length throws here instead of meaning no limit.
std::shared_ptr<Operator_densify_by_length> by_length()
{
    return Operator_densify_by_length::local();
}

// The cast is unchecked, so g must be a Polyline or Polygon. The reference points into g and must
// not outlive it.
const Multi_path_impl& impl_of(const Geometry& g)
{
    return static_cast<const Multi_path_impl&>(*g.get_impl());
}

// Returns copies, so callers may pass a temporary result. The index runs over the vertices of all
// paths in a row, and a ring's first vertex is not repeated at its end.
std::vector<Point_2D> xy_of(const Geometry& g)
{
    std::vector<Point_2D> xy;
    const Multi_path_impl& mp = impl_of(g);
    for (int i = 0; i < mp.get_point_count(); ++i)
        xy.push_back(mp.get_xy(i));
    return xy;
}

// g must carry a Z attribute for the values to mean anything; the tests build such input from a
// Line with a Z description.
std::vector<double> z_of(const Geometry& g)
{
    std::vector<double> z;
    const Multi_path_impl& mp = impl_of(g);
    for (int i = 0; i < mp.get_point_count(); ++i)
        z.push_back(mp.get_attribute_as_dbl(Semantics::z, i, 0));
    return z;
}

// Bit for bit, so that -0 and 0 or one ulp apart differ.
bool same_bits(const Point_2D& a, const Point_2D& b)
{
    return std::memcmp(&a, &b, sizeof(Point_2D)) == 0;
}

// vertices must hold at least one point, as the first is read unconditionally to start the path.
std::shared_ptr<Multi_path> make_path(bool polygon, const std::vector<Point_2D>& vertices, bool closed = false)
{
    std::shared_ptr<Multi_path> g;
    if (polygon)
        g = std::make_shared<Polygon>();
    else
        g = std::make_shared<Polyline>();
    auto& mp = static_cast<Multi_path_impl&>(*g->get_impl());
    mp.start_path(vertices[0]);
    for (std::size_t i = 1; i < vertices.size(); ++i)
        mp.line_to(vertices[i]);
    if (closed)
        mp.close_path(0);
    return g;
}

// A polyline of the given segments, one path.
std::shared_ptr<Polyline> path_of(const std::vector<const Segment*>& segments)
{
    // The first segment's description becomes the path's, which is how a Line with Z yields a
    // polyline with Z.
    auto g = std::make_shared<Polyline>(segments[0]->get_description());
    auto& mp = static_cast<Multi_path_impl&>(*g->get_impl());
    // Only the first segment starts a path. Later ones continue it, so each should begin where the
    // one before ended, as the tail line after the half circle does.
    for (std::size_t i = 0; i < segments.size(); ++i)
        mp.add_segment(*segments[i], i == 0);
    return g;
}

std::shared_ptr<Elliptic_arc> half_circle()
{
    // Radius 10 about the origin, counter-clockwise from (10, 0) to (-10, 0).
    auto arc = std::make_shared<Elliptic_arc>();
    // Since pi is rounded, the computed end need not be exactly (-10, 0); exact comparisons
    // therefore use the arc's own get_end_xy().
    arc->construct_from_center_angles(10, 1, { 0, 0 }, 0, pi, 0);
    return arc;
}

// The control points lie on opposite sides of the chord from (0, 0) to (10, 3), so the curve bends
// both ways.
std::shared_ptr<Cubic_bezier> s_curve()
{
    auto bezier = std::make_shared<Cubic_bezier>();
    bezier->set_start_xy(0, 0);
    bezier->set_end_xy(10, 3);
    bezier->set_control_points({ 8, 9 }, { 1, -7 });
    return bezier;
}

struct Edge_case
{
    const char* name;
    bool polygon;
    std::vector<Point_2D> input;
    double length;
    std::vector<Point_2D> expected;
};

// An edge gets ceil(edge length / limit) equal pieces: 10 / 3 = 3.33 gives 4 pieces of 2.5, 5 / 5
// gives 1, and 6 / 2.999999 is just above 2, so 3 pieces of 2 rather than two of 3.
TEST(Operator_densify_by_length, splits_edges_into_equal_pieces_from_their_lower_end)
{
    // In the ring row, four sides of 6 at limit 3 make 8 pieces and so 8 vertices. The last one,
    // (3, 0), is the middle of the closing edge back to (0, 0).
    const std::vector<Edge_case> cases = {
        { "rightwards", false, { { 0, 0 }, { 10, 0 } }, 3, { { 0, 0 }, { 2.5, 0 }, { 5, 0 }, { 7.5, 0 }, { 10, 0 } } },
        { "leftwards", false, { { 10, 0 }, { 0, 0 } }, 3, { { 10, 0 }, { 7.5, 0 }, { 5, 0 }, { 2.5, 0 }, { 0, 0 } } },
        { "exactly the limit long: not split", false, { { 0, 0 }, { 3, 4 } }, 5, { { 0, 0 }, { 3, 4 } } },
        { "shorter than the limit", false, { { 0, 0 }, { 1, 1 } }, 5, { { 0, 0 }, { 1, 1 } } },
        { "non-integer limit: even pieces", false, { { 0, 0 }, { 0, 6 } }, 2.999999,
            { { 0, 0 }, { 0, 2 }, { 0, 4 }, { 0, 6 } } },
        { "ring: closing edge split, first vertex not repeated", true,
            { { 0, 0 }, { 0, 6 }, { 6, 6 }, { 6, 0 } }, 3,
            { { 0, 0 }, { 0, 3 }, { 0, 6 }, { 3, 6 }, { 6, 6 }, { 6, 3 }, { 6, 0 }, { 3, 0 } } },
        { "NaN limit: nothing split", false, { { 0, 0 }, { 10, 0 } }, nan, { { 0, 0 }, { 10, 0 } } },
    };
    for (const Edge_case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto input = make_path(c.polygon, c.input);
        const auto result = by_length()->execute(input, c.length, nullptr);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->get_type(), input->get_type());
        const std::vector<Point_2D> xy = xy_of(*result);
        // Must stop the test on a mismatch, because the loop below indexes expected by the
        // result's size.
        ASSERT_EQ(xy.size(), c.expected.size());
        for (std::size_t i = 0; i < xy.size(); ++i)
            EXPECT_TRUE(xy[i] == c.expected[i]) << i << ": " << xy[i].x << " " << xy[i].y;
        // The input polygon was built without a close_path call, yet its path in the result must
        // be marked closed.
        if (c.polygon) {
            EXPECT_EQ(impl_of(*result).get_path_count(), 1);
            EXPECT_TRUE(impl_of(*result).has_closed_flag(0));
        }
    }
}

TEST(Operator_densify_by_length, closed_polyline_paths_stay_closed_and_open_ones_open)
{
    const auto input = std::make_shared<Polyline>();
    auto& mp = static_cast<Multi_path_impl&>(*input->get_impl());
    mp.start_path(0, 0);
    mp.line_to(4, 0);
    mp.line_to(4, 4);
    mp.close_path(0);
    mp.start_path(10, 0);
    mp.line_to(10, 4);
    const auto result = by_length()->execute(input, 2, nullptr);
    const Multi_path_impl& out = impl_of(*result);
    ASSERT_EQ(out.get_path_count(), 2);
    EXPECT_TRUE(out.has_closed_flag(0));
    EXPECT_FALSE(out.has_closed_flag(1));
    // 4 + 4 + sqrt(32) (3 pieces) along the ring; 4 along the open path.
    EXPECT_EQ(out.get_path_size(0), 7);
    // An open path has one vertex more than it has pieces, so 2 pieces give 3 vertices, while the
    // ring has as many vertices as pieces, 7.
    EXPECT_EQ(out.get_path_size(1), 3);
}

// Every segment is split from its lower end, so a segment run either way gets
// the same points bit for bit: two rings sharing an edge in opposite
// directions stay watertight.
TEST(Operator_densify, a_segment_gets_the_same_points_bit_for_bit_in_either_direction)
{
    // The fixed seed makes a failing round repeat on the next run.
    std::mt19937_64 random(68);
    std::uniform_real_distribution<double> coordinate(-1000, 1000);
    for (int round = 0; round < 200; ++round) {
        const Point_2D a { coordinate(random), coordinate(random) };
        const Point_2D b { coordinate(random), coordinate(random) };
        // Aims at 2 to 18 pieces. The factor 1.0001 lifts the limit clear of an exact divisor: for
        // 2 pieces the quotient is 1.9998, which rounds up to 2, where rounding error around
        // exactly 2 could give 3.
        const double length = std::hypot(b.x - a.x, b.y - a.y) / (2 + round % 17) * 1.0001;
        SCOPED_TRACE(round);

        // The x/y-only walk, and the segment walk that a Z attribute takes.
        for (bool with_z : { false, true }) {
            std::shared_ptr<Geometry> forward;
            std::shared_ptr<Geometry> backward;
            if (!with_z) {
                forward = make_path(false, { a, b });
                backward = make_path(false, { b, a });
            } else {
                Line line(get_vertex_description(1 << Semantics::position | 1 << Semantics::z));
                line.set_start_xy(a.x, a.y);
                line.set_end_xy(b.x, b.y);
                // The first argument picks the end of the line: 0 is the start, 1 the end.
                // Different Z values there make the two runs differ in more than x and y.
                line.set_end_attribute(0, Semantics::z, 0, 1.5);
                line.set_end_attribute(1, Semantics::z, 0, -7.25);
                forward = path_of({ &line });
                // Turns the same Line round in place, so the forward path must already hold its
                // own copy of the vertices.
                line.reverse();
                backward = path_of({ &line });
            }
            const std::vector<Point_2D> there = xy_of(*by_length()->execute(forward, length, nullptr));
            const std::vector<Point_2D> back = xy_of(*by_length()->execute(backward, length, nullptr));
            ASSERT_EQ(there.size(), back.size());
            // Without an inserted vertex the check below would compare just the two end points and
            // prove nothing about splitting.
            ASSERT_GT(there.size(), 2u);
            for (std::size_t i = 0; i < there.size(); ++i)
                EXPECT_TRUE(same_bits(there[i], back[back.size() - 1 - i])) << with_z << " " << i;
        }
    }
}

TEST(Operator_densify, curves_get_the_same_points_bit_for_bit_in_either_direction)
{
    Elliptic_arc ellipse;
    ellipse.construct_from_center_angles(7, 0.4, { 3, -2 }, 0.3, 4.0, 0.7);
    const auto bezier = s_curve();
    // The fields stand in the order in which execute takes the limits.
    struct Limits
    {
        double length, deviation, angle;
    };
    // The vector type is spelled out because the list mixes pointers to two segment classes, from
    // which no common type would be deduced.
    for (const Segment* curve : std::vector<const Segment*> { &ellipse, bezier.get() }) {
        for (const Limits& limits : { Limits { 0.7, off, off }, Limits { off, 0.01, off }, Limits { off, off, 0.1 } }) {
            SCOPED_TRACE(curve->get_type());
            // Gives each limit set its own number in a failure message: about -109.3 for length,
            // -100.9 for deviation and -1 for angle, since the unused limits are -1.
            SCOPED_TRACE(limits.length + limits.deviation * 10 + limits.angle * 100);
            // Cutting over the whole parameter range yields a separate segment, so reversing it
            // leaves curve as it was for the forward run.
            const std::shared_ptr<Segment> reversed = curve->cut(0, 1);
            reversed->reverse();
            const std::vector<Point_2D> there = xy_of(
                *densify()->execute(path_of({ curve }), limits.length, limits.deviation, limits.angle, nullptr));
            const std::vector<Point_2D> back = xy_of(
                *densify()->execute(path_of({ reversed.get() }), limits.length, limits.deviation, limits.angle, nullptr));
            ASSERT_EQ(there.size(), back.size());
            ASSERT_GT(there.size(), 4u);
            for (std::size_t i = 0; i < there.size(); ++i)
                EXPECT_TRUE(same_bits(there[i], back[back.size() - 1 - i])) << i;
        }
    }
}

// A chord over angle a on radius r has sagitta r(1 - cos(a / 2)). With r = 10 and a deviation of
// 0.1 that gives cos(a / 2) = 0.99, the widest angle a piece may span.
TEST(Operator_densify, a_half_circle_within_a_deviation_gets_twelve_pieces_on_the_circle)
{
    const auto arc = half_circle();
    // theta = 2 acos(0.99) = 0.28308 rad: ceil(pi / 0.28308) = 12 pieces.
    const auto result = densify()->execute(path_of({ arc.get() }), off, 0.1, off, nullptr);
    const std::vector<Point_2D> xy = xy_of(*result);
    ASSERT_EQ(xy.size(), 13u);
    EXPECT_EQ(impl_of(*result).get_curve_count(), 0);
    // The end vertices must be the arc's own ends exactly; a tolerance is allowed for the computed
    // points, checked below.
    EXPECT_TRUE(xy.front() == arc->get_start_xy());
    EXPECT_TRUE(xy.back() == arc->get_end_xy());
    for (std::size_t i = 0; i < xy.size(); ++i) {
        EXPECT_NEAR(std::hypot(xy[i].x, xy[i].y), 10, 1e-12) << i;
        // Equal steps in angle, not merely points on the circle. At the last vertex atan2 gives pi
        // rather than -pi because the arc's end has a y that is not below zero.
        EXPECT_NEAR(std::atan2(xy[i].y, xy[i].x), pi * double(i) / 12, 1e-12) << i;
    }
    // The sagitta of each chord stays within the deviation.
    EXPECT_LE(10 * (1 - std::cos(pi / 24)), 0.1);
}

TEST(Operator_densify, an_angle_above_a_right_angle_acts_as_one)
{
    const auto arc = half_circle();
    const auto wide = densify()->execute(path_of({ arc.get() }), off, off, 3.0, nullptr);
    // A limit of pi / 2 cuts the half circle's sweep of pi into two pieces, so the single inserted
    // vertex sits at the top, (0, 10).
    const auto right = densify()->execute(path_of({ arc.get() }), off, off, pi / 2, nullptr);
    const std::vector<Point_2D> xy = xy_of(*wide);
    ASSERT_EQ(xy.size(), 3u);
    EXPECT_TRUE(xy_of(*right).size() == 3u && same_bits(xy[1], xy_of(*right)[1]));
    EXPECT_NEAR(xy[1].x, 0, 1e-12);
    EXPECT_NEAR(xy[1].y, 10, 1e-12);
}

TEST(Operator_densify, an_envelope_becomes_a_four_corner_polygon_split_only_when_a_side_is_too_long)
{
    const auto envelope = std::make_shared<Envelope>(0, 0, 10, 4);
    const auto whole = by_length()->execute(envelope, 20, nullptr);
    ASSERT_EQ(whole->get_type(), Geometry_type::Polygon);
    const std::vector<Point_2D> corners = xy_of(*whole);
    ASSERT_EQ(corners.size(), 4u);
    // The ring starts at the lower left corner and goes up first, clockwise, without repeating
    // that corner.
    EXPECT_TRUE(corners[0] == Point_2D(0, 0) && corners[1] == Point_2D(0, 4));
    EXPECT_TRUE(corners[2] == Point_2D(10, 4) && corners[3] == Point_2D(10, 0));

    // Sides of 10 take four pieces of 2.5, sides of 4 two of 2.
    const auto split = by_length()->execute(envelope, 3, nullptr);
    EXPECT_EQ(split->get_type(), Geometry_type::Polygon);
    EXPECT_EQ(xy_of(*split).size(), 12u);
    // Inserted vertices lie on the sides, so the area remains 10 * 4, and it is positive for this
    // clockwise ring.
    EXPECT_DOUBLE_EQ(split->calculate_area_2D(), 40);
}

// Even when nothing is split the result is a new Polyline, unlike a path of lines with nothing to
// split by, which returns as itself.
TEST(Operator_densify, lone_segments_become_polylines)
{
    const auto short_line = by_length()->execute(std::make_shared<Line>(0, 0, 1, 0), 5, nullptr);
    ASSERT_EQ(short_line->get_type(), Geometry_type::Polyline);
    EXPECT_EQ(xy_of(*short_line).size(), 2u);

    // Every limit off: a curve becomes one straight piece.
    const auto bezier = s_curve();
    // The curve is given once bare and once inside a path; both must lose their curve and end up
    // as the chord.
    for (const std::shared_ptr<Geometry>& input :
        { std::shared_ptr<Geometry>(bezier), std::shared_ptr<Geometry>(path_of({ bezier.get() })) }) {
        const auto straight = densify()->execute(input, off, off, off, nullptr);
        ASSERT_EQ(straight->get_type(), Geometry_type::Polyline);
        EXPECT_EQ(impl_of(*straight).get_curve_count(), 0);
        const std::vector<Point_2D> xy = xy_of(*straight);
        ASSERT_EQ(xy.size(), 2u);
        EXPECT_TRUE(xy[0] == Point_2D(0, 0) && xy[1] == Point_2D(10, 3));
    }
}

TEST(Operator_densify, bezier_pieces_lie_on_the_curve_within_every_limit)
{
    const auto bezier = s_curve();
    const auto by_length_result = densify()->execute(path_of({ bezier.get() }), 0.5, off, off, nullptr);
    const std::vector<Point_2D> xy = xy_of(*by_length_result);
    // The ends are 10.44 apart, so pieces of at most 0.5 need at least 21 of them, which makes 22
    // vertices.
    ASSERT_GT(xy.size(), 20u);
    for (std::size_t i = 1; i < xy.size(); ++i) {
        EXPECT_LE(std::hypot(xy[i].x - xy[i - 1].x, xy[i].y - xy[i - 1].y), 0.5);
        // Projects the vertex back onto the curve: t is the parameter of the nearest point, and a
        // vertex on the curve has no distance to it beyond rounding.
        const double t = bezier->get_closest_coordinate(xy[i], false);
        const Point_2D on = bezier->get_coord_2D(t);
        EXPECT_NEAR(std::hypot(on.x - xy[i].x, on.y - xy[i].y), 0, 1e-9) << i;
    }
    // A Bezier shrunk to a point has no direction: the angle limit must not
    // cut it forever.
    Cubic_bezier point_like;
    point_like.set_start_xy(1, 1);
    point_like.set_end_xy(1, 1);
    point_like.set_control_points({ 1, 1 }, { 1, 1 });
    // Both ends are kept although they coincide, so the answer is 2 vertices and not 1.
    EXPECT_EQ(xy_of(*densify()->execute(path_of({ &point_like }), off, off, 0.1, nullptr)).size(), 2u);
}

TEST(Operator_densify, z_is_interpolated_and_kept_when_nothing_is_split)
{
    Line line(get_vertex_description(1 << Semantics::position | 1 << Semantics::z));
    line.set_start_xy(0, 0);
    line.set_end_xy(10, 0);
    line.set_end_attribute(0, Semantics::z, 0, 0);
    line.set_end_attribute(1, Semantics::z, 0, 10);
    const std::shared_ptr<Geometry> input = path_of({ &line });

    const auto split = by_length()->execute(input, 3, nullptr);
    EXPECT_TRUE(split->has_attribute(Semantics::z));
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    EXPECT_EQ(z_of(*split), (std::vector<double> { 0, 2.5, 5, 7.5, 10 }));

    // No length limit and no curve: the input itself comes back.
    EXPECT_EQ(densify()->execute(input, off, 0.1, 0.1, nullptr), input);
    // Here zero acts as no limit, as a negative length does.
    EXPECT_EQ(densify()->execute(input, 0, off, off, nullptr), input);
}

TEST(Operator_densify, points_multipoints_and_empty_geometries_come_back_as_themselves)
{
    const std::shared_ptr<Geometry> point = std::make_shared<Point>(1, 2);
    const auto multipoint = std::make_shared<Multi_point>();
    multipoint->add(Point(1, 2));
    multipoint->add(Point(3, 4));
    const std::shared_ptr<Geometry> empty_line = std::make_shared<Polyline>();
    const std::shared_ptr<Geometry> empty_polygon = std::make_shared<Polygon>();
    const std::shared_ptr<Geometry> empty_envelope = std::make_shared<Envelope>();
    for (const std::shared_ptr<Geometry>& g :
        { point, std::shared_ptr<Geometry>(multipoint), empty_line, empty_polygon, empty_envelope }) {
        // Comparing shared pointers compares addresses, so an equal copy would fail this check.
        EXPECT_EQ(by_length()->execute(g, 1, nullptr), g);
        EXPECT_EQ(densify()->execute(g, 1, 1, 1, nullptr), g);
    }
}

TEST(Operator_densify, a_length_of_zero_is_refused_except_by_the_single_geometry_densify)
{
    const auto line = make_path(false, { { 0, 0 }, { 10, 0 } });
    // A cursor is used up as it is read, so each call gets a fresh one.
    const auto cursor = [&] { return std::make_shared<Simple_geometry_cursor>(std::shared_ptr<Geometry>(line)); };
    for (double length : { 0.0, -1.0 }) {
        // The refusal must come from execute itself: next() is not called here, so a check put off
        // until the first geometry would fail the test.
        EXPECT_THROW(densify()->execute(cursor(), length, 1, 1, nullptr), Invalid_argument_exception);
        EXPECT_THROW(by_length()->execute(cursor(), length, nullptr), Invalid_argument_exception);
        EXPECT_THROW(by_length()->execute(line, length, nullptr), Invalid_argument_exception);
    }
    EXPECT_NE(by_length()->execute(cursor(), nan, nullptr), nullptr);

    // Length off, deviation on: the arc is cut, the line copied as it is.
    const auto arc = half_circle();
    const Line tail(arc->get_end_xy().x, arc->get_end_xy().y, -10, -30);
    const auto result = densify()->execute(path_of({ arc.get(), &tail }), 0, 0.1, off, nullptr);
    const std::vector<Point_2D> xy = xy_of(*result);
    // The arc's 12 pieces fill indexes 0 to 12, and the tail adds its far end at 13. The tail is
    // 30 long but stays whole, as no length limit applies.
    ASSERT_EQ(xy.size(), 14u);
    EXPECT_TRUE(xy[12] == arc->get_end_xy() && xy[13] == Point_2D(-10, -30));
}

TEST(Operator_densify_local_cursor, streams_each_geometry_with_its_id)
{
    auto inputs = std::make_shared<Simple_geometry_cursor::Geometry_vector>();
    inputs->push_back(make_path(false, { { 0, 0 }, { 4, 0 } }));
    inputs->push_back(std::make_shared<Point>(5, 5));
    inputs->push_back(make_path(true, { { 0, 0 }, { 0, 4 }, { 4, 4 } }));
    const auto cursor = by_length()->execute(std::make_shared<Simple_geometry_cursor>(inputs), 2, nullptr);
    // The id is -1 until the first next(), and afterwards it is that of the geometry returned
    // last.
    EXPECT_EQ(cursor->get_geometry_id(), -1);
    EXPECT_EQ(xy_of(*cursor->next()).size(), 3u);
    EXPECT_EQ(cursor->get_geometry_id(), 0);
    // A point passes through as the same object but still takes its turn and its id.
    EXPECT_EQ(cursor->next(), (*inputs)[1]);
    EXPECT_EQ(cursor->get_geometry_id(), 1);
    // 4 + 4 + sqrt(32) in 2 + 2 + 3 pieces.
    EXPECT_EQ(xy_of(*cursor->next()).size(), 7u);
    EXPECT_EQ(cursor->get_geometry_id(), 2);
    EXPECT_EQ(cursor->next(), nullptr);

    const auto empty = densify()->execute(
        std::make_shared<Simple_geometry_cursor>(std::make_shared<Simple_geometry_cursor::Geometry_vector>()), 1, off,
        off, nullptr);
    EXPECT_EQ(empty->next(), nullptr);
    // The typed null pointer selects the cursor overload, which must refuse it at once.
    EXPECT_THROW(densify()->execute(std::shared_ptr<Geometry_cursor>(), 1, off, off, nullptr),
        Invalid_argument_exception);
}

// A type of its own, so an exception raised by the operator cannot pass for the tracker's.
struct Stop
{ };

// Throws on the call whose number is stored in the owner, counting them all.
struct Counting_tracker
{
    int calls = 0;
    // The count starts at 0 and goes up before it is compared, so -1 is not reached and nothing is
    // thrown.
    int throw_at = -1;
};

// The tracker's owner must hold a Counting_tracker, as the cast is unchecked. The throwing call is
// itself counted, and since later calls have moved past throw_at, it throws once unless the state
// is reset.
void count_and_maybe_throw(Shared_callback_ref* tracker)
{
    auto& state = *static_cast<Counting_tracker*>(tracker->owner.get());
    if (++state.calls == state.throw_at)
        throw Stop();
}

TEST(Operator_densify_local_cursor, a_throwing_tracker_ends_that_call_and_the_cursor_goes_on)
{
    const auto state = std::make_shared<Counting_tracker>();
    Progress_tracker tracker;
    tracker.owner = state;
    tracker.callback = count_and_maybe_throw;

    auto inputs = std::make_shared<Simple_geometry_cursor::Geometry_vector>();
    inputs->push_back(make_path(false, { { 0, 0 }, { 10, 0 } }));
    inputs->push_back(make_path(false, { { 0, 0 }, { 0, 10 } }));
    // Once per geometry, then before each inserted point: the third call
    // comes inside the first line's walk.
    state->throw_at = 3;
    const auto cursor = by_length()->execute(std::make_shared<Simple_geometry_cursor>(inputs), 3, &tracker);
    EXPECT_THROW(cursor->next(), Stop);
    const auto second = cursor->next();
    ASSERT_NE(second, nullptr);
    // The geometry that was interrupted has used up id 0 and is not tried again.
    EXPECT_EQ(cursor->get_geometry_id(), 1);
    EXPECT_EQ(xy_of(*second).size(), 5u);
    EXPECT_EQ(cursor->next(), nullptr);
    // The first line makes 3 calls, one for the geometry and two for points, the last of which
    // throws. The second makes 1 + 3, for its three inserted points.
    EXPECT_EQ(state->calls, 3 + 4);

    // The single-geometry form, through curves too.
    const auto arc = half_circle();
    const auto bezier = s_curve();
    for (const Segment* curve : std::vector<const Segment*> { arc.get(), bezier.get() }) {
        // The state is shared with the cursor part above, so its count has to restart for each
        // curve.
        state->calls = 0;
        state->throw_at = 2;
        EXPECT_THROW(densify()->execute(path_of({ curve }), 1, off, off, &tracker), Stop);
        EXPECT_EQ(state->calls, 2);
    }
}

// A result that would pass 2^31 - 1 vertices is refused before anything is
// allocated (an allocation of that size does not fail under overcommit: the
// process would be killed later).
TEST(Operator_densify, a_result_past_the_vertex_limit_is_refused_up_front)
{
    const auto line = make_path(false, { { 10, 10 }, { 20, 10 } });
    // 10 / 1e-16 asks for 1e17 pieces on a single edge.
    EXPECT_THROW(by_length()->execute(line, 1e-16, nullptr), Invalid_argument_exception);
    // Each segment alone fits, the three together do not.
    const auto three = make_path(false, { { 0, 0 }, { 1e9, 0 }, { 1e9, 1e9 }, { 0, 1e9 } });
    // Each side takes 1e9 / 1.2 = 8.3e8 pieces, but three make 2.5e9, past 2^31 - 1 = 2147483647,
    // so the check must add up the whole path.
    EXPECT_THROW(by_length()->execute(three, 1.2, nullptr), Invalid_argument_exception);
    // The two given sides need 1.43e9 pieces, which would fit. The closing diagonal of 1.414e9
    // adds about 1.01e9 and passes the limit, so it has to be counted as well.
    EXPECT_THROW(by_length()->execute(make_path(true, { { 0, 0 }, { 1e9, 0 }, { 1e9, 1e9 } }), 1.4, nullptr),
        Invalid_argument_exception);
    // Below that, a count the vertex storage cannot hold is refused by its
    // reserve, before allocating too.
    EXPECT_THROW(by_length()->execute(three, 2, nullptr), Bad_allocation);

    // The segment walk (a Z attribute), a lone line, an arc and a Bezier.
    Line with_z(get_vertex_description(1 << Semantics::position | 1 << Semantics::z));
    with_z.set_end_xy(1, 0);
    EXPECT_THROW(by_length()->execute(path_of({ &with_z }), 1e-12, nullptr), Invalid_argument_exception);
    EXPECT_THROW(by_length()->execute(std::make_shared<Line>(0, 0, 1, 0), 1e-12, nullptr), Invalid_argument_exception);
    // The temporary arc lives until the end of the whole statement, so its raw pointer stays valid
    // through path_of. Its length of 31.4 would take about 3.1e10 pieces.
    EXPECT_THROW(by_length()->execute(path_of({ half_circle().get() }), 1e-9, nullptr), Invalid_argument_exception);
    EXPECT_THROW(by_length()->execute(path_of({ s_curve().get() }), 1e-9, nullptr), Invalid_argument_exception);
    // One side takes 7.1e8 pieces and would fit; the four together need 2.86e9.
    EXPECT_THROW(by_length()->execute(std::make_shared<Envelope>(0, 0, 1e9, 1e9), 1.4, nullptr),
        Invalid_argument_exception);
}

TEST(Operator_densify, closed_segments_are_cut_in_their_own_direction)
{
    // A zero-length Line has nothing to cut.
    const auto degenerate = by_length()->execute(std::make_shared<Line>(1, 1, 1, 1), 0.5, nullptr);
    EXPECT_EQ(xy_of(*degenerate).size(), 2u);
    // A full circle has no lower end: the sign of its sweep orients it.
    for (double sweep : { 2 * pi, -2 * pi }) {
        auto circle = std::make_shared<Elliptic_arc>();
        circle->construct_from_center_angles(1, 1, { 0, 0 }, 0, sweep, 0);
        circle->set_end_xy(1, 0); // closed exactly, not one rounding away
        const std::vector<Point_2D> xy = xy_of(*densify()->execute(circle, off, off, 0.5, nullptr));
        // 2 pi / 0.5: 13 pieces.
        ASSERT_EQ(xy.size(), 14u);
        // The result is a polyline, so the start is stored again at the end: 13 pieces, 14
        // vertices.
        EXPECT_TRUE(xy.front() == xy.back());
        // From (1, 0) the first step turns by 2 pi / 13, upwards for a positive sweep and
        // downwards for a negative one.
        EXPECT_EQ(xy[1].y > 0, sweep > 0);
    }
    // So has a closed Bezier: the turn of its control points does, and run
    // the other way it gets the same points.
    auto loop = std::make_shared<Cubic_bezier>();
    loop->set_start_xy(0, 0);
    loop->set_end_xy(0, 0);
    loop->set_control_points({ 4, -2 }, { 4, 2 });
    const std::vector<Point_2D> there = xy_of(*by_length()->execute(loop, 0.5, nullptr));
    // Reverses the loop in place, after the forward points have been copied out.
    loop->reverse();
    const std::vector<Point_2D> back = xy_of(*by_length()->execute(loop, 0.5, nullptr));
    ASSERT_GT(there.size(), 8u);
    ASSERT_EQ(there.size(), back.size());
    // The curve leaves (0, 0) towards its first control point (4, -2), so the first inserted
    // vertex lies below the axis.
    EXPECT_LT(there[1].y, 0);
    for (std::size_t i = 0; i < there.size(); ++i)
        EXPECT_TRUE(same_bits(there[i], back[back.size() - 1 - i])) << i;
}

} // namespace
