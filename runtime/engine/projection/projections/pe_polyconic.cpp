#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_elliptic_integrals.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>
#include <limits>

// The American polyconic: every parallel is the arc of its own tangent cone,
// true to scale, centred on the central meridian, which is measured by the
// meridian distance. The inverse solves for the latitude by Newton-Raphson.

namespace {

constexpr int polyconic_sphere_count = 1;
constexpr int polyconic_ellipsoid_count = 24;
constexpr int at_m0 = 0;
constexpr int at_c0 = 1;
constexpr int at_c1 = 2;
constexpr int at_c2 = 3;
constexpr int at_c3 = 4;
constexpr int polyconic_at_radius = 5;
constexpr int polyconic_at_rectifying = 6;
constexpr int step_limit = 500;
// Past this many steps a slowly converging point takes a looser step.
constexpr int loose_after = 470;
constexpr double loose_step = 3e-8;

// φ reduced into [−π/2, π/2] by folding over the pole, twice at most.
double fold_latitude(double phi)
{
    phi = std::fmod(phi, PE_2PI);
    for (int i = 0; i < 2 && std::fabs(phi) > PE_PI2; ++i)
        phi = std::copysign(PE_PI, phi) - phi;
    return phi;
}

struct Polyconic
{
    double a;
    double e2;
    bool sphere;
    const double* d;

    double arc(double phi) const
    {
        return d[polyconic_at_radius] * pe_rectifying_latitude(e2, phi, d + polyconic_at_rectifying);
    }

    // arc() below the series threshold, given sin 2φ and cos 2φ.
    double series_arc(double phi, double sin2, double cos2) const
    {
        const double* k = d + polyconic_at_rectifying;
        return d[polyconic_at_radius]
            * (phi
                + sin2
                    * (k[0]
                        + cos2 * (k[1] + cos2 * (k[2] + cos2 * (k[3] + cos2 * (k[4] + cos2 * (k[5] + cos2 * k[6])))))));
    }

    // One Newton step from φ towards the latitude of (A, B).
    double step(double phi, double big_a, double big_b) const
    {
        if (sphere) {
            const double t = std::tan(phi);
            return phi - (big_a * (phi * t + 1.0) - phi - 0.5 * (phi * phi + big_b) * t) / ((phi - big_a) / t - 1.0);
        }
        const double s = std::sin(phi);
        const double c = std::sqrt(1.0 - e2 * s * s) * std::tan(phi);
        const double sin2 = std::sin(2.0 * phi);
        const double cos2 = std::cos(2.0 * phi);
        // The meridian distance by the rectifying series on the same double
        // angle; cos 4φ and cos 6φ from cos 2φ. They only scale the step, so
        // the latitude the iteration settles on is the numerator's root.
        const double ma = (e2 < PE_SERIES_E2 ? series_arc(phi, sin2, cos2) : arc(phi)) / a;
        const double cos4 = 2.0 * cos2 * cos2 - 1.0;
        const double cos6 = cos2 * (2.0 * cos4 - 1.0);
        const double mn = d[at_c0] - d[at_c1] * cos2 + d[at_c2] * cos4 - d[at_c3] * cos6;
        return phi
            - (big_a * (c * ma + 1.0) - ma - 0.5 * (ma * ma + big_b) * c)
            / (e2 * sin2 * (ma * ma + big_b - 2.0 * big_a * ma) / (4.0 * c) + (big_a - ma) * (c * mn - 2.0 / sin2)
                - mn);
    }

    // The latitude of (A, X) for a point whose y + M0 has the sign `side`,
    // or NaN when the iteration does not settle within its budget.
    double latitude(double big_a, double big_x, double side) const
    {
        const double big_b = big_a * big_a + big_x * big_x;
        double phi = big_a / (1.0 + big_x * big_x);
        for (int i = 1; i <= step_limit; ++i) {
            if (pe_at_pole(phi))
                phi = std::copysign(PE_POLE_CLAMP, phi);
            const double next = fold_latitude(step(phi, big_a, big_b));
            if (next == phi || pe_near_equal(next, phi) || (i > loose_after && std::fabs(next - phi) <= loose_step))
                return next;
            phi = (next < 0.0) != (side < 0.0) ? -next : next;
        }
        return std::numeric_limits<double>::quiet_NaN();
    }
};

} // namespace

