#include "geometry/topology/Plane_sweep_cracker_helper.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/segments/Line.h"
#include "geometry/topology/Edit_shape.h"

#include <algorithm>
#include <array>
#include <cstdint>

// The crossings the sweep finds: intersecting two edges, applying the
// intersector's cuts to the shape, and merging the clusters and edges the
// cuts make coincide.
namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Segment> Plane_sweep_cracker_helper::origin_segment(int edge, int which)
{
    const int vertex = first_origin(edge);
    if (std::shared_ptr<Segment> curve = shape_.get_segment(vertex))
        return curve; // refused by the intersector
    set_line(which, vertex);
    return lines_[which];
}

const Line& Plane_sweep_cracker_helper::origin_line(int edge, int which)
{
    if (!shape_.has_segment_store())
        return set_line(which, first_origin(edge));
    // The shape or lines_ holds the segment through the intersection.
    const std::shared_ptr<Segment> segment = origin_segment(edge, which);
    if (segment->get_type() != Geometry_type::Line)
        throw_internal_error();
    return static_cast<const Line&>(*segment);
}

Line& Plane_sweep_cracker_helper::set_line(int which, int vertex)
{
    Line& line = *lines_[which];
    const Point_2D a = shape_.get_xy(vertex);
    const Point_2D b = shape_.get_xy(shape_.get_next_vertex(vertex));
    line.set_start_xy(a.x, a.y);
    line.set_end_xy(b.x, b.y);
    return line;
}

void Plane_sweep_cracker_helper::intersect_edges(int a, int b)
{
    const Line& line_a = origin_line(a, 0);
    const Line& line_b = origin_line(b, 1);
    // The edges' lines hold x and y alone: in a shape of x and y alone the
    // pieces' end positions say all that segments would.
    intersector_.set_keep_segments(shape_.has_attributes());
    // The comparator's test is wider than the intersector's; a pair it
    // flagged that the intersector leaves whole is no crack.
    const bool moved = intersector_.intersect_lines(line_a, line_b, tolerance_);
    if (intersector_.changes_input(0) || intersector_.changes_input(1)) {
        modified_ = true;
        if (moved)
            rerun_ = true;
        start_shared_splits(a, b);
        apply_result(a, 0);
        apply_result(b, 1);
        share_splits_ = false;
        ends_kept_ = false;
        queue_changed_clusters();
    }
    intersector_.clear();
    set_sweep_point(sweep_point_);
}

// Where both edges keep their end clusters, a split point both are cut at
// gets one cluster, or joins the cluster Q already holds there: the same
// cluster, vertices and rings that queueing a cluster for each cut and
// merging the duplicates gives, without the second cluster, its search of Q
// and the merges. A moved end would be queued between the two and could
// merge into the split point's cluster first, and an end of the pair at the
// split point changes its ring in between: those go the long way.
void Plane_sweep_cracker_helper::start_shared_splits(int a, int b)
{
    shared_split_count_ = 0;
    share_splits_ = true;
    q_place_count_ = 0;
    missed_.cluster = -1;
    int k = 0;
    for (const int edge : { a, b }) {
        const int input = k++;
        const int count = intersector_.get_piece_count(input);
        const int c0 = edges_.get_field(edge, edge_cluster_0);
        const int c1 = edges_.get_field(edge, edge_cluster_1);
        pair_ends_[std::size_t(2 * k - 2)] = c0;
        pair_ends_[std::size_t(2 * k - 1)] = c1;
        if (count != 0
            && (intersector_.get_piece_ends(input, 0).start != position(c0)
                || intersector_.get_piece_ends(input, count - 1).end != position(c1)))
            share_splits_ = false;
    }
    ends_kept_ = share_splits_;
    end_duplicate_count_ = 0;
    // Only the second edge's split points are worth a look in Q: a point
    // where only the first is cut (at an end of the second, mostly) gets
    // the one cluster anyway.
    second_split_count_ = 0;
    const int second = intersector_.get_piece_count(1);
    for (int i = 1; i < second && std::size_t(i) <= second_splits_.size(); ++i)
        second_splits_[std::size_t(second_split_count_++)] = intersector_.get_piece_ends(1, i).start;
    if (second_split_count_ == 0)
        share_splits_ = false;
}

