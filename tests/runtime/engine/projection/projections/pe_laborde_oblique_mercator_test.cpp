// Laborde's oblique Mercator: the published example, the conformal sphere's
// constants, azimuth 0 as the sphere's transverse Mercator, the inverse's
// bounded Newton steps, the 60° cap opened over a pole and the property
// words.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/math/pe_latitudes.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pe_laborde_oblique_mercator_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378388.0;
constexpr double f = 1 / 297.0;
// Squared eccentricity from the flattening: with f = 1/297 this is about 0.0067227, the second
// entry the spheroid arrays expect; the sphere passes 0 there.
constexpr double e2 = f * (2 - f);
const double intl_spheroid[2] = { a, e2 };
const double sphere_spheroid[2] = { a, 0.0 };

// Slots 5 and 7 hold the scale and the azimuth, 10 and 11 the centre's longitude and latitude.
// Angles are given in degrees here, and the false origin stays at zero, so the centre projects to
// (0, 0).
std::vector<double> laborde(double lon_c, double lat_c, double azimuth, double k0 = 1)
{
    return values_from_degrees({ 0, 0, 0, 0, 0, k0, 0, azimuth, 0, 0, lon_c, lat_c });
}

// Converts the points in place as consecutive pairs and returns how many succeeded. A caller that
// needs the input afterwards must copy it first, as the round-trip test does.
int run(const double* spheroid, const std::vector<double>& values, std::vector<double>& points, bool forward)
{
    const Method m("Laborde_Oblique_Mercator");
    auto slot = forward ? m.def->forward : m.def->inverse;
    return slot(spheroid, values.data(), static_cast<int>(points.size() / 2), points.data(), nullptr, nullptr);
}

// The constants live in the block, so they are copied out before it is freed. A count of zero or
// less gives an empty vector, which is why callers assert n before indexing.
std::vector<double> block_of(const double* spheroid, const std::vector<double>& values, int* n)
{
    const Method m("Laborde_Oblique_Mercator");
    pe_coef_block* block = pe_coef_block_new();
    *n = m.def->constants(block, spheroid, values.data());
    const auto* d = static_cast<const double*>(block->third);
    std::vector<double> copy(d, d + (*n > 0 ? *n : 0));
    pe_coef_block_free(block);
    return copy;
}

TEST(Pe_laborde, the_madagascar_grid_round_trips_through_its_false_origin)
{
    // Tananarive / Laborde grid: centre 18°54'S 46°26'13.95"E, azimuth
    // 18°54', k0 0.9995, false origin (400 km, 800 km), International 1924
    // (beside the peer's labrd in the oracle test).
    Projcs projcs = make("Laborde_Oblique_Mercator",
        { { "False_Easting", 400000 }, { "False_Northing", 800000 }, { "Scale_Factor", 0.9995 }, { "Azimuth", 18.9 },
            { "Longitude_Of_Center", 46.43722916666667 }, { "Latitude_Of_Center", -18.9 } },
        "GEOGCS[\"GCS_Tananarive\",DATUM[\"D_Tananarive\",SPHEROID[\"International_1924\",6378388.0,297.0]],"
        "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]");
    ASSERT_NE(projcs, nullptr);
    std::vector<double> p { 46.43722916666667, -18.9, 44.45, -16.18333333333333 };
    ASSERT_EQ(forward(projcs.get(), p), 2);
    EXPECT_NEAR(p[0], 400000.0, 1e-8);
    EXPECT_NEAR(p[1], 800000.0, 1e-8);
    // The second point lies west and north of the centre, so its easting falls below the false
    // easting and its northing rises above the false northing.
    EXPECT_LT(p[2], 400000.0);
    EXPECT_GT(p[3], 800000.0);
    ASSERT_EQ(inverse(projcs.get(), p), 2);
    EXPECT_NEAR(p[0], 46.43722916666667, 1e-12);
    EXPECT_NEAR(p[1], -18.9, 1e-12);
    EXPECT_NEAR(p[2], 44.45, 1e-10);
    EXPECT_NEAR(p[3], -16.18333333333333, 1e-10);
}

