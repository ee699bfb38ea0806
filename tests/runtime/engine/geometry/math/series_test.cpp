/*
 * Tests the dilogarithm and its scaled forms, atanh(x)/x, and the conversion from double to int.
 * Expected values come from closed forms, from a directly summed series where that converges fast,
 * or from the standard library. The four-argument dilogarithm is held to exact equality with the
 * single form, so a change to one must be matched in the other.
 */
#include "geometry/math/numeric_conversion.h"
#include "geometry/math/series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace series_test {

using namespace Vexa_runtimecore::Geometry;

// Li2 by its plain series, for |x| <= 0.5.
double plain_dilogarithm(double x)
{
    double s = 0.0;
    double p = x;
    // p holds x^k; at |x| = 0.5 the first omitted term is below 2^-200, far under double
    // precision.
    for (int k = 1; k < 200; ++k, p *= x)
        s += p / (double(k) * k);
    return s;
}

TEST(Series, dilogarithm_table)
{
    struct Case
    {
        double x;
        double expected;
    };
    // Arguments above 1 give the value at 1, which is why 2.0 expects pi^2/6 as well.
    const Case cases[] = {
        { 1.0, 1.6449340668482264 },
        { 2.0, 1.6449340668482264 },
        { -1.0, -0.8224670334241132 },
        { 0.0, 0.0 },
        { 0.5, 0.5822405264650125 }, // pi^2/12 - ln^2(2)/2
        { 0.25, plain_dilogarithm(0.25) },
        { -0.3, plain_dilogarithm(-0.3) },
        { 0.9, 1.2997147230049588 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // The tolerance is 8e-16, absolute up to magnitude 1 and relative beyond it.
        EXPECT_NEAR(dilogarithm(c.x), c.expected, 2e-16 * std::max(1.0, std::fabs(c.expected)) * 4);
    }
    for (double e : { 0.05, -0.02, 0.5 })
        EXPECT_NEAR(dilog_scaled(0.8, e), dilogarithm(0.8 * e) / e, 1e-15);
}

// The four-argument form is the one-argument form bit for bit, on both of
// its branches, with arguments of either sign, zero and NaN among them.
TEST(Series, dilog_scaled_4_is_dilog_scaled_bit_for_bit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double arguments[][4] = {
        { 1.0, 0.0, -1.0, -2.0 },
        { 0.3, 1.7, -0.6, -1.3 },
        { 1e-9, -1e-9, 0.999999, -1.000001 },
        { nan, 0.5, -0.5, 2.0 },
    };
    for (const double e : { 0.0818191908426215, 0.0, -0.02, 0.0999999, 0.1, 0.5 }) {
        for (const auto& x : arguments) {
            double four[4];
            dilog_scaled_4(x, e, four);
            for (int i = 0; i < 4; ++i) {
                const double one = dilog_scaled(x[i], e);
                // NaN compares unequal to itself, so it needs its own check.
                if (std::isnan(one))
                    EXPECT_TRUE(std::isnan(four[i])) << e << " " << x[i];
                else
                    EXPECT_EQ(four[i], one) << e << " " << x[i];
            }
        }
    }
}

TEST(Series, atanh_over_x_table)
{
    // The limit at zero; the plain quotient would be 0/0.
    EXPECT_EQ(atanh_over_x(0.0), 1.0);
    EXPECT_NEAR(atanh_over_x(0.5), 1.0986122886681098, 1e-15);
    for (double x : { 0.01, 0.1, -0.2, 0.25, 0.9 })
        EXPECT_NEAR(atanh_over_x(x), std::atanh(x) / x, 1e-15) << x;
}

TEST(Series, conversions_to_int_never_cast_out_of_range)
{
    // Casting NaN or an out-of-range double to int is undefined in C++, so NaN must become 0 and
    // large values must stop at the int limits.
    EXPECT_EQ(truncate_to_int(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(truncate_to_int(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(truncate_to_int(-1e300), std::numeric_limits<int>::min());
    // Truncation goes toward zero; rounding down would give -3.
    EXPECT_EQ(truncate_to_int(-2.7), -2);
    EXPECT_EQ(truncate_to_int(2.7), 2);
}

} // namespace series_test
