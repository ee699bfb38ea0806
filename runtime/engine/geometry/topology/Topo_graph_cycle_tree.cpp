#include "geometry/topology/Topo_graph.h"

#include "geometry/base/Point_2D.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Treap.h"
#include "geometry/topology/Topo_graph_sweep_comparators.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

// A sweep entry of a half-edge whose node has left the treap: neither -1
// (never in the sweep) nor a node handle, which is never negative.
constexpr int removed_from_sweep = -2;

} // namespace

void Topo_graph::build_cycle_tree(Progress_tracker* progress)
{
    // Declared before the treap that shares the comparator, so it outlives it.
    Plane_sweep_comparator::Area area;
    const auto comparator = Plane_sweep_comparator::make(*this, area);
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
    // The winding fill's stacks, emptied for every node: one pair for the
    // whole sweep rather than two allocations per node.
    std::vector<int> cycle_stack;
    std::vector<int> sum_stack;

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
            cycle_stack.clear();
            sum_stack.assign(1, 0);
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
                set_cluster(k, cluster_cycle, n == -1 ? exterior_cycle_ : get_half_edge_cycle(treap.get_element(n)));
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
