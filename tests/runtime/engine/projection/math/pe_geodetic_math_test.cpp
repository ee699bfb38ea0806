/*
 * Checks the scalar building blocks of the projection engine against closed-form values, known
 * constants and a second implementation: closeness tests, angle reduction, ellipsoid conversions,
 * elliptic integrals, root finding and plane geometry. The tests share constants and a degree
 * converter but no mutable state, so they can run in any order. Most pass literal inputs straight
 * to one function; the geocentric comparison instead feeds pseudo-random points both to the engine
 * and to bowring_by_angles. Exact comparisons mark results that must hold bit for bit, and the
 * tolerances elsewhere state how much rounding is accepted.
 */
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_elliptic_integrals.h"
#include "projection/math/pe_numeric.h"
#include "projection/math/pe_plane_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pe_geodetic_math_test {

constexpr double wgs84_a = 6378137.0;
constexpr double wgs84_e2 = 0.0066943799901413165;
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

double radians(double degrees)
{
    return degrees * PE_PI / 180.0;
}

TEST(Pe_closeness, tolerance_grows_with_the_mean_magnitude)
{
    struct Case
    {
        double a;
        double b;
        bool near;
    };
    // The tolerance under test is (1 + mean magnitude)·2^-48. A power of two keeps the offsets
    // around 1 exact. Near 1000 neighbouring doubles are 32 units apart, so 900 units is stored as
    // 896 and 1200 as 1184 or 1216, still on the intended sides of 1001.
    const double unit = std::ldexp(1.0, -48);
    const Case cases[] = {
        { 0.0, unit, true },
        { 0.0, 2.0 * unit, false },
        { 1.0, 1.0 + 1.5 * unit, true }, // tolerance (1 + 1)·2^-48 = 2·2^-48
        { 1.0, 1.0 + 2.5 * unit, false },
        { 1000.0, 1000.0 + 900.0 * unit, true }, // tolerance 1001·2^-48
        { 1000.0, 1000.0 + 1200.0 * unit, false },
        { -5.0, -5.0, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pe_near_equal(c.a, c.b), c.near) << c.a << " " << c.b;
        EXPECT_EQ(pe_near(c.a, c.b), c.near) << c.a << " " << c.b;
    }
    EXPECT_TRUE(pe_near_zero(unit));
    EXPECT_FALSE(pe_near_zero(2.0 * unit));
}

// Both -π and π are accepted as already reduced, so the range is closed and the two ends stay
// distinct values.
TEST(Pe_angles, reduction_keeps_both_ends_and_uses_one_correction)
{
    EXPECT_EQ(pe_normalize_angle(-PE_PI), -PE_PI);
    EXPECT_EQ(pe_normalize_angle(PE_PI), PE_PI);
    EXPECT_NEAR(pe_normalize_angle(3.0 * PE_PI), PE_PI, 1e-15);
    EXPECT_NEAR(pe_normalize_angle(1.5 * PE_PI), -0.5 * PE_PI, 1e-15);
    EXPECT_NEAR(pe_normalize_angle(-1.5 * PE_PI), 0.5 * PE_PI, 1e-15);
    // The second argument is the reference, and the result is the equivalent angle within half a
    // turn of it: -179° seen from 179° becomes 181°. A difference of exactly half a turn, as on
    // the next line, leaves 10° alone instead of moving it to -350°.
    EXPECT_NEAR(pe_normalize_angle_near(radians(-179.0), radians(179.0)), radians(181.0), 1e-14);
    EXPECT_NEAR(pe_normalize_angle_near(radians(10.0), radians(-170.0)), radians(10.0), 1e-14);
}

