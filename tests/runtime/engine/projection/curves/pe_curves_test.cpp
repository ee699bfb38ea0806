/*
 * Runs the loxodrome, great elliptic and normal section solvers through common tables, so that a
 * check written once covers each curve in the table it loops over. The expected values come from
 * great circles, closed cases, meridian arcs and GeographicLib. An inverse solver gives distance,
 * azimuth and back azimuth, and the round trips feed these to the matching direct solver. The
 * solvers take radians and metres, so pairs listed in degrees are converted at the call. One test
 * relies on the counting operator new behind allocation_count.
 */
#include "projection/curves/geodesic.h"
#include "projection/curves/pe_great_elliptic.h"
#include "projection/curves/pe_loxodrome.h"
#include "projection/curves/pe_normal_section.h"
#include "projection/curves/pe_sphere_curves.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitudes.h"

#include "allocation_count.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace pe_curves_test {

constexpr double wgs84_a = 6378137.0;
constexpr double wgs84_f = 1.0 / 298.257223563;
constexpr double wgs84_e2 = (2.0 - wgs84_f) * wgs84_f;
constexpr double degree = PE_PI / 180.0;

using Inverse = void (*)(double, double, double, double, double, double, double*, double*, double*);
using Direct = void (*)(double, double, double, double, double, double, double*, double*);

// Ties an inverse solver to the direct solver of the same curve, with a name for failure messages.
// The tests also compare these pointers to find the curves that need an exception.
struct Curve
{
    const char* name;
    Inverse inverse;
    Direct direct;
};

// The order matters: the table of sections below picks rows 1 and 2 by index, so a curve inserted
// before them would change what it holds.
const Curve curves[] = {
    { "loxodrome", pe_loxodrome_inverse, pe_loxodrome_direct },
    { "great elliptic", pe_great_elliptic_inverse, pe_great_elliptic_direct },
    { "normal section", pe_normal_section_inverse, pe_normal_section_direct },
};

// The two curves that are plane sections fall back to great circles.
const Curve sections[] = { curves[1], curves[2] };

// Angles in degrees, longitude first; the tests multiply by degree when they call a solver.
struct Point_pair
{
    double lon1;
    double lat1;
    double lon2;
    double lat2;
};

// The pairs include one across the 180° meridian, one starting at a pole, one along a single
// meridian and one of equatorial antipodes.
const Point_pair pairs[] = {
    { 0, 0, 10, 10 },
    { -170, 30, 170, -20 },
    { 5, 89, 100, -45 },
    { 0, 90, 33, 20 },
    { 12, -60, 12, 40 },
    { 0, 0, 180, 0 },
    { -45, 15, 120, 75 },
};

// On a sphere a plane section is an arc of a great circle, so with e² of zero both curves must
// match the sphere solvers exactly, antipodes and pole included.
TEST(Pe_curves, sections_on_a_sphere_are_great_circles_bit_for_bit)
{
    for (const Curve& c : sections) {
        for (const Point_pair& p : pairs) {
            // Row 0 holds the sphere's distance and two azimuths, row 1 the curve's.
            double d[2][3];
            pe_sphere_inverse(wgs84_a, p.lon1 * degree, p.lat1 * degree, p.lon2 * degree, p.lat2 * degree, &d[0][0],
                &d[0][1], &d[0][2]);
            c.inverse(wgs84_a, 0.0, p.lon1 * degree, p.lat1 * degree, p.lon2 * degree, p.lat2 * degree, &d[1][0],
                &d[1][1], &d[1][2]);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(d[0][i], d[1][i]) << c.name << " " << p.lon1 << "," << p.lat1;
            double e[2][2];
            pe_sphere_direct(wgs84_a, p.lon1 * degree, p.lat1 * degree, 3e6, 0.7, &e[0][0], &e[0][1]);
            c.direct(wgs84_a, 0.0, p.lon1 * degree, p.lat1 * degree, 3e6, 0.7, &e[1][0], &e[1][1]);
            EXPECT_EQ(e[0][0], e[1][0]) << c.name;
            EXPECT_EQ(e[0][1], e[1][1]) << c.name;
        }
    }
}

