#include "projection/core/pe_errors.h"
#include "projection/curves/geodesic.h"
#include "projection/lists/pe_lists.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_elliptic_integrals.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/objects/pe_parameter.h"
#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>
#include <limits>
#include <vector>

// The transverse Mercator of Gauss_Kruger: on the ellipsoid the Thomas series
// in powers of cos 2φ, inverted by Newton's method on the series itself so
// both directions agree to rounding; on the sphere the closed form.
// Transverse_Mercator runs Gauss_Kruger's list entry.

namespace {

constexpr double b_clamp = 0.9999999999999964;
constexpr int sphere_count = 2;
constexpr int ellipsoid_count = 123;
// Block positions of the ellipsoid.
constexpr int at_f = 0;
constexpr int at_mu0 = 1;
constexpr int at_rectifying_radius = 2;
constexpr int at_p4 = 3;
constexpr int at_p6 = 7;
constexpr int at_p5 = 14;
// The derivative polynomials in B of P3 to P8, for the Newton step.
constexpr int at_dp3 = 20;
constexpr int at_dp4 = 22;
constexpr int at_dp5 = 25;
constexpr int at_dp6 = 30;
constexpr int at_dp7 = 36;
constexpr int at_dp8 = 39;
constexpr int at_rectifying = 105;

// Horner's rule for the n coefficients at c, written out by the compiler: a
// counted loop costs as much again as its arithmetic, and the slopes take
// six of these a step.
template <int n>
double horner(const double* c, double x)
{
    if constexpr (n == 1)
        return c[0];
    else
        return horner<n - 1>(c + 1, x) * x + c[0];
}

double p3(double f, double b)
{
    return f + (4.0 + 2.0 * f) * b + f * b * b;
}

double p7(double b)
{
    return ((90.0 * b + 60.0) * b - 59.0) * b - 30.0;
}

double p8(double b)
{
    return ((630.0 * b + 840.0) * b + 63.0) * b - 148.0;
}

bool near_one(double b)
{
    const double m = std::fabs(b);
    return m == 1.0 || std::fabs(m - 1.0) <= ((m + 1.0) / 2.0 + 1.0) * PE_EPS;
}

// The series' fixed divisors as factors: a product costs far less than a
// quotient, and the series is evaluated several times a point.
constexpr double by_24 = 1.0 / 24.0;
constexpr double by_192 = 1.0 / 192.0;
constexpr double by_1920 = 1.0 / 1920.0;
constexpr double by_5040 = 1.0 / 5040.0;
constexpr double by_23040 = 1.0 / 23040.0;
constexpr double by_80640 = 1.0 / 80640.0;
// And those of the inverse series that starts the refinement.
constexpr double by_6 = 1.0 / 6.0;
constexpr double by_120 = 1.0 / 120.0;
constexpr double by_720 = 1.0 / 720.0;
constexpr double by_40320 = 1.0 / 40320.0;

// The sine and cosine of phi, h away from an angle whose sine s0 and cosine
// c0 are known: for a short turn by the angle-sum rule with Taylor's series
// of h, far cheaper than the library's call. The start's corrections stay
// within 0.05, where the first term left out is below 6e-18, and the
// refinement's steps mostly within 1e-4, where two terms leave less.
inline void sin_cos_near(double phi, double h, double s0, double c0, double& s, double& c)
{
    const double hh = h * h;
    double sin_h;
    double cos_h;
    if (std::fabs(h) <= 1e-4) {
        sin_h = h * (1.0 - hh * by_6);
        cos_h = 1.0 - hh * 0.5 * (1.0 - hh * (1.0 / 12.0));
    } else if (std::fabs(h) <= 0.05) {
        sin_h = h * (1.0 - hh * by_6 * (1.0 - hh * (1.0 / 20.0) * (1.0 - hh * (1.0 / 42.0))));
        cos_h = 1.0 - hh * 0.5 * (1.0 - hh * (1.0 / 12.0) * (1.0 - hh * (1.0 / 30.0) * (1.0 - hh * (1.0 / 56.0))));
    } else {
        s = std::sin(phi);
        c = std::cos(phi);
        return;
    }
    s = s0 * cos_h + c0 * sin_h;
    c = c0 * cos_h - s0 * sin_h;
}

// The rectifying latitude and its inverse with sin 2φ and cos 2φ known: the
// series written out where the ellipsoid allows it, the products and sums of
// the shared form in its order, and the shared form elsewhere.
double rectifying(const double* d, double e2, double phi, double sin_2phi, double cos_2phi)
{
    if (e2 < PE_SERIES_E2)
        return phi + sin_2phi * horner<7>(d + at_rectifying, cos_2phi);
    return pe_rectifying_latitude(e2, phi, sin_2phi, cos_2phi, d + at_rectifying);
}

double rectifying_inverse(const double* d, double e2, double mu, double sin_2mu, double cos_2mu)
{
    if (e2 < PE_SERIES_E2)
        return mu + sin_2mu * horner<7>(d + at_rectifying + 7, cos_2mu);
    return pe_rectifying_latitude_inverse(e2, mu, d + at_rectifying);
}

// The ellipsoidal series at (Δλ, φ), keeping what its partial derivatives
// share with it: a line search needs only the values at each trial, and the
// slopes only where the next Newton step starts.
struct Series_point
{
    double dlon, s, c, w2, n, big_f, b, sin2, dd, x_terms, y_terms;
    // P3 … P8 at B.
    double p3, p4, p5, p6, p7, p8;
};

struct Series
{
    const double* d;
    double a;
    double e2;
    double k0;

