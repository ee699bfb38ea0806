#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// A label's name in its store; 0 names none.
using Label_id = std::int32_t;

// A search node and what a new label on it starts with. The node is the
// directed edge, the pending turn's start edge and whether the label was
// reached from another (has a predecessor); the junction is not part of it,
// so a start label and an expanded one on one edge differ. Element ids are
// the view's; -1 names no element.
struct Search_node
{
    std::int64_t junction;
    std::int64_t edge;
    std::int64_t turn_context;
    std::int32_t level;
    Label_id predecessor;
};

} // namespace Vexa_runtimecore::Network_analyst
