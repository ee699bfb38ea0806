#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/construction/buffer/Offset_piece.h"
#include "geometry/model/Shared_callback_ref.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

struct Envelope_2D;
class Geometry;
class Geometry_cursor;
class Multi_path_impl;
class Polygon;
class Polyline;
class Spatial_reference;

// The planar buffer of one geometry: the polygon of the points within the
// distance of it, or for areas and a negative distance the area shrunk by
// it. Rings are built by construction: circles and arcs whose vertex
// directions all come from one circle template, so neighbouring arcs share
// vertices exactly, and offset curves made simple through the topology.
// One Bufferer lives for one call.
class Bufferer
{
public:
    // max_vertex_in_full_circle 0 or less means 96, and is raised to 12;
    // a NaN or 0 max_deviation lets the Bufferer choose. A null geometry, a
    // negative or NaN max deviation or a NaN distance: Invalid_argument
    // "Geometry::Bufferer::Buffer". A polygon at distance 0 comes back as
    // the same object.
    static std::shared_ptr<Geometry> Buffer(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& sr, int max_vertex_in_full_circle, Progress_tracker* progress,
        double distance, double max_deviation);

    class Geometry_cursor_for_multi_point;
    class Geometry_cursor_for_polyline;
    class Geometry_cursor_for_polygon;
    class Geometry_cursor_merging_crowds;

    // The construction routines, public for the offset body and the tests.
    int get_circle_vertex_count() const;
    void build_circle_template();
    const std::vector<Point_2D>& circle_template() const { return circle_template_; }
    void add_circle(Multi_path_impl& target, const Point_2D& centre);
    // Appends the template points strictly between from and to of the arc
    // round the centre (clockwise), and to itself when add_end is set.
    void add_arc(
        std::vector<Point_2D>& target, const Point_2D& centre, const Point_2D& from, const Point_2D& to, bool add_end);
    std::shared_ptr<Polygon> buffer_convex_ring(const Multi_path_impl& polygon, int ring);
    // Appends the template points first..last (counted clockwise from the
    // template's first, any number of turns on) of the circle round centre.
    void append_template_points(std::vector<Point_2D>& target, const Point_2D& centre, long first, long last);
    // Appends one raw offset ring of the path, on the left of its traversal
    // (direction +1 forward, -1 backward), or a circle for a path that
    // collapses (nothing backward); nothing for a path without vertices.
    int offset_path(const Multi_path_impl& source, int path, Multi_path_impl& target, bool reduce, int direction);
    // The same for a path given as its points (at least one), which it
    // reuses as scratch space.
    int offset_ring(std::vector<Point_2D>& ring, Multi_path_impl& target, bool reduce, int direction);
    // The raw offset ring of a path given as its points, as offset_ring
    // builds it, left in curve_ without being stored; false where the path
    // collapses.
    bool build_offset_curve(std::vector<Point_2D>& ring, bool reduce, int direction);
    // Appends curve_ to target as a closed path.
    void store_offset_curve(Multi_path_impl& target) const;

    Bufferer(Progress_tracker* progress, const std::shared_ptr<Spatial_reference>& sr, double distance,
        double max_deviation, int max_vertex_in_full_circle, const Envelope_2D& extent);
    ~Bufferer();
    Bufferer(const Bufferer&) = delete;
    Bufferer& operator=(const Bufferer&) = delete;

