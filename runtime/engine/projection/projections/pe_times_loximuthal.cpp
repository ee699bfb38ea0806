#include "projection/core/pe_errors.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_parameter.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_projcs_setup.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>
#include <limits>

// Times (parallels spaced by a tangent law on the mean of the semi-axes,
// meridians bent by a sine-squared law) and Loximuthal (loxodromes from the
// central point straight and true to length, on the sphere of radius a).

namespace {

constexpr int false_easting = 100001;
constexpr int false_northing = 100002;
constexpr int central_meridian = 100010;
constexpr int central_parallel = 100020;

// ψ(φ) − ψ(φ1) of the loxodrome, as the ratio of the two tangents.
double isometric_difference(double lat, double lat1)
{
    return std::log(std::tan(PE_PI / 4.0 + lat / 2.0) / std::tan(PE_PI / 4.0 + lat1 / 2.0));
}

} // namespace

// Block: 0 R (the sphere's radius, else the mean of the semi-axes),
// 1 2.33246·R/π, 2 1.086778·R/π, 3 (1 + √2/2)·R.
int pe_times_constants(pe_coef_block* block, const double* spheroid, const double*)
{
    double* d = pe_install_constants(block, 4);
    if (d == nullptr)
        return -1;
    const double a = spheroid[0];
    const double r = pe_is_sphere(spheroid[1]) ? a : (a + a * std::sqrt(1.0 - spheroid[1])) / 2.0;
    d[0] = r;
    d[1] = 2.33246 * r / PE_PI;
    d[2] = 1.086778 * r / PE_PI;
    d[3] = 1.7071067811865475 * r;
    return 4;
}

int pe_times_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_times_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double t = std::tan(p[1] / 2.0);
        const double s = std::sin(t * PE_PI / 4.0);
        p[0] = (d[1] - d[2] * s * s) * pe_normalize_angle(p[0] - values[2]);
        p[1] = d[3] * t;
    }
    return pe_count_finite(count, points);
}

// Points beyond the pole lines or the bounding meridians (beyond the engine
// tolerance) are the NaN pair and are not counted.
int pe_times_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_times_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        double t = p[1] / d[3];
        if (std::fabs(t) > 1.0)
            t = pe_near_equal(std::fabs(t), 1.0) ? std::copysign(1.0, t) : nan;
        const double s = std::sin(t * PE_PI / 4.0);
        double dlon = p[0] / (d[1] - d[2] * s * s);
        if (std::fabs(dlon) > PE_PI)
            dlon = pe_near_equal(std::fabs(dlon), PE_PI) ? std::copysign(PE_PI, dlon) : nan;
        p[0] = pe_normalize_angle(dlon + values[2]);
        p[1] = 2.0 * std::atan(t);
    }
    return pe_count_finite(count, points);
}

pe_horizon* pe_times_horizon_pcs(const double* spheroid, double* values)
{
    return pe_outline_projected(pe_horizon_world_banded(0.25, 0.1, 89.0, 2e-13), pe_times_forward, spheroid, values);
}

// On the central parallel the loxodrome's ratio is 0/0: there the parallel
// keeps its true length. A pole takes the latitude just short of it, so the
// pole comes out a short line.
int pe_loximuthal_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    const double lat1 = values[6];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(p[0] - values[2]);
        if (pe_near_equal(p[1], lat1)) {
            p[0] = a * dlon * std::cos(lat1);
            p[1] = 0.0;
            continue;
        }
        const double lat = pe_at_pole(p[1]) ? std::copysign(PE_POLE_CLAMP, p[1]) : p[1];
        p[0] = a * dlon * (lat - lat1) / isometric_difference(lat, lat1);
        p[1] = a * (lat - lat1);
    }
    return pe_count_finite(count, points);
}

int pe_loximuthal_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    const double lat1 = values[6];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        double lat;
        double dlon;
        if (pe_near_zero(p[1])) {
            lat = lat1;
            dlon = p[0] / (a * std::cos(lat1));
        } else {
            lat = p[1] / a + lat1;
            dlon = isometric_difference(lat, lat1) * p[0] / (a * (lat - lat1));
        }
        if (std::fabs(dlon) > PE_PI && pe_near_equal(std::fabs(dlon), PE_PI))
            dlon = std::copysign(PE_PI, dlon);
        p[0] = pe_normalize_angle(dlon + values[2]);
        p[1] = lat;
    }
    return pe_count_finite(count, points);
}

int pe_loximuthal_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    pe_require_parameter(parameters, 0, false_easting, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 1, false_northing, PE_ERR_SEVERITY_WARNING, name, err);
    const int meridian = pe_require_parameter(parameters, 2, central_meridian, PE_ERR_SEVERITY_ERROR, name, err);
    const int parallel = pe_require_parameter(parameters, 6, central_parallel, PE_ERR_SEVERITY_ERROR, name, err);
    return meridian & parallel;
}

int pe_loximuthal_parameters(pe_parameter** parameters)
{
    pe_parameters_three(parameters);
    pe_store_parameter(parameters, 6, central_parallel);
    return 4;
}

pe_horizon* pe_loximuthal_horizon_pcs(const double* spheroid, double* values)
{
    return pe_outline_projected(
        pe_horizon_world_banded(0.25, 0.01, 85.0, 2e-9), pe_loximuthal_forward, spheroid, values);
}

namespace {

// The latitude where the bounding meridian is widest, by Newton's method on
// the loxodrome's width from −φ1/2. A step that is not a number (the
// central parallel 0, whose widest point is the start itself) ends it.
double widest_latitude(double lat1)
{
    const double l1 = std::log(std::sqrt((1.0 + std::sin(lat1)) / (1.0 - std::sin(lat1))));
    double d = -lat1 / 2.0;
    for (int i = 0; i < 100; ++i) {
        const double s = std::sin(d);
        const double c = std::cos(d);
        const double o = d - lat1;
        const double big_a = std::log(std::sqrt((1.0 + s) / (1.0 - s))) - l1;
        const double next = d - c / (o * s / (o - big_a * c) - 2.0 / big_a);
        if (std::isnan(next) || pe_near_equal(next, d))
            break;
        d = next;
    }
    return d;
}

} // namespace

// The box of the poles and of the bounding meridians at their widest.
int pe_loximuthal_extent(const pe_projcs* projcs, double* min, double* max)
{
    pe_projcs* copy = pe_projcs_copy_with(projcs, 2, 0.0);
    if (copy == nullptr)
        return 0;
    double values[PE_PARM_MAX];
    pe_projcs_parameter_values(copy, values);
    const double widest = widest_latitude(values[6]);
    double points[8] = { 0.0, PE_PI2, 0.0, -PE_PI2, PE_PI, widest, -PE_PI, widest };
    return pe_projcs_copy_envelope(copy, 4, points, min, max);
}