// The cluster a split point at xy joins, or -1 for a new one (which the
// caller notes for the second edge): the first edge's cut looks for the
// cluster Q holds there, the second's for the first's cut.
int Plane_sweep_cracker_helper::shared_split_cluster(const Point_2D& xy, int input)
{
    missed_.cluster = -1;
    if (!share_splits_)
        return -1;
    for (int i = 0; i < shared_split_count_; ++i)
        if (shared_splits_[std::size_t(i)].first == xy)
            return shared_splits_[std::size_t(i)].second;
    if (input != 0
        || std::find(second_splits_.begin(), second_splits_.begin() + second_split_count_, xy)
            == second_splits_.begin() + second_split_count_)
        return -1;
    // Q's search, keeping the nodes it passes on either side.
    const int tree = q_.get_default_tree();
    int node = tree == -1 ? -1 : q_.get_root(tree);
    int prev = -1;
    int next = -1;
    while (node != -1) {
        const int c = compare_positions(xy, position(q_.get_element(node)));
        if (c == 0)
            break;
        if (c < 0) {
            next = node;
            node = q_.get_left(node);
        } else {
            prev = node;
            node = q_.get_right(node);
        }
    }
    if (node == -1) {
        if (prev != -1 || next != -1)
            missed_ = { 0, prev, next };
        return -1;
    }
    const int cluster = q_.get_element(node);
    if (std::find(pair_ends_.begin(), pair_ends_.end(), cluster) != pair_ends_.end()) {
        share_splits_ = false;
        return -1;
    }
    note_shared_split(xy, cluster);
    return cluster;
}

void Plane_sweep_cracker_helper::note_q_place(int cluster)
{
    if (missed_.cluster == -1 || std::size_t(q_place_count_) == q_places_.size())
        return;
    q_places_[std::size_t(q_place_count_++)] = { cluster, missed_.prev, missed_.next };
    missed_.cluster = -1;
}

const Plane_sweep_cracker_helper::Q_place* Plane_sweep_cracker_helper::q_place(int cluster) const
{
    for (int i = 0; i < q_place_count_; ++i)
        if (q_places_[std::size_t(i)].cluster == cluster)
            return &q_places_[std::size_t(i)];
    return nullptr;
}

void Plane_sweep_cracker_helper::note_shared_split(const Point_2D& xy, int cluster)
{
    if (share_splits_ && std::size_t(shared_split_count_) < shared_splits_.size())
        shared_splits_[std::size_t(shared_split_count_++)] = { xy, cluster };
}

// A new split point's cluster at an end of the pair (a cut at the other
// edge's end, mostly) is that end's duplicate in Q: with the ends kept, Q
// holds the end there when the cluster is queued, and the merge needs no
// search.
void Plane_sweep_cracker_helper::note_end_duplicate(const Point_2D& xy, int cluster)
{
    if (!ends_kept_)
        return;
    for (const int end : pair_ends_) {
        if (position(end) == xy && clusters_.get_field(end, cluster_queue_element) != -1) {
            if (std::size_t(end_duplicate_count_) < end_duplicates_.size())
                end_duplicates_[std::size_t(end_duplicate_count_++)] = { cluster, end };
            return;
        }
    }
}

int Plane_sweep_cracker_helper::end_duplicate(int cluster) const
{
    for (int i = 0; i < end_duplicate_count_; ++i)
        if (end_duplicates_[std::size_t(i)].first == cluster)
            return end_duplicates_[std::size_t(i)].second;
    return -1;
}

void Plane_sweep_cracker_helper::take_out_of_sweep(int edge)
{
    const int node = edges_.get_field(edge, edge_sweep_element);
    if (node < 0)
        return;
    sweep_.delete_node(node);
    edges_.set_field(edge, edge_sweep_element, -1);
}

