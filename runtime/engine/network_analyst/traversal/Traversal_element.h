#pragma once

#include "network_analyst/view/Network_view_records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// One junction or directed edge of a route, in travel order, with the turn
// onto it, its source features, the cost of each accumulated attribute for
// its turn, edge and junction, and the soft restrictions each violates.
struct Traversal_element
{
    // The junction ending the edge in travel order; -1 when the route ends
    // on the edge.
    std::int64_t junction_eid = -1;
    std::int64_t turn_eid = -1;
    // -1 for an element that is a junction only.
    std::int64_t edge_eid = -1;
    double from_position = 0;
    double to_position = 1;
    Geodatabase::Source_object junction_source;
    Geodatabase::Source_object turn_source;
    Geodatabase::Source_object_range edge_source { -1, -1, -1.0, -1.0 };
    // By the solve's attribute indices, the impedance first.
    std::vector<double> junction_costs;
    std::vector<double> turn_costs;
    std::vector<double> edge_costs;
    std::vector<std::string> junction_violated_restrictions;
    std::vector<std::string> turn_violated_restrictions;
    std::vector<std::string> edge_violated_restrictions;
};

} // namespace Vexa_runtimecore::Network_analyst
