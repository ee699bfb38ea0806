#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/model/Shared_callback_ref.h"
#include "geometry/topology/Graph_record_table.h"
#include "geometry/topology/User_index_table.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Edit_shape;
class Polygon;
class Treap;
class Winding_sweep_states;

// The planar topology of the geometries of a clean Edit_shape (cracked and
// clustered: segments meet only at exactly equal vertices, none has zero
// length), as a half-edge graph. Clusters are the distinct vertex positions,
// each edge is a pair of twin half-edges, and every half-edge keeps the face
// on its right, so a bounded face is walked clockwise (positive area) and
// the outside of a connected part counter-clockwise. Each geometry taken
// gets one parentage bit (1, 2, 4, ...); clusters, edges and cycles carry
// the OR of the bits of the geometries that own or cover them. Cycles form a
// tree: a clockwise cycle's parent is the counter-clockwise outside of its
// part, whose parent is the clockwise cycle of the face it lies in, or the
// exterior cycle of the unbounded face.
//
// Records live in flat tables and are named by handles (-1 for none). A
// graph is built, read and edited on one thread within one operation.
class Topo_graph
{
public:
    // Bit 31 of an edge parentage: a polygon boundary runs along the edge.
    static constexpr int polygon_edge_bit = std::numeric_limits<int>::min();
    static constexpr int geometry_bit_mask = 0x7FFFFFFF;
    // Bit 31 is no geometry's, so at most 31 geometries share a graph.
    static constexpr int max_geometry_count = 31;

    class Plane_sweep_comparator;
    class Cluster_sweep_moniker_comparator;

    Topo_graph();
    ~Topo_graph();
    Topo_graph(const Topo_graph&) = delete;
    Topo_graph& operator=(const Topo_graph&) = delete;

    // Empties the graph and takes its user indices off the shape.
    void remove_shape();

    // Every geometry of the shape, in the shape's order. More than 31
    // geometries: Invalid_argument, before anything changes.
    void set_edit_shape(Progress_tracker* progress, bool build_cycle_tree, std::shared_ptr<Edit_shape> shape);
    // The same with every vertex of the shape's geometries already in the
    // order Edit_shape::sort_vertices_by_y gives them, ties included.
    void set_edit_shape(Progress_tracker* progress, bool build_cycle_tree, std::shared_ptr<Edit_shape> shape,
        std::vector<int> sorted_vertices);
    // One geometry (bit 1), faces filled by the even-odd rule over edge
    // multiplicities; the cycle tree only for a polygon.
    void set_edit_shape_for_geometry(int geometry, Progress_tracker* progress, std::shared_ptr<Edit_shape> shape);
    // One geometry (bit 1), faces filled by the non-zero winding rule.
    void set_edit_shape_for_area(int geometry, Progress_tracker* progress, std::shared_ptr<Edit_shape> shape);
    // The same two with the geometry's vertices already sorted, as above.
    void set_edit_shape_for_geometry(
        int geometry, Progress_tracker* progress, std::shared_ptr<Edit_shape> shape, std::vector<int> sorted_vertices);
    void set_edit_shape_for_area(
        int geometry, Progress_tracker* progress, std::shared_ptr<Edit_shape> shape, std::vector<int> sorted_vertices);

    Edit_shape* get_shape() const { return shape_.get(); }

    // Clusters, in ascending y then x.
    int get_first_cluster() const { return first_cluster_; }
    int get_last_cluster() const { return last_cluster_; }
    int get_next_cluster(int cluster) const { return clusters_.get_field(cluster, cluster_next); }
    int get_prev_cluster(int cluster) const { return clusters_.get_field(cluster, cluster_prev); }
    // The leaving half-edge of smallest direction angle; -1 when isolated.
    int get_cluster_half_edge(int cluster) const { return clusters_.get_field(cluster, cluster_half_edge); }
    int get_cluster_parentage(int cluster) const { return clusters_.get_field(cluster, cluster_parentage); }
    // The store slot of one of its vertices, whose (x, y) it has.
    int get_cluster_vertex_index(int cluster) const { return clusters_.get_field(cluster, cluster_slot); }
    Point_2D get_cluster_xy(int cluster) const { return cluster_xy_[std::size_t(clusters_.get_index(cluster))]; }
    // For an isolated cluster, the cycle of the face it lies in.
    int get_cluster_containing_cycle(int cluster) const { return clusters_.get_field(cluster, cluster_cycle); }
    int get_cluster_vertex_list(int cluster) const { return clusters_.get_field(cluster, cluster_vertices); }
    int get_cluster_index(int cluster) const { return clusters_.get_index(cluster); }
    int get_cluster_from_vertex(int vertex) const;

