#pragma once

// Fixture legs with costs of their own for length and time: the fixture
// traversal carries "Minutes" alone, the engine wants a length attribute of
// the network and a time attribute beside it.

#include "network_analyst/directions/evaluation/fixture_route.h"

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {
class Transportation_network;
}

namespace leg_costs {

// The fixture network with "Meters" (meters, the directions length) and
// "Hours" (hours) beside "Minutes" (minutes).
std::shared_ptr<Vexa_runtimecore::Geodatabase::Transportation_network> network_with_costs(
    const fixture_route::Loaded_route& route);

// The traversal's costs again, each named attribute the fixture's Minutes
// times its factor.
void carry_costs(Vexa_runtimecore::Network_analyst::Traversal_result& traversal, const std::vector<std::string>& names,
    const std::vector<double>& factors);

} // namespace leg_costs
