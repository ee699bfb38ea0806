// Stop checks and times: the problems of too few, unlocated and unusable
// stops, the time-window table and its problems, arrivals with waits and
// lateness, and the schedule made when no start time is given.

#include "network_analyst/locations/located_grid.h"

#include "network_analyst/locations/stop_checks.h"
#include "network_analyst/locations/stop_times.h"

#include <gtest/gtest.h>

#include <limits>

namespace stop_times_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

constexpr std::int64_t minute = 60'000;
constexpr double minutes = 60;

Na::Route_stop stop_with_window(std::optional<std::int64_t> start, std::optional<std::int64_t> end)
{
    Na::Route_stop stop("stop", Geo::Point(0, 0));
    stop.network_location = { search_grid::junction_source, 1, 0, true };
    stop.located = 1;
    stop.time_window_start = start;
    stop.time_window_end = end;
    return stop;
}

// 10 minutes early at a stop costing 2 minutes: wait 10, leave at the
// window start + 2 minutes, the impedance total grows by the wait. 3
// minutes after the window end: violation 3, leave after the stop cost.
TEST(stop_times, ArrivalsWaitOrRunLate)
{
    Na::Route_result result;
    result.totals["Minutes"] = 30;
    Na::Route_stop early = stop_with_window(100 * minute, std::nullopt);
    early.set_attribute_value("Minutes", 2);
    Na::record_arrival(result, early, 90 * minute, "Minutes", minutes);
    EXPECT_EQ(early.arrive_time, 90 * minute);
    EXPECT_DOUBLE_EQ(early.wait_time, 10);
    EXPECT_EQ(early.depart_time, 102 * minute);
    EXPECT_DOUBLE_EQ(early.cumulative_costs["Minutes"], 10);
    EXPECT_DOUBLE_EQ(result.totals["Minutes"], 40);
    EXPECT_DOUBLE_EQ(result.total_wait_time, 10);

    Na::Route_stop late = stop_with_window(0, 50 * minute);
    late.set_attribute_value("Minutes", 2);
    Na::record_arrival(result, late, 53 * minute, "Minutes", minutes);
    EXPECT_DOUBLE_EQ(late.violation_time, 3);
    EXPECT_EQ(late.depart_time, 55 * minute);
    EXPECT_DOUBLE_EQ(late.wait_time, 0);
    EXPECT_DOUBLE_EQ(result.total_violation_time, 3);
    // Half a millisecond of stop cost rounds away from zero.
    Na::Route_stop rounded = stop_with_window(std::nullopt, std::nullopt);
    rounded.set_attribute_value("Seconds", 0.0005);
    Na::record_arrival(result, rounded, 1000, "Seconds", 1);
    EXPECT_EQ(rounded.depart_time, 1001);
}

// Windows [0, 100] and [50, 60] minutes, 10 minutes apart, no start time:
// the route starts at 40 and arrives at 50 without a wait.
TEST(stop_times, ScheduleWithoutStartTimeAbsorbsTheWait)
{
    located_grid::Located_grid located = located_grid::make_grid("stop_schedule", 3, 1);
    Na::Route_settings settings;
    settings.impedance_attribute_name = "Minutes";
    settings.stops = { stop_with_window(0, 100 * minute), stop_with_window(50 * minute, 60 * minute) };
    settings.stops[1].cumulative_costs["Minutes"] = 10;
    Na::Time_window_table table;
    Na::Problems errors;
    Na::build_time_window_table(settings, *located.view->view, table, errors, minutes);
    ASSERT_TRUE(table.present());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(table.utc_start_at_stop.empty());
    EXPECT_EQ(table.window_starts, (std::vector<double> { 0, 50 }));
    EXPECT_EQ(table.window_ends, (std::vector<double> { 100, 60 }));
    Na::Route_result result;
    Na::schedule_without_start_time(settings, result, *located.view->view, table, { 0, 1 }, "Minutes", minutes);
    EXPECT_EQ(settings.stops[0].arrive_time, 40 * minute);
    EXPECT_EQ(settings.stops[1].arrive_time, 50 * minute);
    EXPECT_DOUBLE_EQ(settings.stops[1].wait_time, 0);
    EXPECT_EQ(result.start_time, 40 * minute);
    EXPECT_EQ(result.end_time, 50 * minute);
    EXPECT_TRUE(result.times_valid);
}

