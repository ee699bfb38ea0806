#include "geometry/topology/Topo_graph.h"

#include "geometry/base/Point_2D.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Treap.h"
#include "geometry/topology/Topo_graph_sweep_comparators.h"
#include "geometry/topology/Winding_sweep_states.h"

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

    // The winding fill keeps the walk's state after every node (see
    // Winding_sweep_states). While `stale` is set the kept states are not to
    // be trusted and the fill walks from the left end, as it must when the
    // sweep changes more than one run of nodes at a cluster or a cycle on
    // the sweep line has no parent yet.
    using State = Winding_sweep_states::State;
    const bool keep_states = mode_ == Mode::winding;
    Winding_sweep_states states;
    bool stale = false;
    // The state after a node from the state before it; `unknown` is set when
    // the cycle on the node's left has no parent (the walk cannot go on).
    const auto step = [&](State before, int node, bool& unknown) {
        const int h = treap.get_element(node);
        const int twin = get_half_edge_twin(h);
        const int right = get_half_edge_cycle(h);
        const int left = get_half_edge_cycle(twin);
        if (right == left)
            return before;
        const int left_parent = get_cycle_parent(left);
        if (left_parent == -1) {
            unknown = true;
            return before;
        }
        return states.cross(before, left, right, left_parent, winding(h) + winding(twin));
    };
    const auto state_before = [&](int node) {
        const int prev = treap.get_prev(node);
        return prev == -1 ? State {} : states.after(prev);
    };
    // The walk from the left end up to the node.
    const auto walk_to = [&](int node) {
        State state;
        for (int n = treap.get_first(treap.get_default_tree()); n != node; n = treap.get_next(n)) {
            bool unknown = false;
            state = step(state, n, unknown);
            if (unknown)
                throw_internal_error("release assert");
        }
        return state;
    };
    // Every node's state anew, from the left end.
    const auto refresh = [&]() {
        states.clear_frames();
        State state;
        bool unknown = false;
        for (int n = treap.get_first(treap.get_default_tree()); n != -1 && !unknown; n = treap.get_next(n)) {
            state = step(state, n, unknown);
            states.keep(n, state);
        }
        stale = unknown;
    };
    // The states from the node rightwards, up to the first that comes out
    // as it was: the walk beyond it meets what it met before.
    const auto settle_from = [&](int node) {
        for (int n = node; n != -1 && !stale; n = treap.get_next(n)) {
            bool unknown = false;
            const State state = step(state_before(n), n, unknown);
            if (unknown)
                stale = true;
            else if (states.same(state, states.after(n)))
                return;
            else
                states.keep(n, state);
        }
    };

    // The run of nodes whose half-edges arrive at the cluster from below,
    // and the nodes on either side of it; false when none arrives. Nodes
    // that form no single run leave the kept states stale.
    std::vector<int> run_marks;
    int run_stamp = 0;
    const auto marked = [&](int node) {
        return node != -1 && std::size_t(node) < run_marks.size() && run_marks[std::size_t(node)] == run_stamp;
    };
    const auto find_removed_run = [&](int first, int& left_end, int& right_end) {
        ++run_stamp;
        int count = 0;
        int h = first;
        do {
            const int node = get_half_edge_user_index(h, entries);
            if (node >= 0) {
                if (run_marks.size() <= std::size_t(node))
                    run_marks.resize(std::size_t(node) + 1, 0);
                run_marks[std::size_t(node)] = run_stamp;
                ++count;
            }
            h = get_half_edge_next(get_half_edge_twin(h));
        } while (h != first);
        if (count == 0)
            return false;
        int inner = 0;
        do {
            const int node = get_half_edge_user_index(h, entries);
            if (node >= 0) {
                const int prev = treap.get_prev(node);
                if (marked(prev))
                    ++inner;
                else
                    left_end = prev;
                const int next = treap.get_next(node);
                if (!marked(next))
                    right_end = next;
            }
            h = get_half_edge_next(get_half_edge_twin(h));
        } while (h != first);
        if (inner != count - 1) {
            stale = true;
            return false;
        }
        return true;
    };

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
            State state = stale ? walk_to(node) : state_before(node);
            const int total = state.sum + w;
            if (states.top_cycle(state) == t)
                state = states.pop(state);
            const int top = states.top_sum(state);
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
            // The run of nodes the cluster replaces lies between these two
            // (-1 at an end of the sweep line).
            int left_end = -1;
            int right_end = -1;
            if (two && ((entry_first >= 0 && entry_second == -1) || (entry_second >= 0 && entry_first == -1))) {
                // One edge arriving from below and one leaving upward: the
                // node moves on to the upper edge in place.
                const int arriving = entry_first >= 0 ? first : second;
                const int leaving = arriving == first ? second : first;
                const int node = get_half_edge_user_index(arriving, entries);
                treap.set_element(node, leaving);
                set_half_edge_user_index(arriving, entries, removed_from_sweep);
                queued.push_back(node);
                left_end = treap.get_prev(node);
                right_end = treap.get_next(node);
            } else {
                comparator->set_sweep_y(get_cluster_xy(k).y);
                const bool removes = keep_states && !stale && find_removed_run(first, left_end, right_end);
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
                if (keep_states && !stale && !queued.empty()) {
                    // The new nodes, in the order they are filled, must form
                    // one run where the removed ones were.
                    if (!removes) {
                        left_end = treap.get_prev(queued.back());
                        right_end = treap.get_next(queued.front());
                    }
                    stale = treap.get_prev(queued.back()) != left_end || treap.get_next(queued.front()) != right_end;
                    for (std::size_t i = 1; i < queued.size() && !stale; ++i)
                        stale = treap.get_next(queued[i]) != queued[i - 1];
                }
            }
            for (auto it = queued.rbegin(); it != queued.rend(); ++it) {
                set_half_edge_user_index(get_half_edge_twin(treap.get_element(*it)), entries, *it);
                set_parent_for_node(*it);
                if (keep_states && !stale) {
                    bool unknown = false;
                    const State state = step(state_before(*it), *it, unknown);
                    if (unknown)
                        stale = true;
                    else
                        states.keep(*it, state);
                }
            }
            if (keep_states) {
                settle_from(right_end);
                if (stale)
                    refresh();
            }
        }
    } catch (...) {
        delete_half_edge_user_index(entries);
        throw;
    }
    delete_half_edge_user_index(entries);
}

} // namespace Vexa_runtimecore::Geometry
