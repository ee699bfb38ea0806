// The vertical near-side perspective: what is in sight from the height,
// the spherical inverse up to the visible limit, the ellipsoidal closed
// form, a height that is not positive, the horizons and the pole words.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/curves/pe_sphere_curves.h"
#include "projection/objects/pe_parameter.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pe_vertical_near_side_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
// A spheroid is passed as its semi-major axis and squared eccentricity. A zero second value
// selects the spherical constants, 5 of them where the ellipsoid has 11.
const double wgs84_spheroid[2] = { a, e2 };
const double sphere_spheroid[2] = { a, 0.0 };

// Fills the 16-value array the method slots read: centre longitude in slot 10 and latitude in 11,
// both turned to radians by values_from_degrees, and the height in 15 as given. Writing v[15]
// relies on that helper having padded the 12 values to 16.
std::vector<double> perspective(double lon0, double lat1, double h)
{
    std::vector<double> v = values_from_degrees({ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, lon0, lat1 });
    v[15] = h;
    return v;
}

// Converts the points in place, so a caller that needs its input afterwards must keep a copy.
// Geographic pairs are in radians, longitude first. The result is the number of points converted;
// a refused point becomes NaN and is not counted.
int run(const double* spheroid, const std::vector<double>& values, std::vector<double>& points, bool forward)
{
    const Method m("Vertical_Near_Side_Perspective");
    auto slot = forward ? m.def->forward : m.def->inverse;
    return slot(spheroid, values.data(), static_cast<int>(points.size() / 2), points.data(), nullptr, nullptr);
}

// On a sphere of radius 1 a distance equals its central angle, so the degrees need only be turned
// to radians. The returned pair is in radians too, ready for run.
std::vector<double> from_centre(double lon0, double lat1, double distance_deg, double azimuth_deg)
{
    double lon = 0;
    double lat = 0;
    pe_sphere_direct(1.0, lon0 * degree, lat1 * degree, distance_deg * degree, azimuth_deg * degree, &lon, &lat);
    return { lon, lat };
}

// A height of one radius puts the eye 2 radii from the sphere's centre, so sight ends where cos c
// = 1/2, at 60°. The centre and the point at 60° are counted and the one at 60.01° is not, hence
// 2.
TEST(Pe_near_side, from_one_radius_up_sixty_degrees_is_the_limit_of_sight)
{
    const std::vector<double> v = perspective(10, 40, a);
    std::vector<double> p { 10 * degree, 40 * degree };
    const std::vector<double> limit = from_centre(10, 40, 60, 70);
    const std::vector<double> beyond = from_centre(10, 40, 60.01, 70);
    p.insert(p.end(), limit.begin(), limit.end());
    p.insert(p.end(), beyond.begin(), beyond.end());
    ASSERT_EQ(run(sphere_spheroid, v, p, true), 2);
    EXPECT_NEAR(p[0], 0.0, 1e-9);
    EXPECT_NEAR(p[1], 0.0, 1e-9);
    // The radius is a·(P − 1)/(P − cos c)·sin c; with P = 2 and cos c = 0.5 that is
    // a·(1/1.5)·0.866, about 0.577 a.
    EXPECT_NEAR(std::hypot(p[2], p[3]), a * (2 - 1) / (2 - 0.5) * std::sin(pi / 3), 1e-6);
    EXPECT_TRUE(std::isnan(p[4]) && std::isnan(p[5]));
}

TEST(Pe_near_side, the_spheres_inverse_stops_at_the_visible_limit)
{
    const std::vector<double> v = perspective(-50, -20, 2 * a);
    // Two radii up, P = 3 and the rim of the visible disc lies at a·√((P − 1)/(P + 1)), about
    // 0.707 a. The third point is a millionth outside it and the fourth has a NaN coordinate, so
    // only the first two convert.
    const double rho_max = a * std::sqrt(2.0 / 4.0);
    std::vector<double> p { 0, 0, rho_max, 0, rho_max * 1.000001, 0, NAN, 0 };
    EXPECT_EQ(run(sphere_spheroid, v, p, false), 2);
    EXPECT_NEAR(p[0], -50 * degree, 1e-15);
    EXPECT_EQ(p[1], -20 * degree);
    double d = 0;
    pe_sphere_inverse(1.0, -50 * degree, -20 * degree, p[2], p[3], &d, nullptr, nullptr);
    // At the rim cos c = 1/3, about 70.5°. The plane radius hardly changes with the angle there,
    // so a rounding error in it grows to about its square root in the angle, which needs a looser
    // tolerance than at the centre.
    EXPECT_NEAR(d, std::acos(1.0 / 3.0), 1e-7);
    EXPECT_TRUE(std::isnan(p[4]) && std::isnan(p[5]));
    EXPECT_TRUE(std::isnan(p[6]) && std::isnan(p[7]));
}

