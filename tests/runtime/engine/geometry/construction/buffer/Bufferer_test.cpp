// The planar buffer: its parameters, the circle template and arcs, and the
// buffers of every geometry type on shapes whose result is known.
#include "geometry/construction/buffer/Bufferer.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/overlay/dissolve.h"
#include "geometry/segments/Line.h"
#include "geometry/simplify/simplify_geometry.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/topology/calculate_tolerance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace Bufferer_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;

constexpr double pi = 3.14159265358979323846;
const double nan = std::numeric_limits<double>::quiet_NaN();

std::shared_ptr<Geometry> buffer(const std::shared_ptr<Geometry>& g, double d, int n = 96, double deviation = nan)
{
    return Bufferer::Buffer(g, nullptr, n, nullptr, d, deviation);
}

const Multi_path_impl& rings(const Geometry& g)
{
    return static_cast<const Multi_path_impl&>(*g.get_impl());
}

// The largest and smallest distance of the vertices from a centre.
std::pair<double, double> radii(const Geometry& g, const Point_2D& c)
{
    double low = 1e300;
    double high = 0.0;
    for (int i = 0, n = g.get_impl()->get_point_count(); i < n; ++i) {
        const Point_2D p = g.get_impl()->get_xy(i);
        const double d = std::hypot(p.x - c.x, p.y - c.y);
        low = std::min(low, d);
        high = std::max(high, d);
    }
    return { low, high };
}

Bufferer make(double distance, double deviation, int n)
{
    return Bufferer(nullptr, nullptr, distance, deviation, n, Envelope_2D(0, 0, 1, 1));
}

TEST(Bufferer, circle_templates_and_their_vertex_counts)
{
    for (const auto& [n, size] : std::vector<std::pair<int, int>> {
             { 12, 12 }, { 13, 16 }, { 14, 16 }, { 15, 16 }, { 16, 16 }, { 50, 52 }, { 96, 96 } }) {
        SCOPED_TRACE(n);
        Bufferer b = make(1.0, 1e-9, n);
        b.build_circle_template();
        const auto& t = b.circle_template();
        ASSERT_EQ(int(t.size()), size);
        EXPECT_EQ(t[0], Point_2D(1, 0));
        const int q = size / 4;
        for (int i = 0; i < q; ++i) {
            // The quadrants are mirrors of the first, bit for bit.
            EXPECT_EQ(t[std::size_t(q + i)], Point_2D(-(-t[std::size_t(i)].y), -t[std::size_t(i)].x));
            EXPECT_EQ(t[std::size_t(2 * q + i)], Point_2D(-t[std::size_t(i)].x, -t[std::size_t(i)].y));
            EXPECT_EQ(t[std::size_t(3 * q + i)], Point_2D(-t[std::size_t(i)].y, t[std::size_t(i)].x));
        }
        // Clockwise from east.
        EXPECT_LT(t[1].y, 0.0);
    }
}

TEST(Bufferer, arcs_never_repeat_a_template_point_at_their_ends)
{
    Bufferer b = make(1.0, 1e-9, 12);
    std::vector<Point_2D> path { { 1, 0 } };
    // A quarter turn from east to south: exactly two template points lie
    // strictly inside it.
    b.add_arc(path, Point_2D(0, 0), Point_2D(1, 0), Point_2D(0, -1), true);
    ASSERT_EQ(path.size(), 4u);
    EXPECT_NEAR(path[1].x, std::cos(pi / 6), 1e-15);
    EXPECT_NEAR(path[1].y, -std::sin(pi / 6), 1e-15);
    EXPECT_EQ(path[3], Point_2D(0, -1));
}

// The template points strictly between the ends' angles, clockwise, as
// atan2 places the ends along the template: the arc's points but for its
// end, the first and the last left out when within ten times the
// tolerance of their end.
std::vector<Point_2D> arc_by_angles(
    const std::vector<Point_2D>& circle, double r, const Point_2D& c, const Point_2D& from, const Point_2D& to)
{
    const int size = int(circle.size());
    const double s = (pi / 2.0) / (size / 4);
    const double reach = 10.0 * calculate_tolerance(nullptr, Envelope_2D(0, 0, 1, 1), true);
    const auto position = [&](const Point_2D& p) {
        double a = std::atan2((p.y - c.y) / r, (p.x - c.x) / r) / s;
        if (a < 0.0)
            a += size;
        return size - a;
    };
    const auto point = [&](long j) {
        const Point_2D& e = circle[std::size_t(((j % size) + size) % size)];
        return c + Point_2D(e.x * r, e.y * r);
    };
    const auto near = [&](const Point_2D& a, const Point_2D& b) { return std::hypot(a.x - b.x, a.y - b.y) < reach; };
    const double i_from = position(from);
    double i_to = position(to);
    if (i_from > i_to)
        i_to += size;
    long first = long(std::ceil(i_from));
    if (near(point(first), from))
        first = long(i_from) + 1;
    long last = long(i_to);
    if (near(point(last), to))
        --last;
    std::vector<Point_2D> points;
    for (long j = first; j <= last; ++j)
        points.push_back(point(j));
    return points;
}

