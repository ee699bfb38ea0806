/*
 * Converts points in place between longitude and latitude in radians and eastings and northings in
 * the unit of the spheroid's semi-major axis. The forward path turns latitude into conformal
 * latitude and then isometric ψ, solves ζ = ψ + iΔλ for w, and evaluates a second function Z(w)
 * whose real part is northing and imaginary part easting; the inverse walks the same chain
 * backwards. Both directions read one block of constants through the at_ indices, so that block
 * must be built first. Building it for a nonzero origin latitude itself runs the forward
 * conversion once. The horizon functions describe the usable region in geographic and projected
 * coordinates.
 */
#include "projection/lists/pe_lists.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_complex.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>
#include <limits>
#include <vector>

// Transverse_Mercator_Complex: the exact ellipsoidal transverse Mercator by
// Jacobi elliptic functions of complex argument (Lee's formulation). Each
// direction solves one complex equation by Newton's method, so the map stays
// exact to 80° from the central meridian where Gauss_Kruger's series does
// not. On a sphere it is Gauss_Kruger's closed form, whose block it shares.

namespace {

constexpr int transverse_mercator_complex_sphere_count = 2;
// Seven named slots, then 18 from at_conformal onward for the conformal latitude series that both
// directions read.
constexpr int transverse_mercator_complex_ellipsoid_count = 25;
constexpr int at_ka = 0;
constexpr int at_one_e2 = 1;
constexpr int at_e = 2;
constexpr int at_eps = 3;
constexpr int at_two_eps = 4;
constexpr int at_root_eps = 5;
constexpr int at_y0 = 6;
constexpr int at_conformal = 7;
constexpr int newton_steps = 50;
// 80°, 89° and 0.1° in radians, here and in the constants below.
constexpr double eighty = 1.3962634015954636;
constexpr double eighty_nine = 1.5533430342749532;
// The outline's latitude, one unit in the last place beyond eighty_nine.
constexpr double outline_lat = 1.5533430342749535;
constexpr double tenth = 0.0017453292519943296;

// The first power of two, halving from 1, that no longer lifts 1; volatile so
// no wider intermediate precision can lift it further.
double machine_epsilon()
{
    volatile double eps = 1.0;
    volatile double sum = 2.0;
    while (sum > 1.0) {
        eps = eps / 2.0;
        sum = 1.0 + eps;
    }
    return eps;
}

// Newton's iteration converged when half the step is below the tolerance.
bool settled(const double* d, pe_complex next, pe_complex w)
{
    return 0.5 * pe_complex_abs(next - w) < pe_complex_abs(next) * d[at_two_eps] + d[at_root_eps];
}

// atanh(s) − e·atanh(e·s): the isometric coordinates of the Jacobi sine.
pe_complex isometric(pe_complex s, double e)
{
    return pe_complex_atanh(s) - e * pe_complex_atanh(e * s);
}

// The w of ζ = ψ + iΔλ: false when Newton's method does not settle.
bool forward_solve(const double* d, double e2, pe_complex zeta, pe_complex* out)
{
    const double e = d[at_e];
    const pe_complex one { 1.0, 0.0 };
    // The spherical transverse Mercator of the conformal sphere as start.
    const double den = std::cosh(2.0 * zeta.re) + std::cos(2.0 * zeta.im);
    // The argument is tanh(ζ) split into real and imaginary parts, so the start is asin(tanh ζ),
    // the exact answer when e is zero.
    pe_complex w = pe_complex_asin({ std::sinh(2.0 * zeta.re) / den, std::sin(2.0 * zeta.im) / den });
    for (int step = 0; step < newton_steps; ++step) {
        const pe_complex s = pe_complex_jacobi_sn(w, e2);
        const pe_complex r = isometric(s, e) - zeta;
        // The factored forms avoid the cancellation that 1 − s² suffers when s is close to 1, near
        // the poles.
        const pe_complex cn = pe_complex_sqrt((one + s) * (one - s));
        const pe_complex dn = pe_complex_sqrt((one + e * s) * (one - e * s));
        // The derivative of isometric(sn w): (1 − e²)/(cn²·dn²) from the outer function times
        // cn·dn from sn.
        const pe_complex slope = pe_complex_divide({ d[at_one_e2], 0.0 }, cn * dn);
        const pe_complex next = w - pe_complex_divide(r, slope);
        const bool done = settled(d, next, w);
        w = next;
        if (done) {
            *out = w;
            return true;
        }
    }
    return false;
}

// The w whose Z(w) is t: false when Newton's method does not settle.
bool inverse_solve(const double* d, double e2, pe_complex t, pe_complex* out)
{
    const pe_complex one { 1.0, 0.0 };
    // Z(w) differs from w only by terms of order e², so t itself is a close start.
    pe_complex w = t;
    for (int step = 0; step < newton_steps; ++step) {
        pe_complex s;
        pe_complex e;
        pe_complex_jacobi_sn_ellint_e(w, e2, &s, &e);
        const pe_complex s2 = s * s;
        const pe_complex cn2 = one - s2;
        const pe_complex dn2 = one - e2 * s2;
        const pe_complex q = pe_complex_sqrt(pe_complex_divide(cn2, dn2));
        // Z(w) = E(w) − e²·sn·cn/dn, less the target; it must stay the same function that the
        // forward conversion evaluates, or the two directions stop being inverses.
        const pe_complex r = e - e2 * (s * q) - t;
        // The derivative of Z: dn² from E, less e² times the derivative of sn·cn/dn. At w = 0 it
        // is 1 − e², so the first step from the origin does not divide by zero.
        const pe_complex slope = dn2 - e2 * (cn2 - pe_complex_divide(d[at_one_e2] * s2, dn2));
        const pe_complex next = w - pe_complex_divide(r, slope);
        const bool done = settled(d, next, w);
        w = next;
        if (done) {
            *out = w;
            return true;
        }
    }
    return false;
}

bool is_origin_latitude_zero(double lat0)
{
    return lat0 == 0.0 || std::fabs(lat0) <= PE_EPS;
}

} // namespace

