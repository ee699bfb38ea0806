#include "geometry/topology/segment_separation.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/index/Bucket_sort.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Sweep_comparator.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// A segment's box grown by half the reach on every side: two such boxes
// apart leave a gap wider than the reach between their segments.
struct Grown_box
{
    double xmin;
    double xmax;
    double ymin;
    double ymax;
    int segment;
};

double cross(const Point_2D& a, const Point_2D& b)
{
    return a.x * b.y - a.y * b.x;
}

double dot(const Point_2D& a, const Point_2D& b)
{
    return a.x * b.x + a.y * b.y;
}

// Whether r and s lie on one side of the line through p and q, both farther
// than the reach from it, or both beyond one end of p, q along it, farther
// than the reach. Squared distances are compared, so no root is taken; a
// NaN or a segment of no length never passes.
bool apart_along_axes_of(const Point_2D& p, const Point_2D& q, const Point_2D& r, const Point_2D& s, double reach2)
{
    const Point_2D d = q - p;
    const double length2 = dot(d, d);
    const double limit = reach2 * length2;
    const double cr = cross(d, r - p);
    const double cs = cross(d, s - p);
    if (((cr > 0.0 && cs > 0.0) || (cr < 0.0 && cs < 0.0)) && cr * cr > limit && cs * cs > limit)
        return true;
    const double tr = dot(d, r - p);
    const double ts = dot(d, s - p);
    if (tr < 0.0 && ts < 0.0 && tr * tr > limit && ts * ts > limit)
        return true;
    const double ur = tr - length2;
    const double us = ts - length2;
    return ur > 0.0 && us > 0.0 && ur * ur > limit && us * us > limit;
}

// Whether r lies farther than the reach from the line through p and q.
bool off_line(const Point_2D& p, const Point_2D& q, const Point_2D& r, double reach2)
{
    const Point_2D d = q - p;
    const double c = cross(d, r - p);
    return c * c > reach2 * dot(d, d);
}

// The sweep's vertex orders: bottom up (y, then x), and left to right for
// its pass with x and y swapped.
bool after_bottom_up(const Point_2D& a, const Point_2D& b)
{
    return a.y > b.y || (a.y == b.y && a.x > b.x);
}

bool after_left_to_right(const Point_2D& a, const Point_2D& b)
{
    return a.x > b.x || (a.x == b.x && a.y > b.y);
}

// Whether the path climbs through v in both orders: the segment arriving
// there leaves the sweep before the one leaving is put in, so the two are
// never compared.
bool passes_through(const Point_2D& u, const Point_2D& v, const Point_2D& w)
{
    const bool bottom_up
        = (after_bottom_up(v, u) && after_bottom_up(w, v)) || (after_bottom_up(u, v) && after_bottom_up(v, w));
    const bool left_to_right = (after_left_to_right(v, u) && after_left_to_right(w, v))
        || (after_left_to_right(u, v) && after_left_to_right(v, w));
    return bottom_up && left_to_right;
}

// Ascending xmin; only the order by xmin matters to the scan below, not the
// order of ties.
void sort_by_xmin(std::vector<Grown_box>& boxes)
{
    Bucket_sort().sort(
        boxes.data(), int(boxes.size()), [](const Grown_box& box) { return box.xmin; },
        [](const Grown_box& a, const Grown_box& b) { return a.xmin < b.xmin; });
}

bool pair_apart(const std::vector<Point_2D>& xy, const Segment_ends& a, const Segment_ends& b, double reach2,
    bool touching_ends, bool continuing_neighbours)
{
    const bool a_then_b = a.to == b.from;
    const bool b_then_a = b.to == a.from;
    if (a_then_b && b_then_a)
        return false;
    if (a_then_b || b_then_a) {
        const Segment_ends& in = a_then_b ? a : b;
        const Segment_ends& out = a_then_b ? b : a;
        const Point_2D& u = xy[std::size_t(in.from)];
        const Point_2D& v = xy[std::size_t(in.to)];
        const Point_2D& w = xy[std::size_t(out.to)];
        return neighbours_apart(u, v, w, reach2) || (continuing_neighbours && neighbours_continue(u, v, w, reach2));
    }
    if (a.from == b.from || a.to == b.to)
        return false;
    const Point_2D& p = xy[std::size_t(a.from)];
    const Point_2D& q = xy[std::size_t(a.to)];
    const Point_2D& r = xy[std::size_t(b.from)];
    const Point_2D& s = xy[std::size_t(b.to)];
    if (touching_ends) {
        // Two vertices at one position, as a crack leaves them where it
        // split a crossing: the sweep takes out every segment ending there
        // before it puts in those starting there, so it compares the two
        // only from their common end, where the far end of each is weighed
        // against the other's line, as for neighbours on a path.
        const bool pr = p == r;
        const bool ps = p == s;
        const bool qr = q == r;
        const bool qs = q == s;
        if ((pr && qs) || (ps && qr))
            return false;
        if (pr)
            return off_line(p, q, s, reach2) && off_line(p, s, q, reach2);
        if (ps)
            return off_line(p, q, r, reach2) && off_line(p, r, q, reach2);
        if (qr)
            return off_line(q, p, s, reach2) && off_line(q, s, p, reach2);
        if (qs)
            return off_line(q, p, r, reach2) && off_line(q, r, p, reach2);
    }
    return apart_along_axes_of(p, q, r, s, reach2) || apart_along_axes_of(r, s, p, q, reach2);
}

