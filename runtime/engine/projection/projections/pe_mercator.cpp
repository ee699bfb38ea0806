/*
 * Converts arrays of longitude and latitude pairs to Mercator plane coordinates and back,
 * overwriting them in place. A constants builder turns the parameter values into a small block
 * whose slot 1 is the plane's scale length; the forward and inverse loops obtain that block
 * through Pe_call_block and then treat each point independently. The auxiliary-sphere variant has
 * its own builder with the same layout, so it can hand the plain loops to pe_auxiliary_convert.
 * Horizons and extents stop at 89 degrees, because the northing grows without bound towards the
 * poles.
 */
#include "projection/core/pe_errors.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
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

// Normal-aspect Mercator on the sphere and, through the conformal latitude,
// on the ellipsoid; and its auxiliary-sphere variant, which runs the
// spherical formulas with its own radius. Blocks: 0 cos φ1 (scaled), 1 c,
// then the conformal (plain) or authalic (variant, type 3) record.

namespace {

// At this latitude on a sphere the northing is c · ln(tan 89.5°), about 4.741 c, so the box is
// taller than it is wide (half-width π c).
constexpr double limit_latitude = 89.0 * PE_DEGREE;
constexpr int record_offset = 2;

// Odd in χ, so that the two clamped poles land symmetrically (the southern
// tan(π/4 + χ/2) would lose its last digits to cancellation) and the equator
// maps to 0 exactly (tan(π/4) rounds to just below 1).
double mercator_y(double c, double chi)
{
    // Multiplying by chi rather than returning a literal zero keeps the sign of a negative zero
    // when c is positive.
    if (chi == 0.0)
        return 0.0 * chi;
    const double y = c * std::log(std::tan(PE_PI / 4.0 + std::fabs(chi) / 2.0));
    return chi < 0.0 ? -y : y;
}

// The box between the latitudes whose (conformal) latitudes are given.
pe_horizon* projected_box(double c, double chi_south, double chi_north)
{
    // Both latitudes must lie strictly between the poles, since the logarithm is evaluated
    // directly here without the clamping done in the forward loop.
    const double y_south = c * std::log(std::tan(PE_PI / 4.0 + chi_south / 2.0));
    const double y_north = c * std::log(std::tan(PE_PI / 4.0 + chi_north / 2.0));
    // Order is west, south, east, north. The sides are pulled in by 1e-6 plane units so that they
    // stay just inside the ±180° cut.
    const double corners[] = { -PE_PI * c + 1e-6, y_south, PE_PI * c - 1e-6, y_north };
    return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, 0, corners, 2);
}

// The extent of a copy with central meridian 0 between ±180° and ±lat.
int latitude_extent(pe_projcs* copy, double lat, double* min, double* max)
{
    if (copy == nullptr)
        return 0;
    double points[] = { -PE_PI, -lat, PE_PI, lat };
    return pe_projcs_copy_envelope(copy, 2, points, min, max);
}

} // namespace

// Returns the number of doubles in the block, or -1 when no block can be built.
int pe_mercator_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double phi1 = values[3];
    // A pole as latitude of true scale leaves no scale (c = 0): refused, as
    // the equal-area cylindrical refuses it.
    if (pe_at_pole(phi1))
        return -1;
    const bool sphere = pe_is_sphere(e2);
    // An ellipsoid needs 18 further slots after the two scale values, for the series that the
    // loops read at record_offset.
    const int n = sphere ? 2 : 20;
    double* d = pe_install_constants(block, n);
    if (d == nullptr)
        return -1;
    const double s = std::sin(phi1);
    // This is the radius of the parallel φ1 divided by a, which makes the scale true along that
    // parallel. On a sphere with φ1 = 60° it is 0.5, so the whole map is π a wide instead of 2π a.
    d[0] = sphere ? std::cos(phi1) : std::cos(phi1) / std::sqrt(1.0 - e2 * s * s);
    d[1] = a * d[0];
    if (!sphere)
        pe_conformal_series(d + record_offset, 0, e2);
    return n;
}

int pe_mercator_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_mercator_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const double c = d[1];
    const double lon0 = values[2];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        double phi = p[1];
        // At a pole the tangent in mercator_y would blow up or lose all meaning, so the latitude
        // is first moved to the clamp value of the same sign.
        if (pe_at_pole(phi))
            phi = phi < 0.0 ? -PE_POLE_CLAMP : PE_POLE_CLAMP;
        const double chi = sphere ? phi : pe_conformal_latitude(e2, phi, d + record_offset);
        // The difference is wrapped before scaling: with lon0 = 170° and a point at -170°, -340°
        // becomes 20° and the point lands just east of the centre.
        p[0] = c * pe_normalize_angle(p[0] - lon0);
        p[1] = mercator_y(c, chi);
    }
    return pe_count_finite(count, points);
}

int pe_mercator_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_mercator_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const double c = d[1];
    const double lon0 = values[2];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        // Solves y = c · ln(tan(π/4 + χ/2)) for χ. y = 0 gives π/2 - 2 · π/4 = 0, y = c gives
        // about 49.6°, and very large |y| tends to ±π/2 without overflowing the result.
        const double chi = PE_PI2 - 2.0 * std::atan(std::exp(-p[1] / c));
        p[1] = sphere ? chi : pe_conformal_latitude_inverse(e2, chi, d + record_offset);
        p[0] = pe_normalize_angle(p[0] / c + lon0);
    }
    return pe_count_finite(count, points);
}

int pe_mercator_equal(const double* a, const double* b)
{
    // Exact comparison of slots 0 to 3: a NaN makes the sets unequal, and central meridians of
    // 180° and -180° count as different.
    for (int i = 0; i < 4; ++i)
        if (!(a[i] == b[i]))
            return 0;
    return 1;
}

