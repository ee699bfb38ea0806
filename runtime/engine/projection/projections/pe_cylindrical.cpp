/*
 * Converts arrays of longitude and latitude pairs in radians to map x and y and back, in place,
 * and builds the envelope that bounds each map. The forward and inverse functions return how many
 * points they converted, and read the central meridian from values[2] and the standard parallel,
 * where there is one, from values[3]. The plain maps work straight from the radius, while the
 * ellipsoidal equidistant map and Gall's take their factors from a block of constants prepared
 * before the loop. The auxiliary-sphere variants hand the plain functions to a shared wrapper
 * instead of repeating the formulas. A change to a forward formula has to be matched in its
 * inverse and its horizon.
 */
#include "projection/core/pe_errors.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_elliptic_integrals.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projections/pe_auxiliary_sphere.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>
#include <limits>

// The normal-aspect cylindricals whose parallels follow a closed formula:
// Plate_Carree, the equidistant cylindrical (plain, true along the meridians
// on the ellipsoid, and on an auxiliary sphere), Miller (plain and auxiliary)
// and Gall's stereographic. Every point converts; only a standard parallel
// at a pole, which leaves the equidistant map no width, converts none.

namespace {

// This is (π/4)/0.4, the value Miller's inverse reaches at y = 0 before the subtraction, so the
// equator comes back as latitude 0.
constexpr double five_pi_over_eight = 1.9634954084936207;
// The rectifying record starts after the three scalars of the ellipsoidal block; the constants
// function and both conversions must agree on this index.
constexpr int rectifying_offset = 3;
const int standard_parallel_slot[] = { 3 };

void set_nan(int count, double* points)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < 2 * count; ++i)
        points[i] = nan;
}

// The box between ±X (inset by 1e-6) and the two y limits.
pe_horizon* box(double x, double y_south, double y_north)
{
    // The corners are given as west, south, east, north. Only x is drawn in, by 1e-6 map units on
    // each side; the y limits stay exact.
    const double corners[] = { 1e-6 - x, y_south, x - 1e-6, y_north };
    return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, 0, corners, 2);
}

double miller_y(double r, double lat)
{
    // The factor 0.4 keeps the poles finite: at 90° the tangent is taken of 45° + 36° = 81°,
    // giving y of about 2.303·r.
    return r * std::log(std::tan(PE_PI / 4.0 + 0.4 * lat)) / 0.8;
}

} // namespace

int pe_plate_carree_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    const double a = spheroid[0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        // The difference is normalized before it is scaled, so the map is cut opposite the central
        // meridian: with 170° at the centre, longitude −170° gives −340°, which becomes 20°.
        p[0] = a * pe_normalize_angle(p[0] - values[2]);
        p[1] = a * p[1];
    }
    // A negative count runs no loop and is reported as 0, not passed back.
    return count > 0 ? count : 0;
}

int pe_plate_carree_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    const double a = spheroid[0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        p[1] = p[1] / a;
        p[0] = pe_normalize_angle(p[0] / a + values[2]);
    }
    return count > 0 ? count : 0;
}

pe_horizon* pe_plate_carree_horizon_pcs(const double* spheroid, double*)
{
    const double a = spheroid[0];
    return box(PE_PI * a, -PE_PI * a / 2.0, PE_PI * a / 2.0);
}

// A standard parallel at a pole gives the map no width (its inverse would
// divide by cos φ1 = 0): nothing converts, as for the equal-area form.
int pe_equidistant_cylindrical_forward(
    const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    if (pe_at_pole(values[3])) {
        set_nan(count, points);
        return 0;
    }
    const double a = spheroid[0];
    // The x scale is the radius of the standard parallel: at φ1 = 60° it is a/2, so the map is
    // half as wide as Plate Carree while y is unchanged.
    const double c = a * std::cos(values[3]);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        p[0] = c * pe_normalize_angle(p[0] - values[2]);
        p[1] = a * p[1];
    }
    return count;
}

int pe_equidistant_cylindrical_inverse(
    const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    if (pe_at_pole(values[3])) {
        set_nan(count, points);
        return 0;
    }
    const double a = spheroid[0];
    const double c = a * std::cos(values[3]);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        p[1] = p[1] / a;
        // The division by c relies on the pole test above, which has already turned away a
        // standard parallel whose cosine vanishes.
        p[0] = pe_normalize_angle(p[0] / c + values[2]);
    }
    return count;
}

pe_horizon* pe_equidistant_cylindrical_horizon_pcs(const double* spheroid, double* values)
{
    const double a = spheroid[0];
    return box(PE_PI * a * std::cos(values[3]), -PE_PI * a / 2.0, PE_PI * a / 2.0);
}

