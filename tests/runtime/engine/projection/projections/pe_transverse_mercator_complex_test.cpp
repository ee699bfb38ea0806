// Transverse_Mercator_Complex: beside GeographicLib's exact transverse
// Mercator to 80° from the meridian, its own inverse, the origin latitude,
// Gauss_Kruger's sphere, horizons and properties.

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

namespace pe_transverse_mercator_complex_test {

using namespace projection_fixture;

// Semimajor axis in metres and squared eccentricity, the two numbers each method takes as its
// spheroid. e2 equals f·(2 − f) for the f = 1/298.257223563 handed to GeographicLib below, so both
// sides compute on one ellipsoid.
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
const double wgs84_spheroid[2] = { a, e2 };
const double sphere_spheroid[2] = { a, 0.0 };

std::vector<std::pair<std::string, double>> parameters(double lon0, double k0, double lat0)
{
    return { { "False_Easting", 500000 }, { "False_Northing", 0 }, { "Central_Meridian", lon0 }, { "Scale_Factor", k0 },
        { "Latitude_Of_Origin", lat0 } };
}

TEST(Pe_transverse_mercator_complex, agrees_with_the_exact_projection_to_80_degrees_and_inverts_its_forward)
{
    const GeographicLib::TransverseMercatorExact exact(a, 1 / 298.257223563, 0.9996);
    // With an origin of 0 the northing is compared directly; 40 also tests that the northing at
    // the origin latitude is taken off.
    for (const double lat0 : { 0.0, 40.0 }) {
        Projcs projcs = make("Transverse_Mercator_Complex", parameters(-30, 0.9996, lat0));
        ASSERT_NE(projcs, nullptr);
        double y0 = 0.0;
        double ignored = 0.0;
        // GeographicLib counts northings from the equator, so the exact northing of the origin
        // latitude on the central meridian is the offset between the two systems.
        exact.Forward(-30.0, lat0, -30.0, ignored, y0);
        // Seeded inside the loop, so both origin latitudes are tried on the same 3000 points.
        std::mt19937 random(11);
        std::uniform_real_distribution<double> dlon(-80.0, 80.0);
        std::uniform_real_distribution<double> lat(-89.0, 89.0);
        double worst_metres = 0.0;
        double worst_degrees = 0.0;
        for (int i = 0; i < 3000; ++i) {
            // Longitudes run from -110 to 50 and never cross 180, so the result can be compared by
            // plain subtraction.
            const double lon = -30.0 + dlon(random);
            const double phi = lat(random);
            std::vector<double> p { lon, phi };
            // The count has to be asserted: fmax drops a NaN, so a point that failed would
            // otherwise leave no trace in the worst error.
            ASSERT_EQ(forward(projcs.get(), p), 1) << lon << " " << phi;
            double x = 0.0;
            double y = 0.0;
            exact.Forward(-30.0, phi, lon, x, y);
            worst_metres = std::fmax(worst_metres, std::hypot(p[0] - 500000.0 - x, p[1] - (y - y0)));
            // p still holds the metres from the forward call and is turned back into degrees in
            // place.
            ASSERT_EQ(inverse(projcs.get(), p), 1);
            worst_degrees = std::fmax(worst_degrees, std::fmax(std::fabs(p[0] - lon), std::fabs(p[1] - phi)));
        }
        EXPECT_LT(worst_metres, 1e-3) << lat0;
        // 1e-9 degrees is about a tenth of a millimetre along a meridian.
        EXPECT_LT(worst_degrees, 1e-9) << lat0;
    }
}

TEST(Pe_transverse_mercator_complex, origin_maps_to_zero_and_the_meridian_to_its_scaled_arc)
{
    const Method m("Transverse_Mercator_Complex");
    // Slot 2 is the central meridian, 5 the scale factor and 6 the latitude of origin.
    std::vector<double> values = values_from_degrees({ 0, 0, 15, 0, 0, 0.5, -35 });
    // The method's own entries work in radians, unlike the forward and inverse helpers above,
    // which take degrees.
    double p[] = { 15 * degree, -35 * degree, 15 * degree, 50 * degree };
    ASSERT_EQ(m.def->forward(wgs84_spheroid, values.data(), 2, p, nullptr, nullptr), 2);
    EXPECT_NEAR(p[0], 0.0, 1e-9);
    EXPECT_NEAR(p[1], 0.0, 1e-9);
    // On the central meridian the easting has to be exactly zero, not merely small.
    EXPECT_EQ(p[2], 0.0);
    const GeographicLib::TransverseMercatorExact exact(a, 1 / 298.257223563, 0.5);
    double x = 0.0;
    double y50 = 0.0;
    double y35 = 0.0;
    // The arc along a meridian does not depend on its longitude, so 0 serves here for 15. y35 is
    // negative, so the subtraction adds both arcs: about 4,700 km at scale 0.5.
    exact.Forward(0.0, 50.0, 0.0, x, y50);
    exact.Forward(0.0, -35.0, 0.0, x, y35);
    EXPECT_NEAR(p[3], y50 - y35, 1e-6);
}

TEST(Pe_transverse_mercator_complex, sphere_is_gauss_kruger_exactly)
{
    const Method gk("Gauss_Kruger");
    const Method m("Transverse_Mercator_Complex");
    std::vector<double> values = values_from_degrees({ 0, 0, 20, 0, 0, 0.9996, 10 });
    double p1[] = { 1.2, 0.7, -0.4, -0.2, 0.3, 1.5707963267948966 };
    double p2[] = { 1.2, 0.7, -0.4, -0.2, 0.3, 1.5707963267948966 };
    EXPECT_EQ(gk.def->forward(sphere_spheroid, values.data(), 3, p1, nullptr, nullptr), 3);
    EXPECT_EQ(m.def->forward(sphere_spheroid, values.data(), 3, p2, nullptr, nullptr), 3);
    // A bytewise comparison, stricter than ==: even zeros of opposite sign would differ.
    EXPECT_EQ(std::memcmp(p1, p2, sizeof p1), 0);
    EXPECT_EQ(gk.def->inverse(sphere_spheroid, values.data(), 3, p1, nullptr, nullptr), 3);
    EXPECT_EQ(m.def->inverse(sphere_spheroid, values.data(), 3, p2, nullptr, nullptr), 3);
    EXPECT_EQ(std::memcmp(p1, p2, sizeof p1), 0);
}

TEST(Pe_transverse_mercator_complex, the_singular_point_is_not_counted)
{
    // 90° from the meridian on the equator the conformal start divides by
    // zero: that point alone is the NaN pair.
    const Method m("Transverse_Mercator_Complex");
    std::vector<double> values = values_from_degrees({ 0, 0, 0, 0, 0, 1, 0 });
    double p[] = { 90 * degree, 0.0, 10 * degree, 10 * degree };
    // The count covers the solved points alone, and the failed first point must not stop the
    // second.
    EXPECT_EQ(m.def->forward(wgs84_spheroid, values.data(), 2, p, nullptr, nullptr), 1);
    EXPECT_TRUE(std::isnan(p[0]) && std::isnan(p[1]));
    EXPECT_TRUE(std::isfinite(p[2]) && std::isfinite(p[3]));
}

TEST(Pe_transverse_mercator_complex, horizons_reach_80_degrees_from_the_meridian)
{
    const Method m("Transverse_Mercator_Complex");
    struct Case
    {
        double lon0;
        int edges;
    };
    // The windows are 0 to 160, 20 to 180 and -180 to -20 degrees: one clear of the 180° meridian,
    // and one ending on it from each side.
    for (const Case c : { Case { 80, 3 }, Case { 100, 1 }, Case { -100, 2 } }) {
        std::vector<double> values = values_from_degrees({ 0, 0, c.lon0, 0, 0, 1 });
        pe_horizon* h = m.info->horizon_gcs(wgs84_spheroid, values.data());
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h[0].kind, PE_HORIZON_ENVELOPE);
        EXPECT_EQ(h[0].inclusive, 1);
        EXPECT_EQ(h[0].edges, c.edges) << c.lon0;
        EXPECT_DOUBLE_EQ(h[0].points[0], (c.lon0 - 80) * degree);
        // Points are stored as longitude, latitude pairs in radians, so index 3 is the latitude of
        // the second corner.
        EXPECT_DOUBLE_EQ(h[0].points[3], 89 * degree);
        pe_horizon_array_free(h);
    }
    std::vector<double> values = values_from_degrees({ 0, 0, 10, 0, 0, 1 });
    pe_horizon* ring = m.info->horizon_pcs(wgs84_spheroid, values.data());
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring[0].npoints, 6761);
    EXPECT_EQ(ring[0].inclusive, 1);
    // horizon_pcs writes into the caller's array: the 10° given above is gone afterwards, and the
    // array needs its meridian restored before any other use.
    EXPECT_EQ(values[2], 0.0) << "the scratch values take central meridian 0";
    for (int i = 0; i < 2 * ring[0].npoints; ++i)
        ASSERT_TRUE(std::isfinite(ring[0].points[i])) << i / 2;
    // Vertex 6760 is the last one and repeats the first exactly, which closes the ring.
    EXPECT_EQ(ring[0].points[0], ring[0].points[2 * 6760]);
    EXPECT_EQ(ring[0].points[1], ring[0].points[2 * 6760 + 1]);
    // The first corner, (80°, 89°) projected with central meridian 0.
    double corner[] = { 80 * degree, 1.5533430342749535 };
    // This relies on the array as horizon_pcs left it, with central meridian 0, so it must follow
    // that call.
    m.def->forward(wgs84_spheroid, values.data(), 1, corner, nullptr, nullptr);
    EXPECT_EQ(ring[0].points[0], corner[0]);
    pe_horizon_array_free(ring);
    // The sphere's are Gauss_Kruger's.
    const Method gk("Gauss_Kruger");
    // Fresh values, because the earlier array no longer holds its own meridian.
    std::vector<double> sv = values_from_degrees({ 0, 0, 10, 0, 0, 1 });
    pe_horizon* mine = m.info->horizon_gcs(sphere_spheroid, sv.data());
    pe_horizon* theirs = gk.info->horizon_gcs(sphere_spheroid, sv.data());
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine[0].npoints, theirs[0].npoints);
    pe_horizon_array_free(mine);
    pe_horizon_array_free(theirs);
}

TEST(Pe_transverse_mercator_complex, properties)
{
    const Method m("Transverse_Mercator_Complex");
    for (const double* spheroid : { wgs84_spheroid, sphere_spheroid }) {
        std::vector<double> values = values_from_degrees({ 0, 0, -75, 0, 0, 1 });
        pe_proj_properties record {};
        // The values are in radians; passing degree as the unit makes the reported meridian come
        // back as -75.
        EXPECT_EQ(m.info->properties(&record, nullptr, spheroid, degree, values.data()), 0);
        EXPECT_EQ(record.flags, spheroid[1] == 0.0 ? 0x1666u : 0x1000u);
        EXPECT_DOUBLE_EQ(record.value, -75.0);
    }
    // Zeroed so that slots the method leaves unfilled are null when the loop below walks all 16.
    pe_parameter* list[16] = {};
    EXPECT_EQ(m.info->parameters(list), 5);
    for (pe_parameter*& p : list)
        pe_parameter_free(p);
}

} // namespace pe_transverse_mercator_complex_test
