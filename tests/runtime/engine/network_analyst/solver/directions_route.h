#pragma once

// A route task over the signposts fixture network with its length and time
// costs, settings that route from "Depot" to "Home" with directions, and a
// generated staircase of named streets.

#include "network_analyst/directions/engine/leg_costs.h"
#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/solver/Route_task.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace directions_route {

namespace Na = Vexa_runtimecore::Network_analyst;

// The fixture's stops from "Depot" to "Home", with directions timed by the
// named attribute over a "Minutes" impedance.
inline void ask_directions(
    Na::Route_settings& settings, const fixture_route::Loaded_route& route, const std::string& time_attribute)
{
    settings.stops = route.stops;
    settings.stops.at(0).name = "Depot";
    settings.stops.at(1).name = "Home";
    settings.impedance_attribute_name = "Minutes";
    settings.return_directions = true;
    settings.directions_time_attribute_name = time_attribute;
}

// The task's defaults routing through the fixture's located stops as they
// are, by "Minutes" alone, with directions.
inline Na::Route_settings route_settings(
    Na::Route_task& task, const fixture_route::Loaded_route& route, const std::string& time_attribute = "Minutes")
{
    Na::Route_settings settings = task.make_default_settings();
    ask_directions(settings, route, time_attribute);
    settings.relocate_stops = false;
    settings.restriction_attribute_names.clear();
    settings.use_hierarchy = false;
    return settings;
}

struct Directions_route
{
    explicit Directions_route(const std::string& name)
        : route(fixture_route::load_route(name, std::string(DIRECTIONS_ROUTE_FIXTURES) + "/signposts.json"))
        , task(leg_costs::network_with_costs(*route))
    {
        task.set_directions_language(Na::builtin_language_text("plenar", "en"));
    }

    Na::Route_settings settings(const std::string& time_attribute = "Minutes")
    {
        return route_settings(task, *route, time_attribute);
    }

    std::unique_ptr<fixture_route::Loaded_route> route;
    Na::Route_task task;
};

// Every text of the items in order, each item's texts in order.
inline std::vector<std::vector<Na::Directions_string>> texts(const Na::Solved_route& solved)
{
    std::vector<std::vector<Na::Directions_string>> texts;
    for (const Na::Directions_item& item : solved.directions)
        texts.push_back(item.strings);
    return texts;
}

inline std::string street_of_edge(int edge, int edges_per_street)
{
    return "Street " + std::to_string((edge - 1) / edges_per_street);
}

// A fixture of edge_count edges, junction j ending edge j - 1 and starting
// edge j, the streets edges_per_street edges long, running north or east in
// turn; stops at the given junctions. Minutes 10 an edge, and 11 metres of
// the length attribute (written as "Scale", the fixture network's name for
// the attribute the costs call "Meters").
inline std::string staircase_fixture(int edge_count, int edges_per_street, const std::vector<std::int64_t>& stops)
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
            + street_of_edge(e, edges_per_street) + "\"}}";
    }
    std::string listed;
    for (const std::int64_t j : stops)
        listed += (listed.empty() ? "" : ",") + std::string("{\"junction\":") + std::to_string(j) + "}";
    return "{\"fields\":{\"Streets\":{\"Base\":8}},\"street_name_fields\":{\"Streets\":[{\"street_name\":\"Base\"}]},"
           "\"junctions\":["
        + junctions + "],\"edges\":[" + edges + "],\"route\":{\"stops\":[" + listed + "],\"elements\":[]}}";
}

} // namespace directions_route
