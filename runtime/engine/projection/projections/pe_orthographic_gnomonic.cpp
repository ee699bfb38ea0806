#include "projection/core/pe_errors.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/objects/pe_parameter.h"
#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"
#include "projection/projections/pe_auxiliary_sphere.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>
#include <limits>

// The perspective azimuthals on the sphere of the semi-major axis, seen from
// infinity (orthographic) and from the centre (gnomonic), with their
// auxiliary-sphere forms. Points out of sight are the NaN pair and are not
// counted. Blocks: 0 cos φ0, 1 sin φ0 (for the variants of type 3 on an
// ellipsoid the authalic values, with the authalic record at 2).

namespace {

constexpr double half_degree = 0.008726646259971648;
constexpr double orthographic_inset = 5.9999999999999995e-05;
constexpr double orthographic_gcs_radius = 1.5707363267948966;
constexpr double orthographic_pcs_radius = 1.5707763267948966;
constexpr double gnomonic_radius = 1.3089969389957472;
constexpr double pole_threshold = 1.9999999999999998e-05;
constexpr int orthographic_gnomonic_record_offset = 2;
const int centre_slot[] = { 11 };

// The half-degree rule: the horizon keeps 6e-5 inside the limb, and a
// centre just off the equator keeps its pole out.
double orthographic_radius(double lat0)
{
    const double magnitude = std::fabs(lat0);
    if (magnitude > 0.0 && magnitude < half_degree)
        return PE_PI2 - magnitude - orthographic_inset;
    return orthographic_gcs_radius;
}

template <typename Convert>
int orthographic_gnomonic_each_point(int count, double* points, Convert convert)
{
    for (int i = 0; i < count; ++i)
        convert(points + 2 * i);
    return pe_count_finite(count, points);
}

void set_nan(double* p)
{
    p[0] = std::numeric_limits<double>::quiet_NaN();
    p[1] = p[0];
}

// The point at distance c from the centre in the direction of (x, y), ρ
// from the centre on the map (both formulas share it).
void centre_inverse(double* p, double rho, double c, const double* d, const double* values, bool polar)
{
    const double x = p[0];
    const double y = p[1];
    const double sin_c = std::sin(c);
    const double cos_c = std::cos(c);
    double dlon = 0.0;
    if (polar)
        dlon = values[11] > 0.0 ? std::atan2(x, -y) : std::atan2(x, y);
    else
        dlon = std::atan2(x * sin_c, rho * d[0] * cos_c - y * d[1] * sin_c);
    p[1] = std::asin(cos_c * d[1] + y * sin_c * d[0] / rho);
    p[0] = pe_normalize_angle(dlon + values[10]);
}

pe_horizon* orthographic_gnomonic_converted(
    pe_horizon* horizon, pe_point_hook forward, const double* spheroid, const double* values)
{
    if (horizon != nullptr)
        forward(spheroid, values, horizon[0].npoints, horizon[0].points, nullptr, nullptr);
    return horizon;
}

// The variant's geographic circle of the radius its centre gives, around
// the authalic centre for type 3 on an ellipsoid (vertices turned back).
pe_horizon* variant_horizon_gcs(const double* spheroid, const double* values, double (*radius)(double), double step)
{
    const double e2 = spheroid[1];
    if (pe_is_sphere(e2) || pe_auxiliary_type(values[12]) != 3)
        return pe_horizon_cap(spheroid[0], 0.0, values[10], values[11], radius(values[11]), step);
    double record[PE_AUTHALIC_BLOCK_SIZE] = {};
    pe_authalic_series(record, 3, e2);
    const double centre = pe_authalic_latitude(e2, values[11], record);
    pe_horizon* horizon = pe_horizon_cap(spheroid[0], 0.0, values[10], centre, radius(centre), step);
    for (int r = 0; horizon != nullptr && r < horizon[0].count; ++r)
        for (int i = 0; i < horizon[r].npoints; ++i)
            horizon[r].points[2 * i + 1] = pe_authalic_latitude_inverse(e2, horizon[r].points[2 * i + 1], record);
    return horizon;
}

// The variant's ring, converted by its forward on the authalic sphere for
// type 3 on an ellipsoid (the values handed in then hold the authalic
// centre and type 0).
pe_horizon* variant_horizon_pcs(
    const double* spheroid, double* values, double (*radius)(double), double step, pe_point_hook forward)
{
    double sphere[2] = { spheroid[0], spheroid[1] };
    if (!pe_is_sphere(spheroid[1]) && pe_auxiliary_type(values[12]) == 3) {
        values[11] = pe_authalic_latitude_e2(spheroid[1], values[11]);
        values[12] = 0.0;
        sphere[0] = pe_authalic_radius(spheroid[0], spheroid[1]);
        sphere[1] = 0.0;
    }
    return orthographic_gnomonic_converted(
        pe_horizon_circle(spheroid[0], values[10], values[11], radius(values[11]), step), forward, sphere, values);
}

double gnomonic_cap(double)
{
    return gnomonic_radius;
}

// The box of the four points `reach` from the centre on a copy centred on
// (0, 0); the gnomonic variant of type 3 reaches the geodetic latitude of
// the authalic reach.
int cross_extent(const pe_projcs* projcs, double reach, bool gnomonic_variant, double* min, double* max)
{
    pe_projcs* copy = pe_projcs_clone(projcs);
    if (copy == nullptr)
        return 0;
    pe_projcs_set_value(copy, 10, 0.0);
    pe_projcs_set_value(copy, 11, 0.0);
    double lat_reach = reach;
    if (gnomonic_variant) {
        double spheroid[2];
        pe_geogcs_ellipsoid(copy->geogcs, spheroid);
        const pe_parameter* type = copy->parameters[12];
        if (!pe_is_sphere(spheroid[1]) && pe_auxiliary_type(type != nullptr ? pe_parameter_value(type) : 0.0) == 3)
            lat_reach = pe_authalic_latitude_inverse_e2(spheroid[1], reach);
    }
    double points[] = { -reach, 0.0, 0.0, lat_reach, reach, 0.0, 0.0, -lat_reach };
    return pe_projcs_copy_envelope(copy, 4, points, min, max);
}

} // namespace

