#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>
#include <limits>

// The earth seen from a point at a finite height above the centre, looking
// straight down, on the sphere and (in the ellipsoidal perspective forms
// with the perspective point's geocentric latitude) on the ellipsoid. Points
// beyond the visible cap are the NaN pair and are not counted. Without a
// positive height there is no perspective point: no block, no horizons, no
// point converted.
//
// Block: sphere 0 cos φ1, 1 sin φ1, 2 P = h/a + 1, 3 1/P, 4 ρmax; the
// ellipsoid puts P from the geocentric latitude φg at 2 and adds
// 5 P·cos(φ1 − φg), 6 P·sin(φ1 − φg), 7 1 − e2·cos²φ1, 8 1 − e2·sin²φ1,
// 9 2·e2·sin φ1·cos φ1, 10 (1 − e2·cos²φg)·P² − (1 − e2).

namespace {

constexpr int sphere_count = 5;
constexpr int ellipsoid_count = 11;
// The iteration contracts strongly and settles in a few rounds for any
// latitude; the cap only guards against input that never settles.
constexpr int geocentric_rounds = 50;
constexpr double geocentric_step = 1e-15;

bool has_height(double h)
{
    return !(h < 0.0 || pe_near_zero(h));
}

void set_nan(double* p)
{
    p[0] = std::numeric_limits<double>::quiet_NaN();
    p[1] = p[0];
}

// The geocentric latitude of the perspective point at height h above
// (·, lat1) of the ellipsoid (a, e2).
double perspective_latitude(double a, double e2, double lat1, double h)
{
    const double s = std::sin(lat1);
    const double c = std::cos(lat1);
    const double n1 = a / std::sqrt(1.0 - e2 * s * s);
    const double big_h = n1 + h;
    const double g = n1 * e2 * s * c;
    double lat_g = lat1;
    for (int round = 0; round < geocentric_rounds; ++round) {
        const double next = lat1 - std::asin(g / ((c / std::cos(lat_g)) * big_h));
        const double step = std::fabs(next - lat_g);
        lat_g = next;
        if (!(step > geocentric_step))
            break;
    }
    return lat_g;
}

// P, the perspective point's distance from the earth's centre in units of
// a, as the horizons and properties take it (H/a where cos φg vanishes).
double perspective_distance(const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double h = values[15];
    if (pe_is_sphere(e2))
        return h / a + 1.0;
    const double lat1 = values[11];
    const double s = std::sin(lat1);
    const double big_h = a / std::sqrt(1.0 - e2 * s * s) + h;
    const double cos_g = std::cos(perspective_latitude(a, e2, lat1, h));
    if (pe_near_zero(cos_g))
        return big_h / a;
    return (std::cos(lat1) / cos_g) * big_h / a;
}

// The angular radius of the visible cap, kept inside it by a margin that
// grows to 2e-5 for a distant perspective point.
double cap_radius(double p)
{
    return std::acos(1.0 / p) - (1.0 - 1.0 / p) * 100.0 * 2e-7;
}

void forward_sphere(const double* d, double a, const double* values, int count, double* points)
{
    const double k_scale = a * (d[2] - 1.0);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(p[0] - values[10]);
        const double cos_lat = std::cos(p[1]);
        const double sin_lat = std::sin(p[1]);
        const double cos_dlon = std::cos(dlon);
        const double cos_c = d[0] * cos_lat * cos_dlon + d[1] * sin_lat;
        if (!(cos_c >= d[3])) {
            set_nan(p);
            continue;
        }
        const double k = k_scale / (d[2] - cos_c);
        p[0] = k * cos_lat * std::sin(dlon);
        p[1] = k * (d[0] * sin_lat - d[1] * cos_lat * cos_dlon);
    }
}

