#include "projection/curves/geodesic.h"

#include "projection/curves/Geodesic_direct_line.h"
#include "projection/curves/geodesic_azimuth_search.h"
#include "projection/curves/pe_great_elliptic.h"
#include "projection/curves/pe_sphere_curves.h"
#include "projection/curves/vincenty_terms.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

using namespace vincenty_terms;

// λ settles within a dozen passes except near the antipode, where it may
// run past ±π (after pass 30 that hands over) or creep for thousands of
// passes: past the limit the azimuth search is quicker and as exact.
constexpr int lambda_escape_pass = 30;
constexpr int lambda_pass_limit = 40;
// Within this many widths of the antipodal fan (f π cos β of the point
// nearer a pole) of the antipode, λ takes 15 to 40 passes or never
// settles, and the search from its astroid start takes three evaluations:
// it is sent there at once, on ellipsoids flat enough for the search's
// sixteen samples to give its integrals to rounding ((e'² / 4)^7 below
// 1e-16; the earth's is 1e-22).
constexpr double antipodal_reach = 4.0;
constexpr double search_ep2_limit = 0.02;

// True when point 2 lies within antipodal_reach fan widths of the antipode
// of point 1, in longitude and in the sum of the reduced latitudes (taken
// by its sine, which differs from it by less than 0.03 % this close).
bool nearly_antipodal(const Reduced& u1, const Reduced& u2, double f, double big_l)
{
    const double c = std::min(u1.cos_u, u2.cos_u);
    const double reach = antipodal_reach * f * PE_PI * c;
    if (PE_PI - std::fabs(big_l) > reach)
        return false;
    return std::fabs(u1.sin_u * u2.cos_u + u1.cos_u * u2.sin_u) <= reach * c;
}

using Result = Geodesic_solution;

// cos(asin(x)) for x clamped into [-1, 1]: below 1 in magnitude as the
// square root it equals, saving two calls a pass; at ±1 the calls' own tiny
// cosine, so that an equatorial line never divides by an exact 0.
double cos_of_arc_sine(double x)
{
    x = std::clamp(x, -1.0, 1.0);
    if (std::fabs(x) < 1.0)
        return std::sqrt((1.0 - x) * (1.0 + x));
    return std::cos(std::asin(x));
}

// Vincenty's iteration on the auxiliary longitude λ; hands over to the
// azimuth search for nearly antipodal points, and when σ vanishes, λ runs
// past ±π or the passes run out.
Result vincenty(const Ellipsoid& e, double lon1, double lat1, double lon2, double lat2, double big_l)
{
    const Reduced u1(e.e2, lat1);
    const Reduced u2(e.e2, lat2);
    const double f = e.f;
    if (e.ep2 <= search_ep2_limit && nearly_antipodal(u1, u2, f, big_l))
        return geodesic_inverse_by_azimuth_search(e.a, e.e2, lon1, lat1, lon2, lat2);
    double lambda = big_l;
    double next = big_l;
    double sigma = 0.0;
    double sin_sigma = 0.0;
    double cos_sigma = 0.0;
    double cos2_alpha = 0.0;
    double cos_2sm = 0.0;
    for (int pass = 1;; ++pass) {
        const double sin_lambda = std::sin(lambda);
        const double cos_lambda = std::cos(lambda);
        const double t = u1.cos_u * u2.sin_u - u1.sin_u * u2.cos_u * cos_lambda;
        sin_sigma = std::sqrt(u2.cos_u * sin_lambda * u2.cos_u * sin_lambda + t * t);
        cos_sigma = u1.sin_u * u2.sin_u + u1.cos_u * u2.cos_u * cos_lambda;
        sigma = arc_tangent(sin_sigma, cos_sigma);
        if (sin_sigma == 0.0)
            return geodesic_inverse_by_azimuth_search(e.a, e.e2, lon1, lat1, lon2, lat2);
        const double sin_alpha = u1.cos_u * u2.cos_u * sin_lambda / sin_sigma;
        const double cos_alpha = cos_of_arc_sine(sin_alpha);
        cos2_alpha = cos_alpha * cos_alpha;
        cos_2sm = cos_sigma - 2.0 * u1.sin_u * u2.sin_u / cos2_alpha;
        const double c = f / 16.0 * cos2_alpha * (4.0 + f * (4.0 - 3.0 * cos2_alpha));
        next = big_l
            + (1.0 - c) * f * sin_alpha
                * (sigma + c * sin_sigma * (cos_2sm + c * cos_sigma * (2.0 * cos_2sm * cos_2sm - 1.0)));
        if (std::fabs(next) > PE_PI && pass > lambda_escape_pass)
            return geodesic_inverse_by_azimuth_search(e.a, e.e2, lon1, lat1, lon2, lat2);
        if (pe_near_equal(lambda, next))
            break;
        if (pass > lambda_pass_limit)
            return geodesic_inverse_by_azimuth_search(e.a, e.e2, lon1, lat1, lon2, lat2);
        lambda = next;
    }
    const double u_2 = e.ep2 * cos2_alpha;
    const double big_b = series_b(u_2);
    Result result {};
    result.distance = e.b * series_a(u_2) * (sigma - delta_sigma(big_b, sin_sigma, cos_sigma, cos_2sm));
    const double sin_lambda = std::sin(next);
    const double cos_lambda = std::cos(next);
    result.az12 = arc_tangent(u2.cos_u * sin_lambda, u1.cos_u * u2.sin_u - u1.sin_u * u2.cos_u * cos_lambda);
    result.az21 = pe_normalize_angle(
        arc_tangent(u1.cos_u * sin_lambda, u1.cos_u * u2.sin_u * cos_lambda - u1.sin_u * u2.cos_u) + PE_PI);
    return result;
}

} // namespace

