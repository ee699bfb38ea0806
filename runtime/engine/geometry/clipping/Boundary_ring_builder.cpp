/*
 * Builds polygon rings by deciding for each path which one follows it, then walking those
 * successions until they close. Two kinds of successor are held in paths_: linked for an end off
 * the boundary, joined for an end on it. build stores the end positions first, then the links,
 * then the joins, and writes rings last, because each stage reads what earlier ones stored. A path
 * may be turned round to make a join possible; that is only a flag in its record, and the source
 * stays unchanged. A succession that breaks off or runs back into itself ends in an internal
 * error.
 */
#include "geometry/clipping/Boundary_ring_builder.h"

#include "geometry/clipping/walk_envelope_boundary.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

// A path end off the boundary continues with a later path starting at most
// this many widths of the rectangle away.
constexpr double link_threshold = 2.220446049250313e-15;

} // namespace

Boundary_ring_builder::Boundary_ring_builder(const Multi_path& source, const Envelope_2D& envelope)
    : source_(source)
{
    envelope_.assign_normalized(envelope);
}

// Matches the bounds by exact equality, with no tolerance, so a vertex one rounding step away from
// a side counts as off the boundary and gets -1.
double Boundary_ring_builder::position_of(int vertex) const
{
    const Point_2D xy = source_.get_xy(vertex);
    if (xy.x == envelope_.xmin || xy.x == envelope_.xmax || xy.y == envelope_.ymin || xy.y == envelope_.ymax)
        return envelope_.boundary_distance(xy);
    return -1;
}

std::shared_ptr<Polygon> Boundary_ring_builder::build(double densify_distance)
{
    const int n = source_.get_path_count();
    paths_.assign(std::size_t(n), Path_record());
    std::vector<Boundary_event> events;
    for (int p = 0; p < n; ++p) {
        const int first = source_.get_path_start(p);
        const int last = source_.get_path_end(p) - 1;
        Path_record& record = paths_[std::size_t(p)];
        record.start_position = position_of(first);
        record.end_position = position_of(last);
        // Two ends off the boundary are both -1 and so match as well. Since such paths add no
        // events, the two events of one path never share a position.
        if (record.start_position == record.end_position)
            continue;
        if (record.start_position != -1)
            events.push_back({ record.start_position, p, first, true });
        // Naming vertex last - 1 lets vertex and vertex + 1 give the segment at this end, just as
        // they do for a start.
        if (record.end_position != -1)
            events.push_back({ record.end_position, p, last - 1, false });
    }
    // Needs the positions of all paths, since the search looks at later ones as well as earlier
    // ones. It must precede the pairing, because turning a path round takes the paths linked to it
    // along.
    for (int p = 0; p < n; ++p) {
        const Path_record& record = paths_[std::size_t(p)];
        if (record.start_position != record.end_position && record.end_position == -1)
            link_off_boundary_end(p);
    }
    std::sort(events.begin(), events.end(),
        [this](const Boundary_event& a, const Boundary_event& b) { return compare_boundary_events(a, b) < 0; });
    pair_events(events);

    auto polygon = std::make_shared<Polygon>(source_.get_description());
    for (int p = 0; p < n; ++p) {
        Path_record& record = paths_[std::size_t(p)];
        if (record.emitted)
            continue;
        if (record.start_position == record.end_position && record.linked_from == -1) {
            // A ring by itself, without the vertex repeating its first.
            record.emitted = true;
            const int first = source_.get_path_start(p);
            int end = source_.get_path_end(p);
            // The count test protects a path of one vertex: with first 4 and end 5 the vertex
            // would be compared with itself and the path emptied.
            if (end - first > 1 && source_.get_xy(end - 1) == source_.get_xy(first))
                --end;
            Point point;
            for (int i = first; i < end; ++i) {
                source_.get_point(i, point);
                if (i == first)
                    polygon->start_path(point);
                else
                    polygon->line_to(point);
            }
            polygon->close_path_with_line();
            continue;
        }
        // Marks each path of the ring as emitted, so the loop passes over them later and the ring
        // is written once, beginning at its lowest-numbered path.
        emit_ring(*polygon, p, densify_distance);
    }
    return polygon;
}

