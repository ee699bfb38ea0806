/*
 * Checks the difference and symmetric difference operators, from single points up to polygons. The
 * helpers wrap the single-pair form of execute, while one test drives the cursor form. Many checks
 * compare shared pointers, because an operand that loses nothing must come back as the same
 * object. Where a new geometry is built, the tests compare its points in order, or its length or
 * area. Two checks use a second route to the answer: many points against the same points one by
 * one, and a line minus an area against the topological overlay.
 */
#include "geometry/operators/difference/Operator_difference.h"
#include "geometry/operators/difference/Operator_symmetric_difference.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/overlay/topological_overlay.h"
#include "geometry/segments/Line.h"
#include "geometry/support/Xml_operand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Operator_difference_test {

using namespace Vexa_runtimecore::Geometry;

using Operand = std::shared_ptr<Geometry>;

// Despite its name it goes through read_xml_operand; the texts passed in are well-known text.
Operand wkt(const char* text)
{
    return read_xml_operand(text);
}

const auto& difference_operator = *Operator_difference::local();
const auto& symmetric_operator = *Operator_symmetric_difference::local();

Operand difference(const Operand& a, const Operand& b)
{
    return difference_operator.execute(a, b, nullptr, nullptr);
}

Operand symmetric_difference(const Operand& a, const Operand& b)
{
    return symmetric_operator.execute(a, b, nullptr, nullptr);
}

// Accepts only a Point or a Multi_point, as the second cast is unchecked. An empty point gives an
// empty list, and the order of the vertices is kept, so comparing two lists also compares order.
std::vector<Point_2D> points_of(const Geometry& g)
{
    std::vector<Point_2D> points;
    if (g.get_type() == Geometry_type::Point) {
        if (!g.is_empty())
            points.push_back(static_cast<const Point&>(g).get_xy());
        return points;
    }
    const auto& multi = static_cast<const Multi_point&>(g);
    for (int i = 0; i < multi.get_point_count(); ++i)
        points.push_back(multi.get_xy(i));
    return points;
}

TEST(Operator_difference, points_are_subtracted_point_by_point)
{
    // The tolerance of these extents is about 1e-13 to 1e-12; d is sqrt(2)
    // times it.
    const Operand segment = std::make_shared<Line>(0, 0, 10, 0);
    // removed tells whether the subtractor covers the point. Either way the result is of type
    // Point: empty when covered, the input object itself when not.
    struct Case
    {
        const char* point;
        Operand subtractor;
        bool removed;
    };
    // The cases come in near and far pairs: an offset of 1e-13 or 1e-12 counts as touching, while
    // 1e-5 and more does not. Boundaries of envelopes and polygons cover a point that lies on
    // them, and a point in a hole survives.
    const Case cases[] = {
        { "POINT (1 1)", wkt("POINT (1 1.0000000000001)"), true },
        { "POINT (1 1)", wkt("POINT (1 1.00001)"), false },
        { "POINT (1 1)", wkt("MULTIPOINT ((5 5), (1 1.0000000000001))"), true },
        { "POINT (1 1)", wkt("MULTIPOINT ((5 5), (1 1.01))"), false },
        { "POINT (10 5)", std::make_shared<Envelope>(0, 0, 10, 10), true },
        { "POINT (10.001 5)", std::make_shared<Envelope>(0, 0, 10, 10), false },
        { "POINT (5 0.000000000001)", wkt("LINESTRING (0 0, 10 0, 10 10)"), true },
        { "POINT (10.000000000001 10)", wkt("LINESTRING (0 0, 10 0, 10 10)"), true },
        { "POINT (5 0.1)", wkt("LINESTRING (0 0, 10 0, 10 10)"), false },
        { "POINT (5 0)", segment, true },
        { "POINT (5 1)", segment, false },
        { "POINT (5 5)", wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))"), true },
        { "POINT (10 5)", wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))"), true },
        { "POINT (5 5)", wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0), (4 4, 6 4, 6 6, 4 6, 4 4))"), false },
    };
    for (const Case& c : cases) {
        const Operand point = wkt(c.point);
        const Operand result = difference(point, c.subtractor);
        // A removed point still leaves a Point, not a null pointer or a geometry of another type.
        ASSERT_EQ(result->get_type(), Geometry_type::Point) << c.point;
        if (c.removed)
            EXPECT_TRUE(result->is_empty()) << c.point << " minus " << write_xml_result(*c.subtractor);
        else
            EXPECT_EQ(result, point) << c.point << " minus " << write_xml_result(*c.subtractor);
    }
}

