#pragma once

#include "network_analyst/network/Attribute_value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// What a caller may choose among a network's attributes: its cost and
// restriction attributes in definition order, each with its parameters and
// their defaults.
struct Network_attribute_description
{
    struct Parameter
    {
        std::string name;
        Geodatabase::Attribute_value value;
    };

    struct Cost_attribute
    {
        std::string name;
        // An Attribute_units value.
        std::int32_t units = 0;
        std::vector<Parameter> parameters;
    };

    struct Restriction_attribute
    {
        std::string name;
        // The last parameter of restriction usage; empty when none.
        std::string restriction_usage_parameter_name;
        std::vector<Parameter> parameters;
    };

    std::string network_name;
    std::vector<Cost_attribute> cost_attributes;
    std::vector<Restriction_attribute> restriction_attributes;
};

} // namespace Vexa_runtimecore::Network_analyst
