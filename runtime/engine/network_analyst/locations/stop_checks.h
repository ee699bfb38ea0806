#pragma once

#include "network_analyst/records/Route_settings.h"
#include "network_analyst/records/route_settings_checks.h"
#include "network_analyst/view/Transportation_network_view.h"

namespace Vexa_runtimecore::Network_analyst {

// The route's stops counted, located over the solve's view and checked:
// errors 0 fewer than two stops, 1 unlocated stops, 2 stops on elements
// they cannot use from their curb approach; warnings 23 and 24 input and
// output spatial references without a well-known id, 3 stops usable only
// under a penalty. Nothing is located when the impedance is no cost
// attribute (its own check reported that).
void check_and_locate_stops(
    Route_settings& settings, Geodatabase::Transportation_network_view& view, Problems& errors, Problems& warnings);

} // namespace Vexa_runtimecore::Network_analyst
