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

// The sweep that builds the cycle tree: a line moves up through the clusters
// in order, holding the upward half-edges it crosses as treap nodes from left
// to right, and each new cycle found on it gets its parent from the boundary
// on its left, and its face the fill of the graph's mode.
//
// The steps of one cluster are kept inline in run(): out of line, each call
// loaded the sweep's tables and counters from the object again, and the
// sweep paid for that at every cluster.
class Topo_graph::Cycle_tree_sweep
{
public:
    Cycle_tree_sweep(Topo_graph& graph, Progress_tracker* progress);

    void run();

private:
    // The half-edge a sweep node holds is its node data, not its element:
    // where a cycle passes a cluster (one edge in, one out) the node moves
    // on to the upper edge, and a store into the node's record costs a
    // fraction of the treap's set_element call, which notifies and marks a
    // change that nothing of this sweep reads. The element stays the
    // half-edge the node was made with, so this sweep compares only through
    // the half-edge comparison given inline, never through the treap.
    int edge(int node) const { return treap_.get_node_data(node); }
    int& entry(int h) { return entries_[std::size_t(graph_.get_half_edge_index(h))]; }
    int winding(int h) const { return winding_of(windings_, winding_count_, graph_.get_half_edge_index(h)); }

    // A cluster without edges: the cycle it lies in.
    void place_lone_cluster(int k);
    // A cluster where a cycle passes, one edge arriving from below and one
    // leaving upward: the node moves on to the upper edge in place. Returns
    // false when nothing below has anything to change, with k moved on over
    // the passes that follow; else the node is queued with its neighbours.
    bool pass_on(int& k, int first, int second, int first_twin, int second_twin, int entry_first, int entry_second,
        int& left_end, int& right_end);
    // Any other cluster: the nodes of the edges arriving go and those of the
    // edges leaving come, queued with the run's neighbours.
    void replace_star(int k, int first, int& left_end, int& right_end);
    // The queued nodes get their cycles' parents and faces, and the kept
    // states are brought up to date (or the walks' cost weighed).
    void fill_queued(int right_end);

    // The nearest node left of the node whose half-edge separates two
    // different cycles, or -1.
    int left_boundary(int node) const;
    // Gives the cycle on the right of an upward half-edge its parent (once
    // per cycle) and fills its face.
    void set_parent_for_node(int node);
    void link_cycles(int c, int t, int r, int big_r);
    void fill_plain(int node, int e, int c, int t, int r, int big_r);
    void fill_even_odd(int e, int c, int t, int r, int big_r);
    void fill_winding(int node, int e, int c, int t);

    // The nodes of half-edges arriving at a cluster from below, and whether
    // they form one run, with the nodes on either side of it (-1 at an end
    // of the line). Clusters have few such edges: more than a handful end
    // the keeping rather than be searched.
    bool one_run(int& left_end, int& right_end) const;
    // Where the edges arriving at a cluster form one run of nodes, the
    // leaving ones take its places: ordered among themselves as inserting
    // them one by one in star order orders them (an equal one after those
    // before it), and checked against the run's two neighbours, they stand
    // where the searches from the root would put them, and the run's nodes
    // carry them on without leaving the tree. A cluster mostly joins one or
    // two edges from below to one or two going on, and the searches cost
    // each some ten comparisons and the rebalancing of a new node. False,
    // with nothing changed, when a neighbour puts them elsewhere.
    bool take_places(int left_end, int right_end);

    // The state after a node from the state before it; `unknown` is set when
    // the cycle on the node's left has no parent (the walk cannot go on).
    State step(State before, int node, bool& unknown)
    {
        return cross_node(graph_, treap_, states_, windings_, winding_count_, before, node, unknown);
    }
    // Each step crosses one node, so a walk along the line never takes more
    // room than this.
    std::size_t line_size() const
    {
        const int tree = treap_.get_default_tree();
        return tree == -1 ? std::size_t(0) : std::size_t(treap_.size(tree));
    }
    State state_before(int node)
    {
        const int prev = treap_.get_prev(node);
        return prev == -1 ? State {} : states_.after(prev);
    }
    void drop_states()
    {
        kept_ = false;
        walked_ = 0;
        swept_ = 0;
    }
    // The walk from the left end up to the node. No state is kept while it
    // walks, so the frames of earlier walks can go.
    State walk_to(int node)
    {
        states_.clear_frames();
        states_.make_room(line_size());
        return walk_windings(graph_, treap_, states_, windings_, winding_count_, node, walked_);
    }
    // Every node's state anew, from the left end.
    void refresh();
    // The states from the node rightwards, up to the first that comes out
    // as it was: the walk beyond it meets what it met before.
    void settle_from(int node);

