#pragma once

#include "network_analyst/view/Network_view_records.h"

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// What taking one traversable adjacency adds to a label: the turn into its
// edge, the edge range and the far junction, each priced after the costs
// before it. A far junction that is not usable, or of negative cost, leaves
// a step without a junction (a label that cannot be continued).
struct Adjacency_step
{
    double turn = 0;
    double edge = 0;
    double junction_cost = 0;
    std::int64_t junction = -1;
    // The penalised pieces.
    double turn_key = 0;
    double edge_key = 0;
    double junction_key = 0;

    // The label's cost and key once the step is taken, summed piece by
    // piece in travel order.
    double cost_after(double before) const noexcept { return before + turn + edge + junction_cost; }
    double key_after(double before) const noexcept { return before + turn_key + edge_key + junction_key; }

    // False when the turn or the edge cannot be traversed. The prices take
    // the element and the plain cost before it: turn_cost(turn eid, before),
    // edge_cost(Edge_range, before), junction_cost(junction eid, before).
    template <typename Turn_cost, typename Edge_cost, typename Junction_cost>
    bool price(const Geodatabase::Traversable_adjacency& adjacency, double before, const Turn_cost& turn_cost,
        const Edge_cost& edge_cost, const Junction_cost& junction_cost_of)
    {
        if (adjacency.edge_factor < 0)
            return false;
        turn = 0;
        double turn_factor = 0;
        if (adjacency.turn_eid > 0) {
            turn = turn_cost(adjacency.turn_eid, before);
            if (turn < 0)
                return false;
            turn_factor = adjacency.turn_factor;
        }
        edge = edge_cost(Geodatabase::Edge_range { adjacency.edge_eid, adjacency.from_position, adjacency.to_position },
            before + turn);
        if (edge < 0)
            return false;
        junction = -1;
        junction_cost = 0;
        double junction_factor = 0;
        if (adjacency.far_junction_usable) {
            const double cost_there = junction_cost_of(adjacency.far_junction_eid, before + turn + edge);
            if (cost_there >= 0) {
                junction = adjacency.far_junction_eid;
                junction_cost = cost_there;
                junction_factor = adjacency.junction_factor;
            }
        }
        turn_key = turn_factor * turn;
        edge_key = adjacency.edge_factor * edge;
        junction_key = junction_factor * junction_cost;
        return true;
    }
};

// The pending multi-edge turn past an edge of the given turn participation
// (0 in no turn, 1 in turns, 2 also inside multi-edge turns).
inline std::int64_t next_turn_context(std::int32_t participation, std::int64_t edge, std::int64_t turn_context)
{
    return participation == 0 ? -1 : (participation == 1 ? edge : turn_context);
}

} // namespace Vexa_runtimecore::Network_analyst
