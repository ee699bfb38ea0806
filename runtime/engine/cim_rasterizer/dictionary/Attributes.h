#pragma once

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Cim_rule_engine {

// A feature's attribute values by name, in the feature's own order. A value
// is a 16-, 32- or 64-bit integer (signed or not, long and unsigned long
// included), a bool, a float, a double, a const char* or a std::string; an
// empty std::any is a name without a value.
using Attributes = std::vector<std::pair<std::string, std::any>>;

} // namespace Vexa_runtimecore::Cim_rule_engine