    Topo_graph& graph_;
    Progress_tracker* progress_;
    // Declared before the treap that shares the comparator, so it outlives it.
    Plane_sweep_comparator::Area area_;
    std::shared_ptr<Plane_sweep_comparator> comparator_;
    Treap treap_;
    std::shared_ptr<Cluster_sweep_moniker_comparator> moniker_;
    std::vector<int> queued_;
    // The sweep node of each upward half-edge by its twin's index, for the
    // cluster its edge ends at: read and written at every cluster, so a
    // plain column sized once rather than a user index grown as written.
    // An entry is read only at the cluster its half-edge leaves, once, so
    // one left behind by a node that has gone is never read again.
    std::vector<int> entries_;
    // The windings are read at every node a fill walks past and written by
    // no step of the sweep: held here, their place is read once, not again
    // after every frame the walk pushes.
    const std::int32_t* windings_ = nullptr;
    std::size_t winding_count_ = 0;

    // The winding fill walks the nodes left of a new cycle's edge from the
    // left end. Where the sweep line is wide and new cycles many, the sweep
    // keeps the walk's state after every node instead (see
    // Winding_sweep_states), once the walks have cost more than keeping
    // the states would: while `kept_` is set every node's state is current.
    // A cluster whose changes form no single run of nodes, or a cycle on the
    // line without a parent yet, ends the keeping; the walks go on from the
    // left end until they pay for another start.
    bool winding_fill_;
    Winding_sweep_states states_;
    bool kept_ = false;
    // Nodes walked and clusters swept since the states were last dropped.
    std::int64_t walked_ = 0;
    std::int64_t swept_ = 0;
    // Keeping the states costs about as much per cluster as walking this
    // many nodes: most clusters are passes of a cycle, where keeping checks
    // the node's crossing, about one step of a walk. Where the line is wide
    // (a buffer's outline of many thousand vertices) the walks crossed a few
    // nodes per cluster and cost most of the sweep.
    static constexpr std::int64_t walk_per_cluster = 1;
    static constexpr std::size_t largest_run = 8;

    // The arriving edges' nodes of the cluster in hand, and its leaving
    // half-edges upward, in star order, and the same in sweep order with
    // the nodes that hold them.
    std::vector<int> removed_;
    std::vector<int> leaving_;
    std::vector<int> line_;
    std::vector<int> places_;
    // Clusters swept, for the progress.
    int count_ = 0;
};

Topo_graph::Cycle_tree_sweep::Cycle_tree_sweep(Topo_graph& graph, Progress_tracker* progress)
    : graph_(graph)
    , progress_(progress)
    , comparator_(Plane_sweep_comparator::make(graph, area_))
    , entries_(std::size_t(graph.half_edges_.capacity()), -1)
    , winding_fill_(graph.mode_ == Mode::winding)
{
    treap_.set_comparator(comparator_);
    treap_.set_balanced(true);
    if (graph.mode_ == Mode::winding) {
        const std::vector<std::int32_t>& column = graph.half_edge_indices_.values(graph.winding_index_);
        windings_ = column.data();
        winding_count_ = column.size();
    }
}

