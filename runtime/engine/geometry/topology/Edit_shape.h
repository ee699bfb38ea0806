#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "geometry/containers/Block_array.h"
#include "geometry/index/Index_pool.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/topology/Scratch_array.h"
#include "geometry/topology/User_index_table.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Line;
class Multi_path;
class Multi_path_impl;
class Multi_point;
class Multi_vertex_geometry_impl;
class Point;
class Segment;
class Segment_buffer;
class Segment_intersector;
struct Transformation_2D;
class Vertex_description;

// The editable working copy of several geometries on which the topology
// algorithms run. A geometry record owns a list of paths, a path a linked
// list of vertices (circular when closed), and every vertex names a slot of
// one shared vertex store holding its coordinates and attributes. Records
// are reached through integer handles (-1 for none) that stay valid until
// the record is removed; algorithms attach their own integers to records
// through user indices. Coordinates are always read through the store slot,
// never through a pointer kept in a record, so growing the store invalidates
// nothing a caller holds. Made with std::make_shared, used by one thread.
class Edit_shape
{
public:
    // Path flag bits.
    static constexpr int closed_path = 1;
    static constexpr int ring_path = 2;
    static constexpr int area_valid = 4;

    // Walks every vertex: path by path, geometry by geometry.
    class Vertex_iterator
    {
    public:
        // The next vertex, -1 after the last. Inline: the passes over a
        // whole shape call it for every vertex.
        int next();

    private:
        friend class Edit_shape;
        explicit Vertex_iterator(const Edit_shape& shape);
        // Moves to the first vertex of the first non-empty path from this
        // path of this geometry on.
        void enter(int geometry, int path);

        const Edit_shape* shape_;
        int geometry_ = -1;
        int path_ = -1;
        int vertex_ = -1;
        int left_in_path_ = 0;
    };

    Edit_shape();
    ~Edit_shape();
    Edit_shape(const Edit_shape&) = delete;
    Edit_shape& operator=(const Edit_shape&) = delete;

    // Adding geometries. Polylines and polygons are copied path by path
    // (paths of fewer than two vertices skipped), a multipoint becomes one
    // open path, an envelope a polygon of one ring. Refused with the shape
    // unchanged: another type (Invalid_argument), a NaN or infinite x or y
    // (Invalid_argument), curves while the shape has no segment store
    // (Not_implemented: they would silently turn into chords).
    int add_geometry(const Geometry& geometry);
    // Adds only what may meet the envelope: the points inside it of a
    // multipoint; of a polyline or polygon of more than 10 vertices with a
    // segment quad tree, the runs of segments meeting the envelope (a
    // polyline) or the horizontal or vertical strip through it, whichever
    // holds fewer (a polygon: each ring's runs joined into one ring, which
    // keeps every point of the strip inside or outside as before). Anything
    // else is added whole.
    int add_geometry_clipped(const Geometry& geometry, const Envelope_2D& envelope);
    // A new polygon holding a closed copy of one path of the multipath.
    int add_path_as_polygon(const Multi_path& multipath, int path);
    // An empty geometry record; the store takes the description's attributes.
    int create_geometry(int type, const Vertex_description* description = nullptr);
    void append_multi_path(int geometry, const Geometry& multipath);
    void append_multi_point(int geometry, const Multi_point& multipoint);

    // The geometry as a new object of its type with the store's description;
    // every segment straight, paths without vertices left out.
    std::unique_ptr<Geometry> get_geometry(int geometry) const;
    // Of every vertex; all NaN when there is none.
    Envelope_2D get_envelope_2D() const;
    Vertex_iterator query_vertex_iterator() const { return Vertex_iterator(*this); }

    int get_total_point_count() const { return vertex_count_; }
    int get_total_path_count() const { return path_count_; }
    int get_geometry_count() const { return geometries_.size(); }

    // Geometries.
    int get_first_geometry() const { return first_geometry_; }
    int get_last_geometry() const { return last_geometry_; }
    int get_next_geometry(int geometry) const { return geometries_.get_field(geometry, geometry_next); }
    int get_prev_geometry(int geometry) const { return geometries_.get_field(geometry, geometry_prev); }
    int get_geometry_type(int geometry) const { return geometries_.get_field(geometry, geometry_type); }
    int get_first_path(int geometry) const { return geometries_.get_field(geometry, geometry_first_path); }
    int get_last_path(int geometry) const { return geometries_.get_field(geometry, geometry_last_path); }
    int get_point_count(int geometry) const { return geometries_.get_field(geometry, geometry_vertex_count); }
    int get_path_count(int geometry) const { return geometries_.get_field(geometry, geometry_path_count); }
    int get_geometry_index(int geometry) const { return geometries_.get_index(geometry); }

