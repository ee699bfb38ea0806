// The local tangent plane: the centre and its antipode, the rotation by the
// azimuth, the sphere's rim, the ellipsoid's outline and bisection, the
// horizons and the property words.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/curves/pe_sphere_curves.h"
#include "projection/objects/pe_parameter.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pe_local_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
const double wgs84_spheroid[2] = { a, e2 };
const double sphere_spheroid[2] = { a, 0.0 };

// Runs one slot with a null constants pointer, so the constants come from the values. The points
// are pairs converted in place, and the result is the number that converted.
int run(const double* spheroid, const std::vector<double>& values, std::vector<double>& points, bool forward)
{
    const Method m("Local");
    // Forward and inverse have the same signature, so one variable can hold either.
    auto slot = forward ? m.def->forward : m.def->inverse;
    return slot(spheroid, values.data(), static_cast<int>(points.size() / 2), points.data(), nullptr, nullptr);
}

// Centre (λc, φc), azimuth and scale factor.
std::vector<double> local(double lon_c, double lat_c, double azimuth = 0, double k0 = 1)
{
    // The scale factor goes to index 5, the azimuth to 7 and the centre to 10 and 11, the same
    // slots the parameter list fills at the end of these tests.
    std::vector<double> v = values_from_degrees({ 0, 0, 0, 0, 0, k0, 0, azimuth, 0, 0, lon_c, lat_c });
    return v;
}

TEST(Pe_local, the_centre_and_its_antipode_are_the_origin)
{
    for (const double* spheroid : { sphere_spheroid, wgs84_spheroid }) {
        const std::vector<double> v = local(-70, 42, 30, 0.9996);
        std::vector<double> p { -70 * degree, 42 * degree };
        ASSERT_EQ(run(spheroid, v, p, true), 1);
        EXPECT_NEAR(p[0], 0.0, 1e-9);
        EXPECT_NEAR(p[1], 0.0, 1e-9);
        std::vector<double> origin { 0, 0 };
        ASSERT_EQ(run(spheroid, v, origin, false), 1);
        // Exact equality: the direction from the centre is undefined at (0, 0), so the inverse
        // must hand back the centre itself and not a rounded neighbour.
        EXPECT_EQ(origin[0], -70 * degree);
        EXPECT_EQ(origin[1], 42 * degree);
    }
    // On a sphere the far side overlaps the near one: the antipode is the
    // origin too, and counts.
    std::vector<double> antipode { 110 * degree, -42 * degree };
    ASSERT_EQ(run(sphere_spheroid, local(-70, 42), antipode, true), 1);
    EXPECT_NEAR(antipode[0], 0.0, 1e-6);
    EXPECT_NEAR(antipode[1], 0.0, 1e-6);
}

TEST(Pe_local, the_azimuth_turns_and_the_scale_factor_scales_the_plane)
{
    // A point 0.01° due east of the centre on the equator, some 1113 m away. It is copied before
    // the first call because that call overwrites it.
    std::vector<double> east { 10.01 * degree, 0 };
    std::vector<double> plain = east;
    ASSERT_EQ(run(wgs84_spheroid, local(10, 0, 90), east, true), 1);
    ASSERT_EQ(run(wgs84_spheroid, local(10, 0, 0, 2), plain, true), 1);
    // The y axis points along the azimuth. Turned by 90° it points east, so the whole distance
    // shows in y and nothing in x.
    EXPECT_GT(east[1], 1000.0);
    EXPECT_NEAR(east[0], 0.0, 1e-9);
    // Without the turn the same distance lies on x, doubled by the scale factor of 2.
    EXPECT_NEAR(plain[0], 2 * east[1], 1e-9);
    EXPECT_NEAR(plain[1], 0.0, 1e-9);
}

TEST(Pe_local, the_spheres_inverse_reaches_its_rim_and_no_farther)
{
    const std::vector<double> v = local(20, 30, 25);
    // Three points: one on the rim at radius a, one beyond it by a ten-millionth of a, and one at
    // 2a. The first must convert even if rounding puts it a hair outside; the others must give
    // NaN.
    std::vector<double> p { a * std::sin(0.3), a * std::cos(0.3), 1.0000001 * a, 0, 0, -2 * a };
    EXPECT_EQ(run(sphere_spheroid, v, p, false), 1);
    double distance = 0;
    pe_sphere_inverse(1.0, 20 * degree, 30 * degree, p[0], p[1], &distance, nullptr, nullptr);
    // On a unit sphere the distance is the angle from the centre, 90° at the rim. The arcsine is
    // steep there: an error of 1e-16 in the radius becomes about 1e-8 in the angle, hence the
    // loose tolerance.
    EXPECT_NEAR(distance, pi / 2, 1e-7);
    EXPECT_TRUE(std::isnan(p[2]) && std::isnan(p[3]));
    EXPECT_TRUE(std::isnan(p[4]) && std::isnan(p[5]));
}