pe_horizon* pe_mercator_horizon_gcs(const double* spheroid, double* values)
{
    pe_horizon* horizon = pe_horizon_world(spheroid, values);
    if (horizon != nullptr) {
        // Entries 1 and 3 are the south and north latitudes of the world box; its longitudes are
        // left as built.
        horizon[0].points[1] = -limit_latitude;
        horizon[0].points[3] = limit_latitude;
    }
    return horizon;
}

pe_horizon* pe_mercator_horizon_pcs(const double* spheroid, double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double phi1 = values[3];
    if (pe_is_sphere(e2)) {
        const double c = a * std::cos(phi1);
        return projected_box(c, -limit_latitude, limit_latitude);
    }
    const double s = std::sin(phi1);
    const double c = a * std::cos(phi1) / std::sqrt(1.0 - e2 * s * s);
    // The limits are geodetic, so they go through the conformal latitude first, as the forward
    // loop does for points.
    return projected_box(
        c, pe_conformal_latitude_e2(e2, -limit_latitude), pe_conformal_latitude_e2(e2, limit_latitude));
}

int pe_mercator_properties(pe_proj_properties* record, const pe_projcs*, const double*, double unit, double* values)
{
    record->value = values[2] / unit;
    record->flags = 0x11200;
    return 0;
}

int pe_mercator_extent(const pe_projcs* projcs, double* min, double* max)
{
    // Slot 2 is the central meridian. If it stayed at 90°, longitudes -180° and 180° would both
    // wrap to 90° and the box would have no width; at 0 they are the two edges.
    return latitude_extent(pe_projcs_copy_with(projcs, 2, 0.0), limit_latitude, min, max);
}

int pe_mercator_aux_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    double phi1 = values[3];
    if (pe_at_pole(phi1))
        return -1;
    const int type = pe_auxiliary_type(values[12]);
    // Only type 3 on a true ellipsoid needs the authalic series; otherwise φ1 is used as it stands
    // and the block holds two values.
    const bool authalic = !pe_is_sphere(e2) && type == 3;
    const int n = authalic ? 20 : 2;
    double* d = pe_install_constants(block, n);
    if (d == nullptr)
        return -1;
    if (authalic) {
        // The series must be filled before the next call, which reads it to turn φ1 into the
        // authalic latitude used for the scale.
        pe_authalic_series(d + record_offset, 0, e2);
        phi1 = pe_authalic_latitude(e2, phi1, d + record_offset);
    }
    d[0] = std::cos(phi1);
    d[1] = pe_auxiliary_radius(a, e2, type) * d[0];
    return n;
}

int pe_mercator_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    // The flag is true here and false in the inverse; record_offset tells the converter where the
    // authalic record starts in the block.
    return pe_auxiliary_convert(pe_mercator_forward, pe_mercator_aux_constants, true, nullptr, 0, record_offset,
        spheroid, values, count, points, ints, doubles);
}

int pe_mercator_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return pe_auxiliary_convert(pe_mercator_inverse, pe_mercator_aux_constants, false, nullptr, 0, record_offset,
        spheroid, values, count, points, ints, doubles);
}

int pe_mercator_aux_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    pe_require_parameter(parameters, 0, 100001, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 1, 100002, PE_ERR_SEVERITY_WARNING, name, err);
    const int meridian = pe_require_parameter(parameters, 2, 100010, PE_ERR_SEVERITY_ERROR, name, err);
    const int parallel = pe_require_parameter(parameters, 3, 100025, PE_ERR_SEVERITY_ERROR, name, err);
    pe_require_parameter(parameters, 12, 100035, PE_ERR_SEVERITY_WARNING, name, err);
    // All five checks have already run, so a missing meridian does not keep the parallel from
    // being checked. Slots 0, 1 and 12 are checked at warning severity and do not affect the
    // result.
    return meridian & parallel;
}

int pe_mercator_aux_equal(const double* a, const double* b)
{
    // Slot 12 is compared as the raw value, not as the type derived from it.
    return pe_mercator_equal(a, b) && a[12] == b[12] ? 1 : 0;
}

pe_horizon* pe_mercator_aux_horizon_pcs(const double* spheroid, double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const int type = pe_auxiliary_type(values[12]);
    double phi1 = values[3];
    if (!pe_is_sphere(e2) && type == 3)
        phi1 = pe_authalic_latitude_e2(e2, phi1);
    const double c = pe_auxiliary_radius(a, e2, type) * std::cos(phi1);
    // Here the limits are already latitudes on the auxiliary sphere, so they are used unconverted.
    return projected_box(c, -limit_latitude, limit_latitude);
}

int pe_mercator_aux_parameters(pe_parameter** parameters)
{
    pe_parameters_standard_parallel(parameters);
    parameters[12] = pe_parmlist_parameter_from_code(100035, nullptr);
    // Counts slots 0 to 3 and slot 12, the same five the validity check looks at.
    return 5;
}

int pe_mercator_aux_extent(const pe_projcs* projcs, double* min, double* max)
{
    pe_projcs* copy = pe_projcs_copy_with(projcs, 2, 0.0);
    if (copy == nullptr)
        return 0;
    double spheroid[2];
    pe_geogcs_ellipsoid(copy->geogcs, spheroid);
    double lat = limit_latitude;
    // For type 3 the limit is an authalic latitude, so it is turned back into a geodetic one;
    // projecting it then returns to 89° and the extent agrees with the horizon box.
    if (!pe_is_sphere(spheroid[1]) && pe_auxiliary_type(pe_parameter_value(copy->parameters[12])) == 3)
        lat = pe_authalic_latitude_inverse_e2(spheroid[1], limit_latitude);
    return latitude_extent(copy, lat, min, max);
}
