#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Plugin_method;

// A new match method for its configured name, compared without case (ASCII
// below 128, the text fold above) and without trimming; the first of the
// names in order that matches decides. Invalid_locator_properties_exception
// for a name that matches none; Not_implemented_exception for a name whose
// method is not built yet.
std::shared_ptr<Plugin_method> create_plugin_method(std::string_view name);

// The names in the factory's order.
const std::vector<std::string_view>& plugin_method_names();

} // namespace Vexa_runtimecore::Geocoding