int Boundary_ring_builder::compare_boundary_events(const Boundary_event& a, const Boundary_event& b) const
{
    if (a.position < b.position)
        return -1;
    if (a.position > b.position)
        return 1;
    // For events made by build this is an event compared with itself, which must count as equal
    // for the sort's ordering to be valid.
    if (a.path == b.path)
        return 0;
    // The direction in which each path leaves the point.
    const auto leaving = [this](const Boundary_event& e) {
        // The last segment of a path runs towards the boundary point, so it is negated: an end
        // segment from (2,5) to (0,5) gives (-2,0), and the path leaves the point along (2,0).
        const Point_2D along = source_.get_xy(e.vertex + 1) - source_.get_xy(e.vertex);
        return e.is_start ? along : Point_2D(-along.x, -along.y);
    };
    const Point_2D da = leaving(a);
    const Point_2D db = leaving(b);
    // On the left side the directions into the rectangle lie on both sides of the positive x axis,
    // where the angle order starts over. Negated, they fall into one unbroken range.
    if (a.position < envelope_.get_height())
        return -Point_2D::compare_by_angle(Point_2D(-da.x, -da.y), Point_2D(-db.x, -db.y));
    return Point_2D::compare_by_angle(da, db);
}

void Boundary_ring_builder::link_off_boundary_end(int path)
{
    const int n = int(paths_.size());
    const Point_2D end = source_.get_xy(source_.get_path_end(path) - 1);
    const auto take = [&](int next) {
        paths_[std::size_t(path)].linked = next;
        paths_[std::size_t(next)].linked_from = path;
    };
    int nearest = -1;
    double nearest_distance = std::numeric_limits<double>::infinity();
    // Visits path - 1 down to 0, then n - 1 down to path + 1. With three paths, path 2 looks at 1
    // and then 0.
    for (int k = (path + n - 1) % n; k != path; k = (k + n - 1) % n) {
        const Path_record& candidate = paths_[std::size_t(k)];
        // An earlier path is chosen by its positions alone, without measuring a distance: it must
        // start off the boundary and end on it. The first one met is taken.
        if (k < path) {
            if (candidate.start_position == -1 && candidate.end_position != -1) {
                take(k);
                return;
            }
            continue;
        }
        const Point_2D start = source_.get_xy(source_.get_path_start(k));
        const double distance = std::hypot(start.x - end.x, start.y - end.y);
        if (distance == 0.0) {
            take(k);
            return;
        }
        if (distance < nearest_distance) {
            nearest = k;
            nearest_distance = distance;
        }
    }
    // Throws when no later path came close enough. For a rectangle 100 wide the gap must stay
    // below about 2.2e-13.
    if (nearest == -1 || !(nearest_distance < link_threshold * envelope_.get_width()))
        throw_internal_error();
    take(nearest);
}

void Boundary_ring_builder::pair_events(std::vector<Boundary_event>& events)
{
    const int m = int(events.size());
    if (m == 0)
        return;
    int lowest = 0;
    int i = m - 1;
    if (events[0].is_start) {
        // Across the end of the perimeter: from the last event round to the
        // first.
        join(events[std::size_t(m - 1)], events[0]);
        lowest = 1;
        i = m - 2;
    }
    // Runs from the highest pair down. Four events beginning with an end give the pairs (2,3) and
    // (0,1); beginning with a start they give (3,0) and (1,2).
    for (; i - 1 >= lowest; i -= 2)
        join(events[std::size_t(i - 1)], events[std::size_t(i)]);
}

// The event keeps the direction the path has in the source, so a reversed path swaps the meaning
// of its two events.
bool Boundary_ring_builder::event_is_start(const Boundary_event& event) const
{
    return event.is_start != paths_[std::size_t(event.path)].reversed;
}

void Boundary_ring_builder::join(const Boundary_event& earlier, const Boundary_event& later)
{
    // Every join runs from a path end to a path start: a pair of one kind,
    // or in the wrong order, turns chains round first.
    if (event_is_start(earlier) && !reverse_chain(earlier.path))
        throw_internal_error();
    if (!event_is_start(later) && !reverse_chain(later.path))
        throw_internal_error();
    // Tested again because turning the later chain would also turn the earlier event back if both
    // lay on one chain.
    if (event_is_start(earlier) || !event_is_start(later))
        throw_internal_error();
    paths_[std::size_t(earlier.path)].joined = later.path;
}

