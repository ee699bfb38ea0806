/*
 * Proves or refutes cheaply that the segments of one closed ring keep their distance. Each segment
 * gets a grown box, the boxes are sorted by left edge, and a scan to the right picks out the pairs
 * whose boxes meet. Only those pairs are measured, neighbours by neighbours_apart and the rest by
 * segments_farther_than. Two counters bound the work, and running out of either gives undecided
 * rather than a verdict.
 */
#include "geometry/topology/ring_segment_separation.h"

#include "geometry/index/Bucket_sort.h"
#include "geometry/index/sort_monotone_runs.h"
#include "geometry/topology/segment_separation.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// Runs few enough that merging them beats the bucket sort.
constexpr int monotone_runs = 8;

// A segment's box grown by half the reach on every side.
struct Ring_box
{
    double xmin;
    double xmax;
    double ymin;
    double ymax;
    int segment;
};

// Twice the signed area of triangle a, b, p: positive with p left of the direction a to b,
// negative to the right, zero on the line.
double side(const Point_2D& a, const Point_2D& b, const Point_2D& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

} // namespace

double squared_distance_to_segment(const Point_2D& p, const Point_2D& a, const Point_2D& b)
{
    const Point_2D d = b - a;
    const double length2 = d.x * d.x + d.y * d.y;
    // The clamp holds the nearest point between the ends. For a (0, 0), b (4, 0) and p (6, 3), 24
    // / 16 = 1.5 becomes 1, so b is nearest and the result is 4 + 9 = 13.
    const double t = length2 > 0.0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length2, 0.0, 1.0) : 0.0;
    const double ex = a.x + t * d.x - p.x;
    const double ey = a.y + t * d.y - p.y;
    return ex * ex + ey * ey;
}

bool segments_farther_than(const Point_2D& p, const Point_2D& q, const Point_2D& r, const Point_2D& s, double reach2)
{
    const double pr = side(p, q, r);
    const double ps = side(p, q, s);
    const double rp = side(r, s, p);
    const double rq = side(r, s, q);
    if (((pr < 0.0 && ps > 0.0) || (pr > 0.0 && ps < 0.0)) && ((rp < 0.0 && rq > 0.0) || (rp > 0.0 && rq < 0.0)))
        return false;
    // Segments that do not cross are nearest at an end of one of them, so four distances settle
    // it. Touching or collinear overlapping segments have a zero side, pass the crossing test and
    // are left to these.
    return squared_distance_to_segment(p, r, s) > reach2 && squared_distance_to_segment(q, r, s) > reach2
        && squared_distance_to_segment(r, p, q) > reach2 && squared_distance_to_segment(s, p, q) > reach2;
}

Ring_scan ring_segments_clearly_apart(
    const std::vector<Point_2D>& ring, double reach, double neighbour_reach, double max_visits)
{
    const int n = int(ring.size());
    // Written as negated comparisons so that a NaN reach is turned away too.
    if (n < 3 || !(reach >= 0.0) || !std::isfinite(reach) || !(neighbour_reach >= 0.0))
        return Ring_scan::undecided;
    const double half = 0.5 * reach;
    std::vector<Ring_box> boxes(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Point_2D& p = ring[std::size_t(i)];
        const Point_2D& q = ring[std::size_t(i + 1 == n ? 0 : i + 1)];
        // Testing p alone is enough: each vertex is p once, and no box is used before the loop has
        // ended.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return Ring_scan::undecided;
        boxes[std::size_t(i)] = { std::min(p.x, q.x) - half, std::max(p.x, q.x) + half, std::min(p.y, q.y) - half,
            std::max(p.y, q.y) + half, i };
    }
    // Only the order by xmin matters to the verdict of a full scan: the
    // pairs it weighs are the same whichever way ties fall. An outline's
    // boxes along the ring mostly rise or fall in x for long stretches.
    const auto xmin_of = [](const Ring_box& box) { return box.xmin; };
    if (!sort_monotone_runs(boxes.data(), n, xmin_of, monotone_runs))
        Bucket_sort().sort(
            boxes.data(), n, xmin_of, [](const Ring_box& a, const Ring_box& b) { return a.xmin < b.xmin; });
    const double reach2 = reach * reach;
    const double neighbour_reach2 = neighbour_reach * neighbour_reach;
    const auto at = [&](int i) -> const Point_2D& { return ring[std::size_t(i >= n ? i - n : i)]; };
    // Neighbours on the ring by their segments' indices: b follows a.
    const auto follows = [n](int a, int b) { return b == (a + 1 == n ? 0 : a + 1); };
    // Counts pairs whose boxes meet, while visits also counts those overlapping in x alone. A ring
    // of 100 segments may measure 816 pairs.
    std::size_t budget = 8 * std::size_t(n) + 16;
    double visits = max_visits;
    for (int i = 0; i < n; ++i) {
        const Ring_box& a = boxes[std::size_t(i)];
        for (int j = i + 1; j < n && boxes[std::size_t(j)].xmin <= a.xmax; ++j) {
            if (--visits < 0.0)
                return Ring_scan::undecided;
            const Ring_box& b = boxes[std::size_t(j)];
            if ((b.ymin > a.ymax) | (b.ymax < a.ymin))
                continue;
            if (budget-- == 0)
                return Ring_scan::undecided;
            bool apart;
            // Neighbours share a vertex, so their distance is zero and the general test would
            // always fail them.
            if (follows(a.segment, b.segment))
                apart = neighbours_apart(at(a.segment), at(b.segment), at(b.segment + 1), neighbour_reach2);
            else if (follows(b.segment, a.segment))
                apart = neighbours_apart(at(b.segment), at(a.segment), at(a.segment + 1), neighbour_reach2);
            else
                apart
                    = segments_farther_than(at(a.segment), at(a.segment + 1), at(b.segment), at(b.segment + 1), reach2);
            if (!apart)
                return Ring_scan::near;
        }
    }
    return Ring_scan::apart;
}

} // namespace Vexa_runtimecore::Geometry
