#pragma once

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Attribute_stream_of_int32;
class Compensated_lanes;
class Attribute_stream_of_int_8;
class Segment;
class Segment_buffer;

// The storage of polylines and polygons: vertices in paths, each segment a
// straight line unless recorded as a cubic Bezier or an elliptic arc, whose
// parameters live in curve_params. Length, ring areas and ring orientation
// are cached like the envelope: built outside the locks, published under
// geometry_cache_mutex().
class Multi_path_impl final : public Multi_vertex_geometry_impl
{
public:
    class Segment_iterator_impl;
    class Limited_segment_iterator_impl;

    // path_flags bits.
    static constexpr int closed_flag = 0x01;
    static constexpr int exterior_flag = 0x02;
    // segment_flags values.
    static constexpr int line_segment = 1;
    static constexpr int bezier_segment = 2;
    static constexpr int arc_segment = 4;

    explicit Multi_path_impl(bool is_polygon);
    Multi_path_impl(bool is_polygon, const Vertex_description* desc);
    ~Multi_path_impl() override;

    int get_type() const override;
    int get_dimension() const override { return is_polygon ? 2 : 1; }
    void set_empty() override;
    // Curves cannot take a z transformation: refused before anything changes.
    void apply_transformation(const Transformation_3D& transformation) override;
    void apply_transformation(const Transformation_2D& transformation) override;
    std::unique_ptr<Geometry> create_instance() const override;
    double calculate_area_2D() const override;
    double calculate_length_2D() const override;
    // A polygon's rings as a polyline; a polyline's end points left by the
    // mod-2 rule as a multipoint.
    // Defined in boundary.cpp, beside the operator it calls.
    std::unique_ptr<Geometry> get_boundary() const override;

    // Level 0, 1 or 2 asks for 1024, 16384 or 262144 cells (another level
    // throws Internal_error); a raster at least that fine and tolerant is
    // kept. False, and no raster, for a multipath the raster cannot image
    // faithfully: a polygon under the winding rule, or one with curves.
    // Defined in Multi_path_impl_accelerators.cpp, beside the raster.
    bool build_raster_accelerator(double tolerance, int level) override;
    // Quad trees of the segments and of the paths, replacing older ones.
    // Defined in Multi_path_impl_accelerators.cpp, beside the builders.
    bool build_segment_quad_tree() override;
    bool build_path_quad_tree();
    int get_type_hash() const override { return 159846965; }
    // The vertex storage's estimate with the multipath's own fields, its
    // scratch points and its per-path and per-segment streams.
    int estimate_memory_size() const override;
    bool equals_extra(const Multi_vertex_geometry_impl& other) const override;
    bool equals_extra(const Multi_vertex_geometry_impl& other, double tolerance) const override;
    void recount_points() override;
    void on_streams_grown() override;
    Envelope_2D query_xy_extent(bool exact) const override;
    void copy_extra_to(Multi_vertex_geometry_impl& target) const override;
    // Every vertex, path and curve into a polyline (Invalid_argument for a
    // polygon target): a polygon's rings become closed paths, without the
    // exterior mark.
    void copy_as_polyline_to(Multi_path_impl& polyline) const;
    int clear_envelope_dirty_flags(bool exact) override;

    // Paths.
    int get_path_count() const;
    int get_path_start(int p) const;
    int get_path_end(int p) const;
    int get_path_size(int p) const { return get_path_end(p) - get_path_start(p); }
    int get_path_segment_count(int p) const;
    int get_segment_count() const;
    bool has_closed_flag(int p) const;
    // Closed, or its first and last vertices coincide in x and y.
    bool is_closed_path(int p) const;
    bool is_curve_segment(int v) const;
    int find_path_index(int v) const;
    // Greatest y, ties by greatest x; -1 for an empty path.
    int find_top_vertex(int p) const;
    void query_path_envelope_2D(int p, Envelope_2D& envelope) const;
    double calculate_ring_area_2D(int p) const;
    int get_exterior_ring_count() const;
    int get_curve_count() const { return curve_count; }
    // How a polygon's rings make its inside: 0 (the default) odd-even, any
    // other value non-zero winding. Copies keep it.
    int get_fill_rule() const { return fill_rule; }
    // Drops the accelerators: the raster's inside follows the fill rule.
    void set_fill_rule(int rule);
    // line_segment, bezier_segment or arc_segment.
    int segment_type(int v) const;

