/*
 * Converts arrays of (longitude, latitude) pairs to map coordinates and back, in place, and
 * returns the count of finite results. The maps share the central meridian values[2] and take
 * their size from spheroid[0]; only the sinusoidal also reads the eccentricity. Simple formulas go
 * straight through each_point, while the ellipsoidal sinusoidal, the flat-polar quartic and the
 * parabolic first obtain constants through Pe_call_block. The horizon functions build an outline
 * in longitude and latitude and run it through the forward of the same map, so outline and points
 * follow one formula.
 */
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_elliptic_integrals.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The pseudocylindricals with closed formulas (or a short Newton loop):
// Sinusoidal (on the ellipsoid through the rectifying latitude), Eckert I,
// II, III and V, the quartic authalic, the flat-polar quartic and Craster's
// parabolic. Points beyond the map come back from the inverses as the NaN
// pair and are not counted.

namespace {

constexpr double eckert_i_k = 0.9213177319235613;
constexpr double sqrt_6pi = 4.3416075273496055;
constexpr double sqrt_2pi_3 = 1.4472025091165353;
constexpr double eckert_iii_d = 4.736662856426298;
constexpr double sqrt_2_plus_pi = 2.267508027238226;
// The value of sin(ψ/2) + sin ψ at ψ = 90°, 0.7071 + 1, which makes the flat-polar quartic's
// auxiliary angle reach 90° exactly at the pole.
constexpr double quartic_k = 1.7071067811865475;
// Both half widths stop just short of π, by 2e-9 here and 2e-13 below, so the left and right edges
// stay clear of the half turn, where −π and π are one meridian.
constexpr double eckert_i_half_width = 3.141592651589793;
constexpr double eckert_ii_half_width = 3.1415926535895933;
constexpr int quartic_passes = 100;

// Takes over the outline and hands the same object back with its points converted. A null outline
// passes through as null, and the forward's count is not looked at.
pe_horizon* pseudocylindrical_projected(
    pe_horizon* outline, pe_point_hook forward, const double* spheroid, double* values)
{
    // The outlines lie around longitude 0, so the central meridian must be 0 for the forward to
    // keep them whole. This writes to the caller's array, which still holds 0 afterwards.
    values[2] = 0.0;
    if (outline != nullptr)
        forward(spheroid, values, outline[0].npoints, outline[0].points, nullptr, nullptr);
    return outline;
}

// Shared by Eckert III, Eckert V and the flat-polar quartic, whose curved sides end in pole lines
// of finite length.
pe_horizon* flat_outline()
{
    return pe_horizon_world_banded(0.25, 0.1, 89.0, 2e-13);
}

pe_horizon* seven_point_rectangle(double half_width)
{
    const double l = half_width;
    const double points[] = { -l, -PE_PI2, -l, 0.0, -l, PE_PI2, l, PE_PI2, l, 0.0, l, -PE_PI2, -l, -PE_PI2 };
    return pe_horizon_single(PE_HORIZON_POLYGON, 1, 0, points, 7);
}

// A closed formula per point: each method gives its own conversion.
template <typename Convert>
int each_point(int count, double* points, Convert convert)
{
    // The conversion overwrites its pair, so a forward has to form x while p[1] still holds the
    // latitude, and an inverse must keep whatever it needs of y.
    if (count <= 0)
        return 0;
    for (int i = 0; i < count; ++i)
        convert(points + 2 * i);
    return pe_count_finite(count, points);
}

} // namespace

// Block (ellipsoid only): 0 the rectifying radius, then the rectifying
// record. On a sphere nothing is installed.
int pe_sinusoidal_constants(pe_coef_block* block, const double* spheroid, const double*)
{
    const double e2 = spheroid[1];
    // Zero here means that no constants are needed; failure is −1.
    if (pe_is_sphere(e2))
        return 0;
    double* d = pe_install_constants(block, 19);
    if (d == nullptr)
        return -1;
    // The quarter meridian a·E(e2) spread over π/2, so that this radius times the rectifying
    // latitude is the distance from the equator. With e2 = 0 the integral is π/2 and the radius is
    // a.
    d[0] = spheroid[0] * pe_ellint_e_complete(e2) / PE_PI2;
    pe_rectifying_series(d + 1, 0, e2);
    return 19;
}

