// Bonne: the sinusoidal case, the closed inverse, the pole, the inset
// outline and the properties.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/lists/pe_lists.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pe_bonne_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
const double wgs84_spheroid[2] = { a, e2 };
const double unit_spheroid[2] = { 1.0, 0.0 };

TEST(Pe_bonne, zero_parallel_is_the_sinusoidal)
{
    const Method m("Bonne");
    // Slot 2 is the central meridian and slot 3 the standard parallel. The radius of that parallel
    // goes with cot φ1, which is infinite at φ1 = 0, so the general formulas cannot be used there.
    const std::vector<double> v = values_from_degrees({ 0, 0, 10, 0 });
    const double lat = 40 * degree;
    double p[] = { 70 * degree, lat };
    ASSERT_EQ(m.def->forward(wgs84_spheroid, v.data(), 1, p, nullptr, nullptr), 1);
    // This is the radius of curvature in the prime vertical. The sinusoidal then has x = N·Δλ·cos
    // φ with Δλ = 70° − 10° = 60°, and y is the meridian arc from the equator.
    const double n = a / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
    EXPECT_DOUBLE_EQ(p[0], n * 60 * degree * std::cos(lat));
    EXPECT_DOUBLE_EQ(p[1], pe_meridian_arc(a, e2, lat));
    ASSERT_EQ(m.def->inverse(wgs84_spheroid, v.data(), 1, p, nullptr, nullptr), 1);
    EXPECT_NEAR(p[0], 70 * degree, 1e-12);
    EXPECT_NEAR(p[1], lat, 1e-12);
    double q[] = { 70 * degree, lat };
    ASSERT_EQ(m.def->forward(unit_spheroid, v.data(), 1, q, nullptr, nullptr), 1);
    // On the unit sphere N is 1 and the arc is the latitude itself, so x = 1.0472 · 0.7660 ≈ 0.802
    // and y ≈ 0.698.
    EXPECT_DOUBLE_EQ(q[0], 60 * degree * std::cos(lat));
    EXPECT_DOUBLE_EQ(q[1], lat);
}

TEST(Pe_bonne, closed_inverse_round_trips_in_both_hemispheres)
{
    const Method m("Bonne");
    // With a southern standard parallel the cone's radii change sign and the parallels curve the
    // other way, so the inverse has to choose the matching root.
    for (double lat1 : { 45.0, -30.0 })
        for (const double* spheroid : { unit_spheroid, wgs84_spheroid }) {
            const std::vector<double> v = values_from_degrees({ 0, 0, -20, lat1 });
            // The first two points are 170° east and 170° west of the central meridian of −20°,
            // close to the edges of the map. The third is the standard parallel on the central
            // meridian.
            double p[] = { 150 * degree, 80 * degree, -190 * degree, -70 * degree, -20 * degree, lat1 * degree };
            double q[6];
            std::copy(p, p + 6, q);
            ASSERT_EQ(m.def->forward(spheroid, v.data(), 3, p, nullptr, nullptr), 3);
            // The standard parallel on the central meridian is at the
            // origin of the cone's circles' chord: x = 0.
            EXPECT_NEAR(p[4], 0.0, 1e-9 * spheroid[0]);
            ASSERT_EQ(m.def->inverse(spheroid, v.data(), 3, p, nullptr, nullptr), 3);
            EXPECT_NEAR(std::remainder(p[0] - q[0], 2 * pi), 0.0, 1e-11) << lat1;
            EXPECT_NEAR(p[1], q[1], 1e-11) << lat1;
            // The longitude given was −190°, outside the usual range, and it comes back a full
            // turn higher, as 170°.
            EXPECT_NEAR(p[2], q[2] + 2 * pi, 1e-11) << lat1;
            EXPECT_NEAR(p[3], q[3], 1e-11) << lat1;
        }
}

