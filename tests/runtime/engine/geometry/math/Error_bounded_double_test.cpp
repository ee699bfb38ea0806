/*
 * Checks the value and the error bound that Error_bounded_double carries through square roots and
 * the four basic operations, then the sign and range queries that read the two together. Expected
 * bounds are written out as formulas: the propagated input error plus the result's size times the
 * double epsilon.
 */
#include "geometry/math/Error_bounded_double.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Error_bounded_double_test {

using Vexa_runtimecore::Geometry::Error_bounded_double;
using Vexa_runtimecore::Geometry::ranges_meet;

TEST(Error_bounded_double, square_root_table)
{
    struct Case
    {
        Error_bounded_double in;
        double value;
        double error;
    };
    // With a wide bound the error is the larger distance to the roots of the range's ends. For 4
    // +- 1 that is 2 - sqrt(3), about 0.268, against sqrt(5) - 2, about 0.236. For 1 +- 2 the
    // lower end is cut off at zero, which gives a distance of 1.
    const Case cases[] = {
        { { 100.0, 1.0 }, 10.0, 0.05000000000000222 }, // 0.5 e / r plus rounding
        { { -0.5, 1.0 }, 0.0, 1.0 }, // within the bound of zero
        { { 4.0, 1.0 }, 2.0, 2.0 - std::sqrt(3.0) + 2.0 * 2.220446049250313e-16 },
        { { 1.0, 2.0 }, 1.0, std::max(std::sqrt(3.0) - 1.0, 1.0) + 2.220446049250313e-16 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.value);
        Error_bounded_double x = c.in;
        x.sqrt();
        EXPECT_EQ(x.value, c.value);
        EXPECT_DOUBLE_EQ(x.error, c.error);
    }
    Error_bounded_double hundred { 100.0, 1.0 };
    hundred.sqrt();
    EXPECT_EQ(hundred.error, 0.05000000000000222);
    // The whole range [-1.5, -0.5] lies below zero, unlike -0.5 +- 1 in the table, so no real root
    // exists and both fields turn NaN.
    Error_bounded_double negative { -1.0, 0.5 };
    negative.sqrt();
    EXPECT_TRUE(std::isnan(negative.value));
    EXPECT_TRUE(std::isnan(negative.error));
}

TEST(Error_bounded_double, arithmetic_adds_rounding_to_the_propagated_bound)
{
    const double eps = 2.220446049250313e-16;
    const Error_bounded_double x { 3.0, 0.1 };
    const Error_bounded_double y { 2.0, 0.01 };
    EXPECT_DOUBLE_EQ((x + y).error, 0.11 + 5.0 * eps);
    EXPECT_DOUBLE_EQ((x - y).error, 0.11 + eps);
    EXPECT_DOUBLE_EQ((x * y).error, 3.0 * 0.01 + 2.0 * 0.1 + 0.001 + 6.0 * eps);
    // A small divisor bound: no k factor.
    EXPECT_DOUBLE_EQ((x / y).error, (0.1 + 1.5 * 0.01) / 2.0 + 1.5 * eps);
    // e_y > 0.01 |y|: widened by 1 + k (1 + k), k = e_y / |y|.
    const Error_bounded_double wide { 2.0, 0.2 };
    const double k = 0.1;
    // In numbers: (0.1 + 0.3) / 2 = 0.2, widened by 1 + 0.1 * 1.1 = 1.11 to 0.222 before rounding.
    EXPECT_DOUBLE_EQ((x / wide).error, (0.1 + 1.5 * 0.2) / 2.0 * (1.0 + k * (1.0 + k)) + 1.5 * eps);
}

TEST(Error_bounded_double, sign_uncertainty_and_ranges)
{
    EXPECT_TRUE((Error_bounded_double { 0.5, 1.0 }).is_sign_uncertain());
    // A range that just touches zero, here [0, 2], counts as uncertain.
    EXPECT_TRUE((Error_bounded_double { 1.0, 1.0 }).is_sign_uncertain());
    EXPECT_FALSE((Error_bounded_double { 1.5, 1.0 }).is_sign_uncertain());
    EXPECT_FALSE((Error_bounded_double { -1.5, 1.0 }).is_sign_uncertain());
    EXPECT_TRUE(ranges_meet({ 2.0, 0.5 }, 2.5, 3.0)); // touching
    EXPECT_FALSE(ranges_meet({ 2.0, 0.4 }, 2.5, 3.0));
    // NaN meets no range, however wide.
    EXPECT_FALSE(ranges_meet({ NAN, 0.0 }, -1e300, 1e300));
}

} // namespace Error_bounded_double_test
