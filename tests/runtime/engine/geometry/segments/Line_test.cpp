/*
 * Checks Line: points, lengths and attributes along it, points and axes against it, and above all
 * how two lines meet. Intersections are tested in three ways: tables of hand-computed cases, exact
 * decisions at tolerance 0, and random pairs near the tolerance, whose results must equal those of
 * a slower reference built here from line_point_parameter and lines_interior_intersection.
 * Parameters run from 0 at the start to 1 at the end, and NaN stands for no result.
 */
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment_buffer.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace Line_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Internal_error_exception;
using Vexa_runtimecore::Common::Not_implemented_exception;
using Vexa_runtimecore::Common::Out_of_range_exception;

// Marks "no result" in the tables below. NaN differs from itself, so expected values are tested
// with std::isnan before any comparison.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(Line, interpolation_reproduces_both_ends)
{
    const Line line(0, 0, 10, 0);
    EXPECT_EQ(line.get_coord_x(1), 10);
    EXPECT_EQ(line.get_coord_x(0), 0);
    EXPECT_EQ(line.get_coord_x(0.3), 3);
    // An end not reachable by start + d * 1 in floating point.
    const Line awkward(0.1, 0.7, 0.3, 1e17);
    EXPECT_EQ(awkward.get_coord_x(1), 0.3);
    EXPECT_EQ(awkward.get_coord_y(1), 1e17);
    EXPECT_EQ(line.calculate_length_2D(), 10);
    EXPECT_EQ(line.t_to_length(0.25), 2.5);
    EXPECT_EQ(line.length_to_t(2.5), 0.25);
    EXPECT_EQ(line.get_tangent(0.7), Point_2D(10, 0));
    // The area between the line and the x axis: width 4 times mean height (0 + 2) / 2 gives 4.
    EXPECT_EQ(Line(0, 0, 4, 2).calculate_area_term(), 4);
    EXPECT_TRUE(line.is_line());
    EXPECT_FALSE(line.is_curve());
    // The tolerance is a length: 1e-9 is shorter than 1e-6, so the line counts as a point.
    EXPECT_TRUE(Line(0, 0, 0, 1e-9).is_degenerate(1e-6));
    // A straight line is y monotonic as it is, so there are no parts to hand out and the null
    // buffer is not needed.
    EXPECT_EQ(line.get_y_monotonic_parts(nullptr, 0), 0);
}

TEST(Line, attributes_along_the_line)
{
    Line line(0, 0, 10, 0);
    Point start(0, 0);
    start.set_m(2);
    start.set_id(1);
    start.set_attribute(Semantics::extra_4, 0, 1);
    Point end(10, 0);
    end.set_m(4);
    end.set_id(9);
    line.set_endpoint(0, start);
    line.set_endpoint(1, end);
    // Interpolated between the ends: 2 + (4 - 2) * 0.25 = 2.5.
    EXPECT_EQ(line.get_attribute_at(0.25, Semantics::m, 0), 2.5);
    EXPECT_EQ(line.get_attribute_at(1, Semantics::m, 0), 4);
    // Ids are not blended: the nearer end gives its own, and from t = 0.5 on it is the second
    // end's.
    EXPECT_EQ(line.get_attribute_at(0.49, Semantics::id, 0), 1);
    EXPECT_EQ(line.get_attribute_at(0.5, Semantics::id, 0), 9);
    EXPECT_EQ(line.get_attribute_at(0.5, Semantics::position, 0), 5);
    EXPECT_THROW(line.get_attribute_at(0.5, Semantics::extra_4, 0), Not_implemented_exception);
    EXPECT_THROW(line.get_attribute_at(0.5, Semantics::m, 1), Out_of_range_exception);
    // Reading extra_4 between the ends throws, as checked above. Without it the line holds only
    // attributes that query_coord and cut below can interpolate.
    line.drop_attribute(Semantics::extra_4);

    Point at;
    line.query_coord(0.75, at);
    EXPECT_EQ(at.get_xy(), Point_2D(7.5, 0));
    EXPECT_EQ(at.get_m(), 3.5);

    Segment_buffer buffer;
    line.cut(0.5, 1, buffer);
    const Segment* piece = buffer.get();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->get_start_xy(), Point_2D(5, 0));
    // The cut starts at t = 0.5, halfway between 2 and 4, and its other end keeps the 4 of the
    // line.
    EXPECT_EQ(piece->get_end_attribute(0, Semantics::m, 0), 3);
    EXPECT_EQ(piece->get_end_attribute(1, Semantics::m, 0), 4);
    const auto shared = line.cut(0, 0.5);
    EXPECT_EQ(shared->get_end_xy(), Point_2D(5, 0));
    EXPECT_EQ(shared->get_description(), line.get_description());
}

