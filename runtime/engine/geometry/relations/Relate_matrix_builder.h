#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Multi_path;
class Multi_point;
class Point;
class Polygon;
class Topo_graph;

// Fills the DE-9IM matrix of two geometries, cell by cell as evidence turns
// up, and matches it against a pattern. Only the cells the pattern
// constrains (not "*") are computed. Cells decided by the two types alone
// are set at once; disjoint envelopes and the rasters settle the whole
// matrix when they can; otherwise both geometries go into one edit shape,
// cracked and clustered, and a walk over the topology graph's half-edges
// (areas and line pairs) or clusters (pairs with points) raises cells until
// every constrained one is settled. Pairs with a single point never build a
// graph. The first geometry comes earlier in the order polygon, polyline,
// multipoint, point. An empty Point throws Empty_geometry.
class Relate_matrix_builder
{
public:
    static bool relate_polygon_polygon(const Polygon& a, const Polygon& b, std::string_view pattern,
        Progress_tracker* progress, double tolerance);
    static bool relate_polygon_polyline(const Polygon& a, const Multi_path& b, std::string_view pattern,
        Progress_tracker* progress, double tolerance);
    static bool relate_polygon_multipoint(const Polygon& a, const Multi_point& b, std::string_view pattern,
        Progress_tracker* progress, double tolerance);
    static bool relate_polygon_point(const Polygon& a, const Point& b, std::string_view pattern, double tolerance);
    static bool relate_polyline_polyline(const Multi_path& a, const Multi_path& b, std::string_view pattern,
        Progress_tracker* progress, double tolerance);
    static bool relate_polyline_multipoint(const Multi_path& a, const Multi_point& b, std::string_view pattern,
        Progress_tracker* progress, double tolerance);
    static bool relate_polyline_point(const Multi_path& a, const Point& b, std::string_view pattern, double tolerance);
    static bool relate_multipoint_multipoint(const Multi_point& a, const Multi_point& b, std::string_view pattern,
        Progress_tracker* progress, double tolerance);
    static bool relate_multipoint_point(const Multi_point& a, const Point& b, std::string_view pattern,
        double tolerance);
    static bool relate_point_point(const Point& a, const Point& b, std::string_view pattern, double tolerance);

    // Cells not yet settled hold this value.
    static constexpr int unsettled = -2;

    ~Relate_matrix_builder();
    Relate_matrix_builder(const Relate_matrix_builder&) = delete;
    Relate_matrix_builder& operator=(const Relate_matrix_builder&) = delete;

private:
    using Element_test = bool (Relate_matrix_builder::*)(int element);

    explicit Relate_matrix_builder(std::string_view pattern);

    void reset_cells();
    void set_pattern(std::string_view pattern);
    // Closes the cell when its value can no longer change the match.
    bool try_settle(int cell, int ceiling);
    // Raises an open cell to at least the value.
    void raise(int cell, int value, int ceiling);
    // Sets and closes an open cell.
    void preset(int cell, int value);
    void note_empty(const Geometry& a, const Geometry& b);
    bool matches();

    // Both geometries into one clean shape and the graph over it.
    void build_graph(const Geometry& a, const Geometry& b, Progress_tracker* progress, double tolerance);
    void count_path_ends(int geometry, int index);
    void walk_half_edges();
    void walk_clusters();
    // Open cells never raised are empty.
    void close_unraised();

    bool end_cluster_seen(int half_edge) const;
    int face_parentage(int half_edge) const;
    int edge_parentage(int half_edge) const;
    int cluster_parentage(int cluster) const;
    int end_count(int cluster, int index) const;

    bool polygon_polygon_test(int half_edge);
    bool polygon_polyline_test(int half_edge);
    bool polygon_multipoint_test(int cluster);
    bool polyline_polyline_test(int half_edge);
    bool polyline_multipoint_test(int cluster);
    bool multipoint_multipoint_test(int cluster);

    Element_test test_ = nullptr;
    std::unique_ptr<Topo_graph> graph_;
    int cells_[9];
    bool open_[9];
    std::string pattern_;
    int open_count_ = 0;
    int ends_a_ = -1;
    int ends_b_ = -1;
    int visited_ = -1;
    int handle_a_ = -1;
    int handle_b_ = -1;
    int bit_a_ = 0;
    int bit_b_ = 0;
    bool a_empty_ = false;
    bool b_empty_ = false;
};

} // namespace Vexa_runtimecore::Geometry
