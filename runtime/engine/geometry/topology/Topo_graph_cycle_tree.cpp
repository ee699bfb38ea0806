#include "geometry/topology/Topo_graph.h"

#include "geometry/base/Point_2D.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Treap.h"
#include "geometry/topology/Topo_graph_sweep_comparators.h"
#include "geometry/topology/Winding_sweep_states.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

using State = Winding_sweep_states::State;

// The winding of a half-edge from the graph's column (-1 where the column
// has no value).
inline int winding_of(const std::int32_t* windings, std::size_t winding_count, int half_edge)
{
    const std::size_t i = std::size_t(half_edge);
    return i < winding_count ? windings[i] : -1;
}

// The winding fill's step across a sweep node: the state after it from the
// state before. `unknown` is set when the cycle on the node's left has no
// parent (the walk cannot go on).
inline State cross_node(const Topo_graph& graph, const Treap& treap, Winding_sweep_states& states,
    const std::int32_t* windings, std::size_t winding_count, State before, int node, bool& unknown)
{
    const int h = treap.get_node_data(node);
    Winding_sweep_states::Crossing& crossing = states.crossing(node);
    if (crossing.half_edge != h) {
        const int twin = graph.get_half_edge_twin(h);
        crossing.half_edge = h;
        crossing.left = graph.get_half_edge_cycle(twin);
        crossing.right = graph.get_half_edge_cycle(h);
        crossing.winding = winding_of(windings, winding_count, graph.get_half_edge_index(h))
            + winding_of(windings, winding_count, graph.get_half_edge_index(twin));
        crossing.left_parent = -1;
    }
    if (crossing.right == crossing.left)
        return before;
    if (crossing.left_parent == -1) {
        crossing.left_parent = graph.get_cycle_parent(crossing.left);
        if (crossing.left_parent == -1) {
            unknown = true;
            return before;
        }
    }
    return states.cross(before, crossing.left, crossing.right, crossing.left_parent, crossing.winding);
}

// The state after the nodes from the left end of the sweep line up to the
// node, the node not crossed; the room for its frames made. Out of line: in
// the sweep's body the walk's tables and counters were loaded from the stack
// at every node, and the walks are most of the sweep where the line is wide.
[[gnu::noinline]] State walk_windings(const Topo_graph& graph, const Treap& treap, Winding_sweep_states& states,
    const std::int32_t* windings, std::size_t winding_count, int node, std::int64_t& walked)
{
    State state;
    std::int64_t steps = 0;
    for (int n = treap.get_first(treap.get_default_tree()); n != node; n = treap.get_next(n)) {
        bool unknown = false;
        state = cross_node(graph, treap, states, windings, winding_count, state, n, unknown);
        ++steps;
        if (unknown) {
            walked += steps;
            throw_internal_error("release assert");
        }
    }
    walked += steps;
    return state;
}

} // namespace

