/*
 * Holds the path layout, curve records, comparison and copying of polylines and polygons. Path p
 * covers the vertices from path_starts[p] up to, but not including, path_starts[p + 1], and the
 * last entry gives the vertex count. A segment is addressed by its start vertex; without a
 * segment_flags stream all are straight, otherwise a curve's parameters are found through
 * segment_param_index. Changes to curve_count go through set_live_curve_count so that the
 * process-wide total stays in step. Path flags and ring areas also serve as caches that readers
 * may fill, which is why some const methods take locks.
 */
#include "geometry/multi_vertex/Multi_path_impl.h"

#include "common/threads/process_counters.h"
#include "common/threads/process_locks.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/segments/Segment_buffer.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_int32.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <utility>

namespace Vexa_runtimecore::Geometry {

Multi_path_impl::Multi_path_impl(bool is_polygon_)
    : is_polygon(is_polygon_)
{ }

Multi_path_impl::Multi_path_impl(bool is_polygon_, const Vertex_description* desc)
    : Multi_vertex_geometry_impl(desc)
    , is_polygon(is_polygon_)
{ }

Multi_path_impl::~Multi_path_impl()
{
    // The count is shared by every thread: a multipath of straight segments,
    // nearly all of them, leaves it alone.
    if (curve_count != 0)
        Common::live_curve_count.fetch_sub(curve_count);
}

void Multi_path_impl::set_live_curve_count(int curves)
{
    // Adds only the difference, so the old curve_count must still be in place: going from 5 curves
    // to 2 adds -3.
    Common::live_curve_count.fetch_add(curves - curve_count);
    curve_count = curves;
}

int Multi_path_impl::get_type() const
{
    return is_polygon ? Geometry_type::Polygon : Geometry_type::Polyline;
}

void Multi_path_impl::set_empty()
{
    // A path start still waiting for its first line is forgotten along with the stored vertices.
    start_pending = false;
    next_param_index = 0;
    set_live_curve_count(0);
    bezier_count = 0;
    arc_count = 0;
    path_starts.reset();
    path_flags.reset();
    segment_flags.reset();
    segment_param_index.reset();
    curve_params.reset();
    ring_areas.reset();
    clear_vertices();
}

std::unique_ptr<Geometry> Multi_path_impl::create_instance() const
{
    // The new geometry shares the kind and the vertex description but gets no vertices or fill
    // rule.
    return std::make_unique<Multi_path_impl>(is_polygon, description.get());
}

void Multi_path_impl::set_fill_rule(int rule)
{
    fill_rule = rule;
    accelerators.reset();
}

void Multi_path_impl::recount_points()
{
    // Starts of 0, 4, 9 mean two paths and 9 vertices.
    point_count = path_starts ? path_starts->read(path_starts->get_size() - 1) : 0;
}

void Multi_path_impl::on_streams_grown()
{
    if (!path_starts) {
        // The single entry is the terminator of an empty layout: get_path_count subtracts it and
        // reports no paths.
        path_starts = std::make_shared<Attribute_stream_of_int32>(1, 0);
        path_flags = std::make_shared<Attribute_stream_of_int_8>(1, 0);
    }
    // Curve storage must reach as far as the vertex storage. Added entries read as lines with
    // parameter index -1, so new vertices do not appear to start curves.
    if (segment_flags) {
        if (segment_flags->get_size() < reserved_count)
            segment_flags->resize(reserved_count, double(line_segment));
        if (segment_param_index->get_size() < reserved_count)
            segment_param_index->resize(reserved_count, -1.0);
    }
    compact_curve_params_if_sparse();
}

int Multi_path_impl::clear_envelope_dirty_flags(bool exact)
{
    // The loose envelope of curves is not the exact one.
    const std::uint32_t bits = exact || curve_count == 0 ? exact_envelope_stale | envelope_stale : envelope_stale;
    // Returns the flags as they were before clearing, so the caller can see what was stale.
    // Without curves even a loose pass clears both bits, since straight segments stay within the
    // box of their vertices.
    return int(dirty_flags.fetch_and(~bits));
}

Envelope_2D Multi_path_impl::query_xy_extent(bool exact) const
{
    Envelope_2D extent = Multi_vertex_geometry_impl::query_xy_extent(exact);
    if (curve_count == 0)
        return extent;
    // A curve can bulge beyond its end points, so its own envelope is merged in, either the exact
    // or the loose one.
    Segment_buffer buffer;
    for (int v = 0; v < point_count; ++v) {
        if (!is_curve_segment(v))
            continue;
        get_segment(v, buffer);
        Envelope_2D curve;
        if (exact)
            buffer.get()->query_envelope_2D(curve);
        else
            buffer.get()->query_loose_envelope_2D(curve);
        extent.merge(curve);
    }
    return extent;
}

// ---------------------------------------------------------------------------
// Paths

int Multi_path_impl::get_path_count() const
{
    return path_starts ? path_starts->get_size() - 1 : 0;
}

int Multi_path_impl::get_path_start(int p) const
{
    return path_starts->read(p);
}

int Multi_path_impl::get_path_end(int p) const
{
    return path_starts->read(p + 1);
}

bool Multi_path_impl::has_closed_flag(int p) const
{
    // Readers may be caching the orientation bits of the same byte.
    return (path_flags->read_shared(p) & closed_flag) != 0;
}

int Multi_path_impl::get_path_segment_count(int p) const
{
    const int size = get_path_size(p);
    // Four vertices give 3 segments when open and 4 when closed, the extra one running from the
    // last vertex back to the first.
    return has_closed_flag(p) ? size : size - 1;
}

int Multi_path_impl::get_segment_count() const
{
    // Each vertex of a polygon starts one segment. In a polyline each path has one segment fewer
    // than vertices unless it is closed: 9 vertices in two paths, one closed, give 9 - 2 + 1 = 8.
    if (is_polygon)
        return point_count;
    int segments = point_count - get_path_count();
    for (int p = 0; p < get_path_count(); ++p)
        if (has_closed_flag(p))
            ++segments;
    return segments;
}

bool Multi_path_impl::is_closed_path(int p) const
{
    if (has_closed_flag(p))
        return true;
    // An empty path has no last vertex: get_path_end(p) - 1 would land outside it. A path of one
    // vertex does go on to the comparison, where it is both first and last.
    if (get_path_size(p) == 0)
        return false;
    const Point_2D first = get_xy_unchecked(get_path_start(p));
    const Point_2D last = get_xy_unchecked(get_path_end(p) - 1);
    return first.x == last.x && first.y == last.y;
}

bool Multi_path_impl::is_curve_segment(int v) const
{
    return segment_flags && (segment_flags->read(v) & line_segment) == 0;
}

// Tries the path found last time, then its neighbour on the side of v, and only then searches them
// all, which makes walks along the vertices cheap. With starts 0, 4, 9, a hint of 0 and v = 5, the
// hint moves to 1, and 4 <= 5 < 9 confirms it.
int Multi_path_impl::find_path_index(int v) const
{
    const int paths = get_path_count();
    // Relaxed order is enough because the hint is only a guess: it may come from another thread or
    // from before an edit, so it is checked against the path count and the path's bounds before
    // use.
    int hint = path_hint.load(std::memory_order_relaxed);
    if (hint >= 0 && hint < paths) {
        if (v >= get_path_start(hint)) {
            if (v < get_path_end(hint))
                return hint;
            ++hint;
        } else {
            --hint;
        }
        if (hint >= 0 && hint < paths && v >= get_path_start(hint) && v < get_path_end(hint)) {
            path_hint.store(hint, std::memory_order_relaxed);
            return hint;
        }
    }
    int found = -1;
    if (paths < 5) {
        // The first path ending beyond v is the answer, which also steps over empty paths. If
        // there is none, v lies past the last vertex.
        for (int p = 0; p < paths && found < 0; ++p)
            if (get_path_end(p) > v)
                found = p;
        if (found < 0)
            throw_corrupted_geometry();
    } else {
        // The last entry of path_starts not greater than v.
        int lo = 0;
        int hi = paths - 1;
        while (lo < hi) {
            // Rounds up so that the range always shrinks: with lo = 3 and hi = 4, rounding down
            // would give mid = 3, and lo = mid would loop forever.
            const int mid = (lo + hi + 1) / 2;
            if (get_path_start(mid) <= v)
                lo = mid;
            else
                hi = mid - 1;
        }
        // Empty paths share their start with the path after them. Taking the last matching start
        // skips them: among starts 0, 4, 4, 9, vertex 4 falls in path 2, not in the empty path 1.
        found = lo;
    }
    path_hint.store(found, std::memory_order_relaxed);
    return found;
}

int Multi_path_impl::find_top_vertex(int p) const
{
    int top = -1;
    for (int v = get_path_start(p); v < get_path_end(p); ++v) {
        const Point_2D xy = get_xy_unchecked(v);
        if (top < 0)
            top = v;
        else {
            const Point_2D best = get_xy_unchecked(top);
            // The comparison is strict, so among vertices at the same position the first one is
            // kept.
            if (xy.y > best.y || (xy.y == best.y && xy.x > best.x))
                top = v;
        }
    }
    return top;
}

void Multi_path_impl::query_path_envelope_2D(int p, Envelope_2D& envelope) const
{
    if (p < 0 || p >= get_path_count())
        throw_invalid_argument();
    // Cleared only after the index check, so a bad path index leaves the caller's envelope
    // untouched.
    envelope.set_empty();
    if (is_empty())
        return;
    Segment_buffer buffer;
    for (int v = get_path_start(p); v < get_path_end(p); ++v) {
        envelope.merge(get_xy_unchecked(v));
        if (is_curve_segment(v)) {
            get_segment(v, buffer);
            Envelope_2D curve;
            buffer.get()->query_envelope_2D(curve);
            envelope.merge(curve);
        }
    }
}

std::shared_ptr<Attribute_stream_of_int_8> Multi_path_impl::get_path_flags_stream_ref() const
{
    if (is_empty())
        throw_empty_geometry();
    return path_flags;
}

void Multi_path_impl::set_paths_stream(std::shared_ptr<Attribute_stream_of_int32> stream)
{
    path_starts = std::move(stream);
}

void Multi_path_impl::set_path_flags_stream(std::shared_ptr<Attribute_stream_of_int_8> stream)
{
    path_flags = std::move(stream);
}

void Multi_path_impl::set_segment_streams(int parameter_count, std::shared_ptr<Attribute_stream_of_int32> index_stream,
    std::shared_ptr<Attribute_stream_of_dbl> parameter_stream, std::shared_ptr<Attribute_stream_of_int_8> flags_stream)
{
    // Counted before the streams are moved into the members, since flags_stream is null after its
    // move.
    int beziers = 0;
    int arcs = 0;
    if (flags_stream) {
        const int size = flags_stream->get_size();
        for (int v = 0; v < size; ++v) {
            const int type = flags_stream->read(v);
            beziers += type == bezier_segment ? 1 : 0;
            arcs += type == arc_segment ? 1 : 0;
        }
    }
    segment_flags = std::move(flags_stream);
    segment_param_index = std::move(index_stream);
    curve_params = std::move(parameter_stream);
    next_param_index = parameter_count;
    bezier_count = beziers;
    arc_count = arcs;
    set_live_curve_count(beziers + arcs);
}

// ---------------------------------------------------------------------------
// Equality and copy

// Paths, their flags (a polyline's closed marks) and curve counts agree.
bool Multi_path_impl::same_path_layout(const Multi_path_impl& o) const
{
    const int paths = get_path_count();
    // Comparing paths + 1 entries includes the terminator, and so the vertex count. Arcs need no
    // comparison of their own, being the curves that are not Beziers.
    if (o.get_path_count() != paths || o.curve_count != curve_count || o.bezier_count != bezier_count
        || !path_starts->equals(*o.path_starts, 0, paths + 1))
        return false;
    // A polygon's flags hold cached ring orientation, which may be current in one geometry and
    // stale in the other, so they say nothing about equality.
    if (is_polygon)
        return true;
    std::lock_guard<std::recursive_mutex> lock(Common::ring_flags_mutex());
    return path_flags->equals(*o.path_flags, 0, paths);
}

bool Multi_path_impl::equals_extra(const Multi_vertex_geometry_impl& other) const
{
    // The cast is unchecked: other must be a Multi_path_impl.
    const auto& o = static_cast<const Multi_path_impl&>(other);
    if (!same_path_layout(o))
        return false;
    if (curve_count == 0)
        return true;
    for (int v = 0; v < point_count; ++v) {
        const int type = segment_type(v);
        if (o.segment_type(v) != type)
            return false;
        if (type == line_segment)
            continue;
        const int size = type == bezier_segment ? Cubic_bezier::stored_form_size : Elliptic_arc::stored_form_size;
        // Equal curves may sit at different places in the two parameter streams, depending on the
        // order in which they were stored. The values are therefore compared through each side's
        // own index, never the indices themselves.
        const int mine = segment_param_index->read(v);
        const int theirs = o.segment_param_index->read(v);
        for (int i = 0; i < size; ++i)
            if (curve_params->read(mine + i) != o.curve_params->read(theirs + i))
                return false;
    }
    return true;
}

bool Multi_path_impl::equals_extra(const Multi_vertex_geometry_impl& other, double tolerance) const
{
    const auto& o = static_cast<const Multi_path_impl&>(other);
    if (!same_path_layout(o))
        return false;
    if (curve_count == 0)
        return true;
    // Two buffers are needed because loading a segment replaces the one a buffer holds.
    Segment_buffer mine;
    Segment_buffer theirs;
    for (int v = 0; v < point_count; ++v) {
        if (segment_type(v) != o.segment_type(v))
            return false;
        if (!is_curve_segment(v))
            continue;
        get_segment(v, mine);
        o.get_segment(v, theirs);
        if (!mine.get()->equals(*theirs.get(), tolerance))
            return false;
    }
    return true;
}

void Multi_path_impl::copy_extra_to(Multi_vertex_geometry_impl& target) const
{
    auto& t = static_cast<Multi_path_impl&>(target);
    // A start not yet followed by a line is no part of the geometry and is not copied.
    t.start_pending = false;
    t.fill_rule = fill_rule;
    t.next_param_index = next_param_index;
    // The setter needs the target's old count: a target with 2 curves that receives 5 adds 3 to
    // the process total.
    t.set_live_curve_count(curve_count);
    t.bezier_count = bezier_count;
    t.arc_count = arc_count;
    const auto copy = [](const auto& stream) {
        using Stream = typename std::decay_t<decltype(stream)>::element_type;
        // Assigning the shared pointer would leave both geometries on one stream, and an edit of
        // one would change the other. A null stream stays null.
        return stream ? std::make_shared<Stream>(*stream) : nullptr;
    };
    t.path_starts = copy(path_starts);
    {
        // Readers of this geometry may be writing its orientation bits.
        std::lock_guard<std::recursive_mutex> lock(Common::ring_flags_mutex());
        t.path_flags = copy(path_flags);
    }
    t.segment_param_index = copy(segment_param_index);
    t.segment_flags = copy(segment_flags);
    t.curve_params = copy(curve_params);
    // Taken after the scope above has released the ring flags lock, so this method does not hold
    // both at once.
    std::lock_guard<std::recursive_mutex> lock(Common::geometry_cache_mutex());
    t.cached_length = cached_length;
    t.cached_area = cached_area;
    // The target's dirty flags decide, so they must already describe the copied state when this
    // runs. Stale areas are dropped rather than duplicated.
    t.ring_areas = (t.dirty_flags.load() & ring_areas_stale) != 0 ? nullptr : copy(ring_areas);
}

void Multi_path_impl::copy_as_polyline_to(Multi_path_impl& polyline) const
{
    if (polyline.is_polygon)
        throw_invalid_argument();
    copy_vertex_data_to(polyline);
    if (!is_polygon)
        return;
    // Search structures and ring marks belong to the polygon.
    polyline.accelerators.reset();
    if (!polyline.path_flags)
        return;
    auto& flags = *polyline.path_flags;
    // Only the exterior bit is cleared, so a ring flagged 0x03 becomes 0x01 and stays closed in
    // the polyline.
    for (int p = 0; p < flags.get_size(); ++p)
        flags.write(p, std::int8_t(flags.read(p) & ~exterior_flag));
}

int Multi_path_impl::estimate_memory_size() const
{
    std::int64_t size = Multi_vertex_geometry_impl::estimate_memory_size();
    // The base estimate is taken to include its own fields, so only the size this class adds is
    // counted.
    size += std::int64_t(sizeof(Multi_path_impl) - sizeof(Multi_vertex_geometry_impl));
    for (const Point* point : { start_point.get(), scratch_point.get() }) {
        if (point)
            size += point->estimate_memory_size();
    }
    // Ring areas are a cache built under this lock.
    std::lock_guard<std::recursive_mutex> lock(Common::geometry_cache_mutex());
    const Attribute_stream_base* streams[] = { ring_areas.get(), path_starts.get(), path_flags.get(),
        segment_flags.get(), segment_param_index.get(), curve_params.get() };
    for (const Attribute_stream_base* stream : streams) {
        if (stream)
            size += stream->estimate_memory_size();
    }
    // The sum is kept in 64 bits and capped here, so a huge geometry reports the largest int
    // instead of wrapping to a negative size.
    return int(std::min<std::int64_t>(size, std::numeric_limits<int>::max()));
}

} // namespace Vexa_runtimecore::Geometry