    // Paths.
    int get_next_path(int path) const { return paths_.get_field(path, path_next); }
    int get_prev_path(int path) const { return paths_.get_field(path, path_prev); }
    int get_path_size(int path) const { return paths_.get_field(path, path_count_field); }
    int get_first_vertex(int path) const { return paths_.get_field(path, path_first); }
    int get_last_vertex(int path) const { return paths_.get_field(path, path_last); }
    int get_path_flags(int path) const { return paths_.get_field(path, path_flags); }
    bool is_closed_path(int path) const { return (get_path_flags(path) & closed_path) != 0; }
    void set_ring_path(int path, bool ring);
    int get_geometry_from_path(int path) const { return paths_.get_field(path, path_geometry); }
    int get_path_index(int path) const { return paths_.get_index(path); }

    // Vertices.
    int get_next_vertex(int vertex) const { return vertices_.get_field(vertex, vertex_next); }
    int get_prev_vertex(int vertex) const { return vertices_.get_field(vertex, vertex_prev); }
    int get_path_from_vertex(int vertex) const { return vertices_.get_field(vertex, vertex_path); }
    int get_geometry_from_vertex(int vertex) const { return get_geometry_from_path(get_path_from_vertex(vertex)); }
    // The vertex's slot in the store.
    int get_vertex_index(int vertex) const { return vertices_.get_field(vertex, vertex_slot); }
    // The slots the store holds: every vertex's slot lies below it, so a
    // table by slot of that length is never grown.
    int get_slot_count() const { return store_size_; }
    // Inline: the sweeps read positions in their innermost loops.
    Point_2D get_xy(int vertex) const
    {
        const double* xy = slot_xy(get_vertex_index(vertex));
        return { xy[0], xy[1] };
    }
    void get_point(int vertex, Point& point) const;
    // Inline: clustering reads every vertex's weight.
    double get_weight(int vertex) const { return weights_ ? weights_->read(get_vertex_index(vertex)) : 1.0; }
    const Vertex_description* get_vertex_description() const;
    bool has_attributes() const { return has_attributes_; }

    // Segments: the segment of a vertex runs to its next vertex; straight
    // unless the segment store holds a segment for its slot.
    std::shared_ptr<Segment> get_segment(int vertex) const;
    bool has_segment_store() const { return !segments_.empty(); }
    // Creates the segment store on the first non-empty segment.
    void set_segment(int slot, std::shared_ptr<Segment> segment);
    // The vertex's segment as a straight line; false (line untouched) when
    // the vertex has no next vertex.
    bool query_line(int vertex, Line& line) const;

    // User indices: caller integers per record, -1 until set.
    int create_user_index() { return vertex_indices_.create(); }
    void remove_user_index(int index) { vertex_indices_.remove(index); }
    int get_user_index(int vertex, int index) const { return vertex_indices_.read(index, get_vertex_index(vertex)); }
    void set_user_index(int vertex, int index, int value)
    {
        vertex_indices_.write(index, get_vertex_index(vertex), value, store_size_);
    }
    // A vertex column by store slot (get_vertex_index), -1 where nothing
    // was written, made to hold every slot of the store first: a build
    // that reads or writes it for every vertex checks its size once here
    // instead of at each access. Valid while the store keeps its size and
    // the index is not removed.
    std::int32_t* get_user_index_column(int index) { return vertex_indices_.sized_values(index, store_size_); }
    int create_path_user_index() { return path_indices_.create(); }
    void remove_path_user_index(int index) { path_indices_.remove(index); }
    int get_path_user_index(int path, int index) const { return path_indices_.read(index, get_path_index(path)); }
    void set_path_user_index(int path, int index, int value)
    {
        path_indices_.write(index, get_path_index(path), value, paths_.capacity());
    }
    int create_geometry_user_index() { return geometry_indices_.create(); }
    void remove_geometry_user_index(int index) { geometry_indices_.remove(index); }
    int get_geometry_user_index(int geometry, int index) const
    {
        return geometry_indices_.read(index, get_geometry_index(geometry));
    }
    void set_geometry_user_index(int geometry, int index, int value)
    {
        geometry_indices_.write(index, get_geometry_index(geometry), value, geometries_.capacity());
    }