TEST(Pe_local, the_near_side_round_trips_and_the_outline_bounds_the_inverse)
{
    for (const double* spheroid : { sphere_spheroid, wgs84_spheroid })
        for (double lat_c : { 0.0, 45.0, -60.0, 90.0 }) {
            const std::vector<double> v = local(100, lat_c, 35, 0.9999);
            std::vector<double> points;
            for (double az = 0; az < 360; az += 30)
                for (double dist : { 0.01, 10.0, 50.0, 85.0 }) {
                    double lon = 0;
                    double lat = 0;
                    // The unit sphere only spreads the test points around the centre. The same
                    // points serve for the ellipsoid, where they need not lie at these true
                    // distances.
                    pe_sphere_direct(1.0, 100 * degree, lat_c * degree, dist * degree, az * degree, &lon, &lat);
                    points.insert(points.end(), { lon, lat });
                }
            const std::vector<double> given = points;
            const int n = static_cast<int>(points.size() / 2);
            ASSERT_EQ(run(spheroid, v, points, true), n);
            ASSERT_EQ(run(spheroid, v, points, false), n) << lat_c;
            for (int i = 0; i < n; ++i) {
                EXPECT_NEAR(points[2 * i + 1], given[2 * i + 1], 1e-9) << lat_c << " at " << i;
                // At a pole any longitude is right, so it is compared only away from there.
                if (std::fabs(given[2 * i + 1]) < pi / 2 - 1e-9) {
                    // The remainder drops whole turns, so −179° matches a given 181°.
                    EXPECT_NEAR(std::remainder(points[2 * i] - given[2 * i], 2 * pi), 0.0, 1e-9)
                        << lat_c << " at " << i;
                }
            }
        }
    // Just outside the ellipsoid's outline east of an equatorial centre (its
    // east-west semi-axis is a) the inverse refuses the point.
    std::vector<double> rim { a - 1e-3, 0, a + 1e-3, 0 };
    EXPECT_EQ(run(wgs84_spheroid, local(0, 0), rim, false), 1);
    // Along the equator x = a sin λ, so one millimetre short of a is already about 1.8e-5 rad
    // short of 90°. A tighter tolerance would fail.
    EXPECT_NEAR(rim[0], pi / 2, 1e-4);
    EXPECT_TRUE(std::isnan(rim[2]) && std::isnan(rim[3]));
}

TEST(Pe_local, the_block_holds_seven_or_thirteen_constants)
{
    const Method m("Local");
    for (const double* spheroid : { sphere_spheroid, wgs84_spheroid }) {
        pe_coef_block* block = pe_coef_block_new();
        ASSERT_NE(block, nullptr);
        const int n = m.def->constants(block, spheroid, local(0, 45, 30).data());
        // The ellipsoid adds six constants to the sphere's seven, so indexes from 7 upwards exist
        // only there.
        EXPECT_EQ(n, spheroid == sphere_spheroid ? 7 : 13);
        const auto* d = static_cast<const double*>(block->third);
        // The centre's distance from the polar axis, N cos φ with N = a/√(1 − e² sin² φ). At 45°
        // sin² φ is 1/2, and on the sphere the root is 1.
        EXPECT_DOUBLE_EQ(d[4], a / std::sqrt(1 - spheroid[1] / 2) * std::cos(pi / 4));
        if (n == 13) {
            // The outline's north-south semi-axis lies between b and a.
            EXPECT_GT(d[11], a * std::sqrt(1 - e2));
            EXPECT_LT(d[11], a);
        }
        pe_coef_block_free(block);
    }
}

