/*
 * Computes the expected cost of a route between two stops, so that a path search can be checked
 * against a separate answer. The constructor indexes directed edges by the junction they leave;
 * path_cost then collects the arcs for its two stops, runs Dijkstra on them and adds up the plain
 * costs along the path found. Edge n has two directed ids, 2n - 1 along its digitized direction
 * and 2n against it. Nothing is kept between calls, so pairs may be asked in any order.
 */
#pragma once

#include "network_analyst/search/search_grid.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

// The oracle of least-cost paths over a generated grid: Boost.Graph's
// Dijkstra on the edge-based (line) graph of the same description, a node
// per directed edge, one per partial edge at the origin, an arc per allowed
// transition (U-turns by the policy, prohibited and negative turns left
// out, turn costs added), arcs weighed by penalised key.
namespace line_graph {

using search_grid::Grid;

// For a junction stop only id is read; position, approach and right matter on edges alone.
struct Stop
{
    bool junction;
    std::int64_t id; // junction, or edge number
    double position; // along the digitized direction
    std::int32_t approach;
    bool right;
};

// Whether travel on the directed eid may pass the edge stop.
bool admits(const Stop& stop, std::int64_t eid)
{
    const bool along = eid % 2 == 1;
    // Approach 1 with the stop on the left admits the odd id only; on the right, the even one.
    // Approach 2 is the mirror image.
    if (stop.approach == 1)
        return along ? !stop.right : stop.right;
    if (stop.approach == 2)
        return along ? stop.right : !stop.right;
    // Other approach values admit both directions.
    return true;
}

// Dijkstra minimises key, in which slow edges count double; cost is what the route is compared by.
// A slow edge of cost 2 has key 4 and cost 2.
struct Arc
{
    double key;
    double cost;
};

class Line_graph
{
public:
    // The grid is held by reference and must outlive this object. Policy 0 forbids U-turns; other
    // values allow them everywhere.
    Line_graph(const Grid& grid, std::int32_t u_turn_policy)
        : grid_(grid)
        , no_u_turns_(u_turn_policy == 0)
    {
        const std::int64_t eids = 2 * std::int64_t { grid.edge_count() };
        for (std::int64_t eid = 1; eid <= eids; ++eid)
            leaving_[grid.from_junction(eid)].push_back(eid);
    }