// Reads the central meridian from values[2], the scale from values[5] and the origin latitude from
// values[6]. Returns the number of doubles installed, or -1 on failure.
int pe_transverse_mercator_complex_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double k0 = values[5];
    if (pe_is_sphere(e2)) {
        double* d = pe_install_constants(block, transverse_mercator_complex_sphere_count);
        if (d == nullptr)
            return -1;
        d[0] = k0 * a;
        d[1] = k0 * a / 2.0;
        return transverse_mercator_complex_sphere_count;
    }
    // The origin's northing comes first, from a block of this call's own, so
    // a shortage leaves the given block as it was.
    double y0 = 0.0;
    const double lat0 = values[6];
    if (!is_origin_latitude_zero(lat0)) {
        // Slot 6 stays zero, so the nested call builds its constants without computing another
        // origin, and the recursion ends after one level. The point lies on the central meridian,
        // so only its northing matters, and that already includes the scale.
        double origin_values[16] = {};
        origin_values[2] = values[2];
        origin_values[5] = k0;
        double origin[] = { values[2], lat0 };
        if (pe_transverse_mercator_complex_forward(spheroid, origin_values, 1, origin, nullptr, nullptr) != 1)
            return -1;
        y0 = origin[1];
    }
    double* d = pe_install_constants(block, transverse_mercator_complex_ellipsoid_count);
    if (d == nullptr)
        return -1;
    const double eps = machine_epsilon();
    d[at_ka] = k0 * a;
    d[at_one_e2] = 1.0 - e2;
    d[at_e] = std::sqrt(e2);
    d[at_eps] = eps;
    d[at_two_eps] = 2.0 * eps;
    d[at_root_eps] = std::sqrt(eps);
    d[at_y0] = y0;
    pe_conformal_series(d + at_conformal, 0, e2);
    return transverse_mercator_complex_ellipsoid_count;
}

// Returns how many points were converted. A point whose solve fails becomes NaN in both
// coordinates and is not counted, while a failed block returns 0 and leaves the points untouched.
int pe_transverse_mercator_complex_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    if (count <= 0)
        return 0;
    const double e2 = spheroid[1];
    if (pe_is_sphere(e2))
        return pe_gauss_kruger_forward(spheroid, values, count, points, ints, doubles);
    const Pe_call_block block(doubles, pe_transverse_mercator_complex_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double lon0 = values[2];
    const double nan = std::numeric_limits<double>::quiet_NaN();
    int converted = 0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(p[0] - lon0);
        // ψ grows without bound towards a pole, so a polar latitude is replaced by the clamp value
        // of the same sign.
        const double phi = pe_at_pole(p[1]) ? (p[1] < 0.0 ? -PE_POLE_CLAMP : PE_POLE_CLAMP) : p[1];
        const double chi = pe_conformal_latitude(e2, phi, d + at_conformal);
        // The equator is handled apart because tan(π/4) can round to just below 1, which would
        // give a tiny nonzero ψ. For χ = 30° the formula gives log(tan 60°) ≈ 0.549.
        const double psi = chi == 0.0 ? 0.0 : std::log(std::tan(chi / 2.0 + PE_PI / 4.0));
        pe_complex w;
        if (!forward_solve(d, e2, { psi, dlon }, &w)) {
            p[0] = nan;
            p[1] = nan;
            continue;
        }
        pe_complex s;
        pe_complex e;
        pe_complex_jacobi_sn_ellint_e(w, e2, &s, &e);
        const pe_complex one { 1.0, 0.0 };
        const double ecc = d[at_e];
        const pe_complex q
            = pe_complex_sqrt(pe_complex_divide((one + s) * (one - s), (one - ecc * s) * (one + ecc * s)));
        const pe_complex z = e - e2 * (s * q);
        p[0] = d[at_ka] * z.im;
        p[1] = d[at_ka] * z.re - d[at_y0];
        ++converted;
    }
    return converted;
}

