// The polyconic: the central meridian, the equator and the poles, the
// Newton inverse in both forms, a point it cannot settle, the outline and
// the slots it shares.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/objects/pe_parameter.h"
#include "projection/projecting/pe_horizon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace pe_polyconic_test {

using namespace projection_fixture;

// Checks the polyconic against its closed forms on the central meridian, the equator and the
// poles, then round-trips random points, on the ellipsoid and on the sphere. The slots overwrite
// the coordinates in place and return how many points they converted. Constants can be prepared
// once in a coefficient block and handed to both directions, or left null, as most of these tests
// do. The last test reads the outline and the parameter rules.
constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
const double wgs84_spheroid[2] = { a, e2 };
const double sphere_spheroid[2] = { a, 0.0 };

// Built during static initialisation, before main, so whatever Method looks up must be available
// by then.
const Method poly("Polyconic");

// Values with the central meridian and the latitude of origin in degrees.
std::vector<double> values_for(double lon0, double lat0)
{
    std::vector<double> v = values_from_degrees({ 0, 0, lon0, 0, 0, 1, lat0 });
    // Pads the array with zeros to 16 values.
    v.resize(16, 0.0);
    return v;
}

TEST(Pe_polyconic, central_meridian_equator_and_poles_take_their_closed_forms)
{
    for (const double* spheroid : { wgs84_spheroid, sphere_spheroid }) {
        const std::vector<double> v = values_for(-96, 30);
        const double m0 = spheroid[1] > 0 ? pe_meridian_arc(a, e2, 30 * degree) : a * 30 * degree;
        auto arc = [&](double lat) { return spheroid[1] > 0 ? pe_meridian_arc(a, e2, lat) : a * lat; };
        // A point on the central meridian, one on the equator 50° east of it, and both poles. The
        // north pole is given a longitude far from the central meridian and must still land on x =
        // 0.
        double p[] = { -96 * degree, 50 * degree, -46 * degree, 0.0, 120 * degree, pi / 2, -96 * degree, -pi / 2 };
        ASSERT_EQ(poly.def->forward(spheroid, v.data(), 4, p, nullptr, nullptr), 4);
        EXPECT_EQ(p[0], 0.0);
        EXPECT_NEAR(p[1], arc(50 * degree) - m0, 1e-6);
        // The equator is true to scale: 50° of arc on a, about 5565975 m. Its y is −M0, the arc
        // from the equator to 30°, about 3320113 m on the ellipsoid and 3339585 m on the sphere.
        EXPECT_NEAR(p[2], a * 50 * degree, 1e-6);
        EXPECT_NEAR(p[3], -m0, 1e-6);
        EXPECT_EQ(p[4], 0.0);
        EXPECT_NEAR(p[5], arc(pi / 2) - m0, 1e-6);
        EXPECT_EQ(p[6], 0.0);
        EXPECT_NEAR(p[7], arc(-pi / 2) - m0, 1e-6);

        // (x, −M0) is on the equator without iterating.
        double q[] = { 1234567.0, -m0 };
        ASSERT_EQ(poly.def->inverse(spheroid, v.data(), 1, q, nullptr, nullptr), 1);
        EXPECT_NEAR(q[1], 0.0, 1e-15);
        // 1234567 / a is 0.19356 radians or 11.09°, so the longitude comes out near −84.91°.
        EXPECT_NEAR(q[0], -96 * degree + 1234567.0 / a, 1e-15);
    }
}