TEST(Pe_angles, sine_and_cosine_are_exact_at_quadrants)
{
    // Offsets of 3e-15 lie inside the closeness tolerance, so the functions must snap to the
    // quadrant. A plain cosine at π/2 + 3e-15 would give about -3e-15 instead of the exact 0
    // demanded here.
    const double offsets[] = { 0.0, 3e-15, -3e-15 };
    for (double d : offsets) {
        EXPECT_EQ(pe_cos_exact(PE_PI2 + d), 0.0) << d;
        EXPECT_EQ(pe_cos_exact(-PE_PI2 + d), 0.0) << d;
        EXPECT_EQ(pe_cos_exact(PE_PI + d), -1.0) << d;
        EXPECT_EQ(pe_sin_exact(PE_PI + d), 0.0) << d;
        EXPECT_EQ(pe_sin_exact(-PE_PI2 + d), -1.0) << d;
        EXPECT_EQ(pe_sin_exact(PE_PI2 + d), 1.0) << d;
    }
    EXPECT_EQ(pe_sin_exact(0.0), 0.0);
    EXPECT_DOUBLE_EQ(pe_sin_exact(0.5), std::sin(0.5));
    EXPECT_DOUBLE_EQ(pe_cos_exact(-2.0), std::cos(2.0));
    EXPECT_NE(std::cos(PE_PI2), 0.0); // what the exact forms exist for
}

TEST(Pe_ellipsoid, reduced_latitude_is_exact_at_the_pole_and_folds_beyond_it)
{
    EXPECT_EQ(pe_reduced_latitude(wgs84_e2, PE_PI2), PE_PI2);
    EXPECT_EQ(pe_reduced_latitude(wgs84_e2, -PE_PI2), -PE_PI2);
    // Beyond the pole the latitude folds back, so 100° must give the value for 80°. A bare
    // atan(√(1 - e2)·tan φ) would give about -80°, because the tangent changes sign at the pole.
    EXPECT_NEAR(pe_reduced_latitude(wgs84_e2, radians(100.0)), pe_reduced_latitude(wgs84_e2, radians(80.0)), 1e-15);
    // With tan 45° = 1 the defining relation tan β = √(1 - e2)·tan φ reduces to this arc tangent.
    EXPECT_NEAR(pe_reduced_latitude(wgs84_e2, radians(45.0)), std::atan(std::sqrt(1.0 - wgs84_e2)), 1e-15);
    const double psi = pe_geocentric_latitude(wgs84_e2, radians(40.0));
    EXPECT_NEAR(pe_geocentric_latitude_inverse(wgs84_e2, psi), radians(40.0), 1e-15);
}

TEST(Pe_ellipsoid, geocentric_coordinates_round_trip)
{
    struct Case
    {
        double lat;
        double lon;
        double h;
    };
    const Case cases[] = { { 0.0, 0.0, 0.0 }, { 45.0, 10.0, 1000.0 }, { -33.5, -120.25, -50.0 }, { 89.999, 179.0, 5.0 },
        { -60.0, 180.0, 20000.0 } };
    for (const Case& c : cases) {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        pe_geodetic_to_geocentric(wgs84_a, wgs84_e2, radians(c.lat), radians(c.lon), c.h, &x, &y, &z);
        double lat = 0.0;
        double lon = 0.0;
        double h = 0.0;
        pe_geocentric_to_geodetic(wgs84_a, wgs84_e2, x, y, z, &lat, &lon, &h);
        // An angle error of 1e-12 rad is about 6 micrometres on the ground at this radius.
        EXPECT_NEAR(lat, radians(c.lat), 1e-12) << c.lat;
        // The difference goes through the reduction because a point on the 180° meridian may come
        // back as either +180° or -180°; a full turn between them then counts as zero.
        EXPECT_NEAR(std::fabs(pe_normalize_angle(lon - radians(c.lon))), 0.0, 1e-12) << c.lon;
        EXPECT_NEAR(h, c.h, 1e-6) << c.lat;
    }
    double x = 1.0;
    double z = 1.0;
    // The y output is optional, so a null pointer must be tolerated while x and z are still
    // written. Both start at 1.0 so that an untouched output would show.
    pe_geodetic_to_geocentric(wgs84_a, wgs84_e2, PE_PI2, 0.3, 0.0, &x, nullptr, &z);
    // The plain cosine is intended in this expectation: cos(PE_PI2) is about 6e-17, so x is about
    // 3.7e-10 m and not zero. Switching the conversion to the exact cosine would break this
    // equality.
    EXPECT_EQ(x, std::cos(PE_PI2) * wgs84_a / std::sqrt(1.0 - wgs84_e2) * std::cos(0.3));
    EXPECT_EQ(z, wgs84_a / std::sqrt(1.0 - wgs84_e2) * (1.0 - wgs84_e2));
}

