/*
 * Maps longitude and latitude into a circle and back, solving one quadrant by magnitudes and
 * restoring the signs afterwards. Both conversions work in place and measure longitude from
 * values[2]. The auxiliary entry points hand the same two routines to pe_auxiliary_convert, and
 * the outlines come from running the matching forward conversion over a dense world horizon.
 */
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projections/pe_auxiliary_sphere.h"
#include "projection/projections/pe_method_support.h"

#include <algorithm>
#include <cmath>

// Van_der_Grinten_I: the whole world in a circle of radius π·R, on the
// sphere of radius a (the variant's radius for the auxiliary form), with
// the cubic-root inverse.

namespace {

double signed_as(double magnitude, double sign)
{
    // A zero sign counts as positive.
    return sign < 0.0 ? -magnitude : magnitude;
}

pe_horizon* projected(pe_point_hook forward, const double* spheroid, double* values)
{
    return pe_outline_projected(pe_horizon_world_dense(0.25, 2e-13), forward, spheroid, values);
}

} // namespace

int pe_van_der_grinten_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double r = spheroid[0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(p[0] - values[2]);
        const double lat = p[1];
        // The cap at 1 keeps asin defined when a latitude exceeds π/2 by rounding.
        const double theta = std::asin(std::min(std::fabs(2.0 * lat / PE_PI), 1.0));
        // On the equator sin θ is 0 and the general formula would divide by it; the scale there is
        // simply r.
        if (pe_near_zero(lat)) {
            p[0] = r * dlon;
            p[1] = 0.0;
            continue;
        }
        // The general formula divides by dlon, and at a pole g becomes 0/0. Here θ = π/2 at the
        // pole gives tan(π/4) = 1, so y = ±π·r, the top or bottom of the circle.
        if (pe_near_zero(dlon) || pe_at_pole(lat)) {
            p[0] = 0.0;
            p[1] = signed_as(PE_PI * r * std::tan(theta / 2.0), lat);
            continue;
        }
        // At dlon = ±π this is 0 and the point falls on the bounding circle: latitude 45° gives θ
        // = 30°, x = 0.943·π·r and y = π·r/3, whose squares add up to (π·r)².
        const double a = std::fabs(PE_PI / dlon - dlon / PE_PI) / 2.0;
        const double a2 = a * a;
        const double sin_t = std::sin(theta);
        const double cos_t = std::cos(theta);
        const double g = cos_t / (sin_t + cos_t - 1.0);
        const double pp = g * (2.0 / sin_t - 1.0);
        const double p2 = pp * pp;
        const double q = a2 + g;
        const double gp = g - p2;
        const double x = PE_PI * r * (a * gp + std::sqrt(a2 * gp * gp - (p2 + a2) * (g * g - p2))) / (p2 + a2);
        const double y = PE_PI * r * (pp * q - a * std::sqrt((a2 + 1.0) * (p2 + a2) - q * q)) / (p2 + a2);
        p[0] = signed_as(x, dlon);
        p[1] = signed_as(y, lat);
    }
    return pe_count_finite(count, points);
}

int pe_van_der_grinten_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double r = spheroid[0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double x = p[0] / (PE_PI * r);
        const double y = p[1] / (PE_PI * r);
        const double x2 = x * x;
        const double y2 = y * y;
        const double sum = x2 + y2;
        const double c1 = -std::fabs(y) * (1.0 + sum);
        const double c2 = c1 - 2.0 * y2 + x2;
        // Never below 1, since c1 is at most 0 and the other terms are not negative, so the
        // divisions by c3 need no guard.
        const double c3 = -2.0 * c1 + 1.0 + 2.0 * y2 + sum * sum;
        const double a1 = (c1 - c2 * c2 / (3.0 * c3)) / c3;
        const double m1 = 2.0 * std::sqrt(std::fabs(a1) / 3.0);
        double lat = 0.0;
        // At the centre of the map a1 and m1 are both 0 and the quotient below would be 0/0;
        // latitude stays 0.
        if (!pe_near_zero(m1)) {
            const double d = y2 / c3 + (2.0 * c2 * c2 * c2 / (c3 * c3 * c3) - 9.0 * c1 * c2 / (c3 * c3)) / 27.0;
            // On the equator the quotient is exactly -1 in theory, so rounding can carry it
            // outside the range of acos. There theta1 = π/3, and the two terms of the latitude
            // cancel to 0.
            const double theta1 = std::acos(std::clamp(3.0 * d / (a1 * m1), -1.0, 1.0)) / 3.0;
            lat = signed_as(PE_PI * (-m1 * std::cos(theta1 + PE_PI / 3.0) - c2 / (3.0 * c3)), p[1]);
        }
        double dlon = 0.0;
        // The quotient is odd in x, so it carries the sign itself. At x = 1, y = 0 it is (0 + 2)/2
        // = 1, giving dlon = π.
        if (!pe_near_zero(x))
            dlon = PE_PI * (sum - 1.0 + std::sqrt(1.0 + 2.0 * (x2 - y2) + sum * sum)) / (2.0 * x);
        p[0] = pe_normalize_angle(dlon + values[2]);
        p[1] = lat;
    }
    return pe_count_finite(count, points);
}

pe_horizon* pe_van_der_grinten_horizon_pcs(const double* spheroid, double* values)
{
    return projected(pe_van_der_grinten_forward, spheroid, values);
}

int pe_van_der_grinten_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    // The flag is true here and false in the inverse, so it has to change together with the
    // routine passed.
    return pe_auxiliary_convert(pe_van_der_grinten_forward, pe_auxiliary_constants, true, nullptr, 0, 0, spheroid,
        values, count, points, ints, doubles);
}

int pe_van_der_grinten_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return pe_auxiliary_convert(pe_van_der_grinten_inverse, pe_auxiliary_constants, false, nullptr, 0, 0, spheroid,
        values, count, points, ints, doubles);
}

pe_horizon* pe_van_der_grinten_aux_horizon_pcs(const double* spheroid, double* values)
{
    // Uses the auxiliary forward conversion so that the outline gets the same radius as the
    // converted points.
    return projected(pe_van_der_grinten_aux_forward, spheroid, values);
}
