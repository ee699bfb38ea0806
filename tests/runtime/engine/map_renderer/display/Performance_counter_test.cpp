/*
 * Checks that the counter never runs backwards and that a replacement source supplies both ticks
 * and frequency, 250 / 1000 being 0.25 seconds.
 */
#include "map_renderer/display/Performance_counter.h"

#include <gtest/gtest.h>

namespace Performance_counter_test {

using Vexa_runtimecore::Map_renderer::Performance_counter;

std::int64_t fixed_ticks()
{
    return 250;
}

TEST(Performance_counter, runs_on_the_steady_clock_or_a_test_source)
{
    const std::int64_t before = Performance_counter::ticks();
    EXPECT_LE(before, Performance_counter::ticks());
    EXPECT_GT(Performance_counter::frequency(), 0);
    Performance_counter::set_source(&fixed_ticks, 1000);
    EXPECT_EQ(Performance_counter::ticks(), 250);
    EXPECT_DOUBLE_EQ(Performance_counter::seconds(), 0.25);
    // The source is shared static state, so it must be restored for later users.
    Performance_counter::reset_source();
    EXPECT_GE(Performance_counter::ticks(), before);
}

} // namespace Performance_counter_test
