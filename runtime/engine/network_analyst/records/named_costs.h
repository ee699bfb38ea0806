#pragma once

#include <map>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The value a record holds for a cost attribute name, or what a name it does
// not hold stands for (0 for added costs, 1 for factors).
inline double named_cost(const std::map<std::string, double>& costs, const std::string& name, double absent)
{
    const auto found = costs.find(name);
    return found == costs.end() ? absent : found->second;
}

} // namespace Vexa_runtimecore::Network_analyst
