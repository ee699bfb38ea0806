// Gauss_Kruger and Transverse_Mercator: the series against GeographicLib's
// exact transverse Mercator, the Newton inverse, the sphere's closed form,
// horizons, properties, extent and check.

#include "projection_fixture.h"

#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_parameter.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <GeographicLib/TransverseMercatorExact.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace pe_transverse_mercator_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
// Matches the flattening 1/298.257223563 given to GeographicLib, through e2 = f·(2 − f), so
// differences in the comparison come from the series and not from the ellipsoid.
constexpr double e2 = 0.0066943799901413165;
const double wgs84_spheroid[2] = { a, e2 };
const double sphere_spheroid[2] = { a, 0.0 };

// Angles are in degrees here, since these go through the coordinate system helpers; the values
// arrays used with the method entries hold radians.
std::vector<std::pair<std::string, double>> tm_parameters(double lon0, double k0 = 0.9996, double lat0 = 0.0)
{
    return { { "False_Easting", 500000 }, { "False_Northing", 0 }, { "Central_Meridian", lon0 }, { "Scale_Factor", k0 },
        { "Latitude_Of_Origin", lat0 } };
}

TEST(Pe_transverse_mercator, series_is_within_a_millimetre_of_the_exact_projection_near_the_meridian)
{
    const GeographicLib::TransverseMercatorExact exact(a, 1 / 298.257223563, 0.9996);
    Projcs projcs = make("Transverse_Mercator", tm_parameters(9));
    ASSERT_NE(projcs, nullptr);
    // Seeded once outside the band loop, so the wider band draws new points instead of stretching
    // the first ones.
    std::mt19937 random(87);
    struct Band
    {
        double width;
        double tolerance;
    };
    // Width in degrees from the meridian, tolerance in metres. The series loses accuracy away from
    // its meridian, so 10 degrees is allowed 3 cm where 6 degrees is held to 1 mm.
    for (const Band band : { Band { 6.0, 1e-3 }, Band { 10.0, 0.03 } }) {
        std::uniform_real_distribution<double> dlon(-band.width, band.width);
        std::uniform_real_distribution<double> lat(-84.0, 84.0);
        double worst = 0.0;
        for (int i = 0; i < 2000; ++i) {
            const double lon = 9.0 + dlon(random);
            const double phi = lat(random);
            std::vector<double> p { lon, phi };
            ASSERT_EQ(forward(projcs.get(), p), 1);
            double x = 0.0;
            double y = 0.0;
            exact.Forward(9.0, phi, lon, x, y);
            // Only the false easting is taken off: the false northing and the latitude of origin
            // are both 0, so northings compare directly.
            worst = std::fmax(worst, std::hypot(p[0] - 500000.0 - x, p[1] - y));
        }
        EXPECT_LT(worst, band.tolerance) << "within " << band.width << " degrees";
    }
}

TEST(Pe_transverse_mercator, newton_inverse_recovers_the_forward_input_within_40_degrees)
{
    const Method m("Gauss_Kruger");
    // The second origin makes the inverse put back a nonzero meridian arc before it solves for the
    // latitude.
    for (double lat0 : { 0.0, 49.0 }) {
        std::vector<double> values = values_from_degrees({ 0, 0, 20, 0, 0, 0.9996, lat0 });
        std::mt19937 random(3);
        std::uniform_real_distribution<double> dlon(-40.0, 40.0);
        std::uniform_real_distribution<double> lat(-89.0, 89.0);
        double worst = 0.0;
        for (int i = 0; i < 2000; ++i) {
            // The input is kept apart from p because both calls overwrite their points in place.
            const double lon = (20.0 + dlon(random)) * degree;
            const double phi = lat(random) * degree;
            double p[] = { lon, phi };
            ASSERT_EQ(m.def->forward(wgs84_spheroid, values.data(), 1, p, nullptr, nullptr), 1);
            // A point without a solution would be NaN, which fmax ignores, so this count is what
            // catches it. The round trip shows that the inverse undoes the series, not that the
            // series is accurate this far out.
            ASSERT_EQ(m.def->inverse(wgs84_spheroid, values.data(), 1, p, nullptr, nullptr), 1);
            worst = std::fmax(worst, std::fmax(std::fabs(p[0] - lon), std::fabs(p[1] - phi)));
        }
        // In radians: about 6 micrometres on the ground.
        EXPECT_LT(worst, 1e-12) << lat0;
    }
}

