// Cassini-Soldner: blocks, the scale factor, the sphere's exact quadrant
// rules, horizons, properties and extents.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/lists/pe_lists.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pe_cassini_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
const double wgs84_spheroid[2] = { a, e2 };
const double unit_spheroid[2] = { 1.0, 0.0 };

TEST(Pe_cassini, block_is_empty_on_the_sphere_and_twenty_values_on_the_ellipsoid)
{
    const Method m("Cassini");
    const std::vector<double> v = values_from_degrees({ 0, 0, 10, 0, 0, 1, 45 });
    pe_coef_block* block = pe_coef_block_new();
    // The sphere goes first on the fresh block, so the null pointers afterwards show that nothing
    // was stored. The same block then takes the ellipsoid's values.
    EXPECT_EQ(m.def->constants(block, unit_spheroid, v.data()), 0);
    EXPECT_EQ(block->first, nullptr);
    EXPECT_EQ(block->third, nullptr);
    EXPECT_EQ(m.def->constants(block, wgs84_spheroid, v.data()), 20);
    // The second integer of the first part repeats the number of values that constants returned.
    EXPECT_EQ(static_cast<int*>(block->first)[1], 20);
    pe_coef_block_free(block);
}

TEST(Pe_cassini, origin_is_zero_and_scale_factor_scales_both_coordinates)
{
    const Method m("Cassini");
    for (const double* spheroid : { unit_spheroid, wgs84_spheroid }) {
        // Slot 5 is the scale factor and slot 6 the latitude of origin. The doubling checked below
        // holds only if slot 5 comes out as 1, so the helper must not convert it from degrees like
        // its neighbours.
        std::vector<double> one = values_from_degrees({ 0, 0, 10, 0, 0, 1, 45 });
        std::vector<double> two = one;
        two[5] = 2.0;
        double p[] = { 10 * degree, 45 * degree, 13 * degree, 51 * degree };
        double q[] = { 10 * degree, 45 * degree, 13 * degree, 51 * degree };
        ASSERT_EQ(m.def->forward(spheroid, one.data(), 2, p, nullptr, nullptr), 2);
        ASSERT_EQ(m.def->forward(spheroid, two.data(), 2, q, nullptr, nullptr), 2);
        EXPECT_NEAR(p[0], 0.0, 1e-9 * spheroid[0]);
        EXPECT_NEAR(p[1], 0.0, 1e-9 * spheroid[0]);
        EXPECT_DOUBLE_EQ(q[2], 2.0 * p[2]);
        EXPECT_DOUBLE_EQ(q[3], 2.0 * p[3]);
        // The inverse series undoes the forward one near the meridian, to
        // its truncation on the ellipsoid (about 2 cm at 3°).
        ASSERT_EQ(m.def->inverse(spheroid, two.data(), 2, q, nullptr, nullptr), 2);
        // On the ellipsoid 1e-8 radians is about 6 cm, which leaves room for the truncation of the
        // series. The inverse runs with the scale factor of 2 and has to take it out again.
        EXPECT_NEAR(q[2], 13 * degree, 1e-8);
        EXPECT_NEAR(q[3], 51 * degree, 1e-8);
    }
}

TEST(Pe_cassini, sphere_quarter_turn_uses_an_exact_zero_cosine)
{
    // At Δλ = 90° the cosine is exactly 0, so y = ±R·π/2 − R·φ0 with the
    // sign of φ; a cosine of 6e-17 would give the same only by luck of the
    // arctangent, and Δλ = 180° keeps a zero sine.
    const Method m("Cassini");
    const std::vector<double> v = values_from_degrees({ 0, 0, 0, 0, 0, 1, 20 });
    // The points are 90° east, 90° west and on the opposite meridian, seen from latitude 20°. The
    // first two give y = 90° − 20° = 70° and −90° − 20° = −110°. The third lies beyond the pole,
    // 180° − 10° = 170° along the circle, and so gives 150°.
    double p[] = { pi / 2, 30 * degree, -pi / 2, -30 * degree, pi, 10 * degree };
    ASSERT_EQ(m.def->forward(unit_spheroid, v.data(), 3, p, nullptr, nullptr), 3);
    EXPECT_DOUBLE_EQ(p[1], pi / 2 - 20 * degree);
    EXPECT_DOUBLE_EQ(p[3], -pi / 2 - 20 * degree);
    // The comparison is exact because the sine of the double nearest π is about 1.2e-16, which
    // would leave a tiny x behind.
    EXPECT_EQ(p[4], 0.0);
    EXPECT_DOUBLE_EQ(p[5], pi - 10 * degree - 20 * degree);
}

