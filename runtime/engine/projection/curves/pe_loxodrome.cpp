/*
 * Solves both rhumb line problems through the isometric latitude, in which a line of constant
 * azimuth is straight: the longitude change is the tangent of the azimuth times the change in that
 * latitude. Distance comes from the meridian arc divided by the cosine of the azimuth. Both
 * relations break down along a parallel, which has its own formula, and at the poles, where the
 * isometric latitude is infinite; starts there follow a meridian instead.
 */
#include "projection/curves/pe_loxodrome.h"

#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_elliptic_integrals.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitudes.h"

#include <cmath>

namespace {

// How close to a pole a loxodrome that is not a meridian may come (as a
// conformal latitude on an ellipsoid).
constexpr double pole_limit = 1.5707963162581844;

// The ellipsoid is first mapped to a sphere by the conformal latitude, then the sphere's formula
// applies. The equator gives 0 and 30° on a sphere gives ln(√3), about 0.549; the value grows
// without bound towards either pole.
double isometric_latitude(double e2, double lat)
{
    const double x = pe_is_sphere(e2) ? lat : pe_conformal_latitude_e2(e2, lat);
    const double s = std::sin(x);
    return std::log(std::sqrt((1.0 + s) / (1.0 - s)));
}

bool is_meridian_course(double alpha)
{
    return pe_near_zero(alpha) || pe_near_equal(std::fabs(alpha), PE_PI);
}

// A start at a pole follows the meridian its azimuth names, over the pole
// again when the distance is long enough.
void loxodrome_from_pole(double a, double e2, double lat1, double s, double alpha, double& lon2, double& lat2)
{
    const bool north = lat1 >= 0.0;
    if (north)
        alpha = pe_normalize_angle(PE_PI - alpha);
    // The radius of the sphere whose meridian is as long as the ellipsoid's, so that t is an angle
    // in rectifying latitude, with whole circuits removed.
    const double r = pe_is_sphere(e2) ? a : a * pe_ellint_e_complete(e2) / PE_PI2;
    const double t = std::fmod(s / r, PE_2PI);
    if (t <= PE_PI) {
        lon2 = alpha;
        lat2 = north ? lat1 - t : lat1 + t;
    } else {
        lon2 = pe_normalize_angle(alpha + PE_PI);
        // For a north start with t = 1.25π this gives π/4 - π/2 = -π/4, that is 45° south,
        // climbing back from the far pole.
        lat2 = std::copysign(std::fabs(t - PE_PI), lat1) - lat1;
    }
    if (!pe_is_sphere(e2))
        lat2 = pe_rectifying_latitude_inverse_e2(e2, lat2);
}

} // namespace

void pe_loxodrome_inverse(double a, double e2, double lon1, double lat1, double lon2, double lat2, double* distance,
    double* az12, double* az21)
{
    const double dlon = pe_normalize_angle(lon2 - lon1);
    double d = 0.0;
    double forward = 0.0;
    double back = 0.0;
    const bool parallel = pe_near_equal(lat1, lat2);
    if (!(parallel && (pe_near_zero(dlon) || pe_at_pole(lat1)))) {
        const bool sphere = pe_is_sphere(e2);
        const double psi1 = isometric_latitude(e2, lat1);
        const double psi2 = isometric_latitude(e2, lat2);
        forward = std::atan2(dlon, psi2 - psi1);
        // The cosine of the azimuth is close to 0 along a parallel, so the distance is the radius
        // of the parallel times dlon.
        if (parallel) {
            d = sphere ? std::cos(lat1) * a * dlon
                       : std::cos(lat1) * (dlon * a) / std::sqrt(1.0 - e2 * std::sin(lat1) * std::sin(lat1));
        } else {
            d = sphere ? a * (lat2 - lat1) / std::cos(forward)
                       : (pe_meridian_arc(a, e2, lat2) - pe_meridian_arc(a, e2, lat1)) / std::cos(forward);
        }
        // The parallel's formula is negative for a westward course.
        d = std::fabs(d);
        back = pe_normalize_angle(forward + PE_PI);
        const bool pole1 = pe_at_pole(lat1);
        const bool pole2 = pe_at_pole(lat2);
        // An azimuth at a pole names the meridian it follows, so it comes from the other point's
        // longitude, mirrored at the north pole.
        if (pole1 && !pole2)
            forward = lat1 < 0.0 ? lon2 : pe_normalize_angle(PE_PI - lon2);
        if (pole2 && !pole1)
            back = lat2 < 0.0 ? lon1 : pe_normalize_angle(PE_PI - lon1);
    }
    if (distance != nullptr)
        *distance = d;
    if (az12 != nullptr)
        *az12 = forward;
    if (az21 != nullptr)
        *az21 = back;
}

void pe_loxodrome_direct(double a, double e2, double lon1, double lat1, double distance, double azimuth, double* lon2,
    double* lat2)
{
    double alpha = pe_normalize_angle(azimuth);
    double s = distance;
    if (s < 0.0) {
        s = -s;
        alpha = pe_normalize_angle(alpha + PE_PI);
    }
    // The distance signed by the course, positive eastwards, for the step along a parallel.
    const double r = std::copysign(s, alpha);
    const bool sphere = pe_is_sphere(e2);
    double lon = lon1;
    double lat = lat1;
    if (pe_at_pole(lat1)) {
        loxodrome_from_pole(a, e2, lat1, s, alpha, lon, lat);
    } else if (pe_near_equal(std::fabs(alpha), PE_PI2)) {
        const double sin1 = std::sin(lat1);
        lon = pe_normalize_angle(r * std::sqrt(1.0 - e2 * sin1 * sin1) / (std::cos(lat1) * a) + lon1);
    } else {
        if (sphere) {
            lat = std::cos(alpha) * s / a + lat1;
        } else {
            const double mu = (pe_meridian_arc(a, e2, lat1) + std::cos(alpha) * s) * PE_PI2 / pe_quarter_meridian(a, e2);
            lat = pe_rectifying_latitude_inverse_e2(e2, mu);
        }
        // A course that would run past the pole is held there and the rest of the distance is
        // dropped.
        if (std::fabs(lat) > PE_PI2)
            lat = std::copysign(PE_PI2, lat);
        // A meridian that ends at the pole keeps its start longitude. Other courses are held just
        // short of it, since an infinite isometric latitude would spoil the longitude.
        if (!(pe_at_pole(lat) && is_meridian_course(alpha))) {
            if (sphere) {
                if (std::fabs(lat) > pole_limit)
                    lat = std::copysign(pole_limit, lat);
            } else {
                double chi = pe_conformal_latitude_e2(e2, lat);
                if (std::fabs(chi) > pole_limit)
                    chi = std::copysign(pole_limit, chi);
                lat = pe_conformal_latitude_inverse_e2(e2, chi);
            }
            // On a sphere, going from the equator to 30° at azimuth 45° turns the longitude by
            // about 0.549 rad, or 31.5°.
            lon = pe_normalize_angle(std::tan(alpha) * (isometric_latitude(e2, lat) - isometric_latitude(e2, lat1)) + lon1);
        }
    }
    if (lon2 != nullptr)
        *lon2 = lon;
    if (lat2 != nullptr)
        *lat2 = lat;
}
