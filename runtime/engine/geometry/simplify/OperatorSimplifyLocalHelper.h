#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/index/Treap.h"
#include "geometry/model/Shared_callback_ref.h"
#include "geometry/topology/Non_simple_result.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Line;
class Multi_path_impl;
class Multi_vertex_geometry_impl;
class Spatial_reference;

// The working object of one simplicity test or one repair of a multipoint,
// polyline or polygon. It runs the chain of checks that decides whether the
// geometry is simple (structure, degenerate segments, clusters, cracks,
// vertices shared by paths, ring orientation and order, and under the OGC
// rules the touches of rings), records the first rule that fails, and
// repairs multipoints, polylines and polygons. Made for one call; the
// geometry must not change while it lives.
class OperatorSimplifyLocalHelper
{
public:
    // One side of a path at a vertex: the segment leaving the vertex
    // (incoming false) or arriving at it (incoming true, read backward).
    struct Edge
    {
        std::shared_ptr<Line> segment;
        int vertex = -1;
        int path = -1;
        bool incoming = false;
    };

    class ClusterTestComparator;
    class Ring_orientation_test_comparator;

    // known_state is what the caller already knows of the geometry (-1 to
    // 2); with ogc the OGC simple-feature rules apply.
    OperatorSimplifyLocalHelper(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr, int known_state,
        Progress_tracker* progress, bool ogc);
    ~OperatorSimplifyLocalHelper();
    OperatorSimplifyLocalHelper(const OperatorSimplifyLocalHelper&) = delete;
    OperatorSimplifyLocalHelper& operator=(const OperatorSimplifyLocalHelper&) = delete;

    // The state 0, 1 or 2 by every rule; the report tells the first broken.
    int test_simplicity();

    // The single checks: false (report written) at the first broken rule.
    bool check_path_sizes();
    // A vertex with a NaN coordinate has no place in the sweeps: {2, v, -1}.
    bool check_finite_vertices();
    bool check_degenerate_segments(bool count_z);
    // 2, or 0 with {3, earlier, later} for two exactly equal points.
    int check_multipoint_duplicates();
    // The cluster and crack checks first try to show cheaply that their
    // sweep can find nothing, and sweep only when that fails: the sweeps
    // alone give a verdict of failure, and its report.
    bool check_clusters();
    bool check_cracks();
    bool check_clusters_by_sweep();
    bool check_cracks_by_sweep();
    // The cheap proofs: true when the sweep can find no two vertices too
    // close, and no two segments touching. False proves nothing.
    bool clusters_ruled_out();
    bool cracks_ruled_out() const;
    // The cheap proof for the polygon repair: true when cracking and
    // clustering at the enlarged tolerance would move no vertex and the
    // polygon's one ring is already clockwise, so that the repair gives
    // the polygon back unchanged. False proves nothing.
    bool polygon_repair_ruled_out() const;
    // The cheap proof for the polygon repair of any number of rings: true
    // when cracking and clustering at the enlarged tolerance would move,
    // add and remove no vertex, so that only the meetings of rings at
    // shared positions and their orientation and order are left to the
    // repair. False proves nothing.
    bool crack_and_cluster_ruled_out() const;
    bool check_polyline_vertices();
    bool check_vertex_crossings();
    // 0, 1 (a hole out of order) or 2.
    int check_ring_orientation();

    // The repairs, each a new geometry marked strongly simple.
    std::shared_ptr<Geometry> simplify_multipoint();
    std::shared_ptr<Geometry> simplify_polyline();
    std::shared_ptr<Geometry> simplify_polygon(const std::shared_ptr<Geometry>& polygon);

    const Non_simple_result& report() const { return report_; }
    double tolerance() const { return tolerance_; }
    double enlarged_tolerance() const { return enlarged_tolerance_; }

private:
    friend class ClusterTestComparator;
    friend class Ring_orientation_test_comparator;

    bool fail(int reason, int first, int second);
    bool is_multi_path() const;
    const Multi_path_impl& multi_path() const;
    const Point_2D& xy(int v) const { return xy_[std::size_t(v)]; }
    // Sorted low and high events of every vertex, paths grouped at ties
    // when paths are ordered.
    void prepare_events();
    // The same order built from the vertices sorted once and merged, when
    // it comes out free of ties; false leaves the events to the sort.
    bool merge_events();
    double event_key(int event) const;
    bool events_before(int a, int b) const;
    bool vertices_apart(int a, int b) const;
    // x, y, then every further attribute's components: -1, 0 or 1.
    int compare_vertices(int a, int b) const;
    bool check_cracks_pairwise();
    bool is_path_end(int v) const;
    int previous_vertex(int v) const;
    int next_vertex(int v) const;
    std::shared_ptr<Line> pooled_line(const Point_2D& from, const Point_2D& to);
    bool check_crossing_group(const std::vector<int>& group);
    int add_sweep_edge(int vertex, int from, int to, bool incoming);
    bool sweep_ring_row(const std::vector<int>& row);
    bool classify_from(int node);
    bool check_ogc_touches();
    int ring_area_sign(double area) const;

    const Geometry& geometry_;
    const Multi_vertex_geometry_impl& impl_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    int dimension_;
    int attribute_count_;
    double tolerance_;
    double enlarged_tolerance_;
    int known_state_;
    Progress_tracker* progress_;
    bool ogc_;
    bool path_order_;
    Non_simple_result report_;

    // The positions, copied once: the checks read them many times each.
    std::vector<Point_2D> xy_;
    bool finite_xy_ = true;

    std::vector<int> events_;
    std::vector<int> vertex_path_;

    std::vector<Edge> edges_;
    std::vector<int> free_edges_;
    std::vector<std::shared_ptr<Line>> line_pool_;
    std::vector<int> new_nodes_;
    Treap treap_;

    // Ring sweep tables: per vertex the nodes of the edges ending there, per
    // ring its class (0 unclassified, 1 exterior, 2 hole) and the exterior
    // ring it follows in ring order.
    std::vector<int> first_node_;
    std::vector<int> second_node_;
    std::vector<signed char> ring_class_;
    std::vector<int> ring_exterior_;
    int unresolved_rings_ = 0;
    double sweep_y_ = 0.0;
};

} // namespace Vexa_runtimecore::Geometry