void Topo_graph::Cycle_tree_sweep::run()
{
    for (int k = graph_.first_cluster_; k != -1; k = graph_.get_next_cluster(k)) {
        if ((++count_ & 255) == 0)
            report_progress(progress_);
        const int first = graph_.get_cluster_half_edge(k);
        if (first == -1) {
            place_lone_cluster(k);
            continue;
        }

        // The twins are read once: the stores below could alias the
        // graph's records, so the compiler would load them again.
        const int first_twin = graph_.get_half_edge_twin(first);
        const int second = graph_.get_half_edge_next(first_twin);
        const int second_twin = graph_.get_half_edge_twin(second);
        const bool two = second != first && graph_.get_half_edge_next(second_twin) == first;
        const int entry_first = entry(first);
        const int entry_second = two ? entry(second) : -1;
        // The run of nodes the cluster replaces lies between these two
        // (-1 at an end of the sweep line).
        int left_end = -1;
        int right_end = -1;
        if (two && (entry_first >= 0) != (entry_second >= 0)) {
            if (!pass_on(k, first, second, first_twin, second_twin, entry_first, entry_second, left_end, right_end))
                continue;
        } else {
            replace_star(k, first, left_end, right_end);
        }
        fill_queued(right_end);
    }
}

void Topo_graph::Cycle_tree_sweep::place_lone_cluster(int k)
{
    if (graph_.get_cluster_containing_cycle(k) != -1)
        return;
    if (!moniker_)
        moniker_ = std::make_shared<Cluster_sweep_moniker_comparator>(graph_);
    moniker_->set_point(graph_.get_cluster_xy(k));
    int n = treap_.search_lower(*moniker_);
    // Edges inside one face (dangling) are no boundary.
    while (n != -1) {
        const int h = edge(n);
        if (graph_.get_half_edge_cycle(h) != graph_.get_half_edge_cycle(graph_.get_half_edge_twin(h)))
            break;
        n = treap_.get_prev(n);
    }
    graph_.set_cluster(k, cluster_cycle, n == -1 ? graph_.exterior_cycle_ : graph_.get_half_edge_cycle(edge(n)));
}

[[gnu::always_inline]] inline bool Topo_graph::Cycle_tree_sweep::pass_on(int& k, int first, int second, int first_twin,
    int second_twin, int entry_first, int entry_second, int& left_end, int& right_end)
{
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
    bool changed = graph_.get_cycle_parent(graph_.get_half_edge_cycle(leaving)) == -1;
    if (kept_ && !changed) {
        Winding_sweep_states::Crossing& crossing = states_.crossing(node);
        changed = crossing.half_edge != edge(node) || crossing.winding != winding(leaving) + winding(twin);
        if (!changed)
            crossing.half_edge = leaving;
    }
    treap_.set_node_data(node, leaving);
    if (!changed) {
        // Nothing below has anything to change. Without the kept
        // states the cluster still counts towards keeping them;
        // no walk was made, so the walks cannot have grown past
        // the clusters' share, which they had not at the last
        // cluster.
        if (!kept_)
            ++swept_;
        // The passes that follow go on in a loop of their own, handed
        // on only from a pass: a call at every cluster cost more than
        // it saved where passes are few (a dissolve of many polygons).
        k = kept_ ? graph_.pass_through<true>(
                k, treap_, entries_.data(), states_, windings_, winding_count_, count_, swept_, progress_)
                  : graph_.pass_through<false>(
                      k, treap_, entries_.data(), states_, windings_, winding_count_, count_, swept_, progress_);
        return false;
    }
    queued_.assign(1, node);
    left_end = treap_.get_prev(node);
    right_end = treap_.get_next(node);
    return true;
}

[[gnu::always_inline]] inline void Topo_graph::Cycle_tree_sweep::replace_star(
    int k, int first, int& left_end, int& right_end)
{
    comparator_->set_sweep_y(graph_.get_cluster_xy(k).y);
    // One walk around the star sorts it into the edges arriving
    // (their nodes) and those leaving, each in star order.
    queued_.clear();
    removed_.clear();
    leaving_.clear();
    int h = first;
    do {
        const int node = entry(h);
        if (node >= 0)
            removed_.push_back(node);
        else
            leaving_.push_back(h);
        h = graph_.get_half_edge_next(graph_.get_half_edge_twin(h));
    } while (h != first);
    const bool run = !removed_.empty() && one_run(left_end, right_end);
    if (kept_ && !removed_.empty() && !run)
        drop_states();
    if (!run || leaving_.empty() || !take_places(left_end, right_end)) {
        for (const int node : removed_)
            treap_.delete_node(node, -1);
        for (const int e : leaving_) {
            const int node = treap_.add_element_with(
                e, false, -1, [&](int n) { return comparator_->compare_half_edges(e, edge(n)); });
            treap_.set_node_data(node, e);
            queued_.push_back(node);
        }
    }
    if (kept_ && !queued_.empty()) {
        // The new nodes, in the order they are filled, must form
        // one run where the removed ones were.
        if (removed_.empty()) {
            left_end = treap_.get_prev(queued_.back());
            right_end = treap_.get_next(queued_.front());
        }
        bool one = treap_.get_prev(queued_.back()) == left_end && treap_.get_next(queued_.front()) == right_end;
        for (std::size_t i = 1; i < queued_.size() && one; ++i)
            one = treap_.get_next(queued_[i]) == queued_[i - 1];
        if (!one)
            drop_states();
    }
}

