/*
 * Turns longitude/latitude pairs into plane coordinates and back, in place, and supplies the
 * parameter slots, plane outline and property flags for the same method. The constants function
 * fills the block of doubles that the forward and inverse read through Pe_call_block. The
 * functions share fixed slots in values: 3 is the cone's parallel, 5 the scale, 7 the azimuth, 10
 * and 11 the centre, 12 and 13 the axis scales and 14 the rotation. Angles are in radians.
 * pe_krovak_adjust has to run before the inverse when a scale is zero, because the inverse divides
 * by both.
 */
#include "projection/lists/pe_lists.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/math/pe_numeric.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>
#include <limits>
#include <utility>

// Krovak's oblique conformal conic: the ellipsoid onto the Gaussian sphere,
// the sphere turned so the cone's axis points at the oblique pole given by
// the azimuth, the cone developed there, and the plane scaled per axis and
// rotated, so one method serves every axis orientation in use.

namespace {

// Slots 0 to 5 serve both shapes. The ellipsoid adds B, t0 and the longitude span at 6 to 8 and a
// series record from 9, which leaves that record 18 doubles.
constexpr int krovak_sphere_count = 6;
constexpr int krovak_ellipsoid_count = 27;
constexpr int at_cos_omega = 0;
constexpr int at_sin_omega = 1;
constexpr int krovak_at_cos_alpha = 2;
constexpr int krovak_at_sin_alpha = 3;
constexpr int krovak_at_n = 4;
constexpr int at_k = 5;
constexpr int krovak_at_b = 6;
constexpr int at_t0 = 7;
constexpr int at_span = 8;
constexpr int krovak_at_conformal = 9;
// Keeps a longitude that rounding has pushed just past the span's edge inside it.
constexpr double span_slack = 1e-12;

bool krovak_is_zero(double x)
{
    return x == 0.0 || std::fabs(x) <= PE_EPS;
}

// The angular radius of the region around the oblique pole.
double region_radius(double lat_p)
{
    const double m = std::fabs(lat_p);
    // The radius falls linearly from 179° for a parallel at the equator to 135° for one at a pole,
    // so a parallel of 45° gives 157°.
    return 3.12413936106985 - m + m * 0.8028514559173916 / 1.5707963267948966;
}

// Distance from the apex at oblique latitude t. For negative n the factor k is negative too, and
// so is the result; the inverse flips its own rho to match.
double rho_of(double k, double t, double n)
{
    return k * std::pow(std::tan(PE_PI / 4.0 - t / 2.0), n);
}

} // namespace

// Returns the number of doubles in use, or -1 when the block cannot be installed. The parallel
// must not be zero, because f divides by its sine; the forward and inverse turn such input away
// first.
int pe_krovak_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    double* d = pe_install_constants(block, sphere ? krovak_sphere_count : krovak_ellipsoid_count);
    if (d == nullptr)
        return -1;
    const double lat_p = values[3];
    const double k0 = values[5];
    const double alpha = pe_normalize_angle(values[7]);
    const double lat_c = values[11];
    const double omega = pe_normalize_angle(values[14]);
    const double n = std::sin(lat_p);
    // A southern parallel puts the apex at the turned sphere's south pole. Changing the tilt's
    // sign then keeps the apex on the same side of the centre for a given azimuth.
    const double alpha_p = n >= 0.0 ? alpha : -alpha;
    // Chosen so that the radius at t = lat_p is k0·a·cot(lat_p). For 30°, n is 0.5 and f is 0.8660
    // / (0.5 · 0.7598) = 2.2795; rho_of multiplies by 0.7598 again and gives 1.732, the cotangent
    // of 30°.
    const double f = std::cos(lat_p) / (n * std::pow(std::tan(PE_PI / 4.0 - lat_p / 2.0), n));
    d[at_cos_omega] = std::cos(omega);
    d[at_sin_omega] = std::sin(omega);
    d[krovak_at_cos_alpha] = std::cos(alpha_p);
    d[krovak_at_sin_alpha] = std::sin(alpha_p);
    d[krovak_at_n] = n;
    if (sphere) {
        d[at_k] = k0 * a * f;
        return krovak_sphere_count;
    }
    // The series must be filled before chi_c is computed from it below.
    pe_conformal_series(d + krovak_at_conformal, 0, e2);
    const double s = std::sin(lat_c);
    const double c = std::cos(lat_c);
    const double b = std::sqrt(1.0 + e2 * c * c * c * c / (1.0 - e2));
    const double u0 = std::asin(s / b);
    const double chi_c = pe_conformal_latitude(e2, lat_c, d + krovak_at_conformal);
    d[krovak_at_b] = b;
    // Fixes the constant of the conformal mapping so that the centre's conformal latitude lands on
    // u0.
    d[at_t0] = std::tan(u0 / 2.0 + PE_PI / 4.0) / std::pow(std::tan(chi_c / 2.0 + PE_PI / 4.0), b);
    // Longitudes are stretched by B, so a half turn on the sphere is reached before 180° on the
    // ellipsoid. With e2 = 0.0067 and a centre at 49.5°, B is about 1.0006 and the span about
    // 179.89°.
    d[at_span] = PE_PI / b;
    // The sphere's radius is the geometric mean of the ellipsoid's two principal radii of
    // curvature at the centre.
    d[at_k] = k0 * f * a * std::sqrt(1.0 - e2) / (1.0 - e2 * s * s);
    return krovak_ellipsoid_count;
}

