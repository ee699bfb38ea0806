#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Edit_shape;
class Geometry;
class Simple_geometry_cursor;
class Topo_graph;

// Set operations on two geometries loaded into one clean Edit_shape, through
// its Topo_graph: the result is chosen by parentage masks (a selection of
// accepted masks) and written back into the same shape as new geometry
// records, which the caller reads out with Edit_shape::get_geometry.
// Polygon results come out through the coincident vertex resolver, so their
// rings are simple and oriented; polylines run in the direction of the
// majority of their input segments, weighted by length.
class Topological_operations
{
public:
    Topological_operations();
    ~Topological_operations();
    Topological_operations(const Topological_operations&) = delete;
    Topological_operations& operator=(const Topological_operations&) = delete;

    // Makes the shape clean within the tolerance (crack and cluster),
    // resolves the coincident vertices of each of its polygons and builds
    // the graph over it.
    static void prepare(Progress_tracker* progress, const std::shared_ptr<Edit_shape>& shape,
        Topological_operations& operations, double tolerance);
    // Builds the graph, cycle tree included, over every geometry of the
    // shape. The shape must be clean (cracked and clustered) and its
    // polygons resolved (Coincident_vertex_resolver).
    void set_edit_shape(Progress_tracker* progress, std::shared_ptr<Edit_shape> shape);
    // The same with every vertex of the shape already in the order
    // Edit_shape::sort_vertices_by_y gives them, ties included.
    void set_edit_shape(
        Progress_tracker* progress, std::shared_ptr<Edit_shape> shape, std::vector<int> sorted_vertices);
    Topo_graph* get_graph() const { return graph_.get(); }
    // Handed to the coincident vertex resolver for the polygon results.
    void set_fix_self_tangency(bool fix) { fix_self_tangency_ = fix; }
    // For tests, on the calling thread: a seed other than 0 starts the walk
    // round each cluster's star at a half-edge the seed picks, as deleting
    // the interior edges from the graph in another order would leave the
    // clusters' first half-edges. Results may then start their rings and
    // list them elsewhere; 0 restores the graph's own order.
    static void set_walk_seed_for_testing(std::uint32_t seed);

    // n masks, none accepted.
    void reset_selection(int n);

    // Kernels over the shape's geometries a and b; each returns the handle
    // of the new result geometry (the difference returns a itself when b is
    // of lower dimension). Symmetric difference needs equal dimensions
    // (Internal_error otherwise).
    int difference(int a, int b);
    int intersection(int a, int b);
    int symmetric_difference(int a, int b);
    // [multipoint, polyline, polygon] for two areas, [multipoint, polyline]
    // when the lower dimension is 1, else [multipoint].
    std::vector<int> intersection_by_dimension(int a, int b);

    // The geometry dissolved into itself: overlaps merged, crossings split,
    // coincident parts and points collapsed. An empty geometry comes back
    // as a clone. `area` asks for an area (non-zero winding) from anything
    // but a multipoint; `check_first` tries a single sweep before the full
    // crack and cluster, and then marks only what it can vouch for (see
    // dissolve_geometry).
    std::shared_ptr<Geometry> dissolve_shape_geometry(const std::shared_ptr<Geometry>& geometry, bool area,
        bool check_first, Progress_tracker* progress, double tolerance);
    // The same for geometry g of the shape, which may hold others: the graph
    // is built over g alone.
    std::shared_ptr<Geometry> dissolve_geometry(const std::shared_ptr<Edit_shape>& shape, int g, bool area,
        bool check_first, Progress_tracker* progress, double tolerance);