    // Half-edges.
    int get_half_edge_origin(int half_edge) const { return half_edges_.get_field(half_edge, half_edge_origin); }
    int get_half_edge_to(int half_edge) const { return get_half_edge_origin(get_half_edge_twin(half_edge)); }
    int get_half_edge_twin(int half_edge) const { return half_edges_.get_field(half_edge, half_edge_twin); }
    int get_half_edge_next(int half_edge) const { return half_edges_.get_field(half_edge, half_edge_next); }
    int get_half_edge_prev(int half_edge) const { return half_edges_.get_field(half_edge, half_edge_prev); }
    int get_half_edge_cycle(int half_edge) const { return half_edges_.get_field(half_edge, half_edge_cycle); }
    // With the polygon-edge bit; AND with geometry_bit_mask for the
    // geometries alone.
    int get_half_edge_parentage(int half_edge) const { return half_edges_.get_field(half_edge, half_edge_parentage); }
    int get_half_edge_vertex_list(int half_edge) const { return half_edges_.get_field(half_edge, half_edge_vertices); }
    int get_half_edge_index(int half_edge) const { return half_edges_.get_index(half_edge); }

    // Vertex lists of clusters and half-edges.
    int get_next_vertex_list_node(int node) const { return vertex_nodes_.get_field(node, node_next); }
    int get_vertex_of_list_node(int node) const { return vertex_nodes_.get_field(node, node_vertex); }

    // Cycles; the exterior cycle has no half-edge and no parent.
    int get_exterior_cycle() const { return exterior_cycle_; }
    int get_cycle_half_edge(int cycle) const { return cycles_.get_field(cycle, cycle_half_edge); }
    int get_cycle_parentage(int cycle) const { return cycles_.get_field(cycle, cycle_parentage); }
    int get_cycle_parent(int cycle) const { return cycles_.get_field(cycle, cycle_parent); }
    int get_cycle_first_child(int cycle) const { return cycles_.get_field(cycle, cycle_first_child); }
    int get_cycle_next_sibling(int cycle) const { return cycles_.get_field(cycle, cycle_next_sibling); }
    // Creation order: from the exterior cycle (the last) back to the first.
    int get_prev_cycle(int cycle) const { return cycles_.get_field(cycle, cycle_prev); }
    int get_next_cycle(int cycle) const { return cycles_.get_field(cycle, cycle_next); }
    int get_cycle_index(int cycle) const { return cycles_.get_index(cycle); }
    // Signed (clockwise positive) and cached; +infinity for the exterior.
    double get_cycle_area(int cycle);
    double get_cycle_perimeter(int cycle);

    // The shape user indices the graph made: geometry to its bit, vertex to
    // its cluster, vertex to the merged half-edge carrying it.
    int get_geometry_id_index() const { return geometry_id_index_; }
    int get_vertex_cluster_index() const { return vertex_cluster_index_; }
    int get_vertex_half_edge_index() const { return vertex_half_edge_index_; }
    int get_geometry_id(int geometry) const;
    // Half-edge user indices of the single-geometry builds (-1 otherwise).
    int get_winding_index() const { return winding_index_; }
    int get_multiplicity_index() const { return multiplicity_index_; }