// Bowring's two passes written with an arc tangent and exact sine and cosine
// for every angle, as the method is stated; the engine works on tangents.
void bowring_by_angles(double a, double e2, double x, double y, double z, double* lat, double* lon, double* h)
{
    const double p = std::hypot(x, y);
    const double b = a * std::sqrt(1.0 - e2);
    // This is the second eccentricity squared times b, the factor of sin³u in Bowring's formula.
    const double ep = b * e2 / (1.0 - e2);
    // One pass takes a reduced latitude u and returns the geodetic latitude from tan φ = (z +
    // ep·sin³u) / (p - a·e2·cos³u).
    const auto pass = [&](double u) {
        const double su = pe_sin_exact(u);
        const double cu = pe_cos_exact(u);
        double phi = std::atan2(ep * su * su * su + z, p - a * e2 * cu * cu * cu);
        // Close to the axis or deep inside the body the denominator can turn negative, and atan2
        // then answers beyond ±90°. The fold mirrors it about the pole on the same side: 100°
        // becomes 80° and -100° becomes -80°.
        if (std::fabs(phi) > PE_PI2)
            phi = (phi < 0.0 ? -PE_PI : PE_PI) - phi;
        return phi;
    };
    // The starting value is tan u = a·z / (b·p), which is exact for points on the surface. Using
    // atan2 also covers p = 0.
    const double lat0 = pass(std::atan2(a * z, p * b));
    *lat = pass(std::atan(b / a * std::tan(lat0)));
    *lon = std::atan2(y, x);
    // The reduced latitude is taken again from the final latitude, so (a·cos u, b·sin u) is the
    // matching surface point. The height is the offset from that point projected on the normal,
    // which stays usable at the poles, where p / cos φ would not.
    const double u = std::atan(b / a * std::tan(*lat));
    *h = (p - a * pe_cos_exact(u)) * pe_cos_exact(*lat) + (z - b * pe_sin_exact(u)) * pe_sin_exact(*lat);
}

TEST(Pe_ellipsoid, geocentric_to_geodetic_agrees_with_the_passes_taken_by_angles)
{
    // Spheroids from a sphere to a strongly flattened one; points near the
    // surface, halfway to the centre, far out, beside the polar axis and in the
    // equatorial plane, where the folds and the exact quadrants matter.
    const double spheroids[][2]
        = { { 1.0, 0.0 }, { wgs84_a, wgs84_e2 }, { 6378206.4, 0.006768657997291094 }, { 1000.0, 0.3 } };
    // A fixed seed makes every run test the same points. Unsigned arithmetic wraps by definition,
    // and the top 24 bits divided by 2^24 give a value from 0 up to but not including 1.
    unsigned state = 88;
    const auto uniform = [&state]() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    };
    for (const auto& spheroid : spheroids) {
        const double a = spheroid[0];
        const double e2 = spheroid[1];
        for (int i = 0; i < 20000; ++i) {
            const double lat = (uniform() - 0.5) * PE_PI;
            const double lon = (uniform() - 0.5) * 2.0 * PE_PI;
            const double scales[] = { 1.0, 0.9, 0.5, 3.0, 100.0 };
            // The scale picks the region: 1.0 gives h = 0, 0.5 gives depths down to a/2, and 100.0
            // gives heights up to 99·a.
            const double h = a * (scales[i % 5] - 1.0) * uniform();
            double x;
            double y;
            double z;
            pe_geodetic_to_geocentric(a, e2, lat, lon, h, &x, &y, &z);
            // Every 7th point is pressed into the equatorial plane and every 11th moved next to
            // the axis; multiples of 77 get both and land almost at the centre. After that lat,
            // lon and h no longer describe the point, so the two methods are compared with each
            // other and not with these inputs.
            if (i % 7 == 0)
                z = 0.0;
            if (i % 11 == 0)
                x = y = a * 1e-9;
            double lat_angles;
            double lon_angles;
            double h_angles;
            bowring_by_angles(a, e2, x, y, z, &lat_angles, &lon_angles, &h_angles);
            double lat_tangents;
            double lon_tangents;
            double h_tangents;
            pe_geocentric_to_geodetic(a, e2, x, y, z, &lat_tangents, &lon_tangents, &h_tangents);
            // ASSERT ends the test at the first mismatch, which keeps a broken formula from
            // reporting tens of thousands of points.
            ASSERT_NEAR(lat_tangents, lat_angles, 2e-15)
                << a << " " << e2 << " " << x << " " << y << " " << z << " h " << h;
            ASSERT_EQ(lon_tangents, lon_angles);
            // The height tolerance scales with a + |h| because the spheroids range from a unit
            // sphere to Earth size and the heights reach 99 radii.
            ASSERT_NEAR(h_tangents, h_angles, (a + std::fabs(h_angles)) * 1e-15) << a << ' ' << z;
        }
    }
}