bool Boundary_ring_builder::reverse_chain(int path)
{
    int head = path;
    // Goes back to the first path of the chain. If the links form a loop, the second condition
    // stops the walk before it comes round to the path again.
    while (paths_[std::size_t(head)].linked_from != -1 && paths_[std::size_t(head)].linked_from != path)
        head = paths_[std::size_t(head)].linked_from;
    std::vector<int> chain;
    for (int p = head; p != -1; p = paths_[std::size_t(p)].linked) {
        chain.push_back(p);
        if (paths_[std::size_t(p)].linked == head)
            break;
    }
    // All paths are checked before one is changed, so a false result leaves the records as they
    // were. A join counts whether it leaves the path or arrives at it.
    for (const int p : chain) {
        if (paths_[std::size_t(p)].joined != -1)
            return false;
        for (const Path_record& other : paths_)
            if (other.joined == p)
                return false;
    }
    for (const int p : chain) {
        Path_record& record = paths_[std::size_t(p)];
        record.reversed = !record.reversed;
        // A link from A to B becomes one from B to A, which keeps the chain connected when it is
        // read backwards.
        std::swap(record.linked, record.linked_from);
    }
    return true;
}

int Boundary_ring_builder::effective_first_vertex(int path) const
{
    return paths_[std::size_t(path)].reversed ? source_.get_path_end(path) - 1 : source_.get_path_start(path);
}

bool Boundary_ring_builder::effective_end_on_boundary(int path) const
{
    const Path_record& record = paths_[std::size_t(path)];
    return (record.reversed ? record.start_position : record.end_position) != -1;
}

void Boundary_ring_builder::append_path(Polygon& polygon, int path, bool& started) const
{
    const int first = source_.get_path_start(path);
    const int end = source_.get_path_end(path);
    const bool reversed = paths_[std::size_t(path)].reversed;
    Point point;
    for (int k = 0; k < end - first; ++k) {
        // With first 5 and end 8, a reversed path is read as 7, 6, 5.
        const int i = reversed ? end - 1 - k : first + k;
        source_.get_point(i, point);
        if (!started) {
            polygon.start_path(point);
            started = true;
            continue;
        }
        // A path continuing another starts where that one ended.
        const int last = polygon.get_point_count() - 1;
        // Limited to the path's first vertex, so equal neighbours inside a path are kept.
        if (k == 0 && polygon.get_xy(last) == point.get_xy())
            continue;
        polygon.line_to(point);
    }
}

void Boundary_ring_builder::emit_ring(Polygon& polygon, int first, double densify_distance)
{
    bool started = false;
    int path = first;
    do {
        Path_record& record = paths_[std::size_t(path)];
        // Stops a succession that comes back to a path other than the first, which would otherwise
        // go round for ever.
        if (record.emitted)
            throw_internal_error();
        append_path(polygon, path, started);
        record.emitted = true;
        int next;
        if (effective_end_on_boundary(path)) {
            next = record.joined;
            if (next == -1)
                throw_internal_error();
            // The walk starts at the vertex just written, so it has to run before the next path is
            // appended.
            const Point_2D from = polygon.get_xy(polygon.get_point_count() - 1);
            walk_envelope_boundary(polygon, envelope_, true, from, source_.get_xy(effective_first_vertex(next)),
                densify_distance);
        } else {
            next = record.linked;
            if (next == -1)
                throw_internal_error();
        }
        path = next;
    } while (path != first);
    // Back at the first path through a link, the last vertex repeats the
    // ring's first.
    const int p = polygon.get_path_count() - 1;
    const int start = polygon.get_path_start(p);
    const int last = polygon.get_path_end(p) - 1;
    if (last > start && polygon.get_xy(last) == polygon.get_xy(start))
        polygon.remove_point(p, last - start);
    polygon.close_path_with_line();
}

} // namespace Vexa_runtimecore::Geometry
