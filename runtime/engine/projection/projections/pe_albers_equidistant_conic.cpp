/*
 * Projects points in place through two conics and derives their horizons, properties and extent. A
 * constants function turns the parameter slots and the ellipsoid pair into a block; forward and
 * inverse read a block they are handed or obtain one for the call, so the slot layout is a
 * contract between all three. The projected horizons build an outline in longitude and latitude
 * and run it through the same forward. Sphere or ellipsoid and cone or cylinder are chosen anew in
 * each function, and the choices must agree with those made when the block was filled.
 */
#include "projection/lists/pe_lists.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_elliptic_integrals.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/math/pe_numeric.h"
#include "projection/objects/pe_parameter.h"
#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_cone_case.h"
#include "projection/projections/pe_method_support.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Albers' equal-area conic and the equidistant conic. Parallels symmetric
// about the equator turn both into their cylinder (equal-area cylindrical
// with the mean parallel, equidistant cylindrical with y from the origin
// latitude) instead of refusing; symmetric parallels at the poles leave no
// map and are refused.
//
// Albers blocks: cone 0 ρ0, 1 C, 2 n, 3 qp (ellipsoid); cylinder 2 = 0, on a
// sphere 3 a·cos φm, 4 a/cos φm, 5 sin φ0, on the ellipsoid 4 a·m(φm),
// 5 Rq²/(a·m(φm)), 6 sin β0; the authalic record at 7 (ellipsoid).
// Equidistant_Conic blocks: cone 0 n, 1 G, 2 ρ0, 3 Ar and the rectifying
// record at 4 (ellipsoid); cylinder 0 the parallel's radius, on the ellipsoid
// 1 M0, 2 Ar and the rectifying record at 3.