    double max_deviation() const { return max_deviation_; }
    int max_vertices() const { return max_vertices_; }

private:
    std::shared_ptr<Geometry> buffer_geometry();
    std::shared_ptr<Geometry> buffer_point();
    std::shared_ptr<Geometry> buffer_point_at(const Point_2D& point);
    std::shared_ptr<Geometry> buffer_envelope();
    std::shared_ptr<Geometry> buffer_multi_point();
    std::shared_ptr<Geometry> buffer_polyline();
    std::shared_ptr<Geometry> buffer_polygon();
    void prepare_polyline();
    // Whether the strips of width 2r along the paths, summed, exceed the area.
    bool strips_cover(const Multi_path_impl& paths, double area) const;
    std::shared_ptr<Geometry> buffer_polyline_path(const Polyline& polyline, int path, bool prepared);
    // The same, given the path's envelope.
    std::shared_ptr<Geometry> buffer_polyline_path(
        const Polyline& polyline, int path, bool prepared, const Envelope_2D& path_box);
    // Appends the raw offset curves of one path (a circle for a degenerate
    // one) to `out`.
    void append_path_curves(const Multi_path_impl& paths, int path, bool prepared, Multi_path_impl& out);
    // The same for a path known not to be degenerate.
    void append_offset_curves(const Multi_path_impl& paths, int path, bool prepared, Multi_path_impl& out);
    std::shared_ptr<Geometry> buffer_polygon_part(const Polygon& polygon, int first_ring, int end_ring);
    bool is_degenerate_path(const Multi_path_impl& multi_path, int path) const;
    // The same, given the path's envelope.
    bool is_degenerate_path(const Multi_path_impl& multi_path, int path, const Envelope_2D& path_box) const;
    // Whether the raw curve is one strictly convex ring of that orientation
    // with no edge the topology would close up: simple as it stands.
    bool is_convex_curve(const Multi_path_impl& curve, bool clockwise) const;
    std::shared_ptr<Geometry> simplify_offset_curve(const std::shared_ptr<Geometry>& curve);
    // The same for the raw curve of one path of `source`, handed back as it
    // stands where it is plainly simple.
    std::shared_ptr<Geometry> simplify_offset_curve_of(
        const std::shared_ptr<Geometry>& curve, const Multi_path_impl& source, int path);
    // The buffer of path `path` of source by its one raw curve (an open
    // path's there and back, or forward), simplified as
    // simplify_offset_curve_of does. The curve is stored in `curves`, empty
    // until then, only on its way to the topology: a plainly simple one is
    // proved and handed back from the points it was built in.
    std::shared_ptr<Geometry> buffer_by_one_curve(const Multi_path_impl& source, int path, bool there_and_back,
        bool reduce, const std::shared_ptr<Geometry>& curves);
    // Whether the path's segments that are not neighbours lie farther than
    // 2r apart, as the raw curve of a simple buffer needs: a cheap test
    // that rules out most crossing curves before the proof on the curve.
    bool strips_keep_apart(const Multi_path_impl& source, int path) const;
    // The polygon of a raw curve of one ring that is plainly simple as it
    // stands and wound clockwise; null when that is not shown cheaply.
    std::shared_ptr<Geometry> clearly_simple_ring(const Geometry& curve) const;
    // The same for a ring given as its points, started at its lowest one
    // where it is simple (and left as it was where not).
    std::shared_ptr<Geometry> clearly_simple_ring(std::vector<Point_2D>& ring, const Geometry& like) const;
    // The same for the curves of several pieces, which are known to cross
    // one another: the full crack at once, without the trial sweep.
    std::shared_ptr<Geometry> simplify_crossing_curves(const std::shared_ptr<Geometry>& curves);
    // The pieces merged into one polygon.
    std::shared_ptr<Geometry> unite(Geometry_cursor& pieces);
    // Three or more pieces merged neighbour with neighbour into a few.
    std::vector<std::shared_ptr<Geometry>> merge_in_pairs(std::vector<std::shared_ptr<Geometry>> pieces) const;
    void mark_simple_with_tolerance(Geometry& polygon) const;
    static void mark_simple(Geometry& polygon);

    // Removes the vertices of notches on the right of the traversal that
    // the offset curve cannot reach. The ring is a cyclic list. Returns
    // whether the ring came out as it went in, edge_units_ then holding
    // the unit direction of each vertex's outgoing edge in the traversal.
    bool reduce_path(std::vector<Point_2D>& ring, int direction);
    int resolve_piece_intersections();
    // The raw curve of the pieces of the ring, as one closed ring of points.
    void assemble_offset_curve(const std::vector<Point_2D>& ring, std::vector<Point_2D>& curve);
    void count_progress();

    std::shared_ptr<Geometry> geometry_;
    std::vector<Offset_piece> pieces_;
    Progress_tracker* progress_;
    int max_vertices_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    double tolerance_;
    double numeric_tolerance_;
    double small_tolerance_;
    double max_deviation_;
    double distance_;
    double radius_;
    double inverse_radius_;
    double template_step_ = -1.0;
    // The template interval the last arc ended in (-1 for none), where the
    // next arc most often starts.
    int last_arc_end_interval_ = -1;
    bool prepared_ = false;
    std::vector<Point_2D> circle_template_;
    // The raw curve of the path being offset, reused from path to path.
    std::vector<Point_2D> curve_;
    // The reduction's edge directions, which the offset of an unchanged
    // ring reuses rather than measuring every edge twice.
    std::vector<Point_2D> edge_units_;
    int progress_counter_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
