#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/base/Point_3D.h"
#include "geometry/base/state_flag.h"
#include "geometry/containers/Block_array.h"
#include "geometry/model/Description_reference.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Envelope_mirror.h"
#include "geometry/storage/Attribute_stream_base.h"
#include "geometry/storage/Stream_list.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Attribute_stream_of_dbl;
class Geometry_accelerators;
class Point;

// The storage behind every geometry made of a list of vertices: one attribute
// stream per semantics of the description (position first, x and y
// interleaved), a vertex count with a separate reserved capacity, and a word of
// atomic state bits that drive the lazily rebuilt caches. Edited by one thread
// at a time; any number of threads may read it at once, building the cached
// envelope outside any lock and installing it under geometry_cache_mutex().
class Multi_vertex_geometry_impl : public Geometry
{
public:
    // dirty_flags bits.
    static constexpr std::uint32_t simplicity_unknown = 0x0001;
    static constexpr std::uint32_t known_simple = 0x0002;
    static constexpr std::uint32_t known_simple_level_2 = 0x0004;
    static constexpr std::uint32_t ring_flags_stale = 0x0008;
    static constexpr std::uint32_t streams_need_growth = 0x0020;
    static constexpr std::uint32_t exact_envelope_stale = 0x0040;
    static constexpr std::uint32_t envelope_stale = 0x0080;
    static constexpr std::uint32_t not_single_rectangle = 0x0100;
    static constexpr std::uint32_t length_stale = 0x0200;
    static constexpr std::uint32_t ring_areas_stale = 0x0400;
    // Named masks.
    static constexpr std::uint32_t coordinates_changed = 0x07C9;
    static constexpr std::uint32_t everything = 0xFFFF;
    static constexpr std::uint32_t everything_and_layout = 0xFFFFFF;

    Multi_vertex_geometry_impl(const Multi_vertex_geometry_impl&) = delete;
    ~Multi_vertex_geometry_impl() override;

    // Geometry slots this class answers for every subclass.
    const Vertex_description* get_description() const override { return description.get(); }
    void assign_vertex_description(const Vertex_description* desc) override;
    void merge_vertex_description(const Vertex_description* desc) override;
    bool has_attribute(int semantics) const override;
    void add_attribute(int semantics) override;
    void drop_attribute(int semantics) override;
    void drop_all_attributes() override;
    Envelope_1D query_interval(int semantics, int ordinate) const override;
    void query_envelope_3D(Envelope_3D& box) const override;
    void query_envelope_2D(Envelope_2D& rectangle) const override;
    void query_envelope(Envelope& envelope) const override;
    void query_loose_envelope_3D(Envelope_3D& box) const override;
    void query_loose_envelope_2D(Envelope_2D& rectangle) const override;
    bool is_empty() const override { return point_count == 0; }
    // The target must be of the same type; a failed copy leaves it empty.
    void copy_to(Geometry& other) const override;
    // Implementation objects are cloned and swapped only through their owners.
    std::unique_ptr<Geometry> clone() const override;
    void swap(Geometry& other) override;
    bool equals(const Geometry& other, double tolerance) const override;
    bool equals(const Geometry& other) const override;
    int estimate_memory_size() const override;
    int get_state_flag() override { return read_state_flag(state_flag); }
    int touch() override { return touch_state_flag(state_flag); }
    int hash() const override;
    Multi_vertex_geometry_impl* get_impl() override { return this; }
    const Multi_vertex_geometry_impl* get_impl() const override { return this; }

    // The implementation's own slots, in order.
    virtual bool build_raster_accelerator(double tolerance, int level) = 0;
    virtual bool build_segment_quad_tree() = 0;
    // The per-type constant the hash is folded with.
    virtual int get_type_hash() const = 0;
    // The subclass part of equals, after the common checks passed.
    virtual bool equals_extra(const Multi_vertex_geometry_impl& other) const = 0;
    virtual bool equals_extra(const Multi_vertex_geometry_impl& other, double tolerance) const = 0;
    // Re-derives point_count after a layout change.
    virtual void recount_points() = 0;
    // Runs after the streams grew to reserved_count.
    virtual void on_streams_grown() = 0;
    // The bounding rectangle of all positions (empty without vertices).
    virtual Envelope_2D query_xy_extent(bool exact) const;
    virtual void copy_extra_to(Multi_vertex_geometry_impl& target) const = 0;
    // Marks the cached envelope fresh; returns the word as it was.
    virtual int clear_envelope_dirty_flags(bool exact);

