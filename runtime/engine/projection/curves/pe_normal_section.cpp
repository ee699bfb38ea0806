/*
 * Solves both problems on the ellipse cut by the plane that holds the ellipsoid's normal at point
 * 1. Unlike a great elliptic section, this plane generally misses the centre, so build_section
 * first finds the ellipse's own centre, tilt and axes on an ellipsoid with a = 1 and point 1 on
 * meridian 0. Positions along it are then angles about that centre, turned into lengths by the
 * meridian arc. The inverse calls the direct solution to choose between two opposite azimuths.
 * Where the plane does pass through the centre, the work goes to the great elliptic curves.
 */
#include "projection/curves/pe_normal_section.h"

#include "projection/curves/pe_great_elliptic.h"
#include "projection/curves/pe_sphere_curves.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitudes.h"
#include "projection/math/pe_numeric.h"

#include <algorithm>
#include <cmath>

namespace {

// Upper bound on the Newton steps for a latitude in build_section; the loop normally ends earlier,
// on a small step.
constexpr int vertex_pass_limit = 100;

struct Normal_section_vec3
{
    double x;
    double y;
    double z;
};

Normal_section_vec3 operator-(const Normal_section_vec3& p, const Normal_section_vec3& q)
{
    return { p.x - q.x, p.y - q.y, p.z - q.z };
}

Normal_section_vec3 cross(const Normal_section_vec3& p, const Normal_section_vec3& q)
{
    return { p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x };
}

double dot(const Normal_section_vec3& p, const Normal_section_vec3& q)
{
    return p.x * q.x + p.y * q.y + p.z * q.z;
}

double length(const Normal_section_vec3& p)
{
    const double v[3] = { p.x, p.y, p.z };
    return pe_vec3_length(v);
}

double clamped_acos(double x)
{
    return std::acos(std::clamp(x, -1.0, 1.0));
}

// The section ellipse on the unit ellipsoid of the plane through point 1
// (on meridian 0), the point where its normal meets the axis, and direction v.
struct Section
{
    Normal_section_vec3 p1;
    Normal_section_vec3 normal; // unit, signed by sd
    double sd;
    double tilt;    // t
    double heading; // h
    double uc;
    double zc;
    double semi_major; // B, horizontal
    double es2;

    // A point in the section frame, measured from the centre.
    Normal_section_vec3 from_centre(const Normal_section_vec3& p) const
    {
        const double c = std::cos(heading);
        const double s = std::sin(heading);
        return { p.x * c + p.y * s - uc, p.y * c - p.x * s, p.z - zc };
    }

    // Arc position (unit ellipsoid) of the section point at centre angle g.
    double arc(double g) const
    {
        return pe_meridian_arc(semi_major, es2, pe_geocentric_latitude_inverse(es2, g));
    }
};

// v need not be a unit vector or tangent to the ellipsoid; with point 1's normal it only has to
// span the plane. sd must be the sign of the eastward course: it makes the normal's z
// non-negative, so the tilt stays between 0 and π/2.
Section build_section(double e2, double lat1, const Normal_section_vec3& v, double sd)
{
    Section section {};
    pe_geodetic_to_geocentric(1.0, e2, lat1, 0.0, 0.0, &section.p1.x, &section.p1.y, &section.p1.z);
    const double sin1 = std::sin(lat1);
    // Height at which the normal at point 1 meets the polar axis. It is 0 for a point on the
    // equator, where the plane passes through the centre.
    const double k = -e2 * sin1 / std::sqrt(1.0 - e2 * sin1 * sin1);
    const Normal_section_vec3 c = cross(section.p1 - Normal_section_vec3 { 0.0, 0.0, k }, v);
    const double c_length = length(c);
    section.sd = sd;
    section.normal = { sd * c.x / c_length, sd * c.y / c_length, sd * c.z / c_length };
    section.tilt = clamped_acos(section.normal.z);
    section.heading = std::atan2(-section.normal.y, -section.normal.x);
    // The plane's steepest line z = k + tan(t)·u across the meridian ellipse.
    const double slope = std::tan(section.tilt);
    // Putting the line into u² + z²/(1 - e2) = 1 gives a quadratic whose roots are the ends of the
    // ellipse's steep axis. Their midpoint is the centre (uc, zc) and half their distance is the
    // semi-axis.
    const double qa = 1.0 + slope * slope / (1.0 - e2);
    const double qb = 2.0 * k * slope / (1.0 - e2);
    const double qc = k * k / (1.0 - e2) - 1.0;
    // Rounding could push the discriminant slightly below 0, and the root would then be NaN.
    const double root = std::sqrt(std::max(qb * qb - 4.0 * qa * qc, 0.0));
    const double u1 = (-qb + root) / (2.0 * qa);
    const double u2 = (-qb - root) / (2.0 * qa);
    const double z1 = k + slope * u1;
    const double z2 = k + slope * u2;
    section.uc = (u1 + u2) / 2.0;
    section.zc = (z1 + z2) / 2.0;
    const double semi_steep = pe_hypot(u1 - u2, z1 - z2) / 2.0;
    // The latitude whose parallel lies at the centre's height.
    double f = section.zc / std::sqrt(1.0 - e2) * PE_PI2;
    // Newton's method on (1 - e2)·sin f / w = zc. When zc is 0, f starts at 0 and the first step
    // is 0, which ends the loop at once.
    for (int pass = 0; pass < vertex_pass_limit; ++pass) {
        const double s = std::sin(f);
        const double w = std::sqrt(1.0 - e2 * s * s);
        const double step = w * w / std::cos(f) * (s - w * section.zc / (1.0 - e2));
        if (step == 0.0 || std::fabs(step) <= PE_EPS)
            break;
        f -= step;
    }
    const double sf = std::sin(f);
    const double r = std::cos(f) / std::sqrt(1.0 - e2 * sf * sf);
    // At the centre's height the ellipsoid is a circle of radius r, and the horizontal axis is its
    // chord at distance uc from the polar axis; half of it is sqrt(r² - uc²).
    section.semi_major = std::sqrt((r - section.uc) * (r + section.uc));
    const double fs = 1.0 - semi_steep / section.semi_major;
    section.es2 = (2.0 - fs) * fs;
    return section;
}

} // namespace

