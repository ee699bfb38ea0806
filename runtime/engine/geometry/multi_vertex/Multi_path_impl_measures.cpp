// Reading segments, transforming, and the cached measures of a multipath.
#include "geometry/multi_vertex/Multi_path_impl.h"

#include "common/threads/process_locks.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/containers/Block_array.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/Compensated_lanes.h"
#include "geometry/math/Compensated_sum.h"
#include "geometry/segments/Segment_buffer.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_int32.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

// Adds term(a, b) for the straight segments joining the vertices first to
// last in order, and last back to first when closing. The positions are read
// block by block from plain memory (blocks hold an even count of doubles, so
// a vertex never straddles two), and consecutive terms go to the four lanes
// in turn.
template <typename Term>
void add_straight_terms(
    const Block_array<double>& xy, int first, int last, bool closing, Compensated_lanes& total, Term term)
{
    // It starts from the running total, so several paths can be added into one sum. The path must
    // have at least one vertex, since the first is read straight away.
    Compensated_lanes sum = total; // a local copy stays in registers
    const Point_2D start { xy[2 * first], xy[2 * first + 1] };
    Point_2D previous = start;
    const int end = 2 * (last + 1);
    for (int i = 2 * (first + 1); i < end;) {
        const double* q = &xy[i];
        // The number of vertices that lie together in this block. With blocks of 16 doubles, i = 6
        // and end = 20, this is min(14, 10) / 2 = 5, and the next round takes the remaining 2.
        const int n = std::min(end - i, xy.block_size() - (i & xy.mask())) / 2;
        // The first vertex of a block joins one that may lie in another block, so its predecessor
        // comes from the saved copy and not from q[-2].
        sum.add(0, term(previous.x, previous.y, q[0], q[1]));
        int j = 1;
        // From here on the predecessor is in the same block, so r[-2] and r[-1] are valid even for
        // j = 1.
        for (; j + 4 <= n; j += 4) {
            const double* r = q + 2 * j;
            sum.add(0, term(r[-2], r[-1], r[0], r[1]));
            sum.add(1, term(r[0], r[1], r[2], r[3]));
            sum.add(2, term(r[2], r[3], r[4], r[5]));
            sum.add(3, term(r[4], r[5], r[6], r[7]));
        }
        for (; j < n; ++j)
            sum.add(0, term(q[2 * j - 2], q[2 * j - 1], q[2 * j], q[2 * j + 1]));
        previous = { q[2 * n - 2], q[2 * n - 1] };
        i += 2 * n;
    }
    if (closing)
        sum.add(0, term(previous.x, previous.y, start.x, start.y));
    total = sum;
}

double straight_length(double ax, double ay, double bx, double by)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    return std::sqrt(dx * dx + dy * dy);
}

// The trapezoid under a straight segment, measured from the height y0.
double straight_area_term(double ax, double ay, double bx, double by, double y0)
{
    // Summed over a closed ring this gives a signed area, positive when clockwise with y upwards.
    // For the unit square (0,0), (0,1), (1,1), (1,0) and y0 = 0 only the top edge counts, giving
    // 1. The choice of y0 cancels out round the ring, but one near the ring keeps the terms small.
    return (by - ay) * (bx - ax) / 2 + (bx - ax) * (ay - y0);
}

} // namespace

// Without a segment flag stream every segment is straight, so callers need not test for the
// stream.
int Multi_path_impl::segment_type(int v) const
{
    return segment_flags ? segment_flags->read(v) : line_segment;
}

// Gives the end vertex of the segment starting at v. The last vertex of a path leads back to the
// first when the path has the closed mark; otherwise it starts no segment and the result is -1.
int Multi_path_impl::segment_end(int v) const
{
    const int p = find_path_index(v);
    if (v + 1 < get_path_end(p))
        return v + 1;
    return has_closed_flag(p) ? get_path_start(p) : -1;
}

void Multi_path_impl::get_segment(int v, Segment_buffer& buffer) const
{
    load_segment(v, buffer, false);
}

void Multi_path_impl::get_segment_with_attributes(int v, Segment_buffer& buffer) const
{
    load_segment(v, buffer, true);
}

