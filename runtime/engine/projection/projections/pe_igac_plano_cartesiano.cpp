#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <algorithm>
#include <cmath>

// IGAC_Plano_Cartesiano: the local plane of a centre at a height, east
// distances along the parallel scaled to the height, north distances along
// the meridian with a second-order term for the meridians' convergence. The
// centre is (Longitude_Of_Center, Latitude_Of_Center) at values 10 and 11,
// the height at 15 and the scale at 5.
//
// Block on a sphere: 0 1 + h/a, 1 tan φ0, 2 tan φ0/2, 3 the largest |φ0|,
// 4 the lowest height (exclusive). On an ellipsoid (f0 = 1 − e2·sin²φ0,
// N0 and M0 the radii of the centre): 0 1 + h/N0, 1 tan φ0,
// 2 tan φ0·f0²/(2(1 − e2)), 3 M0, 4 3·e2·h/(2(1 − e2)·a), 5 M0 + h,
// 6 the largest |φ0|, 7 the lowest height.

namespace {

constexpr int igac_plano_cartesiano_false_easting = 100001;
constexpr int igac_plano_cartesiano_false_northing = 100002;
constexpr int scale_factor = 100003;
constexpr int height = 100005;
constexpr int longitude_of_center = 100012;
constexpr int latitude_of_center = 100022;

constexpr double largest_latitude = 1.567305668290908; // 89.8°
constexpr double full_radius = 0.08726646259971647; // 5°
constexpr double shrink_from = 1.4817845349431857; // 84.9°
constexpr double least_radius = 0.0017453292519943296; // 0.1°
constexpr double newton_tolerance = 2.220446049250313e-16; // 2^-52
constexpr int igac_plano_cartesiano_newton_steps = 100;

// The region's radius: 5°, less the centre's excess over 84.9°.
double region_radius(double lat0)
{
    const double m = std::fabs(lat0);
    return m >= shrink_from ? full_radius - (m - shrink_from) : full_radius;
}

// 0.1° and less (a centre from 89.8° on) leaves no region; the radius of
// 89.8° itself comes out within rounding of it.
bool no_region(double r)
{
    return r <= least_radius || pe_near_equal(r, least_radius);
}

// What a conversion reads: the block, the spheroid and the centre, height
// and scale of the values.
struct Plane
{
    Plane(const double* doubles, const double* spheroid, const double* values)
        : d(doubles)
        , a(spheroid[0])
        , e2(spheroid[1])
        , sphere(pe_is_sphere(spheroid[1]))
        , lat0(values[11])
        , h(values[15])
        , k(values[5])
    { }
    // Whether the centre and height can be used at all.
    bool usable() const
    {
        const double largest = sphere ? d[3] : d[6];
        const double lowest = sphere ? d[4] : d[7];
        return std::fabs(lat0) <= largest && h > lowest;
    }
    const double* d;
    double a;
    double e2;
    bool sphere;
    double lat0;
    double h;
    double k;
};

} // namespace

int pe_igac_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double lat0 = values[11];
    const double h = values[15];
    if (pe_is_sphere(e2)) {
        double* d = pe_install_constants(block, 5);
        if (d == nullptr)
            return -1;
        d[0] = 1.0 + h / a;
        d[1] = std::tan(lat0);
        d[2] = std::tan(lat0) / 2.0;
        d[3] = largest_latitude;
        d[4] = -0.99 * a;
        return 5;
    }
    double* d = pe_install_constants(block, 8);
    if (d == nullptr)
        return -1;
    const double s = std::sin(lat0);
    const double f0 = 1.0 - e2 * s * s;
    const double n0 = a / std::sqrt(f0);
    const double m0 = (1.0 - e2) * a / std::pow(f0, 1.5);
    d[0] = 1.0 + h / n0;
    d[1] = std::tan(lat0);
    d[2] = std::tan(lat0) * f0 * f0 / (2.0 * (1.0 - e2));
    d[3] = m0;
    d[4] = 3.0 * e2 * h / (2.0 * (1.0 - e2) * a);
    d[5] = m0 + h;
    d[6] = largest_latitude;
    // The height may not take the plane through the centre of curvature
    // of any meridian within the region.
    const double m = std::fabs(lat0);
    const double r = region_radius(lat0);
    const double psi = m <= r ? m / 2.0 : (m - r) / 2.0;
    const double sp = std::sin(psi);
    const double meridian = -0.99 * (1.0 - e2) * a / std::pow(1.0 - e2 * sp * sp, 1.5);
    d[7] = std::max(meridian, -0.99 * n0);
    return 8;
}

