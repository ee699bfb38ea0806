#include "geometry/topology/segment_separation.h"

#include "geometry/base/Geometry_type.h"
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

// Ascending xmin. The boxes go into as many buckets as there are boxes over
// the range of xmin, each bucket sorted on its own: evenly spread boxes land
// a few to a bucket. Only the order by xmin matters to the scan below, not
// the order of ties.
void sort_by_xmin(std::vector<Grown_box>& boxes)
{
    const auto by_xmin = [](const Grown_box& a, const Grown_box& b) { return a.xmin < b.xmin; };
    const std::size_t n = boxes.size();
    if (n <= 32) {
        std::sort(boxes.begin(), boxes.end(), by_xmin);
        return;
    }
    double low = boxes[0].xmin;
    double high = low;
    for (const Grown_box& box : boxes) {
        low = std::min(low, box.xmin);
        high = std::max(high, box.xmin);
    }
    const double width = (high - low) / double(n);
    if (!(width > 0.0) || !std::isfinite(width)) {
        std::sort(boxes.begin(), boxes.end(), by_xmin);
        return;
    }
    std::vector<std::size_t> bucket(n);
    std::vector<std::size_t> ends(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        bucket[i] = std::min(std::size_t((boxes[i].xmin - low) / width), n - 1);
        ++ends[bucket[i] + 1];
    }
    for (std::size_t b = 0; b < n; ++b)
        ends[b + 1] += ends[b];
    std::vector<Grown_box> sorted(n);
    std::vector<std::size_t> fill(ends.begin(), ends.end() - 1);
    for (std::size_t i = 0; i < n; ++i)
        sorted[fill[bucket[i]]++] = boxes[i];
    for (std::size_t b = 0; b < n; ++b)
        if (ends[b + 1] - ends[b] > 1)
            std::sort(sorted.begin() + std::ptrdiff_t(ends[b]), sorted.begin() + std::ptrdiff_t(ends[b + 1]), by_xmin);
    boxes.swap(sorted);
}

// Two neighbours u, v and v, w, as the sweep compares them at v.
bool neighbours_apart(const Point_2D& u, const Point_2D& v, const Point_2D& w, double reach2)
{
    return passes_through(u, v, w) || (off_line(u, v, w, reach2) && off_line(v, w, u, reach2));
}

bool pair_apart(
    const std::vector<Point_2D>& xy, const Segment_ends& a, const Segment_ends& b, double reach2, bool touching_ends)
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
        return neighbours_apart(u, v, w, reach2);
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

// A half-plane n . c <= h of candidate centres.
struct Half_plane
{
    Point_2D n;
    double h;
};

// A point of every half-plane, found by the randomised incremental linear
// program (Seidel's) that pushes it as far as it goes in one direction;
// false when the incremental solution finds none. The first four
// half-planes must bound the plane, so that every line meets them in a
// bounded interval. Its rounding only costs the proof that uses it: the
// point found is checked on its own.
bool common_point(const std::vector<Half_plane>& planes, Point_2D& c)
{
    const Point_2D direction(1.0, 0.6180339887498949);
    const auto inside = [&](const Half_plane& p, const Point_2D& q) {
        return p.n.x * q.x + p.n.y * q.y <= p.h + 1e-12 * std::fabs(p.h);
    };
    // The corner of the bounding four farthest along the direction.
    c = Point_2D(planes[0].h / planes[0].n.x, planes[2].h / planes[2].n.y);
    for (std::size_t i = 4; i < planes.size(); ++i) {
        const Half_plane& p = planes[i];
        if (inside(p, c))
            continue;
        const double length2 = p.n.x * p.n.x + p.n.y * p.n.y;
        if (!(length2 > 0.0))
            return false;
        const Point_2D origin(p.n.x * p.h / length2, p.n.y * p.h / length2);
        const Point_2D along(-p.n.y, p.n.x);
        double low = -INFINITY;
        double high = INFINITY;
        for (std::size_t j = 0; j < i; ++j) {
            const Half_plane& q = planes[j];
            const double rate = q.n.x * along.x + q.n.y * along.y;
            const double room = q.h - (q.n.x * origin.x + q.n.y * origin.y);
            if (rate > 0.0)
                high = std::min(high, room / rate);
            else if (rate < 0.0)
                low = std::max(low, room / rate);
            else if (room < 0.0)
                return false;
        }
        if (!(low <= high) || !std::isfinite(low) || !std::isfinite(high))
            return false;
        const double t = direction.x * along.x + direction.y * along.y > 0.0 ? high : low;
        c = Point_2D(origin.x + t * along.x, origin.y + t * along.y);
    }
    return true;
}

double distance_to_segment(const Point_2D& p, const Point_2D& a, const Point_2D& b)
{
    const Point_2D d = b - a;
    const double length2 = dot(d, d);
    const double t = length2 > 0.0 ? std::min(1.0, std::max(0.0, dot(p - a, d) / length2)) : 0.0;
    const Point_2D q(a.x + t * d.x - p.x, a.y + t * d.y - p.y);
    return std::sqrt(dot(q, q));
}

} // namespace

