/*
 * Converts longitude/latitude pairs to the plane and back in place, and supplies the map's
 * outline, extent and property flags. A constants function fills a block of doubles; the
 * converters reach it through Pe_call_block and read it by slot number, so writer and readers have
 * to change together. On the ellipsoid, latitudes first become authalic ones and then follow the
 * sphere's formulas with adjusted axis scales. Projected outlines are built in geographic
 * coordinates and then run through the forward conversion. The auxiliary entry points reuse the
 * same two converters with a constants function of their own.
 */
#include "projection/curves/geodesic.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/math/pe_numeric.h"
#include "projection/objects/pe_parameter.h"
#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"
#include "projection/projections/pe_auxiliary_sphere.h"
#include "projection/projections/pe_azimuthal_support.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Lambert's azimuthal equal-area map in its polar, equatorial and oblique
// aspects, on the sphere and through the authalic latitude on the
// ellipsoid, and its auxiliary-sphere variant. The antipode of the origin
// has no image: it becomes the NaN pair and is not counted.
//
// Blocks: sphere 0 2a, 1 cos φ0, 2 sin φ0 (the variant: 2R and the origin's
// authalic values, its record at 3 for type 3); ellipsoid 0 Rq, 1 2Rq,
// 2 Rq²/a, 3 a/Rq, 4 cos β0, 5 sin β0, 6 g, 7 D, the authalic record at 8.

using Vexa_runtimecore::Geometry::geodesic_direct;

namespace {

// Angular distance in radians, π less 0.25 degrees (179.75°). Outlines and extents stop there
// because the forward conversion has no finite image at the antipode of a non-polar origin.
constexpr double cap_radius = 3.1372293304598076;
constexpr int record_offset = 8;
constexpr int aux_record_offset = 3;
// Index into the values array, not into the constants block: slot 6 is the origin latitude.
const int origin_slot[] = { 6 };

enum class Aspect { north, south, equatorial, oblique };

// Depends on the origin latitude alone, so forward and inverse pick the same branch for the same
// values. A latitude within the closeness tolerance of a pole or the equator counts as lying on
// it.
Aspect aspect_of(double lat0)
{
    if (lat0 == PE_PI2 || pe_near_equal(lat0, PE_PI2))
        return Aspect::north;
    if (lat0 == -PE_PI2 || pe_near_equal(lat0, -PE_PI2))
        return Aspect::south;
    if (pe_near_zero(lat0))
        return Aspect::equatorial;
    return Aspect::oblique;
}

// The cap around the origin (around its authalic latitude on the
// ellipsoid, the vertices turned back to geodetic latitudes).
pe_horizon* origin_cap(const double* spheroid, const double* values)
{
    const double e2 = spheroid[1];
    if (pe_is_sphere(e2))
        return pe_horizon_cap(spheroid[0], 0.0, values[2], values[6], cap_radius, 0.25);
    // The series is computed locally because the horizon hooks receive only the spheroid and the
    // values, not a constants block.
    double record[PE_AUTHALIC_BLOCK_SIZE] = {};
    pe_authalic_series(record, 3, e2);
    // The cap is a circle only on the authalic sphere, so its centre has to be converted before
    // the vertices are generated.
    pe_horizon* horizon
        = pe_horizon_cap(spheroid[0], 0.0, values[2], pe_authalic_latitude(e2, values[6], record), cap_radius, 0.25);
    // The null test stands ahead of horizon[0].count, so a failed build falls through and returns
    // null. Points are longitude/latitude pairs, hence the odd index for the latitude.
    for (int r = 0; horizon != nullptr && r < horizon[0].count; ++r)
        for (int i = 0; i < horizon[r].npoints; ++i)
            horizon[r].points[2 * i + 1] = pe_authalic_latitude_inverse(e2, horizon[r].points[2 * i + 1], record);
    return horizon;
}

// Projects only the first ring, overwriting its points, and returns the same pointer, so the
// caller goes on owning what it passed in. Null passes straight through.
pe_horizon* converted(pe_horizon* horizon, pe_point_hook forward, const double* spheroid, const double* values)
{
    if (horizon != nullptr)
        forward(spheroid, values, horizon[0].npoints, horizon[0].points, nullptr, nullptr);
    return horizon;
}

} // namespace