// Most clusters of an outline are passes of one cycle, and in the sweep's
// loop they paid for its size: the tables and counters it holds lived on the
// stack and were loaded and stored again at every cluster. Here, in a loop
// of its own, they stay in registers (out of line, as the sweep's body
// would take them back); one loop for each way the sweep goes, so the one
// without kept states reads none.
template <bool keeping>
[[gnu::noinline]] int Topo_graph::pass_through(int k, Treap& treap, int* entries, Winding_sweep_states& states,
    const std::int32_t* windings, std::size_t winding_count, int& count, std::int64_t& swept,
    Progress_tracker* progress)
{
    const Graph_record_table<8>::Record* const clusters = clusters_.records();
    const Graph_record_table<8>::Record* const half_edges = half_edges_.records();
    const Graph_record_table<8>::Record* const cycles = cycles_.records();
    int counted = count;
    for (int next = clusters[k][cluster_next]; next != -1; k = next, next = clusters[k][cluster_next]) {
        const int first = clusters[next][cluster_half_edge];
        if (first == -1)
            break;
        const int first_twin = half_edges[first][half_edge_twin];
        const int second = half_edges[first_twin][half_edge_next];
        if (second == first)
            break;
        const int second_twin = half_edges[second][half_edge_twin];
        if (half_edges[second_twin][half_edge_next] != first)
            break;
        const int entry_first = entries[first];
        const int entry_second = entries[second];
        if ((entry_first >= 0) == (entry_second >= 0))
            break;
        const bool arrives_first = entry_first >= 0;
        const int leaving = arrives_first ? second : first;
        if (cycles[half_edges[leaving][half_edge_cycle]][cycle_parent] == -1)
            break;
        const int node = arrives_first ? entry_first : entry_second;
        const int twin = arrives_first ? second_twin : first_twin;
        if constexpr (keeping) {
            // The node crosses the same cycles as before; only a change of
            // winding moves the states after it.
            Winding_sweep_states::Crossing& crossing = states.crossing(node);
            if (crossing.half_edge != treap.get_node_data(node)
                || crossing.winding
                    != winding_of(windings, winding_count, leaving) + winding_of(windings, winding_count, twin))
                break;
            crossing.half_edge = leaving;
        }
        if ((++counted & 255) == 0)
            report_progress(progress);
        entries[twin] = node;
        treap.set_node_data(node, leaving);
    }
    // While no states are kept every cluster passed counts as swept.
    if constexpr (!keeping)
        swept += counted - count;
    count = counted;
    return k;
}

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
    // The sweep node of each upward half-edge by its twin's index, for the
    // cluster its edge ends at: read and written at every cluster, so a
    // plain column sized once rather than a user index grown as written.
    // An entry is read only at the cluster its half-edge leaves, once, so
    // one left behind by a node that has gone is never read again.
    std::vector<int> entries(std::size_t(half_edges_.capacity()), -1);
    const auto entry = [&](int h) -> int& { return entries[std::size_t(get_half_edge_index(h))]; };
    // The half-edge a sweep node holds is its node data, not its element:
    // where a cycle passes a cluster (one edge in, one out) the node moves
    // on to the upper edge, and a store into the node's record costs a
    // fraction of the treap's set_element call, which notifies and marks a
    // change that nothing of this sweep reads. The element stays the
    // half-edge the node was made with, so this sweep compares only through
    // the half-edge comparison given inline, never through the treap.
    const auto edge = [&](int node) { return treap.get_node_data(node); };

    // The nearest node left of the node whose half-edge separates two
    // different cycles, or -1.
    const auto left_boundary = [&](int node) {
        for (int n = treap.get_prev(node); n != -1; n = treap.get_prev(n)) {
            const int h = edge(n);
            if (get_half_edge_cycle(h) != get_half_edge_cycle(get_half_edge_twin(h)))
                return n;
        }
        return -1;
    };
    // The windings are read at every node a fill walks past and written by
    // no step of the sweep: held here, their place is read once, not again
    // after every frame the walk pushes.
    const std::int32_t* windings = nullptr;
    std::size_t winding_count = 0;
    if (mode_ == Mode::winding) {
        const std::vector<std::int32_t>& column = half_edge_indices_.values(winding_index_);
        windings = column.data();
        winding_count = column.size();
    }
    const auto winding = [this, windings, winding_count](
                             int h) { return winding_of(windings, winding_count, get_half_edge_index(h)); };

    // The winding fill walks the nodes left of a new cycle's edge from the
    // left end. Where the sweep line is wide and new cycles many, the sweep
    // keeps the walk's state after every node instead (see
    // Winding_sweep_states), once the walks have cost more than keeping
    // the states would: while `kept` is set every node's state is current.
    // A cluster whose changes form no single run of nodes, or a cycle on the
    // line without a parent yet, ends the keeping; the walks go on from the
    // left end until they pay for another start.
    const bool winding_fill = mode_ == Mode::winding;
    Winding_sweep_states states;
    bool kept = false;
    // Nodes walked and clusters swept since the states were last dropped.
    std::int64_t walked = 0;
    std::int64_t swept = 0;
    // Keeping the states costs about as much per cluster as walking this
    // many nodes: most clusters are passes of a cycle, where keeping checks
    // the node's crossing, about one step of a walk. Where the line is wide
    // (a buffer's outline of many thousand vertices) the walks crossed a few
    // nodes per cluster and cost most of the sweep.
    constexpr std::int64_t walk_per_cluster = 1;
    // The state after a node from the state before it; `unknown` is set when
    // the cycle on the node's left has no parent (the walk cannot go on).
    const auto step = [&](State before, int node, bool& unknown) {
        return cross_node(*this, treap, states, windings, winding_count, before, node, unknown);
    };
    // Each step crosses one node, so a walk along the line never takes more
    // room than this.
    const auto line_size = [&]() {
        const int tree = treap.get_default_tree();
        return tree == -1 ? std::size_t(0) : std::size_t(treap.size(tree));
    };
    const auto state_before = [&](int node) {
        const int prev = treap.get_prev(node);
        return prev == -1 ? State {} : states.after(prev);
    };
    const auto drop_states = [&]() {
        kept = false;
        walked = 0;
        swept = 0;
    };
    // The walk from the left end up to the node. No state is kept while it
    // walks, so the frames of earlier walks can go.
    const auto walk_to = [&](int node) {
        states.clear_frames();
        states.make_room(line_size());
        return walk_windings(*this, treap, states, windings, winding_count, node, walked);
    };
    // Every node's state anew, from the left end.
    const auto refresh = [&]() {
        states.clear_frames();
        states.make_room(line_size());
        State state;
        bool unknown = false;
        for (int n = treap.get_first(treap.get_default_tree()); n != -1 && !unknown; n = treap.get_next(n)) {
            state = step(state, n, unknown);
            states.keep(n, state);
        }
        drop_states();
        kept = !unknown;
    };
    // The states from the node rightwards, up to the first that comes out
    // as it was: the walk beyond it meets what it met before.
    const auto settle_from = [&](int node) {
        states.make_room(line_size());
        for (int n = node; n != -1 && kept; n = treap.get_next(n)) {
            bool unknown = false;
            const State state = step(state_before(n), n, unknown);
            if (unknown)
                drop_states();
            else if (states.same(state, states.after(n)))
                return;
            else
                states.keep(n, state);
        }
    };
    // The nodes of half-edges arriving at a cluster from below, and whether
    // they form one run, with the nodes on either side of it (-1 at an end
    // of the line). Clusters have few such edges: more than a handful end
    // the keeping rather than be searched.
    std::vector<int> removed;
    constexpr std::size_t largest_run = 8;
    const auto one_run = [&](int& left_end, int& right_end) {
        if (removed.size() > largest_run)
            return false;
        // One node, or two side by side (a cluster where two edges meet or
        // cross), is most of them.
        if (removed.size() <= 2) {
            const int a = removed.front();
            const int b = removed.back();
            if (removed.size() == 1 || treap.get_next(a) == b) {
                left_end = treap.get_prev(a);
                right_end = treap.get_next(b);
                return true;
            }
            if (treap.get_next(b) == a) {
                left_end = treap.get_prev(b);
                right_end = treap.get_next(a);
                return true;
            }
        }
        // A loop the compiler keeps inline: the library search it replaces
        // was a call per neighbour, dearer than the handful of compares.
        const auto member = [&](int node) {
            if (node == -1)
                return false;
            for (const int r : removed)
                if (r == node)
                    return true;
            return false;
        };
        std::size_t inner = 0;
        for (const int node : removed) {
            const int prev = treap.get_prev(node);
            if (member(prev))
                ++inner;
            else
                left_end = prev;
            const int next = treap.get_next(node);
            if (!member(next))
                right_end = next;
        }
        return inner + 1 == removed.size();
    };

    // The half-edges leaving a cluster upward, in star order, and the same
    // in sweep order with the nodes that hold them.
    std::vector<int> leaving;
    std::vector<int> line;
    std::vector<int> places;
    // Where the edges arriving at a cluster form one run of nodes, the
    // leaving ones take its places: ordered among themselves as inserting
    // them one by one in star order orders them (an equal one after those
    // before it), and checked against the run's two neighbours, they stand
    // where the searches from the root would put them, and the run's nodes
    // carry them on without leaving the tree. A cluster mostly joins one or
    // two edges from below to one or two going on, and the searches cost
    // each some ten comparisons and the rebalancing of a new node. False,
    // with nothing changed, when a neighbour puts them elsewhere.
    const auto take_places = [&](int left_end, int right_end) {
        if (removed.size() == 2 && leaving.size() == 2) {
            // Two edges crossing at the cluster, most of the stars with
            // more than one edge arriving: the same places as below, with
            // none of the tables a star of any size needs.
            const int a = leaving[0];
            const int b = leaving[1];
            const bool swapped = comparator->compare_half_edges(b, a) < 0;
            const int low = swapped ? b : a;
            const int high = swapped ? a : b;
            if (left_end != -1 && comparator->compare_half_edges(low, edge(left_end)) < 0)
                return false;
            if (right_end != -1 && comparator->compare_half_edges(high, edge(right_end)) >= 0)
                return false;
            const int p = left_end == -1 ? treap.get_first(treap.get_default_tree()) : treap.get_next(left_end);
            const int q = treap.get_next(p);
            treap.set_node_data(p, low);
            treap.set_node_data(q, high);
            queued.push_back(swapped ? q : p);
            queued.push_back(swapped ? p : q);
            return true;
        }
        // An insertion sort that moves the greater ones up itself: a
        // library insert into the middle costs a call to move memory, for
        // the one or two edges a cluster mostly has.
        line.resize(leaving.size());
        for (std::size_t i = 0; i < leaving.size(); ++i) {
            const int e = leaving[i];
            std::size_t j = i;
            for (; j > 0 && comparator->compare_half_edges(e, line[j - 1]) < 0; --j)
                line[j] = line[j - 1];
            line[j] = e;
        }
        if (left_end != -1 && comparator->compare_half_edges(line.front(), edge(left_end)) < 0)
            return false;
        if (right_end != -1 && comparator->compare_half_edges(line.back(), edge(right_end)) >= 0)
            return false;
        places.clear();
        int node = left_end == -1 ? treap.get_first(treap.get_default_tree()) : treap.get_next(left_end);
        for (std::size_t i = 0; i < removed.size(); ++i, node = treap.get_next(node))
            places.push_back(node);
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Placed by the caller's order, the node added compares nothing
            // (places.back() is a node of the run).
            if (i >= places.size())
                places.push_back(treap.add_element_at_position(places.back(), right_end, line[i], false));
            treap.set_node_data(places[i], line[i]);
        }
        for (std::size_t i = line.size(); i < removed.size(); ++i)
            treap.delete_node(places[i], -1);
        for (const int e : leaving)
            queued.push_back(places[std::size_t(std::find(line.begin(), line.end(), e) - line.begin())]);
        return true;
    };

    // Gives the cycle on the right of an upward half-edge its parent (once
    // per cycle) and fills its face.
    const auto set_parent_for_node = [&](int node) {
        const int e = edge(node);
        const int c = get_half_edge_cycle(e);
        const int t = get_half_edge_cycle(get_half_edge_twin(e));
        if (get_cycle_parent(c) != -1)
            return;
        const int r = left_boundary(node);
        const int big_r = r == -1 ? -1 : get_half_edge_cycle(edge(r));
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
                const int h = edge(n);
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
            State state = kept ? state_before(node) : walk_to(node);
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

    int count = 0;
    for (int k = first_cluster_; k != -1; k = get_next_cluster(k)) {
        if ((++count & 255) == 0)
            report_progress(progress);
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
                const int h = edge(n);
                if (get_half_edge_cycle(h) != get_half_edge_cycle(get_half_edge_twin(h)))
                    break;
                n = treap.get_prev(n);
            }
            set_cluster(k, cluster_cycle, n == -1 ? exterior_cycle_ : get_half_edge_cycle(edge(n)));
            continue;
        }

        // The twins are read once: the stores below could alias the
        // graph's records, so the compiler would load them again.
        const int first_twin = get_half_edge_twin(first);
        const int second = get_half_edge_next(first_twin);
        const int second_twin = get_half_edge_twin(second);
        const bool two = second != first && get_half_edge_next(second_twin) == first;
        const int entry_first = entry(first);
        const int entry_second = two ? entry(second) : -1;
        // The run of nodes the cluster replaces lies between these two
        // (-1 at an end of the sweep line).
        int left_end = -1;
        int right_end = -1;
        if (two && (entry_first >= 0) != (entry_second >= 0)) {
            // One edge arriving from below and one leaving upward, most of
            // the clusters: the node moves on to the upper edge in place.
            const bool arrives_first = entry_first >= 0;
            const int leaving = arrives_first ? second : first;
            const int twin = arrives_first ? second_twin : first_twin;
            const int node = arrives_first ? entry_first : entry_second;
            entry(twin) = node;
            // In a star of two the faces either side of the upper edge are
            // those either side of the lower one: the node crosses the same
            // cycles as before, and the cycle on its right has had its
            // parent set unless that found none. Then, with the cycles the
            // same, only a change of winding moves the state after the node
            // and those right of it.
            bool changed = get_cycle_parent(get_half_edge_cycle(leaving)) == -1;
            if (kept && !changed) {
                Winding_sweep_states::Crossing& crossing = states.crossing(node);
                changed = crossing.half_edge != edge(node) || crossing.winding != winding(leaving) + winding(twin);
                if (!changed)
                    crossing.half_edge = leaving;
            }
            treap.set_node_data(node, leaving);
            if (!changed) {
                // Nothing below has anything to change. Without the kept
                // states the cluster still counts towards keeping them;
                // no walk was made, so the walks cannot have grown past
                // the clusters' share, which they had not at the last
                // cluster.
                if (!kept)
                    ++swept;
                // The passes that follow go on in a loop of their own, handed
                // on only from a pass: a call at every cluster cost more than
                // it saved where passes are few (a dissolve of many polygons).
                k = kept ? pass_through<true>(
                        k, treap, entries.data(), states, windings, winding_count, count, swept, progress)
                         : pass_through<false>(
                             k, treap, entries.data(), states, windings, winding_count, count, swept, progress);
                continue;
            }
            queued.assign(1, node);
            left_end = treap.get_prev(node);
            right_end = treap.get_next(node);
        } else {
            comparator->set_sweep_y(get_cluster_xy(k).y);
            // One walk around the star sorts it into the edges arriving
            // (their nodes) and those leaving, each in star order.
            queued.clear();
            removed.clear();
            leaving.clear();
            int h = first;
            do {
                const int node = entry(h);
                if (node >= 0)
                    removed.push_back(node);
                else
                    leaving.push_back(h);
                h = get_half_edge_next(get_half_edge_twin(h));
            } while (h != first);
            const bool run = !removed.empty() && one_run(left_end, right_end);
            if (kept && !removed.empty() && !run)
                drop_states();
            if (!run || leaving.empty() || !take_places(left_end, right_end)) {
                for (const int node : removed)
                    treap.delete_node(node, -1);
                for (const int e : leaving) {
                    const int node = treap.add_element_with(
                        e, false, -1, [&](int n) { return comparator->compare_half_edges(e, edge(n)); });
                    treap.set_node_data(node, e);
                    queued.push_back(node);
                }
            }
            if (kept && !queued.empty()) {
                // The new nodes, in the order they are filled, must form
                // one run where the removed ones were.
                if (removed.empty()) {
                    left_end = treap.get_prev(queued.back());
                    right_end = treap.get_next(queued.front());
                }
                bool run = treap.get_prev(queued.back()) == left_end && treap.get_next(queued.front()) == right_end;
                for (std::size_t i = 1; i < queued.size() && run; ++i)
                    run = treap.get_next(queued[i]) == queued[i - 1];
                if (!run)
                    drop_states();
            }
        }
        if (winding_fill)
            for (const int node : queued)
                states.add_node(node);
        for (auto it = queued.rbegin(); it != queued.rend(); ++it) {
            entry(get_half_edge_twin(edge(*it))) = *it;
            set_parent_for_node(*it);
            if (kept) {
                states.make_room(1);
                bool unknown = false;
                const State state = step(state_before(*it), *it, unknown);
                if (unknown)
                    drop_states();
                else
                    states.keep(*it, state);
            }
        }
        if (kept)
            settle_from(right_end);
        else if (winding_fill && walked > walk_per_cluster * ++swept)
            refresh();
    }
}

} // namespace Vexa_runtimecore::Geometry
