#pragma once

#include "network_analyst/search/search_grid.h"

#include <boost/graph/compressed_sparse_row_graph.hpp>

#include <cstddef>
#include <utility>
#include <vector>

// The peer's view of a generated grid: a Boost compressed sparse row graph
// with a vertex per junction and an arc per directed edge, weighed by the
// edge's cost plus the cost of the junction it enters; and the visitor that
// ends a Dijkstra or A* search once its target is examined.
namespace grid_csr_graph {

struct Arc
{
    double cost;
};
using Csr_graph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, Arc>;

// Thrown by Stop_at_target.
struct Found
{
};

// Visitor: the default Dijkstra or A* visitor.
template <typename Visitor>
struct Stop_at_target : Visitor
{
    explicit Stop_at_target(std::size_t target)
        : target(target)
    { }
    std::size_t target;
    template <typename Graph>
    void examine_vertex(std::size_t v, const Graph&) const
    {
        if (v == target)
            throw Found {};
    }
};

// Vertex j - 1 for junction j.
inline Csr_graph make_graph(const search_grid::Grid& grid)
{
    std::vector<std::pair<std::size_t, std::size_t>> ends;
    std::vector<Arc> arcs;
    for (std::int64_t eid = 1; eid <= 2 * std::int64_t { grid.edge_count() }; ++eid) {
        ends.emplace_back(grid.from_junction(eid) - 1, grid.to_junction(eid) - 1);
        arcs.push_back({ grid.cost[eid - 1] + grid.junction_cost[grid.to_junction(eid) - 1] });
    }
    return Csr_graph(boost::edges_are_unsorted_multi_pass, ends.begin(), ends.end(), arcs.begin(),
        static_cast<std::size_t>(grid.network.junction_count));
}

} // namespace grid_csr_graph
