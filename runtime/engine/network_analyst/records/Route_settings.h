#pragma once

#include "network_analyst/network/Attribute_value.h"
#include "network_analyst/records/Line_barrier.h"
#include "network_analyst/records/Point_barrier.h"
#include "network_analyst/records/Route_stop.h"

#include "geometry/spatial_reference/Spatial_reference.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// A parameter value the caller set for an attribute, by names.
struct Route_attribute_parameter
{
    Geodatabase::Attribute_value value;
    std::string parameter_name;
    std::string attribute_name;
};

// What the caller asks of one route solve. Copies are deep but for the
// spatial references, which copies share.
struct Route_settings
{
    bool relocate_stops = false;
    bool relocate_barriers = false;
    std::string impedance_attribute_name;
    std::vector<std::string> accumulate_attribute_names;
    std::vector<std::string> restriction_attribute_names;
    std::vector<Route_stop> stops;
    std::vector<Point_barrier> point_barriers;
    std::vector<Line_barrier> polyline_barriers;
    std::vector<Line_barrier> polygon_barriers;
    // Handed to the network view unchanged.
    std::int32_t u_turn_policy = 3;
    bool use_hierarchy = true;
    bool find_best_sequence = false;
    bool preserve_first_stop = false;
    bool preserve_last_stop = false;
    // Local milliseconds since 1970.
    std::optional<std::int64_t> start_time;
    // Degrees; -1 when not given.
    double bearing = -1.0;
    double bearing_tolerance = -1.0;
    std::array<double, 2> look_ahead { -1.0, -1.0 };
    // 0 no route geometry, 1 straight lines, 2 the shape of the edges.
    std::int32_t output_lines = 2;
    bool return_directions = false;
    std::string directions_time_attribute_name;
    std::int32_t directions_length_units = 3;
    std::string directions_language;
    std::string directions_style_name;
    std::shared_ptr<Geometry::Spatial_reference> input_spatial_reference;
    std::shared_ptr<Geometry::Spatial_reference> output_spatial_reference;
    // One entry per (attribute, parameter), in the order first set.
    std::vector<Route_attribute_parameter> attribute_parameter_values;

    // A new reference has every stop located again.
    void set_input_spatial_reference(std::shared_ptr<Geometry::Spatial_reference> reference);
    void set_output_spatial_reference(std::shared_ptr<Geometry::Spatial_reference> reference);
    // Replaces the value of an existing (attribute, parameter) in place.
    void set_attribute_parameter_value(
        const std::string& attribute, const std::string& parameter, const Geodatabase::Attribute_value& value);
    // A double: a restriction usage name's factor ("Prohibited", "Avoid_High"
    // ...; exact case), else the number the text reads as (0 when none).
    void set_attribute_parameter_text(
        const std::string& attribute, const std::string& parameter, const std::string& text);
};

// The factor of a restriction usage name, exact case; nothing for others.
std::optional<double> restriction_usage_factor(const std::string& name);

} // namespace Vexa_runtimecore::Network_analyst