TEST(Pe_ellipsoid, geocentric_on_the_polar_axis)
{
    const double b = wgs84_a * std::sqrt(1.0 - wgs84_e2);
    struct Case
    {
        double z;
        double lat;
    };
    // On the axis the sign of z picks the pole, and the centre counts as north. Height is |z| - b
    // there: 6400000 gives about 43247.7 m, and the centre gives -b. Longitude starts at 1.0 so
    // that the required 0 must really be written.
    const Case cases[] = { { 6400000.0, PE_PI2 }, { -6300000.0, -PE_PI2 }, { 0.0, PE_PI2 } };
    for (const Case& c : cases) {
        double lat = 0.0;
        double lon = 1.0;
        double h = 0.0;
        pe_geocentric_to_geodetic(wgs84_a, wgs84_e2, 0.0, 0.0, c.z, &lat, &lon, &h);
        EXPECT_EQ(lon, 0.0);
        EXPECT_EQ(lat, c.lat);
        EXPECT_EQ(h, std::fabs(c.z) - b);
    }
}

TEST(Pe_ellipsoid, meridian_arc_reaches_the_quarter_meridian_on_both_sides_of_the_series_threshold)
{
    // The values lie on both sides of PE_SERIES_E2, so the series and the form used from the
    // threshold upwards must each reach their own quarter meridian.
    const double e2s[] = { 0.0, wgs84_e2, 0.006884661117170035, PE_SERIES_E2, 0.02, 0.3 };
    for (double e2 : e2s) {
        const double q = pe_quarter_meridian(wgs84_a, e2);
        // Doubles near 1e7 are about 1.9e-9 apart, so 1e-8 m leaves room for roughly five rounding
        // steps.
        EXPECT_NEAR(pe_meridian_arc(wgs84_a, e2, PE_PI2), q, 1e-8) << e2;
        EXPECT_NEAR(pe_meridian_arc(wgs84_a, e2, -PE_PI2), -q, 1e-8) << e2;
        EXPECT_EQ(pe_meridian_arc(wgs84_a, e2, 0.0), 0.0);
    }
    // The two forms meet at the threshold.
    EXPECT_NEAR(pe_quarter_meridian(wgs84_a, 0.006884661117170035), pe_quarter_meridian(wgs84_a, PE_SERIES_E2), 1e-6);
    EXPECT_NEAR(pe_meridian_arc(wgs84_a, 0.006884661117170035, 0.7), pe_meridian_arc(wgs84_a, PE_SERIES_E2, 0.7), 1e-6);
    EXPECT_NEAR(pe_quarter_meridian(wgs84_a, wgs84_e2), 10001965.729312723, 1e-6);
    // Doubles next to π/2 are 2.2e-16 apart, so this tolerance amounts to exact equality.
    EXPECT_NEAR(pe_quarter_meridian(1.0, 0.0), PE_PI2, 1e-16);
}