    int get_point_count() const { return point_count; }
    // The search structures built so far (null when none): shared with the
    // copies of this geometry until either changes.
    std::shared_ptr<Geometry_accelerators> get_accelerators() const { return accelerators; }
    int get_reserved_count() const { return reserved_count; }
    std::uint32_t get_dirty_flags() const { return dirty_flags.load(); }

    // Vertex access; an index outside [0, point count) throws Out_of_range.
    void get_point(int i, Point& out) const;
    // Merges p's description first; attributes p lacks keep their values.
    void set_point(int i, const Point& p);
    Point_2D get_xy(int i) const;
    // For loops that do not change the geometry: the reference dies with the
    // next growth of the streams.
    const Point_2D& get_xy_unchecked(int i) const;
    // The positions of every vertex, x and y interleaved, for a reader of
    // many vertices; only with vertices, and like get_xy_unchecked valid
    // until the streams next grow.
    const Block_array<double>& get_position_array() const;
    void set_xy(int i, double x, double y);
    void set_xy(int i, const Point_2D& xy) { set_xy(i, xy.x, xy.y); }
    Point_3D get_xyz(int i) const;
    // Adds z when absent.
    void set_xyz(int i, const Point_3D& xyz);
    // An absent semantics reads its default.
    double get_attribute_as_dbl(int semantics, int i, int ordinate) const;
    // Adds the semantics when absent.
    void set_attribute(int semantics, int i, int ordinate, double value);
    void set_attribute(int semantics, int i, int ordinate, int value);
    // Copies vertices [from, min(from + out_size, to)) and returns that end;
    // to < 0 means the point count.
    int query_coordinates_2D(Point_2D* out, int out_size, int from, int to) const;
    int query_coordinates_3D(Point_3D* out, int out_size, int from, int to) const;

    // Streams and layout.
    std::shared_ptr<Attribute_stream_base> get_attribute_stream(int semantics) const;
    // Shared, not copied; adds the semantics when absent.
    void set_attribute_stream(int semantics, std::shared_ptr<Attribute_stream_base> stream);
    bool has_attribute_stream(int semantics) const;
    // Room for n vertices in every stream; whole_blocks rounds the position
    // stream up to whole blocks and takes the room that gives.
    void reserve(int n, bool whole_blocks);
    void set_point_count(int n);
    // Every mutation ends here.
    void notify_modified(std::uint32_t mask);

    // The envelope cache.
    void update_envelope(bool exact) const
    {
        if (envelope_is_stale(exact))
            rebuild_envelope(exact);
    }
    // Whether some x or y is NaN or infinite. Known from the walk that built
    // the cached envelope, so asking again costs no walk until the
    // coordinates change; walked when the envelope was set from outside.
    bool has_non_finite_xy() const;
    // The cached x and y envelope when it is current and every coordinate is
    // known finite, else false and nothing read: a relation that envelopes
    // decide needs nothing more, and gets it inline without a rebuild check
    // through a call.
    bool read_current_finite_envelope_2D(Envelope_2D& rectangle) const
    {
        if (!envelopes_fresh() || xy_finite_verdict.load() != 1)
            return false;
        rectangle = xy_envelope;
        return true;
    }
    void ensure_envelope_cache();
    // The owning handle's copy of the envelope, filled from here whenever
    // the cache holds a current finite envelope (at once, when it does now)
    // and cleared on every change; null for none.
    void set_envelope_mirror(Envelope_mirror* mirror);
    // e must have this geometry's description.
    void set_cached_envelope(const Envelope& e);

    // The simplicity verdict: -1 unknown, 1 simple, 2 simple in the strict
    // sense, valid for tolerances up to out_tolerance.
    int get_is_known_simple(double tolerance, double& out_tolerance) const;
    // state -1 to 2 (0: not simple). The ring flags are marked stale with it.
    void set_is_known_simple(int state, double tolerance);
    // The same for a geometry no other thread can reach yet (a reader's own,
    // before it hands it out), keeping the ring flags the reader set: plain
    // stores in place of the verdict's locked exchanges.
    void set_is_known_simple_unshared(int state, double tolerance);