// Returns the number of doubles installed, or -1 when the block can't be set up. The sphere needs
// 3; the ellipsoid needs 26, the 8 scalars plus 18 for the authalic record.
int pe_laea_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double lat0 = values[6];
    const bool sphere = pe_is_sphere(e2);
    const int n = sphere ? 3 : 26;
    double* d = pe_install_constants(block, n);
    if (d == nullptr)
        return -1;
    if (sphere) {
        d[0] = 2.0 * a;
        d[1] = std::cos(lat0);
        d[2] = std::sin(lat0);
        return n;
    }
    double* record = d + record_offset;
    // The record has to be filled before the authalic latitude of the origin is taken from it
    // below.
    pe_authalic_series(record, 0, e2);
    const double rq = pe_authalic_radius(a, e2);
    const double beta0 = pe_authalic_latitude(e2, lat0, record);
    // g is the ratio of the parallel's radius (in units of a) to cos β0. At a pole both are zero,
    // so the quotient is skipped and g stays 0; the polar branches don't read it. At the equator
    // both are 1, so g is set directly.
    double g = 0.0;
    if (pe_near_zero(lat0)) {
        g = 1.0;
    } else if (!(std::fabs(lat0) == PE_PI2 || pe_at_pole(lat0))) {
        const double s = std::sin(lat0);
        g = (std::cos(lat0) / std::sqrt(1.0 - e2 * s * s)) / std::cos(beta0);
    }
    d[0] = rq;
    d[1] = 2.0 * rq;
    // The y scale of the equatorial aspect. Multiplied by the x scale a it gives Rq², which is
    // what keeps areas true.
    d[2] = rq * rq / a;
    d[3] = a / rq;
    d[4] = std::cos(beta0);
    d[5] = std::sin(beta0);
    d[6] = g;
    d[7] = (a / rq) * g;
    return n;
}

// Overwrites each longitude/latitude pair with x/y and returns how many pairs are finite. An empty
// batch or a block that isn't ok gives 0 and leaves the points untouched.
int pe_laea_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_laea_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const Aspect aspect = aspect_of(values[6]);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The same quantities sit in different slots on the sphere and the ellipsoid; taking them out
    // here lets the loop share its formulas.
    const double cos0 = sphere ? d[1] : d[4];
    const double sin0 = sphere ? d[2] : d[5];
    const double two_r = sphere ? d[0] : d[1];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(p[0] - values[2]);
        const double lat = sphere ? p[1] : pe_authalic_latitude(e2, p[1], d + record_offset);
        const double sin_dlon = std::sin(dlon);
        const double cos_dlon = std::cos(dlon);
        if (aspect == Aspect::north || aspect == Aspect::south) {
            // rho is 2R times the sine of half the distance from the pole: 0 at the origin, 1.414R
            // at the equator and 2R at the far pole. No antipode test applies here, so the far
            // pole gets a finite point in the direction of dlon.
            const double rho = aspect == Aspect::north ? two_r * std::sin(PE_PI / 4.0 - lat / 2.0)
                                                       : two_r * std::cos(PE_PI / 4.0 - lat / 2.0);
            p[0] = rho * sin_dlon;
            p[1] = aspect == Aspect::north ? -rho * cos_dlon : rho * cos_dlon;
            continue;
        }
        const double cos_lat = std::cos(lat);
        const double sin_lat = std::sin(lat);
        // m is 1 + cos c, with c the angular distance from the origin. It falls to zero at the
        // antipode, where the division below would blow up.
        const double m = aspect == Aspect::equatorial ? cos_dlon * cos_lat + 1.0
                                                      : cos_lat * cos0 * cos_dlon + sin_lat * sin0 + 1.0;
        if (pe_near_zero(m)) {
            p[0] = nan;
            p[1] = nan;
            continue;
        }
        // At the origin m = 2 and k = 1, so scale is true there; 90 degrees away m = 1 and k =
        // 1.414.
        const double k = std::sqrt(2.0 / m);
        if (aspect == Aspect::equatorial) {
            p[0] = k * a * cos_lat * sin_dlon;
            p[1] = k * (sphere ? a : d[2]) * sin_lat;
        } else if (sphere) {
            p[0] = k * a * cos_lat * sin_dlon;
            p[1] = k * a * (sin_lat * cos0 - cos_lat * sin0 * cos_dlon);
        } else {
            // The x scale a·g and the y scale Rq²/(a·g) multiply to Rq², so the stretch that
            // corrects shape at the origin leaves areas alone.
            p[0] = a * d[6] * k * cos_lat * sin_dlon;
            p[1] = (d[2] / d[6]) * k * (sin_lat * cos0 - cos_lat * sin0 * cos_dlon);
        }
    }
    // The antipode's NaN pair is not counted.
    return pe_count_finite(count, points);
}