namespace {

// Where each series record starts in its block. The block sizes used below, 25, 22 and 21, leave
// 18 doubles after each of these offsets, so an offset and its size must change together.
constexpr int albers_record = 7;
constexpr int cone_record = 4;
constexpr int cylinder_record = 3;
constexpr double quarter_degree = 0.004363323129985824;
constexpr double eighth_degree = 0.002181661564992912;
// In radians: keeps an outline's east and west edges just inside the meridian opposite the centre,
// where they would otherwise fall on one and the same longitude.
constexpr double seam = 2e-9;

// Radius of the parallel at lat as a fraction of the semi-major axis: 1 on the equator, 0 at a
// pole, and plain cos lat when e2 is 0.
double m_of(double e2, double lat)
{
    const double s = std::sin(lat);
    return std::cos(lat) / std::sqrt(1.0 - e2 * s * s);
}

// The authalic q at the pole. It needs e2 > 0, since e is a divisor; as e2 shrinks the result
// tends to 2, the factor the sphere branches use in its place.
double q_p(double e2)
{
    const double e = std::sqrt(e2);
    return 1.0 - ((1.0 - e2) / (2.0 * e)) * std::log((1.0 - e) / (1.0 + e));
}

bool refused(const double* values)
{
    return pe_near_equal(values[3], -values[4]) && pe_at_pole(values[3]);
}

// Parallels of 30 and −30 degrees qualify, and so do two parallels on the equator, since 0 equals
// −0.
bool cylinder(const double* values)
{
    return pe_near_equal(values[3], -values[4]);
}

// The latitude of the sine v of a (authalic) latitude: the equator and the
// poles exactly.
double latitude_of_sine(double v, double e2, const double* record)
{
    // Snapping comes before asin, which near ±1 magnifies rounding in v and beyond ±1 gives NaN.
    if (pe_near_zero(v))
        return 0.0;
    if (pe_near_equal(std::fabs(v), 1.0))
        return v < 0.0 ? -PE_PI2 : PE_PI2;
    const double beta = std::asin(v);
    return pe_is_sphere(e2) ? beta : pe_authalic_latitude_inverse(e2, beta, record);
}

// Runs the method's forward, without a block, on an outline of the cone
// with the central meridian at 0.
pe_horizon* projected(pe_horizon* outline, pe_point_hook forward, const double* spheroid, double* values)
{
    // Only the first part of the outline is projected, in place. A null outline passes through, so
    // callers need not check what the generator returned.
    if (outline != nullptr)
        forward(spheroid, values, outline[0].npoints, outline[0].points, nullptr, nullptr);
    return outline;
}

// The cone constant of Equidistant_Conic without a block (sphere or
// ellipsoid, in the meridian-arc form).
double equidistant_cone_constant(const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double lat1 = values[3];
    const double lat2 = values[4];
    // Equal parallels would make the quotient 0/0, so its limit sin φ1 is taken. Parallels of 30
    // and 60 degrees give (0.8660 − 0.5) / 0.5236 = 0.6991.
    if (pe_is_sphere(e2))
        return pe_near_equal(lat1, lat2) ? std::sin(lat1) : (std::cos(lat1) - std::cos(lat2)) / (lat2 - lat1);
    const double m1 = pe_meridian_arc(a, e2, lat1);
    const double m2 = pe_meridian_arc(a, e2, lat2);
    return pe_near_equal(m1, m2) ? std::sin(lat1) : (m_of(e2, lat1) - m_of(e2, lat2)) * a / (m2 - m1);
}

double albers_cone_constant(const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double lat1 = values[3];
    const double lat2 = values[4];
    if (pe_is_sphere(e2))
        return (std::sin(lat1) + std::sin(lat2)) / 2.0;
    // Twice the squared ratio of the authalic radius to a equals the q of the pole, so q1 and q2
    // match those of the block without a series record.
    const double r = pe_authalic_radius(a, e2) / a;
    const double q1 = 2.0 * r * r * std::sin(pe_authalic_latitude_e2(e2, lat1));
    const double q2 = 2.0 * r * r * std::sin(pe_authalic_latitude_e2(e2, lat2));
    if (pe_near_equal(q1, q2))
        return std::sin(lat1);
    const double m1 = m_of(e2, lat1);
    const double m2 = m_of(e2, lat2);
    return (m1 * m1 - m2 * m2) / (q2 - q1);
}

// Fills the central meridian, converted from radians by unit, and the flags for the kind of cone.
// The meridian is written first, so it has changed even when −1 is returned.
int cone_properties(pe_proj_properties* record, double unit, const double* values, double n)
{
    record->value = values[2] / unit;
    switch (pe_cone_case(values)) {
    case Pe_cone_case::symmetric:
        if (pe_at_pole(values[3]))
            return -1;
        record->flags = 0x1699;
        return 0;
    case Pe_cone_case::polar:
        record->flags = values[3] > 0.0 ? 0x16D6 : 0x166D;
        return 0;
    case Pe_cone_case::pole_parallel: {
        const double at_pole = pe_at_pole(values[3]) ? values[3] : values[4];
        // The whole map spans 2π·|n| around the apex, so above 0.5 it opens past a half turn: n =
        // 0.6 gives a fan of 216 degrees.
        const bool wide = std::fabs(n) > 0.5;
        if (at_pole > 0.0)
            record->flags = wide ? 0x1CD5 : 0x1ED5;
        else
            record->flags = wide ? 0x1C5D : 0x1E5D;
        return 0;
    }
    case Pe_cone_case::general:
        break;
    }
    record->flags = 0x1CDD;
    return 0;
}

// The latitude the equidistant cone's horizon stops short of its apex pole.
double equidistant_limit(const double* spheroid, const double* values)
{
    const double e2 = spheroid[1];
    const double lat1 = values[3];
    const double lat2 = values[4];
    double n = 0.0;
    double g = 0.0;
    // g is where the radius falls to zero: the distance from the apex to latitude φ is a·(g − φ).
    // Parallels of 30 and 60 degrees give n = 0.69906 and g = 1.76245, which lies beyond the pole
    // at 1.57080.
    if (pe_is_sphere(e2)) {
        n = equidistant_cone_constant(spheroid, values);
        g = std::cos(lat1) / n + lat1;
    } else {
        // Distance along the meridian is proportional to the rectifying latitude, so the ellipsoid
        // can use the sphere's formula with it; j rescales m from units of a to units of the
        // rectifying radius.
        const double mu1 = pe_rectifying_latitude_e2(e2, lat1);
        const double mu2 = pe_rectifying_latitude_e2(e2, lat2);
        const double j = PE_PI2 / pe_ellint_e_complete(e2);
        const double m1 = m_of(e2, lat1);
        n = pe_near_equal(lat1, lat2) ? std::sin(lat1) : (m1 - m_of(e2, lat2)) * j / (mu2 - mu1);
        g = m1 * j / n + mu1;
    }
    const double sign = n < 0.0 ? -1.0 : 1.0;
    // Outline points stand a quarter degree apart, and the chord between two of them dips towards
    // the apex by cos(n · eighth_degree). Dividing the pole's distance from the apex by that
    // cosine makes the middle of the chord touch the pole arc instead of crossing it. For
    // parallels of 30 and 60 degrees the limit is about 2.2e-7 radians short of the pole.
    return g + (sign * PE_PI2 - g) / std::cos(n * eighth_degree);
}

} // namespace

