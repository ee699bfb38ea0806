#pragma once

#include "network_analyst/records/Network_location.h"
#include "network_analyst/view/Transportation_network_view.h"

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// Where a search starts from a located stop: its junction, or the two
// directions of its edge at the stop's position. A stop at an end of its
// edge (an application that snaps to intersections puts it there) stands on
// the junction: it leaves and arrives by any of the junction's edges, not
// only by its own edge and that edge's directions. It pays the junction's
// cost when it arrives there, not when it leaves.
struct Location_entries
{
    bool on_junction = false;
    // On the junction at an end of the stop's edge; along and against are
    // the edge's directions there, for a junction that cannot be passed.
    bool at_edge_end = false;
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
