// Moving the first stop ahead along the road it was placed on.

#include "network_analyst/locations/Network_locator.h"

#include "network_analyst/locations/position_along_polyline.h"

#include <climits>
#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;

// Walks edge by edge, using up the distance. With 150 metres to go from position 0.4 of a 100
// metre edge, 60 are used there and 90 remain; on a next edge of 200 metres the walk ends at 90 /
// 200 = 0.45.
Network_location Network_locator::move_ahead(const Network_location& location, bool along, double metres)
{
    if (length_attribute_ < 0)
        throw std::runtime_error("Transportation network has no length attribute");
    const std::vector<Gdb::Edge_position> edges = view_.get_edges_for_source_object(
        { location.source_index, location.source_object_id, location.position }, false);
    // The test after the loop relies on an unset position having a negative eid. If several edges
    // match the direction, the last one is taken.
    Gdb::Edge_position at;
    for (const Gdb::Edge_position& edge : edges)
        if (view_.get_edge_direction(edge.eid) == along)
            at = edge;
    if (at.eid < 0)
        return location;
    const Gdb::Traversable_edge_range open = view_.get_traversable_edge_range(at);
    if (!(open.from_position == 0 && open.to_position == 1))
        return location;
    // Straight on can run round a loop of the network: the walk takes at
    // most as many edges as there are, and a longer distance ends at the
    // end of the last.
    for (std::int32_t steps = 0;; ++steps) {
        // The cost is in the attribute's own units; the factor turns it into metres, the unit of
        // the distance left.
        const double length = view_.get_edge_cost(at.eid, length_attribute_) * length_metres_per_unit_;
        const double left = (1 - at.position) * length;
        if (metres <= left) {
            // An edge of zero length would divide by zero, so the position stays where it is.
            at.position += length > 0 ? metres / length : 0;
            break;
        }
        metres -= left;
        // With no next edge, or the step limit reached, the remaining distance is dropped and the
        // place is the end of this edge.
        const std::int64_t next = steps < view_.edge_eid_count() ? next_straight_edge(at.eid) : -1;
        if (next < 0) {
            at.position = 1;
            break;
        }
        at = { next, 0 };
    }
    // The walk may have left the given feature, so the source, object and position are all read
    // anew from the final edge.
    const Gdb::Source_object_position placed = view_.get_source_object_position_for_edge(at);
    return { placed.source_index, placed.object_id, placed.position, at.eid % 2 == 1 };
}

std::int64_t Network_locator::next_straight_edge(std::int64_t eid)
{
    const std::int64_t junction = view_.get_from_to_junctions(eid).second;
    // The azimuth at the edge's end, not its start, since a bent edge may arrive in another
    // direction than it set out.
    const double arriving = view_.get_from_to_azimuths(eid).second;
    std::vector<Gdb::Traversable_adjacency> adjacencies;
    view_.query_traversable_adjacencies(junction, eid, -1, true, INT_MAX, adjacencies);
    std::int64_t best = -1;
    double best_turn = 0;
    for (const Gdb::Traversable_adjacency& adjacency : adjacencies) {
        const Gdb::Traversable_edge_range open = view_.get_traversable_edge_range({ adjacency.edge_eid, 0 });
        // Left out are edges with no open stretch and those open only somewhere in the middle,
        // touching neither end.
        if (open.from_position == open.to_position || !(open.from_position == 0 || open.to_position == 1))
            continue;
        // A negative impedance cost marks the open part as not passable.
        if (view_.get_edge_cost({ adjacency.edge_eid, adjacency.from_position, adjacency.to_position }, impedance_) < 0)
            continue;
        const double turn = angle_difference(view_.get_from_to_azimuths(adjacency.edge_eid).first, arriving);
        // Arriving at 90 degrees, an edge leaving at 95 beats one leaving at 180. On an equal turn
        // the first one found stays.
        if (best < 0 || turn < best_turn) {
            best = adjacency.edge_eid;
            best_turn = turn;
        }
    }
    return best;
}

} // namespace Vexa_runtimecore::Network_analyst