int pe_albers_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    if (refused(values))
        return -1;
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double lat0 = values[6];
    const double lat1 = values[3];
    const double lat2 = values[4];
    const bool sphere = pe_is_sphere(e2);
    const bool cylindrical = cylinder(values);
    const int count = sphere ? 6 : 25;
    double* d = pe_install_constants(block, count);
    if (d == nullptr)
        return -1;
    // Absolute values, so that parallels of 30 and −30 degrees give 30 and not 0.
    const double mean = (std::fabs(lat1) + std::fabs(lat2)) / 2.0;
    if (sphere) {
        const double n = (std::sin(lat1) + std::sin(lat2)) / 2.0;
        // Parallels that are not quite symmetric can still give a cone constant too small to
        // divide by, and they take the cylinder too. Slot 2 is not written here; forward and
        // inverse recognise the cylinder by its being near zero.
        if (cylindrical || pe_near_zero(n)) {
            d[3] = a * std::cos(mean);
            d[4] = a / std::cos(mean);
            d[5] = std::sin(lat0);
            return count;
        }
        // The radius at latitude φ is a·√(C − 2n·sin φ)/n. Parallels of 30 and 60 degrees give n =
        // 0.6830 and C = 0.75 + 0.6830 = 1.4330; an origin on the equator then gives ρ0 =
        // 1.7527·a. With n negative, ρ0 is negative too.
        const double c = std::cos(lat1) * std::cos(lat1) + 2.0 * n * std::sin(lat1);
        d[0] = a * std::sqrt(c - 2.0 * n * std::sin(lat0)) / n;
        d[1] = c;
        d[2] = n;
        return count;
    }
    const double* record = d + albers_record;
    // The record must be filled before q is called, because q reads it through the pointer above.
    pe_authalic_series(d + albers_record, 0, e2);
    const double qp = q_p(e2);
    if (!cylindrical) {
        auto q = [&](double lat) { return qp * std::sin(pe_authalic_latitude(e2, lat, record)); };
        const double q0 = q(lat0);
        const double q1 = q(lat1);
        const double q2 = q(lat2);
        double m1 = m_of(e2, lat1);
        double n = 0.0;
        if (pe_near_equal(q1, q2)) {
            n = std::sin(lat1);
        } else {
            double m2 = m_of(e2, lat2);
            // When m1 and m2 nearly cancel, both are recomputed from the sine alone. m1 is
            // replaced as well as m2, so that n and the constant c below rest on the same form.
            if (pe_near_equal(m1, m2)) {
                auto m = [e2](double lat) {
                    const double s = std::sin(lat);
                    return std::sqrt(1.0 - s * s) / std::sqrt(1.0 - e2 * s * s);
                };
                m1 = m(lat1);
                m2 = m(lat2);
            }
            n = (m1 * m1 - m2 * m2) / (q2 - q1);
        }
        // A cone constant near zero falls through to the cylinder below, as on the sphere.
        if (!pe_near_zero(n)) {
            const double c = m1 * m1 + n * q1;
            d[0] = a * std::sqrt(c - n * q0) / n;
            d[1] = c;
            d[2] = n;
            d[3] = qp;
            return count;
        }
    }
    const double rq = pe_authalic_radius(a, e2);
    const double mm = m_of(e2, mean);
    // The two scales multiply to Rq², the squared authalic radius, which is what keeps areas true:
    // whatever stretches x along the parallels shrinks y by the same factor.
    d[4] = a * mm;
    d[5] = rq * rq / (a * mm);
    d[6] = std::sin(pe_authalic_latitude(e2, lat0, record));
    return count;
}