int pe_igac_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_igac_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const Plane plane(block.doubles(), spheroid, values);
    if (!plane.usable())
        return 0;
    const double* d = plane.d;
    const double a = plane.a;
    const double e2 = plane.e2;
    const bool sphere = plane.sphere;
    const double lat0 = plane.lat0;
    const double h = plane.h;
    const double k = plane.k;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double lat = p[1];
        const double along = std::cos(lat) * pe_normalize_angle(p[0] - values[10]);
        if (sphere) {
            const double scale = k * d[0] * a;
            p[0] = scale * along;
            p[1] = scale * (along * along * d[2] + (lat - lat0));
            continue;
        }
        const double s = std::sin(lat);
        const double u = 1.0 - e2 * s * s;
        const double sm = std::sin((lat + lat0) / 2.0);
        const double mean_meridian = (1.0 - e2) * a / std::pow(1.0 - e2 * sm * sm, 1.5);
        p[0] = k * (a / std::sqrt(u)) * d[0] * along;
        p[1] = k * (1.0 + h / mean_meridian) * d[3] * (along * along * d[2] / u + (lat - lat0));
    }
    return pe_count_finite(count, points);
}

int pe_igac_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_igac_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const Plane plane(block.doubles(), spheroid, values);
    if (!plane.usable())
        return 0;
    const double* d = plane.d;
    const double a = plane.a;
    const double e2 = plane.e2;
    const bool sphere = plane.sphere;
    const double lat0 = plane.lat0;
    const double h = plane.h;
    const double k = plane.k;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double x = p[0] / k;
        const double y = p[1] / k;
        double lat;
        double dlon;
        if (sphere) {
            const double g = x / (d[0] * a);
            lat = y / (d[0] * a) - g * g * d[2] + lat0;
            dlon = g / std::cos(lat);
        } else {
            const double g = x / (d[0] * a);
            const double c = g * g * d[2] - lat0;
            lat = y / d[5] - c;
            // Newton on the northing with the mean meridian's radius.
            for (int step = 0; step < igac_plano_cartesiano_newton_steps; ++step) {
                const double mid = (lat + lat0) / 2.0;
                const double s = std::sin(mid);
                const double t = std::sqrt(1.0 - e2 * s * s);
                const double w = 1.0 + h * t * t * t / ((1.0 - e2) * a);
                const double next = lat - (w * (c + lat) - y / d[3]) / (w - t * std::cos(mid) * d[4] * s * (c + lat));
                const bool settled = next == lat
                    || std::fabs(next - lat) <= ((std::fabs(next) + std::fabs(lat)) / 2.0 + 1.0) * newton_tolerance;
                lat = next;
                if (settled)
                    break;
            }
            const double s = std::sin(lat);
            dlon = x / ((a / std::sqrt(1.0 - e2 * s * s)) * d[0] * std::cos(lat));
        }
        p[0] = pe_normalize_angle(dlon + values[10]);
        p[1] = lat;
    }
    return pe_count_finite(count, points);
}

int pe_igac_parameters(pe_parameter** parameters)
{
    pe_store_parameter(parameters, 0, igac_plano_cartesiano_false_easting);
    pe_store_parameter(parameters, 1, igac_plano_cartesiano_false_northing);
    pe_store_parameter(parameters, 5, scale_factor);
    pe_store_parameter(parameters, 10, longitude_of_center);
    pe_store_parameter(parameters, 11, latitude_of_center);
    pe_store_parameter(parameters, 15, height);
    return 6;
}

// A spherical cap of the region's radius about the centre; none from a
// centre of about 89.8° on, where the radius is down to 0.1°.
pe_horizon* pe_igac_horizon_gcs(const double* spheroid, double* values)
{
    const double r = region_radius(values[11]);
    if (no_region(r))
        return nullptr;
    return pe_horizon_cap(spheroid[0], 0.0, values[10], values[11], r, 0.25);
}

pe_horizon* pe_igac_horizon_pcs(const double* spheroid, double* values)
{
    const double r = region_radius(values[11]);
    if (no_region(r))
        return nullptr;
    pe_horizon* circle = pe_horizon_circle(spheroid[0], values[10], values[11], r, 0.25);
    if (circle != nullptr
        && pe_igac_forward(spheroid, values, circle[0].npoints, circle[0].points, nullptr, nullptr) == 0) {
        pe_horizon_array_free(circle);
        return nullptr;
    }
    return circle;
}

int pe_igac_properties(pe_proj_properties* record, const pe_projcs*, const double*, double unit, double* values)
{
    record->value = values[2] / unit;
    record->flags = 0x1000;
    return 0;
}