// Blocks: 0 c (the parallel's radius a·cos φ1, a on the equator); on the
// ellipsoid 1 w = √(1 − e2·sin²φ1), 2 the rectifying radius Mr, then the
// rectifying record.
int pe_equidistant_ellipsoidal_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double phi1 = values[3];
    const bool sphere = pe_is_sphere(e2);
    // A sphere stores the parallel's radius and nothing more. The ellipsoid's 21 are the three
    // scalars plus 18 places for the rectifying record.
    const int n = sphere ? 1 : 21;
    double* d = pe_install_constants(block, n);
    if (d == nullptr)
        return -1;
    const bool equator = pe_near_zero(phi1);
    d[0] = equator ? a : a * std::cos(phi1);
    if (sphere)
        return n;
    const double s = std::sin(phi1);
    d[1] = equator ? 1.0 : std::sqrt(1.0 - e2 * s * s);
    // The complete elliptic integral times a is the length of a quarter meridian. Divided by π/2
    // it becomes a radius, so a rectifying latitude of π/2 gives back that length; with e2 = 0 it
    // would be a.
    d[2] = a * pe_ellint_e_complete(e2) / PE_PI2;
    pe_rectifying_series(d + rectifying_offset, 0, e2);
    return n;
}

namespace {

// Both directions of the ellipsoidal equidistant map: nothing converts when
// the standard parallel is a pole; otherwise each point goes through
// `convert` with the block's constants, the radius a, e² and the x scale.
template <class Convert>
int equidistant_ellipsoidal_points(
    const double* spheroid, const double* values, int count, double* points, double* doubles, Convert convert)
{
    if (count <= 0)
        return 0;
    // Tested ahead of the block so that the points are overwritten with NaN as well as reported
    // unconverted.
    if (pe_at_pole(values[3])) {
        set_nan(count, points);
        return 0;
    }
    const Pe_call_block block(doubles, pe_equidistant_ellipsoidal_constants, spheroid, values);
    // When the constants cannot be had, the points are left as they came and 0 is returned.
    if (!block.ok())
        return 0;
    // The pointer is obtained from the block object, so keep that object in scope until the loop
    // has finished.
    const double* d = block.doubles();
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    // On the ellipsoid a·cos φ1/w is the true radius of the parallel. A sphere's block holds a
    // single double, so d[1] must not be read there.
    const double scale = sphere ? d[0] : d[0] / d[1];
    for (int i = 0; i < count; ++i)
        convert(points + 2 * i, d, a, e2, sphere, scale);
    return count;
}

} // namespace

int pe_equidistant_ellipsoidal_forward(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    return equidistant_ellipsoidal_points(spheroid, values, count, points, doubles,
        [values](double* p, const double* d, double a, double e2, bool sphere, double scale) {
            p[0] = scale * pe_normalize_angle(p[0] - values[2]);
            // The rectifying latitude is proportional to the distance along the meridian, which
            // makes y that distance. The sphere branch keeps away from d[2] and the record, which
            // its block does not hold.
            p[1] = sphere ? a * p[1] : d[2] * pe_rectifying_latitude(e2, p[1], d + rectifying_offset);
        });
}

int pe_equidistant_ellipsoidal_inverse(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    return equidistant_ellipsoidal_points(spheroid, values, count, points, doubles,
        [values](double* p, const double* d, double a, double e2, bool sphere, double scale) {
            // Dividing y by the rectifying radius gives the rectifying latitude, which the record
            // then turns back into the geodetic one.
            p[1] = sphere ? p[1] / a : pe_rectifying_latitude_inverse(e2, p[1] / d[2], d + rectifying_offset);
            p[0] = pe_normalize_angle(p[0] / scale + values[2]);
        });
}

pe_horizon* pe_equidistant_ellipsoidal_horizon_pcs(const double* spheroid, double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double phi1 = values[3];
    const bool equator = pe_near_zero(phi1);
    // The horizon is given no block, so it works out the same factors as the constants function;
    // the two must stay in step or the box will not fit the projected points.
    const double c = equator ? a : a * std::cos(phi1);
    if (pe_is_sphere(e2))
        return box(PE_PI * c, -PE_PI * a / 2.0, PE_PI * a / 2.0);
    const double s = std::sin(phi1);
    const double w = equator ? 1.0 : std::sqrt(1.0 - e2 * s * s);
    // This equals the forward's y at the pole, Mr·π/2, without the division and multiplication by
    // π/2.
    const double quarter = a * pe_ellint_e_complete(e2);
    return box(PE_PI * c / w, -quarter, quarter);
}

int pe_equidistant_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    // Decided before the wrapper, which would put the geodetic latitudes
    // back beside the NaN of a refused type-3 forward.
    if (count > 0 && pe_at_pole(values[3])) {
        set_nan(count, points);
        return 0;
    }
    return pe_auxiliary_convert(pe_equidistant_cylindrical_forward, pe_auxiliary_constants, true,
        standard_parallel_slot, 1, 0, spheroid, values, count, points, ints, doubles);
}

int pe_equidistant_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return pe_auxiliary_convert(pe_equidistant_cylindrical_inverse, pe_auxiliary_constants, false,
        standard_parallel_slot, 1, 0, spheroid, values, count, points, ints, doubles);
}

