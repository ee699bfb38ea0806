// Rounding to 64-bit integers, the clock in milliseconds and OLE dates on
// both sides of their epoch.

#include "geodatabase/definitions/date_helpers.h"
#include "geodatabase/definitions/ole_date.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

namespace date_helpers_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;

// Checks the date helpers against literal expected values, since rounding and the OLE conversions
// are pure functions. The day length below turns day counts into expected milliseconds, with OLE
// day 25569 as millisecond 0. The clock has no fixed answer, so its reading is bracketed between
// two others.
constexpr std::int64_t milliseconds_per_day = 86400000;

TEST(Date_helpers, round_to_int64_rounds_halves_away_from_zero)
{
    const struct
    {
        // At this size doubles are 0.125 apart, so 1e15 + 0.5 is held exactly and is a true half.
        // NaN gives 0, and values out of range stop at the nearest limit.
        double x;
        std::int64_t expected;
    } cases[] = {
        { 2.5, 3 },
        { -2.5, -3 },
        { 2.4999, 2 },
        { -0.5, -1 },
        { 0.0, 0 },
        { -0.4999, 0 },
        { 1e15 + 0.5, 1000000000000001 },
        // No undefined conversion for what no integer holds.
        { std::nan(""), 0 },
        { 1e300, std::numeric_limits<std::int64_t>::max() },
        { -1e300, std::numeric_limits<std::int64_t>::min() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Gdb::round_to_int64(c.x), c.expected) << c.x;
}

TEST(Date_helpers, ole_dates_follow_the_day_fraction_before_1899)
{
    EXPECT_EQ(Gdb::ole_date_to_milliseconds(25569), 0);
    EXPECT_EQ(Gdb::ole_date_to_milliseconds(0), -25569 * milliseconds_per_day);
    // -1.25 is the 29th at 06:00, a quarter day after -1's midnight.
    EXPECT_EQ(Gdb::ole_date_to_milliseconds(-1.25), -25569 * milliseconds_per_day - 3 * milliseconds_per_day / 4);
    // Exact comparison holds because a quarter day has an exact binary form.
    EXPECT_EQ(Gdb::milliseconds_to_ole_date(-25569 * milliseconds_per_day - 3 * milliseconds_per_day / 4), -1.25);
    EXPECT_EQ(Gdb::milliseconds_to_ole_date(0), 25569);
}

TEST(Date_helpers, date_times_hold_the_milliseconds_of_the_clock)
{
    EXPECT_EQ(Gdb::date_time_from_milliseconds(-42).milliseconds(), -42);
    const auto before
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
    const auto now = Gdb::now_milliseconds().milliseconds();
    const auto after
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
    // Both bounds are inclusive, as the three readings may share one millisecond.
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

} // namespace date_helpers_test