TEST(Pe_near_side, round_trips_in_sight_and_refuses_the_rest_on_the_ellipsoid)
{
    for (const double* spheroid : { sphere_spheroid, wgs84_spheroid })
        for (double lat1 : { 0.0, 35.0, -70.0, 90.0 })
            for (double h : { 1e5, 3.6e7 }) {
                const std::vector<double> v = perspective(120, lat1, h);
                // Nine tenths of the angle to the sphere's horizon keeps every point in sight on
                // the ellipsoid as well: about 9° from 1e5 up and 73° from 3.6e7.
                const double reach = std::acos(a / (a + h)) / degree * 0.9;
                std::vector<double> p;
                for (double az = 0; az < 360; az += 40)
                    for (double f : { 0.1, 0.5, 1.0 }) {
                        const std::vector<double> q = from_centre(120, lat1, f * reach, az);
                        p.insert(p.end(), q.begin(), q.end());
                    }
                // Both runs below overwrite p, so the points are kept here for the comparison.
                const std::vector<double> given = p;
                const int n = static_cast<int>(p.size() / 2);
                ASSERT_EQ(run(spheroid, v, p, true), n) << lat1 << " " << h;
                ASSERT_EQ(run(spheroid, v, p, false), n) << lat1 << " " << h;
                for (int i = 0; i < n; ++i) {
                    EXPECT_NEAR(p[2 * i + 1], given[2 * i + 1], 1e-9) << lat1 << " " << h << " at " << i;
                    // Longitude means nothing at a pole, so it is compared only away from one, and
                    // modulo a whole turn because the inverse may return it on the other side of
                    // ±π.
                    if (std::fabs(given[2 * i + 1]) < pi / 2 - 1e-9) {
                        EXPECT_NEAR(std::remainder(p[2 * i] - given[2 * i], 2 * pi), 0.0, 1e-9)
                            << lat1 << " " << h << " at " << i;
                    }
                }
            }
    // Outside the visible disc the ellipsoid's quadratic has no root: NaN,
    // and not counted.
    std::vector<double> outside { 0, 0, 3 * a, 0 };
    EXPECT_EQ(run(wgs84_spheroid, perspective(0, 30, 1e6), outside, false), 1);
    EXPECT_TRUE(std::isnan(outside[2]) && std::isnan(outside[3]));
}

TEST(Pe_near_side, the_ellipsoidal_constants_and_the_polar_perspective_point)
{
    const Method m("Vertical_Near_Side_Perspective");
    pe_coef_block* block = pe_coef_block_new();
    ASSERT_EQ(m.def->constants(block, wgs84_spheroid, perspective(0, 90, 1e6).data()), 11);
    // The constants live in the block and are computed again by each call, so d has to be fetched
    // anew after each one.
    const auto* d = static_cast<const double*>(block->third);
    // Over the pole the perspective point's latitude is the pole's.
    EXPECT_DOUBLE_EQ(d[2], (a / std::sqrt(1 - e2) + 1e6) / a);
    EXPECT_DOUBLE_EQ(d[5], d[2]);
    EXPECT_EQ(d[6], 0.0);
    ASSERT_EQ(m.def->constants(block, wgs84_spheroid, perspective(0, 45, 1e6).data()), 11);
    d = static_cast<const double*>(block->third);
    // Off the pole the geocentric latitude lies below the geodetic one.
    EXPECT_GT(d[6], 0.0);
    // The gap between the two latitudes is about e2/2, or 0.0034 radians, at 45° on the surface;
    // 0.01 is a loose ceiling on it.
    EXPECT_LT(d[6], 0.01);
    ASSERT_EQ(m.def->constants(block, sphere_spheroid, perspective(0, 45, a).data()), 5);
    // The eye's distance from the centre in radii: (a + a)/a.
    EXPECT_EQ(static_cast<const double*>(block->third)[2], 2.0);
    // A latitude that is not a number stops the iteration at once.
    EXPECT_EQ(m.def->constants(block, wgs84_spheroid, perspective(0, NAN, 1e6).data()), 11);
    pe_coef_block_free(block);
}