int pe_albers_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0 || refused(values))
        return 0;
    const Pe_call_block block(doubles, pe_albers_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const double* record = d + albers_record;
    const double n = d[2];
    // Decided from the block and not from the parallels, because the constants also choose the
    // cylinder for a near-zero n that cylinder() would not report.
    const bool cylindrical = pe_near_zero(n);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(p[0] - values[2]);
        const double s = std::sin(sphere ? p[1] : pe_authalic_latitude(e2, p[1], record));
        if (cylindrical) {
            p[0] = dlon * (sphere ? d[3] : d[4]);
            p[1] = sphere ? (s - d[5]) * d[4] : (s - d[6]) * d[5];
            continue;
        }
        const double q = sphere ? 2.0 * s : d[3] * s;
        // For a southern cone n, rho and d[0] are all negative. The sign of rho cancels that of
        // theta in x, so east stays to the right, and y needs no separate case either.
        const double rho = a * std::sqrt(d[1] - n * q) / n;
        const double theta = n * dlon;
        p[0] = rho * std::sin(theta);
        p[1] = d[0] - rho * std::cos(theta);
    }
    return pe_count_finite(count, points);
}

int pe_albers_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0 || refused(values))
        return 0;
    const Pe_call_block block(doubles, pe_albers_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const double* record = d + albers_record;
    const double n = d[2];
    const bool cylindrical = pe_near_zero(n);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        double dlon = 0.0;
        double v = 0.0;
        if (cylindrical) {
            v = sphere ? p[1] / d[4] + d[5] : p[1] / d[5] + d[6];
            // A y above or below the map lands on the nearer pole instead of giving NaN.
            v = std::clamp(v, -1.0, 1.0);
            dlon = p[0] / (sphere ? d[3] : d[4]);
        } else {
            const double rho = pe_hypot(p[0], d[0] - p[1]);
            // Forward's radius is negative when n is, so both arguments change sign to recover the
            // same theta. Without this a southern cone would come back half a turn off.
            const double theta = n >= 0.0 ? std::atan2(p[0], d[0] - p[1]) : std::atan2(-p[0], p[1] - d[0]);
            // Only the square of k is used, so the unsigned rho serves both signs of n. In the
            // sphere example above, the point (0, 0) has k = 1.1971 and k² = C, giving v = 0, the
            // origin on the equator.
            const double k = rho * n / a;
            v = (d[1] - k * k) / n / (sphere ? 2.0 : d[3]);
            // Beyond the pole arc the point is the pole.
            v = std::clamp(v, -1.0, 1.0);
            dlon = theta / n;
        }
        p[1] = latitude_of_sine(v, e2, record);
        const double lon = pe_normalize_angle(dlon + values[2]);
        // Rounding residue around zero, and negative zero, come back as plain 0.
        p[0] = pe_near_zero(lon) ? 0.0 : lon;
    }
    return pe_count_finite(count, points);
}