// The exact cosine and sine keep a polar centre's limb (cos c = 0) in
// sight, as every other limb point is.
int pe_centre_constants(pe_coef_block* block, const double*, const double* values)
{
    double* d = pe_install_constants(block, 2);
    if (d == nullptr)
        return -1;
    d[0] = pe_cos_exact(values[11]);
    d[1] = pe_sin_exact(values[11]);
    return 2;
}

int pe_centre_sphere_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double e2 = spheroid[1];
    const bool authalic = !pe_is_sphere(e2) && pe_auxiliary_type(values[12]) == 3;
    const int n = authalic ? 20 : 2;
    double* d = pe_install_constants(block, n);
    if (d == nullptr)
        return -1;
    double lat0 = values[11];
    if (authalic) {
        pe_authalic_series(d + orthographic_gnomonic_record_offset, 0, e2);
        lat0 = pe_authalic_latitude(e2, lat0, d + orthographic_gnomonic_record_offset);
    }
    d[0] = pe_cos_exact(lat0);
    d[1] = pe_sin_exact(lat0);
    return n;
}

int pe_check_centre(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    pe_require_parameter(parameters, 0, 100001, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 1, 100002, PE_ERR_SEVERITY_WARNING, name, err);
    const int longitude = pe_require_parameter(parameters, 10, 100012, PE_ERR_SEVERITY_ERROR, name, err);
    const int latitude = pe_require_parameter(parameters, 11, 100022, PE_ERR_SEVERITY_ERROR, name, err);
    return longitude & latitude;
}

int pe_check_centre_auxiliary(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    const int centre = pe_check_centre(parameters, name, err);
    const int type = pe_require_parameter(parameters, 12, 100035, PE_ERR_SEVERITY_ERROR, name, err);
    return centre & type;
}

