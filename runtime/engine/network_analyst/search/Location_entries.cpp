/*
 * Resolves a located stop into search starts: a stop on a junction source gives only its junction,
 * any other gives the edge's two directions, plus the junction when it stands at an end.
 */
#include "network_analyst/search/Location_entries.h"

#include "network_analyst/network/network_enumerations.h"

#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;

Location_entries::Location_entries(Gdb::Transportation_network_view& view, const Network_location& at)
{
    const auto& sources = view.network().definition().sources;
    on_junction = at.source_index >= 0 && static_cast<std::size_t>(at.source_index) < sources.size()
        && sources[static_cast<std::size_t>(at.source_index)].element_type == Gdb::junction_element;
    if (on_junction) {
        junction = view.get_junction_for_source_object({ at.source_index, at.source_object_id });
        return;
    }
    const std::vector<Gdb::Edge_position> entries
        = view.get_edges_for_source_object({ at.source_index, at.source_object_id, at.position }, false);
    if (entries.size() != 2)
        throw std::runtime_error("Transportation_network_view::get_edges_for_source_object returned an invalid "
                                 "number of Edge_position values");
    // The order of the two entries is not relied on: the first one's direction decides, and the
    // other is taken as its opposite.
    const bool first_along = view.get_edge_direction(entries[0].eid);
    along = first_along ? entries[0] : entries[1];
    against = first_along ? entries[1] : entries[0];
    // Only exactly 0 or 1 counts as an end; 0.001 stays on the edge.
    if (along.position == 0 || along.position == 1) {
        const auto [from, to] = view.get_from_to_junctions(along.eid);
        at_edge_end = on_junction = true;
        junction = along.position == 0 ? from : to;
    }
}

} // namespace Vexa_runtimecore::Network_analyst