TEST(Line, closest_coordinate_and_axis_crossings)
{
    const Line line(0, 0, 10, 0);
    // (15, 5) projects to x = 15, which is t = 1.5. Without extrapolation the result stops at the
    // end, 1.
    EXPECT_EQ(line.get_closest_coordinate({ 15, 5 }, false), 1);
    EXPECT_EQ(line.get_closest_coordinate({ 15, 5 }, true), 1.5);
    // A line of length 0 has no direction to project on, and the middle, 0.5, is the answer.
    EXPECT_EQ(Line(1, 1, 1, 1).get_closest_coordinate({ 5, 5 }, false), 0.5);

    double other = 0;
    double t = 0;
    // -1 says that the line lies on the axis, where there is no single crossing, as opposed to 0
    // for none.
    EXPECT_EQ(line.intersection_with_axis(true, 0, &other, &t), -1);
    EXPECT_EQ(line.intersection_with_axis(true, 1, &other, &t), 0);
    // With false the axis is the vertical x = 4: other receives the y of the crossing, and t is 4
    // / 10.
    EXPECT_EQ(line.intersection_with_axis(false, 4, &other, &t), 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(t, 0.4);
    // The cast picks the overload for plain arrays, as a bare nullptr would fit the vector one
    // too. Both outputs may be null.
    EXPECT_EQ(line.intersection_with_axis(false, 11, static_cast<double*>(nullptr), nullptr), 0);
    std::vector<double> others;
    std::vector<double> ts;
    // y = 2 is a quarter of the way from 0 to 8, so t = 0.25 and x = 4 * 0.25 = 1.
    EXPECT_EQ(Line(0, 0, 4, 8).intersection_with_axis(true, 2, &others, &ts), 1);
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0], 1);
    EXPECT_EQ(ts[0], 0.25);

    const Line slope(0, 0, 4, 8);
    const struct
    {
        double y;
        double expected;
    } cases[] = { { 0, 0 }, { 8, 4 }, { 2, 1 }, { 9, nan }, { -1, nan } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        const double x = slope.x_at_y(c.y, 42);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(x));
        else
            EXPECT_EQ(x, c.expected);
    }
    // At its own height a horizontal line has no single x, so the caller's second argument comes
    // back. At another height the result is NaN.
    EXPECT_EQ(line.x_at_y(0, 42), 42);
    EXPECT_TRUE(std::isnan(line.x_at_y(1, 42)));
}

TEST(Line, point_against_line)
{
    const Line line(0, 0, 10, 0);
    const struct
    {
        Point_2D p;
        double tolerance;
        // Only a point exactly equal to an end is left out. One that is merely within the
        // tolerance of an end still counts.
        bool exclude_ends;
        // Near an end the parameter snaps to it: x = 9.9999999 gives 1, not 0.99999999, and x =
        // 1e-7 gives 0.
        double expected;
    } cases[] = {
        { { 5, 1e-9 }, 1e-6, false, 0.5 },
        { { 5, 1e-9 }, 0, false, nan },
        { { 0, 0 }, 0, false, 0 },
        { { 0, 0 }, 0, true, nan },
        { { 10, 0 }, 0, true, nan },
        { { 1e-7, 0 }, 1e-6, true, 0 }, // near the start, not on it
        { { 9.9999999, 0 }, 1e-6, false, 1 },
        { { 11, 0 }, 0.5, false, nan },
        { { 2.5, 0 }, 0, false, 0.25 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y << " tolerance " << c.tolerance);
        const double t = line.line_point_parameter(c.p, c.tolerance, c.exclude_ends);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(t));
        else
            EXPECT_EQ(t, c.expected);
    }
    EXPECT_TRUE(std::isnan(Line(1, 1, 1, 1).line_point_parameter({ 2, 2 }, 0.1, false)));
    // On a line of length 0 a point within the tolerance gets parameter 0, whereas
    // get_closest_coordinate gives 0.5 there.
    EXPECT_EQ(Line(1, 1, 1, 1).line_point_parameter({ 1, 1.05 }, 0.1, false), 0);

    EXPECT_TRUE(line.is_intersecting_point({ 5, 0 }, 0, true));
    EXPECT_FALSE(line.is_intersecting_point({ 10, 0 }, 0, true));
    double t[1];
    EXPECT_EQ(line.intersection_with_point({ 5, 0 }, t, 1, 0), 1);
    EXPECT_EQ(t[0], 0.5);
    EXPECT_EQ(line.intersection_with_point({ 5, 1 }, t, 1, 0), 0);
    // A null array with size 0 asks for the count alone. A real array with size 0 throws, as the
    // next check shows.
    EXPECT_EQ(line.intersection_with_point({ 5, 0 }, nullptr, 0, 0), 1);
    EXPECT_THROW(line.intersection_with_point({ 5, 0 }, t, 0, 0), Out_of_range_exception);
}