// The inverse turns its sines from one computed per point and ends Newton's
// refinement early where a step cannot move it: on the meridian, the
// equator, near the poles and out to 45 degrees, where those shortcuts switch
// off, the forward input comes back as closely as with every step taken.
TEST(Pe_transverse_mercator, newton_inverse_round_trips_where_its_shortcuts_switch)
{
    const Method m("Gauss_Kruger");
    std::vector<double> values = values_from_degrees({ 0, 0, 15, 0, 0, 0.9996, 0 });
    // Zero tests the meridian itself, the tiny steps the region just beside it, and 44.9 stops
    // short of 45 degrees.
    const double dlons[] = { 0.0, 1e-9, 1e-4, 0.5, 3.0, 9.0, 30.0, 44.9 };
    const double lats[] = { 0.0, 1e-12, 1e-6, 0.1, 30.0, 60.0, 84.0, 89.0, 89.9, 89.999, 89.99999 };
    for (double dlon : dlons)
        for (double lat : lats)
            for (double sign : { 1.0, -1.0 }) {
                // The sign moves longitude and latitude in opposite directions: 3 and 60 give (18,
                // -60) and then (12, 60). With a latitude of 0 it also tries both -0.0 and +0.0.
                const double lon = (15.0 + sign * dlon) * degree;
                const double phi = -sign * lat * degree;
                double p[] = { lon, phi };
                ASSERT_EQ(m.def->forward(wgs84_spheroid, values.data(), 1, p, nullptr, nullptr), 1);
                ASSERT_EQ(m.def->inverse(wgs84_spheroid, values.data(), 1, p, nullptr, nullptr), 1)
                    << dlon << " " << lat;
                // Near a pole the longitude is held only as far as its
                // parallel's length: the error as an arc on the ellipsoid.
                const double error = std::fmax(std::fabs(p[0] - lon) * std::cos(phi), std::fabs(p[1] - phi));
                // At latitude 89.99999 the cosine is about 1.7e-7, so a longitude error of up to
                // some 5.7e-6 radians still passes there, while near the equator the limit applies
                // almost in full.
                EXPECT_LT(error, 1e-12) << dlon << " " << lat;
            }
    // Within a zone the start is close enough for one step: rounding alone.
    std::mt19937 random(5);
    // Half the width of a 6° zone on either side of the meridian at 15.
    std::uniform_real_distribution<double> dlon(-3.0, 3.0);
    std::uniform_real_distribution<double> lat(-84.0, 84.0);
    for (int i = 0; i < 20000; ++i) {
        const double lon = (15.0 + dlon(random)) * degree;
        const double phi = lat(random) * degree;
        double p[] = { lon, phi };
        m.def->forward(wgs84_spheroid, values.data(), 1, p, nullptr, nullptr);
        m.def->inverse(wgs84_spheroid, values.data(), 1, p, nullptr, nullptr);
        // 1e-14 radians is about 45 steps of a double between 1 and 2. The longitude is not
        // weighted by the parallel here. A failed point fails too, since fmax of two NaNs is NaN
        // and no comparison with it holds.
        EXPECT_LT(std::fmax(std::fabs(p[0] - lon), std::fabs(p[1] - phi)), 1e-14);
    }
}