TEST(Pe_curves, coincident_points_and_one_pole_give_zeros)
{
    struct Case
    {
        double lon1;
        double lat1;
        double lon2;
        double lat2;
    };
    // In radians. The two polar cases differ in longitude on purpose: at a pole that is still the
    // same place.
    const Case cases[] = { { 0.3, 0.5, 0.3, 0.5 }, { 1.0, PE_PI2, -2.0, PE_PI2 }, { 3.0, -PE_PI2, 0.0, -PE_PI2 } };
    for (double e2 : { 0.0, wgs84_e2 }) {
        for (const Curve& c : curves) {
            for (const Case& k : cases) {
                // The outputs start at 1 because the expected answers are zeros, which an
                // unwritten output could otherwise imitate.
                double d = 1.0;
                double az12 = 1.0;
                double az21 = 1.0;
                c.inverse(wgs84_a, e2, k.lon1, k.lat1, k.lon2, k.lat2, &d, &az12, &az21);
                EXPECT_EQ(d, 0.0) << c.name << " e2 " << e2 << " lat " << k.lat1;
                EXPECT_EQ(az12, 0.0) << c.name;
                EXPECT_EQ(az21, 0.0) << c.name;
            }
        }
    }
}

TEST(Pe_curves, pole_to_pole_and_equatorial_antipodes)
{
    const double q = pe_quarter_meridian(wgs84_a, wgs84_e2);
    const double lon2 = 0.4;
    for (const Curve& c : sections) {
        double d = 0.0;
        double az12 = 0.0;
        double az21 = 0.0;
        // The first longitude, 1.0, leaves no trace in the answer: the azimuths expected are π -
        // 0.4 and 0.4, both from the second longitude.
        c.inverse(wgs84_a, wgs84_e2, 1.0, PE_PI2, lon2, -PE_PI2, &d, &az12, &az21);
        EXPECT_EQ(d, 2.0 * q) << c.name;
        EXPECT_EQ(az12, pe_normalize_angle(PE_PI - lon2)) << c.name;
        EXPECT_EQ(az21, lon2) << c.name;
        // The line goes over the north pole, not along the equator, so both azimuths are zero:
        // each end sees the other due north.
        c.inverse(wgs84_a, wgs84_e2, -0.5, 0.0, -0.5 + PE_PI, 0.0, &d, &az12, &az21);
        EXPECT_EQ(d, 2.0 * q) << c.name;
        EXPECT_EQ(az12, 0.0) << c.name;
        EXPECT_EQ(az21, 0.0) << c.name;
    }
    double d = 0.0;
    double az12 = 0.0;
    pe_sphere_inverse(wgs84_a, 1.0, PE_PI2, lon2, -PE_PI2, &d, &az12, nullptr);
    // On a sphere all ways between antipodes are equally long, half a circumference, but the
    // azimuths follow the same rule as on the ellipsoid.
    EXPECT_EQ(d, PE_PI * wgs84_a);
    EXPECT_EQ(az12, pe_normalize_angle(PE_PI - lon2));
    pe_sphere_inverse(wgs84_a, -0.5, 0.0, -0.5 + PE_PI, 0.0, &d, nullptr, nullptr);
    EXPECT_EQ(d, PE_PI * wgs84_a);
}