TEST(Operator_difference, a_multipoint_loses_the_covered_vertices_and_keeps_the_others_with_their_attributes)
{
    // The z values differ from point to point, so a survivor can be recognised by its z and not
    // only by its position.
    const Operand points = wkt("MULTIPOINT Z ((1 1 7), (5 5 8), (20 20 9), (10 3 10))");
    const Operand unchanged = difference(points, std::make_shared<Envelope>(30, 30, 40, 40));
    EXPECT_EQ(unchanged, points);
    // This envelope overlaps the extent of the points but holds none of them: x from 2 to 4 falls
    // between the points at 1 and 5. The input object must come back even though its extent alone
    // could not settle the question.
    EXPECT_EQ(difference(points, std::make_shared<Envelope>(2, 2, 4, 30)), points);

    const Operand square = wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    // The envelope and the polygon of the same shape must agree. Three points go, among them (10,
    // 3), which lies on the edge; only (20, 20) with z = 9 is left.
    for (const Operand& subtractor : { square, Operand(std::make_shared<Envelope>(0, 0, 10, 10)) }) {
        const Operand left = difference(points, subtractor);
        ASSERT_EQ(left->get_type(), Geometry_type::Multi_point);
        const auto& survivors = static_cast<const Multi_point&>(*left);
        ASSERT_EQ(survivors.get_point_count(), 1);
        EXPECT_EQ(survivors.get_xyz(0).z, 9.0);
    }
    const Operand without_one = difference(points, wkt("POINT (5 5)"));
    // Removing a vertex from the middle keeps the rest in their input order.
    EXPECT_EQ(points_of(*without_one), (std::vector<Point_2D> { { 1, 1 }, { 20, 20 }, { 10, 3 } }));
}

// Enough points against a polygon of enough segments are located through a
// segment tree on a copy of the polygon: the same points go as when each is
// subtracted alone, on the vertices and edges of the outer ring and of a
// hole and a hair either side of them, and the caller's polygon gets no tree.
TEST(Operator_difference, many_points_lose_the_same_vertices_as_each_point_alone)
{
    // Builds a star of 48 corners at radii 100 and 60 in turn, running clockwise because the angle
    // is negative. The index runs to 48 and wraps with % 48, so the last point repeats the first
    // and closes the ring.
    std::string ring = "POLYGON ((";
    for (int i = 0; i <= 48; ++i) {
        const double angle = -6.283185307179586 * (i % 48) / 48.0;
        const double radius = i % 2 == 0 ? 100.0 : 60.0;
        ring += (i ? ", " : "") + std::to_string(radius * std::cos(angle)) + " "
            + std::to_string(radius * std::sin(angle));
    }
    // The hole is a square of side 20 that runs the other way round from the outer ring.
    ring += "), (-10 -10, 10 -10, 10 10, -10 10, -10 -10))";
    const Operand star = wkt(ring.c_str());
    const auto& outline = static_cast<const Multi_path&>(*star);

    auto points = std::make_shared<Multi_point>();
    std::vector<Point_2D> probes;
    for (int v = 0; v < outline.get_point_count(); ++v) {
        // The corners are read back from the parsed polygon, not computed again: std::to_string
        // keeps six decimals, and that rounding is far coarser than the shifts of 1e-9 used below.
        const Point_2D a = outline.get_xy(v);
        // The index simply runs on over both rings and wraps at the end. Where it passes from one
        // ring to the other, the midpoint lies on no edge; it is still a usable probe, as the
        // expected answer is computed for each point.
        const Point_2D b = outline.get_xy(v + 1 < outline.get_point_count() ? v + 1 : 0);
        // Eight probes per corner: the corner itself and the midpoint to the next one, each with
        // four shifts. A shift moves x up and y down by the same amount, so the probe moves
        // diagonally.
        for (const double t : { 0.0, 0.5 })
            for (const double shift : { -1e-9, 0.0, 1e-9, 1e-3 })
                probes.push_back({ a.x + t * (b.x - a.x) + shift, a.y + t * (b.y - a.y) - shift });
    }
    // Spreads 400 points over whole coordinates from -120 to 120: i = 0 gives (-120, -120), i = 1
    // gives (-83, -67). The pattern repeats after 241 steps, so the multipoint also contains
    // duplicates, which must survive or vanish together.
    for (int i = 0; i < 400; ++i)
        probes.push_back({ -120.0 + (i * 37 % 241), -120.0 + (i * 53 % 241) });
    for (const Point_2D& p : probes)
        points->add(Point(p.x, p.y));

    // The reference answer subtracts the star from one point at a time and keeps the probes whose
    // result is not empty, in probe order.
    std::vector<Point_2D> expected;
    for (const Point_2D& p : probes)
        if (!difference(std::make_shared<Point>(p.x, p.y), star)->is_empty())
            expected.push_back(p);
    const Operand left = difference(points, star);
    // Exact comparison is right here, since surviving points are carried over without any
    // arithmetic on their coordinates.
    EXPECT_EQ(points_of(*left), expected);
    // Together with the next check this rules out a hollow pass in which all the points went or
    // none did.
    EXPECT_LT(expected.size(), probes.size());
    EXPECT_GT(expected.size(), 0u);
    // The accelerators may be absent altogether, so the pointer is tested before the tree is asked
    // for.
    const auto accelerators = star->get_impl()->get_accelerators();
    EXPECT_FALSE(accelerators && accelerators->get_quad_tree());
}