    // Caller integers per record, -1 until set.
    int create_half_edge_user_index() { return half_edge_indices_.create(); }
    void delete_half_edge_user_index(int index) { half_edge_indices_.remove(index); }
    int get_half_edge_user_index(int half_edge, int index) const
    {
        return half_edge_indices_.read(index, half_edges_.get_index(half_edge));
    }
    void set_half_edge_user_index(int half_edge, int index, int value)
    {
        half_edge_indices_.write(index, half_edges_.get_index(half_edge), value, half_edges_.capacity());
    }
    int create_cluster_user_index() { return cluster_indices_.create(); }
    void delete_cluster_user_index(int index) { cluster_indices_.remove(index); }
    int get_cluster_user_index(int cluster, int index) const
    {
        return cluster_indices_.read(index, clusters_.get_index(cluster));
    }
    void set_cluster_user_index(int cluster, int index, int value)
    {
        cluster_indices_.write(index, clusters_.get_index(cluster), value, clusters_.capacity());
    }
    int create_cycle_user_index() { return cycle_indices_.create(); }
    void delete_cycle_user_index(int index) { cycle_indices_.remove(index); }
    int get_cycle_user_index(int cycle, int index) const
    {
        return cycle_indices_.read(index, cycles_.get_index(cycle));
    }
    void set_cycle_user_index(int cycle, int index, int value)
    {
        cycle_indices_.write(index, cycles_.get_index(cycle), value, cycles_.capacity());
    }

    // The half-edge from cluster a to cluster b, or -1.
    int find_half_edge(int cluster_a, int cluster_b) const;
    // Deletes the edge; returns the half-edge that now follows it in its
    // cycle (-1 when the cycle is gone).
    int delete_edge(int half_edge);
    // Deletes edges from the stars only, leaving their cycles without a
    // first half-edge.
    void delete_edges(const int* half_edges, int count);
    // Deletes every edge ending in a dead end, repeatedly; true when any went.
    bool remove_dangling_edges();
    // The cycle as the first ring and its children as further rings.
    std::shared_ptr<Polygon> cycle_to_polygon(int cycle) const;

private:
    enum class Mode { plain, even_odd, winding };
    enum Cluster_field {
        // Field 0 links a deleted record to the next free one; in a live
        // cluster the build keeps there what kind of star it has (see
        // star_empty), which nothing reads once its cycles are made.
        cluster_star_state = 0,
        cluster_parentage,
        cluster_half_edge,
        cluster_prev,
        cluster_next,
        cluster_slot,
        cluster_cycle,
        cluster_vertices
    };
    enum Half_edge_field {
        half_edge_origin = 1,
        half_edge_cycle,
        half_edge_parentage,
        half_edge_twin,
        half_edge_prev,
        half_edge_next,
        half_edge_vertices
    };
    enum Cycle_field {
        cycle_half_edge = 1,
        cycle_parentage,
        cycle_parent,
        cycle_first_child,
        cycle_next_sibling,
        cycle_next,
        cycle_prev
    };
    enum Node_field { node_vertex, node_next };

    // Building (Topo_graph_building.cpp).
    // With sorted vertices (one geometry or all, as the mode takes them) the
    // build skips its own sort.
    void build(Mode mode, int single_geometry, bool with_cycle_tree, Progress_tracker* progress,
        std::shared_ptr<Edit_shape> shape, std::vector<int>* sorted_vertices = nullptr);
    // Single: the build takes one geometry, whose bit every cluster has.
    template <bool single>
    void make_clusters(const std::vector<int>& sorted, Progress_tracker* progress);
    void make_half_edges(const std::vector<int>& sorted);
    // A cluster's star state while its half-edges are made: empty (as
    // make_clusters writes it), one half-edge, two to different ends (the
    // state is then the second, the first being the cluster's half-edge),
    // or anything else, which sort_stars sorts in full; after the sort
    // the state of a star of two names the second in order. The end of a
    // star's first half-edge waits in the cluster's containing-cycle
    // field, which sort_stars sets back to none.
    static constexpr int star_empty = -1;
    static constexpr int star_unsorted = -2;
    static constexpr int star_one_edge = -3;
    // make_half_edges' loop for one mode, writing the mode's values.
    // The handles of the first node and half-edge of its room go in, those
    // after the last it wrote come out.
    template <Mode mode>
    void make_mode_half_edges(
        const std::vector<int>& sorted, int& end_node, int& end_half_edge, std::int32_t* mode_values);
    void insert_into_star(int half_edge);
    void sort_stars();
    // Sorts, merges coincident edges and relinks one star. The merged
    // edges' vertices get their survivor in the shape's column, taken at
    // the first merge of the sort of all stars (null until then).
    void sort_star(int cluster, std::vector<int>& star, std::int32_t*& vertex_half_edges);
    int compare_angles(int cluster, int a, int b) const;
    void merge_into(int survivor, int merged);
    void make_cycles();
    // Gives the cycle's half-edges the cycle and the cycle its area in one
    // walk; returns the OR of their face parentages when asked for.
    int walk_measured_cycle(int cycle, int first, bool face_parentage);
    int new_cycle();
    // Unlinks an edge from the stars of its two clusters and frees it.
    void delete_edge_records(int half_edge);
    void add_to_vertex_list_head(int half_edge, int list);
    void compute_cycle_area(int cycle);
    void compute_cycle_perimeter(int cycle);
    void set_cycle_parent(int cycle, int parent);