pe_horizon* pe_albers_horizon_gcs(const double* spheroid, double* values)
{
    if (pe_cone_case(values) != Pe_cone_case::polar)
        return pe_horizon_world(spheroid, values);
    // In the polar case the envelope reaches a little over a full turn to either side of zero,
    // whatever the central meridian.
    const double edge = PE_2PI + 2e-7;
    const double corners[] = { -edge, -PE_PI2, edge, PE_PI2 };
    return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, 0, corners, 2);
}

pe_horizon* pe_albers_horizon_pcs(const double* spheroid, double* values)
{
    if (refused(values))
        return nullptr;
    // Overwrites the caller's array. projcs_horizon allows for this by reading the false origin
    // before it calls the hook.
    values[2] = 0.0;
    return projected(pe_horizon_conic(values), pe_albers_forward, spheroid, values);
}

int pe_albers_properties(
    pe_proj_properties* record, const pe_projcs*, const double* spheroid, double unit, double* values)
{
    return cone_properties(record, unit, values, albers_cone_constant(spheroid, values));
}

int pe_equidistant_conic_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double lat0 = values[6];
    const double lat1 = values[3];
    const double lat2 = values[4];
    const bool sphere = pe_is_sphere(e2);
    const bool cylindrical = cylinder(values);
    // Opposite parallels at the poles give the cylinder no width (every
    // conversion would divide by cos φ1 = 0).
    if (cylindrical && pe_at_pole(lat1))
        return -1;
    // The size follows the layout chosen: the constants of that layout, plus room for the
    // rectifying record on the ellipsoid.
    const int count = cylindrical ? (sphere ? 1 : 21) : (sphere ? 3 : 22);
    double* d = pe_install_constants(block, count);
    if (d == nullptr)
        return -1;
    if (cylindrical) {
        if (sphere) {
            d[0] = a * std::cos(lat1);
            return count;
        }
        // Radius of the sphere whose meridians are as long as the ellipsoid's: times π/2 it gives
        // the quarter meridian a·E.
        const double ar = pe_ellint_e_complete(e2) * a / PE_PI2;
        pe_rectifying_series(d + cylinder_record, 0, e2);
        d[0] = a * m_of(e2, lat1);
        d[1] = ar * pe_rectifying_latitude(e2, lat0, d + cylinder_record);
        d[2] = ar;
        return count;
    }
    if (sphere) {
        const double n = pe_near_equal(lat1, lat2) ? std::sin(lat1) : (std::cos(lat1) - std::cos(lat2)) / (lat2 - lat1);
        // Chosen so that the radius at φ1 is a·cos φ1/n, which makes that parallel's arc true to
        // length. For 30 and 60 degrees the radius is 1.2388·a at φ1 and 1.7624·a on the equator.
        const double g = std::cos(lat1) / n + lat1;
        d[0] = n;
        d[1] = g;
        d[2] = a * (g - lat0);
        return count;
    }
    const double ar = pe_ellint_e_complete(e2) * a / PE_PI2;
    const double* record = d + cone_record;
    pe_rectifying_series(d + cone_record, 0, e2);
    const double m0 = ar * pe_rectifying_latitude(e2, lat0, record);
    const double arc1 = ar * pe_rectifying_latitude(e2, lat1, record);
    const double arc2 = ar * pe_rectifying_latitude(e2, lat2, record);
    const double m1 = m_of(e2, lat1);
    const double n = pe_near_equal(arc1, arc2) ? std::sin(lat1) : (m1 - m_of(e2, lat2)) * a / (arc2 - arc1);
    // Here g holds an arc divided by a, not a latitude, so a·g minus a meridian arc is the radius.
    const double g = m1 / n + arc1 / a;
    d[0] = n;
    d[1] = g;
    d[2] = a * g - m0;
    d[3] = ar;
    return count;
}

