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
    load(line_1_, element);
    load(line_2_, treap.get_element(node));
    const Point_2D s1 = line_1_.get_start_xy();
    const Point_2D e1 = line_1_.get_end_xy();
    const Point_2D s2 = line_2_.get_start_xy();
    const Point_2D e2 = line_2_.get_end_xy();
    x_range_1_[0] = std::min(s1.x, e1.x);
    x_range_1_[1] = std::max(s1.x, e1.x);
    x_range_2_[0] = std::min(s2.x, e2.x);
    x_range_2_[1] = std::max(s2.x, e2.x);
    if (x_range_2_[0] > x_range_1_[1])
        return -1;
    if (x_range_1_[0] > x_range_2_[1])
        return 1;

    const bool horizontal_1 = s1.y == e1.y;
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

    double x1 = line_1_.x_at_y(sweep_y_, x_range_1_[0]);
    double x2 = line_2_.x_at_y(sweep_y_, x_range_2_[0]);
    if (x1 == x2) {
        // Equal on the sweep line: compare a little higher up.
        const double lower_end = std::min(e1.y, e2.y);
        double y = (sweep_y_ + lower_end) * 0.5;
        if (y == sweep_y_)
            y = lower_end;
        x1 = line_1_.x_at_y(y, x_range_1_[0]);
        x2 = line_2_.x_at_y(y, x_range_2_[0]);
    }
    if (x1 < x2)
        return -1;
    if (x2 < x1)
        return 1;
    return 0;
}

void Topo_graph::Plane_sweep_comparator::load(Line& line, int half_edge) const
{
    const Point_2D from = graph_.get_cluster_xy(graph_.get_half_edge_origin(half_edge));
    const Point_2D to = graph_.get_cluster_xy(graph_.get_half_edge_to(half_edge));
    line.set_start_xy(from.x, from.y);
    line.set_end_xy(to.x, to.y);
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
    line_.set_start_xy(from.x, from.y);
    line_.set_end_xy(to.x, to.y);
    const double x = line_.x_at_y(point_.y, point_.x);
    if (point_.x < x)
        return -1;
    if (x < point_.x)
        return 1;
    return 0;
}

} // namespace Vexa_runtimecore::Geometry
