/*
 * Carries points through a conformal sphere on their way to or from the map. The forward replaces
 * each longitude and latitude with its Gauss-sphere counterpart in the same array and then runs
 * the spherical kernel over the whole array; the inverse runs the kernel first and then recovers
 * the geodetic latitude by Newton's method. Both depend on one block of eight constants, whose
 * head is read by the kernel and whose tail is read here. On a spherical spheroid the constants,
 * forward and inverse all pass straight to the kernel's entry, and they must branch alike because
 * the block is then the kernel's own.
 */
#include "projection/lists/pe_lists.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>

// The oblique stereographic of the Gauss sphere: the ellipsoid is mapped
// conformally onto a sphere of radius √(ρ0·ν0) and that sphere is projected
// by Stereographic's spherical kernel, reached through its list entry. The
// first three constants have the layout of Stereographic's sphere block so
// the kernel reads them unchanged. On a sphere it is Stereographic itself.

namespace {

constexpr int double_stereographic_ellipsoid_count = 8;
constexpr int double_stereographic_at_radius = 3;
constexpr int at_chi0 = 4;
constexpr int at_n_lon0 = 5;
constexpr int at_n = 6;
constexpr int at_c = 7;
constexpr int max_newton_steps = 31;

const pe_projection_def* stereographic()
{
    return pe_projlist_entry_by_code(43026);
}

bool at_north_pole(double phi)
{
    // Only the north pole needs a test in the conformal formula, where tan(π/4 + φ/2) grows
    // without bound. At the south pole the tangent is 0 and the formula yields −π/2 by itself.
    return phi == PE_PI2 || pe_near_equal(phi, PE_PI2);
}

// ((1 − e·sin φ)/(1 + e·sin φ))^(e/2)
double u_of(double e, double phi)
{
    const double es = e * std::sin(phi);
    return std::pow((1.0 - es) / (1.0 + es), e / 2.0);
}

// The values the kernel runs with on the Gauss sphere: central meridian 0,
// the scale factor and χ0 as the latitude of origin.
void sphere_values(const double* values, const double* d, double* kernel)
{
    for (int i = 0; i < 16; ++i)
        kernel[i] = values[i];
    // The longitudes reaching the kernel are already measured from the central meridian, so its
    // own must be 0 or the offset would be applied twice.
    kernel[2] = 0.0;
    kernel[6] = d[at_chi0];
}

// The longitude beyond which Δλ·n would leave [−π, π].
double compression_limit(double n)
{
    // Longitudes are squeezed from this limit up to π so that n·Δλ ends at π. With n = 1.002 the
    // limit is 179.281°, and 180° becomes (180 + 179.281)/2 = 179.641°, which times n is 180°.
    // With n = 1 nothing is squeezed.
    return PE_2PI / n - PE_PI;
}

double cap_radius(double k0)
{
    // The bounds are 1° and 179°. A scale factor of 1 gives 135°; a factor of 4 would give 0 and
    // is raised to 1°.
    return std::fmin(std::fmax(PE_PI - k0 * PE_PI / 4.0, 0.017453292519943295), 3.12413936106985);
}

} // namespace

int pe_double_stereographic_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    if (pe_is_sphere(e2))
        return stereographic()->constants(block, spheroid, values);
    double* d = pe_install_constants(block, double_stereographic_ellipsoid_count);
    if (d == nullptr)
        return -1;
    const double e = std::sqrt(e2);
    const double k0 = values[5];
    const double lat0 = values[6];
    double sin_lat0 = std::sin(lat0);
    double n = 0.0;
    double c = 0.0;
    double chi0 = 0.0;
    if (std::fabs(lat0) == PE_PI2 || pe_at_pole(lat0)) {
        // c is the limit of the general form, 1/u(φ0) with sin φ0 = ±1: at
        // the south pole ((1 − e)/(1 + e))^(e/2), or the map's scale there
        // would be k0 times ((1 + e)/(1 − e))^e instead of k0.
        n = 1.0;
        sin_lat0 = lat0 >= 0.0 ? 1.0 : -1.0;
        c = std::pow((1.0 + sin_lat0 * e) / (1.0 - sin_lat0 * e), e / 2.0);
        chi0 = lat0 >= 0.0 ? PE_PI2 : -PE_PI2;
        d[1] = sin_lat0;
        d[2] = 0.0;
    } else {
        const double cos_lat0 = std::cos(lat0);
        n = std::sqrt(1.0 + e2 * cos_lat0 * cos_lat0 * cos_lat0 * cos_lat0 / (1.0 - e2));
        // For e2 between 0 and 1, n is at least 1, so the argument stays within the domain of the
        // arcsine.
        chi0 = std::asin(sin_lat0 / n);
        // This choice of c makes the forward formula return χ0 at φ0, so the origin of the
        // ellipsoid falls on the origin of the Gauss sphere.
        c = std::tan(PE_PI / 4.0 + chi0 / 2.0) * std::pow(std::tan(PE_PI / 4.0 + lat0 / 2.0) * u_of(e, lat0), -n);
        d[1] = std::sin(chi0);
        d[2] = std::cos(chi0);
    }
    // Uses the sine that the polar branch may have set to exactly ±1, so that both radii of
    // curvature belong to the pole itself.
    const double w2 = 1.0 - e2 * sin_lat0 * sin_lat0;
    const double rho0 = (1.0 - e2) * a / std::pow(w2, 1.5);
    const double nu0 = a / std::sqrt(w2);
    const double radius = std::sqrt(rho0 * nu0);
    d[0] = 2.0 * radius * k0;
    d[double_stereographic_at_radius] = radius;
    d[at_chi0] = chi0;
    d[at_n_lon0] = n * values[2];
    d[at_n] = n;
    d[at_c] = c;
    return double_stereographic_ellipsoid_count;
}

