/*
 * Checks that x is shifted by whole periods into the range from -period / 2 to period / 2, that a
 * zero or negative period changes nothing, and that y is left alone.
 */
#include "geometry/base/normalize_x_to_period.h"

#include <gtest/gtest.h>

namespace normalize_x_to_period_test {

using namespace Vexa_runtimecore::Geometry;

// From outside, a tie lands on the far bound: 540 - 2 * 360 = -180, although 180 is also in range.
TEST(normalize_x_to_period, brings_x_into_the_central_period)
{
    struct
    {
        double x;
        double period;
        double expected;
    } const cases[] = {
        { 190, 360, -170 },
        { -190, 360, 170 },
        { 180, 360, 180 }, // the bounds stay
        { -180, 360, -180 },
        { 540, 360, -180 },
        { -540, 360, 180 },
        { 721, 360, 1 },
        { -3 * 360 - 10, 360, -10 },
        { 10, 360, 10 },
        { 190, 0, 190 }, // no period, no change
        { 190, -360, 190 },
        { 2.5, 2, 0.5 },
    };
    for (const auto& c : cases) {
        Point_2D p(c.x, 42);
        normalize_x_to_period(p, c.period);
        EXPECT_DOUBLE_EQ(p.x, c.expected) << c.x << " with period " << c.period;
        EXPECT_EQ(p.y, 42);
    }
}

} // namespace normalize_x_to_period_test
