#pragma once

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// A scored parse node of a named search, as the weight pass records it:
// the search component whose dictionary its symbol names (-1 for none),
// that component's hit score and the node's weight.
struct Scored_node_weight
{
    std::int32_t component = -1;
    double score = 1.0;
    double weight = 0.0;
};

struct Component_weights
{
    // One per component, in component order.
    std::vector<double> weights;
    // The share of the weight that no component hit stands for.
    double unmatched_share = 0.0;
};

// Each component's weight is that of the first node naming it over the
// total of all nodes' weights (0 when the total is not positive). A
// component that no node names weighs 0, so the list always matches the
// components and a best-only search over it stays valid.
Component_weights component_weights(const std::vector<Scored_node_weight>& nodes, std::size_t component_count);

} // namespace Vexa_runtimecore::Geocoding
