/*
 * Converts points in place between longitude and latitude and map x and y, and derives the
 * horizons, property flags and extent of the same map. Both conversions pick one aspect from the
 * origin latitude and keep it for the whole call: a polar origin works with meridian distances,
 * the others solve a geodesic per point. A block handed in must have been built from the same
 * spheroid and values, since its layout depends on them. The auxiliary variant reuses both
 * conversions through pe_auxiliary_convert.
 */
#include "projection/curves/geodesic.h"
#include "projection/curves/pe_sphere_curves.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_elliptic_integrals.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/math/pe_numeric.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projections/pe_auxiliary_sphere.h"
#include "projection/projections/pe_azimuthal_support.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>

// The azimuthal equidistant map: true distances and azimuths from the
// origin, on the ellipsoid through the geodesic problems (the rectifying
// latitude at the poles), and its auxiliary-sphere variant.
//
// Blocks: sphere 0 sin φ0, 1 cos φ0 (the variant: of its sphere's origin
// latitude, the authalic record at 2 for type 3); ellipsoid 0 the quarter
// meridian Q, 1 the rectifying radius Rm, the rectifying record at 2.

using Vexa_runtimecore::Geometry::geodesic_direct;
using Vexa_runtimecore::Geometry::geodesic_inverse;

namespace {

// About 1.7e-6 less than π, so a cap of this angular radius ends just short of the origin's
// antipode.
constexpr double aux_cap_radius = 3.1415909082605413;
constexpr int azimuthal_equidistant_record_offset = 2;
const int azimuthal_equidistant_origin_slot[] = { 6 };

enum class Azimuthal_equidistant_aspect { north, south, general };

// The near-equal test lets an origin that rounding left beside a pole use the polar formulas,
// which measure from ±π/2 and not from lat0.
Azimuthal_equidistant_aspect azimuthal_equidistant_aspect_of(double lat0)
{
    if (lat0 == PE_PI2 || pe_near_equal(lat0, PE_PI2))
        return Azimuthal_equidistant_aspect::north;
    if (lat0 == -PE_PI2 || pe_near_equal(lat0, -PE_PI2))
        return Azimuthal_equidistant_aspect::south;
    return Azimuthal_equidistant_aspect::general;
}

// π less a quarter degree on a sphere; the flattening shortens it by
// f·π·cos φ0 on an ellipsoid.
double azimuthal_equidistant_cap_radius(double e2, double lat0)
{
    // The cosine fades the correction out towards the poles. For a flattening of 0.00335 and an
    // origin on the equator the result is about 3.1267, against 3.1372 on a sphere.
    return (1.0 - (1.0 - std::sqrt(1.0 - e2)) * std::cos(lat0)) * PE_PI - PE_PI / 720.0;
}

// Projects the vertices of the first record in place. No block is passed, so the forward builds
// its constants for the call; a null horizon is handed straight back.
pe_horizon* azimuthal_equidistant_converted(
    pe_horizon* horizon, pe_point_hook forward, const double* spheroid, const double* values)
{
    if (horizon != nullptr)
        forward(spheroid, values, horizon[0].npoints, horizon[0].points, nullptr, nullptr);
    return horizon;
}

} // namespace

int pe_aeqd_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const int n = sphere ? 2 : 20;
    double* d = pe_install_constants(block, n);
    if (d == nullptr)
        return -1;
    // The two layouts share their slots: entry 0 is a sine on a sphere but a length on an
    // ellipsoid, so a block built for one must not be used with the other.
    if (sphere) {
        d[0] = pe_sin_exact(values[6]);
        d[1] = pe_cos_exact(values[6]);
        return n;
    }
    // The complete integral times a is the quarter meridian. Divided by π/2 it gives the radius by
    // which a rectifying latitude is multiplied to get the meridian distance from the equator.
    d[1] = spheroid[0] * pe_ellint_e_complete(e2) / PE_PI2;
    d[0] = d[1] * PE_PI2;
    pe_rectifying_series(d + azimuthal_equidistant_record_offset, 0, e2);
    return n;
}

