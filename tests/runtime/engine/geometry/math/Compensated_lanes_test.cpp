#include "geometry/math/Compensated_lanes.h"

#include <gtest/gtest.h>

#include <vector>

namespace Compensated_lanes_test {

using Vexa_runtimecore::Geometry::Compensated_lanes;

struct Lane_case
{
    const char* name;
    std::vector<int> lanes;
    std::vector<double> values;
    double expected;
};

// Terms that cancel exactly leave only what a plain sum rounds away; the
// result must not depend on how the terms were spread over the lanes.
TEST(Compensated_lanes, small_terms_survive_cancelling_large_ones)
{
    const std::vector<Lane_case> cases {
        { "one lane", { 0, 0, 0, 0 }, { 1.0, 1e100, 1.0, -1e100 }, 2.0 },
        { "large terms in different lanes", { 0, 1, 2, 3 }, { 1e100, 1.0, -1e100, 1.0 }, 2.0 },
        { "small term added after its large one", { 2, 2, 3, 3 }, { 1e16, 1.0, -1e16, 1.0 }, 2.0 },
        { "nothing", {}, {}, 0.0 },
    };
    for (const Lane_case& c : cases) {
        Compensated_lanes sum;
        for (std::size_t i = 0; i < c.values.size(); ++i)
            sum.add(c.lanes[i], c.values[i]);
        EXPECT_EQ(sum.get(), c.expected) << c.name;
    }
}

TEST(Compensated_lanes, a_long_run_of_tenths_stays_exact_to_the_last_bit)
{
    Compensated_lanes sum;
    double plain = 0.0;
    for (int i = 0; i < 1000000; ++i) {
        sum.add(i % 4, 0.1);
        plain += 0.1;
    }
    EXPECT_EQ(sum.get(), 100000.0);
    EXPECT_NE(plain, 100000.0) << "the case must be one a plain sum gets wrong";
}

} // namespace Compensated_lanes_test
