/*
 * Orders what a sweep line meets from left to right for a treap: one comparator ranks two
 * half-edges, the other a lone point against a node's half-edge, with -1 meaning left.
 */
#include "geometry/topology/Topo_graph_sweep_comparators.h"

#include "geometry/containers/Static_allocator.h"

#include <algorithm>

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Topo_graph::Plane_sweep_comparator> Topo_graph::Plane_sweep_comparator::make(
    const Topo_graph& graph, Area& area)
{
    // The 64 spare bytes leave room for the control block, which allocate_shared puts in one
    // allocation with the object.
    static_assert(sizeof(Plane_sweep_comparator) + 64 <= area_bytes, "the comparator outgrew its area");
    return std::allocate_shared<Plane_sweep_comparator>(Static_allocator<Plane_sweep_comparator>(&area), graph);
}

int Topo_graph::Plane_sweep_comparator::compare(const Treap& treap, int element, int node)
{
    return compare_half_edges(element, treap.get_element(node));
}

void Topo_graph::Plane_sweep_comparator::take_element(int element)
{
    element_ = element;
    ends_of(element, start_, end_);
    min_x_ = std::min(start_.x, end_.x);
    max_x_ = std::max(start_.x, end_.x);
    horizontal_ = start_.y == end_.y;
    // Holds for one sweep y only, so set_sweep_y resets element_ to -1 to force a fresh take.
    x_at_sweep_ = Line::line_x_at_y(start_, end_, sweep_y_, min_x_);
}

int Topo_graph::Cluster_sweep_moniker_comparator::compare(const Treap& treap, int node)
{
    // The cycle-tree sweep keeps a node's half-edge in its node data.
    const int half_edge = treap.get_node_data(node);
    const Point_2D from = graph_.get_cluster_xy(graph_.get_half_edge_origin(half_edge));
    const Point_2D to = graph_.get_cluster_xy(graph_.get_half_edge_to(half_edge));
    if (std::min(from.x, to.x) > point_.x)
        return -1;
    if (std::max(from.x, to.x) < point_.x)
        return 1;
    // With the x ranges overlapping, the edge's x at the point's height decides: for (0,0) to
    // (4,4) and point (1,2), x is 2 and the result -1.
    const double x = Line::line_x_at_y(from, to, point_.y, point_.x);
    if (point_.x < x)
        return -1;
    if (x < point_.x)
        return 1;
    return 0;
}

} // namespace Vexa_runtimecore::Geometry