// Overwrites each x/y pair with longitude/latitude. Points beyond the map's edge are not rejected:
// the clamps below treat them as lying at the limiting distance.
int pe_laea_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_laea_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const Aspect aspect = aspect_of(values[6]);
    const double lat0 = values[6];
    const double* record = d + record_offset;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double x = p[0];
        const double y = p[1];
        const double rho = pe_hypot(x, y);
        double lat = 0.0;
        double dlon = 0.0;
        // At the origin the direction is undefined and the formulas below divide by rho, so the
        // origin's own coordinates are returned at once.
        if ((x == 0.0 && y == 0.0) || pe_near_zero(rho)) {
            p[0] = pe_normalize_angle(values[2]);
            p[1] = lat0;
            continue;
        }
        if (sphere) {
            // Undoes rho = 2a·sin(c/2): rho = 1.414a gives c = 90 degrees. Without the clamp, a
            // point farther out than 2a would make asin return NaN.
            const double c = 2.0 * std::asin(std::min(rho / d[0], 1.0));
            const double sin_c = std::sin(c);
            const double cos_c = std::cos(c);
            switch (aspect) {
            case Aspect::north:
                lat = std::asin(cos_c);
                dlon = std::atan2(x, -y);
                break;
            case Aspect::south:
                lat = std::asin(-cos_c);
                dlon = std::atan2(x, y);
                break;
            case Aspect::equatorial:
                lat = std::asin(sin_c * y / rho);
                dlon = std::atan2(sin_c * x, cos_c * rho);
                break;
            case Aspect::oblique:
                lat = std::asin(sin_c * y * d[1] / rho + cos_c * d[2]);
                dlon = std::atan2(sin_c * x, rho * d[1] * cos_c - y * d[2] * sin_c);
                break;
            }
        } else {
            const double rq = d[0];
            double beta = 0.0;
            if (aspect == Aspect::north || aspect == Aspect::south) {
                // Follows from rho² = 2Rq²(1 - sin β): rho = 1.414Rq gives q = 1 and β = 0, the
                // equator. The limit of 2 keeps the argument of asin at -1 or above.
                const double q = std::min((rho / rq) * (rho / rq) / 2.0, 2.0);
                beta = aspect == Aspect::north ? std::asin(1.0 - q) : -std::asin(1.0 - q);
                dlon = aspect == Aspect::north ? std::atan2(x, -y) : std::atan2(x, y);
            } else {
                // For the equatorial aspect g is 1, so D reduces to a/Rq and slot 3 serves instead
                // of slot 7.
                const double dd = aspect == Aspect::equatorial ? d[3] : d[7];
                // Dividing x by D and multiplying y by D removes the stretch of the forward step,
                // leaving a point on the map of a sphere of radius Rq.
                const double rho_e = pe_hypot(x / dd, y * dd);
                const double ce = 2.0 * std::asin(std::min(rho_e / d[1], 1.0));
                const double sin_c = std::sin(ce);
                const double cos_c = std::cos(ce);
                if (aspect == Aspect::equatorial) {
                    beta = std::asin(y * dd * sin_c / rho_e);
                    dlon = std::atan2(sin_c * x, rho_e * dd * cos_c);
                } else {
                    beta = std::asin(cos_c * d[5] + y * dd * sin_c * d[4] / rho_e);
                    dlon = std::atan2(sin_c * x, (cos_c * rho_e * d[4] - y * dd * sin_c * d[5]) * dd);
                }
            }
            // Everything up to here is on the authalic sphere; the result still has to return to
            // geodetic latitude.
            lat = pe_authalic_latitude_inverse(e2, beta, record);
        }
        p[0] = pe_normalize_angle(values[2] + dlon);
        p[1] = lat;
    }
    return pe_count_finite(count, points);
}

