/*
 * Solves the inverse and direct problems on the ellipse cut by a plane through the centre. Such a
 * plane meets a sphere in a great circle, so directions are found by sphere formulas on geocentric
 * latitudes, while lengths come from the meridian arc of an ellipse with semi-major axis a and the
 * section's own eccentricity. Lengths are measured from a node, where the section crosses the
 * equator, because the major axis ends there. Near-spheres, coincident or antipodal points and
 * starts at a pole leave by separate branches before the general path.
 */
#include "projection/curves/pe_great_elliptic.h"

#include "projection/curves/pe_sphere_curves.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitudes.h"
#include "projection/math/pe_numeric.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

struct Vec3
{
    double x;
    double y;
    double z;
};

Vec3 unit_geocentric(double e2, double lat, double lon)
{
    Vec3 p {};
    pe_geodetic_to_geocentric(1.0, e2, lat, lon, 0.0, &p.x, &p.y, &p.z);
    return p;
}

double sign_of_latitude(double lat)
{
    return lat >= 0.0 ? 1.0 : -1.0;
}

// Distance along the great ellipse through two points that are neither
// coincident nor antipodal.
double section_distance(double a, double e2, double lon1, double lat1, double psi1, double lon2, double lat2,
    double psi2)
{
    const Vec3 p1 = unit_geocentric(e2, lat1, lon1);
    const Vec3 p2 = unit_geocentric(e2, lat2, lon2);
    const double n[3] = { p1.y * p2.z - p1.z * p2.y, p1.z * p2.x - p1.x * p2.z, p1.x * p2.y - p1.y * p2.x };
    // The angle between the plane's normal and the polar axis equals the geocentric latitude of
    // the section's vertex. It is turned into a geodetic latitude because pe_section_e2 expects
    // one.
    const double inclination = std::acos(std::clamp(n[2] / pe_vec3_length(n), -1.0, 1.0));
    const double eg2 = pe_section_e2(e2, pe_geocentric_latitude_inverse(e2, inclination));
    // The node (where the section crosses the equator) nearer point 1.
    const double theta = std::atan2(p1.x * p2.z - p2.x * p1.z, -(p1.y * p2.z - p1.z * p2.y));
    // theta points against the horizontal part of the normal, so the two nodes lie a quarter turn
    // to either side of it.
    double node = pe_normalize_angle(theta - PE_PI2);
    const double other = pe_normalize_angle(theta + PE_PI2);
    if (std::fabs(pe_normalize_angle(other - lon1)) < std::fabs(pe_normalize_angle(node - lon1)))
        node = other;
    double sigma1 = 0.0;
    double sigma2 = 0.0;
    pe_sphere_inverse(1.0, node, 0.0, lon1, psi1, &sigma1, nullptr, nullptr);
    pe_sphere_inverse(1.0, node, 0.0, lon2, psi2, &sigma2, nullptr, nullptr);
    // Seen from the opposite node each angle becomes π minus itself, so a sum of 3.5 turns into 2π
    // - 3.5, about 2.78.
    if (sigma1 + sigma2 > PE_PI) {
        node = pe_normalize_angle(node + PE_PI);
        pe_sphere_inverse(1.0, node, 0.0, lon1, psi1, &sigma1, nullptr, nullptr);
        pe_sphere_inverse(1.0, node, 0.0, lon2, psi2, &sigma2, nullptr, nullptr);
    }
    // The angles from the node come back unsigned. Giving them the sign of the latitude makes arcs
    // on opposite sides of the equator add up in the difference below: 30° north and 20° south
    // span 50°, not 10°.
    const double g1 = pe_geocentric_latitude_inverse(eg2, sign_of_latitude(lat1) * sigma1);
    const double g2 = pe_geocentric_latitude_inverse(eg2, sign_of_latitude(lat2) * sigma2);
    return std::fabs(pe_meridian_arc(a, eg2, g2) - pe_meridian_arc(a, eg2, g1));
}