void forward_ellipsoid(const double* d, double e2, const double* values, int count, double* points)
{
    const double h = values[15];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(p[0] - values[10]);
        const double cos_lat = std::cos(p[1]);
        const double sin_lat = std::sin(p[1]);
        const double cos_dlon = std::cos(dlon);
        // Visibility takes the spherical test with the geodetic latitude.
        if (!(d[0] * cos_lat * cos_dlon + d[1] * sin_lat >= d[3])) {
            set_nan(p);
            continue;
        }
        const double w = 1.0 / std::sqrt(1.0 - e2 * sin_lat * sin_lat);
        const double c = w * cos_lat;
        const double s = (1.0 - e2) * w * sin_lat;
        const double k = h / (d[5] - (c * d[0] * cos_dlon + s * d[1]));
        p[0] = k * c * std::sin(dlon);
        p[1] = k * (s * d[0] + d[6] - c * d[1] * cos_dlon);
    }
}

void inverse_sphere(const double* d, double a, const double* values, int count, double* points)
{
    const double p_big = d[2];
    const double rho_max = d[4];
    const double am1 = a * (p_big - 1.0);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double x = p[0];
        const double y = p[1];
        const double rho = std::sqrt(x * x + y * y);
        if (pe_near_zero(rho)) {
            p[0] = pe_normalize_angle(values[10]);
            p[1] = values[11];
            continue;
        }
        if (!(rho <= rho_max)) {
            set_nan(p);
            continue;
        }
        // At ρmax the root's argument is 0 but for rounding, which must not
        // push the limit itself out of sight.
        const double root = std::sqrt(std::fmax(0.0, 1.0 - rho * rho * (p_big + 1.0) / (a * a * (p_big - 1.0))));
        const double sin_c = (p_big - root) / (am1 / rho + rho / am1);
        const double c = std::asin(sin_c);
        const double cos_c = std::cos(c);
        const double dlon = std::atan2(x * sin_c, rho * d[0] * cos_c - y * d[1] * sin_c);
        p[1] = std::asin(cos_c * d[1] + y * sin_c * d[0] / rho);
        p[0] = pe_normalize_angle(dlon + values[10]);
    }
}

// Snyder's closed form: the near root of the quadratic along the line of
// sight. Outside the visible disc the discriminant is negative and the
// point comes out NaN.
void inverse_ellipsoid(const double* d, double a, double e2, const double* values, int count, double* points)
{
    const double h = values[15];
    const double big_b = d[5];
    const double big_d = d[6];
    const double big_l = d[7];
    const double big_g = d[8];
    const double big_j = d[9];
    const double big_t = d[10];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double x = p[0];
        const double y = p[1];
        const double u = big_j * big_b * y - 2.0 * big_d * big_g * y - 2.0 * big_b * big_l * h + big_j * big_d * h;
        const double v = big_g * y * y + big_l * h * h - big_j * h * y + (1.0 - e2) * x * x;
        const double k = (-u + std::sqrt(u * u - 4.0 * big_t * v)) / (2.0 * big_t);
        const double big_x = big_b - h / k;
        const double big_y = y / k - big_d;
        const double s = big_x * d[1] + big_y * d[0];
        p[1] = std::atan(s / std::sqrt((1.0 - e2) * (1.0 - e2 - s * s)));
        p[0] = pe_normalize_angle(std::atan2(a * x / k, a * (big_x * d[0] - big_y * d[1])) + values[10]);
    }
}

pe_horizon* projected(pe_horizon* horizon, const double* spheroid, const double* values)
{
    if (horizon != nullptr)
        pe_near_side_forward(spheroid, values, horizon[0].npoints, horizon[0].points, nullptr, nullptr);
    return horizon;
}

} // namespace