TEST(Operator_difference, lower_dimensions_far_envelopes_and_empty_operands_leave_the_input_itself)
{
    const Operand square = wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    const Operand line = wkt("LINESTRING (0 0, 10 10)");
    // Taking a line from a polygon removes no area, so the polygon comes back as the same object
    // even though the line runs through it.
    EXPECT_EQ(difference(square, line), square);
    EXPECT_EQ(difference(line, wkt("POLYGON ((20 20, 20 30, 30 30, 30 20, 20 20))")), line);
    EXPECT_EQ(difference(line, wkt("POLYGON EMPTY")), line);
    const Operand empty_line = wkt("LINESTRING EMPTY");
    // The empty input is returned itself, not replaced by a new empty polyline.
    EXPECT_EQ(difference(empty_line, square), empty_line);
}

TEST(Operator_difference, a_line_minus_an_area_is_its_part_outside_the_area)
{
    // The paths are 20 and 16 long and cross the 10 by 10 square completely, so 10 + 6 is left
    // outside it.
    const Operand line = wkt("MULTILINESTRING ((-5 5, 15 5), (2 -3, 2 13))");
    // The hole runs from 1 to 9, so each path gets back the 8 it spends inside the hole.
    const Operand holed = wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0), (1 1, 1 9, 9 9, 9 1, 1 1))");
    struct Case
    {
        Operand area;
        double length;
    };
    // An area that covers everything leaves length 0, and the result must still be a polyline. In
    // the last row the first path survives from x = -5 to 2 and the second from y = -3 to 5, hence
    // 7 + 8.
    const Case cases[] = {
        { wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))"), 10.0 + 6.0 },
        { std::make_shared<Envelope>(0, 0, 10, 10), 10.0 + 6.0 },
        { holed, 10.0 + 6.0 + 8.0 + 8.0 },
        { wkt("POLYGON ((-10 -10, -10 20, 20 20, 20 -10, -10 -10))"), 0.0 },
        // Both paths run on along the area's boundary, which the area
        // holds: only their parts before it are left.
        { wkt("POLYGON ((2 5, 2 20, 20 20, 20 5, 2 5))"), 7.0 + 8.0 },
    };
    for (const Case& c : cases) {
        const Operand result = difference(line, c.area);
        EXPECT_EQ(result->get_type(), Geometry_type::Polyline) << write_xml_result(*c.area);
        EXPECT_NEAR(result->calculate_length_2D(), c.length, 1e-9) << write_xml_result(*c.area);
        // The general overlay must agree with the operator. Only lengths are compared, so the two
        // may split or order their paths differently.
        EXPECT_NEAR(result->calculate_length_2D(),
            topological_difference(line, c.area, nullptr, nullptr)->calculate_length_2D(), 1e-9);
    }
}