TEST(Pe_transverse_mercator, inverse_points_without_a_solution_give_the_nan_pair_uncounted)
{
    const Method m("Gauss_Kruger");
    std::vector<double> values = values_from_degrees({ 0, 0, 0, 0, 0, 1, 0 });
    double p[] = { 1e300, 0.0, 100000.0, 200000.0 };
    // The hopeless first easting must not spoil the ordinary point after it: one solved, one NaN
    // pair.
    EXPECT_EQ(m.def->inverse(wgs84_spheroid, values.data(), 2, p, nullptr, nullptr), 1);
    EXPECT_TRUE(std::isnan(p[0]) && std::isnan(p[1]));
    EXPECT_TRUE(std::isfinite(p[2]) && std::isfinite(p[3]));
    // A northing far beyond the pole has no point of the ellipsoid either:
    // not a latitude of thousands of degrees.
    double beyond[] = { 3.0, -1.0005e7, 0.0, 5.5e8 };
    // At scale 1 the pole lies about 10,001,966 m from the equator. The first northing therefore
    // overshoots the south pole by only some 3 km, while the second is about 55 times that
    // distance.
    EXPECT_EQ(m.def->inverse(wgs84_spheroid, values.data(), 2, beyond, nullptr, nullptr), 0);
    for (double v : beyond)
        EXPECT_TRUE(std::isnan(v));
}

TEST(Pe_transverse_mercator, both_entries_give_identical_results)
{
    const Method gk("Gauss_Kruger");
    const Method tm("Transverse_Mercator");
    for (const double* spheroid : { wgs84_spheroid, sphere_spheroid }) {
        std::vector<double> values = values_from_degrees({ 0, 0, -75, 0, 0, 0.9996, 10 });
        double p1[] = { -1.2, 0.7, -1.4, -0.2 };
        double p2[] = { -1.2, 0.7, -1.4, -0.2 };
        EXPECT_EQ(gk.def->forward(spheroid, values.data(), 2, p1, nullptr, nullptr), 2);
        EXPECT_EQ(tm.def->forward(spheroid, values.data(), 2, p2, nullptr, nullptr), 2);
        // Both names must give the same bits, so not even a different order of operations between
        // them would pass. The inverse below then starts from identical input.
        EXPECT_EQ(std::memcmp(p1, p2, sizeof p1), 0);
        gk.def->inverse(spheroid, values.data(), 2, p1, nullptr, nullptr);
        tm.def->inverse(spheroid, values.data(), 2, p2, nullptr, nullptr);
        EXPECT_EQ(std::memcmp(p1, p2, sizeof p1), 0);
        pe_horizon* h1 = gk.info->horizon_pcs(spheroid, values.data());
        // horizon_pcs leaves the central meridian in the array changed on the ellipsoid, so it is
        // put back before each later use. Otherwise the properties below would not report -75.
        values[2] = -75 * degree;
        pe_horizon* h2 = tm.info->horizon_pcs(spheroid, values.data());
        ASSERT_NE(h1, nullptr);
        ASSERT_NE(h2, nullptr);
        // This has to stop the test on a mismatch: the comparison of bytes below uses the first
        // ring's length for both arrays.
        ASSERT_EQ(h1[0].npoints, h2[0].npoints);
        EXPECT_EQ(std::memcmp(h1[0].points, h2[0].points, sizeof(double) * 2 * h1[0].npoints), 0);
        pe_horizon_array_free(h1);
        pe_horizon_array_free(h2);
        values[2] = -75 * degree;
        pe_proj_properties r1 {};
        pe_proj_properties r2 {};
        gk.info->properties(&r1, nullptr, spheroid, degree, values.data());
        tm.info->properties(&r2, nullptr, spheroid, degree, values.data());
        EXPECT_EQ(r1.flags, r2.flags);
        EXPECT_EQ(r1.flags, spheroid[1] == 0.0 ? 0x1666u : 0x1855u);
        EXPECT_DOUBLE_EQ(r1.value, -75.0);
    }
}

