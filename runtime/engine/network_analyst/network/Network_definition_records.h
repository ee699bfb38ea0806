#pragma once

#include "network_analyst/network/Attribute_value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// The records of a network dataset definition. Table and feature class names
// are kept without their qualifying prefix.

// One source of network elements: an edge, junction or turn feature class.
struct Network_source
{
    std::string name;
    // A Network_element_type.
    std::int32_t element_type = 0;
    bool locatable = true;
};

struct Network_attribute_parameter
{
    std::string name;
    // A Parameter_usage_type.
    std::int32_t usage_type = 0;
    // The parameter's default value.
    Attribute_value value;
};

struct Evaluated_network_attribute
{
    std::string name;
    // An Attribute_usage_type.
    std::int32_t usage_type = 0;
    // An Attribute_data_type.
    std::int32_t data_type = 1;
    // An Attribute_units value.
    std::int32_t units = 0;
    bool use_by_default = false;
    std::vector<Network_attribute_parameter> parameters;
};

// One key/value entry of a property set; the type is the value's schema type
// without "xs:" ("boolean", "short", "int", "float", "double" or "string").
struct Network_property
{
    std::string value;
    std::string type;
    std::string key;
};

// How one attribute gets its values for one source, or by default for one
// element type (the source name is then empty).
struct Network_assignment
{
    std::string attribute_name;
    std::int32_t element_type = 0;
    std::string source_name;
    // An Edge_direction; 0 for anything but edge sources.
    std::int32_t edge_direction = 0;
    std::string evaluator_clsid;
    std::vector<Network_property> evaluator_data;
};

// The historical traffic settings; an empty profiles table name means the
// network has none.
struct Traffic_data
{
    std::string profiles_table_name;
    // Minutes.
    std::int32_t time_slice_duration = -1;
    // Minutes after midnight.
    std::int32_t first_time_slice_start = -1;
    std::string first_time_slice_field_name;
    std::string last_time_slice_field_name;
    // Empty when the profile values are speeds.
    std::string base_travel_time_field_name;
};

} // namespace Vexa_runtimecore::Geodatabase