pe_horizon* pe_laea_horizon_gcs(const double* spheroid, double* values)
{
    if (pe_polar_origin(values[6]))
        return pe_horizon_polar_origin(values[6], PE_PI2 - 2e-7);
    return origin_cap(spheroid, values);
}

// Outlines are centred on values[2] because the forward conversion subtracts that longitude again.
// With a polar origin the far pole itself serves as the edge, since it maps to a circle of radius
// 2R rather than to NaN.
pe_horizon* pe_laea_horizon_pcs(const double* spheroid, double* values)
{
    const double e2 = spheroid[1];
    if (pe_polar_origin(values[6]))
        return converted(pe_horizon_far_pole(values[6]), pe_laea_forward, spheroid, values);
    if (pe_is_sphere(e2))
        return converted(
            pe_horizon_circle(spheroid[0], values[2], values[6], cap_radius, 0.25), pe_laea_forward, spheroid, values);
    double record[PE_AUTHALIC_BLOCK_SIZE] = {};
    pe_authalic_series(record, 3, e2);
    pe_horizon* horizon
        = pe_horizon_circle(spheroid[0], values[2], pe_authalic_latitude(e2, values[6], record), cap_radius, 0.25);
    for (int i = 0; horizon != nullptr && i < horizon[0].npoints; ++i)
        horizon[0].points[2 * i + 1] = pe_authalic_latitude_inverse(e2, horizon[0].points[2 * i + 1], record);
    return converted(horizon, pe_laea_forward, spheroid, values);
}

int pe_laea_properties(pe_proj_properties* record, const pe_projcs*, const double*, double unit, double* values)
{
    const double lat0 = values[6];
    const bool north = lat0 > 0.0;
    unsigned poles = north ? 0x06 : 0x60;
    if (!pe_polar_origin(lat0)) {
        // The far pole lies 90° + |lat0| from the origin, so it falls inside the 179.75° cap
        // exactly when |lat0| is below 89.75°. The tie is tested first, with a tolerance, and gets
        // its own pair of masks.
        const double d = cap_radius - PE_PI2;
        if (pe_near_equal(std::fabs(lat0), d))
            poles = north ? 0x56 : 0x65;
        else if (std::fabs(lat0) < d)
            poles = 0x66;
    }
    record->value = values[2] / unit;
    record->flags = 0x200 | 0x400 | poles | 0x1000;
    return 0;
}