    // The cycle-tree sweep (Topo_graph_cycle_tree.cpp).
    class Cycle_tree_sweep;
    void build_cycle_tree(Progress_tracker* progress);
    // The sweep's clusters after k where a cycle passes (one edge arriving
    // from below, one leaving upward) and the cycle on the upper edge's right
    // has its parent: the node `entries` holds for the lower edge's twin
    // moves on to the upper edge. While the sweep keeps winding states
    // (`keeping`) only passes that leave the node's crossing as it was are
    // taken, and the crossing moves on with the node. Returns the last
    // cluster passed (k when none), the one after it asking for more of the
    // sweep. Counts the clusters passed for the progress, and as swept while
    // no states are kept.
    template <bool keeping>
    int pass_through(int k, Treap& treap, int* entries, Winding_sweep_states& states, const std::int32_t* windings,
        std::size_t winding_count, int& count, std::int64_t& swept, Progress_tracker* progress);

    void set_cluster(int cluster, int field, int value) { clusters_.set_field(cluster, field, value); }
    void set_half_edge(int half_edge, int field, int value) { half_edges_.set_field(half_edge, field, value); }
    void set_cycle(int cycle, int field, int value) { cycles_.set_field(cycle, field, value); }

    // A half-edge of a star being sorted, with what its order reads.
    struct Star_direction
    {
        Point_2D end;
        Point_2D d;
        int quadrant;
        int half_edge;
    };

    std::shared_ptr<Edit_shape> shape_;
    Graph_record_table<8> clusters_;
    Graph_record_table<2> vertex_nodes_;
    // Cluster positions by cluster index, side by side: the star sorts and
    // the cycle-tree sweep read them far more often than the clusters are
    // made, and reading them through a vertex list and the shape's store
    // cost a chain of dependent loads each time.
    std::vector<Point_2D> cluster_xy_;
    std::vector<Star_direction> star_directions_;
    int first_cluster_ = -1;
    int last_cluster_ = -1;
    Graph_record_table<8> half_edges_;
    Graph_record_table<8> cycles_;
    std::vector<double> cycle_areas_;
    std::vector<double> cycle_perimeters_;
    int exterior_cycle_ = -1;
    User_index_table half_edge_indices_;
    User_index_table cluster_indices_;
    User_index_table cycle_indices_;
    int geometry_id_index_ = -1;
    int vertex_cluster_index_ = -1;
    int vertex_half_edge_index_ = -1;
    int face_parentage_index_ = -1;
    int winding_index_ = -1;
    int multiplicity_index_ = -1;
    int next_free_bit_ = 1;
    bool build_cycle_tree_ = true;
    Mode mode_ = Mode::plain;
    // The bit of the geometry whose inside the single-geometry fills mark.
    int inside_bit_ = 0;
    // The geometry of a single-geometry build, else -1.
    int single_geometry_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