int pe_sinusoidal_forward(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    // The sphere has to branch off before the block is built, since its constants function
    // installs nothing to read.
    if (pe_is_sphere(e2)) {
        return each_point(count, points, [&](double* p) {
            p[0] = a * pe_normalize_angle(p[0] - values[2]) * std::cos(p[1]);
            p[1] = a * p[1];
        });
    }
    const Pe_call_block block(doubles, pe_sinusoidal_constants, spheroid, values);
    // Without constants the points stay as they were given, and the count is 0.
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    return each_point(count, points, [&](double* p) {
        const double s = std::sin(p[1]);
        // a·cos φ / √(1 − e2·sin²φ) is the radius of the parallel, so distances along every
        // parallel keep their true length.
        p[0] = a * pe_normalize_angle(p[0] - values[2]) * std::cos(p[1]) / std::sqrt(1.0 - e2 * s * s);
        p[1] = d[0] * pe_rectifying_latitude(e2, p[1], d + 1);
    });
}

int pe_sinusoidal_inverse(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    // Shared by sphere and ellipsoid: the caller turns y into a latitude and passes the radius of
    // that parallel in map units.
    auto invert = [&](double* p, double lat, double radius) {
        double dlon = 0.0;
        // The parallel shrinks to nothing at the pole, so the longitude is set to the central
        // meridian instead of dividing by a radius near zero.
        if (!pe_at_pole(lat)) {
            dlon = p[0] / radius;
            // Rounding can carry a point on the map's edge slightly past ±π; it is pulled back so
            // that normalizing does not send it to the opposite edge.
            if (std::fabs(dlon) > PE_PI && pe_near_equal(std::fabs(dlon), PE_PI))
                dlon = dlon < 0.0 ? -PE_PI : PE_PI;
        }
        p[1] = lat;
        p[0] = pe_normalize_angle(dlon + values[2]);
    };
    if (sphere) {
        return each_point(count, points, [&](double* p) {
            const double lat = p[1] / a;
            invert(p, lat, a * std::cos(lat));
        });
    }
    const Pe_call_block block(doubles, pe_sinusoidal_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    return each_point(count, points, [&](double* p) {
        // Dividing y by the rectifying radius gives the rectifying latitude, which the series
        // record at d + 1 turns back into the geodetic one.
        const double lat = pe_rectifying_latitude_inverse(e2, p[1] / d[0], d + 1);
        const double s = std::sin(lat);
        invert(p, lat, a * std::cos(lat) / std::sqrt(1.0 - e2 * s * s));
    });
}

pe_horizon* pe_sinusoidal_horizon_pcs(const double* spheroid, double* values)
{
    return pseudocylindrical_projected(pe_horizon_world_dense(0.25, 2e-13), pe_sinusoidal_forward, spheroid, values);
}

int pe_eckert_i_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    const double ak = spheroid[0] * eckert_i_k;
    return each_point(count, points, [&](double* p) {
        // The width factor falls linearly from 1 at the equator to 0.5 at the poles, which makes
        // the meridians straight and the pole lines half as long as the equator.
        p[0] = ak * pe_normalize_angle(p[0] - values[2]) * (1.0 - std::fabs(p[1]) / PE_PI);
        p[1] = ak * p[1];
    });
}

int pe_eckert_i_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    const double ak = spheroid[0] * eckert_i_k;
    return each_point(count, points, [&](double* p) {
        // The latitude comes first because the width that x is divided by depends on it.
        p[1] = p[1] / ak;
        p[0] = pe_normalize_angle(p[0] / ((1.0 - std::fabs(p[1]) / PE_PI) * ak) + values[2]);
    });
}

pe_horizon* pe_eckert_i_horizon_pcs(const double* spheroid, double* values)
{
    return pseudocylindrical_projected(
        seven_point_rectangle(eckert_i_half_width), pe_eckert_i_forward, spheroid, values);
}

int pe_eckert_ii_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    const double a = spheroid[0];
    return each_point(count, points, [&](double* p) {
        // s runs from 2 at the equator to 1 at the pole and sets both width and height. At 30° it
        // is √2.5 = 1.581, so y is 1.4472 · 0.419 · a, about 0.606a. The absolute latitude keeps
        // the halves symmetric, and the sign returns at the end.
        const double s = std::sqrt(4.0 - 3.0 * std::sin(std::fabs(p[1])));
        const double y = a * sqrt_2pi_3 * std::fabs(2.0 - s);
        p[0] = 2.0 * a * s * pe_normalize_angle(p[0] - values[2]) / sqrt_6pi;
        p[1] = p[1] < 0.0 ? -y : y;
    });
}

int pe_eckert_ii_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    const double a = spheroid[0];
    return each_point(count, points, [&](double* p) {
        // c is the forward's s recovered from |y|, and the sine of the latitude follows as (4 −
        // c²)/3.
        const double c = 2.0 - std::fabs(p[1]) / (a * sqrt_2pi_3);
        // At the pole line c is 1 and the quotient 1, where rounding alone could take the arcsine
        // out of its domain.
        const double t = std::clamp((4.0 - c * c) / 3.0, -1.0, 1.0);
        const double lat = std::asin(t);
        const double dlon = p[0] * sqrt_6pi / (2.0 * a * c);
        p[1] = p[1] < 0.0 ? -lat : lat;
        p[0] = pe_normalize_angle(dlon + values[2]);
    });
}