void Plane_sweep_cracker_helper::take_off_pending(int edge)
{
    if (!is_pending(edge))
        return;
    pending_.erase(std::find(pending_.begin(), pending_.end(), edge));
    edges_.set_field(edge, edge_sweep_element, -1);
}

void Plane_sweep_cracker_helper::leave_sweep(int edge)
{
    const int place = edges_.get_field(edge, edge_sweep_element);
    if (place >= 0)
        sweep_.delete_node(place);
    else if (place == pending_marker)
        pending_.erase(std::find(pending_.begin(), pending_.end(), edge));
    else
        return;
    edges_.set_field(edge, edge_sweep_element, -1);
}

int Plane_sweep_cracker_helper::new_piece(int cluster_0, int cluster_1, int origin)
{
    const int edge = edges_.new_element_with([&](int) {
        return std::array<std::int32_t, edge_first_origin + 1> { cluster_0, cluster_1, -1, -1, -1, -1, -1,
            pending_marker, origin };
    });
    link_to_ring(edge, 0);
    link_to_ring(edge, 1);
    pending_.push_back(edge);
    return edge;
}

// Replaces the edge by the chain of the pieces the intersector cut its
// first origin into, splitting every origin segment of the shape alike. The
// clusters that moved or were made wait in the changed list to be queued
// once both edges of a pair are applied. A point that split an edge keeps
// its position and its place in Q: the clustering of the next pass snaps it
// to the split point, where requeueing it would only split again.
void Plane_sweep_cracker_helper::apply_result(int edge, int input)
{
    const int n = intersector_.get_piece_count(input);
    if (n == 0)
        return;
    if (std::size_t(n) > most_pieces)
        throw_internal_error();
    const int c0 = edges_.get_field(edge, edge_cluster_0);
    const int c1 = edges_.get_field(edge, edge_cluster_1);
    unlink_from_ring(edge, 0);
    unlink_from_ring(edge, 1);
    const Point_2D start = intersector_.get_piece_ends(input, 0).start;
    const Point_2D end = intersector_.get_piece_ends(input, n - 1).end;

    const Point_2D from_0 = position(c0);
    const Point_2D from_1 = position(c1);
    leave_sweep(edge);
    if (from_0 != start || from_1 != end)
        move_ends(c0, start, c1, end);

    // The shape: every origin split by the same pieces, in its direction.
    std::vector<std::pair<int, bool>>& split = split_; // origin, running with the edge
    split.clear();
    for_each_origin(edge, [&](int origin) {
        const bool with = shape_.get_user_index(origin, cluster_index_) == c0;
        if (with)
            shape_.split_segment(origin, intersector_, input);
        else
            shape_.split_segment_reversed(origin, intersector_, input);
        split.emplace_back(origin, with);
    });
    // A cluster's vertices stand at its position and the split put the
    // origins' ends at the pieces' ends: a cluster that keeps its position
    // has nothing to move. Equal positions are equal bits but for the sign
    // of a zero, which the vertices of one cluster may differ in and which
    // writing the position makes alike; curves' ends are left to set_xy,
    // which moves them.
    const bool has_curves = shape_.has_segment_store();
    const auto settle = [&](int cluster, const Point_2D& from, const Point_2D& to) {
        if (!has_curves && from == to && to.x != 0.0 && to.y != 0.0)
            return;
        positions_[std::size_t(clusters_.get_index(cluster))] = to;
        for_each_vertex(cluster, [&](int vertex) { shape_.set_xy(vertex, to); });
    };
    settle(c0, from_0, start);
    settle(c1, from_1, end);

    // The graph: a chain of new edges through new clusters.
    const std::size_t count = std::size_t(n);
    std::array<int, most_pieces + 1> chain; // the clusters along the chain
    chain.fill(-1);
    chain[0] = c0;
    chain[count] = c1;
    std::array<bool, most_pieces + 1> shared {}; // joined a cluster queued or to be queued
    std::array<int, most_pieces> pieces {};
    std::array<int, most_pieces> first_origins; // the first origin's vertex along each piece
    first_origins.fill(-1);
    for (std::size_t i = 0; i < split.size(); ++i) {
        const auto& [origin, with] = split[i];
        const bool first = i == 0;
        int v = origin;
        if (first)
            first_origins[with ? 0 : count - 1] = v;
        for (int j = 1; j < n; ++j) {
            v = shape_.get_next_vertex(v);
            if (first)
                first_origins[std::size_t(with ? j : n - 1 - j)] = v;
            const int k = with ? j : n - j; // the split point's place in the chain
            int& cluster = chain[std::size_t(k)];
            if (cluster != -1) {
                join_cluster(cluster, v);
                continue;
            }
            const Point_2D xy = shape_.get_xy(v);
            cluster = shared_split_cluster(xy, input);
            if (cluster != -1) {
                shared[std::size_t(k)] = true;
                join_cluster(cluster, v);
                continue;
            }
            cluster = new_cluster(v);
            note_q_place(cluster);
            if (input == 0)
                note_shared_split(xy, cluster);
            note_end_duplicate(xy, cluster);
        }
    }
    for (std::size_t k = 0; k < count; ++k)
        pieces[k] = new_piece(chain[k], chain[k + 1], first_origins[k]);
    // The other origins follow the first in the pieces' lists.
    for (std::size_t i = 1; i < split.size(); ++i) {
        const auto& [origin, with] = split[i];
        int v = origin;
        add_origin(pieces[with ? 0 : std::size_t(n - 1)], v);
        for (int j = 1; j < n; ++j) {
            v = shape_.get_next_vertex(v);
            add_origin(pieces[std::size_t(with ? j : n - 1 - j)], v);
        }
    }
    release_edge(edge);

    for (int k = 1; k < n; ++k)
        if (!shared[std::size_t(k)])
            changed_clusters_.push_back(chain[std::size_t(k)]);
}