[[gnu::always_inline]] inline void Topo_graph::Cycle_tree_sweep::fill_queued(int right_end)
{
    if (winding_fill_)
        for (const int node : queued_)
            states_.add_node(node);
    for (auto it = queued_.rbegin(); it != queued_.rend(); ++it) {
        entry(graph_.get_half_edge_twin(edge(*it))) = *it;
        set_parent_for_node(*it);
        if (kept_) {
            states_.make_room(1);
            bool unknown = false;
            const State state = step(state_before(*it), *it, unknown);
            if (unknown)
                drop_states();
            else
                states_.keep(*it, state);
        }
    }
    if (kept_)
        settle_from(right_end);
    else if (winding_fill_ && walked_ > walk_per_cluster * ++swept_)
        refresh();
}

[[gnu::always_inline]] inline int Topo_graph::Cycle_tree_sweep::left_boundary(int node) const
{
    for (int n = treap_.get_prev(node); n != -1; n = treap_.get_prev(n)) {
        const int h = edge(n);
        if (graph_.get_half_edge_cycle(h) != graph_.get_half_edge_cycle(graph_.get_half_edge_twin(h)))
            return n;
    }
    return -1;
}

[[gnu::always_inline]] inline void Topo_graph::Cycle_tree_sweep::set_parent_for_node(int node)
{
    const int e = edge(node);
    const int c = graph_.get_half_edge_cycle(e);
    const int t = graph_.get_half_edge_cycle(graph_.get_half_edge_twin(e));
    if (graph_.get_cycle_parent(c) != -1)
        return;
    const int r = left_boundary(node);
    const int big_r = r == -1 ? -1 : graph_.get_half_edge_cycle(edge(r));
    link_cycles(c, t, r, big_r);
    switch (graph_.mode_) {
    case Mode::plain:
        fill_plain(node, e, c, t, r, big_r);
        break;
    case Mode::even_odd:
        fill_even_odd(e, c, t, r, big_r);
        break;
    case Mode::winding:
        fill_winding(node, e, c, t);
        break;
    }
}

// The parents of the cycles either side of the new edge: the outside of the
// part (t) lies in the face of the boundary on its left (big_r), or in the
// exterior where there is none; the cycle on the right (c) in t, or beside
// it in t's parent where both turn the same way.
[[gnu::always_inline]] inline void Topo_graph::Cycle_tree_sweep::link_cycles(int c, int t, int r, int big_r)
{
    graph_.get_cycle_area(c);
    graph_.get_cycle_area(t);
    if (r == -1) {
        if (t == c) {
            graph_.set_cycle_parent(t, graph_.exterior_cycle_);
        } else {
            if (graph_.get_cycle_parent(t) == -1)
                graph_.set_cycle_parent(t, graph_.exterior_cycle_);
            graph_.set_cycle_parent(c, t);
        }
    } else if (graph_.get_cycle_parent(t) == -1) {
        const int p = graph_.get_cycle_area(big_r) > 0.0 ? big_r : graph_.get_cycle_parent(big_r);
        if (p != -1)
            graph_.set_cycle_parent(t, p);
    }
    if (graph_.get_cycle_parent(c) == -1) {
        const double a = graph_.get_cycle_area(c);
        if (a != 0.0) {
            const double b = graph_.get_cycle_area(t);
            if ((a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0))
                graph_.set_cycle_parent(c, t);
            else if (graph_.get_cycle_parent(t) != -1)
                graph_.set_cycle_parent(c, graph_.get_cycle_parent(t));
        }
    }
}