    // Editing paths.
    // A path record of the geometry, not yet linked into its path list.
    int new_path(int geometry);
    // An empty open path appended to the geometry.
    int add_path(int geometry);
    // A closed path made of an existing ring of vertices; the counts of the
    // paths they came from are left to the caller.
    int insert_path(int geometry, int ring_vertex, int preferred_first, bool* found_preferred);
    // Frees the path record, leaving its vertices alive.
    void unlink_path(int path);
    // Removes the path and its vertices; returns the next path.
    int remove_path(int path);
    void remove_path_vertices(int path);
    void set_closed_path(int path, bool closed);
    // Moves the path into the geometry before `before` (-1: at the end).
    void move_path(int geometry, int before, int path);
    void reverse_ring_links(int ring_vertex);

    // Editing vertices.
    int add_vertex(int path, const Point* point);
    int add_vertex(int path, const Point_2D& xy);
    int add_vertex_copy(int path, int source_vertex);
    // A closed path of `count` new vertices at the positions of the source
    // vertices, in order, appended to the geometry, their handles written
    // to vertices: what add_path, an add_vertex of each source position and
    // closing the path make, the same records in the same order, but each
    // vertex record written once and the path's and geometry's counts set
    // once, where adding vertex by vertex read and wrote them again at
    // every vertex (the topology operations build their outputs ring by
    // ring). Only for a shape of x and y alone (Internal_error otherwise).
    // On a failure to grow the store the vertices made so far stay as an
    // open path, as adding them one by one would have left them.
    int add_closed_path_of_copies(int geometry, const int* sources, int count, int* vertices);
    int insert_vertex(int path, int before, const Point* point);
    // At the position alone; any further attributes at their defaults.
    int insert_vertex(int path, int before, const Point_2D& xy);
    // Returns the former next vertex.
    int remove_vertex(int vertex, bool keep_previous_segment);
    void detach_vertex(int vertex, bool keep_previous_segment);
    void set_point(int vertex, const Point& point);
    // Inline: cracking and clustering move vertices one by one.
    void set_xy(int vertex, double x, double y)
    {
        double* to = slot_xy(get_vertex_index(vertex));
        to[0] = x;
        to[1] = y;
        if (!segments_.empty())
            move_segment_ends(vertex);
    }
    void set_xy(int vertex, const Point_2D& xy) { set_xy(vertex, xy.x, xy.y); }
    void set_weight(int vertex, double weight);
    void transfer_vertex_data(int from_vertex, int to_vertex);
    // Inserts a vertex at each parameter strictly between 0 and 1; returns
    // how many were inserted.
    int split_segment_at_parameters(int vertex, const double* parameters, int count);
    // Replaces the vertex's segment by the pieces the intersector cut one of
    // its inputs into (reversed: taken last to first).
    void split_segment(int vertex, const Segment_intersector& intersector, int input);
    void split_segment_reversed(int vertex, const Segment_intersector& intersector, int input);
    // Removes vertices within the tolerance of a neighbour: 1 when a removed
    // vertex lay at a non-zero distance (or a degenerate path with vertices
    // was removed), -1 when only exact duplicates went, 0 when nothing did.
    int filter_close_points(double tolerance, bool remove_degenerate_paths);
    // Signed area, clockwise positive; cached until insert_path.
    double get_path_area(int path);
    void apply_transformation(const Transformation_2D& transformation);
    // Exchanges x and y of every vertex and stored segment, for a sweep in
    // the other direction. Done twice it gives every coordinate back bit for
    // bit, which the swapping transformation's arithmetic would not for a
    // negative zero. Allocates nothing, so a scope guard may call it.
    void swap_xy() noexcept;
    // By y, then x, then owning path.
    void sort_vertices_by_y(int* vertices, int count);

    // Raw links and counts, for the algorithms that relink vertices into new
    // rings themselves and then set the paths and counts to match.
    void set_next_vertex(int vertex, int next) { vertices_.set_field(vertex, vertex_next, next); }
    void set_prev_vertex(int vertex, int prev) { vertices_.set_field(vertex, vertex_prev, prev); }
    void set_path_to_vertex(int vertex, int path) { vertices_.set_field(vertex, vertex_path, path); }
    void set_first_vertex(int path, int vertex) { set_field_of_path(path, path_first, vertex); }
    void set_last_vertex(int path, int vertex) { set_field_of_path(path, path_last, vertex); }
    void set_path_size(int path, int size) { set_field_of_path(path, path_count_field, size); }
    void set_path_flags(int path, int flags) { set_field_of_path(path, path_flags, flags); }
    void set_path_count(int geometry, int count) { set_field_of_geometry(geometry, geometry_path_count, count); }
    void set_point_count(int geometry, int count) { set_field_of_geometry(geometry, geometry_vertex_count, count); }

private:
    enum Geometry_field {
        geometry_prev,
        geometry_next,
        geometry_type,
        geometry_first_path,
        geometry_last_path,
        geometry_vertex_count,
        geometry_path_count,
        geometry_index
    };
    enum Path_field {
        path_index,
        path_prev,
        path_next,
        path_count_field,
        path_first,
        path_last,
        path_flags,
        path_geometry
    };
    enum Vertex_field { vertex_slot, vertex_prev, vertex_next, vertex_path };