    // Into t, which a refinement keeps from step to step: a point's terms
    // are too many to copy each time.
    void evaluate(double dlon, double phi, double* xy, Series_point& t) const
    {
        evaluate(dlon, phi, std::sin(phi), std::cos(phi), xy, t);
    }

    // The same with φ's sine s and cosine c known.
    void evaluate(double dlon, double phi, double s, double c, double* xy, Series_point& t) const
    {
        t.dlon = dlon;
        t.s = s;
        t.c = c;
        t.w2 = 1.0 - e2 * t.s * t.s;
        t.n = a / std::sqrt(t.w2);
        t.big_f = k0 * t.n;
        // The double angle from the single one: one sine and cosine a point.
        t.b = (t.c - t.s) * (t.c + t.s);
        t.sin2 = 2.0 * t.s * t.c;
        t.dd = dlon * dlon;
        const double dd = t.dd;
        const double b = t.b;
        t.p3 = p3(d[at_f], b);
        t.p4 = horner<4>(d + at_p4, b);
        t.p5 = horner<6>(d + at_p5, b);
        t.p6 = horner<7>(d + at_p6, b);
        t.p7 = p7(b);
        t.p8 = p8(b);
        const double mu = rectifying(d, e2, phi, t.sin2, b);
        t.x_terms = 1.0 + dd * (t.p3 * by_24 + dd * (t.p5 * by_1920 + dd * t.p7 * by_5040));
        t.y_terms = 0.25 + dd * (t.p4 * by_192 + dd * (t.p6 * by_23040 + dd * t.p8 * by_80640));
        xy[0] = dlon * t.big_f * t.c * t.x_terms;
        xy[1] = k0 * d[at_rectifying_radius] * (mu - d[at_mu0]) + t.big_f * t.sin2 * dd * t.y_terms;
    }

