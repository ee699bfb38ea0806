#include "labeling/engine/simplify_part.h"

#include "labeling/engine/Label_part.h"

#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Labeling {

namespace {

using Points = std::vector<Geometry::Point_2D>;

double squared_distance(Geometry::Point_2D p, Geometry::Point_2D a, Geometry::Point_2D b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double t = 0;
    const double length2 = dx * dx + dy * dy;
    if (length2 > 0) {
        t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
    }
    const double x = a.x + t * dx - p.x;
    const double y = a.y + t * dy - p.y;
    return x * x + y * y;
}

// Douglas-Peucker measures about n log n distances, but input that peels off
// one point per step (a zigzag whose far points tie) measures n^2 / 2; past
// this many per point the simplification gives up and keeps the input.
constexpr std::size_t distances_per_point = 64;

// Marks the points the Douglas-Peucker steps on first..last keep; false when
// the work exceeds its budget. The order of the steps does not matter: the
// kept points are read out by index.
bool mark_kept(const Points& points, double tolerance2, std::vector<char>& kept)
{
    std::vector<std::pair<std::size_t, std::size_t>> ranges { { 0, points.size() - 1 } };
    std::size_t budget = distances_per_point * points.size();
    while (!ranges.empty()) {
        const auto [first, last] = ranges.back();
        ranges.pop_back();
        const Geometry::Point_2D a = points[first];
        const Geometry::Point_2D b = points[last];
        const bool closed = a == b;
        if (last - first - 1 > budget)
            return false;
        budget -= last - first - 1;
        std::size_t farthest = first + 1;
        double distance = -1;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double d = squared_distance(points[i], a, b);
            if (d > distance) {
                distance = d;
                farthest = i;
            }
        }
        if (!(distance > tolerance2 || (closed && distance != 0)))
            continue;
        kept[farthest] = 1;
        if (farthest - first > 1)
            ranges.emplace_back(first, farthest);
        if (last - farthest > 1)
            ranges.emplace_back(farthest, last);
    }
    return true;
}

// Empty when the work exceeds its budget.
Points simplify_once(const Points& points, double tolerance)
{
    std::vector<char> kept(points.size(), 0);
    if (points.size() > 2 && !mark_kept(points, tolerance * tolerance, kept))
        return {};
    Points result { points.front() };
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        if (kept[i])
            result.push_back(points[i]);
    }
    const bool closed = points.front() == points.back();
    const Geometry::Point_2D& last = points.back();
    if (closed ? last != result.back() : last != points.front())
        result.push_back(last);
    return result;
}

} // namespace

Points simplify_part(const Points& points, double tolerance)
{
    if (points.size() < 2 || !all_finite(points))
        return points;
    const bool ring_with_area = points.front() == points.back() && signed_area(points) != 0;
    Points result = simplify_once(points, tolerance);
    for (int halvings = 0; !result.empty() && ring_with_area && signed_area(result) == 0; ++halvings) {
        if (halvings == 64 || tolerance == 0)
            return points;
        tolerance *= 0.5;
        result = simplify_once(points, tolerance);
    }
    if (!result.empty() && result.size() < points.size())
        return result;
    return points;
}

} // namespace Vexa_runtimecore::Labeling
