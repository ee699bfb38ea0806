/*
 * Checks geodesic_inverse and geodesic_direct against GeographicLib, against the great elliptic
 * and sphere solvers where the curves coincide, and against each other. The engine takes longitude
 * before latitude, in radians; the oracle takes latitude first, in degrees, so arguments swap
 * places and units between the two. The usual path is to solve a pair with the oracle, solve it
 * again with the engine and compare distance, azimuths or end point. The tests share nothing but
 * constants, and the random ones seed their own generators, so they can run in any order.
 */
#include "projection/curves/geodesic.h"
#include "projection/curves/pe_great_elliptic.h"
#include "projection/curves/pe_sphere_curves.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <random>

namespace geodesic_test {

using Vexa_runtimecore::Geometry::geodesic_direct;
using Vexa_runtimecore::Geometry::geodesic_inverse;

constexpr double wgs84_a = 6378137.0;
constexpr double wgs84_f = 1.0 / 298.257223563;
// The engine is given e² and the oracle f, so both must come from the same f: (2 - f) · f is about
// 0.00669438.
constexpr double wgs84_e2 = (2.0 - wgs84_f) * wgs84_f;
constexpr double degree = PE_PI / 180.0;

TEST(Geodesic, agrees_with_the_oracle_on_random_pairs)
{
    const GeographicLib::Geodesic oracle(wgs84_a, wgs84_f);
    // A fixed seed repeats the same pairs on each run of a build, so a failing pair can be found
    // again.
    std::mt19937_64 random(81);
    std::uniform_real_distribution<double> lon(-180.0, 180.0);
    std::uniform_real_distribution<double> lat(-89.9, 89.9);
    for (int i = 0; i < 2000; ++i) {
        const double lon1 = lon(random);
        const double lat1 = lat(random);
        const double lon2 = lon(random);
        const double lat2 = lat(random);
        double s12 = 0.0;
        double azi1 = 0.0;
        double azi2 = 0.0;
        oracle.Inverse(lat1, lon1, lat2, lon2, s12, azi1, azi2);
        double d = 0.0;
        double az12 = 0.0;
        double az21 = 0.0;
        geodesic_inverse(
            wgs84_a, wgs84_e2, lon1 * degree, lat1 * degree, lon2 * degree, lat2 * degree, &d, &az12, &az21);
        EXPECT_NEAR(d, s12, 1e-4) << lon1 << " " << lat1 << " " << lon2 << " " << lat2;
        EXPECT_NEAR(pe_normalize_angle(az12 - azi1 * degree), 0.0, 1e-8 * degree) << lon1 << " " << lat1;
        // The oracle's azi2 points onward at point 2 while az21 points back to point 1, hence the
        // half turn: azi2 of 30° goes with az21 of 210°. Normalizing the difference makes -150° as
        // good an answer.
        EXPECT_NEAR(pe_normalize_angle(az21 - (azi2 + 180.0) * degree), 0.0, 1e-8 * degree) << lon1 << " " << lat1;
        double lon_end = 0.0;
        double lat_end = 0.0;
        // The direct solver sets out with the oracle's distance and azimuth, not with d and az12,
        // so an error of the inverse can neither cause nor hide one here.
        geodesic_direct(wgs84_a, wgs84_e2, lon1 * degree, lat1 * degree, s12, azi1 * degree, &lon_end, &lat_end);
        // Near a pole a longitude error is no distance: it is weighed by cos φ.
        EXPECT_NEAR(pe_normalize_angle(lon_end - lon2 * degree) * std::cos(lat2 * degree), 0.0, 3e-9 * degree)
            << lon1 << " " << lat1;
        // 3e-9 degrees is about a third of a millimetre on the ground.
        EXPECT_NEAR(lat_end, lat2 * degree, 3e-9 * degree) << lon1 << " " << lat1;
    }
}

// Degenerate pairs with fixed answers, compared bit for bit. Two points at one pole are the same
// place whatever their longitudes. Equatorial antipodes are joined over a pole, because two
// quarter meridians (about 20004 km) are shorter than half the equator (about 20038 km).
TEST(Geodesic, closed_cases)
{
    const double q = pe_quarter_meridian(wgs84_a, wgs84_e2);
    struct Case
    {
        const char* what;
        double lon1, lat1, lon2, lat2;
        double distance, az12, az21;
    };
    // Angles are in radians. In the two pole to pole rows the azimuths follow from the second
    // longitude, 0.7, and swap places when the poles do.
    const Case cases[] = {
        { "same point", 0.3, 0.4, 0.3, 0.4, 0.0, 0.0, 0.0 },
        { "one pole", 1.0, PE_PI2, -2.5, PE_PI2, 0.0, 0.0, 0.0 },
        { "pole to pole", 0.0, PE_PI2, 0.7, -PE_PI2, 2.0 * q, pe_normalize_angle(PE_PI - 0.7), 0.7 },
        { "south to north", 0.0, -PE_PI2, 0.7, PE_PI2, 2.0 * q, 0.7, pe_normalize_angle(PE_PI - 0.7) },
        { "equatorial antipodes", 0.2, 0.0, 0.2 + PE_PI, 0.0, 2.0 * q, 0.0, 0.0 },
    };
    for (const Case& c : cases) {
        // Zero is a right answer in several rows, so the outputs start at -1 to expose one that is
        // left unwritten.
        double d = -1.0;
        double az12 = -1.0;
        double az21 = -1.0;
        geodesic_inverse(wgs84_a, wgs84_e2, c.lon1, c.lat1, c.lon2, c.lat2, &d, &az12, &az21);
        EXPECT_EQ(d, c.distance) << c.what;
        EXPECT_EQ(az12, c.az12) << c.what;
        EXPECT_EQ(az21, c.az21) << c.what;
    }
}

// A meridian is both a geodesic and a great ellipse, so for these pairs the two solvers must give
// identical bits, not merely close values.
TEST(Geodesic, meridians_and_poles_go_through_the_great_ellipse)
{
    struct Case
    {
        double lon1, lat1, lon2, lat2;
    };
    // The second pair lies on opposite meridians, so its line crosses the north pole; the last two
    // have one end at a pole.
    const Case cases[] = { { 0.3, 0.2, 0.3, 1.0 }, { 0.3, 0.2, 0.3 - PE_PI, 1.0 }, { 0.0, PE_PI2, 1.0, 0.4 },
        { 1.0, -0.4, 2.0, -PE_PI2 } };
    for (const Case& c : cases) {
        double d[2];
        double a12[2];
        double a21[2];
        geodesic_inverse(wgs84_a, wgs84_e2, c.lon1, c.lat1, c.lon2, c.lat2, &d[0], &a12[0], &a21[0]);
        pe_great_elliptic_inverse(wgs84_a, wgs84_e2, c.lon1, c.lat1, c.lon2, c.lat2, &d[1], &a12[1], &a21[1]);
        EXPECT_EQ(d[0], d[1]);
        EXPECT_EQ(a12[0], a12[1]);
        EXPECT_EQ(a21[0], a21[1]);
    }
    // Symmetric points on one meridian run the iteration, which settles at once.
    double d = 0.0;
    // By symmetry the line is twice the arc from the equator to latitude 0.3. It comes from an
    // iteration, hence a tolerance where the pairs above ask for equality. The null pointers show
    // that unwanted azimuths may be left out.
    geodesic_inverse(wgs84_a, wgs84_e2, 0.0, 0.3, 0.0, -0.3, &d, nullptr, nullptr);
    EXPECT_NEAR(d, 2.0 * pe_meridian_arc(wgs84_a, wgs84_e2, 0.3), 1e-5);
}

// Within half a degree of antipodal Vincenty's λ iteration runs past ±π or
// never settles; the azimuth search takes over. Where two shortest lines
// exist (points symmetric about the equator) either may be given: the line
// set out along the azimuth must then reach the target.
TEST(Geodesic, nearly_antipodal_points_agree_with_the_oracle)
{
    const GeographicLib::Geodesic oracle(wgs84_a, wgs84_f);
    // Takes degrees and accepts a pair in two steps: the distance must agree with the oracle, then
    // either both azimuths agree too, or the engine's line must be shown to arrive at point 2.
    const auto check = [&](double lon1, double lat1, double lon2, double lat2) {
        double s12 = 0.0;
        double azi1 = 0.0;
        double azi2 = 0.0;
        oracle.Inverse(lat1, lon1, lat2, lon2, s12, azi1, azi2);
        double d = 0.0;
        double az12 = 0.0;
        double az21 = 0.0;
        geodesic_inverse(
            wgs84_a, wgs84_e2, lon1 * degree, lat1 * degree, lon2 * degree, lat2 * degree, &d, &az12, &az21);
        // Two shortest lines between the same points are equally long, so the distance has to
        // match whichever of them was given.
        EXPECT_NEAR(d, s12, 1e-3) << lon1 << " " << lat1 << " " << lon2 << " " << lat2;
        if (std::fabs(pe_normalize_angle(az12 - azi1 * degree)) < 1e-9
            && std::fabs(pe_normalize_angle(az21 - (azi2 + 180.0) * degree)) < 1e-9)
            return;
        double lat_end = 0.0;
        double lon_end = 0.0;
        // The oracle follows the engine's azimuth and distance here. With geodesic_direct instead,
        // an error common to both engine solvers could cancel out.
        oracle.Direct(lat1, lon1, az12 / degree, d, lat_end, lon_end);
        double miss = 0.0;
        // The miss is a length in metres between the end reached and point 2, which stays
        // meaningful near a pole, where a difference of longitudes would not.
        oracle.Inverse(lat_end, lon_end, lat2, lon2, miss);
        EXPECT_LT(miss, 1e-3) << lon1 << " " << lat1 << " " << lon2 << " " << lat2;
    };
    // The acceptance case (73 km off before), λ settling at 179.5°, λ
    // leaving [-π, π] at 179.7°, symmetric and equatorial pairs.
    check(29.591085, -34.187981, -149.915910, 34.248447);
    check(0.0, 0.0, 179.5, 0.5);
    check(0.0, 0.0, 179.7, 0.5);
    // Latitudes of 10° and -10° are mirror images in the equator, so az12 may be the other line's
    // and the check then goes by the miss.
    check(0.0, 10.0, 179.9, -10.0);
    check(0.0, 0.0, 179.8, 0.0);
    check(0.0, -5.0, 179.6, 4.0);

    std::mt19937_64 random(118);
    std::uniform_real_distribution<double> lon(-180.0, 180.0);
    std::uniform_real_distribution<double> lat(-89.0, 89.0);
    std::uniform_real_distribution<double> off(-0.5, 0.5);
    for (int i = 0; i < 100000; ++i) {
        const double lon1 = lon(random);
        const double lat1 = lat(random);
        // The second longitude is within half a degree of the antipode's. Normalizing works in
        // radians, hence the trip there and back: 170° with an offset of 0.2° gives 350.2°, which
        // is -9.8°.
        const double lon2 = pe_normalize_angle((lon1 + 180.0 + off(random)) * degree) / degree;
        // With lat1 within 89° and an offset of at most half a degree, the second latitude stays
        // within 89.5° and never reaches a pole.
        check(lon1, lat1, lon2, -lat1 + off(random));
        // One bad pair ends the loop, so a broken solver does not print up to 100000 failures.
        // HasFailure also remembers the fixed pairs above.
        if (HasFailure())
            break;
    }
}

TEST(Geodesic, sphere_and_direct_special_cases)
{
    double d[2];
    double a12[2];
    // With e² of zero the ellipsoid is a sphere, and the result must equal the sphere solver's to
    // the last bit.
    geodesic_inverse(wgs84_a, 0.0, 0.1, 0.2, 1.3, -0.4, &d[0], &a12[0], nullptr);
    pe_sphere_inverse(wgs84_a, 0.1, 0.2, 1.3, -0.4, &d[1], &a12[1], nullptr);
    EXPECT_EQ(d[0], d[1]);
    EXPECT_EQ(a12[0], a12[1]);
    double lon = 0.0;
    double lat = 0.0;
    // A distance of zero must give back the start, whatever the azimuth; the tolerance leaves room
    // for the rounding of the trigonometry.
    geodesic_direct(wgs84_a, wgs84_e2, 0.3, 0.4, 0.0, 1.0, &lon, &lat);
    EXPECT_NEAR(lon, 0.3, 1e-15);
    EXPECT_NEAR(lat, 0.4, 1e-15);
    double ge[2];
    // An azimuth of π runs due south along a meridian, where the great elliptic solver has to give
    // the identical end point.
    geodesic_direct(wgs84_a, wgs84_e2, 0.3, 0.4, 1e6, PE_PI, &lon, &lat);
    pe_great_elliptic_direct(wgs84_a, wgs84_e2, 0.3, 0.4, 1e6, PE_PI, &ge[0], &ge[1]);
    EXPECT_EQ(lon, ge[0]);
    EXPECT_EQ(lat, ge[1]);
    // Only the latitude, as the grid notation asks for it.
    geodesic_direct(wgs84_a, wgs84_e2, 0.3, 0.4, 1e6, 0.5, nullptr, &lat);
    EXPECT_TRUE(std::isfinite(lat));
}

// The equator (either zero), due east and west along it, and starts a hair
// from a pole: the edges of the reduced latitude's and the arc tangents'
// shortcuts, and of cos α at exactly ±1 in the inverse.
TEST(Geodesic, equator_and_near_pole_lines_agree_with_the_oracle)
{
    const GeographicLib::Geodesic oracle(wgs84_a, wgs84_f);
    // The last two starts are about 1 mm from the north pole and 1 cm from the south pole.
    for (const double lat1 : { 0.0, -0.0, 89.99999999, -89.9999999 }) {
        for (const double azi1 : { 90.0, -90.0, 45.0, 179.99 }) {
            // The longest line, 19000 km, is still a little short of half way round.
            for (const double s12 : { 1e3, 5e6, 1.9e7 }) {
                double lat2 = 0.0;
                double lon2 = 0.0;
                oracle.Direct(lat1, 0.0, azi1, s12, lat2, lon2);
                double lon = 0.0;
                double lat = 0.0;
                geodesic_direct(wgs84_a, wgs84_e2, 0.0, lat1 * degree, s12, azi1 * degree, &lon, &lat);
                EXPECT_NEAR(pe_normalize_angle(lon - lon2 * degree) * std::cos(lat2 * degree), 0.0, 3e-9 * degree)
                    << lat1 << " " << azi1 << " " << s12;
                EXPECT_NEAR(lat, lat2 * degree, 3e-9 * degree) << lat1 << " " << azi1 << " " << s12;
            }
        }
    }
    // Along the equator the azimuth is 90° or -90°. A longitude of -170° is nearer by the west, so
    // it expects -90°, while 100° expects 90°.
    for (const double lon2 : { 1e-3, 1.0, 100.0, -170.0 }) {
        double s12 = 0.0;
        double azi1 = 0.0;
        double azi2 = 0.0;
        oracle.Inverse(0.0, 0.0, 0.0, lon2, s12, azi1, azi2);
        double d = 0.0;
        double az12 = 0.0;
        geodesic_inverse(wgs84_a, wgs84_e2, 0.0, 0.0, lon2 * degree, 0.0, &d, &az12, nullptr);
        EXPECT_NEAR(d, s12, 1e-4) << lon2;
        EXPECT_NEAR(az12, azi1 * degree, 1e-8 * degree) << lon2;
    }
}

// On strongly flattened ellipsoids the first passes move σ too far for the
// short series of its sine and cosine; the direct solution still lands where
// the inverse one, of the same equations, sets out for.
TEST(Geodesic, direct_and_inverse_agree_on_flattened_ellipsoids)
{
    // These are far flatter than the Earth: with e² of 0.5 the polar semi-axis is only about 0.707
    // of the equatorial one.
    for (const double e2 : { 0.1, 0.5 }) {
        for (const double azimuth : { 10.0, 90.0, 140.0 }) {
            // The inverse finds the shortest line, so it can return the distance that was set out
            // only while that line is the shortest. 12000 km is less than half way round even at
            // e² of 0.5.
            for (const double distance : { 1e6, 1.2e7 }) {
                double lon = 0.0;
                double lat = 0.0;
                geodesic_direct(wgs84_a, e2, 0.1, 20.0 * degree, distance, azimuth * degree, &lon, &lat);
                double d = 0.0;
                double az12 = 0.0;
                geodesic_inverse(wgs84_a, e2, 0.1, 20.0 * degree, lon, lat, &d, &az12, nullptr);
                EXPECT_NEAR(d, distance, 1e-6) << e2 << " " << azimuth << " " << distance;
                EXPECT_NEAR(az12, azimuth * degree, 1e-12) << e2 << " " << azimuth << " " << distance;
            }
        }
    }
}

// The σ loop of the direct problem had no pass limit: non-finite arguments
// held the calling thread for ever.
TEST(Geodesic, non_finite_arguments_give_nan_at_once)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The columns are longitude, latitude, distance and azimuth, with one bad value in each row.
    const double bad[][4] = { { 0.1, 0.2, inf, 0.5 }, { 0.1, 0.2, nan, 0.5 }, { 0.1, nan, 1e6, 0.5 },
        { nan, 0.2, 1e6, 0.5 }, { 0.1, 0.2, 1e6, inf } };
    for (const auto& b : bad) {
        double lon = 0.0;
        double lat = 0.0;
        geodesic_direct(wgs84_a, wgs84_e2, b[0], b[1], b[2], b[3], &lon, &lat);
        EXPECT_TRUE(std::isnan(lon));
        // Both outputs must be NaN even when only the starting longitude is bad, although the end
        // latitude does not depend on it.
        EXPECT_TRUE(std::isnan(lat));
    }
    for (const double x : { nan, inf, -inf }) {
        for (int slot = 0; slot < 4; ++slot) {
            // The pair is nearly antipodal, 0.001 rad short of half a turn with mirrored
            // latitudes. The array is rebuilt for each slot, so exactly one argument is bad at a
            // time.
            double p[4] = { 0.1, -0.3, 0.1 + PE_PI - 0.001, 0.3 };
            p[slot] = x;
            double d = 0.0;
            double az12 = 0.0;
            double az21 = 0.0;
            geodesic_inverse(wgs84_a, wgs84_e2, p[0], p[1], p[2], p[3], &d, &az12, &az21);
            // The outputs start at zero, so a solver that returns without writing them fails here.
            EXPECT_TRUE(std::isnan(d) && std::isnan(az12) && std::isnan(az21)) << x << " in " << slot;
        }
    }
}

} // namespace geodesic_test