// An edge being split moves an end cluster to its piece's end: the edges at
// the cluster go back to the pending list, to be compared again at its new
// position, and the cluster leaves Q to be queued anew with the changed
// ones. Rare, so apart from the split's own steps.
void Plane_sweep_cracker_helper::move_ends(int c0, const Point_2D& start, int c1, const Point_2D& end)
{
    moved_clusters_.clear();
    edges_to_reinsert_.clear();
    const auto note_move = [&](int cluster, const Point_2D& to) {
        const Point_2D from = position(cluster);
        if (from == to)
            return;
        if (compare_positions(from, sweep_point_) != compare_positions(to, sweep_point_))
            rerun_ = true; // it crossed the sweep line: this pass misses it
        const int first = clusters_.get_field(cluster, cluster_first_edge);
        if (first != -1) {
            int e = first;
            do {
                if (is_in_sweep(e))
                    edges_to_reinsert_.push_back(e);
                e = next_in_ring(e, cluster);
            } while (e != first);
        }
        moved_clusters_.push_back(cluster);
    };
    note_move(c0, start);
    note_move(c1, end);
    for (const int e : edges_to_reinsert_) {
        take_out_of_sweep(e);
        if (!is_pending(e)) {
            pending_.push_back(e);
            edges_.set_field(e, edge_sweep_element, pending_marker);
        }
    }
    for (const int cluster : moved_clusters_) {
        const int element = clusters_.get_field(cluster, cluster_queue_element);
        if (element != -1) {
            q_place_count_ = 0; // a freed node may come back elsewhere
            q_.delete_node(element);
            clusters_.set_field(cluster, cluster_queue_element, -1);
        }
        if (std::find(changed_clusters_.begin(), changed_clusters_.end(), cluster) == changed_clusters_.end())
            changed_clusters_.push_back(cluster);
    }
}