TEST(Pe_polyconic, inverse_returns_forward_points_on_sphere_and_ellipsoid)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> lon(-90 * degree, 90 * degree);
    // Latitudes stop at 89° because at a pole x is 0 for every longitude and the inverse could not
    // return the one given.
    std::uniform_real_distribution<double> lat(-89 * degree, 89 * degree);
    for (const double* spheroid : { wgs84_spheroid, sphere_spheroid }) {
        const std::vector<double> v = values_for(20, -15);
        pe_coef_block* block = pe_coef_block_new();
        // The ellipsoid needs 24 doubles, the sphere 1.
        ASSERT_EQ(poly.def->constants(block, spheroid, v.data()), spheroid[1] > 0 ? 24 : 1);
        // This pointer reaches into the block, so the block may be freed only after the last
        // conversion.
        double* doubles = static_cast<double*>(block->third);
        double worst = 0.0;
        for (int i = 0; i < 2000; ++i) {
            const double given[2] = { 20 * degree + lon(random), lat(random) };
            double p[2] = { given[0], given[1] };
            ASSERT_EQ(poly.def->forward(spheroid, v.data(), 1, p, nullptr, doubles), 1);
            ASSERT_EQ(poly.def->inverse(spheroid, v.data(), 1, p, nullptr, doubles), 1);
            worst = std::fmax(worst, std::fmax(std::fabs(p[0] - given[0]), std::fabs(p[1] - given[1])));
        }
        // The bound is in radians: 1e-9 degrees, about 0.1 mm on the ground.
        EXPECT_LT(worst, 1e-9 * degree) << spheroid[1];
        pe_coef_block_free(block);
    }
}

TEST(Pe_polyconic, a_point_the_iteration_cannot_settle_is_marked_and_the_others_converted)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double* spheroid : { wgs84_spheroid, sphere_spheroid }) {
        const std::vector<double> v = values_for(0, 0);
        double p[] = { 100000.0, 200000.0, nan, 5000.0, -300000.0, -4000000.0 };
        // The two good points again without the NaN between them; equal bits show that a failed
        // point leaves its neighbours undisturbed.
        double q[] = { 100000.0, 200000.0, -300000.0, -4000000.0 };
        EXPECT_EQ(poly.def->inverse(spheroid, v.data(), 3, p, nullptr, nullptr), 2);
        EXPECT_TRUE(std::isnan(p[2]) && std::isnan(p[3]));
        ASSERT_EQ(poly.def->inverse(spheroid, v.data(), 2, q, nullptr, nullptr), 2);
        EXPECT_EQ(p[0], q[0]);
        EXPECT_EQ(p[1], q[1]);
        EXPECT_EQ(p[4], q[2]);
        EXPECT_EQ(p[5], q[3]);
    }
}

TEST(Pe_polyconic, outline_slots_and_checks)
{
    std::vector<double> v = values_for(45, 10);
    pe_horizon* h = poly.info->horizon_pcs(wgs84_spheroid, v.data());
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h[0].npoints, 1465);
    // The slot sets the central meridian in the caller's array to 0, so these values cannot be
    // used again for 45°.
    EXPECT_EQ(v[2], 0.0);
    for (int i = 0; i < h[0].npoints; ++i)
        ASSERT_TRUE(std::isfinite(h[0].points[2 * i]) && std::isfinite(h[0].points[2 * i + 1])) << i;
    // The poles are points on the central meridian.
    EXPECT_EQ(h[0].points[0], 0.0);
    // The ring starts at the south pole: −10001966 − 1105855, about −11107821 m.
    EXPECT_NEAR(h[0].points[1], pe_meridian_arc(a, e2, -pi / 2) - pe_meridian_arc(a, e2, 10 * degree), 1e-6);
    pe_horizon_array_free(h);

    pe_parameter* list[16] = {};
    EXPECT_EQ(poly.info->parameters(list), 4);
    EXPECT_STREQ(list[6]->name, "Latitude_Of_Origin");
    for (pe_parameter* p : list)
        pe_parameter_free(p);

    pe_err err {};
    Projcs no_origin = read(
        projcs_text("Polyconic", { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 } }), &err);
    EXPECT_NE(no_origin, nullptr);
    // A missing latitude of origin is only a warning, while a missing central meridian refuses the
    // projcs below.
    EXPECT_EQ(err.severity, 2);
    Projcs no_meridian = read(projcs_text("Polyconic", { { "False_Easting", 0 }, { "False_Northing", 0 } }), &err);
    EXPECT_EQ(no_meridian, nullptr);
}

} // namespace pe_polyconic_test