// Overwrites the points and returns how many were not marked as NaN; on an early return of 0 the
// loop has not touched them.
int pe_krovak_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0 || krovak_is_zero(values[3]))
        return 0;
    const Pe_call_block block(doubles, pe_krovak_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double n = d[krovak_at_n];
    const double sx = values[12];
    const double sy = values[13];
    int converted = 0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(p[0] - values[10]);
        double u = p[1];
        double v = dlon;
        if (!sphere) {
            // Past the span the stretched longitude would run over the half turn and overlap the
            // far side, so the point has no image.
            if (std::fabs(dlon) > d[at_span] + span_slack) {
                p[0] = nan;
                p[1] = nan;
                continue;
            }
            const double chi = pe_conformal_latitude(e2, p[1], d + krovak_at_conformal);
            u = 2.0 * (std::atan(d[at_t0] * std::pow(std::tan(chi / 2.0 + PE_PI / 4.0), d[krovak_at_b])) - PE_PI / 4.0);
            v = d[krovak_at_b] * dlon;
        }
        const double sin_t = std::sin(u) * d[krovak_at_cos_alpha] + std::cos(u) * d[krovak_at_sin_alpha] * std::cos(v);
        // Rounding can carry the sine slightly past 1 near the oblique pole, where asin would give
        // NaN.
        double t = std::asin(std::fmax(-1.0, std::fmin(1.0, sin_t)));
        const double big_d = std::atan2(std::cos(u) * std::sin(v),
            std::cos(u) * d[krovak_at_cos_alpha] * std::cos(v) - std::sin(u) * d[krovak_at_sin_alpha]);
        double rho = 0.0;
        if (pe_at_pole(t)) {
            // At the apex the radius is exactly 0. At the opposite pole it grows without bound, so
            // t is pulled back from the pole to keep rho finite.
            const bool apex = (t >= 0.0 && n >= 0.0) || (t < 0.0 && n < 0.0);
            if (!apex) {
                t = pe_clamp_pole(t);
                rho = rho_of(d[at_k], t, n);
            }
        } else {
            rho = rho_of(d[at_k], t, n);
        }
        const double theta = n * big_d;
        // The scales act before the rotation; the inverse has to undo the rotation first and then
        // divide.
        const double pu = rho * std::cos(theta) * sx;
        const double pv = -rho * std::sin(theta) * sy;
        p[0] = pu * d[at_cos_omega] - pv * d[at_sin_omega];
        p[1] = pu * d[at_sin_omega] + pv * d[at_cos_omega];
        ++converted;
    }
    return converted;
}

