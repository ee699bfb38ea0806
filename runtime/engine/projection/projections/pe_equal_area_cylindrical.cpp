/*
 * Projects longitude and latitude to an equal-area cylinder and back, in place. The general map
 * stores its factors and an authalic series in a constants block, and both directions run through
 * one template that deals with empty input, a polar standard parallel and a failed block. Behrmann
 * has a block of its own and evaluates the area function directly, so its inverse has to iterate
 * on the ellipsoid. Both inverses share a helper that settles the equator and the poles before any
 * series or iteration is tried. The horizons recompute the factors and must agree with the blocks.
 */
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The normal-aspect cylindrical equal-area map with a chosen standard
// parallel, through the authalic latitude, and Behrmann, its case at ±30°
// with its own closed forward and a short Newton inverse on the ellipsoid.
// A standard parallel at a pole leaves no map: nothing converts.

namespace {

constexpr double cos_30 = 0.8660254037844386;
constexpr double angle_30 = 0.5235987755982988;
// The series follows the two scale factors, leaving 18 of the ellipsoid block's 20 places to it.
constexpr int authalic_offset = 2;
constexpr int newton_passes = 10;

double q_p(double e2)
{
    const double e = std::sqrt(e2);
    // The area function at the pole, where sin φ = 1. It tends to 2 as e goes to 0 but divides by
    // e, so it is called only after the sphere case has returned.
    return 1.0 - ((1.0 - e2) / (2.0 * e)) * std::log((1.0 - e) / (1.0 + e));
}

double behrmann_k0(double e2)
{
    const double s = std::sin(angle_30);
    return cos_30 / std::sqrt(1.0 - e2 * s * s);
}

pe_horizon* equal_area_cylindrical_box(double x, double y)
{
    // The x edges are drawn in by 1e-6 map units; the map is symmetric about the equator, so a
    // single y serves both limits.
    const double corners[] = { 1e-6 - x, -y, x - 1e-6, y };
    return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, 0, corners, 2);
}

// The latitude of the sine s of an authalic latitude (or of the latitude
// itself on a sphere): the equator and the poles exactly.
template <typename Latitude>
double latitude_of_sine(double s, Latitude latitude)
{
    if (pe_near_zero(s))
        return 0.0;
    // Besides giving exact poles, this keeps the callback away from them; Behrmann's iteration
    // divides by cos φ, which vanishes there.
    if (pe_near_equal(std::fabs(s), 1.0))
        return s < 0.0 ? -PE_PI2 : PE_PI2;
    return latitude(std::asin(s));
}

} // namespace

// Blocks: sphere 0 a·cos φ1, 1 a/cos φ1; ellipsoid 0 a·k0, 1 Rq²/(a·k0), then
// the authalic record.
int pe_cylindrical_equal_area_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double phi1 = values[3];
    // Refused before anything is installed, since the y factor divides by cos φ1.
    if (pe_at_pole(phi1))
        return -1;
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const int n = sphere ? 2 : 20;
    double* d = pe_install_constants(block, n);
    if (d == nullptr)
        return -1;
    if (sphere) {
        d[0] = a * std::cos(phi1);
        // Stretching y by what x loses keeps areas true: at φ1 = 60° the factors are a/2 and 2a,
        // and their product is still a².
        d[1] = a / std::cos(phi1);
        return n;
    }
    const double s = std::sin(phi1);
    const double k0 = std::cos(phi1) / std::sqrt(1.0 - e2 * s * s);
    const double rq = pe_authalic_radius(a, e2);
    d[0] = a * k0;
    // The two factors multiply to Rq², so the map's width 2π·d[0] times its height 2·d[1] is
    // 4π·Rq², the area of the authalic sphere.
    d[1] = rq * rq / (a * k0);
    pe_authalic_series(d + authalic_offset, 0, e2);
    return n;
}

