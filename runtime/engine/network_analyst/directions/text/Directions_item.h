#pragma once

#include "geometry/model/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// One text of a maneuver or event with what it is: the values of the
// public directions string types.
struct Directions_string
{
    enum Type : std::int32_t {
        general = 0,
        depart = 1,
        arrive = 2,
        length = 3,
        time = 4,
        summary = 5,
        time_window = 6,
        violation_time = 7,
        wait_time = 8,
        service_time = 9,
        estimated_arrival_time = 10,
        cumulative_length = 11,
        street_name = 12,
        alt_name = 13,
        branch = 14,
        toward = 15,
        cross_street = 16,
        exit = 17,
    };

    std::string text;
    std::int32_t type = general;

    bool operator==(const Directions_string& other) const { return text == other.text && type == other.type; }
};

// Something that happens along a maneuver (a time zone change).
struct Directions_event
{
    // A point in the network's spatial reference, or empty.
    std::shared_ptr<Geometry::Geometry> geometry;
    // Milliseconds, as the arrival time evaluator gives them.
    std::int64_t arrival_time = 0;
    std::vector<Directions_string> strings;
};

// One maneuver of a leg's directions.
struct Directions_item
{
    // The maneuver's polyline or point in the output spatial reference;
    // empty when the settings ask for no shapes.
    std::shared_ptr<Geometry::Geometry> geometry;
    std::int32_t maneuver_type = 0;
    // In the time attribute's units as converted for the directions.
    double time = 0.0;
    // In the requested directions length unit.
    double length = 0.0;
    std::int64_t arrival_time = 0;
    // Degrees; 180 for a U-turn.
    double turn_angle = 0.0;
    double from_azimuth = 0.0;
    // Degrees in [0, 360); 0 for stops and departures.
    double azimuth = 0.0;
    // The instruction first, then its companion strings.
    std::vector<Directions_string> strings;
    std::vector<Directions_event> events;
};

} // namespace Vexa_runtimecore::Network_analyst
