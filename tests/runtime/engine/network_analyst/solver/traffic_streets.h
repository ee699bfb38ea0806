#pragma once

// The view fixture's streets with shapes, "Scale" costed by historical
// traffic on edge 1 along: profile 3 runs at full speed until 07:45 and at
// half speed after. With directions, "Slower" becomes "Meters", the
// directions length (100 metres an edge), and "Scale" the directions time.

#include "network_analyst/locations/located_grid.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/solver/Route_task.h"
#include "network_analyst/view/view_fixture.h"

#include "geometry/multi_vertex/Polyline.h"

#include <memory>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace traffic_streets {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

inline constexpr std::int64_t hour = 3'600'000;
// Wednesday 08:00 of the profiles' week, when profile 3 has slowed down.
inline constexpr std::int64_t wednesday_eight = 6 * 24 * hour + 8 * hour;

inline view_fixture::Streets make(const std::string& name, bool with_directions = false)
{
    using located_grid::spacing;
    constexpr std::size_t meters = 7;
    Gdb::Transportation_network_definition definition = view_fixture::definition();
    definition.traffic_data = { "DailyProfiles", 15, 450, "SpeedFactor_0730", "SpeedFactor_2345", "" };
    for (const std::int32_t direction : { Gdb::along_digitized, Gdb::against_digitized }) {
        Gdb::Network_assignment traffic;
        traffic.attribute_name = "Scale";
        traffic.source_name = "Streets";
        traffic.element_type = Gdb::edge_element;
        traffic.edge_direction = direction;
        traffic.evaluator_clsid = "{848AA108-2899-4830-9405-4B02AD3CD312}";
        traffic.evaluator_data = { { "Minutes", "string", "WeekdayFallbackAttributeName" },
            { "Scale", "string", "WeekendFallbackAttributeName" },
            { "Minutes", "string", "TimeNeutralAttributeName" } };
        definition.assignments.push_back(traffic);
    }
    if (with_directions) {
        definition.attributes[meters]
            = { "Meters", Gdb::cost_usage, Gdb::double_data, Gdb::meters_units, false, {} };
        definition.directions.length_attribute_name = "Meters";
        definition.directions.time_attribute_name = "Scale";
        definition.directions.road_class_attribute_name = "RoadClass";
    }
    view_fixture::Streets streets = view_fixture::make_streets(
        name, definition, [with_directions](Tallyform_test::Network_description& network) {
            network.profile_count = 3;
            network.profile_scale_maximum = 100;
            network.traffic = { { 1, true, 60, { 3 } } };
            // "Scale" costs nothing at junctions and turns.
            network.junction_weights[8] = { 4, -1, { 0, 0, 0, 0 } };
            network.turn_weights[8] = { 4, -1, { 0 } };
            if (with_directions) {
                for (const std::size_t w : { 2 * meters, 2 * meters + 1 })
                    network.edge_weights[w] = { 4, -1, { 100, 100, 100, 100 } };
                network.junction_weights[2 * meters] = { 4, -1, { 0, 0, 0, 0 } };
                network.turn_weights[2 * meters] = { 4, -1, { 0 } };
            }
        });
    const auto table = streets.network->get_table_for_source(0);
    for (const std::vector<Geo::Point_2D>& shape :
        std::vector<std::vector<Geo::Point_2D>> { { { 0, 0 }, { spacing, 0 } },
            { { spacing, 0 }, { spacing, spacing }, { 0, spacing } }, { { 0, spacing }, { 0, 0 } } }) {
        auto line = std::make_shared<Geo::Polyline>();
        line->start_path(shape[0].x, shape[0].y);
        for (std::size_t i = 1; i < shape.size(); ++i)
            line->line_to(shape[i].x, shape[i].y);
        table->insert_row({ { "Shape", Gdb::Row_value(std::shared_ptr<Geo::Geometry>(line)) } });
    }
    network_fixture::add_profile(*streets.city.profiles, 1.0, 0.5, 1 / 1.2);
    streets.network.reset();
    streets.network = Gdb::open_transportation_network(streets.city.database, "Streets_ND");
    return streets;
}

// Settings by "Scale" alone, without restrictions or lines, from a stop
// halfway along feature 1 to one at 0.2 of feature 2 whose window opens on
// Wednesday at 08:00 for an hour; no start time.
inline Na::Route_settings windowed_settings(Na::Route_task& task, const char* first = "stop", const char* second = "stop")
{
    Na::Route_settings settings = task.make_default_settings();
    settings.impedance_attribute_name = "Scale";
    settings.restriction_attribute_names.clear();
    settings.output_lines = 0;
    for (const auto& [name, feature, position] :
        { std::make_tuple(first, 1, 0.5), std::make_tuple(second, 2, 0.2) }) {
        Na::Route_stop stop(name, Geo::Point(0, 0));
        stop.source_name = "Streets";
        stop.network_location = { 0, feature, position, true };
        settings.stops.push_back(stop);
    }
    settings.stops[1].time_window_start = wednesday_eight;
    settings.stops[1].time_window_end = wednesday_eight + hour;
    return settings;
}

} // namespace traffic_streets
