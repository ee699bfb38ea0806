/*
 * Checks that angles in degrees are reduced to the half-open range from 0 up to but excluding 360,
 * and that NaN stays NaN.
 */
#include "geometry/accelerators/normalize_angle_360.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace normalize_angle_360_test {

using Vexa_runtimecore::Geometry::normalize_angle_360;

TEST(normalize_angle_360, brings_every_angle_into_one_turn)
{
    // Whole turns are added or removed: 1000 - 720 = 280 and -1000 + 1080 = 80.
    const struct
    {
        double angle;
        double expected;
    } cases[] = {
        { 0, 0 }, { 45.5, 45.5 }, { -90, 270 }, { -360, 0 }, { 360, 0 }, { 719, 359 }, { 1000, 280 }, { -1000, 80 },
        { 3600.25, 0.25 }, { -1e-20, 0 }, // would round to 360 itself
    };
    for (const auto& c : cases) {
        const double got = normalize_angle_360(c.angle);
        EXPECT_DOUBLE_EQ(got, c.expected) << c.angle;
        EXPECT_TRUE(got >= 0.0 && got < 360.0) << c.angle;
    }
    EXPECT_TRUE(std::isnan(normalize_angle_360(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace normalize_angle_360_test