[[gnu::always_inline]] inline void Topo_graph::Cycle_tree_sweep::fill_plain(
    int node, int e, int c, int t, int r, int big_r)
{
    int m = graph_.get_cycle_parentage(c);
    if (r != -1) {
        const int crossing = (~(graph_.get_half_edge_parentage(e) & geometry_bit_mask)
                                 | (graph_.get_cycle_parentage(c) & graph_.get_cycle_parentage(t)))
            & graph_.get_cycle_parentage(big_r);
        if (crossing != 0) {
            graph_.set_cycle(t, cycle_parentage, graph_.get_cycle_parentage(t) | crossing);
            graph_.set_cycle(c, cycle_parentage, graph_.get_cycle_parentage(c) | crossing);
            m = graph_.get_cycle_parentage(c);
        }
    }
    for (int n = treap_.get_next(node); n != -1; n = treap_.get_next(n)) {
        const int h = edge(n);
        const int left = graph_.get_half_edge_cycle(h);
        const int right = graph_.get_half_edge_cycle(graph_.get_half_edge_twin(h));
        m &= ~(graph_.get_half_edge_parentage(h) & geometry_bit_mask)
            | (graph_.get_cycle_parentage(left) & graph_.get_cycle_parentage(right));
        if (m == 0)
            break;
        graph_.set_cycle(left, cycle_parentage, graph_.get_cycle_parentage(left) | m);
        graph_.set_cycle(right, cycle_parentage, graph_.get_cycle_parentage(right) | m);
    }
}

[[gnu::always_inline]] inline void Topo_graph::Cycle_tree_sweep::fill_even_odd(int e, int c, int t, int r, int big_r)
{
    const int inside = graph_.inside_bit_;
    const int outside = graph_.next_free_bit_;
    // Only the lowest bit counts; a missing value (-1) is odd.
    const bool odd = (graph_.get_half_edge_user_index(e, graph_.multiplicity_index_) & 1) != 0;
    if (r == -1) {
        graph_.set_cycle(t, cycle_parentage, outside);
        graph_.set_cycle(c, cycle_parentage, odd ? inside : outside);
    } else {
        int p = graph_.get_cycle_parentage(t);
        if (p == 0) {
            p = graph_.get_cycle_parentage(big_r);
            graph_.set_cycle(t, cycle_parentage, p);
        }
        graph_.set_cycle(c, cycle_parentage, !odd ? p : (p == inside ? outside : inside));
    }
}

[[gnu::always_inline]] inline void Topo_graph::Cycle_tree_sweep::fill_winding(int node, int e, int c, int t)
{
    if (c == t)
        return;
    const int w = winding(e) + winding(graph_.get_half_edge_twin(e));
    State state = kept_ ? state_before(node) : walk_to(node);
    const int total = state.sum + w;
    if (states_.top_cycle(state) == t)
        state = states_.pop(state);
    const int top = states_.top_sum(state);
    if ((total == 0) != (top == 0))
        graph_.set_cycle(c, cycle_parentage, graph_.inside_bit_);
}

[[gnu::always_inline]] inline bool Topo_graph::Cycle_tree_sweep::one_run(int& left_end, int& right_end) const
{
    if (removed_.size() > largest_run)
        return false;
    // One node, or two side by side (a cluster where two edges meet or
    // cross), is most of them.
    if (removed_.size() <= 2) {
        const int a = removed_.front();
        const int b = removed_.back();
        if (removed_.size() == 1 || treap_.get_next(a) == b) {
            left_end = treap_.get_prev(a);
            right_end = treap_.get_next(b);
            return true;
        }
        if (treap_.get_next(b) == a) {
            left_end = treap_.get_prev(b);
            right_end = treap_.get_next(a);
            return true;
        }
    }
    // A loop the compiler keeps inline: the library search it replaces
    // was a call per neighbour, dearer than the handful of compares.
    const auto member = [&](int node) {
        if (node == -1)
            return false;
        for (const int r : removed_)
            if (r == node)
                return true;
        return false;
    };
    std::size_t inner = 0;
    for (const int node : removed_) {
        const int prev = treap_.get_prev(node);
        if (member(prev))
            ++inner;
        else
            left_end = prev;
        const int next = treap_.get_next(node);
        if (!member(next))
            right_end = next;
    }
    return inner + 1 == removed_.size();
}

