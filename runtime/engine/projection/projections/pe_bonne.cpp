/*
 * Projects between longitude/latitude and the Bonne plane, and builds the outline of the projected
 * world. The constants hook fills a block that both directions read through the at_ indices; a
 * call that brings no constants gets them through Pe_call_block. Each direction uses sinusoidal
 * formulas when the standard parallel is practically zero, and otherwise works from the signed
 * radius ρ and the height of the cone's apex, with separate forms for sphere and ellipsoid. The
 * outline is laid out in longitude and latitude, then passed through the forward projection.
 * Points are overwritten in place.
 */
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_elliptic_integrals.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/math/pe_numeric.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>
#include <vector>

// Bonne's pseudoconic equal-area projection: parallels are concentric
// circles spaced by the meridian distance, each true to scale. With the
// standard parallel on the equator it is the sinusoidal projection; its
// inverse is closed on both the sphere and the ellipsoid.

namespace {

constexpr int sphere_count = 1;
// Four scalars, then 18 doubles from at_rectifying onwards for the series.
constexpr int ellipsoid_count = 22;
constexpr int at_tan1 = 0;
constexpr int at_n1 = 1;
constexpr int at_radius = 2;
constexpr int at_m1 = 3;
constexpr int at_rectifying = 4;
constexpr int outline_size = 7201;
// 0.05° in radians: 3600 steps lead from pole to pole, so two sides and the closing point make
// 7201.
constexpr double outline_step = 0.0008726646259971648;
constexpr double base_inset = 2e-12;

bool is_zero(double x)
{
    return x == 0.0 || std::fabs(x) <= PE_EPS;
}

// The inset of the outline from the seam at latitude phi: wider towards the
// pole around which the cone's parallels close, so the outline stays off
// the seam where the parallels are short.
struct Inset
{
    double b = 1.0;
    double kappa = 0.0;
    double e = 0.0;
    double span = 1.0;
    double c = 0.0;
    bool uniform = true;

    explicit Inset(double lat1)
    {
        // The narrow base inset serves throughout in these cases. Turning the poles away also
        // keeps span, a divisor in at(), from being zero.
        if (lat1 == 0.0 || pe_at_pole(lat1))
            return;
        uniform = false;
        b = lat1 < 0.0 ? -1.0 : 1.0;
        // Halfway from the standard parallel to the pole. For lat1 = 45° this is 67.5°, with e =
        // 0.0004 rad and c at about 87.5°.
        kappa = (std::fabs(lat1) + PE_PI2) / 2.0;
        const double f = std::sin(kappa);
        e = std::fabs(lat1) * 0.00039999999999999996 / (PE_PI / 4.0);
        span = PE_PI2 - kappa;
        c = PE_PI2 - (1.0 - f) * PE_PI2 * 0.25 * f - f * 0.017453292519943295;
    }

    double at(double phi) const
    {
        if (uniform || b * phi < kappa)
            return base_inset;
        // Grows linearly from e at kappa towards 2e at the pole, and past c also with the tangent.
        // The outline asks for no latitude closer than 0.05° to a pole, so the tangent stays
        // finite.
        double d = (std::fabs(b * phi - kappa) / span + 1.0) * e;
        if (b * phi >= c)
            d *= std::tan(std::fabs(phi));
        return d;
    }
};

} // namespace

int pe_bonne_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double lat1 = values[3];
    const bool sphere = pe_is_sphere(e2);
    double* d = pe_install_constants(block, sphere ? sphere_count : ellipsoid_count);
    if (d == nullptr)
        return -1;
    d[at_tan1] = std::tan(lat1);
    if (sphere)
        return sphere_count;
    // The series has to be filled first, since at_m1 is computed from it.
    pe_rectifying_series(d + at_rectifying, 0, e2);
    d[at_n1] = pe_prime_vertical_radius(a, e2, lat1);
    // Radius of the sphere whose meridian quadrant is as long as the ellipsoid's; multiplied by a
    // rectifying latitude it gives the distance from the equator.
    d[at_radius] = pe_ellint_e_complete(e2) * a / PE_PI2;
    d[at_m1] = d[at_radius] * pe_rectifying_latitude(e2, lat1, d + at_rectifying);
    return ellipsoid_count;
}

