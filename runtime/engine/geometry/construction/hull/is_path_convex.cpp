/*
 * Tests a ring for strict clockwise convexity in one pass, by demanding right turns from the
 * triangles each vertex forms with the first vertex and its two predecessors.
 */
#include "geometry/construction/hull/is_path_convex.h"

#include "geometry/multi_vertex/Multi_path_impl.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// A right turn at b, certain in floating point: the cross product is
// negative and larger in magnitude than its rounding bound.
bool right_turn(const Point_2D& a, const Point_2D& b, const Point_2D& c)
{
    constexpr double epsilon = 2.220446049250313e-16;
    const double p = a.y - b.y;
    const double q = c.x - b.x;
    const double r = a.x - b.x;
    const double s = c.y - b.y;
    // For a = (0,0), b = (0,1), c = (1,1), v is -1 against a bound near 9e-16, a sure right turn.
    // Repeated points give 0 and fail.
    const double v = p * q - r * s;
    const double bound = (3.0 * epsilon + epsilon * epsilon) * (std::fabs(p) * std::fabs(q) + std::fabs(r) * std::fabs(s))
        + epsilon * std::fabs(v);
    return v < 0.0 && (std::fabs(v) > bound || bound == 0.0);
}

} // namespace

bool is_path_convex(const Multi_path_impl& multi_path, int path)
{
    const int start = multi_path.get_path_start(path);
    int m = multi_path.get_path_size(path);
    if (!multi_path.has_closed_flag(path) && m > 1
        && multi_path.get_xy(start) == multi_path.get_xy(start + m - 1))
        --m;
    if (m <= 2)
        return true;
    const auto at = [&](int k) { return multi_path.get_xy_unchecked(start + k); };
    if (!right_turn(at(0), at(1), at(2)))
        return false;
    // Turns between neighbours alone would accept a five-pointed star drawn in one stroke; the
    // triangles with vertex 0 reject it.
    for (int k = 3; k < m; ++k) {
        if (!right_turn(at(0), at(k - 1), at(k)) || !right_turn(at(0), at(k - 2), at(k))
            || !right_turn(at(k - 2), at(k - 1), at(k)))
            return false;
    }
    return true;
}

} // namespace Vexa_runtimecore::Geometry
