#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projections/pe_method_support.h"

#include <algorithm>
#include <cmath>

// Aitoff and Hammer_Aitoff (modified azimuthals of the whole sphere in an
// ellipse) and Winkel_I and Winkel_II (means of the equirectangular and a
// pseudocylindrical projection), all on the sphere of radius a whatever e2
// is, with their closed inverses and world outlines. Winkel_Tripel's
// forward is here too; its inverse is pe_winkel_tripel.cpp.

namespace {

// α/sin α, taken as 1 where α vanishes.
double alpha_ratio(double alpha)
{
    return pe_near_zero(alpha) ? 1.0 : alpha / std::sin(alpha);
}

// asin of a value that rounding may carry just past ±1 at the map's edge (a
// pole, the bounding meridian); beyond that the NaN of asin stays.
double edge_asin(double v)
{
    if (std::fabs(v) > 1.0 && pe_near_equal(std::fabs(v), 1.0))
        return std::copysign(PE_PI2, v);
    return std::asin(v);
}

pe_horizon* pointed_outline()
{
    return pe_horizon_world_dense(0.25, 2e-13);
}

pe_horizon* flat_outline(double inset)
{
    return pe_horizon_world_banded(0.25, 0.1, 89.0, inset);
}

} // namespace

int pe_aitoff_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double half = pe_normalize_angle(p[0] - values[2]) / 2.0;
        const double cos_lat = std::cos(p[1]);
        const double ratio = alpha_ratio(std::acos(cos_lat * std::cos(half)));
        p[0] = 2.0 * a * ratio * cos_lat * std::sin(half);
        p[1] = a * ratio * std::sin(p[1]);
    }
    return pe_count_finite(count, points);
}

// The point (x/2, y) is the equatorial azimuthal equidistant image of
// (λ′/2, φ), whose inverse this is.
int pe_aitoff_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double u = p[0] / 2.0;
        const double y = p[1];
        const double rho = std::hypot(u, y);
        // Only the centre has no direction. A point a quarter turn from it
        // has ρ·cos(ρ/a) within rounding of zero too (on a unit sphere within
        // the engine tolerance), yet atan2 places it rightly: the pole, or
        // the bounding meridian.
        if (pe_near_zero(rho)) {
            p[0] = pe_normalize_angle(values[2]);
            p[1] = 0.0;
            continue;
        }
        const double c = rho / a;
        p[0] = pe_normalize_angle(2.0 * std::atan2(u * std::sin(c), rho * std::cos(c)) + values[2]);
        p[1] = edge_asin(std::sin(c) * y / rho);
    }
    return pe_count_finite(count, points);
}

int pe_hammer_aitoff_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double half = pe_normalize_angle(p[0] - values[2]) / 2.0;
        const double cos_lat = std::cos(p[1]);
        const double d = std::sqrt(2.0 / (1.0 + cos_lat * std::cos(half)));
        p[0] = 2.0 * a * d * cos_lat * std::sin(half);
        p[1] = a * d * std::sin(p[1]);
    }
    return pe_count_finite(count, points);
}

// Outside the ellipse x² + 4y² = 16a² the root has no real value: such a
// point is the NaN pair and is not counted.
int pe_hammer_aitoff_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double x = p[0];
        const double y = p[1];
        const double d = std::sqrt(16.0 * a * a - 4.0 * y * y - x * x);
        const double lat = edge_asin(y * d / (4.0 * a * a));
        double dlon;
        if (pe_near_zero(y))
            dlon = 4.0 * std::asin(x / (4.0 * a));
        else if (pe_at_pole(lat))
            dlon = 0.0;
        else
            dlon = 2.0 * edge_asin(std::tan(lat) * x / (2.0 * y));
        p[0] = pe_normalize_angle(dlon + values[2]);
        p[1] = lat;
    }
    return pe_count_finite(count, points);
}

pe_horizon* pe_aitoff_horizon_pcs(const double* spheroid, double* values)
{
    return pe_outline_projected(pointed_outline(), pe_aitoff_forward, spheroid, values);
}

pe_horizon* pe_hammer_aitoff_horizon_pcs(const double* spheroid, double* values)
{
    return pe_outline_projected(pointed_outline(), pe_hammer_aitoff_forward, spheroid, values);
}

int pe_winkel_i_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    const double cos_lat1 = std::cos(values[3]);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        p[0] = a * pe_normalize_angle(p[0] - values[2]) * (std::cos(p[1]) + cos_lat1) / 2.0;
        p[1] = a * p[1];
    }
    return pe_count_finite(count, points);
}

int pe_winkel_i_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    const double cos_lat1 = std::cos(values[3]);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double lat = p[1] / a;
        p[0] = pe_normalize_angle(2.0 * p[0] / (a * (std::cos(lat) + cos_lat1)) + values[2]);
        p[1] = lat;
    }
    return pe_count_finite(count, points);
}

namespace {

// Winkel_II's pseudocylindrical parallel: √(1 − t²), t = 2φ/π within ±1.
double winkel_ii_width(double lat)
{
    const double t = std::clamp(2.0 * lat / PE_PI, -1.0, 1.0);
    return std::sqrt(1.0 - t * t);
}

} // namespace

int pe_winkel_ii_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    const double cos_lat1 = std::cos(values[3]);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        p[0] = a * pe_normalize_angle(p[0] - values[2]) * (winkel_ii_width(p[1]) + cos_lat1) / 2.0;
        p[1] = a * p[1];
    }
    return pe_count_finite(count, points);
}

int pe_winkel_ii_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    const double cos_lat1 = std::cos(values[3]);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double lat = p[1] / a;
        p[0] = pe_normalize_angle(2.0 * p[0] / (a * (winkel_ii_width(lat) + cos_lat1)) + values[2]);
        p[1] = lat;
    }
    return pe_count_finite(count, points);
}

pe_horizon* pe_winkel_i_horizon_pcs(const double* spheroid, double* values)
{
    return pe_outline_projected(flat_outline(2e-13), pe_winkel_i_forward, spheroid, values);
}

pe_horizon* pe_winkel_ii_horizon_pcs(const double* spheroid, double* values)
{
    return pe_outline_projected(flat_outline(2e-9), pe_winkel_ii_forward, spheroid, values);
}

// The mean of Aitoff and the equirectangular projection on φ1; cos φ1 from
// the block when one is handed.
int pe_winkel_tripel_forward(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    const double cos_lat1 = doubles != nullptr ? doubles[0] : std::cos(values[3]);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(p[0] - values[2]);
        const double half = dlon / 2.0;
        const double cos_lat = std::cos(p[1]);
        const double ratio = alpha_ratio(std::acos(cos_lat * std::cos(half)));
        p[0] = (2.0 * a * ratio * cos_lat * std::sin(half) + a * dlon * cos_lat1) / 2.0;
        p[1] = (a * ratio * std::sin(p[1]) + a * p[1]) / 2.0;
    }
    return pe_count_finite(count, points);
}

pe_horizon* pe_winkel_tripel_horizon_pcs(const double* spheroid, double* values)
{
    return pe_outline_projected(flat_outline(2e-13), pe_winkel_tripel_forward, spheroid, values);
}

// Point poles when φ1 is at a pole (the equirectangular part has no width
// there), else pole lines.
int pe_winkel_tripel_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values)
{
    if (pe_at_pole(values[3]))
        return pe_properties_pole_points(record, projcs, spheroid, unit, values);
    return pe_properties_pole_lines(record, projcs, spheroid, unit, values);
}
