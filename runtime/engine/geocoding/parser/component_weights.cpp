/*
 * Turns node weights into shares of their total, in two passes because no share can be computed
 * before the total is known.
 */
#include "geocoding/parser/component_weights.h"

namespace Vexa_runtimecore::Geocoding {

Component_weights component_weights(const std::vector<Scored_node_weight>& nodes, std::size_t component_count)
{
    double total = 0.0;
    double unmatched = 0.0;
    for (const Scored_node_weight& node : nodes) {
        total += node.weight;
        if (node.component < 0)
            unmatched += node.weight;
    }
    Component_weights result;
    result.weights.assign(component_count, 0.0);
    std::vector<bool> named(component_count, false);
    for (const Scored_node_weight& node : nodes) {
        if (node.component < 0 || static_cast<std::size_t>(node.component) >= component_count)
            continue;
        const auto c = static_cast<std::size_t>(node.component);
        // Nodes of weight 2 and 1 for component 0 and of weight 1 for none total 4: component 0
        // gets 0.5 from its first node alone and unmatched_share is 0.25, so the shares need not
        // add up to 1.
        if (named[c])
            continue;
        named[c] = true;
        result.weights[c] = total > 0.0 ? node.weight / total : 0.0;
    }
    result.unmatched_share = total > 0.0 ? unmatched / total : unmatched;
    return result;
}

} // namespace Vexa_runtimecore::Geocoding