    // The plain cost of the least-key path, none when there is none.
    // export_to: when given, receives the arcs (from to key cost) that touch
    // the stops' nodes, after the others when it is the first pair.
    std::optional<double> path_cost(const Stop& origin, const Stop& destination, std::ostream* export_to = nullptr,
        bool with_edge_arcs = false) const
    {
        const std::int64_t eids = 2 * std::int64_t { grid_.edge_count() };
        // 1..eids whole edges, eids + 1.. the origin's partial edges.
        const std::int64_t source = 0;
        const std::int64_t partial = eids + 1;
        const std::int64_t target = eids + 3;
        std::map<std::pair<std::int64_t, std::int64_t>, Arc> arcs;
        // Keeps one arc per pair of nodes, the one of least key, since the final sum looks arcs up
        // by their two ends.
        const auto add = [&](std::int64_t from, std::int64_t to, Arc arc) {
            const auto [at, added] = arcs.try_emplace({ from, to }, arc);
            if (!added && arc.key < at->second.key)
                at->second = arc;
        };
        const auto whole = [&](std::int64_t eid, double from, double to) {
            const double edge = grid_.cost[eid - 1] * (to - from);
            const double factor = grid_.slow[eid - 1] ? 2.0 : 1.0;
            return Arc { factor * edge, edge };
        };
        // The arc into an edge's node also pays for the junction at its end, so arcs leaving that
        // node start from zero.
        const auto with_end = [&](Arc arc, std::int64_t eid) {
            const double junction = grid_.junction_cost[grid_.to_junction(eid) - 1];
            return Arc { arc.key + junction, arc.cost + junction };
        };
        const auto usable = [&](std::int64_t eid) { return !grid_.prohibited[eid - 1]; };
        // Stays empty for a junction destination, which transitions handles by itself.
        const auto destination_eids = [&] {
            std::vector<std::int64_t> out;
            if (!destination.junction)
                for (const std::int64_t eid : { 2 * destination.id - 1, 2 * destination.id })
                    if (usable(eid) && admits(destination, eid))
                        out.push_back(eid);
            return out;
        }();
        const auto position_on
            = [](const Stop& stop, std::int64_t eid) { return eid % 2 == 1 ? stop.position : 1 - stop.position; };
        // Leaving node `node` that ended on directed edge `arrived` (0 from
        // a junction origin) at its end junction.
        const auto transitions = [&](std::int64_t node, std::int64_t arrived, std::int64_t junction, Arc base) {
            for (const std::int64_t next : leaving_.at(junction)) {
                if (!usable(next))
                    continue;
                // Both directions of an edge give the same quotient: ids 5 and 6 both give 2.
                if (no_u_turns_ && arrived != 0 && (next - 1) / 2 == (arrived - 1) / 2)
                    continue;
                Arc turned = base;
                if (arrived != 0) {
                    const auto turn = grid_.turns.find(
                        { static_cast<std::int32_t>((arrived + 1) / 2), static_cast<std::int32_t>((next + 1) / 2) });
                    if (turn != grid_.turns.end()) {
                        if (turn->second.prohibited || turn->second.cost < 0)
                            continue;
                        turned = { base.key + turn->second.cost, base.cost + turn->second.cost };
                    }
                }
                const Arc step = with_end(whole(next, 0, 1), next);
                add(node, next, { turned.key + step.key, turned.cost + step.cost });
                for (const std::int64_t last : destination_eids)
                    if (last == next) {
                        // The last edge is paid only up to the stop, without its end junction. The
                        // arc therefore leaves the previous node: the edge's own node has already
                        // paid for the whole edge.
                        const Arc end = whole(next, 0, position_on(destination, next));
                        add(node, target, { turned.key + end.key, turned.cost + end.cost });
                    }
            }
            // Arrival at the destination junction adds nothing more, its cost being in base or in
            // the arc into this node.
            if (destination.junction && junction == destination.id)
                add(node, target, base);
        };
        if (origin.junction) {
            // No arc leads into the origin junction, so its cost is paid here. If it is also the
            // destination, the answer is j.
            const double j = grid_.junction_cost[origin.id - 1];
            transitions(source, 0, origin.id, { j, j });
        } else {
            for (const std::int64_t eid : { 2 * origin.id - 1, 2 * origin.id }) {
                if (!usable(eid) || !admits(origin, eid))
                    continue;
                const double p = position_on(origin, eid);
                // The partial edge needs a node apart from the whole edge's, as a route may come
                // back onto the origin edge and then pays for it from its start.
                const std::int64_t node = partial + (eid % 2 == 1 ? 0 : 1);
                add(source, node, with_end(whole(eid, p, 1), eid));
                transitions(node, eid, grid_.to_junction(eid), { 0, 0 });
                // A destination at or ahead of the origin is reached directly: from 0.25 to 0.75
                // on an edge of cost 2 costs 1. One behind it needs the other direction or a way
                // round.
                for (const std::int64_t last : destination_eids)
                    if (last == eid && position_on(destination, eid) >= p)
                        add(source, target, whole(eid, p, position_on(destination, eid)));
            }
        }
        for (std::int64_t eid = 1; eid <= eids; ++eid)
            if (usable(eid))
                transitions(eid, eid, grid_.to_junction(eid), { 0, 0 });

        if (export_to != nullptr)
            for (const auto& [ends, arc] : arcs) {
                // One call writes one of two sets: arcs between whole edges, which are the same
                // for every pair, or those touching the source, the partial edges or the target.
                const bool of_edges = ends.first >= 1 && ends.first <= eids && ends.second >= 1 && ends.second <= eids;
                if (of_edges == with_edge_arcs)
                    *export_to << ends.first << ' ' << ends.second << ' ' << std::setprecision(17) << arc.key << ' '
                               << arc.cost << '\n';
            }
        using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property, Arc>;
        Graph graph(static_cast<std::size_t>(target + 1));
        for (const auto& [ends, arc] : arcs)
            boost::add_edge(static_cast<std::size_t>(ends.first), static_cast<std::size_t>(ends.second), arc, graph);
        std::vector<std::size_t> predecessor(boost::num_vertices(graph));
        std::vector<double> key(boost::num_vertices(graph));
        boost::dijkstra_shortest_paths(graph, static_cast<std::size_t>(source),
            boost::weight_map(boost::get(&Arc::key, graph))
                .predecessor_map(predecessor.data())
                .distance_map(key.data()));
        // Boost leaves a vertex it never reached as its own predecessor.
        if (predecessor[static_cast<std::size_t>(target)] == static_cast<std::size_t>(target))
            return std::nullopt;
        // The distance map holds penalised keys, so the plain cost is summed by walking back from
        // the target.
        double cost = 0;
        for (std::size_t v = static_cast<std::size_t>(target); v != static_cast<std::size_t>(source);
             v = predecessor[v])
            cost += arcs.at({ static_cast<std::int64_t>(predecessor[v]), static_cast<std::int64_t>(v) }).cost;
        return cost;
    }

private:
    const Grid& grid_;
    bool no_u_turns_;
    std::map<std::int64_t, std::vector<std::int64_t>> leaving_;
};

} // namespace line_graph
