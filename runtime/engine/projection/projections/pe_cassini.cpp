/*
 * Converts between geographic coordinates in radians and projected plane coordinates, and
 * describes where that conversion holds. The constants slot fills a block with the meridian-arc
 * data that forward and inverse read; both build a temporary block when handed none, and a sphere
 * needs none at all. Conversions work in place on longitude/latitude or x/y pairs. The horizon and
 * extent slots choose the region by the same sphere test, and the planar ellipsoid horizon is made
 * by running the forward conversion over a geographic outline.
 */
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_elliptic_integrals.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>
#include <vector>

// Cassini-Soldner: the transverse equidistant cylindrical, by Snyder's series
// on the ellipsoid and in closed form on the sphere, both coordinates scaled
// by the scale factor. The inverse series is not the exact inverse of the
// forward one; beyond the 45° lune both lose accuracy.

namespace {

// A tenth of a degree in radians, so 1800 steps span π from pole to pole.
constexpr double tenth = 0.0017453292519943296;
// Block layout: slot 0 holds the origin's rectifying latitude, slot 1 the rectifying radius, and
// the series coefficients start at slot 2, leaving them 18 of the 20 slots.
constexpr int cassini_ellipsoid_count = 20;
constexpr int at_mu0 = 0;
constexpr int cassini_at_radius = 1;
constexpr int cassini_at_rectifying = 2;

// The sphere's trigonometry is exact where the formulas divide by it: a
// cosine at ±π/2 and a sine at ±π are 0 only when the angle lies within
// 2e-16 of them (the engine tolerance alone would be too wide here).
double cos_snapped(double x)
{
    const double m = std::fabs(x);
    // Adjacent doubles near π/2 are about 2.2e-16 apart, so the second test accepts just PE_PI2
    // itself. Its computed cosine would be about 6e-17, not 0.
    if (pe_near_equal(m, PE_PI2) && std::fabs(PE_PI2 - m) < 2e-16)
        return 0.0;
    return std::cos(x);
}

double sin_snapped(double x)
{
    const double m = std::fabs(x);
    if (pe_near_equal(m, PE_PI) && std::fabs(PE_PI - m) < 2e-16)
        return 0.0;
    return std::sin(x);
}

} // namespace

// Returns the number of constants installed, 0 for a sphere, which uses closed formulas instead,
// or -1 when the block cannot be had.
int pe_cassini_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double e2 = spheroid[1];
    if (pe_is_sphere(e2))
        return 0;
    double* d = pe_install_constants(block, cassini_ellipsoid_count);
    if (d == nullptr)
        return -1;
    // The series has to be filled first, because the next line evaluates it at the latitude of
    // origin.
    pe_rectifying_series(d + cassini_at_rectifying, 0, e2);
    d[at_mu0] = pe_rectifying_latitude(e2, values[6], d + cassini_at_rectifying);
    // The quarter meridian, a times the complete elliptic integral, divided by π/2. Multiplying
    // this radius by a rectifying latitude gives the meridian arc from the equator; at π/2 it
    // returns the whole quarter meridian.
    d[cassini_at_radius] = spheroid[0] * pe_ellint_e_complete(e2) / PE_PI2;
    return cassini_ellipsoid_count;
}

int pe_cassini_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    // Uses the caller's constants if given, otherwise builds them once for the whole batch. On
    // failure the points stay untouched and 0 is returned.
    const Pe_call_block block(doubles, pe_cassini_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double k0 = values[5];
    const double lat0 = values[6];
    const bool sphere = pe_is_sphere(e2) || d == nullptr;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        // Normalizing takes the short way round: with a central meridian of 170°, longitude -170°
        // gives -340°, which becomes 20°.
        const double dlon = pe_normalize_angle(p[0] - values[2]);
        // Pulled off the pole so that the tangent below stays finite.
        const double phi = pe_at_pole(p[1]) ? (p[1] < 0.0 ? -PE_POLE_CLAMP : PE_POLE_CLAMP) : p[1];
        if (sphere) {
            const double c = cos_snapped(dlon);
            const double s = sin_snapped(dlon);
            // At latitude 0 and 90° from the central meridian, x is k0·a·π/2 and both atan2
            // arguments are 0, so y is -k0·a·lat0.
            p[0] = k0 * a * std::asin(std::cos(phi) * s);
            p[1] = k0 * a * (std::atan2(std::tan(phi), c) - lat0);
            continue;
        }
        const double sin_phi = std::sin(phi);
        const double cos_phi = std::cos(phi);
        const double tan_phi = std::tan(phi);
        const double n = a / std::sqrt(1.0 - e2 * sin_phi * sin_phi);
        const double big_a = dlon * cos_phi;
        const double t = tan_phi * tan_phi;
        const double c = e2 * cos_phi * cos_phi / (1.0 - e2);
        const double mu = pe_rectifying_latitude(e2, phi, d + cassini_at_rectifying);
        const double a2 = big_a * big_a;
        // Both coordinates were read into locals above, so overwriting the pair here is harmless.
        // On the central meridian big_a is 0, leaving x = 0 and y as the scaled meridian arc from
        // lat0.
        p[0] = k0 * n * (big_a - t * a2 * big_a / 6.0 - (8.0 - t + 8.0 * c) * t * a2 * a2 * big_a / 120.0);
        p[1] = k0
            * (d[cassini_at_radius] * (mu - d[at_mu0])
                + n * tan_phi * (a2 / 2.0 + (5.0 - t + 6.0 * c) * a2 * a2 / 24.0));
    }
    return count;
}