bool Topo_graph::Cycle_tree_sweep::take_places(int left_end, int right_end)
{
    if (removed_.size() == 2 && leaving_.size() == 2) {
        // Two edges crossing at the cluster, most of the stars with
        // more than one edge arriving: the same places as below, with
        // none of the tables a star of any size needs.
        const int a = leaving_[0];
        const int b = leaving_[1];
        const bool swapped = comparator_->compare_half_edges(b, a) < 0;
        const int low = swapped ? b : a;
        const int high = swapped ? a : b;
        if (left_end != -1 && comparator_->compare_half_edges(low, edge(left_end)) < 0)
            return false;
        if (right_end != -1 && comparator_->compare_half_edges(high, edge(right_end)) >= 0)
            return false;
        const int p = left_end == -1 ? treap_.get_first(treap_.get_default_tree()) : treap_.get_next(left_end);
        const int q = treap_.get_next(p);
        treap_.set_node_data(p, low);
        treap_.set_node_data(q, high);
        queued_.push_back(swapped ? q : p);
        queued_.push_back(swapped ? p : q);
        return true;
    }
    // An insertion sort that moves the greater ones up itself: a
    // library insert into the middle costs a call to move memory, for
    // the one or two edges a cluster mostly has.
    line_.resize(leaving_.size());
    for (std::size_t i = 0; i < leaving_.size(); ++i) {
        const int e = leaving_[i];
        std::size_t j = i;
        for (; j > 0 && comparator_->compare_half_edges(e, line_[j - 1]) < 0; --j)
            line_[j] = line_[j - 1];
        line_[j] = e;
    }
    if (left_end != -1 && comparator_->compare_half_edges(line_.front(), edge(left_end)) < 0)
        return false;
    if (right_end != -1 && comparator_->compare_half_edges(line_.back(), edge(right_end)) >= 0)
        return false;
    places_.clear();
    int node = left_end == -1 ? treap_.get_first(treap_.get_default_tree()) : treap_.get_next(left_end);
    for (std::size_t i = 0; i < removed_.size(); ++i, node = treap_.get_next(node))
        places_.push_back(node);
    for (std::size_t i = 0; i < line_.size(); ++i) {
        // Placed by the caller's order, the node added compares nothing
        // (places_.back() is a node of the run).
        if (i >= places_.size())
            places_.push_back(treap_.add_element_at_position(places_.back(), right_end, line_[i], false));
        treap_.set_node_data(places_[i], line_[i]);
    }
    for (std::size_t i = line_.size(); i < removed_.size(); ++i)
        treap_.delete_node(places_[i], -1);
    for (const int e : leaving_)
        queued_.push_back(places_[std::size_t(std::find(line_.begin(), line_.end(), e) - line_.begin())]);
    return true;
}

void Topo_graph::Cycle_tree_sweep::refresh()
{
    states_.clear_frames();
    states_.make_room(line_size());
    State state;
    bool unknown = false;
    for (int n = treap_.get_first(treap_.get_default_tree()); n != -1 && !unknown; n = treap_.get_next(n)) {
        state = step(state, n, unknown);
        states_.keep(n, state);
    }
    drop_states();
    kept_ = !unknown;
}

void Topo_graph::Cycle_tree_sweep::settle_from(int node)
{
    states_.make_room(line_size());
    for (int n = node; n != -1 && kept_; n = treap_.get_next(n)) {
        bool unknown = false;
        const State state = step(state_before(n), n, unknown);
        if (unknown)
            drop_states();
        else if (states_.same(state, states_.after(n)))
            return;
        else
            states_.keep(n, state);
    }
}

void Topo_graph::build_cycle_tree(Progress_tracker* progress)
{
    Cycle_tree_sweep(*this, progress).run();
}

} // namespace Vexa_runtimecore::Geometry