// A start of -1 ms: kind 29 and no start per stop; a window end of -5 ms
// without start: kind 33; a negative window start: 31 and 32. With an
// impedance that is no time the problems stay but the table goes.
TEST(stop_times, TimeWindowProblems)
{
    located_grid::Located_grid located = located_grid::make_grid("stop_windows", 3, 1);
    Na::Route_settings settings;
    settings.start_time = -1;
    settings.stops = { stop_with_window(std::nullopt, -5), stop_with_window(-10, 5), stop_with_window(0, 1) };
    for (const double seconds_per_unit : { minutes, -1.0 }) {
        Na::Time_window_table table;
        Na::Problems errors;
        Na::build_time_window_table(settings, *located.view->view, table, errors, seconds_per_unit);
        ASSERT_EQ(errors.size(), 4u);
        EXPECT_EQ(errors[0].kind, 29);
        EXPECT_EQ(errors[1].kind, 31);
        EXPECT_EQ(errors[1].indices, (std::vector<std::int32_t> { 1 }));
        EXPECT_EQ(errors[2].kind, 32);
        EXPECT_EQ(errors[3].kind, 33);
        EXPECT_EQ(errors[3].indices, (std::vector<std::int32_t> { 0 }));
        EXPECT_TRUE(table.utc_start_at_stop.empty());
        EXPECT_EQ(table.present(), seconds_per_unit > 0);
    }
}

// One stop: kind 0 (and the missing references 23 and 24); a stop of curb
// approach 1 on the left of a one-way edge open only along: its against
// direction is not considered, so it is not traversable (kind 2).
TEST(stop_times, StopChecks)
{
    located_grid::Located_grid located = located_grid::make_grid("stop_checks", 5, 13);
    std::int32_t one_way = -1;
    for (std::int32_t e = 1; e <= located.grid.edge_count() && one_way < 0; ++e)
        if (!located.grid.prohibited[2 * e - 2] && located.grid.prohibited[2 * e - 1])
            one_way = e;
    ASSERT_GT(one_way, 0);
    Na::Route_settings settings;
    settings.impedance_attribute_name = "Minutes";
    const auto named = [&](std::int32_t approach, bool side) {
        Na::Route_stop stop("stop", Geo::Point(0, 0));
        stop.source_name = "Streets";
        stop.network_location = { search_grid::edge_source, one_way, 0.5, side };
        stop.curb_approach = approach;
        return stop;
    };
    settings.stops = { named(0, false) };
    Na::Problems errors;
    Na::Problems warnings;
    Na::check_and_locate_stops(settings, *located.view->view, errors, warnings);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind, 0);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].kind, 23);
    EXPECT_EQ(warnings[1].kind, 24);

    // Approach 1 with the side false takes the along element only (open);
    // with the side true the against one only (prohibited).
    settings.stops = { named(1, false), named(1, true), named(0, true) };
    Na::Route_stop nowhere("nowhere", Geo::Point(0, 0));
    nowhere.source_name = "Streets";
    nowhere.network_location = { search_grid::edge_source, 999999, 0.5, true };
    settings.stops.push_back(nowhere);
    errors.clear();
    Na::check_and_locate_stops(settings, *located.view->view, errors, warnings);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].kind, 1);
    EXPECT_EQ(errors[0].indices, (std::vector<std::int32_t> { 3 }));
    EXPECT_EQ(errors[1].kind, 2);
    EXPECT_EQ(errors[1].indices, (std::vector<std::int32_t> { 1 }));
}

} // namespace stop_times_test
