/*
 * Converts points in place between longitude and latitude in radians and plane x and y for
 * Mollweide, Eckert IV and Eckert VI. The plain point slots give 0 for a count of zero or less and
 * otherwise end in pe_count_finite, so their result is the number of usable points. Mollweide
 * takes its scale factors from a constant block, while the Eckert forms work from spheroid[0]
 * directly. The auxiliary-sphere slots hand the plain functions to pe_auxiliary_convert, and the
 * horizon slots build a longitude and latitude outline and run it through the matching forward.
 */
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_numeric.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projections/pe_auxiliary_sphere.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"
#include "projection/projections/pe_mollweide_angle.h"

#include <algorithm>
#include <cmath>

// The equal-area pseudocylindricals whose forward finds an auxiliary angle
// numerically (Mollweide and Eckert IV by Brent's root, Eckert VI by Newton)
// and whose inverses are closed, with their auxiliary-sphere forms. Inverses
// clamp points beyond the map onto it.

namespace {

constexpr double sqrt_2 = 1.4142135623730951;
constexpr double eckert_iv_d = 4.736662856426298;
constexpr double eckert_iv_y = 0.6632502140885012;
constexpr double eckert_iv_k = 3.5707963267948966;
constexpr double sqrt_4_plus_pi = 2.6723758443732786;
constexpr double sqrt_pi = 1.772453850905516;
constexpr double eckert_vi_k = 2.5707963267948966;
constexpr double mollweide_eckert_sqrt_2_plus_pi = 2.267508027238226;
constexpr int eckert_vi_passes = 50;
constexpr int mollweide_record = 2;

// Zero where θ + sin θ·cos θ + 2 sin θ equals k. At θ = π/2 the left side is 1.5708 + 0 + 2 =
// 3.5708, which is eckert_iv_k, so a pole has its root at π/2.
double eckert_iv_equation(double theta, void* k)
{
    const double s = std::sin(theta);
    return std::cos(theta) * s + theta + 2.0 * s - *static_cast<double*>(k);
}

// The root for |φ| on [0, π/2], given the sign of φ (a zero of either sign
// gives a non-negative angle).
double auxiliary_angle(double (*equation)(double, void*), double factor, double lat)
{
    double k = factor * std::sin(std::fabs(lat));
    const double theta = std::fabs(pe_brent_root(equation, &k));
    return lat < 0.0 ? -theta : theta;
}

pe_horizon* mollweide_eckert_projected(
    pe_horizon* outline, pe_point_hook forward, const double* spheroid, double* values)
{
    // This writes to the caller's array and is not undone, even for a null outline. The outline
    // lies around longitude 0, so another central meridian would shift it and wrap part of it to
    // the other side.
    values[2] = 0.0;
    if (outline != nullptr)
        forward(spheroid, values, outline[0].npoints, outline[0].points, nullptr, nullptr);
    return outline;
}

// Mollweide's x carries the factor cos θ, which is 0 at a pole, so the edge meridians meet there
// in a point.
pe_horizon* pointed_outline()
{
    return pe_horizon_world_dense(0.25, 2.2e-12);
}

// For both Eckert forms θ is π/2 at a pole, where 1 + cos θ is 1 against 2 at the equator. The
// poles are therefore lines half as long as the equator, and the outline needs flat ends.
pe_horizon* mollweide_eckert_flat_outline()
{
    return pe_horizon_world_banded(0.25, 0.1, 89.0, 2e-13);
}

} // namespace

// Block: 0 c0 = √2·a, 1 c1 = c0/(π/2).
int pe_mollweide_constants(pe_coef_block* block, const double* spheroid, const double*)
{
    double* d = pe_install_constants(block, 2);
    if (d == nullptr)
        return -1;
    // With a = 1 the block holds 1.4142 and 0.9003.
    d[0] = spheroid[0] * sqrt_2;
    d[1] = d[0] / PE_PI2;
    return 2;
}

