#include "labeling/placement/part_label_point.h"

#include "labeling/engine/Label_part.h"
#include "labeling/placement/part_points.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Labeling {

using Geometry::Point_2D;

namespace {

// The x of every edge that the horizontal line at y crosses; edges are taken
// half-open in y so that a vertex on the line counts once.
void add_crossings(const std::vector<Point_2D>& ring, double y, std::vector<double>& xs)
{
    const std::size_t n = ring.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Point_2D& a = ring[k];
        const Point_2D& b = ring[(k + 1) % n];
        if ((a.y <= y) == (b.y <= y))
            continue;
        xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
    }
}

} // namespace

Point_2D interior_point(const std::vector<Point_2D>& ring, const std::vector<std::vector<Point_2D>>& holes)
{
    if (ring.empty() || signed_area(ring) == 0)
        return Point_2D(0, 0);
    double ymin = std::numeric_limits<double>::infinity();
    double ymax = -ymin;
    for (const Point_2D& p : ring) {
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    if (!(ymax > ymin))
        return Point_2D(0, 0);
    // The middle of the height, or of the widest gap between vertex heights
    // around it, so that the line meets no vertex.
    std::vector<double> heights;
    for (const Point_2D& p : ring)
        heights.push_back(p.y);
    std::vector<const std::vector<Point_2D>*> kept;
    for (const auto& hole : holes) {
        if (hole.empty() || !contains(ring, hole.front()))
            continue;
        kept.push_back(&hole);
        for (const Point_2D& p : hole)
            heights.push_back(p.y);
    }
    std::sort(heights.begin(), heights.end());
    const double middle = (ymin + ymax) / 2;
    const auto above = std::upper_bound(heights.begin(), heights.end(), middle);
    const double y = (*(above - 1) + *above) / 2;
    std::vector<double> xs;
    add_crossings(ring, y, xs);
    for (const auto* hole : kept)
        add_crossings(*hole, y, xs);
    std::sort(xs.begin(), xs.end());
    double best_width = -1;
    double best_x = 0;
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
        if (xs[k + 1] - xs[k] > best_width) {
            best_width = xs[k + 1] - xs[k];
            best_x = (xs[k] + xs[k + 1]) / 2;
        }
    }
    if (best_width < 0)
        return Point_2D(0, 0);
    return Point_2D(best_x, y);
}

Point_2D part_label_point(const Label_part& part, const std::vector<std::vector<Point_2D>>& holes)
{
    if (part.cache_flags() & Label_part::label_point_valid)
        return part.label_point();
    if (holes.empty()) {
        const Point_2D centroid = ring_centroid(part.points());
        if (contains(part.points(), centroid))
            return centroid;
    }
    return interior_point(part.points(), holes);
}

} // namespace Vexa_runtimecore::Labeling
