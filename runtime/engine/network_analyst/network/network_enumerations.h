#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

// The enumerations of a network definition and their names in its document.
// A number missing from a table names the table's first entry; a name
// missing from it gives the first entry's number (data types: Boolean).

enum Network_element_type : std::int32_t {
    junction_element = 0,
    edge_element = 1,
    turn_element = 2,
};

enum Edge_direction : std::int32_t {
    along_digitized = 0,
    against_digitized = 1,
};

enum Attribute_usage_type : std::int32_t {
    cost_usage = 0,
    restriction_usage = 1,
    descriptor_usage = 2,
    hierarchy_usage = 3,
};

enum Attribute_data_type : std::int32_t {
    boolean_data = 1,
    integer_data = 2,
    double_data = 4,
};

enum Attribute_units : std::int32_t {
    unknown_units = 0,
    feet_units = 1,
    miles_units = 2,
    meters_units = 3,
    kilometers_units = 4,
    nautical_miles_units = 5,
    decimal_degrees_units = 6,
    minutes_units = 7,
    hours_units = 8,
};

enum Parameter_usage_type : std::int32_t {
    general_parameter = 0,
    restriction_parameter = 1,
};

std::string_view element_type_name(std::int32_t type);
std::int32_t element_type_from_name(std::string_view name);
std::string_view edge_direction_name(std::int32_t direction);
std::int32_t edge_direction_from_name(std::string_view name);
std::string_view usage_type_name(std::int32_t type);
std::int32_t usage_type_from_name(std::string_view name);
std::string_view data_type_name(std::int32_t type);
std::int32_t data_type_from_name(std::string_view name);
std::string_view units_name(std::int32_t units);
std::int32_t units_from_name(std::string_view name);
std::string_view parameter_usage_type_name(std::int32_t type);
std::int32_t parameter_usage_type_from_name(std::string_view name);
// The directions' length units 0 to 6.
std::string_view length_units_name(std::int32_t units);
std::int32_t length_units_from_name(std::string_view name);

// Length and time units as multiples of a meter, a mile or a second; -1 for
// units of another kind.
double meters_per_unit(std::int32_t units);
double miles_per_unit(std::int32_t units);
double seconds_per_unit(std::int32_t units);

// The text after the first full stop, the whole text without one: dbo.Streets
// gives Streets.
std::string unqualified_name(const std::string& name);

} // namespace Vexa_runtimecore::Geodatabase