// Puts every changed cluster back into Q, or merges it into the cluster Q
// holds at its position.
void Plane_sweep_cracker_helper::queue_changed_clusters()
{
    for (const int cluster : changed_clusters_) {
        if (cluster == current_cluster_)
            restart_ = true;
        if (clusters_.get_field(cluster, cluster_queue_element) != -1)
            continue;
        if (const int end = end_duplicate(cluster); end != -1) {
            merge_clusters(cluster, end);
            continue;
        }
        int node;
        const Q_place* place = q_place(cluster);
        if (place
            && (place->prev == -1 ? q_.get_first(q_.get_default_tree()) : q_.get_next(place->prev)) == place->next) {
            // Nothing came between: the place the search found holds, and no
            // node there is equal.
            node = q_.add_element_at_position(place->prev, place->next, cluster, false);
        } else {
            const Point_2D xy = position(cluster);
            node = q_.add_element_with(
                cluster, true, -1, [&](int other) { return compare_positions(xy, position(q_.get_element(other))); });
        }
        if (node == -1)
            merge_clusters(cluster, q_.get_element(q_.get_duplicate(q_.get_default_tree())));
        else
            clusters_.set_field(cluster, cluster_queue_element, node);
    }
    changed_clusters_.clear();
    end_duplicate_count_ = 0;
    q_place_count_ = 0;
}

// Cluster `from` joins `into` at the same position; edges between the two
// become loops and go.
void Plane_sweep_cracker_helper::merge_clusters(int from, int into)
{
    const int element = clusters_.get_field(from, cluster_queue_element);
    if (element != -1) {
        q_place_count_ = 0; // a freed node may come back elsewhere
        q_.delete_node(element);
    }
    if (from == current_cluster_) {
        current_cluster_ = into;
        restart_ = true;
    }
    std::vector<int>& ring = ring_;
    ring.clear();
    const int first = clusters_.get_field(from, cluster_first_edge);
    if (first != -1) {
        int e = first;
        do {
            ring.push_back(e);
            e = next_in_ring(e, from);
        } while (e != first);
    }
    // Cluster `from` goes with its ring: its edges leave it without mending
    // it, each taking its end into into's ring, or going as a loop there.
    for (const int e : ring) {
        const int end = end_of(e, from);
        if (other_cluster(e, from) == into) {
            unlink_from_ring(e, 1 - end);
            release_edge(e);
        } else {
            edges_.set_field(e, end == 0 ? edge_cluster_0 : edge_cluster_1, into);
            link_to_ring(e, end);
        }
    }
    for_each_vertex(from, [&](int vertex) { shape_.set_user_index(vertex, cluster_index_, into); });
    append_values(clusters_, into, cluster_first_vertex, cluster_vertices, vertex_lists_,
        clusters_.get_field(from, cluster_first_vertex), clusters_.get_field(from, cluster_vertices));
    clusters_.delete_element(from);
}

// Edge `from`, refused by the sweep as equal to `into`, hands over its
// segments: both stand for one stretch from now on.
void Plane_sweep_cracker_helper::merge_edges(int from, int into)
{
    append_values(edges_, into, edge_first_origin, edge_origins, origin_lists_, first_origin(from),
        edges_.get_field(from, edge_origins));
    edges_.set_field(from, edge_origins, -1);
    const int f0 = edges_.get_field(from, edge_cluster_0);
    const int f1 = edges_.get_field(from, edge_cluster_1);
    unlink_from_ring(from, 0);
    unlink_from_ring(from, 1);
    take_off_pending(from);
    edges_.delete_element(from);
    int e0 = edges_.get_field(into, edge_cluster_0);
    int e1 = edges_.get_field(into, edge_cluster_1);
    if (position(f0) != position(e0))
        std::swap(e0, e1);
    if (f0 != e0)
        merge_clusters(f0, e0);
    if (f1 != e1)
        merge_clusters(f1, e1);
}

void Plane_sweep_cracker_helper::release_edge(int edge)
{
    leave_sweep(edge);
    const int origins = edges_.get_field(edge, edge_origins);
    if (origins != -1)
        origin_lists_.delete_list(origins);
    edges_.delete_element(edge);
}

} // namespace Vexa_runtimecore::Geometry