TEST(Pe_laborde, constants_of_the_sphere_the_pole_and_the_ellipsoid)
{
    int n = 0;
    std::vector<double> d = block_of(sphere_spheroid, laborde(10, 30, 30, 0.9), &n);
    // The sphere needs only 9 constants, the ellipsoid 27. The exponent d[0] and the factor d[1]
    // are exactly 1, since no conformal mapping between latitudes is needed.
    ASSERT_EQ(n, 9);
    EXPECT_EQ(d[0], 1.0);
    EXPECT_EQ(d[1], 1.0);
    EXPECT_EQ(d[2], 0.9 * a);
    // With azimuth 30°, sin² is 0.25, so d[5] is 0.25 / 6, about 0.0417, and d[6] is 0.5 · 0.8660
    // / 2, about 0.2165.
    EXPECT_DOUBLE_EQ(d[5], 0.25 / 6);
    EXPECT_DOUBLE_EQ(d[6], std::sin(pi / 6) * std::cos(pi / 6) / 2);
    d = block_of(intl_spheroid, laborde(10, 90, 30, 0.9), &n);
    ASSERT_EQ(n, 27);
    EXPECT_EQ(d[0], 1.0);
    EXPECT_EQ(d[1], 1.0);
    // At the pole both radii of curvature equal a / √(1 − e²), so the scaled radius is larger than
    // the 0.9 · a of the sphere.
    EXPECT_DOUBLE_EQ(d[2], 0.9 * a / std::sqrt(1 - e2));
    EXPECT_EQ(d[3], 0.0);
    EXPECT_EQ(d[4], 1.0);
    d = block_of(intl_spheroid, laborde(10, -40, 30), &n);
    ASSERT_EQ(n, 27);
    EXPECT_GT(d[0], 1.0);
    EXPECT_LT(d[4], 0.0);
    // The centre's conformal latitude maps onto the sphere's φ′c.
    const double chi = pe_conformal_latitude_e2(e2, -40 * degree);
    // Here tan(π/4 + χ/2) is raised to d[0] and multiplied by d[1] to give the latitude on the
    // sphere, whose sine at the centre is d[4]. With both constants 1 the formula returns χ
    // itself.
    EXPECT_NEAR(2 * std::atan(std::pow(std::tan(pi / 4 + chi / 2), d[0]) * d[1]) - pi / 2, std::asin(d[4]), 1e-14);
}

TEST(Pe_laborde, azimuth_zero_is_the_transverse_mercator_of_the_conformal_sphere)
{
    for (const double* spheroid : { sphere_spheroid, intl_spheroid }) {
        const std::vector<double> v = laborde(20, 35, 0, 0.9996);
        int n = 0;
        const std::vector<double> d = block_of(spheroid, v, &n);
        // Both points are on the centre's meridian, where azimuth 0 must give zero easting, and
        // the northing is then a plain arc of the sphere. For the sphere it is 0.9996 · a · 15° in
        // radians, about 1669190 m.
        std::vector<double> p { 20 * degree, 35 * degree, 20 * degree, 50 * degree };
        ASSERT_EQ(run(spheroid, v, p, true), 2);
        EXPECT_NEAR(p[0], 0.0, 1e-8);
        EXPECT_NEAR(p[1], 0.0, 1e-8);
        EXPECT_NEAR(p[2], 0.0, 1e-8);
        const double chi = spheroid[1] == 0 ? 50 * degree : pe_conformal_latitude_e2(e2, 50 * degree);
        const double sphere_lat = 2 * std::atan(std::pow(std::tan(pi / 4 + chi / 2), d[0]) * d[1]) - pi / 2;
        EXPECT_NEAR(p[3], d[2] * (sphere_lat - std::asin(d[4])), 1e-6);
    }
    const Method m("Laborde_Oblique_Mercator");
    // The axis bit 0x1000 is set for azimuth 0 and for half turns of either sign, and a deviation
    // of 1e-13 degrees still counts as zero. Latitude 10 keeps both poles outside the 60° cap, so
    // no pole bits mix in.
    for (double azimuth : { 0.0, 180.0, -180.0, 1e-13, 10.0 }) {
        pe_proj_properties record {};
        std::vector<double> v = laborde(15, 10, azimuth);
        ASSERT_EQ(m.info->properties(&record, nullptr, intl_spheroid, degree, v.data()), 0);
        EXPECT_EQ(record.flags, azimuth == 10.0 ? 0u : 0x1000u) << azimuth;
        EXPECT_DOUBLE_EQ(record.value, 15.0);
    }
}

TEST(Pe_laborde, round_trips_on_the_sphere_and_the_ellipsoid)
{
    for (const double* spheroid : { sphere_spheroid, intl_spheroid })
        for (double lat_c : { -18.9, 0.0, 45.0, 90.0 }) {
            const std::vector<double> v = laborde(46, lat_c, 18.9, 0.9995);
            std::vector<double> p;
            for (double dlon = -20; dlon <= 20; dlon += 5)
                for (double dlat = -20; dlat <= 20; dlat += 5) {
                    // Clamping to ±89° avoids the poles, where longitude is undefined. For a
                    // centre at 90° the offsets from 0 to 20 all become latitude 89, so some
                    // points repeat.
                    const double lat = std::fmax(-89.0, std::fmin(89.0, lat_c + dlat));
                    p.insert(p.end(), { (46 + dlon) * degree, lat * degree });
                }
            const std::vector<double> given = p;
            const int n = static_cast<int>(p.size() / 2);
            ASSERT_EQ(run(spheroid, v, p, true), n) << lat_c;
            ASSERT_EQ(run(spheroid, v, p, false), n) << lat_c;
            // The remainder drops whole turns, so a longitude that comes back 2π away still
            // matches.
            for (int i = 0; i < 2 * n; ++i)
                EXPECT_NEAR(std::remainder(p[i] - given[i], 2 * pi), 0.0, 1e-9) << lat_c << " at " << i;
        }
}