    // The four partial derivatives (∂x/∂Δλ, ∂x/∂φ, ∂y/∂Δλ, ∂y/∂φ) at t.
    void slopes(const Series_point& t, double* jacobian) const
    {
        const double dd = t.dd;
        const double b = t.b;
        const double x_d = t.p3 * by_24 + dd * (2.0 * t.p5 * by_1920 + 3.0 * dd * t.p7 * by_5040);
        const double x_b = dd
            * (horner<2>(d + at_dp3, b) * by_24
                + dd * (horner<5>(d + at_dp5, b) * by_1920 + dd * horner<3>(d + at_dp7, b) * by_5040));
        const double y_d = t.p4 * by_192 + dd * (2.0 * t.p6 * by_23040 + 3.0 * dd * t.p8 * by_80640);
        const double y_b = dd
            * (horner<3>(d + at_dp4, b) * by_192
                + dd * (horner<6>(d + at_dp6, b) * by_23040 + dd * horner<3>(d + at_dp8, b) * by_80640));
        const double db = -2.0 * t.sin2;
        // N = a / W, so the meridian's radius a (1 - e²) / W³ is N (1 - e²) / W²:
        // no root, and one quotient shared with N's slope.
        const double n_by_w2 = t.n / t.w2;
        const double dn = n_by_w2 * e2 * t.s * t.c;
        const double dfc = k0 * (dn * t.c - t.n * t.s);
        const double dfs = k0 * (dn * t.sin2 + 2.0 * t.n * b);
        const double meridian = n_by_w2 * (1.0 - e2);
        jacobian[0] = t.big_f * t.c * (t.x_terms + 2.0 * dd * x_d);
        jacobian[1] = t.dlon * (dfc * t.x_terms + t.big_f * t.c * x_b * db);
        jacobian[2] = 2.0 * t.dlon * t.big_f * t.sin2 * (t.y_terms + dd * y_d);
        jacobian[3] = k0 * meridian + dd * (dfs * t.y_terms + t.big_f * t.sin2 * y_b * db);
    }
};

// fmax and fmin without the library call they compile to (NaN loses).
double larger(double a, double b)
{
    return a > b || std::isnan(b) ? a : b;
}

double smaller(double a, double b)
{
    return a < b || std::isnan(b) ? a : b;
}

// |d| / max(|v|, 1), the step relative to the unknown; most unknowns lie
// within 1 radian, where no division is needed.
double relative_step(double d, double v)
{
    const double scale = larger(std::fabs(v), 1.0);
    return scale == 1.0 ? std::fabs(d) : std::fabs(d) / scale;
}

// J·p = -r by LU with partial pivoting, rows scaled for the pivot choice.
void solve(const double* j, const double* r, double* p)
{
    double m[2][2] = { { j[0], j[1] }, { j[2], j[3] } };
    double rhs[2] = { -r[0], -r[1] };
    const double scale0 = larger(std::fabs(m[0][0]), std::fabs(m[0][1]));
    const double scale1 = larger(std::fabs(m[1][0]), std::fabs(m[1][1]));
    if (scale0 == 0.0 || scale1 == 0.0) {
        // A row without slope: no step.
        p[0] = p[1] = 0.0;
        return;
    }
    // The scaled pivots compared cross-multiplied: both scales are positive.
    if (std::fabs(m[1][0]) * scale0 > std::fabs(m[0][0]) * scale1) {
        std::swap(m[0][0], m[1][0]);
        std::swap(m[0][1], m[1][1]);
        std::swap(rhs[0], rhs[1]);
    }
    double pivot = m[0][0] != 0.0 ? m[0][0] : 1e-20;
    const double l = m[1][0] / pivot;
    double u11 = m[1][1] - l * m[0][1];
    if (u11 == 0.0)
        u11 = 1e-20;
    const double z1 = rhs[1] - l * rhs[0];
    p[1] = z1 / u11;
    p[0] = (rhs[0] - m[0][1] * p[1]) / pivot;
}

double merit(const double* r)
{
    return 0.5 * (r[0] * r[0] + r[1] * r[1]);
}

// Whether Newton's next step from v, where the residual is r, would be too
// short to move v, bounded through the slopes jac of the step just taken,
// whose relative length was last: the next step's slopes and solve are then
// not worth their cost. Over a step that short the slopes change by about
// its length times the conditioning, so while that product is small the
// inverse at v is within a factor 2 of jac's, and the relative lengths of
// the two unknowns differ by at most their scale, π/2: an estimate below a
// quarter of the "too short" limit is a step the line search refuses.
bool next_step_stays(const double* jac, const double* r, const double* v, double last)
{
    const double by_det = 1.0 / std::fabs(jac[0] * jac[3] - jac[1] * jac[2]);
    const double a0 = std::fabs(jac[0]);
    const double a1 = std::fabs(jac[1]);
    const double a2 = std::fabs(jac[2]);
    const double a3 = std::fabs(jac[3]);
    const double condition = larger(a0 + a1, a2 + a3) * larger(a3 + a1, a2 + a0) * by_det;
    // Also false when the slopes are singular: the product is then not finite.
    if (!(condition * last <= 1e-4))
        return false;
    const double r0 = std::fabs(r[0]);
    const double r1 = std::fabs(r[1]);
    const double p0 = (a3 * r0 + a1 * r1) * by_det;
    const double p1 = (a2 * r0 + a0 * r1) * by_det;
    return larger(relative_step(p0, v[0]), relative_step(p1, v[1])) < 0.25e-16;
}

// Refines v = (Δλ, φ) until the series gives target; false when the line
// search fails. xy and current are the series and its terms at v; current
// follows v.
bool newton(const Series& series, const double* target, double* v, const double* xy, Series_point& current)
{
    double r[2] = { xy[0] - target[0], xy[1] - target[1] };
    if (larger(std::fabs(r[0]), std::fabs(r[1])) < 1e-18)
        return true;
    const double smax = 0.03665191429188092 * larger(std::sqrt(v[0] * v[0] + v[1] * v[1]), 2.0);
    for (int iteration = 0; iteration < 75; ++iteration) {
        double jac[4];
        series.slopes(current, jac);
        const double grad[2] = { jac[0] * r[0] + jac[2] * r[1], jac[1] * r[0] + jac[3] * r[1] };
        double p[2];
        solve(jac, r, p);
        const double old[2] = { v[0], v[1] };
        const double r_old[2] = { r[0], r[1] };
        const double s_old = current.s;
        const double c_old = current.c;
        const double g_old = merit(r);
        // The length itself only when the step must be cut to it.
        const double length2 = p[0] * p[0] + p[1] * p[1];
        if (length2 > smax * smax) {
            const double length = std::sqrt(length2);
            p[0] *= smax / length;
            p[1] *= smax / length;
        }
        const double slope = grad[0] * p[0] + grad[1] * p[1];
        const double test = larger(relative_step(p[0], old[0]), relative_step(p[1], old[1]));
        const double lambda_min = 1e-16 / test;
        // Within Newton's quadratic reach of the root a full step leaves an
        // error of K (1 + |tan φ|) test² (K below 0.5 over the whole domain
        // of the series, taken as 10 here), which once under 1e-17 no later
        // step could mend above rounding: this step is the last one, and its
        // trial, whose residual would be rounding alone, is not evaluated.
        if (lambda_min <= 1.0
            && 10.0 * (std::fabs(current.c) + std::fabs(current.s)) * test * test <= 1e-17 * std::fabs(current.c)) {
            v[0] = old[0] + p[0];
            v[1] = old[1] + p[1];
            return true;
        }
        double lambda = 1.0;
        double lambda2 = 0.0;
        double g2 = 0.0;
        bool no_progress = false;
        bool accepted = false;
        for (int trial = 0; trial < 202; ++trial) {
            if (lambda < lambda_min) {
                // A step this short moves nothing: v stays, and so does
                // what was found there, without evaluating the trial.
                v[0] = old[0];
                v[1] = old[1];
                r[0] = r_old[0];
                r[1] = r_old[1];
                no_progress = true;
                accepted = true;
                break;
            }
            v[0] = old[0] + lambda * p[0];
            v[1] = old[1] + lambda * p[1];
            double s;
            double c;
            sin_cos_near(v[1], v[1] - old[1], s_old, c_old, s, c);
            series.evaluate(v[0], v[1], s, c, r, current);
            r[0] -= target[0];
            r[1] -= target[1];
            const double g = merit(r);
            if (g <= g_old + 1e-10 * lambda * slope) {
                accepted = true;
                break;
            }
            double next;
            if (lambda == 1.0) {
                next = -slope / (2.0 * (g - g_old - slope));
            } else {
                const double r1 = g - g_old - lambda * slope;
                const double r2 = g2 - g_old - lambda2 * slope;
                const double ca = (r1 / (lambda * lambda) - r2 / (lambda2 * lambda2)) / (lambda - lambda2);
                const double cb
                    = (-lambda2 * r1 / (lambda * lambda) + lambda * r2 / (lambda2 * lambda2)) / (lambda - lambda2);
                if (ca == 0.0) {
                    next = -slope / (2.0 * cb);
                } else {
                    const double disc = cb * cb - 3.0 * ca * slope;
                    if (disc < 0.0)
                        break;
                    next = (-cb + std::sqrt(disc)) / (3.0 * ca);
                }
                next = smaller(next, 0.5 * lambda);
            }
            lambda2 = lambda;
            g2 = g;
            lambda = larger(next, 0.1 * lambda);
        }
        if (!accepted)
            return false;
        if (larger(std::fabs(r[0]), std::fabs(r[1])) < 1e-16 || no_progress)
            return true;
        const double moved = larger(relative_step(v[0] - old[0], v[0]), relative_step(v[1] - old[1], v[1]));
        if (moved < 1e-16 || next_step_stays(jac, r, v, moved))
            return true;
    }
    return true;
}

const pe_projection_def* gauss_kruger()
{
    return pe_projlist_entry_by_code(43005);
}

const pe_projinfo_def* gauss_kruger_info()
{
    return pe_projinfolist_entry_by_code(43005);
}

// The spherical region to exclude: one-degree circles around the two
// singular points joined by a thin strip along the far half of the equator.
pe_horizon* sphere_exclusion(double a, double lon0, bool reversed)
{
    using Vexa_runtimecore::Geometry::geodesic_direct;
    const double c = lon0 >= 0.0 ? lon0 - 270.0 * PE_DEGREE : lon0 + 90.0 * PE_DEGREE;
    const double s = lon0 >= 0.0 ? lon0 - 90.0 * PE_DEGREE : lon0 + 270.0 * PE_DEGREE;
    const double distance = a * PE_PI / 180.0;
    std::vector<double> ring;
    ring.reserve(2 * 2883);
    auto circle = [&](double centre, double start, bool (*dropped)(double)) {
        for (int k = 0; k < 1440; ++k) {
            const double azimuth = (start + k * 0.25) * PE_DEGREE;
            double lon = 0.0;
            double lat = 0.0;
            geodesic_direct(a, 0.0, centre, 0.0, distance, azimuth, &lon, &lat);
            if (lon - centre > PE_PI2)
                lon -= PE_2PI;
            else if (centre - lon > PE_PI2)
                lon += PE_2PI;
            if (dropped(azimuth) && std::fabs(lat) < 2e-7)
                continue;
            ring.push_back(lon);
            ring.push_back(lat);
        }
    };
    circle(c, 90.0, [](double az) { return (az > 0.0 && az < PE_PI) || az > PE_2PI; });
    ring.insert(ring.end(), { c + PE_DEGREE, 2e-7, s - PE_DEGREE, 2e-7 });
    circle(s, -90.0, [](double az) { return az < 0.0 || az > PE_PI; });
    ring.insert(ring.end(), { s - PE_DEGREE, -2e-7, c + PE_DEGREE, -2e-7, ring[0], ring[1] });
    const int n = static_cast<int>(ring.size() / 2);
    if (reversed)
        for (int i = 0; i < n / 2; ++i) {
            std::swap(ring[2 * i], ring[2 * (n - 1 - i)]);
            std::swap(ring[2 * i + 1], ring[2 * (n - 1 - i) + 1]);
        }
    const int edges = std::fabs(lon0) >= 89.0 * PE_DEGREE ? 3 : (lon0 >= 0.0 ? 2 : 1);
    return pe_horizon_single(PE_HORIZON_POLYGON, reversed ? 1 : 0, reversed ? 0 : edges, ring.data(), n);
}

// The ellipsoid's projected outline before projection: 45° wide up to 70°,
// 35° up to 80° and 30° above, symmetric about the equator and the meridian.
std::vector<double> ellipsoid_outline()
{
    std::vector<double> q;
    auto add = [&q](double lon, double lat) {
        q.push_back(lon * PE_DEGREE);
        q.push_back(lat * PE_DEGREE);
    };
    add(0.0, 90.0);
    for (int k = 1; k <= 39; ++k)
        add(30.0, 90.0 - k * 0.25);
    for (int k = 0; k <= 19; ++k)
        add(30.0 + k * 0.25, 80.0);
    for (int k = 0; k <= 39; ++k)
        add(35.0, 80.0 - k * 0.25);
    for (int k = 0; k <= 39; ++k)
        add(35.0 + k * 0.25, 70.0);
    for (int k = 0; k <= 279; ++k)
        add(45.0, 70.0 - k * 0.25);
    add(45.0, 0.0);
    std::vector<double> ring(q);
    for (int j = 419; j >= 1; --j)
        ring.insert(ring.end(), { q[2 * j], -q[2 * j + 1] });
    for (int j = 0; j <= 420; ++j)
        ring.insert(ring.end(), { -q[2 * j], -q[2 * j + 1] });
    for (int j = 419; j >= 0; --j)
        ring.insert(ring.end(), { -q[2 * j], q[2 * j + 1] });
    return ring;
}

} // namespace