namespace {

// Both directions: nothing converts when the standard parallel is a pole;
// otherwise each point goes through `convert` with the block's constants,
// e² and whether the spheroid is a sphere.
template <class Convert>
int equal_area_points(
    const double* spheroid, const double* values, int count, double* points, double* doubles, Convert convert)
{
    if (count <= 0)
        return 0;
    // The constants function also refuses a pole, but that alone would leave the input in place;
    // testing here marks the points as NaN.
    if (pe_at_pole(values[3])) {
        for (int i = 0; i < 2 * count; ++i)
            points[i] = std::numeric_limits<double>::quiet_NaN();
        return 0;
    }
    const Pe_call_block block(doubles, pe_cylindrical_equal_area_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    for (int i = 0; i < count; ++i)
        convert(points + 2 * i, d, e2, sphere);
    return count;
}

} // namespace

int pe_cylindrical_equal_area_forward(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    return equal_area_points(
        spheroid, values, count, points, doubles, [values](double* p, const double* d, double e2, bool sphere) {
            const double beta = sphere ? p[1] : pe_authalic_latitude(e2, p[1], d + authalic_offset);
            p[0] = d[0] * pe_normalize_angle(p[0] - values[2]);
            // At the poles sin β is ±1, so d[1] is also the y of the map's top edge.
            p[1] = d[1] * std::sin(beta);
        });
}

int pe_cylindrical_equal_area_inverse(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    return equal_area_points(
        spheroid, values, count, points, doubles, [values](double* p, const double* d, double e2, bool sphere) {
            const double* record = d + authalic_offset;
            // Rounding can push a point on the pole line slightly past 1, where the arcsine gives
            // NaN; a y further out also lands on the pole.
            const double s = std::clamp(p[1] / d[1], -1.0, 1.0);
            // The callback sees an authalic latitude on the ellipsoid and the latitude itself on a
            // sphere, whose block ends before the record and must not have it read.
            p[1] = latitude_of_sine(
                s, [&](double beta) { return sphere ? beta : pe_authalic_latitude_inverse(e2, beta, record); });
            p[0] = pe_normalize_angle(p[0] / d[0] + values[2]);
        });
}

pe_horizon* pe_cylindrical_equal_area_horizon_pcs(const double* spheroid, double* values)
{
    const double phi1 = values[3];
    // With no map there is no outline, so the caller receives null.
    if (pe_at_pole(phi1))
        return nullptr;
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    if (pe_is_sphere(e2))
        return equal_area_cylindrical_box(PE_PI * a * std::cos(phi1), a / std::cos(phi1));
    const double s = std::sin(phi1);
    const double k0 = std::cos(phi1) / std::sqrt(1.0 - e2 * s * s);
    const double rq = pe_authalic_radius(a, e2);
    return equal_area_cylindrical_box(PE_PI * a * k0, rq * rq / (a * k0));
}

// Blocks: sphere 0 a·cos 30°, 1 a/cos 30°; ellipsoid 0 e, 1 2e, 2 a·k0,
// 3 a/(2·k0), 4 1 − e2, 5 2·k0, 6 qp, 7 qp·a.
int pe_behrmann_constants(pe_coef_block* block, const double* spheroid, const double*)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const int n = sphere ? 2 : 8;
    double* d = pe_install_constants(block, n);
    if (d == nullptr)
        return -1;
    if (sphere) {
        d[0] = a * cos_30;
        d[1] = a / cos_30;
        return n;
    }
    const double k0 = behrmann_k0(e2);
    // Safe to divide by e inside this call, because the sphere has already returned above.
    const double qp = q_p(e2);
    d[0] = std::sqrt(e2);
    d[1] = 2.0 * d[0];
    d[2] = a * k0;
    d[3] = a / (2.0 * k0);
    d[4] = 1.0 - e2;
    d[5] = 2.0 * k0;
    d[6] = qp;
    d[7] = qp * a;
    return n;
}

int pe_behrmann_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_behrmann_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(p[0] - values[2]);
        if (sphere) {
            p[0] = d[0] * dlon;
            p[1] = d[1] * std::sin(p[1]);
            continue;
        }
        const double s = std::sin(p[1]);
        // The area function without its factor 1 − e2, which d[4] supplies below. At the pole the
        // product is qp, so y = qp·a/(2·k0), the limit used by the horizon.
        const double q = s / (1.0 - e2 * s * s) - std::log((1.0 - d[0] * s) / (1.0 + d[0] * s)) / d[1];
        p[0] = d[2] * dlon;
        p[1] = q * d[4] * d[3];
    }
    return count;
}

int pe_behrmann_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_behrmann_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        if (sphere) {
            // The sphere needs no iteration: y/d[1] is the sine of the latitude, clamped so that
            // the arcsine stays defined.
            p[1] = std::asin(std::clamp(p[1] / d[1], -1.0, 1.0));
            p[0] = pe_normalize_angle(p[0] / d[0] + values[2]);
            continue;
        }
        p[0] = pe_normalize_angle(p[0] / d[2] + values[2]);
        // Clamped as the equal-area cylindrical clamps it: beyond the pole
        // line the point is the pole, not NaN.
        const double s = std::clamp(p[1] * d[5] / d[7], -1.0, 1.0);
        // s is q/qp, the sine of the authalic latitude. The callback ignores the angle it is
        // handed and works from s, because the iteration needs q itself.
        p[1] = latitude_of_sine(s, [&](double) {
            const double e = d[0];
            const double q = s * d[6];
            // On a sphere q = 2·sin φ, so this first guess would be exact there; on the ellipsoid
            // qp is below 2 and the argument stays in range.
            double phi = std::asin(q / 2.0);
            for (int pass = 0; pass < newton_passes; ++pass) {
                const double sin_phi = std::sin(phi);
                const double w = 1.0 - e2 * sin_phi * sin_phi;
                // One Newton step on the forward's area function: w²/(2·cos φ) is the reciprocal
                // of its slope, and the bracket is what q/(1 − e2) still lacks.
                const double next = phi
                    + (w * w / (2.0 * std::cos(phi)))
                        * (q / d[4] - sin_phi / w + std::log((1.0 - e * sin_phi) / (1.0 + e * sin_phi)) / d[1]);
                // For latitudes of 0.5 radian or more, 1e-16 is less than the gap between
                // neighbouring doubles, so only an unchanged value settles; otherwise the limit of
                // ten passes ends the loop.
                const bool settled = std::fabs(phi - next) <= 1e-16;
                phi = next;
                if (settled)
                    break;
            }
            return phi;
        });
    }
    return count;
}

pe_horizon* pe_behrmann_horizon_pcs(const double* spheroid, double*)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    if (pe_is_sphere(e2))
        return equal_area_cylindrical_box(PE_PI * a * cos_30, a / cos_30);
    const double k0 = behrmann_k0(e2);
    // The y limit is the forward's value at the pole, qp·a/(2·k0).
    return equal_area_cylindrical_box(PE_PI * a * k0, q_p(e2) * a / (2.0 * k0));
}