TEST(Bufferer, arcs_take_the_template_points_between_their_ends_angles)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const int n : { 12, 32, 96, 1000 }) {
        Bufferer b = make(1.0, 1e-12, n);
        b.build_circle_template();
        const std::vector<Point_2D>& circle = b.circle_template();
        const int size = int(circle.size());
        const double s = 2.0 * pi / size;
        const Point_2D c(0.25, -0.5);
        // Ends anywhere, on template points, and a hair to either side of
        // them (inside and outside the reach that drops a point), with arcs
        // from nearly nothing to nearly the full circle.
        const auto end_at = [&](double angle) { return c + Point_2D(std::cos(angle), std::sin(angle)); };
        const auto on_template = [&](int j) { return c + circle[std::size_t(j % size)]; };
        for (int i = 0; i < 3000; ++i) {
            const int j = int(unit(random) * size);
            const double hair = (unit(random) < 0.5 ? -1.0 : 1.0) * std::pow(10.0, -3.0 - 12.0 * unit(random));
            Point_2D from;
            switch (i % 4) {
            case 0:
                from = end_at(2.0 * pi * unit(random));
                break;
            case 1:
                from = on_template(j);
                break;
            default:
                from = end_at(-j * s + hair);
            }
            const double from_angle = std::atan2(from.y - c.y, from.x - c.x);
            const double sweep = i % 3 == 0 ? std::pow(10.0, -12.0 * unit(random)) : 2.0 * pi * unit(random);
            const Point_2D to = i % 5 == 0 ? on_template(j + 1 + int(unit(random) * size))
                                           : end_at(from_angle - (i % 7 == 0 ? 2.0 * pi - sweep : sweep));
            std::vector<Point_2D> arc;
            b.add_arc(arc, c, from, to, false);
            SCOPED_TRACE(testing::Message() << n << " " << i);
            EXPECT_EQ(arc, arc_by_angles(circle, 1.0, c, from, to));
        }
    }
}

TEST(Bufferer, a_point_becomes_one_circle_of_the_resolved_vertex_count)
{
    struct Case
    {
        int n;
        double deviation;
        int vertices;
        double expected_deviation;
    };
    const double r = 10.0;
    for (const Case& c :
        std::vector<Case> { { 96, nan, 96, r * (1 - std::cos(pi / 96)) }, { 0, nan, 96, r * (1 - std::cos(pi / 96)) },
            { 5, nan, 12, r * (1 - std::cos(pi / 12)) }, { 96, 6.0, 12, r * (1 - std::cos(pi / 12)) } }) {
        SCOPED_TRACE(c.n);
        const auto circle = buffer(std::make_shared<Point>(3, 4), r, c.n, c.deviation);
        ASSERT_EQ(circle->get_type(), Geometry_type::Polygon);
        EXPECT_EQ(rings(*circle).get_path_count(), 1);
        EXPECT_EQ(circle->get_impl()->get_point_count(), c.vertices);
        const auto [low, high] = radii(*circle, Point_2D(3, 4));
        EXPECT_NEAR(high, r, 1e-12);
        EXPECT_NEAR(low, r, 1e-12);
        EXPECT_GT(circle->calculate_area_2D(), 0.0);
        Bufferer b = make(r, c.deviation, c.n);
        EXPECT_NEAR(b.max_deviation(), c.expected_deviation, 1e-15);
        double at = -1.0;
        EXPECT_EQ(circle->get_impl()->get_is_known_simple(0.0, at), 2);
    }
}