TEST(Pe_cassini, horizons_and_properties)
{
    const Method m("Cassini");
    std::vector<double> v = values_from_degrees({ 0, 0, 30, 0, 0, 1, 0 });
    // The sphere and the ellipsoid have different valid regions for the same values, so
    // horizon_gcs is called once with each.
    pe_horizon* strip = m.info->horizon_gcs(unit_spheroid, v.data());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip[0].kind, 1);
    EXPECT_EQ(strip[0].inclusive, 0);
    EXPECT_EQ(strip[0].edges, 2);
    ASSERT_EQ(strip[0].npoints, 5);
    // The excluded longitudes run from −240° to −60°, those more than 90° from the meridian of
    // 30°, and are widened by 2e-7 at both ends.
    EXPECT_DOUBLE_EQ(strip[0].points[0], (30 - 270) * degree - 2e-7);
    EXPECT_DOUBLE_EQ(strip[0].points[4], (30 - 90) * degree + 2e-7);
    pe_horizon_array_free(strip);
    pe_horizon* lune = m.info->horizon_gcs(wgs84_spheroid, v.data());
    ASSERT_NE(lune, nullptr);
    EXPECT_EQ(lune[0].kind, 0);
    // On the ellipsoid the region is limited to 45° on either side of the central meridian: 30 −
    // 45 = −15 and 30 + 45 = 75.
    EXPECT_DOUBLE_EQ(lune[0].points[0], -15 * degree);
    EXPECT_DOUBLE_EQ(lune[0].points[2], 75 * degree);
    EXPECT_EQ(lune[0].edges, 3);
    pe_horizon_array_free(lune);
    pe_horizon* outline = m.info->horizon_pcs(wgs84_spheroid, v.data());
    ASSERT_NE(outline, nullptr);
    ASSERT_EQ(outline[0].npoints, 3601);
    EXPECT_EQ(outline[0].points[0], outline[0].points[2 * 3600]);
    EXPECT_EQ(outline[0].points[1], outline[0].points[2 * 3600 + 1]);
    // The vector began with 30° in slot 2 and now holds 0, so the horizon calls write to the
    // caller's values. Anything that needs the central meridian must read it before this point or
    // work on a copy.
    EXPECT_EQ(v[2], 0.0);
    pe_horizon_array_free(outline);

    pe_proj_properties record {};
    ASSERT_EQ(m.info->properties(&record, nullptr, wgs84_spheroid, degree, v.data()), 0);
    EXPECT_EQ(record.flags, 0x1255u);
    pe_proj_properties sphere_record {};
    ASSERT_EQ(m.info->properties(&sphere_record, nullptr, unit_spheroid, degree, v.data()), 0);
    // The values are the same as for the ellipsoid above, so the different flags come from the
    // spheroid alone.
    EXPECT_EQ(sphere_record.flags, 0x1666u);
}

TEST(Pe_cassini, extent_of_the_lune_includes_the_false_origin)
{
    Projcs projcs = make("Cassini",
        { { "False_Easting", 1000 }, { "False_Northing", 2000 }, { "Central_Meridian", 40 }, { "Scale_Factor", 1 },
            { "Latitude_Of_Origin", 0 } });
    ASSERT_NE(projcs, nullptr);
    const Method m("Cassini");
    double min[2];
    double max[2];
    ASSERT_EQ(m.info->extent(projcs.get(), min, max), 1);
    std::vector<double> pole { 0, 90 };
    std::vector<double> edge { 45, 0 };
    // The shape of the region does not depend on the central meridian. A twin system centred on 0°
    // therefore gives the expected bounds for the one at 40°, and longitude 45° on the equator is
    // its eastern edge.
    Projcs centred = make("Cassini",
        { { "False_Easting", 1000 }, { "False_Northing", 2000 }, { "Central_Meridian", 0 }, { "Scale_Factor", 1 },
            { "Latitude_Of_Origin", 0 } });
    ASSERT_EQ(forward(centred.get(), pole), 1);
    ASSERT_EQ(forward(centred.get(), edge), 1);
    EXPECT_DOUBLE_EQ(max[1], pole[1]);
    EXPECT_DOUBLE_EQ(max[0], edge[0]);
    // The lune is symmetric about the false easting of 1000. If the eastern edge is 1000 + d, the
    // western one is 1000 − d, which is 2000 minus the eastern.
    EXPECT_DOUBLE_EQ(min[0], 2000.0 - edge[0]);
}

} // namespace pe_cassini_test