    // Building.
    void start_path(double x, double y);
    void start_path(const Point_2D& xy) { start_path(xy.x, xy.y); }
    // Merges the point's description: existing attributes survive, the
    // point's missing ones take their defaults.
    void start_path(const Point& p);
    void line_to(double x, double y);
    void line_to(const Point_2D& xy) { line_to(xy.x, xy.y); }
    void line_to(const Point& p);
    void close_path(int p);
    void close_path_with_line();
    void close_all_paths();
    void open_path(int p);
    void open_all_paths();
    // Every closed path of a polyline gets its closing segment as an
    // ordinary last segment: a copy of its first vertex (all attributes) is
    // appended and the path is marked open. One pass over the vertices,
    // where open_all_paths moves the later paths once per closed path. A
    // polygon's rings stay closed (Internal_error).
    void write_out_closing_vertices();
    void add_segment(const Segment& segment, bool start_new_path);
    void add_envelope(const Envelope_2D& e, bool reverse);
    void add_envelope(const Envelope& e, bool reverse);
    using Multi_vertex_geometry_impl::reserve;
    void reserve(int n);

    // Editing: whole paths, runs of segments and single vertices, copied
    // from another multipath or from coordinates. Curves stay on the segments
    // they belong to; a curve whose segment is split or joined becomes a
    // line. Where an operation takes a negative path or vertex index it means
    // the last path, a new last path or the end of the path.
    using Multi_vertex_geometry_impl::insert_point;
    using Multi_vertex_geometry_impl::remove_point;
    void insert_path(int before, const Multi_path_impl& src, int src_path, bool forward);
    void add_path(const Multi_path_impl& src, int src_path, bool forward);
    void add_path_vertices(const Multi_path_impl& src, int src_path, int from_segment, int count, bool start_new_path);
    void insert_points(
        int p, int before, const Multi_path_impl& src, int src_path, int src_first, int count, bool forward);
    // A null points array gives count vertices at the origin.
    void insert_path(int before, const Point_2D* points, int first, int count, bool forward);
    void append_points(int p, const Point_2D* points, int count);
    void insert_point(int p, int before, const Point_2D& xy);
    void insert_point(int p, int before, const Point& point);
    void remove_point(int p, int i);
    void remove_path(int p);
    void reverse_path(int p);
    void reverse_all_paths();

    // Attribute values by distance along the paths (position never; the
    // semantics that cannot be interpolated are left alone).
    void interpolate_attributes_to_vertex(int v);
    void interpolate_attributes(int p, int from, int to);
    // The vertices walked from `from` up to `to` (excluded) get
    // (1 - s / length) a + (s / length) b, s the distance walked, a and b the
    // values at from and to.
    void interpolate_by_distance(int semantics, int component, int from, int to, double length);

    // Measuring.
    double calculate_path_length_2D(int p) const;
    double calculate_length_to_vertex(int v) const;
    double calculate_sub_length(int p, int from, int to) const;
    void update_path_areas() const;
    void update_path_areas_unlocked();
    void update_ring_flags();
    void update_ring_flags_locked() const;
    // The exterior flags as they stand are current: a reader that set them
    // itself keeps them from being recomputed from the ring areas.
    void keep_ring_flags() { dirty_flags.fetch_and(~ring_flags_stale); }

    // Segments: the one starting at vertex v becomes current in the buffer,
    // with the default (x, y) description.
    void get_segment(int v, Segment_buffer& buffer) const;
    // The same with this multipath's description and every attribute's
    // values at both ends, as the segment walks give it: pieces cut from it
    // carry the attributes on.
    void get_segment_with_attributes(int v, Segment_buffer& buffer) const;

    // Walks over the segments; the geometry must outlive them and not change
    // while they walk.
    std::shared_ptr<Segment_iterator_impl> query_segment_iterator() const;
    // Positioned at the segment starting at v (Out_of_range outside the
    // vertices).
    std::shared_ptr<Segment_iterator_impl> query_segment_iterator_at_vertex(int v) const;
    // Only the segments whose rectangle meets rect (touching counts).
    std::shared_ptr<Limited_segment_iterator_impl> query_limited_segment_iterator(const Envelope_2D& rect) const;

    std::shared_ptr<Attribute_stream_of_int32> get_path_starts() const { return path_starts; }
    // The same stream unshared, null without paths, valid while the paths
    // are unchanged: for readers of every vertex that would rather not pay
    // for a call per path boundary.
    const Attribute_stream_of_int32* path_starts_in_place() const { return path_starts.get(); }
    std::shared_ptr<Attribute_stream_of_int_8> get_path_flags_stream_ref() const;