    // Vertex editing shared by the multipoint and the operators.
    // The vertex at fraction t (not clamped) from vertex i to vertex j.
    void interpolate_point(int i, int j, Point& point, double t) const;
    void add_xy(double x, double y);
    // Vertices [from, to) of src; to < 0 means src's point count.
    void add_points(const Multi_vertex_geometry_impl& src, int from, int to);
    void add_xy_pairs(const Point_2D* points, int count);
    void add_points_3D(const Point_3D* xyz, int count);
    // Before vertex index; a negative index appends.
    void insert_point(int index, const Point& point);
    void remove_point(int index);

protected:
    Multi_vertex_geometry_impl();
    explicit Multi_vertex_geometry_impl(const Vertex_description* desc);

    // Drops every stream and the vertices.
    void clear_vertices();
    // copy_to without the type check: the target must be of this storage
    // class, and a failed copy leaves it empty.
    void copy_vertex_data_to(Multi_vertex_geometry_impl& target) const;
    Attribute_stream_of_dbl& position_stream() const;
    // Index of semantics in the description, Out_of_range checks of vertex i
    // and of the ordinate done.
    int checked_attribute_index(int semantics, int i, int ordinate) const;
    void check_vertex(int i) const;

    double simple_tolerance_value() const { return simple_tolerance.load(std::memory_order_relaxed); }

    // First, side by side: what a relation between two geometries that
    // their envelopes decide reads, so that it costs one cache line here.
    mutable std::atomic<std::uint32_t> dirty_flags { 0xFFDF };
    // Whether the positions were all finite when the cached envelope was
    // built: 1 yes, 0 no, -1 unknown (the envelope came from outside).
    // Published with the envelope, before its stale bits are cleared.
    mutable std::atomic<std::int8_t> xy_finite_verdict { -1 };
    int point_count = 0;
    int reserved_count = -1;
    // The cached envelope's x and y, installed with it.
    mutable Envelope_2D xy_envelope;
    // Atomic so that a reader never tears it; published with simple_sequence.
    std::atomic<double> simple_tolerance { 0.0 };
    Description_reference description;
    Stream_list attribute_streams;
    std::shared_ptr<Geometry_accelerators> accelerators;
    mutable std::unique_ptr<Envelope> envelope_cache;
    Envelope_mirror* envelope_mirror = nullptr;
    // The narrow fields last, side by side, so that no padding lies
    // between the wide ones.
    std::uint32_t state_flag = 0;
    mutable std::atomic<std::int32_t> simple_sequence { 0 };

    // Fills the mirror when both envelopes are current, finite and of a
    // non-empty geometry, and clears it otherwise.
    void refresh_envelope_mirror() const;

    // Room for point_count + extra vertices before any vertex changes, so a
    // failed growth leaves the geometry as it was.
    void make_room_for(int extra);
    // The defaults of every attribute outside skip_mask for vertices
    // [first, first + count).
    void write_defaults(int first, int count, int skip_mask);

private:
    // The dirty flags with the simplicity verdict of state written in them.
    static std::uint32_t simplicity_flags(std::uint32_t flags, int state);
    // Gives every stream room for `needed` vertices by the growth rule.
    void grow_streams(int needed);
    void rebuild_envelope(bool exact) const;
    bool envelope_is_stale(bool exact) const
    {
        return (dirty_flags.load() & (exact ? exact_envelope_stale | envelope_stale : envelope_stale)) != 0;
    }
    // Both the exact and the loose envelope are cached and current.
    bool envelopes_fresh() const { return (dirty_flags.load() & (exact_envelope_stale | envelope_stale)) == 0; }
    bool all_positions_finite() const;
    // The exact (or loose) envelope, rebuilt when stale, read under the lock
    // unless both are fresh.
    template <typename F>
    void read_envelope(bool exact, F f) const;
    std::unique_ptr<Envelope> build_envelope(bool exact) const;
    bool equals_common(const Geometry& other, const Multi_vertex_geometry_impl*& o) const;
    // Both equals: exact when tolerance is null.
    bool equals_within(const Geometry& other, const double* tolerance) const;
    // The end of the vertices [from, to) that fit out_size (to < 0: all);
    // a range outside the vertices throws Invalid_argument.
    int coordinate_query_end(int out_size, int from, int to) const;
};

} // namespace Vexa_runtimecore::Geometry
