#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// One input field of a locator's request, as the configuration declares it.
struct Input_field_definition
{
    std::string name;
    std::string label; // reported as the field's alias
    std::uint8_t type = 1; // text
    bool required = false;
    bool active = true;
    std::vector<std::string> alternative_names;
};

} // namespace Vexa_runtimecore::Geocoding