pe_horizon* pe_eckert_ii_horizon_pcs(const double* spheroid, double* values)
{
    return pseudocylindrical_projected(
        seven_point_rectangle(eckert_ii_half_width), pe_eckert_ii_forward, spheroid, values);
}

int pe_eckert_iii_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    const double a = spheroid[0];
    return each_point(count, points, [&](double* p) {
        // r is the latitude as a fraction of 90°. The width factor is 2 at the equator, 1.866 at
        // 45° and 1 at the pole, while y stays proportional to latitude.
        const double r = 2.0 * p[1] / PE_PI;
        p[0] = (2.0 * a / eckert_iii_d) * pe_normalize_angle(p[0] - values[2]) * (1.0 + std::sqrt(1.0 - r * r));
        p[1] = (4.0 * a / eckert_iii_d) * p[1];
    });
}

int pe_eckert_iii_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    const double a = spheroid[0];
    return each_point(count, points, [&](double* p) {
        const double lat = p[1] / (4.0 * a / eckert_iii_d);
        const double r = 2.0 * lat / PE_PI;
        // Beyond the pole lines the root is NaN: the point is off the map.
        p[1] = lat;
        p[0] = pe_normalize_angle(p[0] / (2.0 * a / eckert_iii_d) / (1.0 + std::sqrt(1.0 - r * r)) + values[2]);
    });
}

int pe_eckert_v_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    const double a = spheroid[0];
    return each_point(count, points, [&](double* p) {
        // The width factor 1 + cos φ goes from 2 at the equator through 1.5 at 60° to 1 at the
        // pole.
        p[0] = (1.0 + std::cos(p[1])) * a * pe_normalize_angle(p[0] - values[2]) / sqrt_2_plus_pi;
        p[1] = 2.0 * a * p[1] / sqrt_2_plus_pi;
    });
}

int pe_eckert_v_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    const double a = spheroid[0];
    return each_point(count, points, [&](double* p) {
        // Latitude is restored before longitude because the cosine on the next line needs it.
        p[1] = p[1] * sqrt_2_plus_pi / (2.0 * a);
        p[0] = pe_normalize_angle(p[0] * sqrt_2_plus_pi / ((1.0 + std::cos(p[1])) * a) + values[2]);
    });
}

pe_horizon* pe_eckert_iii_horizon_pcs(const double* spheroid, double* values)
{
    return pseudocylindrical_projected(flat_outline(), pe_eckert_iii_forward, spheroid, values);
}

pe_horizon* pe_eckert_v_horizon_pcs(const double* spheroid, double* values)
{
    return pseudocylindrical_projected(flat_outline(), pe_eckert_v_forward, spheroid, values);
}

int pe_quartic_authalic_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    const double a = spheroid[0];
    return each_point(count, points, [&](double* p) {
        // At 60° the factor is 0.5 / 0.866 = 0.577 and y equals a; at the pole the factor is 0, so
        // the pole is a point.
        p[0] = a * pe_normalize_angle(p[0] - values[2]) * std::cos(p[1]) / std::cos(p[1] / 2.0);
        p[1] = 2.0 * a * std::sin(p[1] / 2.0);
    });
}

int pe_quartic_authalic_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    const double a = spheroid[0];
    return each_point(count, points, [&](double* p) {
        // Between the pole (y = √2·a) and 2a the clamped arcsine alone would
        // give latitudes beyond ±90°: such points are the pole.
        const double lat = std::clamp(2.0 * std::asin(std::clamp(p[1] / (2.0 * a), -1.0, 1.0)), -PE_PI2, PE_PI2);
        // cos φ vanishes at the pole, so the division is skipped and the point takes the central
        // meridian.
        const double dlon = pe_at_pole(lat) ? 0.0 : (p[0] / a) * std::cos(lat / 2.0) / std::cos(lat);
        p[1] = lat;
        p[0] = pe_normalize_angle(dlon + values[2]);
    });
}

pe_horizon* pe_quartic_authalic_horizon_pcs(const double* spheroid, double* values)
{
    return pseudocylindrical_projected(
        pe_horizon_world_dense(0.25, 2e-9), pe_quartic_authalic_forward, spheroid, values);
}