void geodesic_inverse(double a, double e2, double lon1, double lat1, double lon2, double lat2, double* distance,
    double* az12, double* az21)
{
    if (distance == nullptr && az12 == nullptr && az21 == nullptr)
        return;
    Result result {};
    const auto give = [&] {
        if (distance != nullptr)
            *distance = result.distance;
        if (az12 != nullptr)
            *az12 = result.az12;
        if (az21 != nullptr)
            *az21 = result.az21;
    };
    if (!(std::isfinite(a) && std::isfinite(e2) && std::isfinite(lon1) && std::isfinite(lat1) && std::isfinite(lon2)
            && std::isfinite(lat2))) {
        // No iteration could settle on these: NaN at once.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        result = { nan, nan, nan };
        return give();
    }
    if (pe_is_sphere(e2))
        return pe_sphere_inverse(a, lon1, lat1, lon2, lat2, distance, az12, az21);
    const Ellipsoid e(a, e2);
    const double big_l = pe_normalize_angle(lon2 - lon1);
    if (pe_near_equal(lat1, lat2) && (near_zero_absolute(big_l) || pe_at_pole(lat1)))
        return give();
    const bool symmetric = pe_near_equal(lat1, -lat2);
    if (symmetric && pe_at_pole(lat1)) {
        // The quarter meridian only when a distance is asked for.
        result.distance = distance != nullptr ? 2.0 * pe_quarter_meridian(a, e2) : 0.0;
        const double west = pe_normalize_angle(lon2);
        const double east = pe_normalize_angle(PE_PI - west);
        result.az12 = lat1 > 0.0 ? east : west;
        result.az21 = lat1 > 0.0 ? west : east;
        return give();
    }
    if (symmetric && nearly_pi(big_l)) {
        result.distance = distance != nullptr ? 2.0 * pe_quarter_meridian(a, e2) : 0.0;
        return give();
    }
    if (!symmetric && (pe_at_pole(lat1) || pe_at_pole(lat2) || near_zero_absolute(big_l) || nearly_pi(big_l)))
        return pe_great_elliptic_inverse(a, e2, lon1, lat1, lon2, lat2, distance, az12, az21);
    result = vincenty(e, lon1, lat1, lon2, lat2, big_l);
    give();
}

void geodesic_direct(
    double a, double e2, double lon1, double lat1, double distance, double azimuth, double* lon2, double* lat2)
{
    Geodesic_direct_line(a, e2, lon1, lat1, azimuth).position(distance, lon2, lat2);
}

} // namespace Vexa_runtimecore::Geometry
