#include "labeling/placement/polygon_label_point.h"

#include "geometry/base/Envelope_2D.h"
#include "labeling/engine/simplify_part.h"
#include "labeling/placement/convex_pieces.h"
#include "labeling/placement/part_points.h"
#include "labeling/placement/polygon_tessellation.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Labeling {

using Geometry::Point_2D;

namespace polygon_label_point_cpp {

constexpr std::size_t max_fan_ring_points = 256;

// Twice the signed area, counter-clockwise positive.
double doubled_area(const Triangle_2D& t)
{
    return (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
}

// The ring simplified by a hundredth of its envelope's smaller side, without
// a closing point.
std::vector<Point_2D> simplified_ring(const std::vector<Point_2D>& ring)
{
    Geometry::Envelope_2D envelope;
    for (const Point_2D& p : ring)
        envelope.merge(p);
    std::vector<Point_2D> simplified
        = simplify_part(ring, std::min(envelope.get_width(), envelope.get_height()) / 100);
    if (simplified.size() > 1 && simplified.front() == simplified.back())
        simplified.pop_back();
    return simplified;
}

// The triangles with `vertex` as a corner, turned so that it comes first and
// counter-clockwise.
std::vector<Triangle_2D> fan_around(const std::vector<Triangle_2D>& triangles, const Point_2D& vertex)
{
    std::vector<Triangle_2D> fan;
    for (const Triangle_2D& t : triangles) {
        const auto at = std::find(t.begin(), t.end(), vertex);
        if (at == t.end())
            continue;
        const std::size_t k = static_cast<std::size_t>(at - t.begin());
        Triangle_2D turned { t[k], t[(k + 1) % 3], t[(k + 2) % 3] };
        if (doubled_area(turned) < 0)
            std::swap(turned[1], turned[2]);
        fan.push_back(turned);
    }
    return fan;
}

double fan_area(const std::vector<Triangle_2D>& fan)
{
    double sum = 0;
    for (const Triangle_2D& t : fan)
        sum += std::fabs(doubled_area(t));
    return sum;
}

// The fan's triangles in chains of neighbours: a triangle follows another
// when its third corner is the other's second, so that they share an edge
// from the fan's vertex. The chain of largest area among those that start
// with a triangle without predecessor; a fan closed all around the vertex
// is one chain from its first triangle.
std::vector<std::size_t> largest_chain(const std::vector<Triangle_2D>& fan)
{
    const std::size_t n = fan.size();
    // The triangles by their third corner, the first of equal ones first,
    // so that each finds its successor in log time: a fan may hold most of
    // a large polygon's triangles.
    const auto before = [](const Point_2D& a, const Point_2D& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
    std::vector<std::size_t> by_third(n);
    for (std::size_t i = 0; i < n; ++i)
        by_third[i] = i;
    std::stable_sort(by_third.begin(), by_third.end(),
        [&](std::size_t a, std::size_t b) { return before(fan[a][2], fan[b][2]); });
    const auto successor = [&](std::size_t i) {
        const Point_2D& corner = fan[i][1];
        auto at = std::lower_bound(by_third.begin(), by_third.end(), corner,
            [&](std::size_t j, const Point_2D& p) { return before(fan[j][2], p); });
        for (; at != by_third.end() && fan[*at][2] == corner; ++at)
            if (*at != i)
                return *at;
        return n;
    };
    std::vector<bool> has_predecessor(n, false);
    std::vector<std::size_t> next(n);
    for (std::size_t i = 0; i < n; ++i) {
        next[i] = successor(i);
        if (next[i] != n)
            has_predecessor[next[i]] = true;
    }
    const auto chain_from = [&](std::size_t start) {
        std::vector<std::size_t> chain;
        std::vector<bool> used(n, false);
        for (std::size_t i = start; i != n && !used[i]; i = next[i]) {
            used[i] = true;
            chain.push_back(i);
        }
        return chain;
    };
    std::vector<std::size_t> best;
    double best_area = -1;
    for (std::size_t i = 0; i < n; ++i) {
        if (has_predecessor[i])
            continue;
        std::vector<std::size_t> chain = chain_from(i);
        double area = 0;
        for (const std::size_t k : chain)
            area += std::fabs(doubled_area(fan[k]));
        if (area > best_area) {
            best_area = area;
            best = std::move(chain);
        }
    }
    if (best.empty() && n > 0)
        best = chain_from(0);
    return best;
}

// The ring the chain covers, without a closing point: the fan's vertex (left
// out when the chain closes around it), then the corners in chain order.
std::vector<Point_2D> chain_ring(const std::vector<Triangle_2D>& fan, const std::vector<std::size_t>& chain)
{
    std::vector<Point_2D> ring { fan[chain.front()][0], fan[chain.front()][2], fan[chain.front()][1] };
    for (std::size_t k = 1; k < chain.size(); ++k)
        ring.push_back(fan[chain[k]][1]);
    if (ring.size() > 3 && ring.back() == ring[1]) {
        ring.erase(ring.begin());
        ring.pop_back();
    }
    return ring;
}

double piece_area(const std::vector<Point_2D>& piece)
{
    double sum = 0;
    for (std::size_t k = 0; k < piece.size(); ++k) {
        const Point_2D& a = piece[k];
        const Point_2D& b = piece[(k + 1) % piece.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return std::fabs(sum) / 2;
}

} // namespace polygon_label_point_cpp

Point_2D polygon_label_point(const std::vector<Point_2D>& ring, const std::vector<std::vector<Point_2D>>& holes)
{
    using namespace polygon_label_point_cpp;
    if (ring.empty())
        return Point_2D(0, 0);
    if (ring.size() <= 2)
        return ring.front();
    std::vector<std::vector<Point_2D>> contours { simplified_ring(ring) };
    for (const auto& hole : holes)
        if (!hole.empty() && contains(ring, hole.front()))
            contours.push_back(simplified_ring(hole));
    const std::vector<Triangle_2D> triangles = tessellate_polygon(contours);
    if (triangles.empty())
        return Point_2D(0, 0);

    const auto largest = std::max_element(triangles.begin(), triangles.end(),
        [](const Triangle_2D& a, const Triangle_2D& b) { return std::fabs(doubled_area(a)) < std::fabs(doubled_area(b)); });
    // A polygon without area leaves nothing to centre on.
    if (doubled_area(*largest) == 0)
        return Point_2D(0, 0);
    std::vector<Triangle_2D> fan;
    double fan_sum = -1;
    for (const Point_2D& corner : *largest) {
        std::vector<Triangle_2D> candidate = fan_around(triangles, corner);
        const double sum = fan_area(candidate);
        if (sum > fan_sum) {
            fan_sum = sum;
            fan = std::move(candidate);
        }
    }

    const std::vector<Point_2D> fan_ring = chain_ring(fan, largest_chain(fan));
    // Splitting tests every ring edge for every candidate chord, cubic in
    // the ring's size: a fan of more corners than a label needs to be told
    // apart by (a sunburst of many thousand spikes) takes the centroid of
    // the largest triangle, which lies inside the polygon all the same.
    if (fan_ring.size() > max_fan_ring_points) {
        const Triangle_2D& t = *largest;
        return Point_2D((t[0].x + t[1].x + t[2].x) / 3, (t[0].y + t[1].y + t[2].y) / 3);
    }
    const std::vector<std::vector<Point_2D>> pieces = convex_pieces(fan_ring);
    const std::vector<Point_2D>* best = nullptr;
    double best_area = -1;
    for (const auto& piece : pieces) {
        const double area = piece_area(piece);
        if (area > best_area) {
            best_area = area;
            best = &piece;
        }
    }
    std::vector<Point_2D> closed = *best;
    closed.push_back(closed.front());
    return ring_centroid(closed);
}

} // namespace Vexa_runtimecore::Labeling