int pe_krovak_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    // A zero pseudo standard parallel has no cone (n = 0 divides below):
    // refused as by the forward.
    if (count <= 0 || krovak_is_zero(values[3]))
        return 0;
    const Pe_call_block block(doubles, pe_krovak_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double n = d[krovak_at_n];
    const bool rotated = !krovak_is_zero(pe_normalize_angle(values[14]));
    int converted = 0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        double x = p[0];
        double y = p[1];
        if (rotated) {
            // The transpose of the forward's rotation. xr is held apart because the y line still
            // needs the old x.
            const double xr = x * d[at_cos_omega] + y * d[at_sin_omega];
            y = y * d[at_cos_omega] - x * d[at_sin_omega];
            x = xr;
        }
        const double big_x = x / values[12];
        const double big_y = y / values[13];
        // With negative n the forward's rho is negative, which reverses both plane axes; the
        // changed signs here recover the same theta.
        const double d_prime = n > 0.0 ? std::atan2(-big_y, big_x) : std::atan2(big_y, -big_x);
        double rho = pe_hypot(big_x, big_y);
        if (n < 0.0)
            rho = -rho;
        // At the plane's origin rho is 0 and this yields the apex for either sign of n: the power
        // is 0 and t is 90° for positive n, or infinite and t is -90° for negative n.
        const double t = 2.0 * (PE_PI / 4.0 - std::atan(std::pow(rho / d[at_k], 1.0 / n)));
        const double big_d = d_prime / n;
        const double sin_u
            = std::sin(t) * d[krovak_at_cos_alpha] - std::cos(t) * d[krovak_at_sin_alpha] * std::cos(big_d);
        const double v = std::atan2(std::cos(t) * std::sin(big_d),
            std::cos(t) * d[krovak_at_cos_alpha] * std::cos(big_d) + std::sin(t) * d[krovak_at_sin_alpha]);
        double lat = 0.0;
        double dlon = 0.0;
        if (sphere) {
            lat = std::asin(sin_u);
            dlon = v;
        } else {
            dlon = v / d[krovak_at_b];
            if (std::fabs(dlon) > d[at_span] + span_slack) {
                p[0] = nan;
                p[1] = nan;
                continue;
            }
            const double u = std::asin(sin_u);
            const double chi = 2.0
                * (std::atan(std::pow(std::tan(u / 2.0 + PE_PI / 4.0) / d[at_t0], 1.0 / d[krovak_at_b])) - PE_PI / 4.0);
            lat = pe_conformal_latitude_inverse(e2, chi, d + krovak_at_conformal);
        }
        // Catches what non-finite input or an asine outside its range leaves behind, so such
        // points are marked and not counted.
        if (!std::isfinite(dlon) || !std::isfinite(lat)) {
            p[0] = nan;
            p[1] = nan;
            continue;
        }
        p[0] = pe_normalize_angle(dlon + values[10]);
        p[1] = lat;
        ++converted;
    }
    return converted;
}

// The slot and code pairs must match those stored by pe_krovak_parameters. Missing scales,
// rotation or offsets give warnings and leave the result alone.
int pe_krovak_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    constexpr int warning = PE_ERR_SEVERITY_WARNING;
    constexpr int error = PE_ERR_SEVERITY_ERROR;
    pe_require_parameter(parameters, 0, 100001, warning, name, err);
    pe_require_parameter(parameters, 1, 100002, warning, name, err);
    pe_require_parameter(parameters, 5, 100003, warning, name, err);
    const int lon = pe_require_parameter(parameters, 10, 100012, error, name, err);
    const int lat = pe_require_parameter(parameters, 11, 100022, error, name, err);
    const int parallel = pe_require_parameter(parameters, 3, 100027, error, name, err);
    const int azimuth = pe_require_parameter(parameters, 7, 100004, error, name, err);
    pe_require_parameter(parameters, 12, 100037, warning, name, err);
    pe_require_parameter(parameters, 13, 100038, warning, name, err);
    pe_require_parameter(parameters, 14, 100039, warning, name, err);
    // Combined after the calls have run, so one failure does not keep the others from being
    // reported.
    return lon & lat & parallel & azimuth;
}

// A zero axis scale would flatten the plane in the forward and divide by zero in the inverse, so
// it is read as unset.
void pe_krovak_adjust(pe_parameter* const*, double* values)
{
    if (values[12] == 0.0)
        values[12] = 1.0;
    if (values[13] == 0.0)
        values[13] = 1.0;
}

int pe_krovak_parameters(pe_parameter** parameters)
{
    pe_store_parameter(parameters, 0, 100001);
    pe_store_parameter(parameters, 1, 100002);
    pe_store_parameter(parameters, 5, 100003);
    pe_store_parameter(parameters, 10, 100012);
    pe_store_parameter(parameters, 11, 100022);
    pe_store_parameter(parameters, 3, 100027);
    pe_store_parameter(parameters, 7, 100004);
    pe_store_parameter(parameters, 12, 100037);
    pe_store_parameter(parameters, 13, 100038);
    pe_store_parameter(parameters, 14, 100039);
    // The number of slots stored above.
    return 10;
}