int pe_parameters_centre(pe_parameter** parameters)
{
    pe_store_parameter(parameters, 0, 100001);
    pe_store_parameter(parameters, 1, 100002);
    pe_store_parameter(parameters, 10, 100012);
    pe_store_parameter(parameters, 11, 100022);
    return 4;
}

int pe_parameters_centre_auxiliary(pe_parameter** parameters)
{
    pe_parameters_centre(parameters);
    pe_store_parameter(parameters, 12, 100035);
    return 5;
}

namespace {

// Both forward maps: each point's longitude from the centre, its latitude's
// cosine and sine and the cosine of its distance from the centre, handed to
// `place` with the block's constants.
template <class Place>
int centre_forward(
    const double* spheroid, const double* values, int count, double* points, double* doubles, Place place)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_centre_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    return orthographic_gnomonic_each_point(count, points, [&](double* p) {
        const double dlon = pe_normalize_angle(p[0] - values[10]);
        const double cos_lat = std::cos(p[1]);
        const double sin_lat = std::sin(p[1]);
        const double cos_c = d[1] * sin_lat + d[0] * cos_lat * std::cos(dlon);
        place(p, d, dlon, cos_lat, sin_lat, cos_c);
    });
}

// Both inverse maps: the plane's origin is the centre; any other point is
// handed to `away` with its distance from the origin and the block's constants.
template <class Away>
int centre_inverse_points(
    const double* spheroid, const double* values, int count, double* points, double* doubles, Away away)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_centre_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    return orthographic_gnomonic_each_point(count, points, [&](double* p) {
        const double rho = std::sqrt(p[0] * p[0] + p[1] * p[1]);
        if (pe_near_zero(rho)) {
            p[0] = pe_normalize_angle(values[10]);
            p[1] = values[11];
            return;
        }
        away(p, rho, d);
    });
}

} // namespace

int pe_orthographic_forward(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    const double r = spheroid[0];
    return centre_forward(spheroid, values, count, points, doubles,
        [r](double* p, const double* d, double dlon, double cos_lat, double sin_lat, double cos_c) {
            // Points on the limb are visible; the far side is not (nor NaN).
            if (!(cos_c >= 0.0)) {
                set_nan(p);
                return;
            }
            p[0] = r * cos_lat * std::sin(dlon);
            p[1] = r * (d[0] * sin_lat - d[1] * cos_lat * std::cos(dlon));
        });
}

int pe_orthographic_inverse(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    const double r = spheroid[0];
    const bool polar = pe_at_pole(values[11]);
    return centre_inverse_points(
        spheroid, values, count, points, doubles, [r, values, polar](double* p, double rho, const double* d) {
            // Beyond the limb (no tolerance) there is no point of the sphere.
            if (!(rho <= r)) {
                set_nan(p);
                return;
            }
            centre_inverse(p, rho, std::asin(rho / r), d, values, polar);
        });
}

int pe_gnomonic_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    const double r = spheroid[0];
    return centre_forward(spheroid, values, count, points, doubles,
        [r](double* p, const double* d, double dlon, double cos_lat, double sin_lat, double cos_c) {
            // 90° or more from the centre (and NaN) has no image.
            if (!(cos_c > PE_EPS)) {
                set_nan(p);
                return;
            }
            const double k = r / cos_c;
            p[0] = k * cos_lat * std::sin(dlon);
            p[1] = k * (d[0] * sin_lat - d[1] * cos_lat * std::cos(dlon));
        });
}

int pe_gnomonic_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    const double r = spheroid[0];
    return centre_inverse_points(
        spheroid, values, count, points, doubles, [r, values](double* p, double rho, const double* d) {
            const double c = std::atan(rho / r);
            if (!(std::cos(c) > 0.0)) {
                set_nan(p);
                return;
            }
            centre_inverse(p, rho, c, d, values, false);
        });
}