int pe_aeqd_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_aeqd_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const double lat0 = values[6];
    const Azimuthal_equidistant_aspect aspect = azimuthal_equidistant_aspect_of(lat0);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        // The offset from the central meridian is wrapped first, so the geodesic below can start
        // from longitude 0 and a point across the antimeridian is still measured the short way
        // round.
        const double dlon = pe_normalize_angle(p[0] - values[2]);
        const double lat = p[1];
        if (aspect == Azimuthal_equidistant_aspect::general) {
            double s = 0.0;
            double azimuth = 0.0;
            if (sphere)
                pe_sphere_inverse(a, 0.0, lat0, dlon, lat, &s, &azimuth, nullptr);
            else
                geodesic_inverse(a, e2, 0.0, lat0, dlon, lat, &s, &azimuth, nullptr);
            p[0] = s * std::sin(azimuth);
            p[1] = s * std::cos(azimuth);
            continue;
        }
        const bool north = aspect == Azimuthal_equidistant_aspect::north;
        double rho = 0.0;
        if (sphere) {
            rho = north ? (PE_PI2 - lat) * a : (lat + PE_PI2) * a;
        } else {
            const double mu = pe_rectifying_latitude(e2, lat, d + azimuthal_equidistant_record_offset);
            rho = north ? (PE_PI2 - mu) * d[1] : (mu + PE_PI2) * d[1];
        }
        // On the central meridian a north polar map runs down from its origin and a south polar
        // one up. With a north origin on a sphere, latitude 0 and dlon 90° give x = a·π/2 and y =
        // 0.
        p[0] = std::sin(dlon) * rho;
        p[1] = north ? -std::cos(dlon) * rho : std::cos(dlon) * rho;
    }
    return pe_count_finite(count, points);
}

int pe_aeqd_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_aeqd_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const double lat0 = values[6];
    const Azimuthal_equidistant_aspect aspect = azimuthal_equidistant_aspect_of(lat0);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double x = p[0];
        const double y = p[1];
        const double rho = pe_hypot(x, y);
        // At the origin the azimuth has no meaning, so the centre is answered directly with the
        // origin's own coordinates.
        if (rho == 0.0 || pe_near_zero(rho)) {
            p[0] = pe_normalize_angle(values[2]);
            p[1] = lat0;
            continue;
        }
        double lat = 0.0;
        double dlon = 0.0;
        if (aspect == Azimuthal_equidistant_aspect::general) {
            const double azimuth = std::atan2(x, y);
            if (sphere)
                pe_sphere_direct(a, 0.0, lat0, rho, azimuth, &dlon, &lat);
            else
                geodesic_direct(a, e2, 0.0, lat0, rho, azimuth, &dlon, &lat);
        } else {
            const bool north = aspect == Azimuthal_equidistant_aspect::north;
            if (sphere) {
                // For ρ from 0 to π·a this equals π/2 − ρ/a, so ρ = a·π/3 gives 30°; a south
                // origin turns the sign.
                lat = std::asin(std::cos(rho / a));
                if (!north)
                    lat = -lat;
            } else {
                // ρ/Q counts quarter meridians from the origin: for a north origin 0 gives π/2, 1
                // the equator and 2 the south pole.
                const double mu = north ? (1.0 - rho / d[0]) * PE_PI2 : (rho / d[0] - 1.0) * PE_PI2;
                lat = pe_rectifying_latitude_inverse(e2, mu, d + azimuthal_equidistant_record_offset);
            }
            dlon = north ? std::atan2(x, -y) : std::atan2(x, y);
        }
        p[0] = pe_normalize_angle(values[2] + dlon);
        p[1] = lat;
    }
    return pe_count_finite(count, points);
}

pe_horizon* pe_aeqd_horizon_gcs(const double* spheroid, double* values)
{
    if (pe_polar_origin(values[6]))
        return pe_horizon_polar_origin(values[6], PE_PI2 - 2e-7);
    return pe_horizon_cap(
        spheroid[0], 0.0, values[2], values[6], azimuthal_equidistant_cap_radius(spheroid[1], values[6]), 0.25);
}

pe_horizon* pe_aeqd_horizon_pcs(const double* spheroid, double* values)
{
    // The ring is built in longitude and latitude and then projected; for a polar origin the
    // parallel beside the opposite pole becomes the outer circle of the map.
    if (pe_polar_origin(values[6]))
        return azimuthal_equidistant_converted(pe_horizon_far_pole(values[6]), pe_aeqd_forward, spheroid, values);
    return azimuthal_equidistant_converted(pe_horizon_circle(spheroid[0], values[2], values[6],
                                               azimuthal_equidistant_cap_radius(spheroid[1], values[6]), 0.25),
        pe_aeqd_forward, spheroid, values);
}