TEST(Operator_difference, a_second_cursor_without_geometries_leaves_every_input_unchanged)
{
    const Operand inputs[] = { wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))"), wkt("POINT (1 1)") };
    // This cursor exists but holds nothing, which differs from a null cursor. Having nothing to
    // use up, it can serve both operators.
    const auto none = std::make_shared<Simple_geometry_cursor>(Simple_geometry_cursor::Geometry_vector {});
    // A cursor is used up by reading it, so each call gets a fresh one over the same two
    // geometries.
    const auto input = [&] {
        return std::make_shared<Simple_geometry_cursor>(
            Simple_geometry_cursor::Geometry_vector(std::begin(inputs), std::end(inputs)));
    };
    for (const auto& cursor : { difference_operator.execute(input(), none, nullptr, nullptr),
             symmetric_operator.execute(input(), none, nullptr, nullptr) }) {
        // With nothing on the other side, both operators pass the input objects through untouched
        // and keep their index as the id.
        EXPECT_EQ(cursor->next(), inputs[0]);
        EXPECT_EQ(cursor->get_geometry_id(), 0);
        EXPECT_EQ(cursor->next(), inputs[1]);
        EXPECT_EQ(cursor->next(), nullptr);
    }
    // Without a second cursor at all the cursor is finished from birth.
    EXPECT_EQ(difference_operator.execute(input(), nullptr, nullptr, nullptr)->next(), nullptr);
}

TEST(Operator_symmetric_difference, points_pair_up_input_first)
{
    const Operand a = wkt("POINT (1 1)");
    const Operand both = symmetric_difference(a, wkt("POINT (3 3)"));
    EXPECT_EQ(points_of(*both), (std::vector<Point_2D> { { 1, 1 }, { 3, 3 } }));
    // The points are 1e-13 apart and count as equal, so both vanish. The result is then an empty
    // multipoint, whereas the plain difference of two points leaves an empty point.
    const Operand none = symmetric_difference(a, wkt("POINT (1 1.0000000000001)"));
    EXPECT_EQ(none->get_type(), Geometry_type::Multi_point);
    EXPECT_TRUE(none->is_empty());

    const Operand points = wkt("MULTIPOINT ((1 1), (2 2), (3 3))");
    // The point coincides with a vertex and cancels it. The next check swaps the operands and
    // expects the same list.
    EXPECT_EQ(
        points_of(*symmetric_difference(points, wkt("POINT (2 2)"))), (std::vector<Point_2D> { { 1, 1 }, { 3, 3 } }));
    EXPECT_EQ(
        points_of(*symmetric_difference(wkt("POINT (2 2)"), points)), (std::vector<Point_2D> { { 1, 1 }, { 3, 3 } }));
    // A point that matches no vertex is added after the existing ones.
    EXPECT_EQ(points_of(*symmetric_difference(points, wkt("POINT (9 9)"))),
        (std::vector<Point_2D> { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 9, 9 } }));
}

TEST(Operator_symmetric_difference, a_lower_dimension_gives_the_higher_operand_itself)
{
    const Operand square = wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    const Operand line = wkt("LINESTRING (0 0, 10 10)");
    // The line vanishes from the answer in either operand order, and the polygon is returned as
    // the same object.
    EXPECT_EQ(symmetric_difference(line, square), square);
    EXPECT_EQ(symmetric_difference(square, line), square);
    // An empty polygon does not win by its dimension: the line is the only operand with content,
    // so it is the answer.
    const Operand empty = wkt("POLYGON EMPTY");
    EXPECT_EQ(symmetric_difference(empty, line), line);
}

// One dimension, different types: neither operand alone is the answer.
TEST(Operator_symmetric_difference, an_envelope_and_a_polygon_or_a_segment_and_a_polyline_meet_in_the_engine)
{
    const Operand envelope = std::make_shared<Envelope>(0, 0, 10, 10);
    const Operand square = wkt("POLYGON ((5 5, 5 15, 15 15, 15 5, 5 5))");
    for (const auto& pair : { std::make_pair(envelope, square), std::make_pair(square, envelope) }) {
        const Operand result = symmetric_difference(pair.first, pair.second);
        EXPECT_EQ(result->get_type(), Geometry_type::Polygon);
        // The squares have 100 each and share 5 * 5 = 25, which is taken from both: 200 - 50 =
        // 150, in either order.
        EXPECT_NEAR(result->calculate_area_2D(), 150.0, 1e-9);
    }
    const Operand segment = std::make_shared<Line>(0, 0, 10, 0);
    const Operand polyline = wkt("LINESTRING (5 0, 15 0)");
    const Operand lines = symmetric_difference(segment, polyline);
    EXPECT_EQ(lines->get_type(), Geometry_type::Polyline);
    // The segment covers x from 0 to 10 and the polyline 5 to 15. The shared stretch from 5 to 10
    // drops out, leaving 5 at each end.
    EXPECT_NEAR(lines->calculate_length_2D(), 10.0, 1e-9);
}

} // namespace Operator_difference_test
