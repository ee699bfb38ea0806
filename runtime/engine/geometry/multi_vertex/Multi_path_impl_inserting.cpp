// Inserting into paths: whole paths and runs of segments copied from another
// multipath, vertices copied or given as coordinates.
#include "geometry/multi_vertex/Multi_path_impl.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/segments/Segment_buffer.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

namespace Vexa_runtimecore::Geometry {

// ---------------------------------------------------------------------------
// Copying from another multipath

void Multi_path_impl::insert_path(int before, const Multi_path_impl& src, int src_path, bool forward)
{
    const int paths = get_path_count();
    if (&src == this)
        throw_invalid_argument();
    if (src_path < 0)
        src_path = src.get_path_count() - 1;
    if (src_path < 0 || src_path >= src.get_path_count() || before > paths)
        throw_invalid_argument();
    if (before < 0)
        before = paths;

    merge_vertex_description(src.description.get());
    prepare_start_point();
    start_pending = false;
    const int size = src.get_path_size(src_path);
    const int src_start = src.get_path_start(src_path);
    const bool src_closed = src.has_closed_flag(src_path);
    int flags = size == 0 ? 0 : src.path_flags->read(src_path) & ~exterior_flag;
    if (is_polygon)
        flags |= closed_flag;
    if (src.curve_count > 0)
        ensure_segment_streams();
    insert_path_entry(before, flags);
    const int at = insert_vertices(before, 0, size);
    copy_attributes(at, src, src_start, size, forward, !forward && src_closed);

    if (src.curve_count > 0 && size > 1) {
        // Segment j of the new path is the source's segment j, or reversed
        // the reverse of the one running the other way between the same
        // two vertices.
        const int src_segments = src.get_path_segment_count(src_path);
        const int segments = (flags & closed_flag) != 0 ? size : size - 1;
        Segment_buffer buffer;
        for (int j = 0; j < segments; ++j) {
            const int from = forward ? j : (src_closed ? size - 1 - j : size - 2 - j);
            if (from < 0 || from >= src_segments || !src.is_curve_segment(src_start + from))
                continue;
            if (forward) {
                copy_curve(at + j, src, src_start + from);
                continue;
            }
            src.get_segment(src_start + from, buffer);
            buffer.get()->reverse();
            store_curve(at + j, *buffer.get());
        }
    }
    notify_modified(coordinates_changed);
}

void Multi_path_impl::add_path(const Multi_path_impl& src, int src_path, bool forward)
{
    insert_path(-1, src, src_path, forward);
}

void Multi_path_impl::add_path_vertices(
    const Multi_path_impl& src, int src_path, int from_segment, int count, bool start_new_path)
{
    if (&src == this) {
        // The source would change under the copy when it is the last path.
        Multi_path_impl copy(is_polygon, description.get());
        copy_to(copy);
        add_path_vertices(copy, src_path, from_segment, count, start_new_path);
        return;
    }
    if (src_path < 0)
        src_path = src.get_path_count() - 1;
    if (src_path < 0 || src_path >= src.get_path_count())
        throw_out_of_range();
    const int src_segments = src.get_path_segment_count(src_path);
    if (from_segment < 0 || count < 0 || from_segment > src_segments - count)
        throw_out_of_range();
    if (count == 0)
        return;
    // Ending with the closing segment, whose end is the first vertex.
    const bool ends_closed = src.has_closed_flag(src_path) && from_segment + count == src_segments;
    if (ends_closed && count == 1)
        return;

    merge_vertex_description(src.description.get());
    const bool new_path = start_new_path || get_path_count() == 0;
    if (new_path) {
        int flags = src.path_flags->read(src_path) & ~exterior_flag;
        if (is_polygon)
            flags |= closed_flag;
        insert_path_entry(get_path_count(), flags);
    }
    const int p = get_path_count() - 1;
    const int size = get_path_size(p);
    // A continued path's last vertex stands for the start of the first
    // segment; an empty one has none and takes it.
    const int first = from_segment + (new_path || size == 0 ? 0 : 1);
    const int last = from_segment + count - (ends_closed ? 1 : 0);
    const int src_start = src.get_path_start(src_path);
    if (src.curve_count > 0)
        ensure_segment_streams();
    const int at = insert_vertices(p, size, last - first + 1);
    copy_attributes(at, src, src_start + first, last - first + 1, true, false);

    if (src.curve_count > 0) {
        const bool closed = has_closed_flag(p);
        for (int j = from_segment; j < from_segment + count; ++j) {
            if (!src.is_curve_segment(src_start + j))
                continue;
            // The closing curve has a segment to sit on only in a closed path.
            if (ends_closed && j == src_segments - 1 && !closed)
                continue;
            copy_curve(at - first + j, src, src_start + j);
        }
    }
    start_pending = false;
    notify_modified(coordinates_changed);
}

void Multi_path_impl::insert_points(
    int p, int before, const Multi_path_impl& src, int src_path, int src_first, int count, bool forward)
{
    if (&src == this) {
        // The source vertices move as the room for them is made.
        Multi_path_impl copy(is_polygon, description.get());
        copy_to(copy);
        insert_points(p, before, copy, src_path, src_first, count, forward);
        return;
    }
    const int paths = get_path_count();
    if (p < 0)
        p = paths;
    if (p > paths)
        throw_out_of_range();
    const int size = p < paths ? get_path_size(p) : 0;
    if (before < 0)
        before = size;
    if (before > size)
        throw_out_of_range();
    if (src_path < 0)
        src_path = src.get_path_count() - 1;
    if (src_path < 0 || src_path >= src.get_path_count())
        throw_out_of_range();
    const int src_size = src.get_path_size(src_path);
    if (count < 0)
        count = src_size;
    // The run must lie within the source path: reading past it would copy
    // the next path's vertices or run off the streams.
    if (count > src_size || src_first < 0 || src_first > src_size - count)
        throw_out_of_range();
    if (count == 0)
        return;

    merge_vertex_description(src.description.get());
    if (p == paths) {
        int flags = src.path_flags->read(src_path) & ~exterior_flag;
        if (is_polygon)
            flags |= closed_flag;
        insert_path_entry(paths, flags);
    }
    const int at = insert_vertices(p, before, count);
    copy_attributes(at, src, src.get_path_start(src_path) + src_first, count, forward, false);
    notify_modified(coordinates_changed);
}

// ---------------------------------------------------------------------------
// Inserting coordinates

void Multi_path_impl::insert_path(int before, const Point_2D* points, int first, int count, bool forward)
{
    const int paths = get_path_count();
    if (before > paths || count < 0 || (points && count > 0 && first < 0))
        throw_invalid_argument();
    if (before < 0)
        before = paths;
    prepare_start_point();
    start_pending = false;
    insert_path_entry(before, is_polygon ? closed_flag : 0);
    const int at = insert_vertices(before, 0, count);
    write_xy(at, points ? points + first : nullptr, count, forward);
    notify_modified(coordinates_changed);
}

void Multi_path_impl::append_points(int p, const Point_2D* points, int count)
{
    const int paths = get_path_count();
    if (p < 0)
        p = paths;
    if (p > paths || count < 0)
        throw_out_of_range();
    if (count == 0)
        return;
    if (p == paths)
        insert_path_entry(paths, is_polygon ? closed_flag : 0);
    const int at = insert_vertices(p, get_path_size(p), count);
    write_xy(at, points, count, true);
    notify_modified(coordinates_changed);
}

int Multi_path_impl::checked_insert_position(int p, int before) const
{
    if (p < 0 || p >= get_path_count())
        throw_out_of_range();
    const int size = get_path_size(p);
    if (before < 0)
        return size;
    if (before > size)
        throw_out_of_range();
    return before;
}

void Multi_path_impl::insert_point(int p, int before, const Point_2D& xy)
{
    before = checked_insert_position(p, before);
    const int at = insert_vertices(p, before, 1);
    write_xy(at, &xy, 1, true);
    notify_modified(coordinates_changed);
}

void Multi_path_impl::insert_point(int p, int before, const Point& point)
{
    before = checked_insert_position(p, before);
    if (point.is_empty())
        throw_invalid_argument();
    merge_vertex_description(point.get_description());
    // The room holds defaults for whatever the point lacks, at the end of
    // the geometry too.
    const int at = insert_vertices(p, before, 1);
    set_point(at, point);
}

} // namespace Vexa_runtimecore::Geometry