TEST(Pe_ellipsoid, authalic_radius)
{
    EXPECT_EQ(pe_authalic_radius(wgs84_a, 0.0), wgs84_a);
    EXPECT_NEAR(pe_authalic_radius(wgs84_a, wgs84_e2), 6371007.180918476, 1e-6);
}

TEST(Pe_elliptic_integrals, complete_and_incomplete_second_kind)
{
    EXPECT_NEAR(pe_ellint_e_complete(0.0), PE_PI2, 1e-15);
    EXPECT_EQ(pe_ellint_e_complete(1.0), 1.0);
    EXPECT_EQ(pe_ellint_e_complete(1.0 + 1e-16), 1.0);
    EXPECT_TRUE(std::isnan(pe_ellint_e_complete(1.5)));
    EXPECT_NEAR(pe_ellint_e_complete(0.5), 1.3506438810476755, 1e-15);
    const double ms[] = { 0.0, 0.3, wgs84_e2, 0.9 };
    // Oddness must hold exactly, even for angles past π/2 and past a full turn (7.0), where the
    // integral has to be continued over whole half periods. Each half turn adds 2·E(m), which the
    // check at π confirms.
    for (double m : ms) {
        for (double phi : { 0.3, 1.2, 2.5, 4.0, 7.0 })
            EXPECT_EQ(pe_ellint_e(-phi, m), -pe_ellint_e(phi, m)) << m << " " << phi;
        EXPECT_NEAR(pe_ellint_e(PE_PI, m), 2.0 * pe_ellint_e_complete(m), 1e-14) << m;
        EXPECT_NEAR(pe_ellint_e(PE_PI2, m), pe_ellint_e_complete(m), 1e-14) << m;
    }
    EXPECT_NEAR(pe_ellint_e(0.5, 0.0), 0.5, 1e-15);
    EXPECT_NEAR(pe_ellint_e(1.0, 0.5), 0.9273298836244401, 1e-14);
    // A zero angle gives 0 even for m = 2, while the same m gives NaN at 0.5.
    EXPECT_EQ(pe_ellint_e(0.0, 2.0), 0.0);
    EXPECT_TRUE(std::isnan(pe_ellint_e(0.5, 2.0)));
    // These reference numbers carry 13 decimals, which is what sets the 1e-13 tolerance.
    EXPECT_NEAR(pe_ellint_rf(1.0, 2.0, 0.0), 1.3110287771461, 1e-13);
    EXPECT_NEAR(pe_ellint_rd(0.0, 2.0, 1.0), 1.7972103521034, 1e-13);
}

// Arguments outside the integrals' domain used to keep the duplication loop
// running for ever; now they give NaN at once or after a bounded number of
// passes.
TEST(Pe_elliptic_integrals, arguments_outside_the_domain_give_nan_instead_of_hanging)
{
    // The rows cover a negative, a NaN and an infinite argument, and two or three zeros at once,
    // where the integrals diverge. A single zero is allowed, as the RF check at the end of this
    // test shows.
    const double bad[][3] = { { -1.0, 1.0, 1.0 }, { 1.0, nan, 1.0 }, { 1.0, 1.0, inf }, { 0.0, 0.0, 1.0 },
        { 0.0, 0.0, 0.0 }, { -inf, 2.0, 3.0 } };
    for (const auto& args : bad) {
        EXPECT_TRUE(std::isnan(pe_ellint_rf(args[0], args[1], args[2]))) << args[0] << " " << args[1];
        EXPECT_TRUE(std::isnan(pe_ellint_rd(args[0], args[1], args[2]))) << args[0] << " " << args[1];
    }
    EXPECT_TRUE(std::isnan(pe_ellint_e_complete(nan)));
    EXPECT_TRUE(std::isnan(pe_ellint_e_complete(-inf)));
    EXPECT_TRUE(std::isnan(pe_ellint_e(inf, 0.5)));
    EXPECT_TRUE(std::isnan(pe_ellint_e(nan, 0.5)));
    EXPECT_TRUE(std::isnan(pe_ellint_e(0.5, nan)));
    // Disparate finite arguments still settle.
    EXPECT_TRUE(std::isfinite(pe_ellint_rf(0.0, 1e-300, 1e300)));
    // Finiteness is all that can be asked: RD falls off roughly as z^-1.5, so for z = 1e300 the
    // true value lies below the double range and 0 is acceptable.
    EXPECT_TRUE(std::isfinite(pe_ellint_rd(1e-300, 1.0, 1e300)));
}