    // Readers build the path layout themselves and install it shared and
    // unaltered, replacing (and releasing) the streams held so far. Nothing
    // is checked: path starts hold one entry per path plus the vertex count,
    // path flags one byte per path plus a terminating one. The reader then
    // notifies everything_and_layout, which takes the vertex count from the
    // last path start and drops every cached result.
    void set_paths_stream(std::shared_ptr<Attribute_stream_of_int32> stream);
    void set_path_flags_stream(std::shared_ptr<Attribute_stream_of_int_8> stream);
    // The same for the curve storage: per vertex its segment flags byte and
    // the index of its first parameter (-1 for a line), the shared parameter
    // stream and the count of parameter values in use, after which new curves
    // are stored. The curve, Bezier and arc counts (and so the process's count
    // of live curve segments) follow the curves the flags stream holds. A
    // null flags stream leaves every segment straight.
    void set_segment_streams(int parameter_count, std::shared_ptr<Attribute_stream_of_int32> index_stream,
        std::shared_ptr<Attribute_stream_of_dbl> parameter_stream,
        std::shared_ptr<Attribute_stream_of_int_8> flags_stream);

private:
    std::shared_ptr<Attribute_stream_of_dbl> compute_path_areas(double& total) const;
    void store_path_areas(std::shared_ptr<Attribute_stream_of_dbl> areas, double total) const;
    bool same_path_layout(const Multi_path_impl& o) const;

    void prepare_start_point();
    // Writes the pending start as vertex v (every attribute the start lacks
    // at its default) and leaves the start point at the defaults.
    void store_pending_start(int v);
    // One or two vertices appended (two with a new path), the pending start
    // stored; the caller writes the last vertex.
    void grow_for_line_to();
    void append_path_entry();
    // Every attribute of the geometry's description from p (defaults where p
    // lacks one), after merging p's description.
    void store_vertex(int v, const Point& p);
    void ensure_segment_streams();
    void add_curve(const Segment& curve);
    // The curve (or its stored form) becomes the segment starting at v.
    void store_curve(int v, const Segment& curve);
    void store_curve_params(int v, int type, const double* numbers);
    void copy_curve(int v, const Multi_path_impl& src, int src_v);
    // A curve at v becomes a line, counted out.
    void straighten_segment(int v);
    void count_out_curves(int first, int count);

    // Editing steps.
    void ensure_path_streams();
    // An empty path at index before with the given flags; later paths lose
    // their exterior mark.
    void insert_path_entry(int before, int flags);
    // Where insert_point puts a vertex in path p: before < 0 is the path's
    // end; a path or position outside the geometry throws Out_of_range.
    int checked_insert_position(int p, int before) const;
    // count vertices with default values before vertex `before` of path p
    // (and straight segment entries); returns the index of the first.
    int insert_vertices(int p, int before, int count);
    void open_vertex_gap(int at, int count);
    void erase_vertices(int at, int count);
    void copy_attributes(int at, const Multi_path_impl& src, int src_first, int count, bool forward, bool keep_first);
    void write_xy(int at, const Point_2D* points, int count, bool forward);
    void interpolate_all(int from, int to, double length);
    void compact_curve_params_if_sparse();
    void compact_curve_params();
    int segment_end(int v) const;
    void load_segment(int v, Segment_buffer& buffer, bool with_attributes) const;
    // The 2D length of the segment starting at v.
    double segment_length(int v) const;
    double path_length(int p) const;
    void add_path_lengths(int p, Compensated_lanes& sum) const;
    double path_area(int p) const;
    void set_live_curve_count(int curves);

    bool is_polygon;
    bool start_pending = false;
    // The pending start is start_xy, not start_point: a geometry of x and y
    // alone begins its paths without a point object of its own.
    bool start_in_xy = false;
    int next_param_index = 0;
    Point_2D start_xy;
    std::unique_ptr<Point> start_point;
    std::unique_ptr<Point> scratch_point;
    mutable double cached_length = 0.0;
    mutable double cached_area = 0.0;
    mutable std::atomic<int> path_hint { 0 };
    mutable std::shared_ptr<Attribute_stream_of_dbl> ring_areas;
    std::shared_ptr<Attribute_stream_of_int32> path_starts;
    std::shared_ptr<Attribute_stream_of_int_8> path_flags;
    std::shared_ptr<Attribute_stream_of_int_8> segment_flags;
    std::shared_ptr<Attribute_stream_of_int32> segment_param_index;
    std::shared_ptr<Attribute_stream_of_dbl> curve_params;
    int fill_rule = 0;
    int curve_count = 0;
    int bezier_count = 0;
    int arc_count = 0;
};

} // namespace Vexa_runtimecore::Geometry