    // Cutting the polygon `cuttee` by the polyline `cutter`, both in the
    // prepared shape: dangling edges are pruned, so only cutter parts that
    // run from boundary to boundary remain, and every bounded face inside
    // the cuttee with the cutter on its boundary becomes a new polygon of
    // one ring (no holes, no attributes of its own). Their handles are
    // appended to `pieces`, by ascending area of their ring. With a side
    // index (a geometry user index, else -1) each piece gets the OR of the
    // cutter's side marks on its boundary: 1 right of the cutter, 2 left,
    // 3 both, -1 where a cutter edge carries no mark.
    void cut(int side_index, int cuttee, int cutter, std::vector<int>& pieces);
    // Marks 1 on every half-edge running with the cutter, 2 on its twin.
    void mark_cutter_sides(int half_edge_index, int cutter);
    void collect_cut_pieces(int half_edge_index, int side_index, int cuttee, int cutter);
    // A closed path of copies of the vertices, in order, appended to g.
    void add_ring(int geometry, const std::vector<int>& vertices);

    // The faces that the polyline record closes off and no polygon of the
    // shape covers, each of non-zero area, with their islands as holes.
    // Prepares the shape itself.
    std::shared_ptr<Simple_geometry_cursor> auto_complete(
        const std::shared_ptr<Edit_shape>& shape, int polyline, Progress_tracker* progress, double tolerance);

    // Extraction of the accepted parts. A vertex source (-1 for none) gives
    // its own vertex wherever it has one at an output position.
    int extract_polygon(int a, int b, int vertex_source);
    int extract_polyline(int vertex_source);
    int extract_points();
    std::vector<int> extract_all_dimensions(int a, int b, int vertex_source);
    std::vector<int> extract_lines_and_points(int vertex_source);

private:
    bool accepted(int mask) const
    {
        return mask >= 0 && mask < int(selection_.size()) && selection_[std::size_t(mask)];
    }
    Edit_shape& shape() const;
    int dimension_of(int geometry) const;
    // prepare's road for a shape of polygons whose vertices the clustering
    // handed back sorted by y, then x (sorted): false, having done nothing,
    // where another kind of geometry, a ring of fewer than three vertices or
    // a polygon holding a position twice leaves the resolver work that the
    // sort does not cover.
    static bool prepare_presorted(Progress_tracker* progress, const std::shared_ptr<Edit_shape>& shape,
        Topological_operations& operations, std::vector<int>&& sorted);
    // Merges two vertex lists sorted by Edit_shape::sort_vertices_by_y's key
    // into out; false (out unfinished) when two vertices share a key.
    static bool merge_by_key(
        const Edit_shape& shape, const std::vector<int>& a, const std::vector<int>& b, std::vector<int>& out);
    int vertex_source_for_intersection(int a) const;
    void select_kernel_masks(int a, int b, bool both_bits, bool each_bit, bool only_a);

    // Half-edge and cluster walks in the graph's order.
    std::vector<int> all_half_edges() const;
    // The same walk without a list, for bodies that leave the stars alone
    // (defined where it is used, in Topological_operations.cpp).
    template <typename Visit>
    void for_each_half_edge(Visit visit) const;
    int edge_mask(int half_edge) const;
    int face_mask(int half_edge) const;
    int polyline_mask(int half_edge) const;
    int degree(int cluster) const;
    // The only half-edge leaving the cluster, other than `except`, whose
    // polyline mask is accepted; -1 when there is none or more than one.
    int unique_accepted_leaving(int cluster, int except) const;
    int geometry_mask_of_vertex(int vertex) const;
    // The cluster's first vertex of an accepted geometry (else its first),
    // replaced by the vertex source's own vertex there when it has one.
    int output_vertex(int cluster, int vertex_source) const;
    int apply_vertex_source(int vertex, int vertex_source) const;
    // Appends a copy of the vertex to the path (Edit_shape::add_vertex_copy).
    int add_vertex_copy(int path, int vertex) const;