int pe_bonne_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_bonne_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double lat1 = values[3];
    const bool sphere = pe_is_sphere(e2);
    // The cotangent of φ1 has no finite value at the equator, so the cone formulas cannot be used
    // there.
    const bool sinusoidal = is_zero(lat1);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(p[0] - values[2]);
        const double phi = p[1];
        if (sinusoidal) {
            if (sphere) {
                p[0] = a * dlon * std::cos(phi);
                p[1] = a * phi;
            } else {
                p[0] = pe_prime_vertical_radius(a, e2, phi) * dlon * std::cos(phi);
                p[1] = pe_meridian_arc(a, e2, phi);
            }
            continue;
        }
        double rho = 0.0;
        double arc = 0.0;
        double apex = 0.0;
        if (sphere) {
            // ρ has the sign of φ1 and equals apex on the standard parallel, so y = 0 where that
            // parallel meets the central meridian. With a = 1, φ1 = φ = 45° and dlon = 1 rad, ρ =
            // 1 and arc = 0.7071, giving x ≈ 0.650 and y ≈ 0.240.
            rho = a * (1.0 / d[at_tan1] + lat1 - phi);
            arc = a * dlon * std::cos(phi);
            apex = a / d[at_tan1];
        } else {
            rho = d[at_n1] / d[at_tan1] + d[at_m1] - d[at_radius] * pe_rectifying_latitude(e2, phi, d + at_rectifying);
            arc = pe_prime_vertical_radius(a, e2, phi) * dlon * std::cos(phi);
            apex = d[at_n1] / d[at_tan1];
        }
        // ρ = 0 is the apex of the cone (the pole when φ1 is at that pole):
        // a point, whatever the longitude, not the 0/0 of the formula.
        const double big_e = rho == 0.0 ? 0.0 : arc / rho;
        p[0] = rho * std::sin(big_e);
        p[1] = apex - rho * std::cos(big_e);
    }
    return pe_count_finite(count, points);
}

int pe_bonne_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_bonne_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double lat1 = values[3];
    const bool sphere = pe_is_sphere(e2);
    const bool sinusoidal = is_zero(lat1);
    const double sigma = lat1 < 0.0 ? -1.0 : 1.0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double x = p[0];
        const double y = p[1];
        double phi = 0.0;
        double dlon = 0.0;
        if (sinusoidal) {
            phi = sphere ? y / a : pe_rectifying_latitude_inverse_e2(e2, y / pe_ellint_e_complete(e2) / a * PE_PI2);
            // At a pole the cosine in the divisor vanishes and longitude is arbitrary; dlon stays
            // 0, which returns the central meridian.
            if (!pe_at_pole(phi))
                dlon = x / ((sphere ? a : pe_prime_vertical_radius(a, e2, phi)) * std::cos(phi));
        } else {
            const double apex = sphere ? a / d[at_tan1] : d[at_n1] / d[at_tan1];
            const double big_d = apex - y;
            double rho = pe_hypot(x, big_d);
            // The forward ρ is negative for a southern parallel. Restoring that sign here, and
            // flipping both arguments of atan2 through sigma below, recovers the same angle at the
            // apex.
            if (lat1 < 0.0)
                rho = -rho;
            if (sphere)
                phi = 1.0 / d[at_tan1] + lat1 - rho / a;
            else
                phi = pe_rectifying_latitude_inverse(
                    e2, (d[at_n1] / d[at_tan1] + d[at_m1] - rho) / d[at_radius], d + at_rectifying);
            if (!pe_at_pole(phi))
                dlon = rho * std::atan2(sigma * x, sigma * big_d)
                    / ((sphere ? a : pe_prime_vertical_radius(a, e2, phi)) * std::cos(phi));
        }
        p[0] = pe_normalize_angle(pe_snap_half_turn(dlon) + values[2]);
        p[1] = phi;
    }
    return pe_count_finite(count, points);
}

pe_horizon* pe_bonne_horizon_pcs(const double* spheroid, double* values)
{
    const double lat1 = values[3];
    const Inset inset(lat1);
    // Only the end where the parallels close is drawn back from its pole, by e; the other end lies
    // on the pole.
    const double bottom = !inset.uniform && inset.b < 0.0 ? inset.e - PE_PI2 : -PE_PI2;
    const double top = !inset.uniform && inset.b > 0.0 ? PE_PI2 - inset.e : PE_PI2;
    std::vector<double> ring(2 * outline_size);
    ring[0] = 0.0;
    ring[1] = bottom;
    // The western side runs north, then the eastern side runs south. Points 0 and 3600 are the two
    // ends, and 7200 repeats point 0.
    for (int k = 1; k <= 3599; ++k) {
        const double phi = -PE_PI2 + k * outline_step;
        ring[2 * k] = inset.at(phi) - PE_PI;
        ring[2 * k + 1] = phi;
    }
    ring[2 * 3600] = 0.0;
    ring[2 * 3600 + 1] = top;
    for (int k = 1; k <= 3599; ++k) {
        const double phi = PE_PI2 - k * outline_step;
        ring[2 * (3600 + k)] = PE_PI - inset.at(phi);
        ring[2 * (3600 + k) + 1] = phi;
    }
    ring[2 * 7200] = ring[0];
    ring[2 * 7200 + 1] = ring[1];
    pe_horizon* horizon = pe_horizon_single(PE_HORIZON_POLYGON, 1, 0, ring.data(), outline_size);
    if (horizon == nullptr)
        return nullptr;
    // The ring's longitudes are relative to the central meridian, so the caller's slot 2 is zeroed
    // before projecting. The null doubles make pe_bonne_forward compute its own constants.
    values[2] = 0.0;
    pe_bonne_forward(spheroid, values, outline_size, horizon[0].points, nullptr, nullptr);
    return horizon;
}

int pe_bonne_properties(pe_proj_properties* record, const pe_projcs*, const double*, double unit, double* values)
{
    record->value = values[2] / unit;
    // The flags are replaced as a whole; the sinusoidal case differs only in the bit 0x200.
    record->flags = is_zero(values[3]) ? 0x1655u : 0x1455u;
    return 0;
}