int pe_cassini_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_cassini_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double lon0 = values[2];
    const double k0 = values[5];
    const double lat0 = values[6];
    const bool sphere = pe_is_sphere(e2) || d == nullptr;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        if (sphere) {
            const double dd = p[1] / (k0 * a) + lat0;
            const double q = p[0] / (k0 * a);
            double cos_q = std::cos(q);
            double tan_q = std::tan(q);
            // At |q| = π/2 the tangent may come out with either sign. A huge value with the sign
            // of q keeps the longitude on the correct side: q = π/2 with dd = 0 yields lon0 + π/2
            // at latitude 0.
            if (pe_near_equal(std::fabs(q), PE_PI2)) {
                cos_q = 0.0;
                tan_q = q < 0.0 ? -1e100 : 1e100;
            }
            p[1] = std::asin(cos_q * sin_snapped(dd));
            p[0] = pe_normalize_angle(lon0 + std::atan2(tan_q, cos_snapped(dd)));
            continue;
        }
        // The footpoint latitude: the one on the central meridian with the same y. For y = 0 the
        // argument is the stored origin value, which leads back to lat0.
        const double phi1 = pe_rectifying_latitude_inverse(
            e2, p[1] / (k0 * d[cassini_at_radius]) + d[at_mu0], d + cassini_at_rectifying);
        const double s1 = std::sin(phi1);
        const double w1 = std::sqrt(1.0 - e2 * s1 * s1);
        // n1 and r1 are the radii of curvature at the footpoint, across and along the meridian.
        // The series below corrects latitude and longitude for the distance big_d from the central
        // meridian; at x = 0 both corrections vanish.
        const double n1 = a / w1;
        const double r1 = (1.0 - e2) * a / (w1 * w1 * w1);
        const double tan1 = std::tan(phi1);
        const double t1 = tan1 * tan1;
        const double big_d = p[0] / (k0 * n1);
        const double d2 = big_d * big_d;
        p[1] = phi1 - (n1 * tan1 / r1) * (d2 / 2.0 - (1.0 + 3.0 * t1) * d2 * d2 / 24.0);
        p[0] = pe_normalize_angle(
            lon0 + (big_d - t1 * d2 * big_d / 3.0 + (1.0 + 3.0 * t1) * t1 * d2 * d2 * big_d / 15.0) / std::cos(phi1));
    }
    return count;
}

pe_horizon* pe_cassini_horizon_gcs(const double* spheroid, double* values)
{
    const double lon0 = pe_normalize_angle(values[2]);
    if (pe_is_sphere(spheroid[1])) {
        // The thin strip along the far half of the equator, between the two
        // points where the sphere's formulas are singular.
        const double d = (lon0 >= 0.0 ? lon0 - 270.0 * PE_DEGREE : lon0 + 90.0 * PE_DEGREE) - 2e-7;
        const double e = (lon0 >= 0.0 ? lon0 - 90.0 * PE_DEGREE : lon0 + 270.0 * PE_DEGREE) + 2e-7;
        const double ring[] = { d, -2e-7, d, 2e-7, e, 2e-7, e, -2e-7, d, -2e-7 };
        // The replicate code follows the ring's side of longitude 0: 2 when it lies west, 1 when
        // east, 3 when it reaches both. For lon0 = 0 the ring runs from about -270° to -90°, hence
        // 2.
        int replicate = 3;
        if (lon0 >= 0.0 && lon0 < PE_PI2)
            replicate = 2;
        else if (lon0 < 0.0 && lon0 > -PE_PI2)
            replicate = 1;
        return pe_horizon_single(PE_HORIZON_POLYGON, 0, replicate, ring, 5);
    }
    const double quarter = PE_PI / 4.0;
    const double corners[] = { lon0 - quarter, -PE_PI2, lon0 + quarter, PE_PI2 };
    // The same codes for the lune: lon0 = 60° covers 15° to 105°, all east, giving 1, while lon0 =
    // 30° covers -15° to 75° and gives 3.
    const int replicate = std::fabs(lon0) <= quarter ? 3 : (lon0 > quarter ? 1 : 2);
    return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, replicate, corners, 2);
}

