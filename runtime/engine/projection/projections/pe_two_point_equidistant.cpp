/*
 * Converts points between longitude/latitude and the plane, checks and lists the projection's
 * parameters, and fills its property record. The two conversions and the properties all start from
 * pe_two_point_of, which turns the values array into the control points, their central angle z0
 * and the azimuth joining them. Its two flags must be tested before z0 is used, because both
 * conversions divide by z0 or by a sine of its half. Points are rewritten in place, two doubles
 * each, with angles in radians and plane coordinates in the units of the semi-major axis.
 */
#include "projection/core/pe_errors.h"
#include "projection/curves/geodesic.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"
#include "projection/projections/pe_method_support.h"
#include "projection/projections/pe_two_point_setup.h"

#include <algorithm>
#include <cmath>

// The two-point equidistant map: distances from the two control points P1
// and P2 are true. It is computed on the sphere of the semi-major axis, the
// x axis along the great circle P1→P2 from their midpoint; coincident
// points make it the azimuthal equidistant about P1 and antipodal ones leave
// it undefined (nothing converted). It keeps no block.

using Vexa_runtimecore::Geometry::geodesic_direct;
using Vexa_runtimecore::Geometry::geodesic_inverse;

namespace {

double clamp_unit(double x)
{
    // Rounding can leave a sine or cosine just past 1, such as 1.0000000000000002, for which asin
    // and acos return NaN.
    return std::max(-1.0, std::min(1.0, x));
}

// cos φ, exactly 0 at the poles.
double cos_pole(double lat)
{
    // In doubles cos(π/2) is about 6e-17, and the forward side test looks only at a sign, which
    // such a residue could decide.
    return std::fabs(lat) == PE_PI2 ? 0.0 : std::cos(lat);
}

// The azimuthal equidistant about P1 on the sphere, for coincident points.
int about_first_point(pe_point_hook convert, const double* spheroid, const double* values, int count, double* points,
    int* ints, double* doubles)
{
    const double sphere[2] = { spheroid[0], 0.0 };
    double origin[16];
    // The values are const, so a 16-entry copy is altered: slots 2 and 6 receive P1's longitude
    // and latitude, and the other slots pass through unchanged.
    std::copy(values, values + 16, origin);
    origin[2] = values[8];
    origin[6] = values[3];
    return convert(sphere, origin, count, points, ints, doubles);
}

} // namespace

Pe_two_point pe_two_point_of(const double* spheroid, const double* values)
{
    Pe_two_point t {};
    t.a = spheroid[0];
    t.lon1 = values[8];
    t.lat1 = values[3];
    t.lon2 = values[9];
    t.lat2 = values[4];
    double distance = 0.0;
    // With a second argument of 0 the geodesic is a great circle, so dividing its length by the
    // radius gives the central angle.
    geodesic_inverse(t.a, 0.0, t.lon1, t.lat1, t.lon2, t.lat2, &distance, &t.az12, nullptr);
    t.z0 = distance / t.a;
    t.antipodal = t.z0 == PE_PI || pe_near_equal(t.z0, PE_PI);
    t.coincident = t.z0 == 0.0 || std::fabs(t.z0) <= PE_EPS;
    return t;
}