// Borrows the outline of an upright conic on the Gaussian sphere and turns it into this method's
// plane. Tilting the sphere does not change the developed cone, so the azimuth is not needed. The
// returned array belongs to the caller.
pe_horizon* pe_krovak_horizon_pcs(const double* spheroid, double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double lat_p = values[3];
    double radius = a;
    if (!pe_is_sphere(e2)) {
        const double s = std::sin(values[11]);
        radius = a * std::sqrt(1.0 - e2) / (1.0 - e2 * s * s);
    }
    const double sphere[2] = { radius, 0.0 };
    double cone[16] = {};
    cone[3] = lat_p;
    cone[4] = lat_p;
    cone[5] = values[5];
    cone[6] = std::sin(lat_p) > 0.0 ? PE_PI2 : -PE_PI2;
    const pe_projinfo_def* lambert = pe_projinfolist_entry_by_code(43020);
    pe_horizon* horizon = lambert->horizon_pcs(sphere, cone);
    if (horizon == nullptr)
        return nullptr;
    const double sx = values[12];
    const double sy = values[13];
    const double omega = pe_normalize_angle(values[14]);
    const double c = std::cos(omega);
    const double s = std::sin(omega);
    for (int r = 0; r < horizon[0].count; ++r) {
        double* q = horizon[r].points;
        const int m = horizon[r].npoints;
        for (int i = 0; i < m; ++i) {
            // An upright conic with its apex at the origin has x = rho·sin θ and y = -rho·cos θ,
            // so the exchanged and negated pair is the forward's unscaled pu and pv.
            const double u = -q[2 * i + 1] * sx;
            const double v = -q[2 * i] * sy;
            q[2 * i] = u * c - v * s;
            q[2 * i + 1] = u * s + v * c;
        }
        // Exchanging the axes mirrors the outline, and scales of equal sign leave it mirrored, so
        // the vertices are reversed to restore their winding. Scales of -1 and 1 mirror it a
        // second time and need no reversal.
        if (sx * sy > 0.0)
            for (int i = 0; i < m / 2; ++i) {
                std::swap(q[2 * i], q[2 * (m - 1 - i)]);
                std::swap(q[2 * i + 1], q[2 * (m - 1 - i) + 1]);
            }
    }
    return horizon;
}

int pe_krovak_properties(
    pe_proj_properties* record, const pe_projcs*, const double* spheroid, double unit, double* values)
{
    const double lat_p = values[3];
    // Refused before anything is written to the record.
    if (krovak_is_zero(lat_p))
        return -1;
    record->value = values[10] / unit;
    const double alpha = pe_normalize_angle(values[7]);
    const double m = std::fabs(alpha);
    const double r = region_radius(lat_p);
    const bool centre_pole = pe_at_pole(values[11]);
    const bool parallel_pole = pe_at_pole(lat_p);
    const bool no_azimuth = krovak_is_zero(alpha);
    const double sin_p = std::fabs(std::sin(lat_p));
    bool bit9 = false;
    if (pe_is_sphere(spheroid[1]) || centre_pole) {
        if (parallel_pole)
            bit9 = true;
        else if (sin_p > 0.5)
            bit9 = false;
        else if (alpha >= 0.0 || no_azimuth)
            bit9 = true;
        else
            bit9 = m + r < PE_PI;
    } else {
        bit9 = sin_p <= 0.5 && no_azimuth;
    }
    unsigned north = 0;
    unsigned south = 0;
    // The geographic pole lies m away from the oblique pole and its opposite lies PE_PI - m away,
    // so comparing m with r and PE_PI - r tells which of them the region reaches. Near equality is
    // tested first, so a pole on the rim gets 0x5 and not 0x6.
    const unsigned near_north = pe_near_equal(m, r) ? 0x5u : (m < r ? 0x6u : 0u);
    const unsigned near_south = pe_near_equal(m, PE_PI - r) ? 0x5u : (m > PE_PI - r ? 0x6u : 0u);
    if (no_azimuth) {
        north = parallel_pole ? 0x6u : 0x5u;
    } else if (!centre_pole) {
        north = alpha < 0.0 && m <= r ? 0x5u : 0u;
        south = m >= PE_PI - r ? 0x5u : 0u;
    } else if (parallel_pole) {
        north = near_north;
        south = near_south;
    } else if (alpha > 0.0) {
        south = near_south;
    } else {
        north = near_north;
    }
    // The cases above assume a northern parallel; a southern one mirrors them.
    if (lat_p < 0.0)
        std::swap(north, south);
    unsigned flags = north | (south << 4);
    if (bit9)
        flags |= 0x200u;
    // With these scales and this turn the forward gives x = rho·sin θ and y = -rho·cos θ, the
    // plane of an ordinary upright conic.
    if (pe_near_equal(values[12], -1.0) && pe_near_equal(values[13], 1.0) && pe_near_equal(values[14], PE_PI2)
        && no_azimuth)
        flags |= 0x1000u;
    record->flags = flags;
    return 0;
}