    // A vertex record with room in the store for its slot. Inline: loading
    // a geometry makes every vertex here.
    int new_vertex()
    {
        int slot;
        return new_vertex(-1, -1, -1, slot);
    }
    // As new_vertex(), the record made with its links and path, its slot
    // (the record's index) handed back: loading and adding vertices write
    // each record once instead of blanking it and setting it field by field.
    int new_vertex(int prev, int next, int path, int& slot)
    {
        const int vertex = vertices_.new_element_with([&](int index) {
            slot = index;
            std::array<std::int32_t, 4> fields {};
            fields[vertex_slot] = index;
            fields[vertex_prev] = prev;
            fields[vertex_next] = next;
            fields[vertex_path] = path;
            return fields;
        });
        if (slot >= store_size_)
            grow_store_for(vertex, slot);
        ++vertex_count_;
        return vertex;
    }
    // A path's next vertex in a run its caller counts: the record made after
    // last (linked back to it, on to nothing, and last linked on to it), its
    // slot handed back. store_size is the caller's copy of the store's size,
    // kept in a local because every record store may alias a member; it is
    // brought up to date when the store grows.
    int new_chained_vertex(int path, int last, int& slot, int& store_size)
    {
        const int vertex = vertices_.new_element_with([&](int index) {
            slot = index;
            std::array<std::int32_t, 4> fields {};
            fields[vertex_slot] = index;
            fields[vertex_prev] = last;
            fields[vertex_next] = -1;
            fields[vertex_path] = path;
            return fields;
        });
        if (slot >= store_size) {
            grow_store_for(vertex, slot);
            store_size = store_size_;
        }
        if (last != -1)
            vertices_.set_field(last, vertex_next, vertex);
        return vertex;
    }
    // A new vertex's slot may be a reused one: its segment goes back to
    // straight and its weight to 1.
    void reset_slot(int slot)
    {
        if (!segments_.empty())
            segments_[std::size_t(slot)].reset();
        if (weights_)
            weights_->write(slot, 1.0);
    }
    // Grows the store to hold the slot; on failure the new vertex record is
    // given back, leaving the shape as it was.
    void grow_store_for(int vertex, int slot);
    // The slot's x, y in the store: x and y share a block, since blocks hold
    // an even number of values.
    double* slot_xy(int slot) const
    {
        const int i = 2 * slot;
        return position_blocks_[std::size_t(i >> position_shift_)] + (i & position_mask_);
    }
    // A vertex created singly: segment and weight reset, point written.
    int new_vertex(const Point* point);
    // As new_vertex(point), at the position alone; any further attributes
    // at their defaults. Its record holds the links and path given, the
    // vertices around it not yet linked to it.
    int new_vertex_at(const Point_2D& xy, int prev = -1, int next = -1, int path = -1);
    void free_vertex(int vertex);
    // Writes the point into the slot, taking its attributes into the store.
    void store_point(int slot, const Point& point);
    void grow_store(int slot);
    // Grows the store, if needed, to hold slot_count slots in one step:
    // loading a geometry reserves every slot its vertices can take, instead
    // of growing the store by half again each time a vertex outruns it.
    void reserve_store(int slot_count);
    void resize_store(int size);
    void refresh_store();
    void link_path_at_end(int geometry, int path);
    void unlink_path_from_geometry(int path);
    void add_to_counts(int path, int delta);
    // Links a new vertex into the path before `before` (-1: at the end).
    void link_vertex(int path, int vertex, int before);
    void unlink_vertex(int vertex, bool keep_previous_segment, bool update_path);
    void set_field_of_path(int path, int field, int value) { paths_.set_field(path, field, value); }
    void set_field_of_geometry(int geometry, int field, int value) { geometries_.set_field(geometry, field, value); }
    void move_segment_ends(int vertex);
    Point& scratch_point();
    void check_addable(const Geometry& geometry) const;
    void copy_multi_path(int geometry, const Geometry& multipath);
    void copy_multi_point(int geometry, const Multi_point& multipoint);
    // Appends copies of the source's vertices start..start + size - 1 to the
    // empty path, each with the source's curve starting there copied through
    // curves, or a straight segment when curves is null.
    void append_source_path(int path, const Multi_path_impl& source, int start, int size, Segment_buffer* curves);
    // Writes the source's positions start..start + count - 1 into the slots
    // of the chain of vertices from first, a block run at a time when their
    // slots follow one another from first_slot.
    void copy_source_positions(
        int first, int first_slot, bool consecutive, const Block_array<double>& positions, int start, int count);
    // Appends a copy of vertex i to the path, as append_source_path does.
    void append_source_vertex(int path, const Multi_path_impl& source, int i, bool copy_curve, Segment_buffer& buffer);
    // The new vertex's weight and segment: the source's curve starting at
    // vertex i when copy_curve is set, else straight.
    void set_source_segment(int vertex, const Multi_path_impl& source, int i, bool copy_curve, Segment_buffer& buffer);
    // The clipped additions; the multipath's answers -1 when the whole
    // geometry is to be added instead.
    int add_clipped_multi_path(const Geometry& multipath, const Envelope_2D& envelope);
    int add_clipped_multi_point(const Multi_point& multipoint, const Envelope_2D& envelope);
    // Appends source segments first..last of path p, a run, to the new path
    // (or, for a polygon, to the ring that gathers that source ring's runs).
    void copy_run(int geometry, const Multi_path_impl& source, int p, int first, int last, int& ring, int& ring_source,
        bool copy_curves, Segment_buffer& buffer);
    // The source's x, y pairs, read straight from its block array: loading
    // reads every vertex, and the geometry's own accessor is a call that
    // finds the stream again for each one. Only for a geometry with vertices.
    static const Block_array<double>& source_positions(const Multi_vertex_geometry_impl& impl);
    // Copies vertex i of the source into the slot of the vertex; xy is the
    // source's position array.
    void copy_vertex_data(int vertex, const Multi_vertex_geometry_impl& source, const Block_array<double>& xy, int i);
    void split_by_pieces(int vertex, const Segment_intersector& intersector, int input, bool reversed);
    // split_by_pieces for a shape of x and y alone, from the pieces' end
    // positions, which the intersector keeps where it makes no segments.
    void split_at_piece_ends(int vertex, const Segment_intersector& intersector, int input, bool reversed);

