#pragma once

#include <cstdint>
#include <string_view>

// The code tables of a network dataset definition's enumerated XML texts, and
// the restriction-usage names route solving accepts in place of a factor.
namespace Vexa_runtimecore::Common {

enum class Network_vocabulary {
    edge_direction, // "NetworkEdgeDirection"
    element_type, // "ElementType", "NetworkElementType"
    attribute_usage_type, // "UsageType"
    attribute_data_type, // "DataType" (codes 1, 2, 4)
    attribute_units, // "Units"
    directions_length_units, // "DefaultOutputLengthUnits"
    parameter_usage_type, // "ParameterUsageType"
};

// The name of the first row with the code; the table's first row's name when
// no row has it.
const char* network_code_to_name(Network_vocabulary table, std::int32_t code);
// The code of the first row whose name equals the text exactly
// (case-sensitive); the first row's code when none does. So an unknown text
// such as "vexaNEDNone" reads as the first row.
std::int32_t network_name_to_code(Network_vocabulary table, std::string_view name);
// The automation variant type of a data-type code (boolean 11, integer 3,
// double 5); the first row's (11) for an unknown code.
std::int32_t network_data_type_to_variant_type(std::int32_t code);
// The factor of a restriction-usage name ("Prohibited" -1, "Avoid_High" 5, …);
// any other text is read as a decimal number (0 when it is none).
double restriction_usage_factor(std::string_view text);

} // namespace Vexa_runtimecore::Common