int pe_transverse_mercator_complex_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    if (count <= 0)
        return 0;
    const double e2 = spheroid[1];
    if (pe_is_sphere(e2))
        return pe_gauss_kruger_inverse(spheroid, values, count, points, ints, doubles);
    const Pe_call_block block(doubles, pe_transverse_mercator_complex_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double lon0 = values[2];
    const double nan = std::numeric_limits<double>::quiet_NaN();
    int converted = 0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        // Undoes the forward scaling: northing returns to the real part with the origin's offset
        // restored first, easting to the imaginary part.
        const pe_complex t { (p[1] + d[at_y0]) / d[at_ka], p[0] / d[at_ka] };
        pe_complex w;
        if (!inverse_solve(d, e2, t, &w)) {
            p[0] = nan;
            p[1] = nan;
            continue;
        }
        const pe_complex zeta = isometric(pe_complex_jacobi_sn(w, e2), d[at_e]);
        // Inverts ψ = log(tan(χ/2 + π/4)): ψ ≈ 0.549 gives 2·60° − 90° = 30°.
        const double chi = 2.0 * std::atan(std::exp(zeta.re)) - PE_PI2;
        p[1] = pe_conformal_latitude_inverse(e2, chi, d + at_conformal);
        p[0] = pe_normalize_angle(lon0 + zeta.im);
        // A settled w can still lead to a non-finite coordinate; both are then set to NaN so that
        // no point is left half converted.
        if (!std::isfinite(p[0]) || !std::isfinite(p[1])) {
            p[0] = nan;
            p[1] = nan;
            continue;
        }
        ++converted;
    }
    return converted;
}

pe_horizon* pe_transverse_mercator_complex_horizon_gcs(const double* spheroid, double* values)
{
    if (pe_is_sphere(spheroid[1]))
        return pe_gauss_kruger_horizon_gcs(spheroid, values);
    const double lon0 = pe_normalize_angle(values[2]);
    const double corners[] = { lon0 - eighty, -eighty_nine, lon0 + eighty, eighty_nine };
    // The corners are not wrapped, so they can pass ±180°. A central meridian of 0° spans −80° to
    // 80° and takes 3, 120° spans 40° to 200° and takes 1, and −120° spans −200° to −40° and takes
    // 2.
    const int edges = std::fabs(lon0) <= eighty ? 3 : (lon0 > eighty ? 1 : 2);
    return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, edges, corners, 2);
}

pe_horizon* pe_transverse_mercator_complex_horizon_pcs(const double* spheroid, double* values)
{
    if (pe_is_sphere(spheroid[1]))
        return pe_gauss_kruger_horizon_pcs(spheroid, values);
    std::vector<double> ring;
    // 1781 + 1600 + 1780 + 1599 points along the four sides, plus the closing one.
    ring.reserve(2 * 6761);
    auto add = [&ring](double lon, double lat) {
        ring.push_back(lon);
        ring.push_back(lat);
    };
    // The ring runs clockwise from the north-east corner in steps of 0.1°, dense enough to follow
    // sides that become curves once projected. Later sides start at k = 1 because their first
    // corner is already present.
    for (int k = 0; k <= 1780; ++k)
        add(eighty, outline_lat - k * tenth);
    for (int k = 1; k <= 1600; ++k)
        add(eighty - k * tenth, -outline_lat);
    for (int k = 1; k <= 1780; ++k)
        add(-eighty, -outline_lat + k * tenth);
    // Stops one step short, at 79.9°, since the closing point supplies the north-east corner
    // exactly.
    for (int k = 1; k <= 1599; ++k)
        add(-eighty + k * tenth, outline_lat);
    add(ring[0], ring[1]);
    pe_horizon* horizon = pe_horizon_single(PE_HORIZON_POLYGON, 1, 0, ring.data(), static_cast<int>(ring.size() / 2));
    if (horizon == nullptr)
        return nullptr;
    // The ring's longitudes are offsets from the central meridian, so the meridian must be zero
    // for the projection. This changes the caller's array; the scale and origin latitude still
    // apply.
    values[2] = 0.0;
    pe_transverse_mercator_complex_forward(spheroid, values, horizon[0].npoints, horizon[0].points, nullptr, nullptr);
    return horizon;
}

int pe_transverse_mercator_complex_properties(
    pe_proj_properties* record, const pe_projcs*, const double* spheroid, double unit, double* values)
{
    // The central meridian, converted from radians to the caller's angular unit.
    record->value = values[2] / unit;
    unsigned flags = record->flags;
    if (pe_is_sphere(spheroid[1]))
        flags = (flags & ~0x99u) | 0x666u;
    else
        flags &= ~0x6ffu;
    record->flags = flags | 0x1000u;
    return 0;
}