int pe_polyconic_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double lat0 = values[6];
    const bool sphere = pe_is_sphere(e2);
    double* d = pe_install_constants(block, sphere ? polyconic_sphere_count : polyconic_ellipsoid_count);
    if (d == nullptr)
        return -1;
    if (sphere) {
        d[at_m0] = a * lat0;
        return polyconic_sphere_count;
    }
    const double e4 = e2 * e2;
    const double e6 = e4 * e2;
    d[at_c0] = 1.0 - e2 / 4.0 - 0.046875 * e4 - 0.01953125 * e6;
    d[at_c1] = 0.75 * e2 + 0.1875 * e4 + 0.087890625 * e6;
    d[at_c2] = 0.234375 * e4 + 0.17578125 * e6;
    d[at_c3] = 0.068359375 * e6;
    d[polyconic_at_radius] = pe_ellint_e_complete(e2) * a / PE_PI2;
    pe_rectifying_series(d + polyconic_at_rectifying, 0, e2);
    d[at_m0] = d[polyconic_at_radius] * pe_rectifying_latitude(e2, lat0, d + polyconic_at_rectifying);
    return polyconic_ellipsoid_count;
}

int pe_polyconic_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_polyconic_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const Polyconic m { spheroid[0], spheroid[1], pe_is_sphere(spheroid[1]), block.doubles() };
    const double m0 = m.d[at_m0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(p[0] - values[2]);
        const double phi = p[1];
        if (pe_at_pole(phi)) {
            p[0] = 0.0;
            p[1] = m.sphere ? m.a * (std::copysign(PE_PI2, phi) - values[6]) : m.arc(phi) - m0;
        } else if (pe_near_zero(phi)) {
            p[0] = m.a * dlon;
            p[1] = -m0;
        } else {
            const double e = dlon * std::sin(phi);
            const double t = std::tan(phi);
            if (m.sphere) {
                p[0] = m.a * std::sin(e) / t;
                p[1] = m.a * ((1.0 - std::cos(e)) / t + phi - values[6]);
            } else {
                const double n = pe_prime_vertical_radius(m.a, m.e2, phi);
                p[0] = n * std::sin(e) / t;
                p[1] = m.arc(phi) - m0 + n * (1.0 - std::cos(e)) / t;
            }
        }
    }
    return pe_count_finite(count, points);
}

int pe_polyconic_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_polyconic_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const Polyconic m { spheroid[0], spheroid[1], pe_is_sphere(spheroid[1]), block.doubles() };
    const double m0 = m.d[at_m0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double x = p[0];
        const double y = p[1];
        const double big_a = (y + m0) / m.a;
        const double big_x = x / m.a;
        double phi = 0.0;
        double dlon = 0.0;
        if (pe_near_zero(y + m0)) {
            dlon = big_x;
        } else {
            // A point the iteration cannot settle (a NaN among them) is
            // marked alone; the points around it are still converted.
            phi = m.latitude(big_a, big_x, y + m0);
            if (std::isnan(phi)) {
                p[0] = phi;
                p[1] = phi;
                continue;
            }
            if (!pe_at_pole(phi)) {
                const double t = std::tan(phi);
                if (m.sphere) {
                    dlon = std::atan2(t * big_x, 1.0 - (big_a - phi) * t) / std::sin(phi);
                    if (pe_near_equal(std::fabs(dlon), PE_PI))
                        dlon = std::copysign(std::fmin(std::fabs(dlon), PE_PI), x);
                } else {
                    const double n = pe_prime_vertical_radius(m.a, m.e2, phi);
                    dlon = std::atan2(t * x / n, 1.0 - (y - m.arc(phi) + m0) * t / n) / std::sin(phi);
                }
            }
        }
        p[0] = pe_normalize_angle(pe_snap_half_turn(dlon) + values[2]);
        p[1] = phi;
    }
    return pe_count_finite(count, points);
}

pe_horizon* pe_polyconic_horizon_pcs(const double* spheroid, double* values)
{
    pe_horizon* outline = pe_horizon_world_dense(0.25, 2e-13);
    if (outline == nullptr)
        return nullptr;
    values[2] = 0.0;
    if (pe_polyconic_forward(spheroid, values, outline[0].npoints, outline[0].points, nullptr, nullptr) <= 0) {
        pe_horizon_array_free(outline);
        return nullptr;
    }
    return outline;
}