int pe_two_point_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_two_point t = pe_two_point_of(spheroid, values);
    if (t.antipodal)
        return 0;
    if (t.coincident)
        return about_first_point(pe_aeqd_forward, spheroid, values, count, points, ints, doubles);
    const double a = t.a;
    // These terms depend on the control points alone and are computed once for the whole batch.
    const double cos1 = cos_pole(t.lat1);
    const double sin1 = std::sin(t.lat1);
    const double cos2 = cos_pole(t.lat2);
    const double sin2 = std::sin(t.lat2);
    const double big_a = std::sin(pe_normalize_angle(t.lon2 - t.lon1));
    const double scale = a / (2.0 * t.z0);
    const double z0_2 = t.z0 * t.z0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double lon = p[0];
        const double lat = p[1];
        double d1 = 0.0;
        double d2 = 0.0;
        geodesic_inverse(a, 0.0, lon, lat, t.lon1, t.lat1, &d1, nullptr, nullptr);
        geodesic_inverse(a, 0.0, lon, lat, t.lon2, t.lat2, &d2, nullptr, nullptr);
        const double z1 = d1 / a;
        const double z2 = d2 / a;
        // P1 sits at x = -a·z0/2 and P2 at +a·z0/2, and the point is the apex of a plane triangle
        // with sides z1, z2 and z0. With all three equal to 1, diff is 0 and sum is 2, so x = 0
        // and y = a/2·√3, about 0.866a.
        const double diff = z1 - z2;
        const double sum = z1 + z2;
        const double cos_lat = std::cos(lat);
        // This is the triple product (P1×P2)·P, of which only the sign matters: positive to the
        // left of the direction P1→P2. For P1 and P2 on the equator, with P2 to the east, northern
        // points get positive y.
        const double side = cos2 * cos1 * std::sin(lat) * big_a
            - std::sin(pe_normalize_angle(lon - t.lon1)) * sin2 * cos1 * cos_lat
            + std::sin(pe_normalize_angle(lon - t.lon2)) * cos2 * sin1 * cos_lat;
        // The triangle inequality keeps both factors non-negative, but rounding on the line
        // through P1 and P2 can push one slightly below zero; fabs keeps the root from becoming
        // NaN.
        const double y = scale * std::sqrt(std::fabs((z0_2 - diff * diff) * (sum * sum - z0_2)));
        p[0] = a * diff * sum / (2.0 * t.z0);
        p[1] = side >= 0.0 ? y : -y;
    }
    return count;
}

int pe_two_point_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_two_point t = pe_two_point_of(spheroid, values);
    if (t.antipodal)
        return 0;
    if (t.coincident)
        return about_first_point(pe_aeqd_inverse, spheroid, values, count, points, ints, doubles);
    const double a = t.a;
    const double h = t.z0 / 2.0;
    const double big_t = std::tan(h);
    const double cos1 = std::cos(t.lat1);
    const double sin1 = std::sin(t.lat1);
    // m is the sine and k the cosine of the great circle's tilt. Along the circle sin φ = k·cos(s
    // - o), where s is the arc from P1, so o leads to its northernmost point and r measures the
    // same from the midpoint.
    const double m = clamp_unit(std::sin(t.az12) * cos1);
    const double k = std::cos(std::asin(m));
    const double o = std::atan2(std::cos(t.az12) * cos1, sin1);
    const double r = pe_normalize_angle(o - h);
    const double cos2 = std::cos(t.lat2);
    const double sin2 = std::sin(t.lat2);
    const double lon_p = std::atan2(sin2 * cos1 * std::cos(t.lon1) - cos2 * sin1 * std::cos(t.lon2),
        cos2 * sin1 * std::sin(t.lon2) - sin2 * cos1 * std::sin(t.lon1));
    const double two_sin_h = 2.0 * std::sin(h);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double c = p[0] / a;
        const double d = p[1] / a;
        // f and g are the cosines of the angular distances to P1 and P2, read off the plane as
        // straight lengths from (-h, 0) and (h, 0).
        const double f = std::cos(std::sqrt((c + h) * (c + h) + d * d));
        const double g = std::cos(std::sqrt((c - h) * (c - h) + d * d));
        const double big_h = (g + f) * big_t;
        // In coordinates along and across the great circle, g - f is 2·sin h·cos ψ·sin of the
        // along angle, and (g + f)·tan h is the same with the cosine. Their atan2 gives the along
        // angle big_i, and their length over 2·sin h gives big_k = cos ψ. Equal distances to both
        // points give big_i = 0, the midpoint.
        const double big_i = std::atan2(g - f, big_h);
        const double big_k = clamp_unit(std::sqrt((g - f) * (g - f) + big_h * big_h) / two_sin_h);
        // acos yields only the size of the angle across the line, so the sign of y selects the
        // side, as it does in the forward conversion.
        const double psi = d >= 0.0 ? std::acos(big_k) : -std::acos(big_k);
        const double big_m = big_i - r;
        const double sin_psi = std::sin(psi);
        const double cos_m = std::cos(big_m);
        p[1] = std::asin(clamp_unit(big_k * k * cos_m + sin_psi * m));
        p[0] = pe_normalize_angle(std::atan2(std::sin(big_m) * big_k, big_k * m * cos_m - sin_psi * k) + lon_p);
    }
    return count;
}