TEST(Pe_local, horizons_are_the_orthographic_cap_and_its_projected_ring)
{
    const Method local_method("Local");
    const Method ortho("Orthographic");
    // One vector serves both methods, so the caps must agree to the last bit.
    std::vector<double> v = local(30, 50, 20);
    pe_horizon* mine = local_method.info->horizon_gcs(wgs84_spheroid, v.data());
    pe_horizon* theirs = ortho.info->horizon_gcs(wgs84_spheroid, v.data());
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    ASSERT_EQ(mine->npoints, theirs->npoints);
    for (int i = 0; i < 2 * mine->npoints; ++i)
        EXPECT_EQ(mine->points[i], theirs->points[i]);
    pe_horizon_array_free(mine);
    pe_horizon_array_free(theirs);

    pe_horizon* ring = local_method.info->horizon_pcs(wgs84_spheroid, v.data());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->kind, PE_HORIZON_POLYGON);
    // Index 2n − 2 is the x of the last vertex, which must repeat the first for the ring to close.
    EXPECT_EQ(ring->points[0], ring->points[2 * ring->npoints - 2]);
    for (int i = 0; i < ring->npoints; ++i) {
        const double r = std::hypot(ring->points[2 * i], ring->points[2 * i + 1]);
        // The outline is an ellipse slightly off the centre, so its distance is only bounded, from
        // 6300 km to a + 25 km.
        EXPECT_GT(r, 6.3e6);
        // The outline's centre lies north of the centre by tens of kilometres.
        EXPECT_LT(r, a + 25000.0);
    }
    pe_horizon_array_free(ring);
}

TEST(Pe_local, properties_mark_the_pole_on_the_centres_side_and_the_axis_bit)
{
    const Method m("Local");
    struct Row
    {
        double lat_c;
        double azimuth;
        unsigned flags;
        double meridian;
    };
    // A latitude of 1e-5 rad still counts as the equator, while 2e-5 sets a digit for the nearer
    // pole. The bit 0x1000 appears when the azimuth is 0 or 180, and in both polar rows even with
    // 30. There the meridian is no longer the centre's 15° either: the expected values are 150 and
    // 30.
    const Row rows[] = {
        { 0.0, 30.0, 0x200, 15.0 },
        { 1e-5 / degree, 30.0, 0x200, 15.0 },
        { 2e-5 / degree, 30.0, 0x205, 15.0 },
        { 40.0, 0.0, 0x1206, 15.0 },
        { -40.0, 180.0, 0x1260, 15.0 },
        { -40.0, 45.0, 0x260, 15.0 },
        { 90.0, 30.0, 0x1206, 150.0 },
        { -90.0, 30.0, 0x1260, 30.0 },
    };
    for (const Row& row : rows) {
        pe_proj_properties record {};
        std::vector<double> v = local(15, row.lat_c, row.azimuth);
        ASSERT_EQ(m.info->properties(&record, nullptr, wgs84_spheroid, degree, v.data()), 0);
        EXPECT_EQ(record.flags, row.flags) << row.lat_c << " " << row.azimuth;
        EXPECT_NEAR(record.value, row.meridian, 1e-12) << row.lat_c << " " << row.azimuth;
    }
}

TEST(Pe_local, a_read_system_checks_and_lists_the_azimuth_parameters)
{
    pe_err err {};
    // The centre alone is not enough: without the other parameters the read gives no system.
    Projcs missing = read(projcs_text("Local", { { "Longitude_Of_Center", 0 }, { "Latitude_Of_Center", 0 } }), &err);
    EXPECT_EQ(missing, nullptr);
    Projcs projcs = make("Local",
        { { "False_Easting", 1000 }, { "False_Northing", 2000 }, { "Scale_Factor", 1 }, { "Azimuth", 0 },
            { "Longitude_Of_Center", 5 }, { "Latitude_Of_Center", 52 } });
    ASSERT_NE(projcs, nullptr);
    // Points of a whole system are in degrees, and the first is the centre, which must land on the
    // false origin (1000, 2000).
    std::vector<double> p { 5, 52, 5.001, 52.001 };
    ASSERT_EQ(forward(projcs.get(), p), 2);
    EXPECT_NEAR(p[0], 1000.0, 1e-6);
    EXPECT_NEAR(p[1], 2000.0, 1e-6);
    ASSERT_EQ(inverse(projcs.get(), p), 2);
    EXPECT_NEAR(p[2], 5.001, 1e-12);
    EXPECT_NEAR(p[3], 52.001, 1e-12);
    const Method m("Local");
    // The array starts out null, so a slot left unfilled shows up in the check below.
    pe_parameter* parameters[16] = {};
    EXPECT_EQ(m.info->parameters(parameters), 6);
    // The six parameters lie at their fixed indexes with gaps between them, not packed at the
    // front. The caller owns each one and frees it.
    for (int i : { 0, 1, 5, 7, 10, 11 }) {
        EXPECT_NE(parameters[i], nullptr) << i;
        pe_parameter_free(parameters[i]);
    }
}

} // namespace pe_local_test
