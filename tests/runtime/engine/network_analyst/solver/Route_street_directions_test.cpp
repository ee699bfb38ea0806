// A three-leg route with directions on a generated staircase network whose
// streets are named in the source table: four streets of ten edges, each
// turning off the last, and stops inside the streets. In English with each
// built-in style, the items of the route name the first and the last
// street, and there is one turn for every junction of the route where the
// street name changes.

#include "network_analyst/directions/engine/leg_costs.h"
#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/solver/Route_task.h"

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
    return "Street " + std::to_string((edge - 1) / edges_per_street);
}

// Each street runs north or east, turning in turn; Minutes 10 an edge, and
// 11 metres of the length attribute (written as "Scale", the fixture
// network's name for the attribute the costs call "Meters").
std::string staircase_fixture()
{
    std::string junctions = "[0,0]";
    std::string edges;
    double x = 0;
    double y = 0;
    for (int e = 1; e <= edge_count; ++e) {
        ((e - 1) / edges_per_street % 2 == 1 ? x : y) += 1e-4;
        junctions += ",[" + std::to_string(x) + "," + std::to_string(y) + "]";
        edges += (e > 1 ? "," : "") + std::string("{\"from\":") + std::to_string(e) + ",\"to\":" + std::to_string(e + 1)
            + ",\"values\":{\"Minutes\":[10,10],\"Scale\":[11,11],\"RoadClass\":[1,1]},\"fields\":{\"Base\":\""
            + street_of_edge(e) + "\"}}";
    }
    std::string stops;
    for (const std::int64_t j : stop_junctions)
        stops += (stops.empty() ? "" : ",") + std::string("{\"junction\":") + std::to_string(j) + "}";
    return "{\"fields\":{\"Streets\":{\"Base\":8}},\"street_name_fields\":{\"Streets\":[{\"street_name\":\"Base\"}]},"
           "\"junctions\":["
        + junctions + "],\"edges\":[" + edges + "],\"route\":{\"stops\":[" + stops + "],\"elements\":[]}}";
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
    std::ofstream(file) << staircase_fixture();
    ASSERT_EQ(name_changes_between_stops(), 3);

    // One task through the three styles: each language replaces the last
    // and its style.
    const auto route = fixture_route::load_route("route_street_directions", file.string());
    Na::Route_task task(leg_costs::network_with_costs(*route));
    for (const char* style : { "plenar", "navigation", "campus" }) {
        task.set_directions_language(Na::builtin_language_text(style, "en"));
        Na::Route_settings settings = task.make_default_settings();
        settings.stops = route->stops;
        settings.relocate_stops = false;
        settings.impedance_attribute_name = "Minutes";
        settings.restriction_attribute_names.clear();
        settings.use_hierarchy = false;
        settings.return_directions = true;
        settings.directions_time_attribute_name = "Minutes";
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

} // namespace Route_street_directions_test