int pe_equidistant_aux_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    // The results of parameters 0 and 1 are dropped: they are checked at warning severity and do
    // not affect the verdict.
    pe_require_parameter(parameters, 0, 100001, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 1, 100002, PE_ERR_SEVERITY_WARNING, name, err);
    const int meridian = pe_require_parameter(parameters, 2, 100010, PE_ERR_SEVERITY_ERROR, name, err);
    const int parallel = pe_require_parameter(parameters, 3, 100025, PE_ERR_SEVERITY_ERROR, name, err);
    const int type = pe_require_parameter(parameters, 12, 100035, PE_ERR_SEVERITY_ERROR, name, err);
    // All three checks have run by now, so a failure in one does not keep the others from being
    // examined.
    return meridian & parallel & type;
}

pe_horizon* pe_equidistant_aux_horizon_pcs(const double* spheroid, double* values)
{
    const double e2 = spheroid[1];
    const int type = pe_auxiliary_type(values[12]);
    const double r = pe_auxiliary_radius(spheroid[0], e2, type);
    double phi1 = values[3];
    // Type 3 measures the box by the authalic latitude of the standard parallel, not the geodetic
    // one. On a sphere the two agree, so the step is skipped.
    if (!pe_is_sphere(e2) && type == 3)
        phi1 = pe_authalic_latitude_e2(e2, phi1);
    return box(PE_PI * r * std::cos(phi1), -PE_PI * r / 2.0, PE_PI * r / 2.0);
}

int pe_miller_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    const double r = spheroid[0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        p[0] = r * pe_normalize_angle(p[0] - values[2]);
        p[1] = miller_y(r, p[1]);
    }
    return count > 0 ? count : 0;
}

int pe_miller_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    const double r = spheroid[0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        // Undoes the forward step by step. At the pole's y the arctangent is 81°, and 81°/0.4 −
        // 112.5° = 90°.
        p[1] = std::atan(std::exp(0.8 * p[1] / r)) / 0.4 - five_pi_over_eight;
        p[0] = pe_normalize_angle(p[0] / r + values[2]);
    }
    return count > 0 ? count : 0;
}

pe_horizon* pe_miller_horizon_pcs(const double* spheroid, double*)
{
    const double r = spheroid[0];
    // 9° and 81° are 45° ∓ 0.4·90°, the angles the forward formula reaches at the poles. Their
    // tangents are reciprocal, so the two limits are equal and opposite.
    return box(
        PE_PI * r, r * std::log(std::tan(9.0 * PE_DEGREE)) / 0.8, r * std::log(std::tan(81.0 * PE_DEGREE)) / 0.8);
}

int pe_miller_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return pe_auxiliary_convert(
        pe_miller_forward, pe_auxiliary_constants, true, nullptr, 0, 0, spheroid, values, count, points, ints, doubles);
}

int pe_miller_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return pe_auxiliary_convert(pe_miller_inverse, pe_auxiliary_constants, false, nullptr, 0, 0, spheroid, values,
        count, points, ints, doubles);
}

pe_horizon* pe_miller_aux_horizon_pcs(const double* spheroid, double* values)
{
    // The plain horizon is reused with a stand-alone sphere: the auxiliary radius and an e2 of
    // zero.
    const double sphere[2] = { pe_auxiliary_radius(spheroid[0], spheroid[1], pe_auxiliary_type(values[12])), 0.0 };
    return pe_miller_horizon_pcs(sphere, values);
}

// Blocks: 0 a/√2, 1 a·(1 + √2/2); the sphere of radius a whatever e2.
int pe_gall_constants(pe_coef_block* block, const double* spheroid, const double*)
{
    double* d = pe_install_constants(block, 2);
    if (d == nullptr)
        return -1;
    const double a = spheroid[0];
    d[0] = a / std::sqrt(2.0);
    // Since 1/√2 = √2/2, adding a to the x factor gives the y factor.
    d[1] = d[0] + a;
    return 2;
}

int pe_gall_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_gall_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        p[0] = d[0] * pe_normalize_angle(p[0] - values[2]);
        // Halving the latitude keeps the poles finite: tan 45° = 1, so the map ends at y = ±d[1],
        // about 1.707·a.
        p[1] = d[1] * std::tan(p[1] / 2.0);
    }
    return count;
}

int pe_gall_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_gall_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        // With d[1] positive this is the arctangent of y/d[1]; y = d[1] gives 2·45° = 90°.
        p[1] = 2.0 * std::atan2(p[1], d[1]);
        p[0] = pe_normalize_angle(p[0] / d[0] + values[2]);
    }
    return count;
}

pe_horizon* pe_gall_horizon_pcs(const double* spheroid, double*)
{
    const double a = spheroid[0];
    const double height = a * (1.0 + std::sqrt(2.0) / 2.0);
    // The limits are the forward's y at ∓90°, where the half angle is ∓45°.
    return box(PE_PI * a / std::sqrt(2.0), height * std::tan(-PE_PI / 4.0), height * std::tan(PE_PI / 4.0));
}
