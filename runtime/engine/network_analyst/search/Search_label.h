#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// One node a least-cost search reached: the plain cost from its side's
// location to the end of its directed edge, and the penalised key the heap
// orders by. Element ids are the view's; -1 names no element.
struct Search_label
{
    double cost;
    // The far junction in the search's direction; -1 when the label may not
    // be continued.
    std::int64_t junction;
    // -1 for a label standing on a junction location.
    std::int64_t edge;
    // The edge where a pending multi-edge turn started.
    std::int64_t turn_context;
    std::int32_t level;
    Search_label* predecessor;
    double key;
    // -1 once popped.
    std::int32_t heap_position;
};

// No multi-edge turn is pending past the label's edge.
inline bool is_clear_of_turn(const Search_label& label)
{
    return label.turn_context == -1 || label.turn_context == label.edge;
}

} // namespace Vexa_runtimecore::Network_analyst