    // The result's faces are the accepted cycles merged across the interior
    // edges, those accepted on both sides. The extraction steps over those
    // edges where deleting them from the graph first cost a walk of every
    // edge and the unlinking of about half of them (a buffer's outline
    // overlaps itself widely); nothing reads the graph after the
    // extraction. Fills face_accepted_ for the selection.
    void note_accepted_faces();
    bool face_accepted(int half_edge) const;
    bool interior(int half_edge) const;
    // The half-edge after this one, whose face the result holds, on the
    // boundary of its result face: the next one in its cycle, or where that
    // is interior the next one round the star that is not, as the graph
    // would link them had the interior edges been deleted.
    int next_on_result_face(int half_edge) const;
    // Resolves the polygon extracted into the shape (see face_rings_).
    void resolve_polygon_result(int polygon);
    // For results that take the whole resolver (not face rings), the
    // extraction notes each ring vertex it writes at its cluster: the
    // clusters run in the order the resolver's sort would give, so where no
    // two ring vertices share one the sort is already done.
    void begin_noting_output_vertices();
    void end_noting_output_vertices();
    // Notes from its making to the end of the extraction, thrown or not.
    struct Output_vertex_notes
    {
        explicit Output_vertex_notes(Topological_operations& operations)
            : operations_(operations)
        {
            operations_.begin_noting_output_vertices();
        }
        ~Output_vertex_notes() { operations_.end_noting_output_vertices(); }
        Output_vertex_notes(const Output_vertex_notes&) = delete;
        Output_vertex_notes& operator=(const Output_vertex_notes&) = delete;
        Topological_operations& operations_;
    };
    // Notes the vertex at the cluster of that index.
    void note_output_vertex_at(int cluster_index, int vertex);
    // Notes the ring just written, each vertex at its cluster.
    void note_ring_vertices();
    // The polygon's vertices in cluster order, or empty when two share a
    // cluster or that is not strictly the sort's order.
    std::vector<int> output_vertices_by_cluster(int polygon) const;
    // A ring of the result is gathered vertex by vertex, the cluster of
    // each and the vertex it copies, and then written into the polygon in
    // one go (Edit_shape::add_closed_path_of_copies where the shape holds
    // x and y alone) and its vertices noted.
    void begin_ring();
    void add_to_ring(int cluster, int vertex);
    void write_ring(int polygon);
    void extract_input_rings(int polygon, int geometry, int vertex_source, int marks);
    // With cluster marks (else -1) the lines between faces are traced next:
    // they read the clusters on rings (1) and the half-edges whose face the
    // result does not hold (2), which are marked only for them.
    void extract_remaining_rings(int polygon, int vertex_source, int marks, int cluster_marks);
    // The result ring from the half-edge start, whose face the result holds
    // and its twin's not.
    void extract_ring(int start, int polygon, int vertex_source, int marks, int cluster_marks);
    // Steps along the input ring from `current`, past its cluster, to the
    // cluster reached; -1 when the ring does not go there.
    int step_along_ring(int current, bool forward, int reached) const;
    void extract_polyline_path(int half_edge, int polyline, int vertex_source, int marks, int cluster_marks);
    double weigh(int half_edge);
    void trace_lines_between_faces(int polyline, int vertex_source, int marks, int cluster_marks);
    void add_unmarked_points(int multipoint, int vertex_source, int cluster_marks);

    std::unique_ptr<Topo_graph> graph_;
    std::vector<bool> selection_;
    // By cycle index: whether the selection accepts the cycle's face
    // (note_accepted_faces). A cycle table holds some thousands of entries
    // where the cycle records they replace take thirty-two bytes each.
    std::vector<char> face_accepted_;
    int path_start_ = -1;
    bool fix_self_tangency_ = false;
    // The graph is one of the operands together (set_edit_shape), whose
    // faces are filled by what covers them: every ring extracted has the
    // result on its right and not on its left. The single-geometry fills of
    // dissolve do not promise that.
    bool face_rings_ = false;
    // While noting_output_, the vertex noted at each cluster by cluster
    // index (-1 where none is): the operations' own column, which the sort
    // reads straight through where walking the clusters' records to read a
    // user index of theirs cost a step per cluster. And whether a cluster
    // was noted twice.
    std::vector<int> output_at_cluster_;
    bool noting_output_ = false;
    bool output_shared_ = false;
    // The ring being gathered (begin_ring): the vertices it copies, the
    // index of each one's cluster while noting_output_, then the vertices
    // made. Kept between rings.
    std::vector<int> ring_cluster_indices_;
    std::vector<int> ring_sources_;
    std::vector<int> ring_vertices_;
};

} // namespace Vexa_runtimecore::Geometry
