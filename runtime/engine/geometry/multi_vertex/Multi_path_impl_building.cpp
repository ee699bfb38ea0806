// Building paths: vertex by vertex, by whole segments and by rectangles.
#include "geometry/multi_vertex/Multi_path_impl.h"

#include "common/threads/process_counters.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/segments/Segment.h"
#include "geometry/segments/Segment_buffer.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_int32.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

namespace Vexa_runtimecore::Geometry {

namespace {
// A closing or opening changes the lengths, the areas, the orientation, the
// envelope and the simplicity of the paths, not their vertices' values.
constexpr std::uint32_t path_shape_changed = 0x06C9;
} // namespace

// Brings start_point to the multipath's current description, creating the point if there is none.
// Descriptions are compared by address.
void Multi_path_impl::prepare_start_point()
{
    if (!start_point)
        start_point = std::make_unique<Point>(description.get());
    else if (start_point->get_description() != description.get())
        start_point->assign_vertex_description(description.get());
}

// Writes the start that start_path left waiting into vertex v, which grow_for_line_to has already
// made room for. The start is held either as bare coordinates in start_xy or as a full point in
// start_point, and start_in_xy tells which.
void Multi_path_impl::store_pending_start(int v)
{
    if (!start_in_xy) {
        store_vertex(v, *start_point);
        // Without this reset, a later start_path(x, y) would inherit the attributes of the start
        // just stored.
        start_point->reset_attributes_to_default();
        return;
    }
    // An attribute count of 1 means positions alone, so two coordinate writes do the whole job and
    // no Point is needed.
    if (description->get_attribute_count() == 1) {
        position_stream().write(2 * v, start_xy.x);
        position_stream().write(2 * v + 1, start_xy.y);
        notify_modified(coordinates_changed);
        return;
    }
    // Attributes were added after the path began: the start takes their
    // defaults, as a point of the description it began with would.
    prepare_start_point();
    start_point->reset_attributes_to_default();
    start_point->set_xy(start_xy);
    store_vertex(v, *start_point);
    start_point->reset_attributes_to_default();
}

// The merge comes first because the loop below goes by the multipath's description, which may gain
// attributes from p. Attribute 0 is the position, written as a pair; the others are written
// component by component, so with k = 2 vertex 5 fills slots 10 and 11 of its stream.
void Multi_path_impl::store_vertex(int v, const Point& p)
{
    merge_vertex_description(p.get_description());
    const Point_2D xy = p.get_xy();
    position_stream().write(2 * v, xy.x);
    position_stream().write(2 * v + 1, xy.y);
    for (int a = 1; a < description->get_attribute_count(); ++a) {
        const int semantics = description->get_semantics(a);
        const int k = Vertex_description::get_component_count(semantics);
        for (int c = 0; c < k; ++c)
            attribute_streams[std::size_t(a)]->write_as_dbl(v * k + c, p.get_attribute_as_dbl(semantics, c));
    }
    notify_modified(coordinates_changed);
}

// path_starts holds one entry more than there are paths, the last being the end of the last path.
// path_flags likewise ends in a spare slot, which becomes the new path's flags while a fresh spare
// is added behind it. A polygon's path is marked closed from the start. The new end entry is
// provisional until grow_for_line_to overwrites it.
void Multi_path_impl::append_path_entry()
{
    path_starts->add(point_count);
    path_flags->write(path_flags->get_size() - 1, std::int8_t(is_polygon ? closed_flag : 0));
    path_flags->add(0);
}

// Makes room for the vertex of a line_to, plus the waiting start if a path begins, and leaves the
// last vertex for the caller to write. A start_path alone therefore adds no vertex, and a second
// one simply replaces the first.
void Multi_path_impl::grow_for_line_to()
{
    if (point_count == 0 && !start_pending) {
        // A path begun by line_to alone starts at the origin.
        start_xy = Point_2D(0.0, 0.0);
        start_in_xy = true;
        start_pending = true;
    }
    const bool new_path = start_pending;
    const int added = new_path ? 2 : 1;
    make_room_for(added);
    // This has to run before the point count is raised, as it takes the old count as the
    // provisional end. With 3 vertices stored, path_starts goes from 0, 3 to 0, 3, 3, and the
    // write below makes it 0, 3, 5.
    if (new_path)
        append_path_entry();
    const int n = point_count + added;
    path_starts->write(path_starts->get_size() - 1, n);
    set_point_count(n);
    if (new_path) {
        store_pending_start(n - 2);
        start_pending = false;
    }
}

void Multi_path_impl::start_path(double x, double y)
{
    if (description->get_attribute_count() == 1) {
        start_xy = Point_2D(x, y);
        start_in_xy = true;
        start_pending = true;
        return;
    }
    // The start point keeps the attributes a start_path(point) left on it.
    prepare_start_point();
    start_point->touch();
    start_point->set_xy(x, y);
    start_in_xy = false;
    start_pending = true;
}

void Multi_path_impl::start_path(const Point& p)
{
    if (p.is_empty())
        throw_invalid_argument();
    merge_vertex_description(p.get_description());
    // The point is copied, so the caller may reuse its own at once; add_segment relies on this
    // when it overwrites scratch_point with the segment's end.
    start_point = std::make_unique<Point>(p);
    start_point->assign_vertex_description(description.get());
    start_in_xy = false;
    start_pending = true;
}

void Multi_path_impl::line_to(double x, double y)
{
    // The run of a long path: room reserved, no path to begin, positions
    // only. One count write and one change notice instead of the general
    // route's growth checks and two notices.
    if (!start_pending && point_count > 0 && point_count < reserved_count && description->get_attribute_count() == 1) {
        const int v = point_count;
        point_count = v + 1;
        path_starts->write(path_starts->get_size() - 1, v + 1);
        Attribute_stream_of_dbl& xy = position_stream();
        xy.write(2 * v, x);
        xy.write(2 * v + 1, y);
        notify_modified(coordinates_changed);
        return;
    }
    grow_for_line_to();
    const int v = point_count - 1;
    if (description->get_attribute_count() == 1) {
        position_stream().write(2 * v, x);
        position_stream().write(2 * v + 1, y);
        notify_modified(coordinates_changed);
        return;
    }
    // start_point serves as a scratch point here. That loses nothing, since grow_for_line_to has
    // already stored any waiting start.
    prepare_start_point();
    start_point->reset_attributes_to_default();
    start_point->set_xy(x, y);
    store_vertex(v, *start_point);
}

void Multi_path_impl::line_to(const Point& p)
{
    if (p.is_empty())
        throw_invalid_argument();
    // Merging before growing lets the waiting start be stored under the final description. If the
    // path began with bare coordinates and p brings a further attribute, store_pending_start then
    // sees a count above 1 and writes defaults for it.
    merge_vertex_description(p.get_description());
    grow_for_line_to();
    store_vertex(point_count - 1, p);
}

// Closing adds no vertex: the flag makes the last vertex start a segment back to the first. For a
// path of vertices 5 to 8, slot 8 of the segment streams now describes that closing segment, a
// line.
void Multi_path_impl::close_path(int p)
{
    if (is_empty())
        throw_empty_geometry();
    if (p < 0 || p >= get_path_count())
        throw_invalid_argument();
    path_flags->write(p, std::int8_t(path_flags->read(p) | closed_flag));
    const int last = get_path_end(p) - 1;
    if (segment_flags) {
        // An open path's last vertex starts no segment; what it held goes.
        straighten_segment(last);
        segment_flags->write(last, line_segment);
        segment_param_index->write(last, -1);
    }
    notify_modified(path_shape_changed);
}

void Multi_path_impl::close_path_with_line()
{
    if (is_empty())
        throw_empty_geometry();
    // A start still waiting is dropped, as it has not become a path; the path closed is the last
    // one with stored vertices.
    start_pending = false;
    close_path(get_path_count() - 1);
}

void Multi_path_impl::close_all_paths()
{
    // A polygon's paths carry the closed flag from append_path_entry on, so there is nothing to do
    // for them.
    if (is_polygon || is_empty())
        return;
    start_pending = false;
    for (int p = 0; p < get_path_count(); ++p)
        path_flags->write(p, std::int8_t(path_flags->read(p) | closed_flag));
    notify_modified(path_shape_changed);
}

// Turns the closing segment into an ordinary one by repeating the path's first vertex at its end.
// The segment keeps its slot and therefore its shape, curve or line; the added vertex gets a line
// slot of its own. A path already open is left as it is.
void Multi_path_impl::open_path(int p)
{
    if (is_polygon)
        throw_internal_error();
    if (p < 0 || p >= get_path_count())
        throw_invalid_argument();
    if (!has_closed_flag(p))
        return;
    const int end = get_path_end(p);
    Point first;
    get_point(get_path_start(p), first);
    // The segment streams below are told how many entries were in use before the insertion, so the
    // count has to be taken now.
    const int old_count = point_count;
    // insert_point grows every stream, the segment streams with them.
    insert_point(end, first);
    if (segment_flags) {
        segment_flags->insert_range(end, double(line_segment), 1, old_count);
        segment_param_index->insert_range(end, -1.0, 1, old_count);
        // The room taken from the spare keeps the segment streams as long as
        // the vertex room they must cover.
        if (segment_flags->get_size() < reserved_count)
            segment_flags->resize(reserved_count, double(line_segment));
        if (segment_param_index->get_size() < reserved_count)
            segment_param_index->resize(reserved_count, -1.0);
    }
    // The path's own end moves as well as everything behind it. Opening path 0 with path_starts 0,
    // 4, 7 inserts at vertex 4 and gives 0, 5, 8.
    for (int q = p + 1; q <= get_path_count(); ++q)
        path_starts->write(q, path_starts->read(q) + 1);
    path_flags->write(p, std::int8_t(path_flags->read(p) & ~closed_flag));
    notify_modified(path_shape_changed);
}

// Each open_path shifts the starts of the paths behind it, and the next call reads them anew, so
// going forward by path index stays correct.
void Multi_path_impl::open_all_paths()
{
    if (is_polygon || !path_flags)
        throw_internal_error();
    for (int p = 0; p < get_path_count(); ++p)
        open_path(p);
}

// Has the same effect on the vertices as opening each path, but moves them in a single pass. Two
// closed triangles with path_starts 0, 3, 6 need 2 more vertices: the second moves to 4 to 6 with
// its closing vertex at 7, then the first stays put and gets its closing vertex at 3, giving 0, 4,
// 8.
void Multi_path_impl::write_out_closing_vertices()
{
    if (is_polygon)
        throw_internal_error();
    const int paths = get_path_count();
    int added = 0;
    bool any_closed = false;
    for (int p = 0; p < paths; ++p) {
        if (!has_closed_flag(p))
            continue;
        any_closed = true;
        // A closed path without vertices has no first vertex to repeat; it loses its flag but
        // takes no room.
        added += get_path_size(p) > 0 ? 1 : 0;
    }
    if (!any_closed)
        return;
    const int n = point_count;
    make_room_for(added);
    if (segment_flags)
        ensure_segment_streams(); // as long as the vertex room
    // Back to front, each path moves up by the closing vertices that go
    // before it, so every vertex moves once and nothing is overwritten
    // before it has moved.
    int shift = added;
    for (int p = paths - 1; p >= 0; --p) {
        const int start = get_path_start(p);
        const int size = get_path_size(p);
        const bool closes = has_closed_flag(p) && size > 0;
        // The path's own closing vertex goes behind it, so it must not count towards the distance
        // the path itself moves.
        if (closes)
            --shift;
        const int at = start + shift;
        for (int a = 0; a < description->get_attribute_count(); ++a) {
            if (std::size_t(a) >= attribute_streams.size() || !attribute_streams[std::size_t(a)])
                continue;
            const int k = Vertex_description::get_component_count(description->get_semantics(a));
            Attribute_stream_base& stream = *attribute_streams[std::size_t(a)];
            if (shift > 0)
                stream.write_range(at * k, size * k, stream, start * k, true, k);
            if (closes)
                stream.write_range((at + size) * k, k, stream, at * k, true, k);
        }
        if (segment_flags) {
            if (shift > 0) {
                segment_flags->write_range(at, size, *segment_flags, start, true, 1);
                segment_param_index->write_range(at, size, *segment_param_index, start, true, 1);
            }
            if (closes) {
                // The closing segment, curve or line, now ends at the new
                // vertex, which starts none.
                segment_flags->write(at + size, line_segment);
                segment_param_index->write(at + size, -1);
            }
        }
        // Entry p + 1 may change now because its old value has been read; the paths still to come
        // need only entries up to p.
        path_starts->write(p + 1, at + size + (closes ? 1 : 0));
        path_flags->write(p, std::int8_t(path_flags->read(p) & ~closed_flag));
    }
    set_point_count(n + added);
    notify_modified(path_shape_changed);
}

// Sets up the path streams at one entry each: the start 0, which doubles as the end entry while
// there is no path, and the spare flag slot that append_path_entry fills.
void Multi_path_impl::reserve(int n)
{
    Multi_vertex_geometry_impl::reserve(n, false);
    if (n > 0 && !path_starts) {
        path_starts = std::make_shared<Attribute_stream_of_int32>(1, 0);
        path_flags = std::make_shared<Attribute_stream_of_int_8>(1, 0);
    }
}

// ---------------------------------------------------------------------------
// Segments and rectangles

void Multi_path_impl::ensure_segment_streams()
{
    // Covering the reserved room and not just the vertices in use lets line_to take its short
    // route without touching the segment streams.
    const int n = std::max(point_count, reserved_count);
    if (!segment_flags) {
        segment_flags = std::make_shared<Attribute_stream_of_int_8>(n, std::int8_t(line_segment));
        segment_param_index = std::make_shared<Attribute_stream_of_int32>(n, -1);
    } else {
        if (segment_flags->get_size() < n)
            segment_flags->resize(n, double(line_segment));
        if (segment_param_index->get_size() < n)
            segment_param_index->resize(n, -1.0);
    }
    if (!curve_params)
        curve_params = std::make_shared<Attribute_stream_of_dbl>(0);
}

// A type other than Bezier is treated as an arc, so callers must pass nothing but these two;
// add_segment checks this beforehand. The buffer has the arc's size, which has to be enough for
// the Bezier form too.
void Multi_path_impl::store_curve(int v, const Segment& curve)
{
    const bool bezier = curve.get_type() == Geometry_type::Cubic_bezier;
    double numbers[Elliptic_arc::stored_form_size];
    if (bezier)
        static_cast<const Cubic_bezier&>(curve).write_stored_form(numbers);
    else
        static_cast<const Elliptic_arc&>(curve).write_stored_form(numbers);
    store_curve_params(v, bezier ? bezier_segment : arc_segment, numbers);
}

// Numbers are appended at next_param_index and the vertex's slot records where they begin.
// Replacing a curve does not reuse the old numbers' room: they stay in curve_params with no slot
// pointing at them.
void Multi_path_impl::store_curve_params(int v, int type, const double* numbers)
{
    const int size = type == bezier_segment ? Cubic_bezier::stored_form_size : Elliptic_arc::stored_form_size;
    ensure_segment_streams();
    straighten_segment(v); // a curve replaced is counted out first
    curve_params->resize(next_param_index + size);
    curve_params->write_range_from_buffer(next_param_index, size, numbers);
    segment_param_index->write(v, next_param_index);
    segment_flags->write(v, std::int8_t(type));
    next_param_index += size;
    (type == bezier_segment ? bezier_count : arc_count) += 1;
    set_live_curve_count(curve_count + 1);
}

void Multi_path_impl::straighten_segment(int v)
{
    if (!is_curve_segment(v))
        return;
    // The counting reads the segment's flag, so it must come before the flag is overwritten with a
    // line.
    count_out_curves(v, 1);
    segment_flags->write(v, line_segment);
    segment_param_index->write(v, -1);
}

// Adjusts the counters but leaves the flags alone, so a caller must then overwrite or discard
// those slots, or the same curves would be counted out twice. A range holding a line, an arc and a
// Bezier lowers each type's count by 1 and curve_count by 2.
void Multi_path_impl::count_out_curves(int first, int count)
{
    if (!segment_flags)
        return;
    int curves = 0;
    for (int v = first; v < first + count; ++v) {
        const int type = segment_flags->read(v);
        if (type == bezier_segment)
            --bezier_count;
        else if (type == arc_segment)
            --arc_count;
        else
            continue;
        ++curves;
    }
    if (curves > 0)
        set_live_curve_count(curve_count - curves);
}

// A segment is filed under its start vertex. This runs right after line_to has added the end
// vertex, so with 6 vertices the end is 5 and the curve belongs to 4.
void Multi_path_impl::add_curve(const Segment& curve)
{
    store_curve(point_count - 2, curve);
    notify_modified(coordinates_changed);
}

// Adds the segment's end as a vertex, preceded by its start if a path begins, and files a curve's
// shape afterwards. A multipath without vertices begins a path even if start_new_path is false.
// The type and start checks come before any vertex is added, so a throw from them leaves the paths
// unchanged.
void Multi_path_impl::add_segment(const Segment& segment, bool start_new_path)
{
    const int type = segment.get_type();
    const bool curve = type == Geometry_type::Cubic_bezier || type == Geometry_type::Elliptic_arc;
    if (!curve && type != Geometry_type::Line)
        throw_internal_error();
    if (!scratch_point)
        scratch_point = std::make_unique<Point>();
    const bool starts_path = start_new_path || is_empty();
    if (curve && !starts_path) {
        // A curve continues the last path only from where that path ends:
        // stored anywhere else it would silently change its shape.
        if (scratch_point->is_empty())
            throw_empty_geometry();
        const Point_2D last = get_xy_unchecked(point_count - 1);
        // The comparison is exact, with no tolerance, so a start that differs in the last bit is
        // refused.
        const Point_2D start = segment.get_start_xy();
        if (start.x != last.x || start.y != last.y)
            throw_invalid_argument("add_segment: start point mismatch");
    }
    merge_vertex_description(segment.get_description());
    if (starts_path) {
        segment.query_start(*scratch_point);
        start_path(*scratch_point);
    }
    segment.query_endpoint(1, *scratch_point);
    line_to(*scratch_point);
    if (curve)
        add_curve(segment);
}

void Multi_path_impl::add_envelope(const Envelope_2D& e, bool reverse)
{
    // This must be read before the corners are added, since afterwards the multipath is no longer
    // empty.
    const bool was_empty = is_empty();
    const Point_2D corners[4] = { { e.xmin, e.ymin }, { e.xmin, e.ymax }, { e.xmax, e.ymax }, { e.xmax, e.ymin } };
    // Both orders begin at the lower left corner. With y pointing up, the first runs clockwise and
    // the reversed one counter-clockwise.
    const int order[2][4] = { { 0, 1, 2, 3 }, { 0, 3, 2, 1 } };
    start_path(corners[order[reverse][0]]);
    for (int i = 1; i < 4; ++i)
        line_to(corners[order[reverse][i]]);
    // A polyline's path starts out open, so the fourth side exists only through this call; three
    // line_to calls draw just three sides.
    close_path(get_path_count() - 1);
    start_pending = false;
    if (was_empty && !reverse)
        dirty_flags.fetch_and(~not_single_rectangle);
}

void Multi_path_impl::add_envelope(const Envelope& e, bool reverse)
{
    // An empty envelope adds nothing and raises no error.
    if (e.is_empty())
        return;
    const bool was_empty = is_empty();
    if (!scratch_point)
        scratch_point = std::make_unique<Point>();
    for (int i = 0; i < 4; ++i) {
        // Reversed, the corners run 3, 2, 1, 0, so the path also begins at a different corner,
        // unlike in the Envelope_2D overload.
        e.query_corner(reverse ? 3 - i : i, *scratch_point);
        if (i == 0)
            start_path(*scratch_point);
        else
            line_to(*scratch_point);
    }
    close_path(get_path_count() - 1);
    start_pending = false;
    // The flag is cleared last, after line_to and close_path have sent their change notices. It is
    // left alone when the rectangle joins existing paths or is reversed.
    if (was_empty && !reverse)
        dirty_flags.fetch_and(~not_single_rectangle);
}

} // namespace Vexa_runtimecore::Geometry