TEST(Pe_elliptic_integrals, agm_sequence)
{
    double a[50] = { 2.0 };
    double b[50] = { 2.0 };
    double c[50] = {};
    // Equal starting values still take one step, so the returned index is 1 and a[1] is filled.
    EXPECT_EQ(pe_agm_sequence(a, b, c), 1);
    EXPECT_EQ(a[1], 2.0);
    a[0] = 1.0;
    b[0] = std::sqrt(0.5);
    // The caller owns c[0]; the marker shows that the sequence leaves it untouched.
    c[0] = -7.0;
    const int n = pe_agm_sequence(a, b, c);
    EXPECT_GT(n, 1);
    EXPECT_LT(n, 10);
    EXPECT_EQ(c[0], -7.0);
    // The returned n indexes the last filled term, where a has converged to the
    // arithmetic-geometric mean of 1 and √½.
    EXPECT_NEAR(a[n], 0.8472130847939790, 1e-15); // Gauss's constant times one
}

double cosine_minus_x(double x, void*)
{
    return std::cos(x) - x;
}

double shifted_sine(double x, void* ctx)
{
    // ctx must point to a live double, since it is read on every evaluation.
    return std::sin(x) - *static_cast<double*>(ctx);
}

double not_a_number(double, void*)
{
    return std::numeric_limits<double>::quiet_NaN();
}

TEST(Pe_numeric, brent_root_finds_the_root_and_refuses_bad_functions)
{
    EXPECT_NEAR(pe_brent_root(cosine_minus_x, nullptr), 0.7390851332151607, 1e-14);
    double target = 0.5;
    EXPECT_NEAR(pe_brent_root(shifted_sine, &target), PE_PI / 6.0, 1e-14);
    target = 1.0;
    // At target 1 the function touches zero without changing sign. An error d in x changes the
    // sine by only d²/2, so rounding near 1e-16 hides errors of about 1e-8, hence the wide
    // tolerance.
    EXPECT_NEAR(pe_brent_root(shifted_sine, &target), PE_PI2, 1e-7);
    EXPECT_TRUE(std::isnan(pe_brent_root(not_a_number, nullptr)));
}

TEST(Pe_numeric, hypot_and_vector_length)
{
    EXPECT_EQ(pe_hypot(0.0, -0.0), 0.0);
    EXPECT_EQ(pe_hypot(3.0, -4.0), 5.0);
    // Squaring 3e300 directly would overflow to infinity, so the exact 5e300 requires scaling.
    EXPECT_EQ(pe_hypot(3e300, 4e300), 5e300);
    const double v[3] = { 2.0, 3.0, 6.0 };
    EXPECT_EQ(pe_vec3_length(v), 7.0);
    EXPECT_EQ(pe_vec3_length(nullptr), 0.0);
}

TEST(Pe_plane_geometry, orientation_and_collinear_codes)
{
    struct Case
    {
        double p[6];
        int orientation;
        int code;
    };
    // Orientation is 1 for a left turn, -1 for a right turn and 0 for collinear points. The code
    // then places the third point: 3 between the first two, 4 beyond the second, 5 behind the
    // first, 6 on the first. It is 0 when the points are not collinear.
    const Case cases[] = {
        { { 0, 0, 1, 0, 0, 1 }, 1, 0 },
        { { 0, 0, 0, 1, 1, 0 }, -1, 0 },
        { { 0, 0, 1, 0, -1, 0 }, 0, 5 },
        { { 0, 0, 1, 0, 2, 0 }, 0, 4 },
        { { 0, 0, 2, 0, 1, 0 }, 0, 3 },
        { { 0, 0, 1, 1, 0, 0 }, 0, 6 },
        { { 0, 0, 0, 0, 0, 0 }, 0, 6 },
    };
    for (const Case& c : cases) {
        // No row expects 9, so a result left unwritten would fail.
        int orientation = 9;
        int code = 9;
        pe_orientation2d(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], &orientation, &code);
        EXPECT_EQ(orientation, c.orientation);
        EXPECT_EQ(code, c.code);
    }
}