int pe_gauss_kruger_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double k0 = values[5];
    if (pe_is_sphere(e2)) {
        double* d = pe_install_constants(block, sphere_count);
        if (d == nullptr)
            return -1;
        d[0] = k0 * a;
        d[1] = k0 * a / 2.0;
        return sphere_count;
    }
    double* d = pe_install_constants(block, ellipsoid_count);
    if (d == nullptr)
        return -1;
    const double f = e2 / (1.0 - e2);
    const double f2 = f * f;
    const double f3 = f2 * f;
    const double f4 = f3 * f;
    d[at_f] = f;
    pe_rectifying_series(d + at_rectifying, 0, e2);
    d[at_mu0] = pe_rectifying_latitude(e2, values[6], d + at_rectifying);
    d[at_rectifying_radius] = a * pe_ellint_e_complete(e2) / PE_PI2;
    const double p4[] = { 8.0 + 9.0 * f + 2.0 * f2, 12.0 + 18.0 * f + 6.0 * f2, 9.0 * f + 6.0 * f2, 2.0 * f2 };
    const double p6[] = { 16.0 - 120.0 * f - 235.0 * f2 - 138.0 * f3 - 26.0 * f4,
        480.0 + 960.0 * f + 420.0 * f2 - 90.0 * f3 - 60.0 * f4,
        480.0 + 2280.0 * f + 2670.0 * f2 + 1020.0 * f3 + 90.0 * f4, 1200.0 * f + 3140.0 * f2 + 2220.0 * f3 + 440.0 * f4,
        1125.0 * f2 + 1710.0 * f3 + 570.0 * f4, 462.0 * f3 + 324.0 * f4, 70.0 * f4 };
    const double p5[] = { -48.0 - 88.0 * f - 51.0 * f2 - 10.0 * f3, 32.0 - 32.0 * f - 76.0 * f2 - 26.0 * f3,
        96.0 + 200.0 * f + 78.0 * f2 - 4.0 * f3, 144.0 * f + 180.0 * f2 + 44.0 * f3, 77.0 * f2 + 46.0 * f3, 14.0 * f3 };
    for (int i = 0; i < 4; ++i)
        d[at_p4 + i] = p4[i];
    for (int i = 0; i < 7; ++i)
        d[at_p6 + i] = p6[i];
    for (int i = 0; i < 6; ++i)
        d[at_p5 + i] = p5[i];
    // Derivatives in B: P3' = (4 + 2f) + 2fB, P7' = 270B² + 120B - 59,
    // P8' = 1890B² + 1680B + 63, and those of the tables.
    d[at_dp3] = 4.0 + 2.0 * f;
    d[at_dp3 + 1] = 2.0 * f;
    for (int i = 1; i < 4; ++i)
        d[at_dp4 + i - 1] = i * p4[i];
    for (int i = 1; i < 6; ++i)
        d[at_dp5 + i - 1] = i * p5[i];
    for (int i = 1; i < 7; ++i)
        d[at_dp6 + i - 1] = i * p6[i];
    d[at_dp7] = -59.0;
    d[at_dp7 + 1] = 120.0;
    d[at_dp7 + 2] = 270.0;
    d[at_dp8] = 63.0;
    d[at_dp8 + 1] = 1680.0;
    d[at_dp8 + 2] = 1890.0;
    return ellipsoid_count;
}

