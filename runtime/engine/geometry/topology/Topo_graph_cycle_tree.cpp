#include "geometry/topology/Topo_graph.h"

#include "geometry/base/Point_2D.h"
#include "geometry/containers/Static_allocator.h"
#include "geometry/containers/Static_allocator_storage.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Treap.h"
#include "geometry/segments/Line.h"
#include "geometry/topology/Edit_shape.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// Orders the upward half-edges crossing the sweep line from left to right.
class Topo_graph::Plane_sweep_comparator : public Treap::Comparator
{
public:
    explicit Plane_sweep_comparator(const Topo_graph& graph)
        : graph_(graph)
    { }

    void set_sweep_y(double y) { sweep_y_ = y; }

    int compare(const Treap& treap, int element, int node) override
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

private:
    void load(Line& line, int half_edge) const
    {
        const Point_2D from = graph_.get_cluster_xy(graph_.get_half_edge_origin(half_edge));
        const Point_2D to = graph_.get_cluster_xy(graph_.get_half_edge_to(half_edge));
        line.set_start_xy(from.x, from.y);
        line.set_end_xy(to.x, to.y);
    }

    const Topo_graph& graph_;
    Line line_1_;
    Line line_2_;
    double x_range_1_[2] = { 0.0, 0.0 };
    double x_range_2_[2] = { 0.0, 0.0 };
    double sweep_y_ = std::numeric_limits<double>::quiet_NaN();
};

// Places a point (an isolated cluster) among the half-edges of the sweep.
class Topo_graph::Cluster_sweep_moniker_comparator : public Treap::Moniker_comparator
{
public:
    explicit Cluster_sweep_moniker_comparator(const Topo_graph& graph)
        : graph_(graph)
    { }

    void set_point(const Point_2D& point) { point_ = point; }

    int compare(const Treap& treap, int node) override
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

private:
    const Topo_graph& graph_;
    Line line_;
    Point_2D point_;
};

namespace {

// A sweep entry of a half-edge whose node has left the treap: neither -1
// (never in the sweep) nor a node handle, which is never negative.
constexpr int removed_from_sweep = -2;

// Room for the comparator with the control block of its shared pointer.
constexpr std::size_t comparator_area_bytes = 512;

} // namespace