TEST(Pe_plane_geometry, point_in_triangle_includes_vertices_and_edges)
{
    const double t[6] = { 0, 0, 4, 0, 0, 4 };
    const double inside[][2] = { { 0, 0 }, { 4, 0 }, { 0, 4 }, { 2, 0 }, { 0, 2 }, { 2, 2 }, { 1, 1 } };
    for (const auto& q : inside) {
        EXPECT_EQ(pe_point_in_triangle(t[0], t[1], t[2], t[3], t[4], t[5], q[0], q[1]), 1) << q[0] << "," << q[1];
        // The other winding too.
        EXPECT_EQ(pe_point_in_triangle(t[0], t[1], t[4], t[5], t[2], t[3], q[0], q[1]), 1) << q[0] << "," << q[1];
    }
    // The slanted edge is x + y = 4, so (2.1, 2) misses it by 0.1 in the sum. The last point shows
    // that the edge tolerance must stay below 1e-9 at this size.
    const double outside[][2] = { { -0.1, 0 }, { 2.1, 2 }, { 5, 0 }, { 1, -1e-9 } };
    for (const auto& q : outside)
        EXPECT_EQ(pe_point_in_triangle(t[0], t[1], t[2], t[3], t[4], t[5], q[0], q[1]), 0) << q[0] << "," << q[1];
    // A collinear triangle is its spanning segment.
    EXPECT_EQ(pe_point_in_triangle(0, 0, 1, 0, 3, 0, 2, 0), 1);
    EXPECT_EQ(pe_point_in_triangle(0, 0, 1, 0, 3, 0, 2, 0.5), 0);
    // The ends of the segment now sit in second and third place, so its extent must come from all
    // three vertices and not from a fixed pair.
    EXPECT_EQ(pe_point_in_triangle(1, 0, 3, 0, 0, 0, 2, 0), 1);
}

TEST(Pe_plane_geometry, extents_of_points_and_degenerate_boxes)
{
    const double points[] = { 1, 5, -2, 3, 4, -1 };
    double min[2] = { 9, 9 };
    double max[2] = { 9, 9 };
    // The count is in points, not doubles: three interleaved x, y pairs. The outputs start at 9,
    // above every coordinate, so a maximum that began from the old contents would be caught.
    pe_points_extent(points, 3, min, max);
    EXPECT_EQ(min[0], -2.0);
    EXPECT_EQ(min[1], -1.0);
    EXPECT_EQ(max[0], 4.0);
    EXPECT_EQ(max[1], 5.0);
    // Missing points reset the extent to zeros instead of leaving the previous one.
    pe_points_extent(nullptr, 3, min, max);
    EXPECT_EQ(min[0], 0.0);
    EXPECT_EQ(max[1], 0.0);
    pe_points_extent(points, 3, nullptr, max); // nothing happens
    // Boxes are laid out as xmin, ymin, xmax, ymax. One collapsed side is enough to be degenerate:
    // here the width is 0 although the height is 5.
    const double flat[] = { 0, 0, 0, 5 };
    const double thin[] = { 0, 0, 1e-16, 5 };
    const double box[] = { 0, 0, 1, 5 };
    EXPECT_EQ(pe_extent_is_degenerate(flat), 1);
    EXPECT_EQ(pe_extent_is_degenerate(thin), 1);
    EXPECT_EQ(pe_extent_is_degenerate(box), 0);
    EXPECT_EQ(pe_extent_is_degenerate(nullptr), 1);
}

} // namespace pe_geodetic_math_test
