// The label support helpers: region pairs, interval timers and the refresh
// throttle on a test clock, the query state tests and the variant setters.

#include "map_renderer/labels/Query_state.h"
#include "map_renderer/labels/Refresh_throttle.h"
#include "map_renderer/labels/Region_pair.h"
#include "map_renderer/labels/variant_setters.h"

#include "map_renderer/display/Performance_counter.h"

#include "raw_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace label_support_test {

using namespace Vexa_runtimecore::Map_renderer;
using Vexa_runtimecore::Geometry::Envelope_2D;

// Put in a side, this makes a box empty for the region helpers.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The graphics stack's clock, driven by the test: 1000 ticks a second.
std::int64_t clock_ticks = 0;
// Reads the shared count, so a test moves time by setting clock_ticks and time stands still
// between two calls.
std::int64_t test_ticks()
{
    return clock_ticks;
}

// Installs the hand-driven clock for one test. The count goes back to zero before the source is
// set, so no test starts at the time another one left.
class Test_clock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock_ticks = 0;
        Performance_counter::set_source(test_ticks, 1000);
    }
    // The source is process-wide state; without the reset, later tests would go on reading a clock
    // that stands still.
    void TearDown() override { Performance_counter::reset_source(); }
    // Rounds to the nearest tick, because a product such as 10.999 * 1000 may come out just below
    // a whole number and a plain cast would then lose a tick.
    static void at_seconds(double seconds) { clock_ticks = static_cast<std::int64_t>(std::llround(seconds * 1000)); }
};

// Each offset is added to its own side, in the order xmin, ymin, xmax, ymax. Growing a box
// therefore takes negative values for the first two: 0..10 with -1 and 1 becomes -1..11.
TEST(Region_pair, offset_moves_and_normalises_the_regions_in_use)
{
    Region_pair pair = Region_pair::of(raw_box(0, 0, 10, 10));
    EXPECT_EQ(pair.offset(-1, -1, 1, 1), 1);
    EXPECT_EQ(pair.region_1.xmin, -1);
    EXPECT_EQ(pair.region_1.ymin, -1);
    EXPECT_EQ(pair.region_1.xmax, 11);
    EXPECT_EQ(pair.region_1.ymax, 11);

    Region_pair swapped = Region_pair::of(raw_box(0, 0, 10, 10));
    // The sides cross: xmin becomes 5 and xmax 0, and ordering them afterwards gives 0..5.
    swapped.offset(5, 0, -10, 0);
    EXPECT_EQ(swapped.region_1.xmin, 0);
    EXPECT_EQ(swapped.region_1.xmax, 5);
    EXPECT_EQ(swapped.region_1.ymax, 10);

    Region_pair empty;
    empty.region_1 = raw_box(nan, 1, 2, 3);
    // An empty region is left alone, so ymin stays at 1 instead of moving to 2.
    empty.offset(1, 1, 1, 1);
    EXPECT_TRUE(std::isnan(empty.region_1.xmin));
    EXPECT_EQ(empty.region_1.ymin, 1);

    Region_pair made_empty = Region_pair::of(raw_box(0, 0, 10, 10));
    // One NaN among the offsets empties the whole box, which is why xmax is NaN although its own
    // offset was zero.
    made_empty.offset(0, nan, 0, 0);
    EXPECT_TRUE(std::isnan(made_empty.region_1.xmax));

    // Region 2 counts only with a count of 2.
    Region_pair one = Region_pair::of(raw_box(0, 0, 1, 1));
    one.region_2 = raw_box(5, 5, 6, 6);
    EXPECT_FALSE(one.contains_point(5.5, 5.5));
    // With a count of 1 only region 1 moves, to 1..2, so after the count is raised the point (2,
    // 2) lies on its new corner.
    one.offset(1, 1, 1, 1);
    EXPECT_EQ(one.region_2.xmin, 5);
    one.region_count = 2;
    EXPECT_TRUE(one.contains_point(5.5, 5.5));
    EXPECT_TRUE(one.contains_point(2, 2));
}