int pe_gauss_kruger_forward(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_gauss_kruger_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double lon0 = values[2];
    const double k0 = values[5];
    const double lat0 = values[6];
    const bool sphere = pe_is_sphere(e2);
    const Series series { d, a, e2, k0 };
    Series_point terms;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(p[0] - lon0);
        const double phi = pe_at_pole(p[1]) ? (p[1] < 0.0 ? -PE_POLE_CLAMP : PE_POLE_CLAMP) : p[1];
        if (sphere) {
            double b = std::sin(dlon) * std::cos(phi);
            if (near_one(b))
                b = b < 0.0 ? -b_clamp : b_clamp;
            p[0] = d[1] * std::log((1.0 + b) / (1.0 - b));
            p[1] = d[0] * (std::atan2(std::tan(phi), std::cos(dlon)) - lat0);
        } else {
            series.evaluate(dlon, phi, p, terms);
        }
    }
    return pe_count_finite(count, points);
}

int pe_gauss_kruger_inverse(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_gauss_kruger_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double lon0 = values[2];
    const double k0 = values[5];
    const double lat0 = values[6];
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (pe_is_sphere(e2)) {
        for (int i = 0; i < count; ++i) {
            double* p = points + 2 * i;
            const double q = p[0] / (k0 * a);
            const double dd = p[1] / (k0 * a) + lat0;
            const double eq = std::exp(q);
            const double emq = std::exp(-q);
            const double s = std::fmax(-1.0, std::fmin(1.0, 2.0 * std::sin(dd) / (eq + emq)));
            p[1] = std::asin(s);
            p[0] = pe_normalize_angle(lon0 + std::atan2(eq - emq, 2.0 * std::cos(dd)));
        }
        return pe_count_finite(count, points);
    }
    const Series series { d, a, e2, k0 };
    const double f = d[at_f];
    const double by_k0_a = 1.0 / (k0 * a);
    const double by_k0_rectifying = 1.0 / (k0 * d[at_rectifying_radius]);
    const double by_one_e2 = 1.0 / (1.0 - e2);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double target[2] = { p[0], p[1] };
        // One sine and cosine a point, of m: the latitudes that follow are
        // turns from it short enough for sin_cos_near.
        const double m = p[1] * by_k0_rectifying + d[at_mu0];
        const double sin_m = std::sin(m);
        const double cos_m = std::cos(m);
        const double phi1 = (m == 0.0 || std::fabs(m) <= 1.1102230246251565e-16)
            ? 0.0
            : rectifying_inverse(d, e2, m, 2.0 * sin_m * cos_m, (cos_m - sin_m) * (cos_m + sin_m));
        double s1;
        double c1;
        sin_cos_near(phi1, phi1 - m, sin_m, cos_m, s1, c1);
        const double by_c1 = 1.0 / c1;
        const double t = s1 * by_c1;
        const double tt = t * t;
        const double cc = f * c1 * c1;
        const double w2 = 1.0 - e2 * s1 * s1;
        const double w = std::sqrt(w2);
        const double q = p[0] * by_k0_a;
        const double qq = q * q;
        // Both series in powers of u = q²·W1², by Horner's rule.
        const double u = qq * w2;
        const double phi_2 = 5.0 + 3.0 * tt + cc - 4.0 * cc * cc - 9.0 * tt * cc;
        const double phi_3 = 61.0 + 90.0 * tt + 45.0 * tt * tt + 46.0 * cc - 252.0 * tt * cc - 90.0 * tt * tt * cc
            - 3.0 * cc * cc + 100.0 * cc * cc * cc - 66.0 * tt * cc * cc + 84.0 * tt * cc * cc * cc
            + 225.0 * tt * tt * cc * cc + 88.0 * cc * cc * cc * cc - 192.0 * tt * cc * cc * cc * cc;
        const double phi_4 = 1385.0 + 3633.0 * tt + 4095.0 * tt * tt + 1575.0 * tt * tt * tt;
        const double phis = phi1
            + qq * t * w2 * w2 * by_one_e2
                * (-0.5 + u * (phi_2 * by_24 + u * (-phi_3 * by_720 + u * phi_4 * by_40320)));
        const double lon_1 = 1.0 + 2.0 * tt + cc;
        const double lon_2 = 5.0 + 28.0 * tt + 24.0 * tt * tt + 6.0 * cc + 8.0 * tt * cc - 3.0 * cc * cc
            + 4.0 * tt * cc * cc - 4.0 * cc * cc * cc + 24.0 * tt * cc * cc * cc;
        const double lon_3 = 61.0 + 662.0 * tt + 1320.0 * tt * tt + 720.0 * tt * tt * tt;
        const double dlons = q * w * by_c1 * (1.0 + u * (-lon_1 * by_6 + u * (lon_2 * by_120 - u * lon_3 * by_5040)));
        double start[2];
        Series_point at_start;
        double s;
        double c;
        sin_cos_near(phis, phis - phi1, s1, c1, s, c);
        series.evaluate(dlons, phis, s, c, start, at_start);
        if (std::isinf(start[0] - target[0]) || std::isinf(start[1] - target[1])) {
            p[0] = nan;
            p[1] = nan;
            continue;
        }
        double v[2] = { dlons, phis };
        if (!newton(series, target, v, start, at_start)) {
            v[0] = dlons;
            v[1] = phis;
        }
        // Far outside the projected region the series has no solution and
        // the refinement ends beyond the poles: no point of the ellipsoid.
        if (std::fabs(v[1]) > PE_PI2 && !pe_at_pole(v[1])) {
            p[0] = nan;
            p[1] = nan;
            continue;
        }
        p[0] = pe_normalize_angle(lon0 + v[0]);
        p[1] = v[1];
    }
    return pe_count_finite(count, points);
}