TEST(Pe_transverse_mercator, sphere_closed_form_and_clamps)
{
    const Method m("Transverse_Mercator");
    std::vector<double> values = values_from_degrees({ 0, 0, 30, 0, 0, 2.0, 20 });
    // The largest value the sphere's B = cos φ · sin(λ − λ0) is allowed to reach in this test. At
    // exactly 1 the logarithm below would be infinite.
    const double b = 0.9999999999999964;
    // Three points: 90° from the meridian on the equator, where B is 1, then the origin itself,
    // then the north pole.
    double p[] = { 120 * degree, 0.0, 30 * degree, 20 * degree, 30 * degree, pi / 2 };
    ASSERT_EQ(m.def->forward(sphere_spheroid, values.data(), 3, p, nullptr, nullptr), 3);
    // With scale 2 the factor is just a, and the logarithm is about 33.96, so the easting is
    // finite at roughly 217,000 km.
    EXPECT_DOUBLE_EQ(p[0], (2.0 * a / 2) * std::log((1 + b) / (1 - b)));
    EXPECT_EQ(p[2], 0.0);
    EXPECT_EQ(p[3], 0.0);
    // Along the meridian the sphere's northing is scale times radius times the angle from the
    // origin, here the 70° from 20° up to the pole.
    EXPECT_NEAR(p[5], 2.0 * a * (pi / 2 - 20 * degree), 1e-6);
    double e[] = { 30 * degree, 20 * degree };
    m.def->forward(wgs84_spheroid, values.data(), 1, e, nullptr, nullptr);
    // On the ellipsoid the origin is asked to be zero only within a nanometre, where the sphere
    // above gives it exactly.
    EXPECT_NEAR(e[0], 0.0, 1e-9);
    EXPECT_NEAR(e[1], 0.0, 1e-9);
    double round[] = { 50 * degree, 40 * degree };
    m.def->forward(sphere_spheroid, values.data(), 1, round, nullptr, nullptr);
    m.def->inverse(sphere_spheroid, values.data(), 1, round, nullptr, nullptr);
    EXPECT_NEAR(round[0], 50 * degree, 1e-14);
    EXPECT_NEAR(round[1], 40 * degree, 1e-14);
}

TEST(Pe_transverse_mercator, horizons)
{
    const Method m("Gauss_Kruger");
    struct Case
    {
        double lon0;
        int edges;
    };
    // The edges value changes with the central meridian although no window reaches 180°: 60 gives
    // 15 to 105 and expects 1, -60 gives -105 to -15 and expects 2.
    for (const Case c : { Case { 0, 3 }, Case { 60, 1 }, Case { -60, 2 } }) {
        std::vector<double> values = values_from_degrees({ 0, 0, c.lon0, 0, 0, 1 });
        pe_horizon* h = m.info->horizon_gcs(wgs84_spheroid, values.data());
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h[0].kind, PE_HORIZON_ENVELOPE);
        EXPECT_EQ(h[0].edges, c.edges) << c.lon0;
        EXPECT_DOUBLE_EQ(h[0].points[0], (c.lon0 - 45) * degree);
        // Index 2 is the longitude of the second corner, so the window spans 45° on either side of
        // the meridian.
        EXPECT_DOUBLE_EQ(h[0].points[2], (c.lon0 + 45) * degree);
        pe_horizon_array_free(h);
    }
    std::vector<double> values = values_from_degrees({ 0, 0, 10, 0, 0, 1 });
    pe_horizon* ring = m.info->horizon_pcs(wgs84_spheroid, values.data());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring[0].npoints, 1681);
    // Vertex 1680 is the last of the 1681 and repeats the first.
    EXPECT_EQ(ring[0].points[0], ring[0].points[2 * 1680]);
    EXPECT_EQ(ring[0].points[1], ring[0].points[2 * 1680 + 1]);
    EXPECT_EQ(values[2], 0.0) << "the scratch values take central meridian 0";
    pe_horizon_array_free(ring);

    for (double lon0 : { 10.0, -100.0 }) {
        std::vector<double> sv = values_from_degrees({ 0, 0, lon0, 0, 0, 1 });
        pe_horizon* gcs = m.info->horizon_gcs(sphere_spheroid, sv.data());
        pe_horizon* pcs = m.info->horizon_pcs(sphere_spheroid, sv.data());
        ASSERT_NE(gcs, nullptr);
        ASSERT_NE(pcs, nullptr);
        EXPECT_EQ(gcs[0].npoints, 2883);
        // The geographic region does not include its boundary, the projected one does, and only
        // the geographic one reports edges.
        EXPECT_EQ(gcs[0].inclusive, 0);
        EXPECT_EQ(gcs[0].edges, lon0 > 0 ? 2 : 3);
        EXPECT_EQ(pcs[0].npoints, 2883);
        EXPECT_EQ(pcs[0].inclusive, 1);
        EXPECT_EQ(pcs[0].edges, 0);
        // The projected twin runs the other way round.
        double twin[] = { gcs[0].points[2 * 2882 - 2], gcs[0].points[2 * 2882 - 1] };
        // The twin starts as vertex 2881, the one before the closing vertex. Projected, it must
        // equal vertex 1 of the other ring, so vertex i corresponds to vertex 2882 − i.
        m.def->forward(sphere_spheroid, sv.data(), 1, twin, nullptr, nullptr);
        EXPECT_EQ(pcs[0].points[2], twin[0]);
        EXPECT_EQ(pcs[0].points[3], twin[1]);
        pe_horizon_array_free(gcs);
        pe_horizon_array_free(pcs);
    }
}

