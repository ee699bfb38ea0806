#pragma once

#include "network_analyst/directions/text/Directions_item.h"
#include "network_analyst/records/Route_result.h"

#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// A route solve's result with its directions: the items of every leg in leg
// order, empty when the settings asked for none.
struct Solved_route : Route_result
{
    std::vector<Directions_item> directions;
};

} // namespace Vexa_runtimecore::Network_analyst