int pe_aeqd_properties(
    pe_proj_properties* record, const pe_projcs*, const double* spheroid, double unit, double* values)
{
    const double lat0 = values[6];
    const double magnitude = std::fabs(lat0);
    const bool north = lat0 > 0.0;
    unsigned flags = 0x200;
    double d = 0.0;
    if (pe_polar_origin(lat0)) {
        flags |= 0x400;
        d = 3.141592453589793 - std::fabs(PE_PI2 - magnitude);
    } else {
        d = azimuthal_equidistant_cap_radius(spheroid[1], lat0);
        // With an origin on the equator this holds for flattenings below 1/240.
        if (d > 3.12413936106985)
            flags |= 0x400;
    }
    // The low digit describes the north pole and the high one the south: 6 inside the cap, 5 on
    // its edge, 0 outside. The start value has the nearer pole inside and the other outside. The
    // tests below compare d with the poles' distances from the origin, π/2 − |φ0| and π/2 + |φ0|.
    unsigned poles = north ? 0x06 : 0x60;
    if (d == PE_PI2 || pe_near_equal(d, PE_PI2)) {
        if (pe_near_zero(lat0))
            poles = 0x55;
    } else if (d > PE_PI2) {
        // The far pole is inside once |φ0| is below this excess. On a sphere e is about 1.5664, so
        // an origin at 45° gives 0x66, while one at 89.9° (1.5691) keeps the start value.
        const double e = d - PE_PI2;
        if (pe_near_equal(magnitude, e))
            poles = north ? 0x56 : 0x65;
        else if (magnitude < e)
            poles = 0x66;
    } else {
        const double h = PE_PI2 - d;
        if (pe_near_equal(magnitude, h))
            poles = north ? 0x05 : 0x50;
        else if (magnitude < h)
            poles = 0;
    }
    record->value = values[2] / unit;
    record->flags = flags | poles | 0x1000;
    return 0;
}

int pe_aeqd_aux_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double e2 = spheroid[1];
    const bool authalic = !pe_is_sphere(e2) && pe_auxiliary_type(values[12]) == 3;
    const int n = authalic ? 20 : 2;
    double* d = pe_install_constants(block, n);
    if (d == nullptr)
        return -1;
    double lat0 = values[6];
    if (authalic) {
        // The series has to be in the block before the origin can be turned into its authalic
        // latitude. The sine and cosine below then belong to the same latitude that
        // pe_auxiliary_convert puts in slot 6.
        pe_authalic_series(d + azimuthal_equidistant_record_offset, 0, e2);
        lat0 = pe_authalic_latitude(e2, lat0, d + azimuthal_equidistant_record_offset);
    }
    d[0] = pe_sin_exact(lat0);
    d[1] = pe_cos_exact(lat0);
    return n;
}

int pe_aeqd_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return pe_auxiliary_convert(pe_aeqd_forward, pe_aeqd_aux_constants, true, azimuthal_equidistant_origin_slot, 1,
        azimuthal_equidistant_record_offset, spheroid, values, count, points, ints, doubles);
}

int pe_aeqd_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return pe_auxiliary_convert(pe_aeqd_inverse, pe_aeqd_aux_constants, false, azimuthal_equidistant_origin_slot, 1,
        azimuthal_equidistant_record_offset, spheroid, values, count, points, ints, doubles);
}

pe_horizon* pe_aeqd_aux_horizon_gcs(const double* spheroid, double* values)
{
    return pe_auxiliary_origin_horizon_gcs(spheroid, values, aux_cap_radius);
}

pe_horizon* pe_aeqd_aux_horizon_pcs(const double* spheroid, double* values)
{
    return pe_auxiliary_origin_horizon_pcs(spheroid, values, aux_cap_radius, pe_aeqd_aux_forward);
}

int pe_aeqd_aux_extent(const pe_projcs* projcs, double* min, double* max)
{
    // π·R is the map distance from the origin to its antipode, the farthest a point can lie.
    return pe_auxiliary_box_extent(projcs, PE_PI, min, max);
}
