#include "geometry/topology/Plane_sweep_cracker_helper.h"

#include "geometry/model/Point.h"
#include "geometry/segments/Line.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Xy_swap_scope.h"

#include <algorithm>

namespace Vexa_runtimecore::Geometry {

namespace {

double squared_distance(const Point_2D& a, const Point_2D& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

// Clusters in Q by position.
class Plane_sweep_cracker_helper::Q_comparator : public Treap::Comparator
{
public:
    explicit Q_comparator(const Plane_sweep_cracker_helper& helper)
        : helper_(helper)
    { }

    int compare(const Treap& treap, int cluster, int node) override
    {
        return compare_positions(helper_.position(cluster), helper_.position(treap.get_element(node)));
    }

private:
    const Plane_sweep_cracker_helper& helper_;
};

// A position against the clusters of Q.
class Plane_sweep_cracker_helper::Q_moniker_comparator : public Treap::Moniker_comparator
{
public:
    Q_moniker_comparator(const Plane_sweep_cracker_helper& helper, const Point_2D& point)
        : helper_(helper)
        , point_(point)
    { }

    int compare(const Treap& treap, int node) override
    {
        return compare_positions(point_, helper_.position(treap.get_element(node)));
    }

private:
    const Plane_sweep_cracker_helper& helper_;
    Point_2D point_;
};

// Edges along the sweep line, by the segment of their first origin.
class Plane_sweep_cracker_helper::Simplify_sweep_comparator : public Sweep_comparator
{
public:
    // A cache of up to 1021 segment records: a dissolve of many touching
    // parts keeps hundreds of edges in the sweep at once, compared again
    // and again, and with 67 slots most of those comparisons found theirs
    // taken and filled a scratch record from the shape.
    Simplify_sweep_comparator(double tolerance, const Edit_shape& shape, const Plane_sweep_cracker_helper& helper)
        : Sweep_comparator(tolerance, shape, false, 1021)
        , helper_(helper)
    {
        // The pieces of the splits take new edge indices: with a quarter
        // more room than the edges made, a sweep with a few crossings per
        // hundred segments never regrows the ranges, which copies them and
        // fills the doubled store. The edges made, not the pool's capacity:
        // a pool takes whole blocks of thousands of records, and filling
        // room for all of them was most of a small shape's sweep set-up.
        const int edges = helper.edges_.index_bound();
        reserve_ranges(edges + edges / 4 + 16);
    }

    // The x ranges are kept by the edge's pool index, dense where handles
    // are not.
    int compare(const Treap& treap, int edge, int node) override
    {
        return compare_keys(treap, helper_.edges_.get_index(edge), helper_.first_origin(edge), node);
    }
    // The same for the edge of this pool index and first origin: an
    // insertion reads them once for all the levels it compares at. A node
    // holds its edge's pool index (insert_edge), so the comparisons the x
    // ranges settle, most of them, read neither the edge nor its origin.
    int compare_keys(const Treap& treap, int index, int origin, int node)
    {
        return compare_keys_by(
            treap, index, origin, node, [&](int other) { return compare_ranges(index, other, node); });
    }
    // compare_keys for an edge whose x range, noted by note_edge_range, the
    // caller holds.
    int compare_noted_keys(const Treap& treap, const X_range& range, int index, int origin, int node)
    {
        return compare_keys_by(
            treap, index, origin, node, [&](int other) { return compare_noted_range(range, other, node); });
    }
    // Inserts the edge of this pool index and first origin, its x range
    // noted, by comparison: compare_noted_keys at every level of the tree,
    // with what stays the same from level to level read once.
    int add_noted(Treap& treap, int edge, const X_range& range, int index, int origin)
    {
        Noted_range_test test(*this, range);
        return treap.add_element_with(edge, true, -1, [&](int node) {
            if (intersection_detected())
                return -1;
            const int other = treap.get_node_data(node);
            const int sign = test(other, node);
            if (sign == -1 || sign == 1)
                return sign;
            const int vertex = helper_.first_origin(treap.get_element(node));
            if (sign == 0)
                return compare_segments(origin, vertex, node);
            const int full = compare_elements(index, origin, other, vertex, node);
            test.refresh();
            return full;
        });
    }
    // The x range of the edge of this pool index from its clusters'
    // positions, where its first origin's ends stand: the range its first
    // comparison would read off the shape.
    X_range note_edge_range(int index, const Point_2D& a, const Point_2D& b) { return note_range(index, a.x, b.x); }
    void on_delete(int edge) override { forget_edge(edge); }
    void on_set(int edge) override { forget_edge(edge); }
    void on_end_search(int edge) override { forget_edge(edge); }
    void on_add_uniq(int edge) override { forget_edge(edge); }
    // What every notice does: the edge's segment record and x range go.
    void forget_edge(int edge)
    {
        forget(helper_.first_origin(edge));
        forget_range(helper_.edges_.get_index(edge));
    }

private:
    // compare_keys with the test of the x ranges given: ranges(other) as
    // compare_ranges answers for the node's pool index.
    template <class Ranges>
    int compare_keys_by(const Treap& treap, int index, int origin, int node, Ranges ranges)
    {
        if (intersection_detected())
            return -1;
        const int other = treap.get_node_data(node);
        if (const int sign = ranges(other); sign != 0)
            return sign;
        return compare_elements(index, origin, other, helper_.first_origin(treap.get_element(node)), node);
    }

    const Plane_sweep_cracker_helper& helper_;
};

// A point cluster against the edges along the sweep line.
class Plane_sweep_cracker_helper::Simplify_sweep_moniker_comparator : public Sweep_moniker_comparator
{
public:
    Simplify_sweep_moniker_comparator(
        const Edit_shape& shape, double tolerance, const Plane_sweep_cracker_helper& helper)
        : Sweep_moniker_comparator(shape, Point_2D { 0.0, 0.0 }, tolerance)
        , helper_(helper)
    { }

    int compare(const Treap& treap, int node) override
    {
        if (is_found())
            return -1;
        return compare_segment(helper_.first_origin(treap.get_element(node)), node);
    }

private:
    const Plane_sweep_cracker_helper& helper_;
};

Plane_sweep_cracker_helper::Plane_sweep_cracker_helper(Edit_shape& shape)
    : shape_(shape)
    , q_comparator_(std::make_shared<Q_comparator>(*this))
{
    q_.set_comparator(q_comparator_);
    // Q holds a node for every cluster and the sweep one for every edge it
    // crosses, each at most about a vertex count (and a header): room for
    // that at once saves the copies of growing from nothing, crack after
    // crack. A block reserved and not reached is never touched, so Q gets
    // a quarter more for the clusters the crossings make.
    const int records = shape_.get_total_point_count() + 1;
    q_.reserve(records + records / 4);
    sweep_.reserve(records);
    lines_[0] = std::make_shared<Line>();
    lines_[1] = std::make_shared<Line>();
    cluster_index_ = shape_.create_user_index();
}

Plane_sweep_cracker_helper::~Plane_sweep_cracker_helper()
{
    shape_.remove_user_index(cluster_index_);
}

bool Plane_sweep_cracker_helper::crack(double tolerance)
{
    rerun_ = false;
    {
        Xy_swap_scope swapped(shape_);
        build_graph();
        start_sweep(tolerance);
        sweep();
    }
    // The shape is back in its own orientation: so are the positions kept
    // (a swap back gives every coordinate bit for bit).
    for (Point_2D& p : positions_)
        std::swap(p.x, p.y);
    if (!modified_) {
        // The graph stays; only the order of the events changes.
        clear_sweep();
        for (int tree = q_.get_default_tree(), node = tree == -1 ? -1 : q_.get_first(tree); node != -1;) {
            const int next = q_.get_next(node);
            clusters_.set_field(q_.get_element(node), cluster_queue_element, -1);
            q_.delete_node(node);
            node = next;
        }
        queue_clusters();
        start_sweep(tolerance);
        sweep();
    }
    return modified_ || rerun_;
}

bool Plane_sweep_cracker_helper::crack_one_pass(double tolerance)
{
    rerun_ = false;
    build_graph();
    start_sweep(tolerance);
    sweep();
    if (!rerun_ && shape_.filter_close_points(tolerance, true) == 1)
        rerun_ = true;
    return modified_;
}

bool Plane_sweep_cracker_helper::is_in_sweep(int edge) const
{
    return edges_.get_field(edge, edge_sweep_element) >= 0;
}

bool Plane_sweep_cracker_helper::is_pending(int edge) const
{
    return edges_.get_field(edge, edge_sweep_element) == pending_marker;
}

// ---------------------------------------------------------------------------
// Sweep

void Plane_sweep_cracker_helper::start_sweep(double tolerance)
{
    tolerance_ = tolerance;
    tolerance_sq_ = tolerance * tolerance;
    modified_ = false;
    // A new comparator: the records an earlier sweep cached may describe
    // segments in the other orientation.
    sweep_comparator_ = std::make_shared<Simplify_sweep_comparator>(tolerance, shape_, *this);
    sweep_.set_comparator(sweep_comparator_);
    moniker_ = std::make_unique<Simplify_sweep_moniker_comparator>(shape_, tolerance, *this);
}

void Plane_sweep_cracker_helper::set_sweep_point(const Point_2D& point)
{
    sweep_point_ = point;
    sweep_comparator_->set_sweep_point(point);
    sweep_comparator_->clear_intersection();
}

bool Plane_sweep_cracker_helper::sweep()
{
    const int tree = q_.get_default_tree();
    int node = tree == -1 ? -1 : q_.get_first(tree);
    while (node != -1) {
        const int cluster = q_.get_element(node);
        process_cluster(cluster);
        if (restart_) {
            // The cluster at the sweep point changed: go on from whatever Q
            // now holds there, or from the first cluster after it.
            restart_ = false;
            Q_moniker_comparator moniker(*this, sweep_point_);
            node = q_.search_upper(moniker);
        } else {
            node = q_.get_next(node);
        }
    }
    return modified_;
}

// Inline in its two callers: pass_on runs it at nearly every event.
inline int Plane_sweep_cracker_helper::note_starting_edge(int edge, Sweep_comparator::X_range& range)
{
    const Point_2D a = position(edges_.get_field(edge, edge_cluster_0));
    const Point_2D b = position(edges_.get_field(edge, edge_cluster_1));
    if (squared_distance(a, b) <= tolerance_sq_) {
        rerun_ = true; // left for clustering
        return -1;
    }
    const int side_a = compare_positions(a, sweep_point_);
    const int side_b = compare_positions(b, sweep_point_);
    if ((side_a > 0 && side_b > 0) || (side_a <= 0 && side_b <= 0))
        return -1; // not crossing the sweep line here
    const int index = edges_.get_index(edge);
    range = sweep_comparator_->note_edge_range(index, a, b);
    return index;
}

// Inline in its two callers, as note_starting_edge.
inline void Plane_sweep_cracker_helper::place_in_sweep(int edge, int index, int node)
{
    if (node == -1) {
        merge_edges(edge, sweep_.get_element(sweep_.get_duplicate(sweep_.get_default_tree())));
        return;
    }
    edges_.set_field(edge, edge_sweep_element, node);
    sweep_.set_node_data(node, index);
    if (sweep_comparator_->intersection_detected()) {
        const int other = sweep_.get_element(sweep_comparator_->get_last_node());
        sweep_comparator_->clear_intersection();
        intersect_edges(edge, other);
    }
}

void Plane_sweep_cracker_helper::process_cluster(int cluster)
{
    current_cluster_ = cluster;
    set_sweep_point(position(cluster));
    const int first = clusters_.get_field(cluster, cluster_first_edge);
    if (first != -1 && pass_on(cluster, first))
        return;
    std::vector<int>& ending = ending_;
    ending.clear();
    if (first != -1) {
        int edge = first;
        do {
            const int element = edges_.get_field(edge, edge_sweep_element);
            if (element == -1) {
                pending_.push_back(edge);
                edges_.set_field(edge, edge_sweep_element, pending_marker);
            } else if (element >= 0) {
                ending.push_back(edge);
            }
            edge = next_in_ring(edge, cluster);
        } while (edge != first);
    }
    const bool single_replace = ending.size() == 1 && pending_.size() == 1;
    prev_neighbour_ = next_neighbour_ = -1;
    if (!ending.empty())
        end_edges(ending, single_replace);
    if (first == -1)
        split_at_point(cluster);
    insert_pending(single_replace);
}

// Most events are a vertex passing the sweep from one segment on to the
// next: one edge ends there and one starts. The event as the general path
// goes through it (the edges sorted into the ending and the pending lists,
// the ending one's node taken over by the starting one, the pending list
// inserted), with neither list, and with the replacement's steps in one
// body: through insert_edge they were four calls deep, the last a virtual
// notice, for an event that mostly compares two x ranges.
bool Plane_sweep_cracker_helper::pass_on(int cluster, int first)
{
    const int second = next_in_ring(first, cluster);
    if (second == first || next_in_ring(second, cluster) != first || !pending_.empty())
        return false;
    const int first_node = edges_.get_field(first, edge_sweep_element);
    const int second_node = edges_.get_field(second, edge_sweep_element);
    int ending;
    int starting;
    if (first_node >= 0 && second_node == -1) {
        ending = first;
        starting = second;
    } else if (first_node == -1 && second_node >= 0) {
        ending = second;
        starting = first;
    } else {
        return false;
    }
    const int node = std::max(first_node, second_node);
    const int prev = sweep_.get_prev(node);
    const int next = sweep_.get_next(node);
    edges_.set_field(ending, edge_sweep_element, -1);
    Sweep_comparator::X_range range;
    const int index = note_starting_edge(starting, range);
    if (index == -1 || (prev == -1 && next == -1)) {
        prev_neighbour_ = prev;
        next_neighbour_ = next;
        held_node_ = node;
        if (index != -1)
            insert_edge(starting, index, range, true);
    } else {
        Simplify_sweep_comparator& comparator = *sweep_comparator_;
        const int origin = first_origin(starting);
        place_in_sweep(starting, index,
            sweep_.replace_node_noticed_with(
                node, prev, next, starting, true,
                [&](int other) { return comparator.compare_noted_keys(sweep_, range, index, origin, other); },
                [&](int old) { comparator.forget_edge(old); }));
    }
    // The pieces of a crossing found on the way wait on the pending list,
    // as they would behind the one edge there.
    if (!pending_.empty() || held_node_ != -1)
        insert_pending_edges(false);
    return true;
}

void Plane_sweep_cracker_helper::end_edges(const std::vector<int>& ending, bool single_replace)
{
    const auto ends_here
        = [&](int node) { return std::find(ending.begin(), ending.end(), sweep_.get_element(node)) != ending.end(); };
    const int node = edges_.get_field(ending.front(), edge_sweep_element);
    int below = sweep_.get_prev(node);
    int above = sweep_.get_next(node);
    // An edge has one node: with one edge ending, its neighbours end nothing.
    if (ending.size() > 1) {
        while (below != -1 && ends_here(below))
            below = sweep_.get_prev(below);
        while (above != -1 && ends_here(above))
            above = sweep_.get_next(above);
    }
    prev_neighbour_ = below;
    next_neighbour_ = above;
    if (single_replace) {
        // The edge starting here takes the node of the one ending here
        // (insert_edge), unless it does not go into the sweep.
        held_node_ = node;
        edges_.set_field(ending.front(), edge_sweep_element, -1);
        return;
    }
    for (const int edge : ending)
        take_out_of_sweep(edge);
    if (below == -1 || above == -1)
        return;
    // The two now side by side may meet above the sweep point.
    sweep_comparator_->compare(sweep_, sweep_.get_element(below), above);
    if (sweep_comparator_->intersection_detected()) {
        sweep_comparator_->clear_intersection();
        intersect_edges(sweep_.get_element(below), sweep_.get_element(above));
    }
}

void Plane_sweep_cracker_helper::split_at_point(int cluster)
{
    const Point_2D xy = position(cluster);
    moniker_->set_point(xy);
    sweep_.search_lower(*moniker_);
    if (!moniker_->is_found())
        return;
    const int edge = sweep_.get_element(moniker_->get_found_node());
    const std::shared_ptr<Segment> segment = origin_segment(edge, 0);
    intersector_.push_segment(segment);
    intersector_.intersect_point(Point(xy), true, tolerance_, 1.0);
    if (intersector_.changes_input(0)) {
        modified_ = true;
        apply_result(edge, 0);
        queue_changed_clusters();
    }
    intersector_.clear();
    set_sweep_point(sweep_point_);
}

void Plane_sweep_cracker_helper::insert_pending(bool single_replace)
{
    const std::size_t limit = std::size_t(std::max(100, shape_.get_total_point_count()));
    if (pending_.size() > limit) {
        // Too many at one event: the sweep gives up on them and asks the
        // caller for another pass.
        for (const int edge : pending_)
            edges_.set_field(edge, edge_sweep_element, -1);
        pending_.clear();
        rerun_ = true;
        release_held_node();
        return;
    }
    insert_pending_edges(single_replace);
}

void Plane_sweep_cracker_helper::insert_pending_edges(bool between_neighbours)
{
    while (!pending_.empty()) {
        const int edge = pending_.back();
        pending_.pop_back();
        edges_.set_field(edge, edge_sweep_element, -1);
        if (insert_starting_edge(edge, between_neighbours))
            between_neighbours = false;
    }
    release_held_node();
}

bool Plane_sweep_cracker_helper::insert_starting_edge(int edge, bool between_neighbours)
{
    Sweep_comparator::X_range range;
    const int index = note_starting_edge(edge, range);
    if (index == -1)
        return false;
    insert_edge(edge, index, range, between_neighbours);
    return true;
}

void Plane_sweep_cracker_helper::release_held_node()
{
    if (held_node_ == -1)
        return;
    sweep_.delete_node(held_node_);
    held_node_ = -1;
}

// Inline in insert_edge, which a dissolve of many parts runs for every
// edge of every event.
inline int Plane_sweep_cracker_helper::add_to_sweep(int edge, int index, const Sweep_comparator::X_range& range)
{
    return sweep_comparator_->add_noted(sweep_, edge, range, index, first_origin(edge));
}

void Plane_sweep_cracker_helper::insert_edge(
    int edge, int index, const Sweep_comparator::X_range& range, bool between_neighbours)
{
    int node;
    if (between_neighbours && held_node_ != -1 && (prev_neighbour_ != -1 || next_neighbour_ != -1)) {
        Simplify_sweep_comparator& comparator = *sweep_comparator_;
        const int origin = first_origin(edge);
        node = sweep_.replace_node_with(held_node_, prev_neighbour_, next_neighbour_, edge, true,
            [&](int other) { return comparator.compare_noted_keys(sweep_, range, index, origin, other); });
        held_node_ = -1;
    } else {
        release_held_node();
        node = between_neighbours ? sweep_.add_element_at_position(prev_neighbour_, next_neighbour_, edge, true)
                                  : add_to_sweep(edge, index, range);
    }
    place_in_sweep(edge, index, node);
}

// Empties the sweep structure and the pending list, for a new sweep.
void Plane_sweep_cracker_helper::clear_sweep()
{
    for (int tree = sweep_.get_default_tree(), node = tree == -1 ? -1 : sweep_.get_first(tree); node != -1;) {
        const int next = sweep_.get_next(node);
        edges_.set_field(sweep_.get_element(node), edge_sweep_element, -1);
        sweep_.delete_node(node);
        node = next;
    }
    for (const int edge : pending_)
        edges_.set_field(edge, edge_sweep_element, -1);
    pending_.clear();
}

// ---------------------------------------------------------------------------
// Intersections

} // namespace Vexa_runtimecore::Geometry
