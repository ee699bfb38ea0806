/*
 * Translates the numbers of a network definition's enumerations to their document names and back,
 * and gives conversion factors for its units. Each pair of public functions shares one constant
 * table, searched by two templates, so both directions change together when an entry does. Lookups
 * do not fail: what a table lacks falls back to its first entry, which makes the order of entries
 * matter. The factor functions instead answer -1 for units they cannot convert.
 */
#include "network_analyst/network/network_enumerations.h"

#include <array>
#include <cstddef>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// One row of a table. The name points to a string literal, so the views handed out stay valid for
// the whole run.
struct Enumeration_name
{
    std::int32_t value;
    const char* name;
};

// Compares values instead of indexing, since the numbers need not be positions: the data types are
// 1, 2 and 4. The fallback reads entry 0, so a table must not be empty.
template <std::size_t size>
std::string_view name_of(const std::array<Enumeration_name, size>& table, std::int32_t value)
{
    for (const Enumeration_name& entry : table)
        if (entry.value == value)
            return entry.name;
    return table[0].name;
}

// The comparison is exact, case included: "miles" is not found in the attribute units and gives
// unknown_units.
template <std::size_t size>
std::int32_t value_of(const std::array<Enumeration_name, size>& table, std::string_view name)
{
    for (const Enumeration_name& entry : table)
        if (name == entry.name)
            return entry.value;
    return table[0].value;
}

constexpr std::array<Enumeration_name, 3> element_types { {
    { junction_element, "vexaNETJunction" },
    { edge_element, "vexaNETEdge" },
    { turn_element, "vexaNETTurn" },
} };

constexpr std::array<Enumeration_name, 2> edge_directions { {
    { along_digitized, "vexaNEDAlongDigitized" },
    { against_digitized, "vexaNEDAgainstDigitized" },
} };

constexpr std::array<Enumeration_name, 4> usage_types { {
    { cost_usage, "vexaNAUTCost" },
    { restriction_usage, "vexaNAUTRestriction" },
    { descriptor_usage, "vexaNAUTDescriptor" },
    { hierarchy_usage, "vexaNAUTHierarchy" },
} };

// Boolean has to stay first, as it is the fallback: the number 3, for one, is written as
// vexaNADTBoolean.
constexpr std::array<Enumeration_name, 3> data_types { {
    { boolean_data, "vexaNADTBoolean" },
    { integer_data, "vexaNADTInteger" },
    { double_data, "vexaNADTDouble" },
} };

constexpr std::array<Enumeration_name, 9> attribute_units { {
    { unknown_units, "Unknown" },
    { feet_units, "Feet" },
    { miles_units, "Miles" },
    { meters_units, "Meters" },
    { kilometers_units, "Kilometers" },
    { nautical_miles_units, "NauticalMiles" },
    { decimal_degrees_units, "DecimalDegrees" },
    { minutes_units, "Minutes" },
    { hours_units, "Hours" },
} };

constexpr std::array<Enumeration_name, 2> parameter_usage_types { {
    { general_parameter, "vexaNAPUTGeneral" },
    { restriction_parameter, "vexaNAPUTRestriction" },
} };

// The same numbers as in attribute_units under other names, without the time units. The two tables
// cannot stand in for each other: "Miles" looked up here gives unknown_units.
constexpr std::array<Enumeration_name, 7> length_units { {
    { unknown_units, "vexaNAUUnknown" },
    { feet_units, "vexaNAUFeet" },
    { miles_units, "vexaNAUMiles" },
    { meters_units, "vexaNAUMeters" },
    { kilometers_units, "vexaNAUKilometers" },
    { nautical_miles_units, "vexaNAUNauticalMiles" },
    { decimal_degrees_units, "vexaNAUDecimalDegrees" },
} };

// Equals 5280 feet of 0.3048 meters, so the factors for feet and miles agree with each other.
constexpr double meters_per_mile = 1609.344;

} // namespace

std::string_view element_type_name(std::int32_t type)
{
    return name_of(element_types, type);
}
std::int32_t element_type_from_name(std::string_view name)
{
    return value_of(element_types, name);
}
std::string_view edge_direction_name(std::int32_t direction)
{
    return name_of(edge_directions, direction);
}
std::int32_t edge_direction_from_name(std::string_view name)
{
    return value_of(edge_directions, name);
}
std::string_view usage_type_name(std::int32_t type)
{
    return name_of(usage_types, type);
}
std::int32_t usage_type_from_name(std::string_view name)
{
    return value_of(usage_types, name);
}
std::string_view data_type_name(std::int32_t type)
{
    return name_of(data_types, type);
}
std::int32_t data_type_from_name(std::string_view name)
{
    return value_of(data_types, name);
}
std::string_view units_name(std::int32_t units)
{
    return name_of(attribute_units, units);
}
std::int32_t units_from_name(std::string_view name)
{
    return value_of(attribute_units, name);
}
std::string_view parameter_usage_type_name(std::int32_t type)
{
    return name_of(parameter_usage_types, type);
}
std::int32_t parameter_usage_type_from_name(std::string_view name)
{
    return value_of(parameter_usage_types, name);
}
std::string_view length_units_name(std::int32_t units)
{
    return name_of(length_units, units);
}
std::int32_t length_units_from_name(std::string_view name)
{
    return value_of(length_units, name);
}

// The -1 is a mark and not a factor, so callers have to test for it before they multiply.
double meters_per_unit(std::int32_t units)
{
    switch (units) {
    case feet_units:
        return 0.3048;
    case miles_units:
        return meters_per_mile;
    case meters_units:
        return 1.0;
    case kilometers_units:
        return 1000.0;
    case nautical_miles_units:
        return 1852.0;
    case decimal_degrees_units:
        // Sixty nautical miles.
        return 111120.0;
    default:
        return -1.0;
    }
}

double miles_per_unit(std::int32_t units)
{
    switch (units) {
    case feet_units:
        return 1.0 / 5280.0;
    case miles_units:
        return 1.0;
    // Only units that meters_per_unit knows are listed, so its -1 is not divided into a
    // meaningless factor. A kilometer gives 1000 / 1609.344, about 0.6214.
    case meters_units:
    case kilometers_units:
    case nautical_miles_units:
    case decimal_degrees_units:
        return meters_per_unit(units) / meters_per_mile;
    default:
        return -1.0;
    }
}

// Covers minutes and hours only; lengths and unknown units give -1.
double seconds_per_unit(std::int32_t units)
{
    switch (units) {
    case minutes_units:
        return 60.0;
    case hours_units:
        return 3600.0;
    default:
        return -1.0;
    }
}

// Only the part before the first full stop goes: city.dbo.Streets gives dbo.Streets. A name that
// ends with its only full stop gives an empty text.
std::string unqualified_name(const std::string& name)
{
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

} // namespace Vexa_runtimecore::Geodatabase
