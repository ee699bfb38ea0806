#include "projection/curves/geodesic.h"

#include "projection/curves/Geodesic_direct_line.h"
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

constexpr int lambda_pass_limit = 5000;
// Past this pass a λ outside [-π, π] hands over to the antipodal solution.
constexpr int lambda_escape_pass = 30;
constexpr int antipodal_pass_limit = 70;

struct Result
{
    double distance;
    double az12;
    double az21;
};

double root_of_complement(double s)
{
    return std::sqrt(std::max(0.0, 1.0 - s * s));
}

// Vincenty's solution for nearly antipodal points: an iteration on sin α.
Result antipodal(const Ellipsoid& e, double lon1, double lat1, double lon2, double lat2, double big_l,
    const Reduced& u1, const Reduced& u2)
{
    const double f = e.f;
    const bool symmetric = pe_near_equal(lat1, -lat2);
    double lambda = big_l >= 0.0 ? PE_PI : -PE_PI;
    double cos_sigma = u1.sin_u * u2.sin_u - u1.cos_u * u2.cos_u;
    double sigma = std::acos(std::clamp(cos_sigma, -1.0, 1.0));
    double sin_sigma = std::sin(sigma);
    double cos_alpha = 1.0;
    double sin_alpha = 0.0;
    double previous = 0.0;
    const auto cos_2sm_of = [&](double c2) { return std::clamp(cos_sigma - 2.0 * u1.sin_u * u2.sin_u / c2, -1.0, 1.0); };
    for (int pass = 1;; ++pass) {
        const double c2 = cos_alpha * cos_alpha;
        const double d1 = f * c2 * (1.0 + f + f * f) / 4.0;
        const double d2 = f * f * c2 * c2 * (1.0 + 2.25 * f);
        const double d3 = f * f * f * c2 * c2 * c2;
        const double k0 = 1.0 - d1 + 0.1875 * d2 - 0.1953125 * d3;
        const double k1 = d1 - 0.25 * d2 + 0.29296875 * d3;
        const double k2 = 0.03125 * d2 - 0.05859375 * d3;
        const double k3 = 5.0 * d3 / 768.0;
        const double cos_2sm = cos_2sm_of(c2);
        const double two_sm = std::acos(cos_2sm);
        if (symmetric) {
            sin_alpha = pe_normalize_angle(PE_PI - big_l) / (f * PE_PI * k0);
        } else {
            sin_alpha = pe_normalize_angle(lambda - big_l)
                / (f
                    * (k0 * sigma + k1 * sin_sigma * cos_2sm + k2 * std::sin(2.0 * sigma) * std::cos(2.0 * two_sm)
                        + k3 * std::sin(3.0 * sigma) * std::cos(3.0 * two_sm)));
        }
        const double sin_lambda = std::clamp(sin_alpha * sin_sigma / (u1.cos_u * u2.cos_u), -1.0, 1.0);
        lambda = std::fabs(big_l) <= PE_PI2 ? std::asin(sin_lambda)
                                           : (sin_lambda >= 0.0 ? PE_PI : -PE_PI) - std::asin(sin_lambda);
        const double cos_lambda = std::cos(lambda);
        const double t = u1.cos_u * u2.sin_u - u1.sin_u * u2.cos_u * cos_lambda;
        sin_sigma = std::sqrt(sin_lambda * u2.cos_u * sin_lambda * u2.cos_u + t * t);
        sigma = PE_PI - std::asin(std::min(sin_sigma, 1.0));
        cos_sigma = std::cos(sigma);
        cos_alpha = std::cos(std::asin(std::clamp(sin_alpha, -1.0, 1.0)));
        if (pass > antipodal_pass_limit || pe_near_equal(previous, sin_alpha))
            break;
        previous = sin_alpha;
    }
    Result result {};
    const double u_2 = e.ep2 * cos_alpha * cos_alpha;
    const double big_a = series_a(u_2);
    if (symmetric) {
        result.distance = e.b * PE_PI * big_a;
    } else {
        const double cos_2sm = cos_2sm_of(cos_alpha * cos_alpha);
        const double two_sm = std::acos(cos_2sm);
        const double b1 = u_2 * (-512.0 + u_2 * (128.0 + u_2 * (-60.0 + 35.0 * u_2))) / 2048.0;
        const double b2 = -u_2 * u_2 * (64.0 + u_2 * (-48.0 + 35.0 * u_2)) / 8192.0;
        const double b3 = u_2 * u_2 * u_2 * (-4.0 + 5.0 * u_2) / 6144.0;
        const double b4 = -5.0 * u_2 * u_2 * u_2 * u_2 / 65536.0;
        result.distance = e.b
            * (big_a * sigma + b1 * sin_sigma * cos_2sm + b2 * std::sin(2.0 * sigma) * std::cos(2.0 * two_sm)
                + b3 * std::sin(3.0 * sigma) * std::cos(3.0 * two_sm) + b4 * std::sin(4.0 * sigma) * std::cos(4.0 * two_sm));
    }
    const bool equatorial = near_zero_absolute(lat1) && near_zero_absolute(lat2);
    const bool far_apart = std::fabs(pe_normalize_angle(lon1 - lon2)) > (1.0 - f * std::cos(lat1)) * PE_PI;
    if (equatorial) {
        result.az12 = std::acos(root_of_complement(sin_alpha));
        if (big_l < 0.0)
            result.az12 = -result.az12;
    } else {
        const double sin_a1 = sin_alpha / u1.cos_u;
        double cos_a1 = root_of_complement(sin_a1);
        if (u1.cos_u * u2.sin_u - u1.sin_u * u2.cos_u * std::cos(lambda) < 0.0)
            cos_a1 = -cos_a1;
        result.az12 = std::atan2(sin_a1, cos_a1);
    }
    if (symmetric && far_apart
        && ((lat1 > 0.0 && std::fabs(result.az12) < PE_PI2) || (lat1 < 0.0 && std::fabs(result.az12) > PE_PI2)))
        result.az12 = result.az12 >= 0.0 ? PE_PI - result.az12 : -PE_PI - result.az12;
    if (equatorial) {
        result.az21 = std::acos(root_of_complement(sin_alpha));
        if (big_l >= 0.0)
            result.az21 = -result.az21;
    } else {
        const double sin_a2 = sin_alpha / u2.cos_u;
        double cos_a2 = root_of_complement(sin_a2);
        const double half = std::sin(lambda / 2.0);
        const double u2_minus_u1 = u2.sin_u * u1.cos_u - u2.cos_u * u1.sin_u;
        if (u2_minus_u1 - 2.0 * u1.cos_u * u2.sin_u * half * half < 0.0)
            cos_a2 = -cos_a2;
        result.az21 = pe_normalize_angle(std::atan2(sin_a2, cos_a2) + PE_PI);
        if (symmetric && far_apart) {
            const double t = std::fabs(result.az12);
            if ((t <= PE_PI2 && std::fabs(result.az21) > PE_PI2) || (t >= PE_PI2 && std::fabs(result.az21) < PE_PI2))
                result.az21 = -pe_normalize_angle(result.az21 + PE_PI);
        }
    }
    return result;
}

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
// antipodal solution when σ vanishes or λ runs past ±π.
Result vincenty(const Ellipsoid& e, double lon1, double lat1, double lon2, double lat2, double big_l)
{
    const Reduced u1(e.e2, lat1);
    const Reduced u2(e.e2, lat2);
    const double f = e.f;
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
            return antipodal(e, lon1, lat1, lon2, lat2, big_l, u1, u2);
        const double sin_alpha = u1.cos_u * u2.cos_u * sin_lambda / sin_sigma;
        const double cos_alpha = cos_of_arc_sine(sin_alpha);
        cos2_alpha = cos_alpha * cos_alpha;
        cos_2sm = cos_sigma - 2.0 * u1.sin_u * u2.sin_u / cos2_alpha;
        const double c = f / 16.0 * cos2_alpha * (4.0 + f * (4.0 - 3.0 * cos2_alpha));
        next = big_l
            + (1.0 - c) * f * sin_alpha
                * (sigma + c * sin_sigma * (cos_2sm + c * cos_sigma * (2.0 * cos_2sm * cos_2sm - 1.0)));
        if (std::fabs(next) > PE_PI && pass > lambda_escape_pass)
            return antipodal(e, lon1, lat1, lon2, lat2, big_l, u1, u2);
        if (pass > lambda_pass_limit || pe_near_equal(lambda, next))
            break;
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
    if (pe_is_sphere(e2))
        return pe_sphere_inverse(a, lon1, lat1, lon2, lat2, distance, az12, az21);
    const Ellipsoid e(a, e2);
    const double big_l = pe_normalize_angle(lon2 - lon1);
    Result result {};
    const auto give = [&] {
        if (distance != nullptr)
            *distance = result.distance;
        if (az12 != nullptr)
            *az12 = result.az12;
        if (az21 != nullptr)
            *az21 = result.az21;
    };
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

void geodesic_direct(double a, double e2, double lon1, double lat1, double distance, double azimuth, double* lon2,
    double* lat2)
{
    Geodesic_direct_line(a, e2, lon1, lat1, azimuth).position(distance, lon2, lat2);
}

} // namespace Vexa_runtimecore::Geometry
