#pragma once

#include "network_analyst/records/Network_location.h"
#include "network_analyst/view/Transportation_network_view.h"

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// Where a search starts from a located stop: its junction, or the two
// directions of its edge at the stop's position.
struct Location_entries
{
    bool on_junction = false;
    std::int64_t junction = -1;
    Geodatabase::Edge_position along;
    Geodatabase::Edge_position against;

    // Throws a runtime error when the view does not give one position per
    // direction of the edge.
    Location_entries(Geodatabase::Transportation_network_view& view, const Network_location& at);

    // A one-sided approach (1 the stop on the vehicle's left, 2 on its
    // right) admits the direction of travel that passes the stop on that
    // side; any other approach both.
    static bool admits(std::int32_t approach, bool right_of_edge, bool along_edge) noexcept
    {
        return along_edge ? !((approach == 1 && right_of_edge) || (approach == 2 && !right_of_edge))
                          : !((approach == 1 && !right_of_edge) || (approach == 2 && right_of_edge));
    }
};

} // namespace Vexa_runtimecore::Network_analyst