int pe_near_side_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double h = values[15];
    if (!has_height(h))
        return 0;
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const int n = sphere ? sphere_count : ellipsoid_count;
    double* d = pe_install_constants(block, n);
    if (d == nullptr)
        return -1;
    const double lat1 = values[11];
    d[0] = std::cos(lat1);
    d[1] = std::sin(lat1);
    if (sphere) {
        d[2] = h / a + 1.0;
        d[3] = 1.0 / d[2];
        d[4] = a * std::sqrt((d[2] - 1.0) / (d[2] + 1.0));
        return n;
    }
    const double lat_g = perspective_latitude(a, e2, lat1, h);
    const double n1 = a / std::sqrt(1.0 - e2 * d[1] * d[1]);
    const double p_big = (d[0] / std::cos(lat_g)) * (n1 + h) / a;
    const double cos_g = std::cos(lat_g);
    d[2] = p_big;
    d[3] = 1.0 / p_big;
    d[5] = p_big * std::cos(lat1 - lat_g);
    d[6] = p_big * std::sin(lat1 - lat_g);
    d[7] = 1.0 - e2 * d[0] * d[0];
    d[8] = 1.0 - e2 * d[1] * d[1];
    d[9] = 2.0 * e2 * d[1] * d[0];
    d[10] = (1.0 - e2 * cos_g * cos_g) * p_big * p_big - (1.0 - e2);
    return n;
}

namespace {

// Both directions: without a height above the surface every point is NaN;
// otherwise `convert` takes the block's constants and the count is of the
// points that stay finite.
template <class Convert>
int near_side_points(
    const double* spheroid, const double* values, int count, double* points, double* doubles, Convert convert)
{
    if (count <= 0)
        return 0;
    if (!has_height(values[15])) {
        for (int i = 0; i < count; ++i)
            set_nan(points + 2 * i);
        return 0;
    }
    const Pe_call_block block(doubles, pe_near_side_constants, spheroid, values);
    if (!block.ok() || block.doubles() == nullptr)
        return 0;
    convert(block.doubles());
    return pe_count_finite(count, points);
}

} // namespace

int pe_near_side_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    return near_side_points(spheroid, values, count, points, doubles, [&](const double* d) {
        if (pe_is_sphere(spheroid[1]))
            forward_sphere(d, spheroid[0], values, count, points);
        else
            forward_ellipsoid(d, spheroid[1], values, count, points);
    });
}

int pe_near_side_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    return near_side_points(spheroid, values, count, points, doubles, [&](const double* d) {
        if (pe_is_sphere(spheroid[1]))
            inverse_sphere(d, spheroid[0], values, count, points);
        else
            inverse_ellipsoid(d, spheroid[0], spheroid[1], values, count, points);
    });
}

int pe_near_side_parameters(pe_parameter** parameters)
{
    pe_store_parameter(parameters, 0, 100001);
    pe_store_parameter(parameters, 1, 100002);
    pe_store_parameter(parameters, 10, 100012);
    pe_store_parameter(parameters, 11, 100022);
    pe_store_parameter(parameters, 15, 100005);
    return 5;
}

pe_horizon* pe_near_side_horizon_gcs(const double* spheroid, double* values)
{
    if (!has_height(values[15]))
        return nullptr;
    const double r = cap_radius(perspective_distance(spheroid, values));
    return pe_horizon_cap(spheroid[0], 0.0, values[10], values[11], r, 0.1);
}

pe_horizon* pe_near_side_horizon_pcs(const double* spheroid, double* values)
{
    if (!has_height(values[15]))
        return nullptr;
    const double r = cap_radius(perspective_distance(spheroid, values));
    return projected(pe_horizon_circle(spheroid[0], values[10], values[11], r, 0.1), spheroid, values);
}

int pe_near_side_properties(
    pe_proj_properties* record, const pe_projcs*, const double* spheroid, double unit, double* values)
{
    const double lat1 = values[11];
    const double magnitude = std::fabs(lat1);
    const double d = PE_PI2 - cap_radius(perspective_distance(spheroid, values));
    unsigned flags = (record->flags & ~0x5ffu) | 0x200u;
    // Beyond d from the equator the pole nearer the centre is in sight: on
    // the horizon when the two meet.
    if (!(d > magnitude)) {
        const unsigned north = pe_near_equal(d, magnitude) ? 0x05u : 0x06u;
        flags |= lat1 > 0.0 ? north : north << 4;
    }
    record->flags = flags | 0x1000u;
    record->value = values[10] / unit;
    return 0;
}