TEST(Pe_curves, sections_along_one_meridian_measure_the_meridian_arc)
{
    const double lats[][2] = { { -30, 60 }, { 10, 80 }, { 45, -10 }, { 0, 89 } };
    for (const Curve& c : sections) {
        for (const auto& l : lats) {
            double d = 0.0;
            c.inverse(wgs84_a, wgs84_e2, 0.3, l[0] * degree, 0.3, l[1] * degree, &d, nullptr, nullptr);
            // Meridian arcs are signed lengths from the equator, so the difference also serves
            // pairs on both sides of it: from -30° to 60° the two arcs add up.
            const double arc = std::fabs(pe_meridian_arc(wgs84_a, wgs84_e2, l[1] * degree)
                - pe_meridian_arc(wgs84_a, wgs84_e2, l[0] * degree));
            EXPECT_NEAR(d, arc, 1e-6) << c.name << " " << l[0] << " " << l[1];
        }
    }
}

TEST(Pe_curves, loxodrome_along_the_equator)
{
    double d = 0.0;
    double az12 = 0.0;
    double az21 = 0.0;
    // Due east the latitude difference and the cosine of the course are both zero, so their
    // quotient cannot give the length. On the equator it is a times the longitude difference:
    // 6378137 · 0.5 = 3189068.5 m.
    pe_loxodrome_inverse(wgs84_a, wgs84_e2, 0.1, 0.0, 0.6, 0.0, &d, &az12, &az21);
    EXPECT_NEAR(d, wgs84_a * 0.5, 1e-8);
    EXPECT_EQ(az12, PE_PI2);
    EXPECT_EQ(az21, -PE_PI2);
    // The same points in the other order must swap the two azimuths exactly.
    pe_loxodrome_inverse(wgs84_a, wgs84_e2, 0.6, 0.0, 0.1, 0.0, &d, &az12, &az21);
    EXPECT_EQ(az12, -PE_PI2);
    EXPECT_EQ(az21, PE_PI2);
}

TEST(Pe_curves, loxodrome_direct_stops_short_of_the_pole_unless_on_a_meridian)
{
    double lon2 = 0.0;
    double lat2 = 0.0;
    // The pole is only about 1117 km from 80°, so 2000 km due north would overrun it. The line
    // must end at the pole itself and keep its longitude.
    pe_loxodrome_direct(wgs84_a, wgs84_e2, 0.25, 80.0 * degree, 2000000.0, 0.0, &lon2, &lat2);
    EXPECT_EQ(lat2, PE_PI2);
    EXPECT_EQ(lon2, 0.25);
    for (double course : { 0.3, -1.0, 1.5 }) {
        // Dividing by the cosine gives each course the same 2000 km of northward travel, so that
        // each would pass the pole. At a course of 1.5 the path is about 28300 km long.
        pe_loxodrome_direct(wgs84_a, wgs84_e2, 0.25, 80.0 * degree, 2000000.0 / std::cos(course), course, &lon2, &lat2);
        // Off a meridian a loxodrome winds round the pole without end, so the conformal latitude
        // is held about 1.05e-8 rad short of π/2, where the longitude still has a finite value.
        EXPECT_NEAR(pe_conformal_latitude_e2(wgs84_e2, lat2), 1.5707963162581844, 1e-15) << course;
    }
    // A sphere: a course through the south pole is clamped towards it.
    pe_loxodrome_direct(wgs84_a, 0.0, 0.0, -80.0 * degree, 5000000.0, PE_PI - 0.1, &lon2, &lat2);
    // On a sphere the conformal latitude is the latitude, so the limit can be compared directly.
    EXPECT_EQ(lat2, -1.5707963162581844);
    pe_loxodrome_direct(wgs84_a, 0.0, 0.0, -80.0 * degree, 5000000.0, PE_PI, &lon2, &lat2);
    // The sine of PE_PI as a double is about 1.2e-16, not zero, yet this course must count as due
    // south and reach the pole.
    EXPECT_EQ(lat2, -PE_PI2);
}

