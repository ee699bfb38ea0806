#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/index/Index_forward_list_set.h"
#include "geometry/index/Index_pool.h"
#include "geometry/index/Treap.h"
#include "geometry/topology/Segment_intersector.h"
#include "geometry/topology/Sweep_comparator.h"
#include "geometry/topology/Sweep_moniker_comparator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Edit_shape;
class Line;
class Segment;

// Cracks a large shape with a sweep line instead of testing every pair of
// segments. It keeps a small graph over the shape: a cluster stands for the
// vertices at one position, an edge for the segments joining the same two
// clusters. The clusters are the sweep's events, in the queue Q by position;
// the edges crossing the sweep line lie in the sweep structure from left to
// right. Only edges that become neighbours there are intersected; every
// intersection splits the shape's segments, makes clusters at the split
// points and queues the clusters that changed.
class Plane_sweep_cracker_helper
{
public:
    explicit Plane_sweep_cracker_helper(Edit_shape& shape);
    ~Plane_sweep_cracker_helper();
    Plane_sweep_cracker_helper(const Plane_sweep_cracker_helper&) = delete;
    Plane_sweep_cracker_helper& operator=(const Plane_sweep_cracker_helper&) = delete;

    // A sweep with x and y swapped, then, when it split nothing, one in the
    // shape's own orientation. True when a segment was split or a vertex
    // moved, and also when the sweep had to leave work undone (the rerun
    // flag), so that the caller's loop cracks again rather than take an
    // unclean shape for a clean one.
    bool crack(double tolerance);
    // One sweep as the shape lies; then, unless the sweep asked for a rerun,
    // drops vertices within the tolerance of their neighbours. The rerun
    // flag tells the caller whether a full crack and cluster is needed.
    bool crack_one_pass(double tolerance);
    bool get_rerun() const { return rerun_; }
    // After a sweep, every vertex of the shape in the order
    // Edit_shape::sort_vertices_by_y gives the topology graph's list of
    // them (each path walked from its first vertex, the shape's paths in
    // order), read off the sweep's queue and the clusters' positions, the
    // vertices standing where the sweep left them (vertices dropped since
    // are noticed); false where the queue does not give that order or the
    // sort's order of tied keys is not known to be the list's (the caller
    // sorts).
    bool get_sorted_vertices(std::vector<int>& vertices) const;

private:
    // The sweep element of an edge waiting on the pending list.
    static constexpr int pending_marker = -2;
    // The intersector cuts a line at two points at most, so a split edge's
    // chain of pieces fits in place.
    static constexpr std::size_t most_pieces = 3;
    // Sweep order: by y, then x.
    static int compare_positions(const Point_2D& a, const Point_2D& b)
    {
        if (a.y != b.y)
            return a.y < b.y ? -1 : 1;
        if (a.x != b.x)
            return a.x < b.x ? -1 : 1;
        return 0;
    }

    class Q_comparator;
    class Q_moniker_comparator;
    class Simplify_sweep_comparator;
    class Simplify_sweep_moniker_comparator;

    // A cluster's vertices and an edge's origins are a first one kept in the
    // record and a list of the others, made when a second one comes: most
    // clusters hold one vertex and most edges one segment, and the lists cost
    // two records and their links each.
    enum Cluster_field { cluster_vertices, cluster_first_edge, cluster_queue_element, cluster_first_vertex };
    enum Edge_field {
        edge_cluster_0,
        edge_cluster_1,
        edge_origins,
        edge_next_0,
        edge_prev_0,
        edge_next_1,
        edge_prev_1,
        edge_sweep_element,
        edge_first_origin
    };

    // Graph building.
    void build_graph();
    // Puts the clusters into Q by position, merging those at one position:
    // of every vertex with a cluster, or of the vertices given (each with a
    // cluster), which the call sorts.
    void queue_clusters();
    void queue_vertex_clusters(std::vector<int>& vertices);
    int new_cluster(int vertex);
    int new_edge(int cluster_0, int cluster_1);
    void add_origin(int edge, int vertex);
    void join_cluster(int cluster, int vertex);
    // Appends a first value and the list of further ones to the first value
    // and list at the record's fields (the list made when needed); frees
    // the appended list.
    void append_values(Index_pool& records, int record, int first_field, int list_field, Index_forward_list_set& lists,
        int first, int list);