// The end of a meridian followed from a pole: over the far pole and back as
// often as the distance asks.
void from_pole(double a, double e2, double lat1, double s, double alpha, double& lon2, double& lat2)
{
    const double q = pe_quarter_meridian(a, e2);
    const bool north = lat1 > 0.0;
    const double m = north ? pe_normalize_angle(PE_PI - alpha) : alpha;
    const double k = north ? 1.0 : -1.0;
    // True for s up to 2q, a single run from pole to pole.
    if (q >= std::fabs(q - s)) {
        lon2 = m;
        lat2 = pe_rectifying_latitude_inverse_e2(e2, k * PE_PI2 * (q - s) / q);
        return;
    }
    const double j = std::floor(s / (2.0 * q));
    // j counts the finished pole-to-pole runs. After an even number the path leads away from the
    // starting pole on the first meridian, after an odd number back towards it on the opposite
    // one. From the north pole with s = 2.5q, j is 1 and the bracket is q - 1.5q = -0.5q, a
    // rectifying latitude of -45°.
    if (std::fmod(j, 2.0) == 0.0) {
        lon2 = m;
        lat2 = pe_rectifying_latitude_inverse_e2(e2, (q - (s - 2.0 * q * j)) / q * k * PE_PI2);
    } else {
        lon2 = pe_normalize_angle(m + PE_PI);
        lat2 = pe_rectifying_latitude_inverse_e2(e2, (q - (2.0 * q * (j + 1.0) - s)) / q * k * PE_PI2);
    }
}

// The end point reached from (lon_n, lat_n) along azimuth `heading` after
// the arc length `length` of the section of eccentricity squared eg2: the
// angle along the section, then the great circle of that geocentric angle.
void along_section(double a, double e2, double eg2, double lon_n, double lat_n, double length, double heading,
    double& lon2, double& lat2)
{
    // The length is read as a meridian arc counted from the equator, so the start must be a node
    // of the section.
    const double g = pe_rectifying_latitude_inverse_e2(eg2, length / pe_quarter_meridian(a, eg2) * PE_PI2);
    const double sigma = pe_geocentric_latitude(eg2, g);
    double psi2 = 0.0;
    pe_sphere_direct(1.0, lon_n, lat_n, sigma, heading, &lon2, &psi2);
    lat2 = pe_geocentric_latitude_inverse(e2, psi2);
}

} // namespace

// The section's axis ratio is w = sqrt(1 - e2·sin²β), with β the reduced latitude of the vertex,
// and f(2 - f) with f = 1 - w turns it into an eccentricity squared. A vertex on the equator gives
// 0, a circle; one at the pole gives e2, a meridian.
double pe_section_e2(double e2, double vertex_lat)
{
    const double beta0 = pe_reduced_latitude(e2, vertex_lat);
    const double s = std::sin(beta0);
    const double w = std::sqrt(1.0 - e2 * s * s);
    return (2.0 - (1.0 - w)) * (1.0 - w);
}

void pe_great_elliptic_inverse(double a, double e2, double lon1, double lat1, double lon2, double lat2,
    double* distance, double* az12, double* az21)
{
    if (distance == nullptr && az12 == nullptr && az21 == nullptr)
        return;
    if (pe_is_sphere(e2))
        return pe_sphere_inverse(a, lon1, lat1, lon2, lat2, distance, az12, az21);
    lon1 = pe_normalize_angle(lon1);
    lon2 = pe_normalize_angle(lon2);
    double dlon = pe_normalize_angle(lon2 - lon1);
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
    if (pe_near_equal(lat1, lat2) && (pe_near_equal(lon1, lon2) || pe_at_pole(lat1)))
        return give();
    if (lat1 == -lat2 || pe_near_equal(lat1, -lat2)) {
        if (pe_at_pole(lat1)) {
            d = 2.0 * pe_quarter_meridian(a, e2);
            forward = lat1 > 0.0 ? pe_normalize_angle(PE_PI - lon2) : lon2;
            back = lat1 > 0.0 ? lon2 : pe_normalize_angle(PE_PI - lon2);
            return give();
        }
        // Many sections join antipodal points; the one over the north pole is reported, with both
        // azimuths left at 0.
        if (pe_near_equal(std::fabs(dlon), PE_PI)) {
            d = 2.0 * pe_quarter_meridian(a, e2);
            return give();
        }
    }
    // A pole takes the other point's longitude, so that the path becomes a meridian with dlon = 0.
    if (pe_at_pole(lat1))
        lon1 = lon2;
    else if (pe_at_pole(lat2))
        lon2 = lon1;
    dlon = pe_normalize_angle(lon2 - lon1);
    // Computed eastwards; the outputs are swapped back.
    const bool swapped = dlon < 0.0;
    if (swapped) {
        std::swap(lon1, lon2);
        std::swap(lat1, lat2);
    }
    const double psi1 = pe_geocentric_latitude(e2, lat1);
    const double psi2 = pe_geocentric_latitude(e2, lat2);
    if (az12 != nullptr || az21 != nullptr) {
        double b1 = 0.0;
        double b2 = 0.0;
        pe_sphere_inverse(1.0, lon1, psi1, lon2, psi2, nullptr, &b1, &b2);
        // Turns the azimuth about the geocentric vertical into the one about the ellipsoid's
        // normal: the two verticals differ by lat - psi, which shrinks the east part by its
        // cosine. Courses due north or due east are unchanged.
        forward = std::atan2(std::cos(lat1 - psi1) * std::sin(b1), std::cos(b1));
        back = std::atan2(std::cos(lat2 - psi2) * std::sin(b2), std::cos(b2));
        // After the swap, forward belongs to the caller's point 2 and back to point 1. The
        // distance is the same both ways.
        if (swapped)
            std::swap(forward, back);
    }
    if (distance != nullptr)
        d = section_distance(a, e2, lon1, lat1, psi1, lon2, lat2, psi2);
    give();
}

