#pragma once

#include "geocoding/common/Plugin_method.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Property_set;

// A new match method for its configured name, compared without case (ASCII
// below 128, the text fold above) and without trimming; the first of the
// names in order that matches decides. Invalid_locator_properties_exception
// for a name that matches none.
std::shared_ptr<Plugin_method> create_plugin_method(std::string_view name);

// Gives the method its parameters once: a fresh set with every key of its
// own parameters, then every key of the configuration-wide properties, so a
// key present in both takes the configuration-wide value.
void set_merged_parameters(Plugin_method& method, Property_set& own_parameters, Property_set& configuration_properties,
    const Character_tables* tables, const Field_index_map* field_index);

// The names in the factory's order.
const std::vector<std::string_view>& plugin_method_names();

} // namespace Vexa_runtimecore::Geocoding