pe_horizon* pe_orthographic_horizon_gcs(const double* spheroid, double* values)
{
    return pe_horizon_cap(spheroid[0], 0.0, values[10], values[11], orthographic_radius(values[11]), 0.1);
}

pe_horizon* pe_orthographic_horizon_pcs(const double* spheroid, double* values)
{
    return orthographic_gnomonic_converted(
        pe_horizon_circle(spheroid[0], values[10], values[11], orthographic_pcs_radius, 0.1), pe_orthographic_forward,
        spheroid, values);
}

pe_horizon* pe_gnomonic_horizon_gcs(const double* spheroid, double* values)
{
    return pe_horizon_cap(spheroid[0], 0.0, values[10], values[11], gnomonic_radius, 0.25);
}

pe_horizon* pe_gnomonic_horizon_pcs(const double* spheroid, double* values)
{
    return orthographic_gnomonic_converted(
        pe_horizon_circle(spheroid[0], values[10], values[11], gnomonic_radius, 0.25), pe_gnomonic_forward, spheroid,
        values);
}

int pe_centre_properties(pe_proj_properties* record, const pe_projcs*, const double*, double unit, double* values)
{
    const double lat0 = values[11];
    const double magnitude = std::fabs(lat0);
    const bool north = lat0 > 0.0;
    unsigned poles = north ? 0x06 : 0x60;
    if (pe_near_equal(magnitude, pole_threshold))
        poles = north ? 0x05 : 0x50;
    else if (magnitude < pole_threshold)
        poles = 0;
    record->value = values[10] / unit;
    record->flags = 0x200 | poles | 0x1000;
    return 0;
}

int pe_orthographic_extent(const pe_projcs* projcs, double* min, double* max)
{
    return cross_extent(projcs, PE_PI2, false, min, max);
}

int pe_gnomonic_extent(const pe_projcs* projcs, double* min, double* max)
{
    return cross_extent(projcs, gnomonic_radius, false, min, max);
}

int pe_gnomonic_aux_extent(const pe_projcs* projcs, double* min, double* max)
{
    return cross_extent(projcs, gnomonic_radius, true, min, max);
}

int pe_orthographic_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return pe_auxiliary_convert(pe_orthographic_forward, pe_centre_sphere_constants, true, centre_slot, 1,
        orthographic_gnomonic_record_offset, spheroid, values, count, points, ints, doubles);
}

int pe_orthographic_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return pe_auxiliary_convert(pe_orthographic_inverse, pe_centre_sphere_constants, false, centre_slot, 1,
        orthographic_gnomonic_record_offset, spheroid, values, count, points, ints, doubles);
}

int pe_gnomonic_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return pe_auxiliary_convert(pe_gnomonic_forward, pe_centre_sphere_constants, true, centre_slot, 1,
        orthographic_gnomonic_record_offset, spheroid, values, count, points, ints, doubles);
}

int pe_gnomonic_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return pe_auxiliary_convert(pe_gnomonic_inverse, pe_centre_sphere_constants, false, centre_slot, 1,
        orthographic_gnomonic_record_offset, spheroid, values, count, points, ints, doubles);
}

pe_horizon* pe_orthographic_aux_horizon_gcs(const double* spheroid, double* values)
{
    return variant_horizon_gcs(spheroid, values, orthographic_radius, 0.1);
}

pe_horizon* pe_orthographic_aux_horizon_pcs(const double* spheroid, double* values)
{
    return variant_horizon_pcs(spheroid, values, orthographic_radius, 0.1, pe_orthographic_aux_forward);
}

pe_horizon* pe_gnomonic_aux_horizon_gcs(const double* spheroid, double* values)
{
    return variant_horizon_gcs(spheroid, values, gnomonic_cap, 0.25);
}

pe_horizon* pe_gnomonic_aux_horizon_pcs(const double* spheroid, double* values)
{
    return variant_horizon_pcs(spheroid, values, gnomonic_cap, 0.25, pe_gnomonic_aux_forward);
}
