#include "geometry/topology/Topo_graph_sweep_comparators.h"

#include "geometry/containers/Static_allocator.h"

#include <algorithm>

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Topo_graph::Plane_sweep_comparator> Topo_graph::Plane_sweep_comparator::make(
    const Topo_graph& graph, Area& area)
{
    static_assert(sizeof(Plane_sweep_comparator) + 64 <= area_bytes, "the comparator outgrew its area");
    return std::allocate_shared<Plane_sweep_comparator>(Static_allocator<Plane_sweep_comparator>(&area), graph);
}

int Topo_graph::Plane_sweep_comparator::compare(const Treap& treap, int element, int node)
{
    return compare_half_edges(element, treap.get_element(node));
}

int Topo_graph::Plane_sweep_comparator::compare_half_edges(int element, int other)
{
    // The ends are read straight from the graph's positions and the lines'
    // x computed from them: loading two Line objects on every comparison
    // cost more than the comparison itself.
    if (element != element_)
        take_element(element);
    const Point_2D& s1 = start_;
    const Point_2D& e1 = end_;
    Point_2D s2;
    Point_2D e2;
    ends_of(other, s2, e2);
    const double min_1 = min_x_;
    const double min_2 = std::min(s2.x, e2.x);
    if (min_2 > max_x_)
        return -1;
    if (min_1 > std::max(s2.x, e2.x))
        return 1;

    const bool horizontal_1 = horizontal_;
    const bool horizontal_2 = s2.y == e2.y;
    if (horizontal_1 && horizontal_2)
        return 0;
    if (horizontal_1 != horizontal_2) {
        // A horizontal edge from a common start lies right of the other;
        // one into a common end lies left of it.
        if (s1 == s2)
            return horizontal_1 ? 1 : -1;
        if (e1 == e2)
            return horizontal_1 ? -1 : 1;
    }

    double x1 = x_at_sweep_;
    double x2 = Line::line_x_at_y(s2, e2, sweep_y_, min_2);
    if (x1 == x2) {
        // Equal on the sweep line: compare a little higher up.
        const double lower_end = std::min(e1.y, e2.y);
        double y = (sweep_y_ + lower_end) * 0.5;
        if (y == sweep_y_)
            y = lower_end;
        x1 = Line::line_x_at_y(s1, e1, y, min_1);
        x2 = Line::line_x_at_y(s2, e2, y, min_2);
    }
    if (x1 < x2)
        return -1;
    if (x2 < x1)
        return 1;
    return 0;
}

void Topo_graph::Plane_sweep_comparator::take_element(int element)
{
    element_ = element;
    ends_of(element, start_, end_);
    min_x_ = std::min(start_.x, end_.x);
    max_x_ = std::max(start_.x, end_.x);
    horizontal_ = start_.y == end_.y;
    x_at_sweep_ = Line::line_x_at_y(start_, end_, sweep_y_, min_x_);
}

void Topo_graph::Plane_sweep_comparator::ends_of(int half_edge, Point_2D& from, Point_2D& to) const
{
    from = graph_.get_cluster_xy(graph_.get_half_edge_origin(half_edge));
    to = graph_.get_cluster_xy(graph_.get_half_edge_to(half_edge));
}

int Topo_graph::Cluster_sweep_moniker_comparator::compare(const Treap& treap, int node)
{
    const int half_edge = treap.get_element(node);
    const Point_2D from = graph_.get_cluster_xy(graph_.get_half_edge_origin(half_edge));
    const Point_2D to = graph_.get_cluster_xy(graph_.get_half_edge_to(half_edge));
    if (std::min(from.x, to.x) > point_.x)
        return -1;
    if (std::max(from.x, to.x) < point_.x)
        return 1;
    const double x = Line::line_x_at_y(from, to, point_.y, point_.x);
    if (point_.x < x)
        return -1;
    if (x < point_.x)
        return 1;
    return 0;
}

} // namespace Vexa_runtimecore::Geometry
