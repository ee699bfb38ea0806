#include "geometry/topology/ring_separation.h"

#include "geometry/topology/Sweep_comparator.h"
#include "geometry/topology/ring_segment_separation.h"
#include "geometry/topology/segment_separation.h"
#include "geometry/topology/star_ring_separation.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// The reaches crack_and_cluster works with at the tolerance, its clusters
// and its cracks, each with half as much again for the rounding of both
// sides.
double cluster_reach(double tolerance)
{
    return 1.5 * 2.0 * std::sqrt(2.0) * tolerance;
}

double crack_tolerance(double tolerance)
{
    return std::sqrt(2.0) * 1.00001 * tolerance;
}

double crack_reach(double tolerance)
{
    return 1.5 * Sweep_comparator::reach * crack_tolerance(tolerance);
}

// The boxes' scan of segments_clearly_apart walks every box that overlaps
// another in x, which on many segments spread over a wide area is far more
// than those meeting it. Two segments whose boxes meet share a height, so
// they meet in a horizontal strip holding both: the scan is run strip by
// strip, over the segments whose grown boxes reach into each, strips some
// segment heights tall and a few hundred segments apart on average.
bool segments_apart_in_strips(const std::vector<Point_2D>& xy, const std::vector<Segment_ends>& segments, double reach)
{
    double ymin = INFINITY;
    double ymax = -INFINITY;
    double heights = 0.0;
    for (const Segment_ends& s : segments) {
        const double a = xy[std::size_t(s.from)].y;
        const double b = xy[std::size_t(s.to)].y;
        ymin = std::min(ymin, std::min(a, b));
        ymax = std::max(ymax, std::max(a, b));
        heights += std::abs(b - a);
    }
    const double n = double(segments.size());
    const double span = ymax - ymin;
    const double strips = std::floor(std::min(std::sqrt(n) / 8.0, span * n / (4.0 * heights)));
    if (!(strips >= 2.0) || !(span > 0.0) || !std::isfinite(span))
        return segments_clearly_apart(xy, segments, reach, true);
    const int count = int(std::min(strips, 1e6));
    const double per_unit = count / span;
    const double half = 0.5 * reach;
    const auto strip_of = [&](double y) { return std::min(count - 1, std::max(0, int((y - ymin) * per_unit))); };
    // The segments strip by strip, counted first so that one array holds
    // them all.
    std::vector<int> first(std::size_t(count) + 1, 0);
    const auto span_of = [&](const Segment_ends& s) {
        const double a = xy[std::size_t(s.from)].y;
        const double b = xy[std::size_t(s.to)].y;
        return std::make_pair(strip_of(std::min(a, b) - half), strip_of(std::max(a, b) + half));
    };
    for (const Segment_ends& s : segments) {
        const auto [low, high] = span_of(s);
        for (int k = low; k <= high; ++k)
            ++first[std::size_t(k) + 1];
    }
    for (int k = 0; k < count; ++k)
        first[std::size_t(k) + 1] += first[std::size_t(k)];
    std::vector<Segment_ends> by_strip(std::size_t(first.back()));
    std::vector<int> filled(first.begin(), first.end() - 1);
    for (const Segment_ends& s : segments) {
        const auto [low, high] = span_of(s);
        for (int k = low; k <= high; ++k)
            by_strip[std::size_t(filled[std::size_t(k)]++)] = s;
    }
    std::vector<Segment_ends> strip;
    for (int k = 0; k < count; ++k) {
        strip.assign(by_strip.begin() + first[std::size_t(k)], by_strip.begin() + first[std::size_t(k) + 1]);
        if (!segments_clearly_apart(xy, strip, reach, true))
            return false;
    }
    return true;
}

// Whether every vertex of the closed ring lies farther than distance from
// the next one and the one after.
bool near_vertices_apart(const std::vector<Point_2D>& ring, double distance)
{
    const std::size_t n = ring.size();
    const double distance2 = distance * distance;
    const auto apart = [&](std::size_t i, std::size_t j) {
        const Point_2D d = ring[j] - ring[i];
        return d.x * d.x + d.y * d.y > distance2;
    };
    std::size_t i = 0;
    for (; i + 2 < n; ++i)
        if (!apart(i, i + 1) || !apart(i, i + 2))
            return false;
    // The last two vertices' followers wrap round to the first.
    for (; i < n; ++i)
        if (!apart(i, (i + 1) % n) || !apart(i, (i + 2) % n))
            return false;
    return true;
}

} // namespace

bool ring_clearly_simple(const std::vector<Point_2D>& ring, double tolerance)
{
    const int n = int(ring.size());
    if (n < 3)
        return false;
    // The boxes' scan is the quicker proof wherever boxes meet mostly their
    // neighbours, as along an outline: it goes first, held to a few visits
    // a segment. Where it runs out of them (long edges meeting many boxes)
    // the star proof, a few passes over the ring, is tried before the scan
    // in full. A pair found near fails both.
    const double reach = crack_reach(tolerance);
    const double neighbour_reach = 1.5 * crack_tolerance(tolerance);
    const auto scan = [&](double visits) { return ring_segments_clearly_apart(ring, reach, neighbour_reach, visits); };
    Ring_scan verdict = scan(4.0 * n + 1024.0);
    if (verdict == Ring_scan::near)
        return false;
    if (verdict == Ring_scan::undecided && !star_ring_clearly_apart(ring, reach)) {
        verdict = scan(4.0 * n * std::log2(n + 2.0) + 1024.0);
        if (verdict != Ring_scan::apart)
            return false;
    }
    // Where the scan holds, two vertices three or more apart along the ring
    // are ends of segments that are not neighbours, farther apart than the
    // scan's reach, which passes the clusters': only vertices one and two
    // apart are left to compare.
    if (verdict == Ring_scan::apart ? !near_vertices_apart(ring, cluster_reach(tolerance))
                                    : !vertices_clearly_apart(ring, cluster_reach(tolerance)))
        return false;
    // Plainly apart segments leave the ring an area far from zero, so its
    // sign is the orientation the ring fixer sees.
    double twice_area = 0.0;
    for (int v = 0; v < n; ++v) {
        const Point_2D& a = ring[std::size_t(v)];
        const Point_2D& b = ring[std::size_t(v + 1 == n ? 0 : v + 1)];
        twice_area += (b.x - a.x) * (b.y + a.y);
    }
    return twice_area > 0.0;
}

bool rings_clearly_apart(const std::vector<Point_2D>& xy, const std::vector<int>& ring_starts, double tolerance)
{
    std::vector<Segment_ends> segments;
    segments.reserve(xy.size());
    for (std::size_t r = 0; r + 1 < ring_starts.size(); ++r) {
        const int start = ring_starts[r];
        const int end = ring_starts[r + 1];
        if (end - start < 3)
            return false;
        for (int v = start; v + 1 < end; ++v)
            segments.push_back({ v, v + 1 });
        segments.push_back({ end - 1, start });
    }
    // Two vertices at one position, on two rings or twice on one, are what
    // touching ends stand for: the crack compares their segments only from
    // there, and the clusters leave a shared position where it is.
    if (!segments_apart_in_strips(xy, segments, crack_reach(tolerance)))
        return false;
    std::vector<Point_2D> positions(xy);
    std::sort(positions.begin(), positions.end(),
        [](const Point_2D& a, const Point_2D& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return vertices_clearly_apart(positions, cluster_reach(tolerance));
}

} // namespace Vexa_runtimecore::Geometry
