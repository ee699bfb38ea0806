#pragma once

#include "network_analyst/records/Network_location.h"

#include "geometry/model/Point.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// One stop of a route: what the caller gives, where the locator placed it
// and what the solve found (reset before every solve).
struct Route_stop
{
    // The point is cloned; the copy is the stop's own.
    Route_stop(const std::string& name, const Geometry::Point& point);

    std::string name;
    std::shared_ptr<Geometry::Point> point;
    // 0 either side, 1 and 2 one side of the vehicle, 3 no U-turn.
    std::int32_t curb_approach = 0;
    // The one-sided approach stop sequencing resolved.
    std::int32_t chosen_approach = 0;
    // Costs the stop itself adds, by cost attribute name.
    std::map<std::string, double> attribute_values;
    // Local milliseconds since 1970.
    std::optional<std::int64_t> time_window_start;
    std::optional<std::int64_t> time_window_end;
    // When set, the stop is placed from its given network location.
    std::string source_name;

    // Written by the locator.
    std::string located_source_name;
    // 0 not located, 1 located, 2 located beside an unusable element.
    std::int32_t located = 0;
    Network_location network_location;
    std::shared_ptr<Geometry::Point> located_point;
    double distance_to_network = -1.0;

    // Solve outputs; sequence is the 1-based place in the visiting order,
    // -1 while unsolved.
    std::int32_t sequence = 0;
    std::map<std::string, double> cumulative_costs;
    std::optional<std::int64_t> arrive_time;
    std::optional<std::int64_t> depart_time;
    double wait_time = 0;
    double violation_time = 0;

    // Back to the unsolved values: no sequence, costs or times.
    void reset_solve_outputs();
    // 0 for a name the stop holds no value for.
    double attribute_value(const std::string& attribute) const;
    void set_attribute_value(const std::string& attribute, double value);

    struct Directions_location
    {
        std::string source_name;
        std::int64_t object_id;
        double position;
        bool side_of_edge;
    };
    // The given source name, else the located one; none while unlocated.
    Directions_location network_location_for_directions() const;
};

} // namespace Vexa_runtimecore::Network_analyst