int pe_double_stereographic_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    if (pe_is_sphere(spheroid[1]))
        return stereographic()->forward(spheroid, values, count, points, ints, doubles);
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_double_stereographic_constants, spheroid, values);
    if (!block.ok())
        return 0;
    double* d = block.doubles();
    const double e = std::sqrt(spheroid[1]);
    const double n = d[at_n];
    const double c = d[at_c];
    const double limit = compression_limit(n);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        double dlon = pe_normalize_angle(p[0] - values[2]);
        if (std::fabs(dlon) > limit)
            dlon = std::copysign((std::fabs(dlon) + limit) / 2.0, dlon);
        const double phi = p[1];
        double chi = PE_PI2;
        if (!at_north_pole(phi))
            chi = 2.0 * std::atan(c * std::pow(std::tan(PE_PI / 4.0 + phi / 2.0) * u_of(e, phi), n)) - PE_PI2;
        p[0] = n * dlon;
        p[1] = chi;
    }
    // An eccentricity of zero presents the Gauss sphere to the kernel as a sphere.
    const double gauss_sphere[2] = { d[double_stereographic_at_radius], 0.0 };
    double kernel[16];
    sphere_values(values, d, kernel);
    return stereographic()->forward(gauss_sphere, kernel, count, points, ints, d);
}

int pe_double_stereographic_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    if (pe_is_sphere(spheroid[1]))
        return stereographic()->inverse(spheroid, values, count, points, ints, doubles);
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_double_stereographic_constants, spheroid, values);
    if (!block.ok())
        return 0;
    double* d = block.doubles();
    const double e2 = spheroid[1];
    const double e = std::sqrt(e2);
    const double n = d[at_n];
    const double c = d[at_c];
    const double limit = compression_limit(n);
    const double gauss_sphere[2] = { d[double_stereographic_at_radius], 0.0 };
    double kernel[16];
    sphere_values(values, d, kernel);
    // The kernel's count becomes the result, but it does not tell which points converted, so the
    // loop below visits each of them.
    const int converted = stereographic()->inverse(gauss_sphere, kernel, count, points, ints, d);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        double f = p[0] / n;
        // Reverses the averaging of the forward: f = (Δλ + limit)/2 gives Δλ = 2f − limit, with
        // the signs turned for western longitudes.
        if (std::fabs(f) > limit)
            f = f >= 0.0 ? 2.0 * f - limit : 2.0 * f + limit;
        p[0] = pe_normalize_angle(values[2] + f);
        const double chi = p[1];
        if (at_north_pole(chi)) {
            p[1] = PE_PI2;
            continue;
        }
        const double target = std::tan(PE_PI / 4.0 + chi / 2.0);
        // The conformal latitude lies close to the geodetic one, which makes it a good first
        // guess.
        double phi = chi;
        for (int step = 0; step < max_newton_steps; ++step) {
            // At a pole the tangent or its slope can no longer be used, so the latitude is set to
            // the exact pole. A χ at the south pole ends here on the first step.
            if (std::fabs(phi) == PE_PI2 || pe_at_pole(phi)) {
                phi = std::copysign(PE_PI2, phi);
                break;
            }
            const double t = std::tan(PE_PI / 4.0 + phi / 2.0);
            const double u = u_of(e, phi);
            const double b = t * u;
            const double s = std::sin(phi);
            const double cq = std::cos(PE_PI / 4.0 + phi / 2.0);
            const double value = c * std::pow(b, n) - target;
            // The derivative of c·(t·u)^n: the first term in the bracket comes from the tangent,
            // the second from u, whose logarithm has the slope −e2·cos φ/(1 − e2·sin² φ).
            const double slope
                = c * n * std::pow(b, n - 1.0) * u * (0.5 / (cq * cq) - e2 * std::cos(phi) * t / (1.0 - e2 * s * s));
            const double next = phi - value / slope;
            const double moved = next - phi;
            phi = next;
            if (moved == 0.0 || std::fabs(moved) <= PE_EPS)
                break;
        }
        p[1] = phi;
    }
    return converted;
}

pe_horizon* pe_double_stereographic_horizon_pcs(const double* spheroid, double* values)
{
    pe_horizon* horizon = pe_horizon_circle(spheroid[0], values[2], values[6], cap_radius(values[5]), 0.25);
    if (horizon == nullptr)
        return nullptr;
    double* points = horizon[0].points;
    for (int i = 0; i < horizon[0].npoints; ++i)
        points[2 * i] = pe_normalize_angle(points[2 * i]);
    // The outline is built in longitude and latitude and projected in place. Null is passed for
    // the block, so the forward has to obtain its constants from the spheroid and values.
    pe_double_stereographic_forward(spheroid, values, horizon[0].npoints, points, nullptr, nullptr);
    return horizon;
}