TEST(Pe_curves, negative_distances_travel_the_other_way)
{
    for (double e2 : { 0.0, wgs84_e2 }) {
        for (const Curve& c : curves) {
            double forward[2];
            double backward[2];
            // A negative distance along 0.8 must match the positive one along the opposite course,
            // 0.8 - π, on the sphere as well as on the ellipsoid.
            c.direct(wgs84_a, e2, 0.2, 0.6, -1500000.0, 0.8, &forward[0], &forward[1]);
            c.direct(wgs84_a, e2, 0.2, 0.6, 1500000.0, 0.8 - PE_PI, &backward[0], &backward[1]);
            EXPECT_NEAR(forward[0], backward[0], 1e-14) << c.name << " " << e2;
            EXPECT_NEAR(forward[1], backward[1], 1e-14) << c.name << " " << e2;
        }
    }
}

// Each direct solution lands where its inverse started from, and each curve
// is no shorter than the geodesic between the same points.
TEST(Pe_curves, inverse_and_direct_agree_and_no_curve_beats_the_geodesic)
{
    const GeographicLib::Geodesic geodesic(wgs84_a, wgs84_f);
    // The pair from 170° to -150° is 40° apart across the 180° meridian, so a curve that went the
    // long way, through 320°, would be caught.
    const Point_pair cases[] = { { 0, 10, 40, 50 }, { -100, -30, -20, 5 }, { 170, 60, -150, 70 }, { 20, 45, 21, 44 },
        { -5, -70, 100, -60 }, { 0, 30, 120, -30 } };
    for (const Curve& c : curves) {
        for (const Point_pair& p : cases) {
            double d = 0.0;
            double az12 = 0.0;
            double az21 = 0.0;
            c.inverse(wgs84_a, wgs84_e2, p.lon1 * degree, p.lat1 * degree, p.lon2 * degree, p.lat2 * degree, &d, &az12,
                &az21);
            double shortest = 0.0;
            geodesic.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, shortest);
            // The geodesic is the lower bound for any curve; the factor only forgives rounding, a
            // few micrometres in 5000 km.
            EXPECT_GE(d, shortest * (1.0 - 1e-12)) << c.name << " " << p.lon1;
            if (c.inverse != pe_loxodrome_inverse) { // a loxodrome may be far longer
                EXPECT_LT(d, shortest * 1.01) << c.name << " " << p.lon1;
            }
            double lon = 0.0;
            double lat = 0.0;
            // The inverse's own distance and azimuth go in, so this tests that the two solvers
            // describe the same curve. The longitude difference is normalized because the end may
            // come back a whole turn away.
            c.direct(wgs84_a, wgs84_e2, p.lon1 * degree, p.lat1 * degree, d, az12, &lon, &lat);
            EXPECT_NEAR(pe_normalize_angle(lon - p.lon2 * degree), 0.0, 1e-9) << c.name << " " << p.lon1;
            EXPECT_NEAR(lat, p.lat2 * degree, 1e-9) << c.name << " " << p.lon1;
            // Back from point 2 along the back azimuth.
            c.direct(wgs84_a, wgs84_e2, p.lon2 * degree, p.lat2 * degree, d, az21, &lon, &lat);
            if (c.direct != pe_normal_section_direct) { // a normal section from point 2 is another curve
                EXPECT_NEAR(pe_normalize_angle(lon - p.lon1 * degree), 0.0, 1e-9) << c.name << " " << p.lon1;
                EXPECT_NEAR(lat, p.lat1 * degree, 1e-9) << c.name << " " << p.lon1;
            }
        }
    }
}