TEST(Line, intersections)
{
    const Line a(0, 0, 10, 0);
    // Two lines give at most two results, the ends of a collinear overlap, so arrays of two are
    // enough.
    Point_2D points[2];
    double ta[2];
    double tb[2];
    EXPECT_EQ(Line::intersect_lines(a, Line(5, -5, 5, 5), points, ta, tb, 0), 1);
    EXPECT_EQ(ta[0], 0.5);
    EXPECT_EQ(tb[0], 0.5);
    EXPECT_EQ(points[0], Point_2D(5, 0));

    EXPECT_EQ(Line::intersect_lines(a, Line(2, 0, 20, 0), points, ta, tb, 0), 2);
    EXPECT_EQ(ta[0], 0.2);
    EXPECT_EQ(tb[0], 0);
    EXPECT_EQ(points[0], Point_2D(2, 0));
    EXPECT_EQ(ta[1], 1);
    EXPECT_DOUBLE_EQ(tb[1], 8.0 / 18.0);
    EXPECT_EQ(points[1], Point_2D(10, 0));

    EXPECT_EQ(Line::intersect_lines(a, Line(0, 1, 10, 1), nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(Line::intersect_lines(a, Line(11, -1, 11, 1), nullptr, ta, tb, 0), 0);
    EXPECT_EQ(Line::intersect(a, Line(3, -1, 3, 1), nullptr, ta, nullptr, 0), 1);
    EXPECT_EQ(ta[0], 0.3);

    // The first value is the parameter on a and the second the one on the other line. Both checks
    // without a crossing expect NaN in first.
    const auto crossing = Line::lines_interior_intersection(a, Line(5, -5, 5, 5), 0);
    EXPECT_EQ(crossing.first, 0.5);
    EXPECT_EQ(crossing.second, 0.5);
    EXPECT_TRUE(std::isnan(Line::lines_interior_intersection(a, Line(0, 1, 10, 1), 0).first));
    EXPECT_TRUE(std::isnan(Line::lines_interior_intersection(a, Line(11, -1, 11, 1), 0).first));
}

// At tolerance 0 whether two lines meet is decided exactly, including ends
// one unit in the last place off the other line.
TEST(Line, intersections_at_tolerance_zero_are_exact)
{
    // The doubles next to 0.5. A segment going up from (0.5, above_half) stays above the diagonal
    // y = x and misses it, while one from (0.5, below_half) has to cross it.
    const double above_half = std::nextafter(0.5, 1.0);
    const double below_half = std::nextafter(0.5, 0.0);
    struct Case
    {
        const char* name;
        Line a;
        Line b;
        int count;
        // Results are ordered along a, and entries from count on are not looked at. The textbook
        // crossing, for example, solves 7t = 7 - 6.9t, so t = 7 / 13.9 on both lines.
        double ta[2];
        double tb[2];
        Point_2D points[2];
    } const cases[] = {
        { "crossing", Line(0, 0, 10, 10), Line(0, 10, 10, 0), 1, { 0.5 }, { 0.5 }, { { 5, 5 } } },
        { "textbook crossing", Line(0, 0, 3, 7), Line(0, 7, 3, 0.1), 1, { 7 / 13.9 }, { 7 / 13.9 },
            { { 21 / 13.9, 49 / 13.9 } } },
        { "b's start on a's interior", Line(0, 0, 10, 0), Line(4, 0, 4, 5), 1, { 0.4 }, { 0 }, { { 4, 0 } } },
        { "a's end on b's interior", Line(0, 0, 3, 3), Line(6, 0, 0, 6), 1, { 1 }, { 0.5 }, { { 3, 3 } } },
        { "a shared end", Line(0, 0, 1, 1), Line(1, 1, 2, 0), 1, { 1 }, { 0 }, { { 1, 1 } } },
        { "one ulp beyond the line", Line(0, 0, 1, 1), Line(0.5, above_half, 0.5, 2), 0, {}, {}, {} },
        { "one ulp across the line", Line(0, 0, 1, 1), Line(0.5, below_half, 0.5, 2), 1, { 0.5 }, { 0 },
            { { 0.5, 0.5 } } },
        { "collinear overlap", Line(0, 0, 10, 0), Line(2, 0, 20, 0), 2, { 0.2, 1 }, { 0, 8.0 / 18.0 },
            { { 2, 0 }, { 10, 0 } } },
        { "collinear, b inside a, reversed", Line(0, 0, 10, 10), Line(3, 3, 2, 2), 2, { 0.2, 0.3 }, { 1, 0 },
            { { 2, 2 }, { 3, 3 } } },
        { "collinear, touching at an end", Line(0, 0, 1, 1), Line(1, 1, 2, 2), 1, { 1 }, { 0 }, { { 1, 1 } } },
        { "collinear apart", Line(0, 0, 1, 1), Line(2, 2, 3, 3), 0, {}, {}, {} },
        { "parallel", Line(0, 0, 10, 0), Line(0, 1, 10, 1), 0, {}, {}, {} },
        { "beyond the end", Line(0, 0, 10, 0), Line(11, -1, 11, 1), 0, {}, {}, {} },
        { "on the line beyond the end", Line(0, 0, 10, 0), Line(12, 0, 5, 7), 0, {}, {}, {} },
        { "a NaN end", Line(0, 0, 10, 0), Line(5, nan, 5, 5), 0, {}, {}, {} },
    };
    for (const Case& c : cases) {
        Point_2D points[2];
        double ta[2];
        double tb[2];
        // Has to stop the test on a wrong count, as the loop below reads that many results.
        ASSERT_EQ(Line::intersect_lines(c.a, c.b, points, ta, tb, 0), c.count) << c.name;
        for (int i = 0; i < c.count; ++i) {
            // Whether the lines meet is exact, but where they meet is still rounded, hence the
            // small tolerances.
            EXPECT_NEAR(ta[i], c.ta[i], 1e-15) << c.name;
            EXPECT_NEAR(tb[i], c.tb[i], 1e-15) << c.name;
            EXPECT_NEAR(points[i].x, c.points[i].x, 1e-14) << c.name;
            EXPECT_NEAR(points[i].y, c.points[i].y, 1e-14) << c.name;
        }
        // Swapping the lines may change the order of the results but not their number, so the
        // count alone is compared.
        EXPECT_EQ(Line::intersect_lines(c.b, c.a, nullptr, nullptr, nullptr, 0), c.count) << c.name << ", swapped";
    }
}

// A tolerance lets a near miss meet, also where the rectangles are apart by
// less than the tolerance.
TEST(Line, intersections_within_a_tolerance)
{
    const Line a(0, 0, 10, 0);
    double ta[2];
    EXPECT_EQ(Line::intersect_lines(a, Line(5, 1e-9, 5, 5), nullptr, ta, nullptr, 1e-6), 1);
    EXPECT_EQ(ta[0], 0.5);
    EXPECT_EQ(Line::intersect_lines(a, Line(5, 1e-9, 5, 5), nullptr, nullptr, nullptr, 0), 0);
    // The gap of 5e-7 is inside the tolerance and the meeting point snaps to a's end. With 2e-6
    // below, the lines stay apart.
    EXPECT_EQ(Line::intersect_lines(a, Line(10 + 5e-7, 0, 20, 0), nullptr, ta, nullptr, 1e-6), 1);
    EXPECT_EQ(ta[0], 1);
    EXPECT_EQ(Line::intersect_lines(a, Line(10 + 2e-6, 0, 20, 0), nullptr, nullptr, nullptr, 1e-6), 0);
}

// The intersections the full tests alone find: each end against the other
// line, else the crossing of the interiors, ends shared once.
int intersections_by_full_tests(const Line& a, const Line& b, double tolerance, double* ta)
{
    // p1 and p2 are the places of b's ends on a, q1 and q2 those of a's ends on b; NaN means that
    // the end is not on the other line.
    const double p1 = a.line_point_parameter(b.get_start_xy(), tolerance, false);
    const double p2 = a.line_point_parameter(b.get_end_xy(), tolerance, false);
    const double q1 = b.line_point_parameter(a.get_start_xy(), tolerance, false);
    const double q2 = b.line_point_parameter(a.get_end_xy(), tolerance, false);
    std::vector<double> found;
    if (!std::isnan(p1))
        found.push_back(p1);
    if (!std::isnan(p2))
        found.push_back(p2);
    // Skips a's start if it coincides with an end of b that was already found. For a shared start
    // p1 and q1 are both 0, and counting it again would give two meetings for one point.
    if (!std::isnan(q1) && !(p1 == 0.0 && q1 == 0.0) && !(p2 == 0.0 && q1 == 1.0))
        found.push_back(0.0);
    if (!std::isnan(q2) && !(p1 == 1.0 && q2 == 0.0) && !(p2 == 1.0 && q2 == 1.0))
        found.push_back(1.0);
    // Crossing interiors matter only if no end touches; otherwise the same meeting would be found
    // twice.
    if (found.empty()) {
        const double crossing = Line::lines_interior_intersection(a, b, tolerance).first;
        if (!std::isnan(crossing))
            found.push_back(crossing);
    }
    // With a tolerance more than two ends can qualify. The cut comes before the sort, so b's ends,
    // pushed first, win over a's. The caller's ta needs room for two values.
    if (found.size() > 2)
        found.resize(2);
    std::sort(found.begin(), found.end());
    std::copy(found.begin(), found.end(), ta);
    return static_cast<int>(found.size());
}

// With a tolerance, the quick tests that come first (rectangles, sides of
// the other line) only settle pairs the full tests settle the same way: ends
// placed at and around the tolerance from the other line, near its ends and
// inside, on small and large coordinates.
TEST(Line, quick_tests_agree_with_the_full_tests_within_a_tolerance)
{
    // The fixed seed repeats the same pairs on each run, so a failing pair number can be found
    // again.
    std::mt19937_64 random(66);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Multiples of the tolerance for the distance of b's start from a. The values just below and
    // above 1 are where a quick test that is slightly too strict or too lax would show.
    const double reaches[] = { 0.0, 0.5, 0.999999, 1.0, 1.000001, 1.5, 3.0 };
    int meeting = 0;
    int apart = 0;
    // Near 1e6 neighbouring doubles are about 1.2e-10 apart, more than the smallest tolerance, so
    // rounding alone can push a point over the limit.
    for (const double origin : { 0.0, 1e6 }) {
        for (const double tolerance : { 1e-10, 1e-6, 1e-2 }) {
            for (int i = 0; i < 20000; ++i) {
                const Point_2D a0(origin + 100 * unit(random), origin + 100 * unit(random));
                const Point_2D a1(origin + 100 * unit(random), origin + 100 * unit(random));
                const Line a(a0.x, a0.y, a1.x, a1.y);
                const double length = std::hypot(a1.x - a0.x, a1.y - a0.y);
                // A unit vector at right angles to a, so that an offset along it is a true
                // distance from the line.
                const Point_2D normal((a0.y - a1.y) / length, (a1.x - a0.x) / length);
                // Along a, a little beyond its ends at times.
                const double t = -0.01 + 1.02 * unit(random);
                const double side = unit(random) < 0.5 ? -1.0 : 1.0;
                // With tolerance 1e-6 and i = 5 the start lies 1.5e-6 off the line, on a side
                // drawn at random.
                const double offset = side * tolerance * reaches[i % 7];
                const Point_2D b0(
                    a0.x + (a1.x - a0.x) * t + normal.x * offset, a0.y + (a1.y - a0.y) * t + normal.y * offset);
                // The other end across a, or on the same side.
                const double across = (i / 7) % 2 == 0 ? -side : side;
                // The side of the far end changes after each run of seven pairs, so each reach is
                // tried both crossing a and leading away from it.
                const double far = 10 * unit(random);
                const Point_2D b1(b0.x + normal.x * across * far + (unit(random) - 0.5),
                    b0.y + normal.y * across * far + (unit(random) - 0.5));
                const Line b(b0.x, b0.y, b1.x, b1.y);
                double ta[2];
                double expected_ta[2];
                const int count = Line::intersect_lines(a, b, nullptr, ta, nullptr, tolerance);
                const int expected = intersections_by_full_tests(a, b, tolerance, expected_ta);
                // The counts must match before the loop compares entry by entry; there the
                // parameters have to be equal, not just close.
                ASSERT_EQ(count, expected) << "pair " << i << " at tolerance " << tolerance << ", origin " << origin;
                for (int k = 0; k < count; ++k)
                    EXPECT_EQ(ta[k], expected_ta[k]) << "pair " << i;
                (count > 0 ? meeting : apart) += 1;
            }
        }
    }
    // Guards against a one-sided sample: of the 120,000 pairs, both outcomes must be well
    // represented for the agreement to mean something.
    EXPECT_GT(meeting, 20000);
    EXPECT_GT(apart, 20000);
}

TEST(Line, intersection_classes)
{
    const Line diagonal(0, 0, 1, 1);
    const struct
    {
        Line other;
        // Turns a mere shared end from class 1 into 0. Identical segments remain class 2 with it,
        // in either direction.
        bool exclude_touching;
        // 0 is no meeting, 1 a shared end, 2 the same segment in either direction and 4 a
        // crossing, which includes an end in the other's interior.
        int expected;
    } cases[] = {
        { Line(1, 1, 2, 0), false, 1 },
        { Line(1, 1, 2, 0), true, 0 },
        { Line(0, 0, 1, 1), true, 2 },
        { Line(1, 1, 0, 0), true, 2 },
        { Line(0, 1, 1, 0), false, 4 }, // crossing
        { Line(0.5, 0.5, 3, 0), false, 4 }, // an end on the other
        { Line(0, 1, 1, 2), false, 0 }, // parallel
        { Line(2, 2, 3, 3), false, 0 }, // collinear, beyond the end
        { Line(-3, -3, -2, -2), false, 0 }, // collinear, before the start
        { Line(1, 0, 2, -1), false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other.get_start_xy().x << ", " << c.other.get_start_xy().y << " -> "
                                        << c.other.get_end_xy().x << ", " << c.other.get_end_xy().y);
        EXPECT_EQ(Line::lines_intersection_class(diagonal, c.other, 0, c.exclude_touching), c.expected);
    }
}

TEST(Line, transformations_and_orientation)
{
    Line line(0, 0, 1, 2);
    Transformation_2D shift;
    shift.xd = 1;
    line.apply_transformation(shift);
    EXPECT_EQ(line.get_start_xy(), Point_2D(1, 0));
    Transformation_3D lift;
    lift.zd = 3;
    // The line had no z until now. The 3D transformation adds the attribute, counting the missing
    // z as 0, so both ends come to 3.
    line.apply_transformation(lift);
    EXPECT_TRUE(line.has_attribute(Semantics::z));
    EXPECT_EQ(line.get_end_attribute(1, Semantics::z, 0), 3);
    Envelope_3D box;
    line.query_envelope_3D(box);
    EXPECT_EQ(box.zmin, 3);
    EXPECT_EQ(box.xmax, 2);

    Line down(5, 5, 0, 0);
    Point top(5, 5);
    top.set_m(1);
    down.set_endpoint(0, top);
    // The ends change places together with their attributes: the value set on the top point is now
    // found at end 1.
    Line::orient_bottom_up(down);
    EXPECT_EQ(down.get_start_xy(), Point_2D(0, 0));
    EXPECT_EQ(down.get_end_attribute(1, Semantics::m, 0), 1);
    Line leftward(3, 1, 1, 1);
    // With equal y the smaller x goes first, so horizontal lines get a definite direction too.
    Line::orient_bottom_up(leftward);
    EXPECT_EQ(leftward.get_start_xy(), Point_2D(1, 1));
}

} // namespace Line_test
