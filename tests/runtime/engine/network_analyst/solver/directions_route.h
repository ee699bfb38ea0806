#pragma once

// A route task over the signposts fixture network with its length and time
// costs, and settings that route from "Depot" to "Home" with directions.

#include "network_analyst/directions/engine/leg_costs.h"
#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/solver/Route_task.h"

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
        Na::Route_settings settings = task.make_default_settings();
        ask_directions(settings, *route, time_attribute);
        settings.relocate_stops = false;
        settings.restriction_attribute_names.clear();
        settings.use_hierarchy = false;
        return settings;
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

} // namespace directions_route