TEST(Bufferer, refuses_what_it_cannot_buffer)
{
    for (const auto& [g, d, deviation] :
        std::vector<std::tuple<std::shared_ptr<Geometry>, double, double>> { { nullptr, 1.0, nan },
            { std::make_shared<Point>(1, 1), 1.0, -1.0 }, { std::make_shared<Point>(1, 1), nan, nan } }) {
        try {
            Bufferer::Buffer(g, nullptr, 96, nullptr, d, deviation);
            ADD_FAILURE() << "no exception";
        } catch (const Common::Invalid_argument_exception& e) {
            EXPECT_EQ(e.message(), "Geometry::Bufferer::Buffer");
        }
    }
}

TEST(Bufferer, trivial_cases)
{
    const auto polygon = read_xml_operand("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    EXPECT_EQ(buffer(polygon, 0.0), polygon);
    for (const char* text : { "POINT (1 1)", "LINESTRING (0 0, 5 5)", "MULTIPOINT ((1 1), (2 2))" }) {
        SCOPED_TRACE(text);
        for (const double d : { 0.0, -1.0, 1e-20 }) {
            const auto result = buffer(read_xml_operand(text), d);
            EXPECT_EQ(result->get_type(), Geometry_type::Polygon);
            EXPECT_TRUE(result->is_empty());
        }
    }
    EXPECT_TRUE(buffer(std::make_shared<Polyline>(), 1.0)->is_empty());
    // Three equal points: one circle.
    const auto three = buffer(read_xml_operand("MULTIPOINT ((1 1), (1 1), (1 1))"), 2.0);
    EXPECT_EQ(rings(*three).get_path_count(), 1);
    EXPECT_EQ(three->get_impl()->get_point_count(), 96);
}

// Circles that reach no other keep their own rings; those that meet are
// united, and equal points give one circle.
TEST(Bufferer, multipoint_circles_are_united_where_they_meet)
{
    const double d = 2.0;
    const auto result = buffer(read_xml_operand("MULTIPOINT ((0 0), (20 0), (40 40), (3 0), (40 40))"), d);
    const Multi_path_impl& out = rings(*result);
    ASSERT_EQ(out.get_path_count(), 3);
    const double circle = buffer(read_xml_operand("POINT (0 0)"), d)->calculate_area_2D();
    const double pair = buffer(read_xml_operand("MULTIPOINT ((0 0), (3 0))"), d)->calculate_area_2D();
    EXPECT_LT(pair, 2 * circle);
    EXPECT_NEAR(result->calculate_area_2D(), pair + 2 * circle, 1e-9);
    Non_simple_result report;
    EXPECT_EQ(is_simple_planar(*result, nullptr, false, &report, nullptr), 2) << report.reason;
    double at = -1.0;
    EXPECT_EQ(result->get_impl()->get_is_known_simple(0.0, at), 2);
}

TEST(Bufferer, envelopes_are_rounded_or_shrunk)
{
    const double d = 1.0;
    const auto grown = buffer(std::make_shared<Envelope>(0, 0, 4, 2), d);
    EXPECT_NEAR(grown->calculate_area_2D(), 8 + 2 * (4 + 2) * d + pi * d * d, 0.01);
    Envelope_2D e;
    grown->query_envelope_2D(e);
    EXPECT_EQ(e.xmin, -1.0);
    EXPECT_EQ(e.ymax, 3.0);
    const auto shrunk = buffer(std::make_shared<Envelope>(0, 0, 4, 3), -d);
    EXPECT_DOUBLE_EQ(shrunk->calculate_area_2D(), 2.0);
    EXPECT_TRUE(buffer(std::make_shared<Envelope>(0, 0, 4, 1.5), -d)->is_empty());
    // Flat envelopes are buffered as their segment or point.
    EXPECT_NEAR(buffer(std::make_shared<Envelope>(0, 0, 4, 0), d)->calculate_area_2D(), 8 + pi, 0.01);
    EXPECT_NEAR(buffer(std::make_shared<Envelope>(2, 2, 2, 2), d)->calculate_area_2D(), pi, 0.01);
}

TEST(Bufferer, a_segment_becomes_a_stadium)
{
    const auto stadium = buffer(std::make_shared<Line>(0, 0, 10, 0), 2.0);
    ASSERT_EQ(stadium->get_type(), Geometry_type::Polygon);
    EXPECT_EQ(rings(*stadium).get_path_count(), 1);
    EXPECT_NEAR(stadium->calculate_area_2D(), 40 + pi * 4, 0.01);
    Envelope_2D e;
    stadium->query_envelope_2D(e);
    EXPECT_EQ(e.ymin, -2.0);
    EXPECT_EQ(e.ymax, 2.0);
    EXPECT_NEAR(e.xmin, -2.0, 1e-12);
    EXPECT_NEAR(e.xmax, 12.0, 1e-12);
}

TEST(Bufferer, a_closed_path_is_buffered_on_both_sides)
{
    auto square = std::make_shared<Polyline>();
    auto& path = static_cast<Multi_path_impl&>(*square->get_impl());
    path.start_path(0, 0);
    path.line_to(0, 10);
    path.line_to(10, 10);
    path.line_to(10, 0);
    path.close_path(0);
    const auto frame = buffer(square, 1.0);
    const Multi_path_impl& result = rings(*frame);
    ASSERT_EQ(result.get_path_count(), 2);
    EXPECT_NEAR(frame->calculate_area_2D(), 144 - 4 + pi - 64, 0.01);
    EXPECT_DOUBLE_EQ(result.calculate_ring_area_2D(1), -64.0);
}

TEST(Bufferer, path_groups_join_on_exact_equality_only)
{
    const auto joined = buffer(read_xml_operand("MULTILINESTRING ((0 0, 10 0), (10 0, 10 10))"), 1.0);
    const auto apart = buffer(read_xml_operand("MULTILINESTRING ((0 0, 10 0), (10 1e-9, 10 10))"), 1.0);
    EXPECT_EQ(rings(*joined).get_path_count(), 1);
    EXPECT_EQ(rings(*apart).get_path_count(), 1);
    // Two stadiums less what they share at the corner (a disc and the
    // inner square), whether the paths were joined or united.
    EXPECT_NEAR(joined->calculate_area_2D(), 39 + 5 * pi / 4, 0.01);
    EXPECT_NEAR(apart->calculate_area_2D(), 39 + 5 * pi / 4, 0.01);
}

// The sides of a square as paths out of order, some reversed: made simple
// together, they give the frame of the closed square, strongly simple, with
// no trace of caps at the corners; a side apart adds its own stadium.
TEST(Bufferer, paths_in_no_order_are_buffered_together)
{
    const auto sides = buffer(
        read_xml_operand("MULTILINESTRING ((10 10, 10 0), (0 0, 0 10), (10 0, 0 0), (10 10, 0 10), (30 0, 40 0))"),
        1.0);
    const Multi_path_impl& result = rings(*sides);
    ASSERT_EQ(result.get_path_count(), 3);
    EXPECT_NEAR(sides->calculate_area_2D(), 144 - 4 + pi - 64 + 20 + pi, 0.01);
    Non_simple_result report;
    EXPECT_EQ(is_simple_planar(*sides, nullptr, false, &report, nullptr), 2) << report.reason;
    // Every vertex of the frame lies on its inner square or 1 from the square.
    for (int i = 0; i < result.get_point_count(); ++i) {
        const Point_2D p = result.get_xy(i);
        const double dx = std::fabs(p.x - 5);
        const double dy = std::fabs(p.y - 5);
        if (p.x < 20) {
            EXPECT_TRUE(std::fabs(std::max(dx, dy) - 4) < 1e-9
                || std::fabs(std::hypot(std::max(dx - 5, 0.0), std::max(dy - 5, 0.0)) - 1) < 1e-9)
                << p.x << " " << p.y;
        }
    }
}

// Four paths meeting at one point are linked the straightest way through
// it: a cross of two stadiums, with no cap or loop left at the junction.
TEST(Bufferer, paths_at_a_junction_go_on_straight)
{
    const auto cross
        = buffer(read_xml_operand("MULTILINESTRING ((5 0, 0 0), (5 -5, 5 0), (5 0, 10 0), (5 5, 5 0))"), 1.0);
    EXPECT_EQ(rings(*cross).get_path_count(), 1);
    EXPECT_NEAR(cross->calculate_area_2D(), 2 * (20 + pi) - 4, 0.01);
    Non_simple_result report;
    EXPECT_EQ(is_simple_planar(*cross, nullptr, false, &report, nullptr), 2) << report.reason;
}

// A long path that runs back and forth over one segment and crosses
// itself: its one raw curve, made simple once, is the stadium of the
// segment with the crossing bar's.
TEST(Bufferer, a_path_retracing_itself_gives_the_buffer_of_its_segments)
{
    auto path = std::make_shared<Polyline>();
    auto& impl = static_cast<Multi_path_impl&>(*path->get_impl());
    impl.start_path(0, 0);
    for (int i = 0; i < 20; ++i) {
        impl.line_to(10, 0);
        impl.line_to(0, 0);
    }
    impl.line_to(5, 0);
    impl.line_to(5, 5);
    impl.line_to(5, -5);
    const auto result = buffer(path, 1.0);
    EXPECT_EQ(rings(*result).get_path_count(), 1);
    EXPECT_NEAR(result->calculate_area_2D(), 2 * (20 + pi) - 4, 0.01);
    Non_simple_result report;
    EXPECT_EQ(is_simple_planar(*result, nullptr, false, &report, nullptr), 2) << report.reason;
}

TEST(Bufferer, holes_vanish_or_grow)
{
    const auto polygon = read_xml_operand("POLYGON ((0 0, 0 20, 20 20, 20 0, 0 0), (5 5, 15 5, 15 6, 5 6, 5 5))");
    // Growing by 1 closes the hole, 1 high.
    const auto grown = buffer(polygon, 1.0);
    EXPECT_EQ(rings(*grown).get_path_count(), 1);
    EXPECT_NEAR(grown->calculate_area_2D(), 484 - 4 + pi, 0.01);
    // Shrinking by 1 grows the hole by 1 all around.
    const auto shrunk = buffer(polygon, -1.0);
    EXPECT_EQ(rings(*shrunk).get_path_count(), 2);
    EXPECT_NEAR(shrunk->calculate_area_2D(), 324 - (10 + 22 + pi), 0.01);
    Non_simple_result report;
    EXPECT_EQ(is_simple_planar(*shrunk, nullptr, false, &report, nullptr), 2) << report.reason;
    // A wide hole shrinks by 1 on each side into an exact square, an L-shaped
    // one into the L 1 in from its sides, with a quarter circle cut at its
    // inner corner.
    const auto holed = read_xml_operand("POLYGON ((0 0, 0 40, 20 40, 20 0, 0 0), (5 5, 15 5, 15 15, 5 15, 5 5), "
                                        "(5 20, 15 20, 15 25, 10 25, 10 35, 5 35, 5 20))");
    const auto thinned = buffer(holed, 1.0);
    const Multi_path_impl& out = rings(*thinned);
    ASSERT_EQ(out.get_path_count(), 3);
    EXPECT_GT(out.calculate_ring_area_2D(0), 0.0);
    std::vector<double> holes { out.calculate_ring_area_2D(1), out.calculate_ring_area_2D(2) };
    std::sort(holes.begin(), holes.end());
    EXPECT_DOUBLE_EQ(holes[0], -64.0);
    const double l_shape = 8 * 3 + 3 * 10 + 1 - pi / 4;
    EXPECT_NEAR(holes[1], -l_shape, 0.01);
    EXPECT_NEAR(thinned->calculate_area_2D(), 800 + 2 * 60 + pi - 64 - l_shape, 0.01);
    EXPECT_EQ(is_simple_planar(*thinned, nullptr, false, &report, nullptr), 2) << report.reason;
}

TEST(Bufferer, parts_are_united_and_a_convex_ring_skips_the_topology)
{
    const auto two = read_xml_operand("MULTIPOLYGON (((0 0, 0 2, 2 2, 2 0, 0 0)), ((3 0, 3 2, 5 2, 5 0, 3 0)))");
    const auto united = buffer(two, 1.0);
    EXPECT_EQ(rings(*united).get_path_count(), 1);

    const auto triangle = read_xml_operand("POLYGON ((0 0, 0 10, 10 0, 0 0))");
    const auto rounded = buffer(triangle, 1.0);
    EXPECT_EQ(rings(*rounded).get_path_count(), 1);
    double at = -1.0;
    EXPECT_EQ(rounded->get_impl()->get_is_known_simple(0.0, at), 1);
    EXPECT_EQ(at, 0.0);
    EXPECT_NEAR(rounded->calculate_area_2D(), 50 + (20 + std::sqrt(200.0)) + pi, 0.01);
}

TEST(Bufferer, an_l_shape_grows_around_its_notch)
{
    const auto l_shape = read_xml_operand("POLYGON ((0 0, 0 10, 2 10, 2 2, 10 2, 10 0, 0 0))");
    const auto grown = buffer(l_shape, 1.0);
    EXPECT_EQ(rings(*grown).get_path_count(), 1);
    Non_simple_result report;
    EXPECT_EQ(is_simple_planar(*grown, nullptr, false, &report, nullptr), 2) << report.reason;
    // The L's area, its outline (40 long) moved out by 1, five rounded
    // quarter corners, less the square where the strips overlap at the
    // inner corner.
    EXPECT_NEAR(grown->calculate_area_2D(), 36 + 40 + 5 * pi / 4 - 1, 0.01);
}

// A notch narrower than the disc is filled: its vertices leave before the
// offset, and the outline is the one of the square without it, up to the
// chords.
TEST(Bufferer, a_narrow_notch_is_filled)
{
    const auto notched = read_xml_operand("POLYGON ((0 0, 0 10, 4.9 10, 5 8, 5.1 10, 10 10, 10 0, 0 0))");
    const auto plain = read_xml_operand("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    for (const double d : { 1.0, 3.0 }) {
        SCOPED_TRACE(d);
        const auto a = buffer(notched, d);
        const auto b = buffer(plain, d);
        EXPECT_EQ(rings(*a).get_path_count(), 1);
        Bufferer parameters = make(d, nan, 96);
        EXPECT_NEAR(a->calculate_area_2D(), b->calculate_area_2D(), 40 * parameters.max_deviation());
    }
}

// Outlines that keep clear of themselves skip the topology: what comes back
// is vertex for vertex what the topology makes of the raw curve.
TEST(Bufferer, a_plainly_simple_outline_is_what_the_topology_would_give)
{
    const auto same_as_topology = [](const std::shared_ptr<Geometry>& g, double d, const Geometry& ring, bool reduce) {
        Envelope_2D extent;
        g->query_loose_envelope_2D(extent);
        extent.inflate(d, d);
        Bufferer bufferer(nullptr, nullptr, d, nan, 96, extent);
        auto curve = std::make_shared<Polyline>();
        bufferer.offset_path(rings(ring), 0, static_cast<Multi_path_impl&>(*curve->get_impl()), reduce, 1);
        const auto expected
            = dissolve_with_topology(curve, true, true, nullptr, calculate_tolerance(0.0, extent, true));
        const auto result = buffer(g, d);
        ASSERT_EQ(result->get_impl()->get_point_count(), expected->get_impl()->get_point_count());
        EXPECT_EQ(rings(*result).get_path_count(), 1);
        EXPECT_EQ(rings(*expected).get_path_count(), 1);
        for (int i = 0, n = result->get_impl()->get_point_count(); i < n; ++i)
            ASSERT_EQ(result->get_impl()->get_xy(i), expected->get_impl()->get_xy(i)) << i;
        double at = -1.0;
        EXPECT_EQ(result->get_impl()->get_is_known_simple(0.0, at), 1);
    };
    {
        SCOPED_TRACE("an L-shaped ring");
        const auto l_shape = read_xml_operand("POLYGON ((0 0, 0 10, 2 10, 2 2, 10 2, 10 0, 0 0))");
        same_as_topology(l_shape, 0.5, *l_shape, true);
    }
    {
        SCOPED_TRACE("a zig-zag of long segments, there and back");
        const auto zigzag = read_xml_operand("LINESTRING (0 0, 10 5, 20 0, 30 5, 40 0)");
        auto loop = read_xml_operand("LINESTRING (40 0, 30 5, 20 0, 10 5, 0 0, 10 5, 20 0, 30 5)");
        static_cast<Multi_path_impl&>(*loop->get_impl()).close_path(0);
        same_as_topology(zigzag, 1.0, *loop, false);
    }
}

// A path without vertices has no position to draw a circle round, first or
// last (where its start is the end of the positions) and either way round:
// its offset is nothing, and nothing is read for it.
TEST(Bufferer, the_offset_of_a_path_without_vertices_is_nothing)
{
    Bufferer bufferer = make(1.0, 0.01, 96);
    for (const int at : { 0, -1 }) {
        Polyline paths;
        paths.start_path(0, 0);
        paths.line_to(4, 0);
        auto& impl = static_cast<Multi_path_impl&>(*paths.get_impl());
        impl.insert_path(at, nullptr, 0, 0, true);
        const int empty = at == 0 ? 0 : 1;
        ASSERT_EQ(impl.get_path_size(empty), 0);
        for (const int direction : { 1, -1 }) {
            Polyline out;
            bufferer.offset_path(impl, empty, static_cast<Multi_path_impl&>(*out.get_impl()), true, direction);
            EXPECT_TRUE(out.is_empty()) << at << " " << direction;
        }
    }
}

} // namespace Bufferer_test