TEST(Pe_transverse_mercator, check_requires_only_the_central_meridian_and_extent_takes_four_points)
{
    pe_err err {};
    Projcs without_origin = read(projcs_text("Transverse_Mercator", { { "Central_Meridian", 3 } }), &err);
    // Missing parameters other than the central meridian are only reported: the coordinate system
    // is still built and err names False_Easting.
    ASSERT_NE(without_origin, nullptr);
    EXPECT_EQ(err.severity, 2);
    EXPECT_STREQ(err.message, "Missing parameter: False_Easting");
    pe_err refused {};
    // Without the central meridian nothing is built, even though another parameter is given.
    EXPECT_EQ(read(projcs_text("Gauss_Kruger", { { "Scale_Factor", 1 } }), &refused), nullptr);
    EXPECT_STREQ(refused.message, "Missing parameter: Central_Meridian");

    Projcs utm = make("Transverse_Mercator", tm_parameters(3));
    const Method m("Transverse_Mercator");
    double min[2];
    double max[2];
    ASSERT_EQ(m.info->extent(utm.get(), min, max), 1);
    // West, north pole, east and south pole, in degrees from the meridian. Once projected, indices
    // 0 and 4 hold the extreme eastings and 3 and 7 the extreme northings.
    std::vector<double> corners { -45, 0, 0, 90, 45, 0, 0, -90 };
    // Central meridian 0 in place of 3, with the same false easting and scale: the extent depends
    // on the distance from the meridian, so the numbers must match exactly.
    Projcs zero = make("Transverse_Mercator", tm_parameters(0));
    forward(zero.get(), corners);
    EXPECT_EQ(min[0], corners[0]);
    EXPECT_EQ(max[0], corners[4]);
    EXPECT_EQ(max[1], corners[3]);
    EXPECT_EQ(min[1], corners[7]);

    pe_parameter* list[16] = {};
    EXPECT_EQ(m.info->parameters(list), 5);
    // The list is filled by slot, not packed: the scale factor sits at 5 and the latitude of
    // origin at 6, the same indices they have in the values arrays.
    EXPECT_STREQ(list[5]->name, "Scale_Factor");
    EXPECT_STREQ(list[6]->name, "Latitude_Of_Origin");
    for (pe_parameter* p : list)
        pe_parameter_free(p);
}

} // namespace pe_transverse_mercator_test