int pe_equidistant_conic_forward(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_equidistant_conic_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    // Slot 0 is the cone constant in one layout and a radius in the other, so the block cannot
    // tell which it is. The same test as in the constants function must decide.
    const bool cylindrical = cylinder(values);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(p[0] - values[2]);
        if (cylindrical) {
            p[0] = dlon * d[0];
            p[1]
                = sphere ? a * (p[1] - values[6]) : d[2] * pe_rectifying_latitude(e2, p[1], d + cylinder_record) - d[1];
            continue;
        }
        const double rho
            = sphere ? a * (d[1] - p[1]) : a * d[1] - d[3] * pe_rectifying_latitude(e2, p[1], d + cone_record);
        const double theta = d[0] * dlon;
        p[0] = rho * std::sin(theta);
        p[1] = d[2] - rho * std::cos(theta);
    }
    return pe_count_finite(count, points);
}

int pe_equidistant_conic_inverse(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_equidistant_conic_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const bool cylindrical = cylinder(values);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        if (cylindrical) {
            p[1] = sphere ? p[1] / a + values[6]
                          : pe_rectifying_latitude_inverse(e2, (d[1] + p[1]) / d[2], d + cylinder_record);
            p[0] = pe_normalize_angle(p[0] / d[0] + values[2]);
            continue;
        }
        const double n = d[0];
        double rho = pe_hypot(p[0], d[2] - p[1]);
        // Latitude is linear in rho here, not quadratic as in Albers, so the sign that hypot drops
        // has to be put back before p[1] is computed.
        if (n < 0.0)
            rho = -rho;
        double theta = 0.0;
        // The apex has no direction; theta stays 0 and the point falls on the central meridian.
        if (!pe_near_equal(rho, 0.0))
            theta = n >= 0.0 ? std::atan2(p[0], d[2] - p[1]) : std::atan2(-p[0], p[1] - d[2]);
        p[1] = sphere ? d[1] - rho / a : pe_rectifying_latitude_inverse(e2, (a * d[1] - rho) / d[3], d + cone_record);
        p[0] = pe_normalize_angle(theta / n + values[2]);
    }
    return pe_count_finite(count, points);
}

pe_horizon* pe_equidistant_conic_horizon_gcs(const double* spheroid, double* values)
{
    const Pe_cone_case kind = pe_cone_case(values);
    if (kind == Pe_cone_case::polar) {
        const double edge = PE_2PI + seam;
        const double corners[] = { -edge, -PE_PI2, edge, PE_PI2 };
        return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, 0, corners, 2);
    }
    const double c = pe_normalize_angle(values[2]);
    // The map is cut along the meridian opposite the centre. A centre of 30 degrees gives −150 and
    // an envelope from −150 to 210; a centre of −30 gives 150 and, through the last branch below,
    // −210 to 150. A centre at ±180 puts the cut at 0 and the envelope runs from 0 to 360.
    const double opposite = c > 0.0 ? c - PE_PI : c + PE_PI;
    double west = opposite + seam;
    double east = opposite + PE_2PI - seam;
    int replicate = 3;
    if (std::fabs(opposite) <= seam) {
        replicate = 1;
    } else if (opposite > 0.0) {
        west = opposite - PE_2PI + seam;
        east = opposite - seam;
    }
    double south = -PE_PI2;
    double north = PE_PI2;
    // Only the general cone is trimmed, and only on the side of the parallel farther from the
    // equator: with 30 and 60 degrees the north edge drops to the limit and the south edge stays
    // at the pole. The other kinds keep both poles.
    if (kind == Pe_cone_case::general) {
        const double limit = equidistant_limit(spheroid, values);
        // A dominant parallel of exactly 0 counts as southern here.
        const double dominant = std::fabs(values[4]) < std::fabs(values[3]) ? values[3] : values[4];
        if (dominant > 0.0)
            north = limit;
        else
            south = limit;
    }
    const double corners[] = { west, south, east, north };
    return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, replicate, corners, 2);
}