// Blocks: 0 c0 = a/√(3√2 + 6), 1 c1 = a·2√3/√(2 + √2).
int pe_flat_polar_quartic_constants(pe_coef_block* block, const double* spheroid, const double*)
{
    double* d = pe_install_constants(block, 2);
    if (d == nullptr)
        return -1;
    // Both constants scale with the semi-major axis alone.
    d[0] = spheroid[0] / 3.2004125807650623;
    d[1] = spheroid[0] * 1.874758284622695;
    return 2;
}

int pe_flat_polar_quartic_forward(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_flat_polar_quartic_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return each_point(count, points, [&](double* p) {
        // Solves sin(ψ/2) + sin ψ = quartic_k · sin φ for ψ, starting from φ itself. The start is
        // already the root at the equator and the poles; at 30° the first pass moves ψ from 0.5236
        // to about 0.5938.
        const double target = quartic_k * std::sin(p[1]);
        double psi = p[1];
        double cos_psi = 0.0;
        double cos_half = 0.0;
        double sin_half = 0.0;
        // Newton settles within a few passes on the map; a point that does
        // not (or gives NaN) has no image.
        bool settled = false;
        for (int pass = 0; pass < quartic_passes && !settled; ++pass) {
            cos_psi = std::cos(psi);
            cos_half = std::cos(psi / 2.0);
            sin_half = std::sin(psi / 2.0);
            const double delta = (target - sin_half - std::sin(psi)) / (-0.5 * cos_half - cos_psi);
            // The test for settling is a negated comparison, which a NaN step would pass, so NaN
            // has to leave the loop before it.
            if (std::isnan(delta))
                break;
            psi -= delta;
            settled = !(std::fabs(delta) > 1e-13);
        }
        if (!settled) {
            p[0] = nan;
            p[1] = nan;
            return;
        }
        // The cosines and the half-angle sine come from ψ before its last correction, which was at
        // most 1e-13. The width factor is 3 at the equator and 1 at the pole, so a pole line is a
        // third of the equator.
        p[0] = d[0] * pe_normalize_angle(p[0] - values[2]) * (1.0 + 2.0 * cos_psi / cos_half);
        p[1] = d[1] * sin_half;
    });
}

int pe_flat_polar_quartic_inverse(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_flat_polar_quartic_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    return each_point(count, points, [&](double* p) {
        // h is ψ/2, read directly from y, so the inverse needs no iteration: sin 2h + sin h,
        // divided by quartic_k, is the sine of the latitude. A y beyond ±d[1] makes the arcsine
        // NaN, and both coordinates follow.
        const double h = std::asin(p[1] / d[1]);
        p[1] = std::asin((std::sin(2.0 * h) + p[1] / d[1]) / quartic_k);
        p[0] = pe_normalize_angle(p[0] / ((1.0 + 2.0 * std::cos(2.0 * h) / std::cos(h)) * d[0]) + values[2]);
    });
}

pe_horizon* pe_flat_polar_quartic_horizon_pcs(const double* spheroid, double* values)
{
    return pseudocylindrical_projected(flat_outline(), pe_flat_polar_quartic_forward, spheroid, values);
}

// Blocks: 0 c0 = a·√(3/π), 1 c1 = a·√(3π).
int pe_craster_constants(pe_coef_block* block, const double* spheroid, const double*)
{
    double* d = pe_install_constants(block, 2);
    if (d == nullptr)
        return -1;
    d[0] = spheroid[0] * 0.9772050238058398;
    d[1] = spheroid[0] * 3.0699801238394655;
    return 2;
}

int pe_craster_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_craster_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    return each_point(count, points, [&](double* p) {
        // The width factor is 1 at the equator and 2·cos 60° − 1 = 0 at the pole, so the meridians
        // meet in a point at y = d[1]/2.
        p[0] = d[0] * pe_normalize_angle(p[0] - values[2]) * (2.0 * std::cos(2.0 * p[1] / 3.0) - 1.0);
        p[1] = d[1] * std::sin(p[1] / 3.0);
    });
}

int pe_craster_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_craster_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    return each_point(count, points, [&](double* p) {
        // t is a third of the latitude; it is kept because p[1] is overwritten before the width is
        // computed. A y beyond ±d[1] gives NaN in both coordinates.
        const double t = std::asin(p[1] / d[1]);
        p[1] = 3.0 * t;
        p[0] = pe_normalize_angle(p[0] / ((2.0 * std::cos(2.0 * t) - 1.0) * d[0]) + values[2]);
    });
}

pe_horizon* pe_craster_horizon_pcs(const double* spheroid, double* values)
{
    return pseudocylindrical_projected(pe_horizon_world_dense(0.25, 2e-9), pe_craster_forward, spheroid, values);
}