// The first call on a timer with an interval only starts it, and a timer left at its defaults does
// not fire at all. Reaching the interval exactly is enough: started at 10, it fires at 11.
TEST_F(Test_clock, interval_timers_fire_once_per_interval)
{
    Interval_timer off;
    EXPECT_FALSE(off.elapsed());
    at_seconds(100);
    EXPECT_FALSE(off.elapsed());

    Interval_timer timer;
    timer.interval = 1;
    at_seconds(10);
    EXPECT_FALSE(timer.elapsed()); // starts
    at_seconds(10.999);
    EXPECT_FALSE(timer.elapsed());
    at_seconds(11);
    EXPECT_TRUE(timer.elapsed());
    // Firing moves the timer's start to the present, so asking again at the same time gives false.
    EXPECT_FALSE(timer.elapsed());
    at_seconds(12.5);
    EXPECT_TRUE(timer.elapsed());
    // The next interval runs from the time of the call, 12.5, and not from 12 where the interval
    // ended; late calls are not made up for.
    EXPECT_EQ(timer.last, 12.5);
}

TEST_F(Test_clock, refresh_throttle_decides)
{
    struct Case
    {
        Refresh_view_state state;
        bool direct;
        // Makes the state's third member count as a direct request: { 3, false, true, false }
        // gives 1 without it and 2 with it.
        bool check_second;
        bool enabled;
        double interval_a;
        double interval_b;
        std::int32_t first;
        std::int32_t after_interval;
    };
    // first: the decision at t = 0 (timers start); after_interval: at t = 2
    // with the same state.
    const Case cases[] = {
        // Indirect requests: 0 or 1.
        { { 0, false, false, false }, false, false, true, 1, 1, 0, 0 },
        { { 0, false, false, true }, false, false, true, 1, 1, 1, 0 },
        { { 3, false, false, false }, false, false, true, 1, 1, 1, 0 },
        { { 3, false, true, false }, false, false, true, 1, 1, 1, 0 },
        // Direct ones, or the flags that count as direct: 2 or 3.
        { { 3, false, false, false }, true, false, false, 1, 1, 3, 3 },
        { { 0, false, false, false }, true, false, true, 0, 0, 3, 3 },
        { { 3, false, false, false }, true, false, true, 1, 1, 2, 3 },
        { { 0, false, false, true }, true, false, true, 1, 1, 2, 3 },
        { { 0, false, false, false }, true, false, true, 1, 1, 3, 3 },
        { { 3, true, false, false }, false, false, true, 1, 1, 2, 3 },
        { { 3, false, true, false }, false, true, true, 1, 1, 2, 3 },
    };
    // Direct requests wait with 2 until a timer has run its second and then give 3. They give 3 at
    // once when the throttle is off, when the intervals are zero or when the state asks for
    // nothing. An indirect request that gave 1 gives 0 when repeated with the same state.
    for (const Case& c : cases) {
        // A new throttle for each row, since the timers and the flags carry over from one decision
        // to the next.
        Refresh_throttle throttle;
        throttle.enabled = c.enabled;
        throttle.timer_a.interval = c.interval_a;
        throttle.timer_b.interval = c.interval_b;
        at_seconds(0);
        EXPECT_EQ(throttle.decide(c.state, c.direct, c.check_second), c.first) << &c - cases;
        // fired tells that an interval ran out, not that the answer was 3: it stays false for the
        // rows that give 3 at time zero.
        EXPECT_FALSE(throttle.fired);
        at_seconds(2);
        EXPECT_EQ(throttle.decide(c.state, c.direct, c.check_second), c.after_interval) << &c - cases;
    }
}

