#pragma once

#include "network_analyst/search/Search_node.h"

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// What a store keeps of a label, 32 bytes: most labels are the first one on
// their edge, held at the edge's place on a page, whose edge and turn
// context the place itself gives.
struct Label_slot
{
    static constexpr std::int32_t free_slot = -2;
    // The turn context is the label's own edge (else none).
    static constexpr std::uint16_t own_turn_context = 1;
    // The level does not fit: the store keeps it aside.
    static constexpr std::uint16_t wide_level = 2;

    double cost = 0;
    double key = 0;
    Label_id predecessor = 0;
    std::int32_t junction = -1;
    // -1 once popped.
    std::int32_t heap_position = free_slot;
    std::int16_t level = 0;
    std::uint16_t flags = 0;
};
static_assert(sizeof(Label_slot) == 32, "a label slot stays half a cache line");

// Any other label (start labels, pending multi-edge turns, a second node on
// an edge) says what its place does not.
struct Off_page_label : Label_slot
{
    std::int32_t edge = -1;
    std::int32_t turn_context = -1;
    std::int32_t full_level = 0;
};

} // namespace Vexa_runtimecore::Network_analyst
