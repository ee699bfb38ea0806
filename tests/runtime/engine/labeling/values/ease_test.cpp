/*
 * Checks the easing function against a second, plainly written set of equations, then against
 * values worked out by hand. Random arguments go to both versions and a relative comparison judges
 * the results, which covers the inside of the curves. The remaining tests pin what sampling could
 * miss: the exact ends, the twin kinds, times outside the duration and unknown kinds.
 */
#include "labeling/values/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace ease_test {

using Vexa_runtimecore::Map_renderer::ease;

// The standard easing equations as written out for each kind, with pow in
// place of the products.
double reference(int kind, double t, double b, double c, double d)
{
    // m is the elapsed share of the duration. h runs from 0 to 2 over the same time, so the
    // two-part curves switch formula at h = 1, halfway.
    const double m = t / d;
    const double h = t / (d / 2);
    const double pi = std::acos(-1.0);
    switch (kind) {
    case 0:
        return c * m + b;
    case 1:
        return c * std::pow(m, 2) + b;
    case 2:
        return -c * m * (m - 2) + b;
    case 3:
        // Both halves meet at h = 1: the first gives c / 2, and the second gives -c / 2 * (0 * -2
        // - 1), also c / 2.
        return h < 1 ? c / 2 * std::pow(h, 2) + b : -c / 2 * ((h - 1) * (h - 3) - 1) + b;
    case 4:
        return c * std::pow(m, 3) + b;
    case 5:
        return c * (std::pow(m - 1, 3) + 1) + b;
    case 6:
        return h < 1 ? c / 2 * std::pow(h, 3) + b : c / 2 * (std::pow(h - 2, 3) + 2) + b;
    case 7:
        return c * std::pow(m, 4) + b;
    case 8:
    case 11:
        return -c * (std::pow(m - 1, 4) - 1) + b;
    case 9:
    case 12:
        return h < 1 ? c / 2 * std::pow(h, 4) + b : -c / 2 * (std::pow(h - 2, 4) - 2) + b;
    case 10:
        return c * std::pow(m, 5) + b;
    case 13:
        return -c * std::cos(m * pi / 2) + c + b;
    case 14:
        return c * std::sin(m * pi / 2) + b;
    case 15:
        return -c / 2 * (std::cos(pi * m) - 1) + b;
    case 16:
        // At m = 0 the power is 2^-10, not 0, so this curve starts at b + c / 1024.
        return c * std::pow(2, 10 * (m - 1)) + b;
    case 17:
        return c * (1 - std::pow(2, -10 * m)) + b;
    case 18:
        return h < 1 ? c / 2 * std::pow(2, 10 * (h - 1)) + b : c / 2 * (2 - std::pow(2, -10 * (h - 1))) + b;
    case 19:
        return -c * (std::sqrt(1 - std::pow(m, 2)) - 1) + b;
    case 20:
        return c * std::sqrt(1 - std::pow(m - 1, 2)) + b;
    case 21:
        return h < 1 ? -c / 2 * (std::sqrt(1 - std::pow(h, 2)) - 1) + b
                     : c / 2 * (std::sqrt(1 - std::pow(h - 2, 2)) + 1) + b;
    default:
        return std::nan("");
    }
}

::testing::AssertionResult near_relative(double actual, double expected)
{
    // NaN compares unequal to itself, so two NaN results need their own case; a single NaN fails
    // the tolerance test below.
    if (std::isnan(expected) && std::isnan(actual))
        return ::testing::AssertionSuccess();
    // The floor keeps the tolerance above zero when the expected value is 0.
    const double scale = std::max(std::abs(expected), 1e-300);
    if (std::abs(actual - expected) <= 1e-12 * scale)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " against " << expected;
}

TEST(ease, every_kind_follows_its_equation_on_random_arguments)
{
    // The fixed seed repeats the same arguments from run to run, so a failure can be reproduced.
    std::mt19937_64 random(20261230);
    std::uniform_real_distribution<double> value(-1000, 1000);
    std::uniform_real_distribution<double> duration(0.01, 10);
    std::uniform_real_distribution<double> progress(0, 1);
    for (int kind = 0; kind < 22; ++kind)
        for (int i = 0; i < 500; ++i) {
            const double d = duration(random);
            // Scaling by d keeps t within the duration; beyond it the circular kinds would take
            // the root of a negative number.
            const double t = progress(random) * d;
            const double b = value(random);
            const double c = value(random);
            EXPECT_TRUE(near_relative(ease(kind, t, b, c, d), reference(kind, t, b, c, d)))
                << "kind " << kind << " t " << t << " b " << b << " c " << c << " d " << d;
        }
}

TEST(ease, curves_run_from_b_to_b_plus_c_but_for_the_exponential_offsets)
{
    const double b = 3;
    const double c = 8;
    const double d = 2;
    for (int kind = 0; kind < 22; ++kind) {
        // These kinds miss at least one end: with c = 8, kind 16 starts 8 / 1024 = 0.0078125 too
        // high, far beyond the tolerance.
        if (kind >= 16 && kind <= 18)
            continue;
        EXPECT_NEAR(ease(kind, 0, b, c, d), b, 1e-12) << kind;
        EXPECT_NEAR(ease(kind, d, b, c, d), b + c, 1e-12) << kind;
    }
    EXPECT_DOUBLE_EQ(ease(16, 0, b, c, d), b + c / 1024);
    EXPECT_DOUBLE_EQ(ease(17, d, b, c, d), b + c * (1 - 1.0 / 1024));
    EXPECT_DOUBLE_EQ(ease(18, 0, b, c, d), b + c / 2048);
    EXPECT_DOUBLE_EQ(ease(18, d, b, c, d), b + c * (1 - 1.0 / 2048));
    EXPECT_DOUBLE_EQ(ease(6, d / 2, b, c, d), b + c / 2);
    // Kinds 11 and 12 repeat 8 and 9 exactly.
    for (const double t : { 0.1, 0.7, 1.3, 1.9 }) {
        // Compared without tolerance, as the twins must agree to the last bit.
        EXPECT_EQ(ease(11, t, b, c, d), ease(8, t, b, c, d));
        EXPECT_EQ(ease(12, t, b, c, d), ease(9, t, b, c, d));
    }
}

TEST(ease, time_is_not_clamped_and_unknown_kinds_give_nan)
{
    // t = 4 is twice the duration, so m = 2 and the square gives 4 * 5 on top of 10. Below, m =
    // -0.5 gives 10 - 2.5.
    EXPECT_DOUBLE_EQ(ease(1, 4, 10, 5, 2), 10 + 4 * 5);
    EXPECT_DOUBLE_EQ(ease(0, -1, 10, 5, 2), 7.5);
    for (const int kind : { 22, -1, 1000 })
        EXPECT_TRUE(std::isnan(ease(kind, 1, 0, 1, 2))) << kind;
}

} // namespace ease_test