void pe_great_elliptic_direct(double a, double e2, double lon1, double lat1, double distance, double azimuth,
    double* lon2, double* lat2)
{
    if (lon2 == nullptr && lat2 == nullptr)
        return;
    if (pe_is_sphere(e2))
        return pe_sphere_direct(a, lon1, lat1, distance, azimuth, lon2, lat2);
    double lon = lon1;
    double lat = lat1;
    if (!pe_near_zero(distance)) {
        double alpha = pe_normalize_angle(azimuth);
        double s = distance;
        if (s < 0.0) {
            s = -s;
            alpha = pe_normalize_angle(alpha + PE_PI);
        }
        pe_sphere_fold(lon1, lat1);
        if (pe_at_pole(lat1))
            lon1 = 0.0;
        if (pe_near_zero(lat1)) {
            const double c = std::fabs(PE_PI2 - std::fabs(alpha));
            // On the equator the two verticals coincide, so c is the plane's inclination: an
            // azimuth of 30° or 150° gives 60°. The atan2 makes it geodetic and also holds at c =
            // π/2.
            const double eg2 = pe_section_e2(e2, std::atan2(std::sin(c), std::cos(c) * (1.0 - e2)));
            along_section(a, e2, eg2, lon1, lat1, s, alpha, lon, lat);
        } else if (pe_at_pole(lat1)) {
            from_pole(a, e2, lat1, s, alpha, lon, lat);
        } else {
            const double psi1 = pe_geocentric_latitude(e2, lat1);
            const double b = std::atan2(std::sin(alpha), std::cos(lat1 - psi1) * std::cos(alpha));
            // +1 when the course leads away from the equator, -1 when it leads towards it, and so
            // towards the node.
            const double direction = (std::fabs(b) <= PE_PI2 ? 1.0 : -1.0) * (psi1 >= 0.0 ? 1.0 : -1.0);
            // atan stays within a quarter turn, which picks the node nearer the start.
            const double lon_n = pe_normalize_angle(std::atan(-std::sin(psi1) * std::tan(b)) + lon1);
            double c = 0.0;
            pe_sphere_inverse(1.0, lon_n, 0.0, lon1, psi1, nullptr, &c, nullptr);
            const double eg2 = pe_section_e2(e2, pe_geocentric_latitude_inverse(e2, std::fabs(PE_PI2 - std::fabs(c))));
            const Vec3 node = unit_geocentric(e2, 0.0, lon_n);
            const Vec3 p1 = unit_geocentric(e2, lat1, lon1);
            const double p1_vector[3] = { p1.x, p1.y, p1.z };
            const double gamma = std::acos(
                std::clamp((node.x * p1.x + node.y * p1.y + node.z * p1.z) / pe_vec3_length(p1_vector), -1.0, 1.0));
            // The start's own arc from the node, plus or minus the distance travelled. With an arc
            // of 10 and 30 to go towards the node the sum is -20: the node is passed, and the end
            // lies 20 beyond it on the opposite heading.
            double length = pe_meridian_arc(a, eg2, pe_geocentric_latitude_inverse(eg2, gamma)) + direction * s;
            double heading = c;
            if (!(length > 0.0)) {
                heading = pe_normalize_angle(c + PE_PI);
                length = std::fabs(length);
            }
            along_section(a, e2, eg2, lon_n, 0.0, length, heading, lon, lat);
        }
    }
    if (lon2 != nullptr)
        *lon2 = lon;
    if (lat2 != nullptr)
        *lat2 = lat;
}
