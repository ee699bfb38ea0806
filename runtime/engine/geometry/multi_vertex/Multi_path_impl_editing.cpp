// Editing paths: the steps every insertion and removal is made of, and
// removing and reversing paths and vertices. Every step keeps the attribute
// streams, the path bookkeeping and the curve bookkeeping in step with one
// another.
#include "geometry/multi_vertex/Multi_path_impl.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/segments/Segment_buffer.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_int32.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

namespace Vexa_runtimecore::Geometry {

namespace {
// A reversal changes the envelope (its curves' bulges), the ring areas and
// orientation and the simplicity verdict, never the length.
constexpr std::uint32_t path_reversed = 0x04C9;

const char* const remove_point_error = "Multi_path::remove_point";
} // namespace

// ---------------------------------------------------------------------------
// Steps shared by the editing operations

void Multi_path_impl::ensure_path_streams()
{
    // The single start entry is an end marker holding the current vertex count. With n paths there
    // are n + 1 starts, and path p runs from entry p up to entry p + 1.
    if (!path_starts) {
        path_starts = std::make_shared<Attribute_stream_of_int32>(1, point_count);
        path_flags = std::make_shared<Attribute_stream_of_int_8>(1, 0);
    }
}

// Adds an empty path by duplicating the start at before. Starts 0, 4, 9 with before 1 become 0, 4,
// 4, 9, so path 1 has no vertices until insert_vertices moves the later starts. When before equals
// the path count, the end marker is what gets duplicated.
void Multi_path_impl::insert_path_entry(int before, int flags)
{
    ensure_path_streams();
    const int paths = get_path_count();
    path_starts->insert_range(before, double(path_starts->read(before)), 1, -1);
    path_flags->insert_range(before, double(flags), 1, -1);
    // The paths pushed up by one lose their exterior bit and keep their other bits. The old count
    // is now the index of the last path, hence the inclusive bound.
    for (int q = before + 1; q <= paths; ++q)
        path_flags->write(q, std::int8_t(path_flags->read(q) & ~exterior_flag));
}

// Widens the vertex streams only; the path starts are left to insert_vertices. New vertices hold
// each attribute's default, so a caller may write just the attributes it has.
void Multi_path_impl::open_vertex_gap(int at, int count)
{
    if (count == 0)
        return;
    make_room_for(count);
    const int n = point_count;
    for (int a = 0; a < description->get_attribute_count(); ++a) {
        const int semantics = description->get_semantics(a);
        const int k = Vertex_description::get_component_count(semantics);
        attribute_streams[std::size_t(a)]->insert_range(
            at * k, Vertex_description::get_default_value(semantics), count * k, n * k);
    }
    if (segment_flags) {
        // A new vertex starts a straight segment, and -1 says it has no entry among the curve
        // parameters.
        segment_flags->insert_range(at, double(line_segment), count, n);
        segment_param_index->insert_range(at, -1.0, count, n);
    }
    set_point_count(n + count);
}

// Makes room inside path p and returns the absolute index of the first new vertex, for the caller
// to fill. With starts 0, 4, 9, inserting 3 vertices at position 2 of path 0 returns 2 and leaves
// the starts at 0, 7, 12.
int Multi_path_impl::insert_vertices(int p, int before, int count)
{
    const int start = get_path_start(p);
    const int size = get_path_size(p);
    const int at = start + before;
    if (segment_flags && count > 0) {
        // The segment the new vertices split now ends at one of them: kept
        // as a curve it would change shape.
        if (before > 0)
            straighten_segment(at - 1);
        else if (size > 0 && has_closed_flag(p))
            straighten_segment(start + size - 1);
    }
    // The straightening above works with indices from before the gap, so it has to come first.
    open_vertex_gap(at, count);
    for (int q = p + 1; q <= get_path_count(); ++q)
        path_starts->write(q, path_starts->read(q) + count);
    return at;
}

// Drops vertices from the streams and lowers the vertex count, nothing more. Callers must count
// out the curves that start there beforehand and shift the path starts afterwards.
void Multi_path_impl::erase_vertices(int at, int count)
{
    if (count == 0)
        return;
    const int n = point_count;
    for (int a = 0; a < description->get_attribute_count(); ++a) {
        if (std::size_t(a) >= attribute_streams.size() || !attribute_streams[std::size_t(a)])
            continue;
        const int k = Vertex_description::get_component_count(description->get_semantics(a));
        attribute_streams[std::size_t(a)]->erase_range(at * k, count * k, n * k);
    }
    if (segment_flags) {
        segment_flags->erase_range(at, count, n);
        segment_param_index->erase_range(at, count, n);
    }
    point_count = n - count;
    // Every stream lost the room of the erased vertices.
    if (reserved_count >= count)
        reserved_count -= count;
}

// The description must already hold every attribute of src, so callers merge the descriptions
// first. Attributes that src lacks keep the defaults written by open_vertex_gap. The keep_first
// flag matters only when forward is false.
void Multi_path_impl::copy_attributes(
    int at, const Multi_path_impl& src, int src_first, int count, bool forward, bool keep_first)
{
    if (count == 0)
        return;
    const Vertex_description* sd = src.description.get();
    for (int a = 0; a < sd->get_attribute_count(); ++a) {
        if (std::size_t(a) >= src.attribute_streams.size() || !src.attribute_streams[std::size_t(a)])
            continue;
        const int semantics = sd->get_semantics(a);
        const int k = Vertex_description::get_component_count(semantics);
        const Attribute_stream_base& from = *src.attribute_streams[std::size_t(a)];
        Attribute_stream_base& to = *attribute_streams[std::size_t(description->get_attribute_index(semantics))];
        if (forward) {
            to.write_range(at * k, count * k, from, src_first * k, true, k);
        } else if (keep_first) {
            // A ring reversed still starts where it started.
            to.write_range(at * k, k, from, src_first * k, true, k);
            // Vertices 0 1 2 3 arrive as 0 3 2 1: the first is copied by itself and only the rest
            // are turned round.
            to.write_range((at + 1) * k, (count - 1) * k, from, (src_first + 1) * k, false, k);
        } else {
            to.write_range(at * k, count * k, from, src_first * k, false, k);
        }
    }
}

// A null array is accepted and leaves the vertices at their default position.
void Multi_path_impl::write_xy(int at, const Point_2D* points, int count, bool forward)
{
    if (!points || count == 0)
        return;
    Attribute_stream_of_dbl& xy = position_stream();
    if (forward) {
        static_assert(sizeof(Point_2D) == 2 * sizeof(double), "a Point_2D array is an array of x, y doubles");
        xy.write_range_from_buffer(2 * at, 2 * count, &points[0].x);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const Point_2D& point = points[count - 1 - i];
        xy.write(2 * (at + i), point.x);
        xy.write(2 * (at + i) + 1, point.y);
    }
}

// The source vertex must start a curve. The stored numbers are copied as they are, without
// building a segment, which is enough as long as the direction does not change.
void Multi_path_impl::copy_curve(int v, const Multi_path_impl& src, int src_v)
{
    const int type = src.segment_type(src_v);
    const int size = type == bezier_segment ? Cubic_bezier::stored_form_size : Elliptic_arc::stored_form_size;
    double numbers[Elliptic_arc::stored_form_size];
    src.curve_params->read_range_to_buffer(src.segment_param_index->read(src_v), size, numbers);
    store_curve_params(v, type, numbers);
}

// ---------------------------------------------------------------------------
// Removing and reversing

void Multi_path_impl::remove_point(int p, int i)
{
    const int paths = get_path_count();
    if (p < 0)
        p = paths - 1;
    if (p < 0 || p >= paths)
        throw_out_of_range(remove_point_error);
    const int start = get_path_start(p);
    const int size = get_path_size(p);
    if (i < 0)
        i = size - 1;
    if (i < 0 || i >= size)
        throw_out_of_range(remove_point_error);
    const int v = start + i;
    if (segment_flags) {
        compact_curve_params_if_sparse();
        // The neighbours of the vertex are joined by a straight segment.
        if (i > 0)
            straighten_segment(v - 1);
        else if (size > 1 && has_closed_flag(p))
            straighten_segment(start + size - 1);
        // The curve starting at the vertex leaves with it. It is counted out before the erase,
        // after which v names the next vertex.
        count_out_curves(v, 1);
    }
    erase_vertices(v, 1);
    // The path itself stays, even when it has just lost its last vertex.
    for (int q = p + 1; q <= paths; ++q)
        path_starts->write(q, path_starts->read(q) - 1);
    notify_modified(coordinates_changed);
}

void Multi_path_impl::remove_path(int p)
{
    const int paths = get_path_count();
    if (p < 0)
        p = paths - 1;
    if (p < 0 || p >= paths)
        throw_invalid_argument();
    const int start = get_path_start(p);
    const int size = get_path_size(p);
    count_out_curves(start, size);
    erase_vertices(start, size);
    // Dropping entry p + 1 leaves start p for the path that moves down. Removing path 1 from
    // starts 0, 4, 9, 12 gives 0, 4, 12, and taking off its 5 vertices gives 0, 4, 7.
    path_starts->erase_range(p + 1, 1, -1);
    for (int q = p + 1; q < paths; ++q)
        path_starts->write(q, path_starts->read(q) - size);
    path_flags->erase_range(p, 1, -1);
    notify_modified(coordinates_changed);
    compact_curve_params_if_sparse();
}

// Works in place, so the path starts do not change. Curves are turned before the vertices because
// get_segment reads their ends from the position stream.
void Multi_path_impl::reverse_path(int p)
{
    if (p < 0 || p >= get_path_count())
        throw_invalid_argument();
    const int start = get_path_start(p);
    const int size = get_path_size(p);
    const bool closed = has_closed_flag(p);
    if (curve_count > 0 && size > 1) {
        const int segments = get_path_segment_count(p);
        Segment_buffer buffer;
        bool any = false;
        for (int v = start; v < start + segments; ++v) {
            if (!is_curve_segment(v))
                continue;
            get_segment(v, buffer);
            Segment& curve = *buffer.get();
            curve.reverse();
            double numbers[Elliptic_arc::stored_form_size];
            int stored = Elliptic_arc::stored_form_size;
            if (segment_type(v) == bezier_segment) {
                static_cast<Cubic_bezier&>(curve).write_stored_form(numbers);
                stored = Cubic_bezier::stored_form_size;
            } else {
                static_cast<Elliptic_arc&>(curve).write_stored_form(numbers);
            }
            // The reversed curve goes back into its own slot. Reversing the index stream below
            // then hands that slot to the segment's new place.
            curve_params->write_range_from_buffer(segment_param_index->read(v), stored, numbers);
            any = true;
        }
        // Reversed, segment j runs where segment (segments - 1 - j) ran: for
        // a ring whose first vertex stays first, the closing segment's entry
        // becomes the first.
        if (any) {
            segment_flags->reverse_range(start, segments, 1);
            segment_param_index->reverse_range(start, segments, 1);
        }
    }
    // A ring keeps its first vertex.
    const int first = closed ? start + 1 : start;
    const int count = closed ? size - 1 : size;
    // Also skips an empty closed path, whose count is -1 here.
    if (count > 1) {
        for (int a = 0; a < description->get_attribute_count(); ++a) {
            const int k = Vertex_description::get_component_count(description->get_semantics(a));
            attribute_streams[std::size_t(a)]->reverse_range(first * k, count * k, k);
        }
    }
    notify_modified(path_reversed);
}

void Multi_path_impl::reverse_all_paths()
{
    for (int p = 0; p < get_path_count(); ++p)
        reverse_path(p);
}

} // namespace Vexa_runtimecore::Geometry
