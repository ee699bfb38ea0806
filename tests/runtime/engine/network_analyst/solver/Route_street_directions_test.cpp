// A three-leg route with directions on a generated staircase network whose
// streets are named in the source table: four streets of ten edges, each
// turning off the last, and stops inside the streets. In English with each
// built-in style, the items of the route name the first and the last
// street, and there is one turn for every junction of the route where the
// street name changes; the cumulative length runs on from leg to leg.

#include "network_analyst/solver/directions_route.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Route_street_directions_test {

namespace Na = Vexa_runtimecore::Network_analyst;

constexpr int edges_per_street = 10;
constexpr int street_count = 4;
constexpr int edge_count = edges_per_street * street_count;
// Junction j ends edge j - 1 and starts edge j.
const std::vector<std::int64_t> stop_junctions { 1, 16, 26, edge_count + 1 };

std::string street_of_edge(int edge)
{
    return directions_route::street_of_edge(edge, edges_per_street);
}

// Junctions strictly inside the legs where the street name changes: the
// end junction of every street's last edge between the stops.
int name_changes_between_stops()
{
    int changes = 0;
    for (std::size_t leg = 1; leg < stop_junctions.size(); ++leg)
        for (std::int64_t j = stop_junctions[leg - 1] + 1; j < stop_junctions[leg]; ++j)
            changes += street_of_edge(static_cast<int>(j) - 1) != street_of_edge(static_cast<int>(j)) ? 1 : 0;
    return changes;
}

// Bearing, turning and sharp turns, left or right.
bool is_turn(std::int32_t maneuver_type)
{
    return maneuver_type >= 3 && maneuver_type <= 8;
}

bool names(const Na::Directions_item& item, const std::string& street)
{
    for (const Na::Directions_string& text : item.strings)
        if (text.text.find(street) != std::string::npos)
            return true;
    return false;
}

TEST(Route_street_directions, turns_where_the_street_name_changes_in_every_style)
{
    const std::filesystem::path file
        = std::filesystem::path(testing::TempDir()) / "route_street_directions_staircase.json";
    std::ofstream(file) << directions_route::staircase_fixture(edge_count, edges_per_street, stop_junctions);
    ASSERT_EQ(name_changes_between_stops(), 3);

    // One task through the three styles: each language replaces the last
    // and its style.
    const auto route = fixture_route::load_route("route_street_directions", file.string());
    Na::Route_task task(leg_costs::network_with_costs(*route));
    for (const char* style : { "plenar", "navigation", "campus" }) {
        task.set_directions_language(Na::builtin_language_text(style, "en"));
        Na::Route_settings settings = directions_route::route_settings(task, *route);
        const Na::Solved_route solved = task.solve(settings);
        ASSERT_FALSE(solved.directions.empty()) << style;
        int turns = 0;
        double length = 0;
        for (const Na::Directions_item& item : solved.directions) {
            turns += is_turn(item.maneuver_type) ? 1 : 0;
            length += item.length;
        }
        EXPECT_GT(length, 0.0) << style;
        EXPECT_EQ(turns, name_changes_between_stops()) << style;
        EXPECT_TRUE(names(solved.directions[0], "Street 0") || names(solved.directions[1], "Street 0")) << style;
        const std::size_t n = solved.directions.size();
        EXPECT_TRUE(names(solved.directions[n - 1], "Street 3") || names(solved.directions[n - 2], "Street 3"))
            << style;
    }
}

// The cumulative length of every stop item, in order.
std::vector<std::string> cumulative_lengths_at(const Na::Solved_route& solved, std::int32_t maneuver_type)
{
    std::vector<std::string> lengths;
    for (const Na::Directions_item& item : solved.directions)
        if (item.maneuver_type == maneuver_type)
            for (const Na::Directions_string& text : item.strings)
                if (text.type == Na::Directions_string::cumulative_length)
                    lengths.push_back(text.text);
    return lengths;
}

// Each leg starts from the cumulative length of its first stop, and a
// second solve of the same task from 0 again.
TEST(Route_street_directions, the_cumulative_length_runs_on_over_the_legs)
{
    const std::filesystem::path file
        = std::filesystem::path(testing::TempDir()) / "route_street_directions_cumulative.json";
    std::ofstream(file) << directions_route::staircase_fixture(edge_count, edges_per_street, stop_junctions);
    const auto route = fixture_route::load_route("route_street_directions_cumulative", file.string());
    Na::Route_task task(leg_costs::network_with_costs(*route));
    task.set_directions_language(Na::builtin_language_text("plenar", "en"));
    for (int solve = 0; solve < 2; ++solve) {
        Na::Route_settings settings = directions_route::route_settings(task, *route);
        settings.directions_length_units = 2;
        const Na::Solved_route solved = task.solve(settings);
        // 15, 10 and 15 edges of 11 metres.
        EXPECT_EQ(settings.stops[3].cumulative_costs["Meters"], 440.0);
        EXPECT_EQ(cumulative_lengths_at(solved, 18), (std::vector<std::string> { "0 m", "165 m", "275 m" }));
        EXPECT_EQ(cumulative_lengths_at(solved, 1), (std::vector<std::string> { "165 m", "275 m", "440 m" }));
    }
}

} // namespace Route_street_directions_test