int pe_two_point_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    pe_require_parameter(parameters, 0, 100001, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 1, 100002, PE_ERR_SEVERITY_WARNING, name, err);
    // Each result is stored before the four are combined, so one absent angle doesn't keep the
    // others from being checked. The two warning-level checks above don't affect the return value.
    const int lon1 = pe_require_parameter(parameters, 8, 100013, PE_ERR_SEVERITY_ERROR, name, err);
    const int lon2 = pe_require_parameter(parameters, 9, 100014, PE_ERR_SEVERITY_ERROR, name, err);
    const int lat1 = pe_require_parameter(parameters, 3, 100023, PE_ERR_SEVERITY_ERROR, name, err);
    const int lat2 = pe_require_parameter(parameters, 4, 100024, PE_ERR_SEVERITY_ERROR, name, err);
    return lon1 & lon2 & lat1 & lat2;
}

int pe_two_point_parameters(pe_parameter** parameters)
{
    pe_store_parameter(parameters, 0, 100001);
    pe_store_parameter(parameters, 1, 100002);
    pe_store_parameter(parameters, 3, 100023);
    pe_store_parameter(parameters, 4, 100024);
    pe_store_parameter(parameters, 8, 100013);
    pe_store_parameter(parameters, 9, 100014);
    // The number of parameters stored, not the highest slot used; the slots are the ones the
    // validity check looks at.
    return 6;
}

// The poles are interior points of the map where the region holds them:
// an inclusive horizon with a vertex at the pole, or an exclusive one
// without.
int pe_two_point_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values)
{
    const Pe_two_point t = pe_two_point_of(spheroid, values);
    if (t.antipodal)
        return -1;
    pe_horizon* horizon = pe_projcs_horizon_gcs(projcs);
    if (horizon == nullptr)
        return -1;
    bool north = false;
    bool south = false;
    for (int r = 0; r < horizon[0].count; ++r)
        for (int i = 0; i < horizon[r].npoints; ++i) {
            // Horizon vertices are in the caller's angular unit, and unit converts them to
            // radians.
            const double lat = horizon[r].points[2 * i + 1] * unit;
            north = north || lat == PE_PI2 || pe_near_equal(lat, PE_PI2);
            south = south || lat == -PE_PI2 || pe_near_equal(lat, -PE_PI2);
        }
    const bool inclusive = horizon[0].inclusive != 0;
    pe_horizon_array_free(horizon);
    unsigned flags = 0;
    // Equality covers both cases: an exclusive region without a north vertex compares false with
    // false and sets the bits, while an exclusive one touching the pole doesn't.
    if (inclusive == north)
        flags |= 0x06u;
    if (inclusive == south)
        flags |= 0x60u;
    double meridian = 0.0;
    double mid_lat = 0.0;
    geodesic_direct(t.a, 0.0, t.lon1, t.lat1, t.z0 * t.a / 2.0, t.az12, &meridian, &mid_lat);
    if (t.coincident) {
        // With no distance between the points the azimuth has no meaning, so P1's own longitude is
        // taken.
        meridian = t.lon1;
    } else if (pe_near_equal(t.lat1, t.lat2) && pe_near_equal(std::fabs(pe_normalize_angle(t.lon1 - t.lon2)), PE_PI)
        && pe_at_pole(mid_lat)) {
        // A midpoint at a pole has no longitude of its own, so one a quarter turn from the control
        // meridians is chosen. For P1 at 0° and P2 at 180°, both at 45° north, it is 180° + 90°,
        // normalized to -90°.
        meridian = pe_normalize_angle((mid_lat > 0.0 ? t.lon2 : t.lon1) + PE_PI2);
    }
    record->flags = flags;
    record->value = meridian / unit;
    return 0;
}
