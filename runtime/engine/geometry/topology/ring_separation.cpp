#include "geometry/topology/ring_separation.h"

#include "geometry/topology/Sweep_comparator.h"
#include "geometry/topology/segment_separation.h"
#include "geometry/topology/star_ring_separation.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// Up to this many segments the proof scans boxes first.
constexpr int few_segments = 64;

} // namespace

bool ring_clearly_simple(const std::vector<Point_2D>& ring, double tolerance)
{
    const int n = int(ring.size());
    if (n < 3)
        return false;
    std::vector<Segment_ends> segments;
    segments.reserve(std::size_t(n));
    for (int v = 0; v + 1 < n; ++v)
        segments.push_back({ v, v + 1 });
    segments.push_back({ n - 1, 0 });
    // The reaches crack_and_cluster works with at the tolerance, its
    // clusters and its cracks, each with half as much again for the rounding
    // of both sides.
    const double sqrt_2 = std::sqrt(2.0);
    const double cluster_reach = 1.5 * 2.0 * sqrt_2 * tolerance;
    const double crack_reach = 1.5 * Sweep_comparator::reach * sqrt_2 * 1.00001 * tolerance;
    // On a few segments the boxes' scan is the quicker proof; on many the
    // star proof goes first: a few passes over the ring, where the scan
    // grows with how often boxes meet, and gives up on long edges.
    const auto boxes = [&] { return segments_clearly_apart(ring, segments, crack_reach); };
    const auto star = [&] { return star_ring_clearly_apart(ring, crack_reach); };
    if (!(n <= few_segments ? boxes() || star() : star() || boxes()))
        return false;
    if (!vertices_clearly_apart(ring, cluster_reach))
        return false;
    // Plainly apart segments leave the ring an area far from zero, so its
    // sign is the orientation the ring fixer sees.
    double twice_area = 0.0;
    for (const Segment_ends& s : segments) {
        const Point_2D& a = ring[std::size_t(s.from)];
        const Point_2D& b = ring[std::size_t(s.to)];
        twice_area += (b.x - a.x) * (b.y + a.y);
    }
    return twice_area > 0.0;
}

} // namespace Vexa_runtimecore::Geometry