    // The vertices of a cluster and the origins of an edge, in order.
    template <class F>
    void for_each_vertex(int cluster, F f) const
    {
        for_each_value(clusters_.get_field(cluster, cluster_first_vertex),
            clusters_.get_field(cluster, cluster_vertices), vertex_lists_, f);
    }
    template <class F>
    void for_each_origin(int edge, F f) const
    {
        for_each_value(
            edges_.get_field(edge, edge_first_origin), edges_.get_field(edge, edge_origins), origin_lists_, f);
    }
    template <class F>
    static void for_each_value(int first, int list, const Index_forward_list_set& lists, F f)
    {
        if (first == -1)
            return;
        f(first);
        if (list == -1)
            return;
        for (int e = lists.get_first_element(list); e != -1; e = lists.get_next_element(e))
            f(lists.get_element_value(e));
    }

    // Graph access.
    // Read on every comparison and every event: kept inline.
    Point_2D position(int cluster) const { return positions_[std::size_t(clusters_.get_index(cluster))]; }
    int first_origin(int edge) const { return edges_.get_field(edge, edge_first_origin); }
    int end_of(int edge, int cluster) const { return edges_.get_field(edge, edge_cluster_0) == cluster ? 0 : 1; }
    int other_cluster(int edge, int cluster) const
    {
        return edges_.get_field(edge, end_of(edge, cluster) == 0 ? edge_cluster_1 : edge_cluster_0);
    }
    int next_in_ring(int edge, int cluster) const
    {
        return edges_.get_field(edge, end_of(edge, cluster) == 0 ? edge_next_0 : edge_next_1);
    }
    void link_to_ring(int edge, int end);
    void unlink_from_ring(int edge, int end);
    bool is_in_sweep(int edge) const;
    bool is_pending(int edge) const;

    // Sweep.
    void start_sweep(double tolerance);
    bool sweep();
    void process_cluster(int cluster);
    void end_edges(const std::vector<int>& ending, bool single_replace);
    void split_at_point(int cluster);
    void insert_pending(bool single_replace);
    // The edge of this pool index into the sweep, its x range just noted.
    void insert_edge(int edge, int index, const Sweep_comparator::X_range& range, bool between_neighbours);
    // Steps of one event, beside the general path above.
    // The event of a cluster where one edge ends and one starts, done
    // without the event's lists; false, having done nothing, for any other.
    bool pass_on(int cluster, int first);
    // A pending edge into the sweep unless too short or not crossing the
    // sweep line at the sweep point; true when it went to insert_edge.
    bool insert_starting_edge(int edge, bool between_neighbours);
    // insert_starting_edge's tests: the edge's pool index, its x range
    // noted in range, or -1 when it does not go into the sweep.
    int note_starting_edge(int edge, Sweep_comparator::X_range& range);
    // The edge into the sweep at the node an insertion gave it (-1: a
    // duplicate, merged), and the crossing the insertion met intersected.
    void place_in_sweep(int edge, int index, int node);
    // The pending list into the sweep, last first, as insert_pending does
    // once the list is within its cap.
    void insert_pending_edges(bool between_neighbours);
    // Inserts by comparison; -1 for a duplicate, as Treap::add_element.
    int add_to_sweep(int edge, int index, const Sweep_comparator::X_range& range);
    // Deletes the node an ending edge left for the one replacing it, when
    // none did.
    void release_held_node();
    void clear_sweep();
    void set_sweep_point(const Point_2D& point);

    // Intersections.
    // The segment of the edge's first origin: the shape's stored segment,
    // or lines_[which] set to the segment's ends.
    std::shared_ptr<Segment> origin_segment(int edge, int which);
    // The same as a line, for the intersector's lines alone: Internal_error
    // for a curve.
    const Line& origin_line(int edge, int which);
    Line& set_line(int which, int vertex);
    void intersect_edges(int a, int b);
    void apply_result(int edge, int input);
    // apply_result's steps for end clusters the pieces move.
    [[gnu::noinline]] void move_ends(int c0, const Point_2D& start, int c1, const Point_2D& end);
    void start_shared_splits(int a, int b);
    int shared_split_cluster(const Point_2D& xy, int input);
    void note_shared_split(const Point_2D& xy, int cluster);
    void note_end_duplicate(const Point_2D& xy, int cluster);
    // The pair's end a new cluster duplicates, or -1.
    int end_duplicate(int cluster) const;
    void queue_changed_clusters();
    void take_out_of_sweep(int edge);
    void take_off_pending(int edge);
    // Either of the two, wherever the edge waits.
    void leave_sweep(int edge);
    // A piece of a split edge between the two clusters, its record written
    // whole: waiting on the pending list, the vertex given its first origin.
    int new_piece(int cluster_0, int cluster_1, int origin);
    void merge_clusters(int from, int into);
    void merge_edges(int from, int into);
    void release_edge(int edge);