// The grown boxes of the segments, in their order; with across, x and y
// trade places in every box. Empty when a coordinate is not finite.
std::vector<Grown_box> grown_boxes(
    const std::vector<Point_2D>& xy, const std::vector<Segment_ends>& segments, double reach, bool across)
{
    const double half = 0.5 * reach;
    // Written in place: a push per box cost as much as the box.
    std::vector<Grown_box> boxes(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Point_2D& p = xy[std::size_t(segments[i].from)];
        const Point_2D& q = xy[std::size_t(segments[i].to)];
        // c - c is zero for every finite c and NaN for the rest.
        if ((p.x - p.x) + (p.y - p.y) + (q.x - q.x) + (q.y - q.y) != 0.0)
            return {};
        const double x0 = std::min(p.x, q.x) - half;
        const double x1 = std::max(p.x, q.x) + half;
        const double y0 = std::min(p.y, q.y) - half;
        const double y1 = std::max(p.y, q.y) + half;
        boxes[i] = across ? Grown_box { y0, y1, x0, x1, int(i) } : Grown_box { x0, x1, y0, y1, int(i) };
    }
    return boxes;
}

// The pairs of boxes that meet, boxes sorted by xmin, each weighed by
// pair_apart; false at the first pair not apart or past the budgets.
bool boxes_clearly_apart(const std::vector<Point_2D>& xy, const std::vector<Segment_ends>& segments,
    const std::vector<Grown_box>& boxes, double reach, bool touching_ends, bool continuing_neighbours)
{
    // Plainly apart shapes have few boxes meeting (neighbours, mostly); many
    // more are left to the sweep, which handles them in n log n.
    std::size_t budget = 8 * segments.size() + 16;
    const double reach2 = reach * reach;
    // Boxes stacked across the scan's direction (a dense zigzag standing
    // upright) overlap in x by the hundred without meeting: the scan over
    // them is held to 8 n log n visits: a visit costs a few instructions, a
    // segment of the sweep some thousands, so even at the cap the scan costs
    // a fraction of the sweep it saves. Shapes of ten thousand segments that
    // crack and cluster leaves apart need about twice 4 n log n.
    std::size_t visits = std::size_t(8.0 * double(boxes.size()) * std::log2(double(boxes.size()) + 2.0)) + 1024;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Grown_box& a = boxes[i];
        for (std::size_t j = i + 1; j < boxes.size() && boxes[j].xmin <= a.xmax; ++j) {
            if (visits-- == 0)
                return false;
            const Grown_box& b = boxes[j];
            // One test, not two: most boxes met in x miss in y, on either
            // side at random, and two such branches cost more than the scan.
            if ((b.ymin > a.ymax) | (b.ymax < a.ymin))
                continue;
            if (budget-- == 0)
                return false;
            if (!pair_apart(xy, segments[std::size_t(a.segment)], segments[std::size_t(b.segment)], reach2,
                    touching_ends, continuing_neighbours))
                return false;
        }
    }
    return true;
}

bool reach_usable(double reach)
{
    return reach >= 0.0 && std::isfinite(reach);
}

} // namespace

bool neighbours_apart(const Point_2D& u, const Point_2D& v, const Point_2D& w, double reach2)
{
    return passes_through(u, v, w) || (off_line(u, v, w, reach2) && off_line(v, w, u, reach2));
}

bool neighbours_continue(const Point_2D& u, const Point_2D& v, const Point_2D& w, double reach2)
{
    const Point_2D back = u - v;
    const Point_2D ahead = w - v;
    return dot(back, ahead) < 0.0 && dot(back, back) > reach2 && dot(ahead, ahead) > reach2;
}

bool segments_clearly_apart(const std::vector<Point_2D>& xy, const std::vector<Segment_ends>& segments, double reach,
    bool touching_ends, bool continuing_neighbours)
{
    if (!reach_usable(reach))
        return false;
    std::vector<Grown_box> boxes = grown_boxes(xy, segments, reach, false);
    if (boxes.size() != segments.size())
        return false;
    sort_by_xmin(boxes);
    return boxes_clearly_apart(xy, segments, boxes, reach, touching_ends, continuing_neighbours);
}

bool rising_segments_clearly_apart(const std::vector<Point_2D>& xy, const std::vector<Segment_ends>& segments,
    double reach, bool touching_ends, bool continuing_neighbours)
{
    if (!reach_usable(reach))
        return false;
    // Their lower ends' order is the order of the boxes' bottoms: the scan
    // runs up the y axis with no sort.
    const std::vector<Grown_box> boxes = grown_boxes(xy, segments, reach, true);
    if (boxes.size() != segments.size())
        return false;
    return boxes_clearly_apart(xy, segments, boxes, reach, touching_ends, continuing_neighbours);
}