void pe_normal_section_inverse(double a, double e2, double lon1, double lat1, double lon2, double lat2,
    double* distance, double* az12, double* az21)
{
    if (pe_is_sphere(e2))
        return pe_sphere_inverse(a, lon1, lat1, lon2, lat2, distance, az12, az21);
    lon1 = pe_normalize_angle(lon1);
    lon2 = pe_normalize_angle(lon2);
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
    if (pe_near_equal(lat1, lat2) && (pe_near_equal(lon1, lon2) || pe_at_pole(lat1)))
        return give();
    const bool antipodal = lat1 == -lat2 || pe_near_equal(lat1, -lat2);
    // In these cases the normal at point 1 lies in a plane through the centre, either a meridian
    // plane or any section from the equator, so both kinds of curve coincide.
    if (!antipodal
        && (pe_at_pole(lat1) || pe_at_pole(lat2) || pe_near_equal(lon1, lon2) || pe_near_equal(std::fabs(dlon), PE_PI)
            || pe_near_zero(lat1)))
        return pe_great_elliptic_inverse(a, e2, lon1, lat1, lon2, lat2, distance, az12, az21);
    if (antipodal) {
        if (pe_at_pole(lat1)) {
            d = 2.0 * pe_quarter_meridian(a, e2);
            forward = lat1 > 0.0 ? pe_normalize_angle(PE_PI - lon2) : lon2;
            back = lat1 > 0.0 ? lon2 : pe_normalize_angle(PE_PI - lon2);
            return give();
        }
        if (pe_near_equal(std::fabs(dlon), PE_PI)) {
            d = 2.0 * pe_quarter_meridian(a, e2);
            return give();
        }
    }
    Normal_section_vec3 p1 {};
    Normal_section_vec3 p2 {};
    // Only the longitude difference matters, so point 1 is moved to meridian 0.
    pe_geodetic_to_geocentric(1.0, e2, lat1, 0.0, 0.0, &p1.x, &p1.y, &p1.z);
    pe_geodetic_to_geocentric(1.0, e2, lat2, dlon, 0.0, &p2.x, &p2.y, &p2.z);
    const double sd = dlon >= 0.0 ? 1.0 : -1.0;
    const Section section = build_section(e2, lat1, p2 - p1, sd);
    const Normal_section_vec3 c1 = section.from_centre(section.p1);
    const Normal_section_vec3 c2 = section.from_centre(p2);
    double g1 = clamped_acos(-c1.y / length(c1));
    double g2 = clamped_acos(-c2.y / length(c2));
    // acos loses the side of the major axis. Only the relative side counts for a distance, so g1
    // stays positive and g2 turns negative when the points lie on opposite sides.
    if (c1.x * c2.x + c1.z * c2.z < 0.0)
        g2 = -g2;
    // Measures both angles from the other end of the major axis instead. With g1 = 2.0 and g2 =
    // -1.8 the gap of 3.8 is the long way round; they become about 1.14 and -1.34, a gap of 2.48,
    // which is 2π - 3.8.
    if ((std::fabs(g1) >= PE_PI2 && std::fabs(g2) >= PE_PI2) || std::fabs(g1 - g2) > PE_PI) {
        g1 = std::copysign(PE_PI - std::fabs(g1), g1);
        g2 = std::copysign(PE_PI - std::fabs(g2), g2);
    }
    d = a * std::fabs(section.arc(g2) - section.arc(g1));
    // For a course α at point 1 the normal's y is -sd·cos α, so acos gives the size of the azimuth
    // and sd its east or west sign.
    forward = sd * clamped_acos(-sd * section.normal.y);
    // The section's tangent at point 1 may point either way along it: the
    // azimuth whose direct solution lands nearer point 2 is kept.
    const auto miss = [&](double azimuth, bool& hit) {
        double lon = 0.0;
        double lat = 0.0;
        pe_normal_section_direct(a, e2, 0.0, lat1, d, azimuth, &lon, &lat);
        hit = pe_near_equal(lon, dlon) && pe_near_equal(lat, lat2);
        return pe_hypot(pe_normalize_angle(lon - dlon), lat - lat2);
    };
    bool hit = false;
    const double error = miss(forward, hit);
    if (!hit) {
        const double flipped = pe_normalize_angle(forward + PE_PI);
        bool flipped_hit = false;
        if (miss(flipped, flipped_hit) < error)
            forward = flipped;
    }
    const Normal_section_vec3 east2 { -std::sin(dlon), std::cos(dlon), 0.0 };
    const Normal_section_vec3 up2 { std::cos(lat2) * std::cos(dlon), std::cos(lat2) * std::sin(dlon), std::sin(lat2) };
    const double n_up = dot(section.normal, up2);
    // The plane is generally not upright at point 2, so the normal has a part along up2. Dividing
    // by the length of what remains leaves the cosine of an angle in the horizon there.
    const double theta = clamped_acos(sd * dot(section.normal, east2) / std::sqrt(1.0 - n_up * n_up));
    back = -sd * theta;
    // One end must see the other to the east and the other end to the west, so equal signs mean
    // that the tangent was taken the wrong way along the section.
    if ((back > 0.0 && forward > 0.0) || (back < 0.0 && forward < 0.0))
        back = pe_normalize_angle(back + PE_PI);
    give();
}

