/*
 * Solves great circles both ways on a sphere: two points give a distance and the azimuths at both
 * ends, or a start, distance and azimuth give the end point. Both solutions first fold their input
 * so that latitudes lie within ±π/2, then settle the poles and antipodes, where the azimuth or
 * longitude is undefined, before the general trigonometry. Nothing is kept between calls.
 */
#include "projection/curves/pe_sphere_curves.h"

#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"

#include <cmath>

void pe_sphere_fold(double& lon, double& lat)
{
    lon = pe_normalize_angle(lon);
    lat = pe_normalize_angle(lat);
    // Latitude 100° at longitude 10° becomes latitude 80° at longitude -170°.
    if (std::fabs(lat) > PE_PI2) {
        lat = (lat < 0.0 ? -PE_PI : PE_PI) - lat;
        lon = pe_normalize_angle(lon + PE_PI);
    }
}

void pe_sphere_inverse(double a, double lon1, double lat1, double lon2, double lat2, double* distance, double* az12,
    double* az21)
{
    if (distance == nullptr && az12 == nullptr && az21 == nullptr)
        return;
    pe_sphere_fold(lon1, lat1);
    pe_sphere_fold(lon2, lat2);
    const double dlon = pe_normalize_angle(lon2 - lon1);
    double d = 0.0;
    double forward = 0.0;
    double back = 0.0;
    const auto give = [&] {
        if (distance != nullptr)
            *distance = d;
        if (az12 != nullptr)
            *az12 = forward;
        if (az21 != nullptr)
            *az21 = back;
    };
    // At a pole the longitudes do not matter, so two points there coincide and all three results
    // stay 0.
    if (pe_near_equal(lat1, lat2) && (pe_near_equal(lon1, lon2) || pe_at_pole(lat1)))
        return give();
    if (lat1 == -lat2 || pe_near_equal(lat1, -lat2)) {
        if (pe_at_pole(lat1)) {
            d = PE_PI * a;
            forward = lat1 > 0.0 ? pe_normalize_angle(PE_PI - lon2) : lon2;
            back = lat1 > 0.0 ? lon2 : pe_normalize_angle(PE_PI - lon2);
            return give();
        }
        // Every great circle through antipodes has the same length; both azimuths stay 0, which
        // picks the path over the north pole.
        if (pe_near_equal(std::fabs(dlon), PE_PI)) {
            d = PE_PI * a;
            return give();
        }
    }
    // The cosine of the rounded π/2 is a tiny nonzero number, so a pole gets an exact 0.
    const double cos1 = std::fabs(lat1) == PE_PI2 ? 0.0 : std::cos(lat1);
    const double cos2 = std::fabs(lat2) == PE_PI2 ? 0.0 : std::cos(lat2);
    const double sin1 = std::sin(lat1);
    const double sin2 = std::sin(lat2);
    const double sin_dlon = std::fabs(dlon) == PE_PI ? 0.0 : std::sin(dlon);
    const double cos_dlon = std::cos(dlon);
    const double half_dlon = std::sin(dlon / 2.0);
    const double half_dlat = std::sin((lat2 - lat1) / 2.0);
    // The haversine form keeps its digits for close points, where an arc cosine of nearly 1 would
    // lose them.
    d = 2.0 * a * std::asin(std::sqrt(cos2 * cos1 * half_dlon * half_dlon + half_dlat * half_dlat));
    if (pe_at_pole(lat1))
        forward = lat1 >= 0.0 ? pe_normalize_angle(PE_PI - lon2) : lon2;
    else
        forward = std::atan2(sin_dlon * cos2, sin2 * cos1 - cos2 * sin1 * cos_dlon);
    if (pe_at_pole(lat2))
        back = lat2 < 0.0 ? lon1 : pe_normalize_angle(PE_PI - lon1);
    else
        back = pe_normalize_angle(std::atan2(sin_dlon * cos1, sin2 * cos1 * cos_dlon - cos2 * sin1) + PE_PI);
    // The arc tangent above is the onward course at the second point; adding π turns it back
    // towards the first.
    give();
}

void pe_sphere_direct(double a, double lon1, double lat1, double distance, double azimuth, double* lon2, double* lat2)
{
    if (lon2 == nullptr && lat2 == nullptr)
        return;
    pe_sphere_fold(lon1, lat1);
    const bool start_at_pole = pe_at_pole(lat1);
    if (start_at_pole)
        lon1 = 0.0;
    const double alpha = pe_normalize_angle(azimuth);
    // Snapped to 0 so that a line due east or west along the equator stays at latitude 0 exactly.
    const double cos_alpha = pe_near_equal(std::fabs(alpha), PE_PI2) ? 0.0 : std::cos(alpha);
    const double sin_alpha = pe_near_equal(std::fabs(alpha), PE_PI) ? 0.0 : std::sin(alpha);
    const double cos1 = start_at_pole ? 0.0 : std::cos(lat1);
    const double sin1 = std::sin(lat1);
    const double sigma = distance / a;
    const double cos_sigma = pe_near_equal(std::fabs(sigma), PE_PI2) ? 0.0 : std::cos(sigma);
    const double sin_sigma = pe_near_equal(std::fabs(sigma), PE_PI) ? 0.0 : std::sin(sigma);
    const double phi = std::asin(cos_sigma * sin1 + sin_sigma * cos1 * cos_alpha);
    double lambda;
    if (pe_at_pole(phi)) {
        if (!(phi == -lat1 || pe_near_equal(phi, -lat1)))
            lambda = lon1;
        else
            lambda = phi >= 0.0 ? pe_normalize_angle(PE_PI - alpha) : alpha;
    } else if (!(start_at_pole && pe_near_equal(sigma, PE_PI))) {
        // From the north pole cos1 and lon1 are 0 and this comes to π - azimuth: azimuth 150° runs
        // down meridian 30°.
        lambda = pe_normalize_angle(
            std::atan2(sin_sigma * sin_alpha, cos_sigma * cos1 - sin_sigma * sin1 * cos_alpha) + lon1);
    } else {
        lambda = lat1 >= 0.0 ? pe_normalize_angle(PE_PI - alpha) : alpha;
    }
    if (lon2 != nullptr)
        *lon2 = lambda;
    if (lat2 != nullptr)
        *lat2 = phi;
}