// The request starts timer a alone. Restarting at 0.9 moves its start there, so at 1.5 only 0.6 s
// have passed and the answer is still 2; the full second is over at 1.9. Timer b was not started
// and keeps its zero.
TEST_F(Test_clock, refresh_throttle_restart_moves_only_started_timers)
{
    Refresh_throttle throttle;
    throttle.enabled = true;
    throttle.timer_a.interval = 1;
    throttle.timer_b.interval = 1;
    at_seconds(0);
    EXPECT_EQ(throttle.decide({ 3, false, false, false }, true, false), 2);
    EXPECT_TRUE(throttle.timer_a.started);
    EXPECT_FALSE(throttle.timer_b.started);
    at_seconds(0.9);
    throttle.restart();
    EXPECT_EQ(throttle.timer_a.last, 0.9);
    EXPECT_EQ(throttle.timer_b.last, 0);
    at_seconds(1.5);
    EXPECT_EQ(throttle.decide({ 3, false, false, false }, true, false), 2);
    at_seconds(1.9);
    EXPECT_EQ(throttle.decide({ 3, false, false, false }, true, false), 3);
    EXPECT_TRUE(throttle.fired);
}

// The first resolution is not reported as a change because there is none before it to compare
// with.
TEST(Query_state, resolution_changes_and_requeries)
{
    Query_state state;
    EXPECT_FALSE(set_query_resolution(state, 2.0));
    EXPECT_FALSE(set_query_resolution(state, 2.0));
    EXPECT_TRUE(set_query_resolution(state, 4.0));
    EXPECT_FALSE(set_query_resolution(state, 4.0 + 0x1p-52));
    EXPECT_EQ(state.resolution, 4.0 + 0x1p-52);

    // With a ratio of 0.5 and a last query at 2.0 the limit is 1.0: a view needs a new query below
    // it, or when it leaves the envelope of the last query. A coarser resolution such as 3.0 needs
    // none as long as the view stays inside.
    state.ratio = 0.5;
    state.envelope = raw_box(0, 0, 100, 100);
    state.last_query_resolution = 2.0;
    const struct
    {
        Envelope_2D view;
        double resolution;
        bool requery;
    } cases[] = {
        { raw_box(10, 10, 90, 90), 2.0, false }, // same resolution
        { raw_box(10, 10, 90, 90), 1.5, false }, // not below half of it
        { raw_box(10, 10, 90, 90), 1.0, false }, // at half of it
        { raw_box(10, 10, 90, 90), 0.9, true }, // zoomed in past the ratio
        { raw_box(0, 0, 100, 100), 3.0, false },
        { raw_box(-1, 10, 90, 90), 2.0, true }, // outside the last query
        { raw_box(10, 10, 90, 101), 2.0, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(needs_requery(state, c.view, c.resolution), c.requery) << c.resolution;
}

// Each setter must replace the type along with the value, which is why one variant goes from
// string through the integer types and back to string.
TEST(Variant_setters, replace_the_content)
{
    Variant v(std::string("old"));
    set_variant_int16(v, 7);
    EXPECT_EQ(v.type(), Variant::type_int16);
    set_variant_int32(v, -8);
    EXPECT_EQ(v, Variant(std::int32_t(-8)));
    // 2^40 does not fit in 32 bits, so a setter that narrowed its argument would lose it.
    set_variant_int64(v, std::int64_t(1) << 40);
    EXPECT_EQ(v.type(), Variant::type_int64);
    set_variant_string(v, "new");
    EXPECT_EQ(v.string_value(), "new");
    // Dates hold milliseconds and are read as seconds: 86400000 becomes 86400. Text is parsed, and
    // an empty variant counts as zero.
    EXPECT_EQ(variant_number(Variant(Variant::Date_wrapper { 86400000.0 })), 86400.0);
    EXPECT_EQ(variant_number(Variant("2.5")), 2.5);
    EXPECT_EQ(variant_number(Variant()), 0.0);
}

} // namespace label_support_test
