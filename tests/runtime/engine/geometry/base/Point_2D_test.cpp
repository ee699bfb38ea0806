/*
 * Covers the 2D point: its layout, normalization, quadrants, two orderings and the exact
 * orientation test, with two small value records at the end. Tables hold the cases where the rules
 * are easy to break, above all points on an axis, NaN and infinite coordinates, and nearly
 * collinear triples.
 */
#include "geometry/base/Point_2D.h"
#include "geometry/base/Proximity_2D_result.h"
#include "geometry/math/Value_with_error.h"
#include "geometry/math/double_is_nan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>

namespace Point_2D_test {

using Vexa_runtimecore::Geometry::double_is_nan;
using Vexa_runtimecore::Geometry::Point_2D;
using Vexa_runtimecore::Geometry::Value_with_error;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(Point_2D, fields_and_nan_test)
{
    static_assert(offsetof(Point_2D, x) == 0 && offsetof(Point_2D, y) == 8);
    EXPECT_TRUE(double_is_nan(nan));
    EXPECT_FALSE(double_is_nan(inf));
    EXPECT_FALSE(double_is_nan(-inf));
    EXPECT_TRUE(Point_2D(1.0, nan).is_NaN());
    // A plain maximum could lose the NaN, depending on the order of its arguments.
    EXPECT_TRUE(std::isnan(Point_2D(nan, 1.0).norm_inf()));
    EXPECT_EQ(Point_2D(-3.0, 2.0).norm_inf(), 3.0);
    // IEEE comparison: NaN differs from itself, 0 equals -0.
    const Point_2D n(nan, 0.0);
    EXPECT_TRUE(n != n);
    EXPECT_FALSE(Point_2D(0.0, 0.0) != Point_2D(-0.0, 0.0));
    Point_2D zero(0.0, 0.0);
    // A zero vector has no direction, so it becomes the unit x vector instead of being divided by
    // 0.
    zero.normalize();
    EXPECT_EQ(zero, Point_2D(1.0, 0.0));
    Point_2D v(3.0, 4.0);
    v.normalize();
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_DOUBLE_EQ(v.y, 0.8);
}

TEST(Point_2D, quadrants_hold_their_starting_axis)
{
    // Each quadrant owns the axis it starts from, counter-clockwise, so (0, 1) is in 2, not 1; the
    // origin goes to 4. A NaN x fails the comparisons and lands on the left side, where y chooses
    // between 2 and 3.
    const struct
    {
        Point_2D p;
        int quadrant;
    } cases[] = {
        { { 0, 0 }, 4 },
        { { 1, 0 }, 1 },
        { { 0, 1 }, 2 },
        { { -1, 0 }, 3 },
        { { 0, -1 }, 4 },
        { { 1, 1 }, 1 },
        { { -1, 1 }, 2 },
        { { -1, -1 }, 3 },
        { { 1, -1 }, 4 },
        { { nan, 1 }, 2 },
        { { nan, -1 }, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        EXPECT_EQ(c.p.quadrant(), c.quadrant);
    }
}

TEST(Point_2D, compare_by_angle_orders_counter_clockwise)
{
    EXPECT_EQ(Point_2D::compare_by_angle({ 1, 0 }, { 0, 1 }), -1);
    EXPECT_EQ(Point_2D::compare_by_angle({ 0, 1 }, { 1, 0 }), 1);
    // Only the direction counts, not the length.
    EXPECT_EQ(Point_2D::compare_by_angle({ 1, 1 }, { 2, 2 }), 0);
    // Quadrants can't decide here, so the cross product does: 2 * 2 - 1 * 1 = 3 is positive, which
    // puts the first vector earlier.
    EXPECT_EQ(Point_2D::compare_by_angle({ 2, 1 }, { 1, 2 }), -1); // same quadrant
    EXPECT_EQ(Point_2D::compare_by_angle({ 1, -1 }, { -1, -1 }), 1);
}

TEST(Point_2D, compare_puts_the_lower_point_first_then_the_left_one)
{
    EXPECT_EQ(Point_2D::compare({ 5, 0 }, { 0, 1 }), -1); // y decides first
    EXPECT_EQ(Point_2D::compare({ 0, 1 }, { 5, 0 }), 1);
    EXPECT_EQ(Point_2D::compare({ 0, 2 }, { 1, 2 }), -1); // then x
    EXPECT_EQ(Point_2D::compare({ 1, 2 }, { 0, 2 }), 1);
    EXPECT_EQ(Point_2D::compare({ 1, 2 }, { 1, 2 }), 0);
    // The signs of zero are opposite on both axes, yet the points are equal.
    EXPECT_EQ(Point_2D::compare({ -0.0, 0 }, { 0, -0.0 }), 0);
}

TEST(Point_2D, orientation_is_exact_where_floating_point_cannot_decide)
{
    // The spacing of doubles from 0.5 up to 1, so 0.5 + e is the very next double after 0.5.
    const double e = std::ldexp(1.0, -53);
    const double t52 = std::ldexp(1.0, 52);
    // The three points turn left for 1 and right for -1. In the 41 and 48 case the first point
    // lies 7e above the diagonal, so the true determinant is 12 * 7e, about 9.3e-15, while the
    // floating one has the wrong sign. The subnormal points look collinear as decimals, but their
    // rounded values are not, and the exact sign of those is what counts.
    const struct
    {
        Point_2D p, q, r;
        int expected;
    } cases[] = {
        { { 0, 0 }, { 1, 0 }, { 0, 1 }, 1 },
        { { 0, 0 }, { 0, 1 }, { 1, 0 }, -1 },
        { { 2, 6 }, { 3 * t52, 9 * t52 }, { 7 * t52, 21 * t52 }, 0 },
        { { -2, -6 }, { -3 * t52, -9 * t52 }, { -7 * t52, -21 * t52 }, 0 },
        // The floating determinant is -5.7e-14.
        { { 0.5 + 41 * e, 0.5 + 48 * e }, { 12, 12 }, { 24, 24 }, 1 },
        { { 0.5, 0.5 + e }, { 12, 12 }, { 24, 24 }, 1 },
        { { 0.5 + e, 0.5 }, { 12, 12 }, { 24, 24 }, -1 },
        // Collinear points near 1e300: the floating products overflow.
        { { -3e300, -1e300 }, { 3e300, 1e300 }, { 6e300, 2e300 }, 0 },
        { { 1e16, 0 }, { 2e16, 1e16 }, { 3e16, 2e16 }, 0 },
        // Subnormal differences whose products underflow to zero.
        { { 1e-310, 2e-310 }, { 3e-310, 6e-310 }, { 5e-310, 1e-309 }, 1 },
        // Non-finite coordinates: the floating sign, 0 for NaN; never a throw.
        { { 0, 0 }, { nan, 0 }, { 0, 1 }, 0 },
        { { 0, 0 }, { inf, 0 }, { 0, 1 }, 1 },
        { { 0, 0 }, { inf, 0 }, { inf, 1 }, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y << " / " << c.q.x << ", " << c.q.y << " / " << c.r.x
                                        << ", " << c.r.y);
        EXPECT_EQ(Point_2D::orientation_2D(c.p, c.q, c.r), c.expected);
    }
}

TEST(Point_2D, small_value_records)
{
    // An error as large as the value already leaves the sign open, whereas 0 with error 0 is
    // certain.
    EXPECT_TRUE((Value_with_error { 1.0, 1.0 }).is_sign_uncertain());
    EXPECT_FALSE((Value_with_error { 0.0, 0.0 }).is_sign_uncertain());
    EXPECT_FALSE((Value_with_error { -2.0, 1.0 }).is_sign_uncertain());
    const Vexa_runtimecore::Geometry::Proximity_2D_result r({ 1, 2 }, 3, 4.5);
    EXPECT_EQ(r.get_coordinate(), Point_2D(1, 2));
    EXPECT_EQ(r.get_vertex_index(), 3);
    EXPECT_EQ(r.get_distance(), 4.5);
    EXPECT_EQ(r.get_flags(), 0);
}

} // namespace Point_2D_test