bool segments_clearly_apart(
    const std::vector<Point_2D>& xy, const std::vector<Segment_ends>& segments, double reach, bool touching_ends)
{
    if (!(reach >= 0.0) || !std::isfinite(reach))
        return false;
    const double half = 0.5 * reach;
    std::vector<Grown_box> boxes;
    boxes.reserve(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Point_2D& p = xy[std::size_t(segments[i].from)];
        const Point_2D& q = xy[std::size_t(segments[i].to)];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y))
            return false;
        boxes.push_back({ std::min(p.x, q.x) - half, std::max(p.x, q.x) + half, std::min(p.y, q.y) - half,
            std::max(p.y, q.y) + half, int(i) });
    }
    sort_by_xmin(boxes);
    // Plainly apart shapes have few boxes meeting (neighbours, mostly); many
    // more are left to the sweep, which handles them in n log n.
    std::size_t budget = 8 * segments.size() + 16;
    const double reach2 = reach * reach;
    // Boxes stacked across the scan's direction (a dense zigzag standing
    // upright) overlap in x by the hundred without meeting: the scan over
    // them is held to a few times what the sweep would spend.
    std::size_t visits = std::size_t(4.0 * double(boxes.size()) * std::log2(double(boxes.size()) + 2.0)) + 1024;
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
            if (!pair_apart(
                    xy, segments[std::size_t(a.segment)], segments[std::size_t(b.segment)], reach2, touching_ends))
                return false;
        }
    }
    return true;
}

bool star_ring_clearly_apart(const std::vector<Point_2D>& ring, double reach)
{
    const std::size_t n = ring.size();
    if (n < 3 || !(reach >= 0.0) || !std::isfinite(reach))
        return false;
    double xmin = INFINITY;
    double xmax = -INFINITY;
    double ymin = INFINITY;
    double ymax = -INFINITY;
    for (const Point_2D& p : ring) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    // Worked relative to the middle, so that the products below keep the
    // digits of the ring's size rather than of its place.
    const Point_2D middle((xmin + xmax) / 2.0, (ymin + ymax) / 2.0);
    std::vector<Point_2D> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = ring[i] - middle;
    const double size = std::max(xmax - xmin, ymax - ymin);
    if (!(size > 0.0))
        return false;

    // Centres that see every edge turn clockwise, at least margin from
    // its line: cross(a - c, b - c) = cross(a, b) + cross(b - a, c) <= -margin |b - a|.
    // The candidate sets of several margins are tried, widest first, so
    // that the centre found keeps its distance from the edges.
    std::vector<Half_plane> planes;
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    // A fixed shuffle: the linear program's expected linear time needs the
    // edges in random order, the same on every run.
    unsigned state = 0x9E3779B9u;
    for (std::size_t i = n - 1; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        std::swap(order[i], order[state % (i + 1)]);
    }
    Point_2D c;
    bool found = false;
    for (double margin = 0.25 * size; !found && margin > 1e-6 * size; margin *= 0.2) {
        planes.clear();
        planes.push_back({ Point_2D(1.0, 0.0), size });
        planes.push_back({ Point_2D(-1.0, 0.0), size });
        planes.push_back({ Point_2D(0.0, 1.0), size });
        planes.push_back({ Point_2D(0.0, -1.0), size });
        for (const std::size_t i : order) {
            const Point_2D& a = v[i];
            const Point_2D& b = v[(i + 1) % n];
            const Point_2D d = b - a;
            planes.push_back({ Point_2D(-d.y, d.x), -cross(a, b) - margin * std::sqrt(dot(d, d)) });
        }
        found = common_point(planes, c);
    }
    if (!found)
        return false;

    // The proof, from the centre alone: every vertex seen from c turns
    // clockwise from the one before, the turns adding up to one round, so
    // each segment keeps to its own wedge of the rounds. Two segments that
    // are not neighbours have a whole wedge between them on either side,
    // so their points are at least the narrowest wedge's angle apart as
    // seen from c, and they lie no nearer c than rho: they are at least
    // rho sin(min(angle, pi/2)) apart.
    double turn = 0.0;
    double narrowest = INFINITY;
    double rho = INFINITY;
    for (std::size_t i = 0; i < n; ++i) {
        const Point_2D a = v[i] - c;
        const Point_2D b = v[(i + 1) % n] - c;
        const double cr = cross(a, b);
        if (!(cr < -1e-9 * std::sqrt(dot(a, a) * dot(b, b))))
            return false;
        const double angle = std::atan2(-cr, dot(a, b));
        turn += angle;
        narrowest = std::min(narrowest, angle);
        rho = std::min(rho, distance_to_segment(c, v[i], v[(i + 1) % n]));
    }
    constexpr double two_pi = 6.283185307179586;
    if (!(std::fabs(turn - two_pi) < 1.0))
        return false;
    const double apart = rho * std::sin(std::min(narrowest, two_pi / 4.0));
    // Half as much again for the rounding of the centre's view.
    if (!(apart > 1.5 * reach))
        return false;
    const double reach2 = reach * reach;
    for (std::size_t i = 0; i < n; ++i)
        if (!neighbours_apart(ring[i], ring[(i + 1) % n], ring[(i + 2) % n], reach2))
            return false;
    return true;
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

bool crack_test_ruled_out(const Edit_shape& shape, double tolerance)
{
    if (shape.has_segment_store())
        return false;
    std::vector<Point_2D> xy;
    std::vector<Segment_ends> segments;
    segments.reserve(std::size_t(shape.get_total_point_count()));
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
    // Half as much again as the comparator's reach covers the rounding of
    // both tests, as for the simplicity test of simplify.
    return segments_clearly_apart(xy, segments, 1.5 * Sweep_comparator::reach * tolerance, true);
}

} // namespace Vexa_runtimecore::Geometry