int pe_laea_extent(const pe_projcs* projcs, double* min, double* max)
{
    // The extent doesn't depend on the central meridian, so a copy with that parameter set to zero
    // lets the sample points use plain longitudes around 0.
    pe_projcs* copy = pe_projcs_copy_with(projcs, 2, 0.0);
    if (copy == nullptr)
        return 0;
    double values[PE_PARM_MAX];
    double spheroid[2];
    pe_projcs_parameter_values(copy, values);
    pe_geogcs_ellipsoid(copy->geogcs, spheroid);
    const double lat0 = values[6];
    double points[8];
    if (pe_polar_origin(lat0)) {
        // The latitude stops 2e-7 radians short of the far pole, the same margin as the polar
        // geographic horizon.
        const double far = lat0 >= 0.0 ? -1.5707961267948964 : 1.5707961267948964;
        const double lons[] = { 0.0, PE_PI2, PE_PI, -PE_PI2 };
        for (int i = 0; i < 4; ++i) {
            points[2 * i] = lons[i];
            points[2 * i + 1] = far;
        }
    } else {
        const double e2 = spheroid[1];
        const bool sphere = pe_is_sphere(e2);
        double record[PE_AUTHALIC_BLOCK_SIZE] = {};
        if (!sphere)
            pe_authalic_series(record, 3, e2);
        const double start = sphere ? lat0 : pe_authalic_latitude(e2, lat0, record);
        const double azimuths[] = { 0.0, PE_PI2, PE_PI, -PE_PI2 };
        for (int i = 0; i < 4; ++i) {
            // On a unit sphere the distance equals the angle, so cap_radius can be passed as it
            // is. North, east, south and west of the origin give the outermost points of the map.
            geodesic_direct(1.0, 0.0, 0.0, start, cap_radius, azimuths[i], &points[2 * i], &points[2 * i + 1]);
            if (!sphere)
                points[2 * i + 1] = pe_authalic_latitude_inverse(e2, points[2 * i + 1], record);
        }
    }
    return pe_projcs_copy_envelope(copy, 4, points, min, max);
}

// Slots 0 to 2 match what the sphere branches of the converters read. The authalic record is added
// only for type 3 on an ellipsoid, which raises the count from 3 to 21.
int pe_laea_aux_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double e2 = spheroid[1];
    const int type = pe_auxiliary_type(values[12]);
    const bool authalic = !pe_is_sphere(e2) && type == 3;
    const int n = authalic ? 21 : 3;
    double* d = pe_install_constants(block, n);
    if (d == nullptr)
        return -1;
    double lat0 = values[6];
    if (authalic) {
        pe_authalic_series(d + aux_record_offset, 0, e2);
        // The origin has to be converted before its cosine and sine are stored, or it would not
        // match point latitudes that are authalic too.
        lat0 = pe_authalic_latitude(e2, lat0, d + aux_record_offset);
    }
    d[0] = 2.0 * pe_auxiliary_radius(spheroid[0], e2, type);
    d[1] = std::cos(lat0);
    d[2] = std::sin(lat0);
    return n;
}

int pe_laea_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    // Converter, constants function and record offset belong together: the converter reads slots
    // that this constants function has laid out.
    return pe_auxiliary_convert(pe_laea_forward, pe_laea_aux_constants, true, origin_slot, 1, aux_record_offset,
        spheroid, values, count, points, ints, doubles);
}

int pe_laea_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return pe_auxiliary_convert(pe_laea_inverse, pe_laea_aux_constants, false, origin_slot, 1, aux_record_offset,
        spheroid, values, count, points, ints, doubles);
}

pe_horizon* pe_laea_aux_horizon_gcs(const double* spheroid, double* values)
{
    return pe_auxiliary_origin_horizon_gcs(spheroid, values, cap_radius);
}

pe_horizon* pe_laea_aux_horizon_pcs(const double* spheroid, double* values)
{
    return pe_auxiliary_origin_horizon_pcs(spheroid, values, cap_radius, pe_laea_aux_forward);
}

int pe_laea_aux_extent(const pe_projcs* projcs, double* min, double* max)
{
    return pe_auxiliary_box_extent(projcs, 2.0, min, max);
}