void Topo_graph::build_cycle_tree(Progress_tracker* progress)
{
    static_assert(sizeof(Plane_sweep_comparator) + 64 <= comparator_area_bytes, "the comparator outgrew its area");
    // Declared before the treap that shares the comparator, so it outlives it.
    Static_allocator_area<comparator_area_bytes> area;
    const auto comparator
        = std::allocate_shared<Plane_sweep_comparator>(Static_allocator<Plane_sweep_comparator>(&area), *this);
    Treap treap;
    treap.set_comparator(comparator);
    treap.set_balanced(true);
    std::shared_ptr<Cluster_sweep_moniker_comparator> moniker;
    std::vector<int> queued;
    const int entries = create_half_edge_user_index();

    // The nearest node left of the node whose half-edge separates two
    // different cycles, or -1.
    const auto left_boundary = [&](int node) {
        for (int n = treap.get_prev(node); n != -1; n = treap.get_prev(n)) {
            const int h = treap.get_element(n);
            if (get_half_edge_cycle(h) != get_half_edge_cycle(get_half_edge_twin(h)))
                return n;
        }
        return -1;
    };
    const auto winding = [&](int h) { return get_half_edge_user_index(h, winding_index_); };

    // Gives the cycle on the right of an upward half-edge its parent (once
    // per cycle) and fills its face.
    const auto set_parent_for_node = [&](int node) {
        const int e = treap.get_element(node);
        const int c = get_half_edge_cycle(e);
        const int t = get_half_edge_cycle(get_half_edge_twin(e));
        if (get_cycle_parent(c) != -1)
            return;
        const int r = left_boundary(node);
        const int big_r = r == -1 ? -1 : get_half_edge_cycle(treap.get_element(r));
        get_cycle_area(c);
        get_cycle_area(t);
        if (r == -1) {
            if (t == c) {
                set_cycle_parent(t, exterior_cycle_);
            } else {
                if (get_cycle_parent(t) == -1)
                    set_cycle_parent(t, exterior_cycle_);
                set_cycle_parent(c, t);
            }
        } else if (get_cycle_parent(t) == -1) {
            const int p = get_cycle_area(big_r) > 0.0 ? big_r : get_cycle_parent(big_r);
            if (p != -1)
                set_cycle_parent(t, p);
        }
        if (get_cycle_parent(c) == -1) {
            const double a = get_cycle_area(c);
            if (a != 0.0) {
                const double b = get_cycle_area(t);
                if ((a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0))
                    set_cycle_parent(c, t);
                else if (get_cycle_parent(t) != -1)
                    set_cycle_parent(c, get_cycle_parent(t));
            }
        }

        switch (mode_) {
        case Mode::plain: {
            int m = get_cycle_parentage(c);
            if (r != -1) {
                const int crossing = (~(get_half_edge_parentage(e) & geometry_bit_mask)
                                         | (get_cycle_parentage(c) & get_cycle_parentage(t)))
                    & get_cycle_parentage(big_r);
                if (crossing != 0) {
                    set_cycle(t, cycle_parentage, get_cycle_parentage(t) | crossing);
                    set_cycle(c, cycle_parentage, get_cycle_parentage(c) | crossing);
                    m = get_cycle_parentage(c);
                }
            }
            for (int n = treap.get_next(node); n != -1; n = treap.get_next(n)) {
                const int h = treap.get_element(n);
                const int left = get_half_edge_cycle(h);
                const int right = get_half_edge_cycle(get_half_edge_twin(h));
                m &= ~(get_half_edge_parentage(h) & geometry_bit_mask)
                    | (get_cycle_parentage(left) & get_cycle_parentage(right));
                if (m == 0)
                    break;
                set_cycle(left, cycle_parentage, get_cycle_parentage(left) | m);
                set_cycle(right, cycle_parentage, get_cycle_parentage(right) | m);
            }
            break;
        }
        case Mode::even_odd: {
            const int inside = inside_bit_;
            const int outside = next_free_bit_;
            // Only the lowest bit counts; a missing value (-1) is odd.
            const bool odd = (get_half_edge_user_index(e, multiplicity_index_) & 1) != 0;
            if (r == -1) {
                set_cycle(t, cycle_parentage, outside);
                set_cycle(c, cycle_parentage, odd ? inside : outside);
            } else {
                int p = get_cycle_parentage(t);
                if (p == 0) {
                    p = get_cycle_parentage(big_r);
                    set_cycle(t, cycle_parentage, p);
                }
                set_cycle(c, cycle_parentage, !odd ? p : (p == inside ? outside : inside));
            }
            break;
        }
        case Mode::winding: {
            if (c == t)
                break;
            const int w = winding(e) + winding(get_half_edge_twin(e));
            std::vector<int> cycle_stack;
            std::vector<int> sum_stack { 0 };
            int s = 0;
            for (int n = treap.get_first(treap.get_default_tree()); n != node; n = treap.get_next(n)) {
                const int h = treap.get_element(n);
                const int l = get_half_edge_cycle(h);
                const int o = get_half_edge_cycle(get_half_edge_twin(h));
                if (l == o)
                    continue;
                s += winding(h) + winding(get_half_edge_twin(h));
                bool popped = false;
                if (!cycle_stack.empty() && cycle_stack.back() == o) {
                    cycle_stack.pop_back();
                    if (!sum_stack.empty())
                        sum_stack.pop_back();
                    popped = true;
                }
                if (get_cycle_parent(o) == -1)
                    throw_internal_error("release assert");
                if (!(popped && l == get_cycle_parent(o))) {
                    sum_stack.push_back(s);
                    cycle_stack.push_back(l);
                }
            }
            const int total = s + w;
            if (!cycle_stack.empty() && cycle_stack.back() == t) {
                cycle_stack.pop_back();
                if (!sum_stack.empty())
                    sum_stack.pop_back();
            }
            const int top = sum_stack.empty() ? 0 : sum_stack.back();
            if ((total == 0) != (top == 0))
                set_cycle(c, cycle_parentage, inside_bit_);
            break;
        }
        }
    };

    try {
        int count = 0;
        for (int k = first_cluster_; k != -1; k = get_next_cluster(k)) {
            if ((++count & 255) == 0)
                report_progress(progress);
            queued.clear();
            const int first = get_cluster_half_edge(k);
            if (first == -1) {
                if (get_cluster_containing_cycle(k) != -1)
                    continue;
                if (!moniker)
                    moniker = std::make_shared<Cluster_sweep_moniker_comparator>(*this);
                moniker->set_point(get_cluster_xy(k));
                int n = treap.search_lower(*moniker);
                // Edges inside one face (dangling) are no boundary.
                while (n != -1) {
                    const int h = treap.get_element(n);
                    if (get_half_edge_cycle(h) != get_half_edge_cycle(get_half_edge_twin(h)))
                        break;
                    n = treap.get_prev(n);
                }
                set_cluster(
                    k, cluster_cycle, n == -1 ? exterior_cycle_ : get_half_edge_cycle(treap.get_element(n)));
                continue;
            }

            const int second = get_half_edge_next(get_half_edge_twin(first));
            const bool two = second != first && get_half_edge_next(get_half_edge_twin(second)) == first;
            const int entry_first = get_half_edge_user_index(first, entries);
            const int entry_second = two ? get_half_edge_user_index(second, entries) : -1;
            if (two && ((entry_first >= 0 && entry_second == -1) || (entry_second >= 0 && entry_first == -1))) {
                // One edge arrives from below and one leaves upward: the
                // node moves on to the upper edge in place.
                const int arriving = entry_first >= 0 ? first : second;
                const int leaving = arriving == first ? second : first;
                const int node = get_half_edge_user_index(arriving, entries);
                treap.set_element(node, leaving);
                set_half_edge_user_index(arriving, entries, removed_from_sweep);
                queued.push_back(node);
            } else {
                comparator->set_sweep_y(get_cluster_xy(k).y);
                int h = first;
                do {
                    const int node = get_half_edge_user_index(h, entries);
                    if (node >= 0) {
                        treap.delete_node(node, -1);
                        set_half_edge_user_index(h, entries, removed_from_sweep);
                    }
                    h = get_half_edge_next(get_half_edge_twin(h));
                } while (h != first);
                do {
                    if (get_half_edge_user_index(h, entries) == -1)
                        queued.push_back(treap.add_element(h, false, -1));
                    h = get_half_edge_next(get_half_edge_twin(h));
                } while (h != first);
            }
            for (auto it = queued.rbegin(); it != queued.rend(); ++it) {
                set_half_edge_user_index(get_half_edge_twin(treap.get_element(*it)), entries, *it);
                set_parent_for_node(*it);
            }
        }
    } catch (...) {
        delete_half_edge_user_index(entries);
        throw;
    }
    delete_half_edge_user_index(entries);
}

} // namespace Vexa_runtimecore::Geometry
