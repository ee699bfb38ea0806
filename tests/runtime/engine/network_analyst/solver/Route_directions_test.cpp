// Routes with directions over the signposts fixture network: the route
// task hands each leg to its generator and the result carries the items;
// the language is refused empty and kept between solves. A schedule found
// over costs that change in the day gives the directions of its start.

#include "network_analyst/solver/directions_route.h"
#include "network_analyst/solver/traffic_streets.h"

#include "network_analyst/errors/Network_analyst_exception.h"

#include <gtest/gtest.h>

#include <string>

namespace Route_directions_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using directions_route::texts;

TEST(Route_directions, a_route_carries_the_directions_of_its_legs)
{
    directions_route::Directions_route fixture("route_directions");
    Na::Route_settings settings = fixture.settings();
    const Na::Solved_route solved = fixture.task.solve(settings);
    ASSERT_EQ(solved.directions.size(), 3u);
    EXPECT_EQ(solved.directions[0].maneuver_type, 18);
    EXPECT_EQ(solved.directions[0].strings.at(0), (Na::Directions_string { "Start at Depot", 1 }));
    EXPECT_EQ(solved.directions[1].strings.at(0), (Na::Directions_string { "Go north", 0 }));
    EXPECT_EQ(solved.directions[2].maneuver_type, 1);
    EXPECT_EQ(solved.directions[2].strings.at(0).text.rfind("Finish at Home", 0), 0u);

    // The same again from the language and style kept since.
    Na::Route_settings again = fixture.settings();
    EXPECT_EQ(texts(fixture.task.solve(again)), texts(solved));

    Na::Route_settings without = fixture.settings();
    without.return_directions = false;
    EXPECT_TRUE(fixture.task.solve(without).directions.empty());
}

TEST(Route_directions, the_empty_language_is_refused_and_the_last_one_kept)
{
    directions_route::Directions_route fixture("route_directions_language");
    try {
        fixture.task.set_directions_language("");
        ADD_FAILURE() << "the empty language was taken";
    } catch (const Na::Network_analyst_exception& e) {
        EXPECT_EQ(e.type(), 0);
        EXPECT_EQ(e.code(), 5026);
        EXPECT_STREQ(e.what(), "JSON-content is empty.");
    }
    Na::Route_settings settings = fixture.settings();
    EXPECT_EQ(fixture.task.solve(settings).directions.size(), 3u);
}

// Windows without a start time over a time-aware impedance: the solve that
// finds the schedule's start is followed by one from that start, which alone
// makes the directions; they are those of a solve given that start, with
// its arrival times.
TEST(Route_directions, a_schedule_over_time_aware_costs_gives_the_directions_of_its_start)
{
    const view_fixture::Streets streets = traffic_streets::make("route_directions_second_pass", true);
    Na::Route_task task(streets.network);
    task.set_directions_language(Na::builtin_language_text("plenar", "en"));
    Na::Route_settings settings = traffic_streets::windowed_settings(task, "Depot", "Home");
    settings.return_directions = true;
    const Na::Solved_route scheduled = task.solve(settings);
    ASSERT_TRUE(scheduled.start_time);
    ASSERT_GE(scheduled.directions.size(), 3u);
    EXPECT_FALSE(settings.start_time);

    settings.start_time = scheduled.start_time;
    const Na::Solved_route given = task.solve(settings);
    EXPECT_EQ(texts(scheduled), texts(given));
    ASSERT_EQ(scheduled.directions.size(), given.directions.size());
    for (std::size_t k = 0; k < given.directions.size(); ++k) {
        EXPECT_EQ(scheduled.directions[k].maneuver_type, given.directions[k].maneuver_type) << k;
        EXPECT_EQ(scheduled.directions[k].length, given.directions[k].length) << k;
        EXPECT_EQ(scheduled.directions[k].time, given.directions[k].time) << k;
        EXPECT_EQ(scheduled.directions[k].arrival_time, given.directions[k].arrival_time) << k;
    }
    // The arrival times are those of the start found, not of no start.
    EXPECT_EQ(given.directions.front().arrival_time, *scheduled.start_time);
}

} // namespace Route_directions_test