int pe_mollweide_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    // The horizon slots pass null for doubles, so the constants must be read through the call
    // block, never from the argument.
    const Pe_call_block block(doubles, pe_mollweide_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        // The angle has to be found before p[1] is overwritten below.
        const Pe_mollweide_angle theta = pe_mollweide_angle(p[1]);
        // With a = 1, a point on the equator 90° from the meridian gets x = 0.9003·1.5708 =
        // 1.4142, the same as y at the pole: the central hemisphere is a circle of radius √2·a.
        p[0] = theta.cos_theta * d[1] * pe_normalize_angle(p[0] - values[2]);
        p[1] = theta.sin_theta * d[0];
    }
    return pe_count_finite(count, points);
}

int pe_mollweide_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_mollweide_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const Pe_mollweide_latitude back = pe_mollweide_latitude(p[1] / d[0]);
        // At a pole cos θ vanishes and the quotient has no meaning, so the point takes the central
        // meridian as its longitude.
        const double dlon = pe_at_pole(back.theta) ? 0.0 : p[0] * PE_PI2 / (back.cos_theta * d[0]);
        p[1] = back.lat;
        p[0] = pe_normalize_angle(dlon + values[2]);
    }
    return pe_count_finite(count, points);
}

pe_horizon* pe_mollweide_horizon_pcs(const double* spheroid, double* values)
{
    return mollweide_eckert_projected(pointed_outline(), pe_mollweide_forward, spheroid, values);
}

// Block: 0 c0 = √2·R, 1 c1, and for type 3 on an ellipsoid the authalic
// record at 2.
int pe_mollweide_aux_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double e2 = spheroid[1];
    const int type = pe_auxiliary_type(values[12]);
    const bool authalic = !pe_is_sphere(e2) && type == 3;
    // Two scale factors, then 18 doubles for the authalic record that starts at mollweide_record.
    // On a sphere type 3 needs no record and the short block will do.
    const int n = authalic ? 20 : 2;
    double* d = pe_install_constants(block, n);
    if (d == nullptr)
        return -1;
    // The two factors sit in the same slots as in pe_mollweide_constants, because the plain
    // forward and inverse read them from there.
    d[0] = pe_auxiliary_radius(spheroid[0], e2, type) * sqrt_2;
    d[1] = d[0] / PE_PI2;
    if (authalic)
        pe_authalic_series(d + mollweide_record, 0, e2);
    return n;
}

int pe_mollweide_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    // The record offset must match the place where pe_mollweide_aux_constants writes the series.
    // The flag is true for the forward and false for the inverse.
    return pe_auxiliary_convert(pe_mollweide_forward, pe_mollweide_aux_constants, true, nullptr, 0, mollweide_record,
        spheroid, values, count, points, ints, doubles);
}

int pe_mollweide_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return pe_auxiliary_convert(pe_mollweide_inverse, pe_mollweide_aux_constants, false, nullptr, 0, mollweide_record,
        spheroid, values, count, points, ints, doubles);
}

pe_horizon* pe_mollweide_aux_horizon_pcs(const double* spheroid, double* values)
{
    return mollweide_eckert_projected(pointed_outline(), pe_mollweide_aux_forward, spheroid, values);
}

int pe_eckert_iv_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double theta = auxiliary_angle(eckert_iv_equation, eckert_iv_k, p[1]);
        // With a = 1, the equator at 180° gives x = 2·2·π/4.7367 = 2.6530, and the pole gives y =
        // 2·0.66325 = 1.3265, so the map is twice as wide as it is high.
        p[0] = (1.0 + std::cos(theta)) * 2.0 * a * pe_normalize_angle(p[0] - values[2]) / eckert_iv_d;
        p[1] = std::sin(theta) * 2.0 * a * eckert_iv_y;
    }
    return pe_count_finite(count, points);
}

int pe_eckert_iv_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        // Undoes the forward's y, since sqrt_4_plus_pi/sqrt_pi is the reciprocal of eckert_iv_y. A
        // y beyond the pole line would give a sine above 1 and a NaN from asin; the clamp puts it
        // on the line.
        const double s = std::clamp(p[1] * sqrt_4_plus_pi / (2.0 * a * sqrt_pi), -1.0, 1.0);
        const double theta = std::asin(s);
        p[1] = std::asin(std::clamp((std::cos(theta) * s + theta + 2.0 * s) / eckert_iv_k, -1.0, 1.0));
        // θ comes from asin and stays within ±π/2, so 1 + cos θ is between 1 and 2 and the
        // division holds at the poles too.
        p[0] = pe_normalize_angle(p[0] * eckert_iv_d / ((1.0 + std::cos(theta)) * 2.0 * a) + values[2]);
    }
    return pe_count_finite(count, points);
}