int pe_gauss_kruger_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    pe_require_parameter(parameters, 0, 100001, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 1, 100002, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 5, 100003, PE_ERR_SEVERITY_WARNING, name, err);
    const int meridian = pe_require_parameter(parameters, 2, 100010, PE_ERR_SEVERITY_ERROR, name, err);
    pe_require_parameter(parameters, 6, 100021, PE_ERR_SEVERITY_WARNING, name, err);
    return meridian;
}

pe_horizon* pe_gauss_kruger_horizon_gcs(const double* spheroid, double* values)
{
    const double lon0 = pe_normalize_angle(values[2]);
    if (pe_is_sphere(spheroid[1]))
        return sphere_exclusion(spheroid[0], lon0, false);
    const double quarter = PE_PI / 4.0;
    const double corners[] = { lon0 - quarter, -PE_PI2, lon0 + quarter, PE_PI2 };
    const int edges = std::fabs(lon0) <= quarter ? 3 : (lon0 > quarter ? 1 : 2);
    return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, edges, corners, 2);
}

pe_horizon* pe_gauss_kruger_horizon_pcs(const double* spheroid, double* values)
{
    pe_horizon* horizon = nullptr;
    if (pe_is_sphere(spheroid[1])) {
        horizon = sphere_exclusion(spheroid[0], pe_normalize_angle(values[2]), true);
    } else {
        const std::vector<double> ring = ellipsoid_outline();
        horizon = pe_horizon_single(PE_HORIZON_POLYGON, 1, 0, ring.data(), static_cast<int>(ring.size() / 2));
        values[2] = 0.0;
    }
    if (horizon != nullptr)
        pe_gauss_kruger_forward(spheroid, values, horizon[0].npoints, horizon[0].points, nullptr, nullptr);
    return horizon;
}