TEST(Pe_near_side, without_a_positive_height_nothing_is_converted_or_bounded)
{
    const Method m("Vertical_Near_Side_Perspective");
    // A height of 1e-16 is above zero but is refused like zero and the negative one, so a plain
    // test for h > 0 in the method would fail here.
    for (double h : { 0.0, -5.0, 1e-16 }) {
        std::vector<double> v = perspective(0, 0, h);
        pe_coef_block* block = pe_coef_block_new();
        EXPECT_EQ(m.def->constants(block, wgs84_spheroid, v.data()), 0);
        // A refused height must leave the block without arrays, as well as returning a count of 0.
        EXPECT_EQ(block->first, nullptr);
        EXPECT_EQ(block->third, nullptr);
        pe_coef_block_free(block);
        std::vector<double> p { 0.1, 0.1 };
        EXPECT_EQ(run(wgs84_spheroid, v, p, true), 0);
        EXPECT_TRUE(std::isnan(p[0]) && std::isnan(p[1]));
        EXPECT_EQ(m.info->horizon_gcs(wgs84_spheroid, v.data()), nullptr);
        EXPECT_EQ(m.info->horizon_pcs(wgs84_spheroid, v.data()), nullptr);
    }
    // A read system with a zero height is made but converts nothing.
    Projcs projcs = make("Vertical_Near_Side_Perspective",
        { { "Longitude_Of_Center", 0 }, { "Latitude_Of_Center", 0 }, { "Height", 0 } }, sphere);
    // Parsing does not reject the height; the refusal shows only when points are converted.
    ASSERT_NE(projcs, nullptr);
    std::vector<double> p { 1, 1 };
    EXPECT_EQ(forward(projcs.get(), p), 0);
}

TEST(Pe_near_side, horizons_ring_the_visible_cap_and_poles_in_sight_are_marked)
{
    const Method m("Vertical_Near_Side_Perspective");
    for (const double* spheroid : { sphere_spheroid, wgs84_spheroid }) {
        std::vector<double> v = perspective(30, 50, 2e6);
        pe_horizon* gcs = m.info->horizon_gcs(spheroid, v.data());
        ASSERT_NE(gcs, nullptr);
        EXPECT_EQ(gcs->inclusive, 1);
        pe_horizon_array_free(gcs);
        pe_horizon* pcs = m.info->horizon_pcs(spheroid, v.data());
        ASSERT_NE(pcs, nullptr);
        for (int i = 0; i < pcs->npoints; ++i)
            ASSERT_TRUE(std::isfinite(pcs->points[2 * i]) && std::isfinite(pcs->points[2 * i + 1])) << i;
        pe_horizon_array_free(pcs);
    }
    // From one radius up the cap reaches 60° less its margin: a centre at
    // 29° keeps the north pole out of sight, one at 31° sees it.
    const std::pair<double, unsigned> rows[] = { { 29.0, 0x1200u }, { 31.0, 0x1206u }, { -40.0, 0x1260u } };
    // With a reach of 60°, 29 + 60 = 89 stops short of the north pole, 31 + 60 = 91 passes it, and
    // −40 − 60 = −100 passes the south pole. The flags gain 0x06 for the north pole and 0x60 for
    // the south.
    for (const auto& [lat1, flags] : rows) {
        pe_proj_properties record {};
        std::vector<double> v = perspective(-20, lat1, a);
        ASSERT_EQ(m.info->properties(&record, nullptr, sphere_spheroid, degree, v.data()), 0);
        EXPECT_EQ(record.flags, flags) << lat1;
        // The centre's longitude comes back in degrees although the value array holds radians; the
        // degree argument gives the unit.
        EXPECT_DOUBLE_EQ(record.value, -20.0);
    }
    // The list is indexed like the value array, so Height sits in slot 15. It must start zeroed,
    // because the loop at the end goes over all 16 slots and not just the 5 reported.
    pe_parameter* list[16] = {};
    EXPECT_EQ(m.info->parameters(list), 5);
    EXPECT_STREQ(list[15]->name, "Height");
    for (pe_parameter* p : list)
        pe_parameter_free(p);
}

} // namespace pe_vertical_near_side_test