int pe_eckert_vi_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        double theta = p[1];
        // k keeps the sign of φ, so θ comes out with that sign and needs no separate step as in
        // auxiliary_angle.
        const double k = eckert_vi_k * std::sin(p[1]);
        for (int n = 0;; ++n) {
            // Newton's step for θ + sin θ = k, whose derivative is 1 + cos θ. The latitude is a
            // good start: at the equator and at the poles it is already the root.
            const double delta = (std::sin(theta) + theta - k) / (std::cos(theta) + 1.0);
            if (pe_near_zero(delta))
                break;
            theta -= delta;
            // Tested after the correction, so a point that never settles gets 52 corrections and
            // then keeps its last θ.
            if (n > eckert_vi_passes)
                break;
        }
        p[0] = (1.0 + std::cos(theta)) * a * pe_normalize_angle(p[0] - values[2]) / mollweide_eckert_sqrt_2_plus_pi;
        p[1] = 2.0 * a * theta / mollweide_eckert_sqrt_2_plus_pi;
    }
    return pe_count_finite(count, points);
}

int pe_eckert_vi_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        // y is linear in θ, so the angle follows without root finding; only the sine of the
        // latitude needs the clamp.
        const double theta = p[1] * mollweide_eckert_sqrt_2_plus_pi / (2.0 * a);
        p[1] = std::asin(std::clamp((std::sin(theta) + theta) / eckert_vi_k, -1.0, 1.0));
        p[0] = pe_normalize_angle(p[0] * mollweide_eckert_sqrt_2_plus_pi / ((1.0 + std::cos(theta)) * a) + values[2]);
    }
    return pe_count_finite(count, points);
}

pe_horizon* pe_eckert_iv_horizon_pcs(const double* spheroid, double* values)
{
    return mollweide_eckert_projected(mollweide_eckert_flat_outline(), pe_eckert_iv_forward, spheroid, values);
}

pe_horizon* pe_eckert_vi_horizon_pcs(const double* spheroid, double* values)
{
    return mollweide_eckert_projected(mollweide_eckert_flat_outline(), pe_eckert_vi_forward, spheroid, values);
}

int pe_eckert_iv_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    // The plain Eckert functions read no block, so the general pe_auxiliary_constants serve and
    // the record offset is 0, where Mollweide keeps two factors of its own in front.
    return pe_auxiliary_convert(pe_eckert_iv_forward, pe_auxiliary_constants, true, nullptr, 0, 0, spheroid, values,
        count, points, ints, doubles);
}

int pe_eckert_iv_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return pe_auxiliary_convert(pe_eckert_iv_inverse, pe_auxiliary_constants, false, nullptr, 0, 0, spheroid, values,
        count, points, ints, doubles);
}

int pe_eckert_vi_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return pe_auxiliary_convert(pe_eckert_vi_forward, pe_auxiliary_constants, true, nullptr, 0, 0, spheroid, values,
        count, points, ints, doubles);
}

int pe_eckert_vi_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return pe_auxiliary_convert(pe_eckert_vi_inverse, pe_auxiliary_constants, false, nullptr, 0, 0, spheroid, values,
        count, points, ints, doubles);
}

pe_horizon* pe_eckert_iv_aux_horizon_pcs(const double* spheroid, double* values)
{
    // Going through the auxiliary forward makes the outline agree with the points that slot gives.
    return mollweide_eckert_projected(mollweide_eckert_flat_outline(), pe_eckert_iv_aux_forward, spheroid, values);
}

pe_horizon* pe_eckert_vi_aux_horizon_pcs(const double* spheroid, double* values)
{
    return mollweide_eckert_projected(mollweide_eckert_flat_outline(), pe_eckert_vi_aux_forward, spheroid, values);
}