// Fills the buffer in a fixed order: the segment type, its vertex description, the two ends, then
// the numbers of a curve. A vertex that starts no segment is refused as out of range.
void Multi_path_impl::load_segment(int v, Segment_buffer& buffer, bool with_attributes) const
{
    if (v < 0 || v >= point_count)
        throw_out_of_range();
    const int end = segment_end(v);
    if (end < 0)
        throw_out_of_range();
    const int type = segment_type(v);
    int code = 0;
    switch (type) {
    case line_segment:
        code = Geometry_type::Line;
        break;
    case bezier_segment:
        code = Geometry_type::Cubic_bezier;
        break;
    case arc_segment:
        code = Geometry_type::Elliptic_arc;
        break;
    default:
        throw_internal_error();
    }
    Segment& segment = buffer.create(code);
    // The buffer may still hold attributes from an earlier load. They are dropped when only
    // positions are wanted, so nothing of the previous segment remains.
    if (with_attributes)
        segment.assign_vertex_description(description.get()); // nothing to do after the first load
    else if (segment.get_description()->get_mask() != 1)
        segment.drop_all_attributes();
    const Point_2D start = get_xy_unchecked(v);
    const Point_2D finish = get_xy_unchecked(end);
    segment.set_start_xy(start.x, start.y);
    segment.set_end_xy(finish.x, finish.y);
    if (with_attributes) {
        // Attribute 0 is the position, which the ends above have already set.
        for (int a = 1; a < description->get_attribute_count(); ++a) {
            const int semantics = description->get_semantics(a);
            for (int c = 0; c < Vertex_description::get_component_count(semantics); ++c) {
                segment.set_end_attribute(0, semantics, c, get_attribute_as_dbl(semantics, v, c));
                segment.set_end_attribute(1, semantics, c, get_attribute_as_dbl(semantics, end, c));
            }
        }
    }
    if (type == line_segment)
        return;
    // Ten numbers at most, possibly across a block boundary.
    double numbers[Elliptic_arc::stored_form_size];
    // The index is the place of the curve's first number in curve_params, not a count of curves.
    const int index = segment_param_index->read(v);
    if (type == bezier_segment) {
        curve_params->read_range_to_buffer(index, Cubic_bezier::stored_form_size, numbers);
        static_cast<Cubic_bezier&>(segment).read_stored_form(numbers);
    } else {
        curve_params->read_range_to_buffer(index, Elliptic_arc::stored_form_size, numbers);
        static_cast<Elliptic_arc&>(segment).read_stored_form(numbers);
    }
}

// ---------------------------------------------------------------------------
// Transformations

void Multi_path_impl::apply_transformation(const Transformation_2D& t)
{
    // An identity returns early without a notification, so the cached measures stay valid.
    const bool identity = t.xx == 1.0 && t.yy == 1.0 && t.xy == 0.0 && t.xd == 0.0 && t.yx == 0.0 && t.yd == 0.0;
    if (is_empty() || identity)
        return;
    if (curve_count > 0) {
        // Each curve from its own untransformed ends first; the vertices
        // follow, mapped as the curves' ends were.
        Segment_buffer buffer;
        double numbers[Elliptic_arc::stored_form_size];
        for (int v = 0; v < point_count; ++v) {
            if (!is_curve_segment(v))
                continue;
            get_segment(v, buffer);
            Segment& curve = *buffer.get();
            curve.apply_transformation(t);
            int size = Elliptic_arc::stored_form_size;
            if (curve.get_type() == Geometry_type::Cubic_bezier) {
                static_cast<Cubic_bezier&>(curve).write_stored_form(numbers);
                size = Cubic_bezier::stored_form_size;
            } else {
                static_cast<Elliptic_arc&>(curve).write_stored_form(numbers);
            }
            // The numbers go back to the slot they came from, so the parameter indices need no
            // change.
            curve_params->write_range_from_buffer(segment_param_index->read(v), size, numbers);
        }
    }
    // Moving the vertices earlier would make get_segment pair new ends with old curve numbers.
    position_stream().apply_transformation(t, 0, point_count);
    notify_modified(coordinates_changed);
}

// Curves are refused, and an empty geometry returns before that test and without gaining a z
// attribute.
void Multi_path_impl::apply_transformation(const Transformation_3D& t)
{
    if (is_empty())
        return;
    if (curve_count > 0)
        throw_invalid_call();
    // The attribute is added before the stream references are taken, because adding it can change
    // the set of streams they are looked up in.
    add_attribute(Semantics::z);
    Attribute_stream_of_dbl& xy = position_stream();
    Attribute_stream_base& z = *attribute_streams[std::size_t(description->get_attribute_index(Semantics::z))];
    for (int i = 0; i < point_count; ++i) {
        // All three coordinates are read before one is written, as each result may depend on all
        // of them.
        const Point_3D p = t.transform({ xy.read(2 * i), xy.read(2 * i + 1), z.read_as_dbl(i) });
        xy.write(2 * i, p.x);
        xy.write(2 * i + 1, p.y);
        z.write_as_dbl(i, p.z);
    }
    notify_modified(coordinates_changed);
}

