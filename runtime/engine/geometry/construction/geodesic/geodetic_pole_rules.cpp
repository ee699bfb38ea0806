/*
 * Decides when a latitude counts as a pole and keeps longitudes continuous by whole turns, for the
 * densifying and buffering code. The segment tests all build on the same two pole checks, so they
 * agree on what lies at a pole. The meridian length and the sample fractions are independent
 * helpers.
 */
#include "geometry/construction/geodesic/geodetic_pole_rules.h"

#include "geometry/math/math_constants.h"
#include "projection/math/pe_elliptic_integrals.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double closeness_unit = 3.552713678800501e-15;

// At a pole the slack comes to about 9.1e-15 radians. A NaN latitude fails both tests and so is at
// no pole.
double pole_slack(double lat)
{
    return ((std::fabs(lat) + half_pi) * 0.5 + 1.0) * closeness_unit;
}

} // namespace

bool is_north_pole_latitude(double lat)
{
    return lat == half_pi || std::fabs(lat - half_pi) <= pole_slack(lat);
}

bool is_south_pole_latitude(double lat)
{
    return lat == -half_pi || std::fabs(lat + half_pi) <= pole_slack(lat);
}

bool is_pole_latitude(double lat)
{
    return is_north_pole_latitude(lat) || is_south_pole_latitude(lat);
}

// A segment from one pole to the other both starts and ends at a pole, but is no pole segment.
bool starts_at_pole(const Point_2D& p1, const Point_2D& p2)
{
    if (is_north_pole_latitude(p1.y))
        return !is_north_pole_latitude(p2.y);
    if (is_south_pole_latitude(p1.y))
        return !is_south_pole_latitude(p2.y);
    return false;
}

bool ends_at_pole(const Point_2D& p1, const Point_2D& p2)
{
    return starts_at_pole(p2, p1);
}

bool is_pole_segment(const Point_2D& p1, const Point_2D& p2)
{
    return (is_north_pole_latitude(p1.y) && is_north_pole_latitude(p2.y))
        || (is_south_pole_latitude(p1.y) && is_south_pole_latitude(p2.y));
}

bool passes_over_pole(const Point_2D& p1, const Point_2D& p2, double tolerance)
{
    return std::fabs(std::fabs(p1.x - p2.x) - pi) <= tolerance && !is_pole_latitude(p1.y) && !is_pole_latitude(p2.y);
}

void wrap_longitude_offset(double& offset, double lon, double previous)
{
    if (!std::isnan(previous)) {
        if (offset + lon - previous > pi)
            offset -= two_pi;
        else if (previous - (offset + lon) > pi)
            offset += two_pi;
        return;
    }
    // A non-finite longitude would never meet the bounds.
    if (!std::isfinite(lon))
        return;
    // Whole turns at once first: a far longitude costs no long loop.
    offset += two_pi * std::nearbyint((lon - offset) / two_pi);
    while (offset - lon > pi)
        offset -= two_pi;
    while (lon - offset > pi)
        offset += two_pi;
}

double quarter_meridian(double a, double e2)
{
    // Below this limit n stays under about 0.00173, so the dropped terms, from n^8 on, are lost in
    // double rounding.
    if (e2 < 0.006884661117170036) {
        const double root = std::sqrt(1.0 - e2);
        const double n = (1.0 - root) / (1.0 + root);
        const double n2 = n * n;
        return (1.0 + n2 / 4.0 + n2 * n2 / 64.0 + n2 * n2 * n2 / 256.0) * a / (1.0 + n) * half_pi;
    }
    return a * pe_ellint_e_complete(e2);
}

void sample_fractions(int n, double* fractions)
{
    for (int i = 0; i < n; ++i) {
        // Integer division pairs the indexes as 0, 1, 1, 2, 2; n = 3 gives 0.5, 0.25, 0.75.
        const double step = double((i + 1) / 2) / double(n + 1);
        fractions[i] = (i % 2 == 1) ? 0.5 - step : 0.5 + step;
    }
}

} // namespace Vexa_runtimecore::Geometry