int pe_gauss_kruger_properties(
    pe_proj_properties* record, const pe_projcs*, const double* spheroid, double unit, double* values)
{
    record->value = values[2] / unit;
    unsigned flags = record->flags;
    if (pe_is_sphere(spheroid[1]))
        flags = (flags & ~0x11u) | 0x622u;
    else
        flags = (flags & ~0x422u) | 0x811u;
    record->flags = (flags & ~0x88u) | 0x1044u;
    return 0;
}

int pe_gauss_kruger_parameters(pe_parameter** parameters)
{
    pe_store_parameter(parameters, 0, 100001);
    pe_store_parameter(parameters, 1, 100002);
    pe_store_parameter(parameters, 5, 100003);
    pe_store_parameter(parameters, 2, 100010);
    pe_store_parameter(parameters, 6, 100021);
    return 5;
}

int pe_gauss_kruger_extent(const pe_projcs* projcs, double* min, double* max)
{
    pe_projcs* copy = pe_projcs_copy_with(projcs, 2, 0.0);
    if (copy == nullptr)
        return 0;
    double spheroid[2];
    pe_geogcs_ellipsoid(copy->geogcs, spheroid);
    double sphere_points[] = { -PE_PI2, 0.0, PE_PI, 0.0, PE_PI2, 0.0, PE_PI, -2e-10 };
    double ellipsoid_points[] = { -PE_PI / 4.0, 0.0, 0.0, PE_PI2, PE_PI / 4.0, 0.0, 0.0, -PE_PI2 };
    return pe_projcs_copy_envelope(copy, 4, pe_is_sphere(spheroid[1]) ? sphere_points : ellipsoid_points, min, max);
}

int pe_transverse_mercator_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    return gauss_kruger()->constants(block, spheroid, values);
}

int pe_transverse_mercator_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return gauss_kruger()->forward(spheroid, values, count, points, ints, doubles);
}

int pe_transverse_mercator_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return gauss_kruger()->inverse(spheroid, values, count, points, ints, doubles);
}

int pe_transverse_mercator_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    return gauss_kruger()->valid(parameters, name, err);
}

pe_horizon* pe_transverse_mercator_horizon_gcs(const double* spheroid, double* values)
{
    return gauss_kruger_info()->horizon_gcs(spheroid, values);
}

pe_horizon* pe_transverse_mercator_horizon_pcs(const double* spheroid, double* values)
{
    return gauss_kruger_info()->horizon_pcs(spheroid, values);
}

int pe_transverse_mercator_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values)
{
    return gauss_kruger_info()->properties(record, projcs, spheroid, unit, values);
}

int pe_transverse_mercator_parameters(pe_parameter** parameters)
{
    return gauss_kruger_info()->parameters(parameters);
}

int pe_transverse_mercator_extent(const pe_projcs* projcs, double* min, double* max)
{
    return gauss_kruger_info()->extent(projcs, min, max);
}