// ---------------------------------------------------------------------------
// Length

double Multi_path_impl::segment_length(int v) const
{
    // The vertex must start a segment: the end index is used unchecked, and segment_end gives -1
    // for the last vertex of an open path.
    if (!is_curve_segment(v)) {
        const Point_2D a = get_xy_unchecked(v);
        const Point_2D b = get_xy_unchecked(segment_end(v));
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    Segment_buffer buffer;
    get_segment(v, buffer);
    return buffer.get()->calculate_length_2D();
}

double Multi_path_impl::path_length(int p) const
{
    Compensated_lanes sum;
    add_path_lengths(p, sum);
    return sum.get();
}

// Adds into the caller's sum, so that calculate_length_2D rounds once for the whole geometry and
// not once per path. An empty path adds nothing.
void Multi_path_impl::add_path_lengths(int p, Compensated_lanes& sum) const
{
    const int start = get_path_start(p);
    const int size = get_path_size(p);
    if (size == 0)
        return;
    const int last = start + size - 1;
    const bool closing = has_closed_flag(p);
    // The curve count covers the whole geometry, so one curve in another path is enough to send
    // this path through the slower walk below.
    if (curve_count == 0) {
        add_straight_terms(position_stream().get_block_array(), start, last, closing, sum, straight_length);
        return;
    }
    const int end = start + get_path_segment_count(p);
    for (int v = start; v < end; ++v) {
        if (is_curve_segment(v)) {
            sum.add(segment_length(v));
            continue;
        }
        // Straight segments read their ends directly: no path look-up.
        const Point_2D a = get_xy_unchecked(v);
        // The last vertex is reached here only when the path has a closing segment, which ends at
        // the first vertex.
        const Point_2D b = get_xy_unchecked(v == last ? start : v + 1);
        sum.add(straight_length(a.x, a.y, b.x, b.y));
    }
}

double Multi_path_impl::calculate_path_length_2D(int p) const
{
    return path_length(p);
}

double Multi_path_impl::calculate_length_2D() const
{
    // A clear bit means the cached length is current, and it is then returned without taking the
    // lock.
    if ((dirty_flags.load() & length_stale) == 0)
        return cached_length;
    Compensated_lanes sum;
    for (int p = 0; p < get_path_count(); ++p)
        add_path_lengths(p, sum);
    std::lock_guard<std::recursive_mutex> lock(Common::geometry_cache_mutex());
    // Tested again under the lock, since another reader may have stored the length during the
    // walk. The value is written before the bit is cleared, so whoever sees the bit clear finds
    // the length in place.
    if ((dirty_flags.load() & length_stale) != 0) {
        cached_length = sum.get();
        dirty_flags.fetch_and(~length_stale);
    }
    return cached_length;
}

double Multi_path_impl::calculate_length_to_vertex(int v) const
{
    if (v < 0 || v >= point_count)
        throw_invalid_call();
    Compensated_sum sum;
    for (int p = 0; p < get_path_count(); ++p) {
        const int start = get_path_start(p);
        const int end = start + get_path_segment_count(p);
        for (int s = start; s < end; ++s) {
            // The test comes before the addition, so the segment that starts at v stays out of the
            // sum.
            if (s == v)
                return sum.get();
            sum.add(segment_length(s));
        }
    }
    return sum.get();
}

// Walks forward from one vertex to the other and wraps past the end where the path allows it. In a
// closed path of 4 vertices, going from 2 to 1 adds segments 2, 3 and 0. Equal indices give 0, not
// the full length of the ring.
double Multi_path_impl::calculate_sub_length(int p, int from, int to) const
{
    const int size = get_path_size(p);
    if (from < 0 || from >= size || to < 0 || to >= size)
        throw_invalid_call();
    // This test also accepts a path without the closed mark, which is why wrap_ends looks at the
    // mark separately.
    const bool closed = is_closed_path(p);
    if (to < from && !closed)
        throw_invalid_argument("cannot iterate across an open path");
    const int start = get_path_start(p);
    // Wrapping past the last vertex of a path without the closed mark goes
    // nowhere: its first and last vertices coincide.
    const int wrap_ends = has_closed_flag(p) ? size : size - 1;
    Compensated_sum sum;
    // With 5 vertices, no closed mark and coinciding ends, wrap_ends is 4. Going from 3 to 1 adds
    // segments 3 and 0, and index 4 is stepped over because no segment starts there.
    for (int i = from; i != to; i = (i + 1) % size) {
        if (i < wrap_ends)
            sum.add(segment_length(start + i));
    }
    return sum.get();
}

// ---------------------------------------------------------------------------
// Areas and orientation

double Multi_path_impl::path_area(int p) const
{
    const int start = get_path_start(p);
    const int size = get_path_size(p);
    if (size == 0)
        return 0.0;
    // Heights are measured from the first vertex, which keeps the products small for a ring far
    // from the origin and so loses fewer digits.
    const double y0 = get_xy_unchecked(start).y;
    const int last = start + size - 1;
    Compensated_lanes sum;
    if (curve_count == 0) {
        add_straight_terms(position_stream().get_block_array(), start, last, has_closed_flag(p), sum,
            [y0](double ax, double ay, double bx, double by) { return straight_area_term(ax, ay, bx, by, y0); });
        return sum.get();
    }
    const int end = start + get_path_segment_count(p);
    Segment_buffer buffer;
    for (int v = start; v < end; ++v) {
        const Point_2D a = get_xy_unchecked(v);
        const Point_2D b = get_xy_unchecked(v == last ? start : v + 1);
        if (is_curve_segment(v)) {
            get_segment(v, buffer);
            // The same split as in straight_area_term: the curve's own part is taken from the
            // height of its start, and the rectangle from there down to y0 is added.
            sum.add(buffer.get()->calculate_area_term() + (b.x - a.x) * (a.y - y0));
        } else {
            sum.add(straight_area_term(a.x, a.y, b.x, b.y, y0));
        }
    }
    return sum.get();
}

// The total is signed. An outer ring of 100 with a hole of -20 gives 80. Anything but a polygon
// has area 0.
double Multi_path_impl::calculate_area_2D() const
{
    if (!is_polygon)
        return 0.0;
    update_path_areas();
    return cached_area;
}

double Multi_path_impl::calculate_ring_area_2D(int p) const
{
    if (!is_polygon)
        return 0.0;
    update_path_areas();
    return ring_areas->read(p);
}

// The areas and their total go in before the stale bit is cleared, because readers test that bit
// without a lock. Against other readers the caller must hold the cache lock, as update_path_areas
// does.
void Multi_path_impl::store_path_areas(std::shared_ptr<Attribute_stream_of_dbl> areas, double total) const
{
    ring_areas = std::move(areas);
    cached_area = total;
    dirty_flags.fetch_and(~ring_areas_stale);
}

// Changes no member and returns a newly built stream, which is what lets update_path_areas run it
// outside the lock.
std::shared_ptr<Attribute_stream_of_dbl> Multi_path_impl::compute_path_areas(double& total) const
{
    const int paths = get_path_count();
    auto areas = std::make_shared<Attribute_stream_of_dbl>(paths, 0.0);
    Compensated_sum sum;
    for (int p = 0; p < paths; ++p) {
        const double area = path_area(p);
        areas->write(p, area);
        sum.add(area);
    }
    total = sum.get();
    return areas;
}

// The areas are computed outside the lock, so readers of other geometries
// never wait for a long ring; a reader that stored them first wins.
void Multi_path_impl::update_path_areas() const
{
    if ((dirty_flags.load() & ring_areas_stale) == 0)
        return;
    double total = 0.0;
    auto areas = compute_path_areas(total);
    std::lock_guard<std::recursive_mutex> lock(Common::geometry_cache_mutex());
    if ((dirty_flags.load() & ring_areas_stale) == 0)
        return;
    store_path_areas(std::move(areas), total);
}

// For methods that modify the geometry: it takes no lock, so no other thread may be using the
// geometry meanwhile.
void Multi_path_impl::update_path_areas_unlocked()
{
    if ((dirty_flags.load() & ring_areas_stale) == 0)
        return;
    double total = 0.0;
    auto areas = compute_path_areas(total);
    store_path_areas(std::move(areas), total);
}

void Multi_path_impl::update_ring_flags()
{
    if ((dirty_flags.load() & ring_flags_stale) == 0)
        return;
    // The orientation is read off the sign of the areas, so these must be current first.
    update_path_areas_unlocked();
    const int paths = get_path_count();
    if (!path_flags || path_flags->get_size() < paths)
        path_flags = std::make_shared<Attribute_stream_of_int_8>(paths + 1, 0);
    for (int p = 0; p < paths; ++p) {
        const int flags = path_flags->read(p);
        // Only a positive area marks an exterior ring; a ring of zero area does not get the bit.
        // The other bits of the byte are carried over.
        path_flags->write(p, std::int8_t(ring_areas->read(p) > 0 ? flags | exterior_flag : flags & ~exterior_flag));
    }
    dirty_flags.fetch_and(~ring_flags_stale);
}

// The version for concurrent readers. The cache lock and the ring flags lock are taken one after
// the other and never held together here, so their order cannot cause a deadlock. Two readers may
// both get past the first test; they derive the same bits, so the later one finds nothing to
// change.
void Multi_path_impl::update_ring_flags_locked() const
{
    {
        std::lock_guard<std::recursive_mutex> lock(Common::geometry_cache_mutex());
        if ((dirty_flags.load() & ring_flags_stale) == 0)
            return;
    }
    update_path_areas();
    {
        // Other readers test the closed bits of these bytes meanwhile: the
        // bytes are rewritten atomically, and only where the orientation
        // changed.
        std::lock_guard<std::recursive_mutex> lock(Common::ring_flags_mutex());
        const int paths = get_path_count();
        for (int p = 0; p < paths; ++p) {
            const int flags = path_flags->read_shared(p);
            const int oriented = ring_areas->read(p) > 0 ? flags | exterior_flag : flags & ~exterior_flag;
            if (oriented != flags)
                path_flags->write_shared(p, std::int8_t(oriented));
        }
    }
    // The stale bit is cleared last, so a reader that sees it clear finds the orientation bits
    // already written.
    std::lock_guard<std::recursive_mutex> lock(Common::geometry_cache_mutex());
    dirty_flags.fetch_and(~ring_flags_stale);
}

int Multi_path_impl::get_exterior_ring_count() const
{
    if (!is_polygon)
        return 0;
    // Brought up to date before the lock below is taken, since this call takes both locks itself.
    update_ring_flags_locked();
    int rings = 0;
    std::lock_guard<std::recursive_mutex> lock(Common::ring_flags_mutex());
    for (int p = 0; p < get_path_count(); ++p)
        if ((path_flags->read(p) & exterior_flag) != 0)
            ++rings;
    return rings;
}

// ---------------------------------------------------------------------------
// Curve parameters

void Multi_path_impl::compact_curve_params_if_sparse()
{
    if (!curve_params || position_stream().get_size() >= curve_params->get_size())
        return;
    // Room the present curves may take before compacting pays. Three Béziers and two arcs allow
    // (36 + 60) / 2 = 48 numbers; a single Bézier would allow 6, which the floor raises to 10.
    // Small streams are therefore left alone.
    const int needed = std::max((12 * bezier_count + 30 * arc_count) / 2, 10);
    if (curve_params->get_size() <= needed)
        return;
    compact_curve_params();
}

// Copies the numbers still in use into a new stream in vertex order, closing the gaps left by
// removed curves. The old stream must live until the loop ends, because each curve is read from it
// at its old index.
void Multi_path_impl::compact_curve_params()
{
    auto compact = std::make_shared<Attribute_stream_of_dbl>(0);
    double numbers[Elliptic_arc::stored_form_size];
    int next = 0;
    for (int v = 0; v < point_count; ++v) {
        const int type = segment_type(v);
        if (type == line_segment)
            continue;
        const int size = type == bezier_segment ? Cubic_bezier::stored_form_size : Elliptic_arc::stored_form_size;
        curve_params->read_range_to_buffer(segment_param_index->read(v), size, numbers);
        compact->resize(next + size);
        compact->write_range_from_buffer(next, size, numbers);
        // Replaced only after the old index has served the read above.
        segment_param_index->write(v, next);
        next += size;
    }
    curve_params = compact;
    // The next curve to be stored goes right behind the last one kept.
    next_param_index = next;
}

} // namespace Vexa_runtimecore::Geometry