    int path_count_ = 0;
    int vertex_count_ = 0;
    int first_geometry_ = -1;
    int last_geometry_ = -1;
    Index_pool vertices_ { 4 };
    std::shared_ptr<Multi_point> store_;
    Multi_vertex_geometry_impl* store_impl_ = nullptr;
    Attribute_stream_of_dbl* positions_ = nullptr;
    // The position stream's block addresses, taken again with positions_
    // whenever the store grows or changes its streams: get_xy is the sweeps'
    // innermost read, and through the stream it was a chain of five
    // dependent loads.
    std::vector<double*> position_blocks_;
    int position_shift_ = 0;
    int position_mask_ = 0;
    int store_size_ = 0;
    bool has_attributes_ = false;
    std::vector<std::shared_ptr<Segment>> segments_;
    std::shared_ptr<Attribute_stream_of_dbl> weights_;
    User_index_table vertex_indices_;
    Index_pool paths_ { 8 };
    std::vector<double> path_areas_;
    std::vector<double> path_side_values_;
    // The scratch of sort_vertices_by_y, kept between calls: cracking,
    // clustering, the resolver and the graph each sort every vertex, and
    // fresh arrays cost more than the sort's own work.
    struct Vertex_sort_key
    {
        double y;
        double x;
        int path;
        int vertex;
        bool operator<(const Vertex_sort_key& other) const
        {
            if (y != other.y)
                return y < other.y;
            if (x != other.x)
                return x < other.x;
            return path < other.path;
        }
    };
    Scratch_array<Vertex_sort_key> sort_keys_;
    Scratch_array<Vertex_sort_key> sort_grouped_;
    Scratch_array<int> sort_buckets_;
    Scratch_array<int> sort_ends_;
    Scratch_array<int> sort_crowded_;
    Scratch_array<int> sort_grouped_buckets_;
    Scratch_array<int> sort_group_ends_;
    User_index_table path_indices_;
    Index_pool geometries_ { 8 };
    User_index_table geometry_indices_;
    std::unique_ptr<Point> scratch_point_;
};

inline int Edit_shape::Vertex_iterator::next()
{
    const int vertex = vertex_;
    if (vertex == -1)
        return -1;
    // Counted, so that a closed path ends on coming back to its start.
    if (--left_in_path_ > 0)
        vertex_ = shape_->get_next_vertex(vertex);
    else
        enter(geometry_, shape_->get_next_path(path_));
    return vertex;
}

} // namespace Vexa_runtimecore::Geometry
