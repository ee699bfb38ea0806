/*
 * Works out a stop's side by comparing the edge side stored in its network location with the
 * direction in which the leg travels that edge.
 */
#include "network_analyst/directions/evaluation/Stops_side_evaluator.h"

#include "network_analyst/traversal/Traversal_result.h"

namespace Vexa_runtimecore::Network_analyst {

Stops_side_evaluator::Stops_side_evaluator(Stops_evaluator& stops)
    : Traversal_result_access_evaluator("STOP_SIDE", 0)
    , stops_(&stops)
{ }

void Stops_side_evaluator::stop_integer_value(std::int32_t k, std::int32_t& out)
{
    const Route_stop& stop = stops_->stop(k);
    const std::vector<Traversal_element>& elements = traversal().elements;
    // With a size of 0 this check fails for index 0, so an empty leg raises before front() or
    // back() is called on it.
    if (elements.empty())
        check_index(0, 0);
    // The from stop is read at the first element, every other k at the last.
    const Traversal_element& element = k == stops_->from_stop() ? elements.front() : elements.back();
    if (element.edge_eid < 0) {
        out = 0;
        return;
    }
    const bool along = traversal().view().get_edge_direction(element.edge_eid);
    const bool side_of_edge = stop.network_location_for_directions().side_of_edge;
    // Travelling against the edge swaps the sides: side_of_edge true gives 3 along the edge and 1
    // against it.
    out = side_of_edge == along ? 3 : 1;
}

} // namespace Vexa_runtimecore::Network_analyst