pe_horizon* pe_equidistant_conic_horizon_pcs(const double* spheroid, double* values)
{
    pe_horizon* outline = nullptr;
    if (pe_cone_case(values) != Pe_cone_case::general) {
        outline = pe_horizon_conic(values);
    } else {
        const double o = pe_cone_side(values);
        const double far = -o * PE_PI2;
        const double limit = equidistant_limit(spheroid, values);
        const double edge = PE_PI - seam;
        std::vector<double> ring;
        // 2883 points: two runs of 1439 inner steps, their four ends and the closing repeat of the
        // first point.
        ring.reserve(2 * 2883);
        // The ring follows the far pole's edge, crosses to the limit latitude, returns along it
        // and closes. Multiplying the longitudes by o as well as the latitudes keeps the ring
        // turning the same way for o = 1 and o = −1.
        ring.insert(ring.end(), { o * edge, far });
        for (int k = 1; k <= 1439; ++k)
            ring.insert(ring.end(), { (PE_PI - k * quarter_degree) * o, far });
        ring.insert(ring.end(), { -o * edge, far, -o * edge, limit });
        for (int k = 1; k <= 1439; ++k)
            ring.insert(ring.end(), { (k * quarter_degree - PE_PI) * o, limit });
        ring.insert(ring.end(), { o * edge, limit, o * edge, far });
        outline = pe_horizon_single(PE_HORIZON_POLYGON, 1, 0, ring.data(), static_cast<int>(ring.size() / 2));
    }
    // The ring is already centred on longitude 0, so the forward must use a central meridian of 0
    // as well.
    values[2] = 0.0;
    return projected(outline, pe_equidistant_conic_forward, spheroid, values);
}

int pe_equidistant_conic_properties(
    pe_proj_properties* record, const pe_projcs*, const double* spheroid, double unit, double* values)
{
    return cone_properties(record, unit, values, equidistant_cone_constant(spheroid, values));
}

int pe_equidistant_conic_extent(const pe_projcs* projcs, double* min, double* max)
{
    pe_projcs* copy = pe_projcs_copy_with(projcs, 2, 0.0);
    if (copy == nullptr)
        return 0;
    double values[PE_PARM_MAX];
    double spheroid[2];
    pe_projcs_parameter_values(copy, values);
    pe_geogcs_ellipsoid(copy->geogcs, spheroid);
    double reach = PE_PI;
    if (!cylinder(values)) {
        const double n = std::fabs(equidistant_cone_constant(spheroid, values));
        // When the half fan n·π passes a quarter turn, x is greatest where theta is 90 degrees and
        // not at the map's edge. With n = 0.6991 that is at 2.247 radians, about 128.7 degrees,
        // from the centre. For smaller n the edge itself is widest and reach stays at π.
        if (n > 0.5)
            reach = PE_PI2 / n;
    }
    // Five longitudes along each pole: both edges, both places of greatest width and the centre.
    double points[] = { -PE_PI, PE_PI2, -reach, PE_PI2, 0.0, PE_PI2, reach, PE_PI2, PE_PI, PE_PI2, -PE_PI, -PE_PI2,
        -reach, -PE_PI2, 0.0, -PE_PI2, reach, -PE_PI2, PE_PI, -PE_PI2 };
    return pe_projcs_copy_envelope(copy, 10, points, min, max);
}

// The order of the two parallels does not matter: 30 and 60 equal 60 and 30. The comparison is
// exact, and a NaN in any compared slot makes the sets unequal.
int pe_unscaled_conic_equal(const double* a, const double* b)
{
    for (int i : { 0, 1, 2, 6 })
        if (!(a[i] == b[i]))
            return 0;
    const bool same = a[3] == b[3] && a[4] == b[4];
    const bool swapped = a[3] == b[4] && a[4] == b[3];
    return same || swapped ? 1 : 0;
}

int pe_unscaled_conic_parameters(pe_parameter** parameters)
{
    pe_store_parameter(parameters, 0, 100001);
    pe_store_parameter(parameters, 1, 100002);
    pe_store_parameter(parameters, 2, 100010);
    pe_store_parameter(parameters, 6, 100021);
    pe_store_parameter(parameters, 3, 100025);
    pe_store_parameter(parameters, 4, 100026);
    // The number of parameters stored above.
    return 6;
}
