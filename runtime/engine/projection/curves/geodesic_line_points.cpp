/*
 * Solves the inverse geodesic once for its length and starting azimuth, then places each inner
 * point by its own direct solution from point 1, so rounding does not build up from point to
 * point. The count is settled before the first write.
 */
#include "projection/curves/geodesic_line_points.h"

#include "projection/curves/Geodesic_direct_line.h"
#include "projection/curves/geodesic.h"
#include "projection/math/pe_angles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

// ⌈q + 1⌉ in 64 bits, saturated: a tiny step asks for more points than an
// int can count.
std::int64_t point_count(double q)
{
    constexpr double limit = 4.0e18;
    // The negated test also catches a NaN quotient, and it keeps the cast below within range.
    if (!(q < limit))
        return std::numeric_limits<std::int64_t>::max();
    const double whole = std::floor(q);
    // A q of exactly 3 gives 4 points; 2.5 also gives 4, at 0, 1, 2 and 2.5 steps.
    return static_cast<std::int64_t>(whole) + 1 + (q > whole ? 1 : 0);
}

} // namespace

int geodesic_line_points(double* points, int max_points, double a, double e2, double lon1, double lat1, double lon2,
    double lat2, double step)
{
    lon1 = pe_normalize_angle(lon1);
    lon2 = pe_normalize_angle(lon2);
    double distance = 0.0;
    double azimuth = 0.0;
    geodesic_inverse(a, e2, lon1, lat1, lon2, lat2, &distance, &azimuth, nullptr);
    if (std::isnan(distance) || std::isnan(step) || distance == 0.0 || std::fabs(distance) <= std::ldexp(1.0, -48)
        || max_points < 2)
        return 0;
    std::int64_t n = max_points;
    if (step > 0.0) {
        n = point_count(distance / step);
        if (n > max_points)
            return -static_cast<int>(std::min<std::int64_t>(n, std::numeric_limits<int>::max()));
    } else {
        // n points leave n - 1 gaps; max_points is at least 2 here, so the divisor is not zero.
        step = distance / static_cast<double>(n - 1);
    }
    const int count = static_cast<int>(n);
    points[0] = lon1;
    points[1] = lat1;
    const Geodesic_direct_line line(a, e2, lon1, lat1, azimuth);
    for (int k = 1; k < count - 1; ++k)
        line.position(k * step, &points[2 * k], &points[2 * k + 1]);
    points[2 * (count - 1)] = lon2;
    points[2 * (count - 1) + 1] = lat2;
    return count;
}

} // namespace Vexa_runtimecore::Geometry