    Edit_shape& shape_;
    Index_pool edges_ { 9 };
    Index_pool clusters_ { 4 };
    // Cluster positions by cluster index, and (in edge_first_origin) each
    // edge's first origin: the comparators of Q and of the sweep read them
    // on every comparison, and through the vertex and origin lists and the
    // shape each read was a chain of dependent loads. A cluster's vertices
    // all lie at its position, so it changes only where the crack moves
    // them, and with the sweep's orientation.
    std::vector<Point_2D> positions_;
    Index_forward_list_set origin_lists_ { false };
    Index_forward_list_set vertex_lists_ { false };
    Treap q_;
    std::shared_ptr<Q_comparator> q_comparator_;
    Treap sweep_;
    std::shared_ptr<Simplify_sweep_comparator> sweep_comparator_;
    std::unique_ptr<Simplify_sweep_moniker_comparator> moniker_;
    bool rerun_ = false;
    std::vector<int> edges_to_reinsert_;
    std::vector<int> moved_clusters_;
    std::vector<int> changed_clusters_;
    std::vector<int> pending_;
    // Scratch lists of one event and of one applied split, kept between
    // calls so that the sweep does not allocate for every cluster and cut.
    std::vector<int> ending_;
    std::vector<std::pair<int, bool>> split_;
    std::vector<int> ring_; // the edges around a cluster being merged
    // The split points of the pair being applied and their clusters, and the
    // pair's end clusters (start_shared_splits).
    std::array<std::pair<Point_2D, int>, 2> shared_splits_ {};
    std::array<int, 4> pair_ends_ {};
    std::array<Point_2D, 2> second_splits_ {};
    int second_split_count_ = 0;
    // New clusters at an end of the pair, with that end.
    std::array<std::pair<int, int>, 4> end_duplicates_ {};
    int end_duplicate_count_ = 0;
    bool ends_kept_ = false; // neither edge of the pair moves an end
    int shared_split_count_ = 0;
    bool share_splits_ = false;
    // Queueing a split point's cluster without a second search.
    // A split point the first edge's cut looked up in Q and did not find
    // lies between the two nodes the search ended between: its new cluster
    // goes into Q there, if they are still neighbours when it is queued,
    // instead of searching Q again.
    struct Q_place
    {
        int cluster;
        int prev;
        int next;
    };
    void note_q_place(int cluster);
    // The place noted for the cluster, or null.
    const Q_place* q_place(int cluster) const;
    std::array<Q_place, 2> q_places_ {};
    int q_place_count_ = 0;
    Q_place missed_ { -1, -1, -1 }; // the last search's miss, cluster -1 when it found
    // The sweep node of the one edge ending at the event, kept for the one
    // edge starting there: the new edge takes the node's place, which spares
    // the tree a deletion and an insertion.
    int held_node_ = -1;
    int prev_neighbour_ = -1;
    int next_neighbour_ = -1;
    Segment_intersector intersector_;
    std::shared_ptr<Line> lines_[2];
    Point_2D sweep_point_ { 0.0, 0.0 };
    double tolerance_ = 0.0;
    double tolerance_sq_ = 0.0;
    int current_cluster_ = -1;
    int cluster_index_ = -1;
    bool modified_ = false;
    bool restart_ = false;

    // Graph building in one walk (Plane_sweep_cracker_helper_graph.cpp):
    // the walk that makes the clusters keeps each one's sort key, so that Q
    // is sorted without reading the shape again.
    struct Cluster_key
    {
        double y;
        double x;
        int path;
        int cluster;
    };
    // What the walk of every path writes to: the keys (room for all the
    // shape's vertices) and the cluster column of the shape's user index,
    // taken once, and the lowest and highest y met.
    struct Graph_build
    {
        Cluster_key* keys;
        int count;
        std::int32_t* cluster_of_slot;
        int* place_of_slot;
        double min_y;
        double max_y;
    };
    // The clusters and edges of one path in one walk, each record written
    // once: the rings are those that linking the edges one at a time would
    // give.
    void build_path(int path, bool multipath, Graph_build& build);
    // Puts clusters into Q in the order given, each after all the others.
    void add_to_queue(const int* queued, int count);
    // Sorts the keys into sorted by y, x and path; false when two keys tie
    // or the y range is degenerate, where only the shape's own sort decides.
    static bool sort_cluster_keys(
        const Cluster_key* keys, int count, double min_y, double max_y, std::vector<int>& starts, Cluster_key* sorted);
    std::vector<int> bucket_starts_;
    // Each vertex's place in the build's walk of its path, by slot, -1 for
    // a slot the build did not walk: the vertices' order in the graph's
    // walk of a path, read where the sweep's order leaves two vertices of
    // one path at one position.
    std::vector<int> build_places_;
};

} // namespace Vexa_runtimecore::Geometry