TEST(Pe_curves, no_solver_allocates)
{
    const long unused = allocation_count();
    // The language lets a compiler drop a matching new and delete; storing the pointer in a
    // volatile variable keeps the pair.
    int* volatile probe = new int(1); // the counter sees allocations at all
    delete probe;
    // Without this a counter that never moved would let the test pass. It is an ASSERT because the
    // rest would then mean nothing.
    ASSERT_EQ(allocation_count() - unused, 1);
    // The count is read afresh after the assertion, and the loops below hold no test macros, so
    // that allocations by the test framework are not blamed on the solvers.
    const long before = allocation_count();
    double sink = 0.0;
    // The sphere, the Earth's ellipsoid and a flatter one take the solvers through different
    // branches and numbers of passes.
    for (double e2 : { 0.0, wgs84_e2, 0.02 }) {
        for (const Point_pair& p : pairs) {
            double out[3] = {};
            for (const Curve& c : curves) {
                c.inverse(wgs84_a, e2, p.lon1 * degree, p.lat1 * degree, p.lon2 * degree, p.lat2 * degree, &out[0],
                    &out[1], &out[2]);
                c.direct(wgs84_a, e2, p.lon1 * degree, p.lat1 * degree, 4e6, 0.4, &out[0], &out[1]);
                sink += out[0] + out[1] + out[2];
            }
            Vexa_runtimecore::Geometry::geodesic_inverse(wgs84_a, e2, p.lon1 * degree, p.lat1 * degree,
                p.lon2 * degree, p.lat2 * degree, &out[0], &out[1], &out[2]);
            Vexa_runtimecore::Geometry::geodesic_direct(wgs84_a, e2, p.lon1 * degree, p.lat1 * degree, 4e6, 0.4,
                &out[0], &out[1]);
            sink += out[0] + out[1] + out[2];
        }
    }
    EXPECT_EQ(allocation_count() - before, 0);
    EXPECT_FALSE(std::isnan(sink) && std::isinf(sink)); // keeps the calls
}

TEST(Pe_curves, loxodromes_agree_with_the_rhumb_oracle)
{
    const GeographicLib::Rhumb rhumb(wgs84_a, wgs84_f);
    // The last two pairs run along the equator and from near one pole to near the other.
    const Point_pair cases[] = { { 0, 10, 40, 50 }, { -100, -30, -20, 5 }, { 170, 60, -150, 70 }, { 20, 45, 21, 44 },
        { -5, -70, 100, -60 }, { 0, 30, 120, -30 }, { 10, 0, 50, 0 }, { 0, -89, 10, 89 } };
    for (const Point_pair& p : cases) {
        double d = 0.0;
        double az12 = 0.0;
        double az21 = 0.0;
        pe_loxodrome_inverse(wgs84_a, wgs84_e2, p.lon1 * degree, p.lat1 * degree, p.lon2 * degree, p.lat2 * degree, &d,
            &az12, &az21);
        double s12 = 0.0;
        double azi12 = 0.0;
        rhumb.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi12);
        // The tolerance grows with the distance: 1e-9 of it is 1 mm in 1000 km.
        EXPECT_NEAR(d, s12, s12 * 1e-9) << p.lon1 << "," << p.lat1;
        EXPECT_NEAR(az12, azi12 * degree, 1e-9) << p.lon1 << "," << p.lat1;
        // A loxodrome keeps its course, so the back azimuth is half a turn from the forward one.
        // The difference may normalize to either π or -π, hence fabs.
        EXPECT_NEAR(std::fabs(pe_normalize_angle(az21 - az12)), PE_PI, 1e-12);
        double lon = 0.0;
        double lat = 0.0;
        // Both direct solvers get the oracle's distance and azimuth, and their end points are
        // compared with each other, so the engine's inverse has no part in this check.
        pe_loxodrome_direct(wgs84_a, wgs84_e2, p.lon1 * degree, p.lat1 * degree, s12, azi12 * degree, &lon, &lat);
        double lat2 = 0.0;
        double lon2 = 0.0;
        rhumb.Direct(p.lat1, p.lon1, azi12, s12, lat2, lon2);
        EXPECT_NEAR(pe_normalize_angle(lon - lon2 * degree), 0.0, 1e-9) << p.lon1 << "," << p.lat1;
        EXPECT_NEAR(lat, lat2 * degree, 1e-9) << p.lon1 << "," << p.lat1;
    }
}

} // namespace pe_curves_test