TEST(Pe_laborde, points_without_an_image_or_a_solution_are_not_counted)
{
    // 90° from the centre's meridian on the equator of the sphere the
    // easting is infinite.
    std::vector<double> p { 100 * degree, 0, 20 * degree, 10 * degree };
    // The failed point is overwritten with NaN and left out of the count, but the one after it is
    // still converted.
    EXPECT_EQ(run(sphere_spheroid, laborde(10, 0, 30), p, true), 1);
    EXPECT_TRUE(std::isnan(p[0]) && std::isnan(p[1]));
    EXPECT_TRUE(std::isfinite(p[2]));
    // Far off the cubic's reach Newton's steps do not settle (or overflow).
    std::vector<double> q { 1e12, 3e12, NAN, 0, 0, 0 };
    // Only the third pair, the projected origin, has a solution, and it must return the centre
    // although the two pairs before it failed.
    EXPECT_EQ(run(intl_spheroid, laborde(46, -18.9, 18.9), q, false), 1);
    EXPECT_TRUE(std::isnan(q[0]) && std::isnan(q[1]));
    EXPECT_TRUE(std::isnan(q[2]) && std::isnan(q[3]));
    EXPECT_NEAR(q[4], 46 * degree, 1e-15);
    EXPECT_NEAR(q[5], -18.9 * degree, 1e-15);
    // Straight up the centre's meridian of a polar-looking sphere: the pole.
    std::vector<double> pole { 0, a * (pi / 2 - 30 * degree) };
    ASSERT_EQ(run(sphere_spheroid, laborde(10, 30, 0), pole, false), 1);
    EXPECT_EQ(pole[1], pi / 2);
}

TEST(Pe_laborde, the_sixty_degree_cap_and_its_opening_over_a_pole)
{
    const Method m("Laborde_Oblique_Mercator");
    std::vector<double> low = laborde(46, 20, 18.9);
    pe_horizon* h = m.info->horizon_gcs(intl_spheroid, low.data());
    ASSERT_NE(h, nullptr);
    // The cap reaches latitude 20 + 60 = 80, short of the pole, so it stays a simple ring: 1440
    // steps and a last vertex repeating the first longitude.
    EXPECT_EQ(h->npoints, 1441);
    EXPECT_EQ(h->edges, 3);
    EXPECT_EQ(h->points[0], h->points[2 * 1440]);
    // h is a raw owning pointer, so each region is freed before the variable takes the next one.
    pe_horizon_array_free(h);

    std::vector<double> high = laborde(100, 45, 18.9);
    h = m.info->horizon_gcs(intl_spheroid, high.data());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->inclusive, 1);
    // Now 45 + 60 passes 90, so the pole is inside the cap. The outline starts and ends on the
    // pole line at the same longitude instead of circling the centre.
    EXPECT_EQ(h->points[1], pi / 2);
    EXPECT_EQ(h->points[2 * h->npoints - 1], pi / 2);
    EXPECT_EQ(h->points[0], h->points[2 * h->npoints - 2]);
    EXPECT_EQ(h->edges, 3);
    pe_horizon_array_free(h);
    // Within π/B of the antimeridian the region lies west of it.
    std::vector<double> west = laborde(-179.9, 45, 18.9);
    h = m.info->horizon_gcs(intl_spheroid, west.data());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->edges, 2);
    pe_horizon_array_free(h);

    for (const double* spheroid : { sphere_spheroid, intl_spheroid }) {
        std::vector<double> v = laborde(46, -18.9, 18.9);
        pe_horizon* ring = m.info->horizon_pcs(spheroid, v.data());
        ASSERT_NE(ring, nullptr);
        for (int i = 0; i < ring->npoints; ++i)
            EXPECT_TRUE(std::isfinite(ring->points[2 * i]) && std::isfinite(ring->points[2 * i + 1])) << i;
        pe_horizon_array_free(ring);
    }

    // A pole is in the map when the centre is within 60° of it, the limit included: 29 + 60 = 89
    // misses, 30 + 60 = 90 counts. The north pole sets 0x6 and the south pole 0x60; azimuth 10
    // keeps the axis bit clear.
    const std::pair<double, unsigned> poles[] = { { 29.0, 0u }, { 30.0, 0x6u }, { 60.0, 0x6u }, { -45.0, 0x60u } };
    for (const auto& [lat_c, flags] : poles) {
        pe_proj_properties record {};
        std::vector<double> v = laborde(0, lat_c, 10);
        ASSERT_EQ(m.info->properties(&record, nullptr, intl_spheroid, degree, v.data()), 0);
        EXPECT_EQ(record.flags, flags) << lat_c;
    }
}

} // namespace pe_laborde_oblique_mercator_test