pe_horizon* pe_cassini_horizon_pcs(const double* spheroid, double* values)
{
    const double a = spheroid[0];
    const double k0 = values[5];
    const double lat0 = values[6];
    if (pe_is_sphere(spheroid[1])) {
        // These are the limits of the spherical formulas: asin stays within ±π/2 and atan2 within
        // ±π, the latter shifted by lat0.
        const double corners[]
            = { -PE_PI2 * a * k0, (-PE_PI - lat0) * a * k0, PE_PI2 * a * k0, (PE_PI - lat0) * a * k0 };
        return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, 0, corners, 2);
    }
    const double half = 45.0 * PE_DEGREE;
    std::vector<double> ring;
    ring.reserve(2 * 3601);
    // Runs from the north pole down the 45° meridian, then up the -45° one and back to the start:
    // 3601 points. The meridians project to curves, so the dense steps let straight edges follow
    // them.
    ring.insert(ring.end(), { 0.0, PE_PI2 });
    for (int k = 1; k <= 1799; ++k)
        ring.insert(ring.end(), { half, PE_PI2 - k * tenth });
    ring.insert(ring.end(), { 0.0, -PE_PI2 });
    for (int k = 1; k <= 1799; ++k)
        ring.insert(ring.end(), { -half, -PE_PI2 + k * tenth });
    ring.insert(ring.end(), { 0.0, PE_PI2 });
    pe_horizon* horizon = pe_horizon_single(PE_HORIZON_POLYGON, 1, 0, ring.data(), static_cast<int>(ring.size() / 2));
    if (horizon == nullptr)
        return nullptr;
    // The ring holds longitudes relative to the central meridian, so that meridian must be 0
    // before projecting. This writes to the caller's array, which keeps the 0 afterwards.
    values[2] = 0.0;
    pe_cassini_forward(spheroid, values, horizon[0].npoints, horizon[0].points, nullptr, nullptr);
    return horizon;
}

int pe_cassini_properties(
    pe_proj_properties* record, const pe_projcs*, const double* spheroid, double unit, double* values)
{
    record->value = values[2] / unit;
    unsigned flags = record->flags;
    // The two groups of bits exclude each other, so a record filled earlier for the other shape is
    // corrected. Starting from 0, a sphere ends with 0x1666 and an ellipsoid with 0x1255.
    if (pe_is_sphere(spheroid[1]))
        flags = (flags & ~0x11u) | 0x422u;
    else
        flags = (flags & ~0x422u) | 0x11u;
    record->flags = (flags & ~0x88u) | 0x1244u;
    return 0;
}

int pe_cassini_extent(const pe_projcs* projcs, double* min, double* max)
{
    pe_projcs* copy = pe_projcs_copy_with(projcs, 2, 0.0);
    if (copy == nullptr)
        return 0;
    double spheroid[2];
    pe_geogcs_ellipsoid(copy->geogcs, spheroid);
    // Points where the coordinates peak. On the sphere, ±90° on the equator give the x limits;
    // longitude 180° gives the top at latitude 0 and, just south of it at -2e-10, the bottom,
    // since atan2 jumps from π to almost -π there.
    double sphere_points[] = { PE_PI2, 0.0, PE_PI, 0.0, -PE_PI2, 0.0, PE_PI, -2e-10 };
    double ellipsoid_points[] = { PE_PI / 4.0, 0.0, 0.0, PE_PI2, -PE_PI / 4.0, 0.0, 0.0, -PE_PI2 };
    return pe_projcs_copy_envelope(copy, 4, pe_is_sphere(spheroid[1]) ? sphere_points : ellipsoid_points, min, max);
}