void pe_normal_section_direct(double a, double e2, double lon1, double lat1, double distance, double azimuth,
    double* lon2, double* lat2)
{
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
        if (pe_at_pole(lat1) || pe_near_zero(lat1) || pe_near_zero(alpha) || pe_near_equal(std::fabs(alpha), PE_PI))
            return pe_great_elliptic_direct(a, e2, lon1, lat1, s, alpha, lon2, lat2);
        // Unit vector of the course at a start on meridian 0; an azimuth of 0 gives (-sin lat1, 0,
        // cos lat1), due north.
        const Normal_section_vec3 tangent { -std::sin(lat1) * std::cos(alpha), std::sin(alpha), std::cos(lat1) * std::cos(alpha) };
        const double sd = alpha >= 0.0 ? 1.0 : -1.0;
        const Section section = build_section(e2, lat1, tangent, sd);
        const Normal_section_vec3 c1 = section.from_centre(section.p1);
        double g1 = clamped_acos(-c1.y / length(c1));
        if (c1.x < 0.0)
            g1 = -g1;
        // The centre angle grows eastwards, so a westward course subtracts its distance. Dividing
        // by a brings it to the unit ellipsoid.
        const double arc = section.arc(g1) + sd * s / a;
        // A quarter of the ellipse answers to π/2 here, and normalising the angle removes whole
        // circuits.
        const double mu = pe_normalize_angle(arc / pe_quarter_meridian(section.semi_major, section.es2) * PE_PI2);
        const double g = pe_rectifying_latitude_inverse_e2(section.es2, mu);
        const double sg = std::sin(g);
        const double ns = section.semi_major / std::sqrt(1.0 - section.es2 * sg * sg);
        const double w = ns * (1.0 - section.es2) * sg;
        // w is the offset along the steep axis; the tilt splits it into a horizontal and a
        // vertical part.
        const double x = section.uc + w * std::cos(section.tilt);
        const double y = -ns * std::cos(g);
        const double z = section.zc + w * std::sin(section.tilt);
        // Undoes the frame's heading and the move to meridian 0 in a single rotation about the
        // polar axis.
        const double turn = pe_normalize_angle(section.heading + lon1);
        const double ct = std::cos(turn);
        const double st = std::sin(turn);
        pe_geocentric_to_geodetic(1.0, e2, x * ct - y * st, y * ct + x * st, z, &lat, &lon, nullptr);
    }
    if (lon2 != nullptr)
        *lon2 = lon;
    if (lat2 != nullptr)
        *lat2 = lat;
}