bool vertices_clearly_apart(const std::vector<Point_2D>& xy, double distance)
{
    if (!(distance >= 0.0) || !std::isfinite(distance))
        return false;
    const double distance2 = distance * distance;
    const auto apart = [distance2](const Point_2D& a, const Point_2D& b) {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        return dx * dx + dy * dy > distance2;
    };
    for (const Point_2D& p : xy)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    // A few positions are compared pair by pair, without the sorted copy.
    if (xy.size() <= 16) {
        for (std::size_t i = 0; i < xy.size(); ++i)
            for (std::size_t j = i + 1; j < xy.size(); ++j)
                if (!apart(xy[i], xy[j]))
                    return false;
        return true;
    }
    std::vector<Point_2D> sorted(xy);
    std::sort(sorted.begin(), sorted.end(), [](const Point_2D& a, const Point_2D& b) { return a.y < b.y; });
    // Two positions that close lie within the distance in y, so within
    // the window that follows the lower of them in the sorted order.
    for (std::size_t i = 0; i < sorted.size(); ++i)
        for (std::size_t j = i + 1; j < sorted.size() && sorted[j].y - sorted[i].y <= distance; ++j)
            if (!apart(sorted[i], sorted[j]))
                return false;
    return true;
}

bool crack_test_ruled_out(const Edit_shape& shape, double tolerance, const std::vector<int>* sorted_vertices)
{
    if (shape.has_segment_store())
        return false;
    // Half as much again as the comparator's reach covers the rounding of
    // both tests, as for the simplicity test of simplify. The cracker's
    // sweep compares two neighbours only where their shared vertex is the
    // lowest or highest of the three, and then flags them only when a far
    // end lies within the tolerance of the other segment: a side the crack
    // split at a vertex rounded off it, bent by 1e-17, passes so.
    const double reach = 1.5 * Sweep_comparator::reach * tolerance;
    const std::size_t count = std::size_t(shape.get_total_point_count());
    if (sorted_vertices && sorted_vertices->size() == count) {
        // Every vertex bottom up: each segment, listed at its lower end,
        // comes in the order of its box's bottom.
        std::vector<Point_2D> xy(count);
        std::vector<int> rank(count);
        for (std::size_t i = 0; i < count; ++i) {
            const int v = (*sorted_vertices)[i];
            const std::size_t slot = std::size_t(shape.get_vertex_index(v));
            // A slot past the count: leave it to the path walk below.
            if (slot >= count)
                return crack_test_ruled_out(shape, tolerance);
            xy[slot] = shape.get_xy(v);
            rank[slot] = int(i);
        }
        std::vector<Segment_ends> segments;
        segments.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const int v = (*sorted_vertices)[i];
            const int slot = shape.get_vertex_index(v);
            const int prev = shape.get_prev_vertex(v);
            const int next = shape.get_next_vertex(v);
            if (prev != -1 && rank[std::size_t(shape.get_vertex_index(prev))] > int(i))
                segments.push_back({ shape.get_vertex_index(prev), slot });
            // A closed path of one vertex: its segment starts and ends here.
            if (next == v || (next != -1 && rank[std::size_t(shape.get_vertex_index(next))] > int(i)))
                segments.push_back({ slot, shape.get_vertex_index(next) });
        }
        return rising_segments_clearly_apart(xy, segments, reach, true, true);
    }
    // Sized for the vertices at once: most slots lie below their count, and
    // growing by doubling from nothing copied the positions over and over.
    std::vector<Point_2D> xy(count);
    std::vector<Segment_ends> segments;
    segments.reserve(count);
    for (int g = shape.get_first_geometry(); g != -1; g = shape.get_next_geometry(g)) {
        if ((shape.get_geometry_type(g) & Geometry_kind::multi_path) == 0)
            continue;
        for (int path = shape.get_first_path(g); path != -1; path = shape.get_next_path(path)) {
            int v = shape.get_first_vertex(path);
            for (int i = 0, n = shape.get_path_size(path); i < n; ++i, v = shape.get_next_vertex(v)) {
                // Vertices by their slots: two segments share a slot only
                // where they are neighbours on a path. The next vertex is on
                // the same path, so its position is written too.
                const int slot = shape.get_vertex_index(v);
                if (std::size_t(slot) >= xy.size())
                    xy.resize(std::max(std::size_t(slot) + 1, 2 * xy.size()));
                xy[std::size_t(slot)] = shape.get_xy(v);
                const int next = shape.get_next_vertex(v);
                if (next != -1)
                    segments.push_back({ slot, shape.get_vertex_index(next) });
            }
        }
    }
    return segments_clearly_apart(xy, segments, reach, true, true);
}

} // namespace Vexa_runtimecore::Geometry