TEST(Pe_bonne, a_point_mapping_to_a_pole_inverts_to_the_central_meridian)
{
    const Method m("Bonne");
    const std::vector<double> v = values_from_degrees({ 0, 0, 25, 45 });
    // All longitudes meet in one point at the pole, so the 100° given here is lost in the forward
    // step and the inverse has to settle on the central meridian of 25°.
    double p[] = { 100 * degree, pi / 2 };
    ASSERT_EQ(m.def->forward(unit_spheroid, v.data(), 1, p, nullptr, nullptr), 1);
    ASSERT_EQ(m.def->inverse(unit_spheroid, v.data(), 1, p, nullptr, nullptr), 1);
    EXPECT_NEAR(p[1], pi / 2, 1e-15);
    EXPECT_DOUBLE_EQ(p[0], 25 * degree);
}

TEST(Pe_bonne, outline_insets_and_properties)
{
    const Method m("Bonne");
    struct Row
    {
        double lat1;
        unsigned flags;
    };
    // A parallel of 0° is the sinusoidal and 90° the Werner projection, the two ends where cot φ1
    // is infinite or zero. The outline must stay finite there as well as at ordinary parallels of
    // either sign.
    for (const Row& row :
        { Row { 0.0, 0x1655u }, Row { 90.0, 0x1455u }, Row { 45.0, 0x1455u }, Row { -45.0, 0x1455u } }) {
        std::vector<double> v = values_from_degrees({ 0, 0, 30, row.lat1 });
        pe_proj_properties record {};
        ASSERT_EQ(m.info->properties(&record, nullptr, wgs84_spheroid, degree, v.data()), 0);
        EXPECT_EQ(record.flags, row.flags) << row.lat1;
        EXPECT_DOUBLE_EQ(record.value, 30.0);
        pe_horizon* h = m.info->horizon_pcs(unit_spheroid, v.data());
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(h[0].npoints, 7201);
        // The last of the 7201 points must repeat the first bit for bit, so the ring closes
        // without a gap.
        EXPECT_EQ(h[0].points[0], h[0].points[2 * 7200]);
        EXPECT_EQ(h[0].points[1], h[0].points[2 * 7200 + 1]);
        for (int i = 0; i < 7201; ++i)
            ASSERT_TRUE(std::isfinite(h[0].points[2 * i]) && std::isfinite(h[0].points[2 * i + 1]))
                << row.lat1 << " " << i;
        pe_horizon_array_free(h);
    }
}

TEST(Pe_bonne, outline_widens_its_inset_towards_the_closing_pole)
{
    // φ1 = −45°: the parallels close around the south pole, so the outline
    // starts at e − π/2 and, one step above the south pole, its western
    // edge lies d(φ) = (|bφ − κ|/D + 1)·e·tan|φ| east of −π.
    const Method m("Bonne");
    std::vector<double> v = values_from_degrees({ 0, 0, 0, -45 });
    pe_horizon* h = m.info->horizon_pcs(unit_spheroid, v.data());
    ASSERT_NE(h, nullptr);
    // The first two outline points are turned back in place into longitude and latitude, because
    // the inset is defined on the globe and not on the plane.
    ASSERT_EQ(m.def->inverse(unit_spheroid, v.data(), 2, h[0].points, nullptr, nullptr), 2);
    // Since 45° is π/4, e comes to 0.0004 radians.
    const double e = 45 * degree * 0.00039999999999999996 / (pi / 4);
    // κ is the middle of 45° and 90°, 67.5°, and the divisor below is the remaining 22.5°. The
    // latitude is 0.05° above the south pole, so −φ − κ is almost all of that and the bracket is
    // about 1.998. With tan|φ| ≈ 1146 this gives d ≈ 0.916, so a base inset of 0.0004 grows to
    // some 52° of longitude next to the pole.
    const double kappa = (45 * degree + pi / 2) / 2;
    const double phi = -pi / 2 + 0.0008726646259971648;
    const double d = (std::fabs(-phi - kappa) / (pi / 2 - kappa) + 1) * e * std::tan(std::fabs(phi));
    EXPECT_NEAR(h[0].points[1], e - pi / 2, 1e-12);
    EXPECT_NEAR(h[0].points[2], d - pi, 1e-9);
    EXPECT_NEAR(h[0].points[3], phi, 1e-12);
    pe_horizon_array_free(h);
}

} // namespace pe_bonne_test
