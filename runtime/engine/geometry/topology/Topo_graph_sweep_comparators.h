#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/containers/Static_allocator_storage.h"
#include "geometry/index/Treap.h"
#include "geometry/segments/Line.h"
#include "geometry/topology/Topo_graph.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>

namespace Vexa_runtimecore::Geometry {

// Orders the upward half-edges crossing the cycle-tree sweep line from left
// to right. A sweep keeps it, with its shared pointer's control block, in
// an area of its own, so the sweep allocates nothing for it.
class Topo_graph::Plane_sweep_comparator : public Treap::Comparator
{
public:
    static constexpr std::size_t area_bytes = 512;
    using Area = Static_allocator_area<area_bytes>;

    // Made in the area (on the heap only when the area is taken).
    static std::shared_ptr<Plane_sweep_comparator> make(const Topo_graph& graph, Area& area);

    explicit Plane_sweep_comparator(const Topo_graph& graph)
        : graph_(graph)
    { }

    void set_sweep_y(double y)
    {
        sweep_y_ = y;
        element_ = -1;
    }
    int compare(const Treap& treap, int element, int node) override;
    // The same order between two half-edges, neither of which need be in
    // the sweep: a cluster's new edges are ordered among themselves before
    // they take the places of the edges ending there.
    int compare_half_edges(int element, int other);

private:
    void ends_of(int half_edge, Point_2D& from, Point_2D& to) const;
    // Takes what the comparisons of one insertion share about the element
    // inserted, unless it is the one taken last at this sweep line.
    void take_element(int element);

    const Topo_graph& graph_;
    double sweep_y_ = std::numeric_limits<double>::quiet_NaN();
    // The element of the insertion under way: one insertion compares it with
    // some tens of nodes, and reading its ends through the graph each time
    // cost as much as the rest of a comparison. The graph does not change
    // while a sweep line stands, so this lasts until the line moves.
    int element_ = -1;
    Point_2D start_;
    Point_2D end_;
    double min_x_ = 0.0;
    double max_x_ = 0.0;
    double x_at_sweep_ = 0.0;
    bool horizontal_ = false;
};

// Inline: the cycle-tree sweep compares in its loops, and a call per
// comparison cost about as much as the comparison's own arithmetic.
inline int Topo_graph::Plane_sweep_comparator::compare_half_edges(int element, int other)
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

inline void Topo_graph::Plane_sweep_comparator::ends_of(int half_edge, Point_2D& from, Point_2D& to) const
{
    from = graph_.get_cluster_xy(graph_.get_half_edge_origin(half_edge));
    to = graph_.get_cluster_xy(graph_.get_half_edge_to(half_edge));
}

// Places a point (an isolated cluster) among the half-edges of the sweep,
// reading each node's half-edge from its node data as the sweep keeps it.
class Topo_graph::Cluster_sweep_moniker_comparator : public Treap::Moniker_comparator
{
public:
    explicit Cluster_sweep_moniker_comparator(const Topo_graph& graph)
        : graph_(graph)
    { }

    void set_point(const Point_2D& point) { point_ = point; }
    int compare(const Treap& treap, int node) override;

private:
    const Topo_graph& graph_;
    Point_2D point_;
};

} // namespace Vexa_runtimecore::Geometry
