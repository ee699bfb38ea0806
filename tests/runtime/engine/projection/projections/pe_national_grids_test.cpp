// The New Zealand Map Grid (fixed series, two Newton steps back, the 20°
// circle, the pole words) and IGAC_Plano_Cartesiano (sphere and
// ellipsoid, the centre and height limits, the shrinking circle).

#include "projection_fixture.h"

#include "projection/lists/pe_lists.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace pe_national_grids_test {

using namespace projection_fixture;

// Drives two national-grid methods through Method, whose def slots convert, check and prepare
// constants and whose info slots give parameter lists, pole flags and horizons. A small helper
// fills the value array, which goes to a slot with a spheroid pair; the slot overwrites the
// coordinates in place, so forward and then inverse on one array is a round trip. The def slots
// work in radians, while the fixture's forward and inverse on a whole projcs work in degrees.
// Horizons, parameters and coefficient blocks obtained from the engine are freed by the test that
// asked for them.
constexpr double pi = 3.141592653589793;
constexpr double a = 6378388.0;
// Semi-major axis in metres, then the squared eccentricity. With a flattening of 1/297, 2f − f² =
// 0.00673401 − 0.00001134 = 0.00672267.
const double intl[2] = { a, 0.006722670022333322 };
const double grs80[2] = { 6378137.0, 0.0066943800229034 };

// The longitude of origin sits at index 2 and the latitude of origin at index 6, in radians once
// converted.
std::vector<double> nzmg_values(double lat0 = -41)
{
    return values_from_degrees({ 0, 0, 173, 0, 0, 0, lat0 });
}

// The same axis is used with two eccentricities and the results must be equal to the last bit, so
// the series may scale by the axis but must take nothing from e².
TEST(Pe_nzmg, origin_maps_to_zero_and_the_grid_ignores_e2)
{
    const Method m("New_Zealand_Map_Grid");
    std::vector<double> v = nzmg_values();
    double p[] = { 173 * degree, -41 * degree, 175 * degree, -39 * degree };
    double q[] = { 173 * degree, -41 * degree, 175 * degree, -39 * degree };
    const double sphere_a[2] = { a, 0.0 };
    ASSERT_EQ(m.def->forward(intl, v.data(), 2, p, nullptr, nullptr), 2);
    ASSERT_EQ(m.def->forward(sphere_a, v.data(), 2, q, nullptr, nullptr), 2);
    EXPECT_EQ(p[0], 0.0);
    EXPECT_EQ(p[1], 0.0);
    EXPECT_EQ(p[2], q[2]);
    EXPECT_EQ(p[3], q[3]);
    // The first pair now holds the projected origin (0, 0), and the count of 1 leaves the second
    // pair alone.
    ASSERT_EQ(m.def->inverse(intl, v.data(), 1, p, nullptr, nullptr), 1);
    EXPECT_NEAR(p[0], 173 * degree, 1e-15);
    EXPECT_NEAR(p[1], -41 * degree, 1e-15);
}

TEST(Pe_nzmg, two_newton_steps_recover_the_forward_input_within_four_degrees)
{
    const Method m("New_Zealand_Map_Grid");
    std::vector<double> v = nzmg_values();
    std::mt19937 random(108);
    std::uniform_real_distribution<double> offset(-4, 4);
    double worst = 0.0;
    for (int i = 0; i < 2000; ++i) {
        const double lon = 173 + offset(random);
        const double lat = -41 + offset(random);
        // The draw fills a square 8° wide; points in its corners are dropped, which keeps about
        // π/4 of the 2000. The distance is in plain degrees, without shrinking longitudes by cos
        // φ.
        if (std::hypot(lon - 173, lat + 41) > 4)
            continue;
        double p[] = { lon * degree, lat * degree };
        ASSERT_EQ(m.def->forward(intl, v.data(), 1, p, nullptr, nullptr), 1);
        ASSERT_EQ(m.def->inverse(intl, v.data(), 1, p, nullptr, nullptr), 1);
        worst = std::fmax(worst, std::fmax(std::fabs(p[0] / degree - lon), std::fabs(p[1] / degree - lat)));
    }
    // In degrees, 2e-9 is about 0.2 mm on the ground.
    EXPECT_LT(worst, 2e-9);
}

TEST(Pe_nzmg, latitude_of_origin_is_optional_and_the_longitude_required)
{
    const Method m("New_Zealand_Map_Grid");
    pe_parameter* parameters[16] = {};
    ASSERT_EQ(m.info->parameters(parameters), 4);
    // The pointer is kept and put back after the check, so the closing loop still frees it.
    pe_parameter* latitude = parameters[6];
    parameters[6] = nullptr;
    pe_err err {};
    EXPECT_EQ(m.def->valid(parameters, "NZ", &err), 1);
    EXPECT_EQ(err.severity, 2);
    EXPECT_STREQ(err.message, "Missing parameter: Latitude_Of_Origin");
    parameters[6] = latitude;
    pe_parameter* longitude = parameters[2];
    parameters[2] = nullptr;
    // The same err is passed again, so the expected text also shows that the second call replaced
    // the first message.
    EXPECT_EQ(m.def->valid(parameters, "NZ", &err), 0);
    EXPECT_STREQ(err.message, "Missing parameter: Longitude_Of_Origin");
    parameters[2] = longitude;
    for (pe_parameter* p : parameters)
        pe_parameter_free(p);
    // Without the latitude the origin is the equator.
    Projcs projcs = make(
        "New_Zealand_Map_Grid", { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Longitude_Of_Origin", 173 } });
    ASSERT_NE(projcs, nullptr);
    std::vector<double> point { 173, 0 };
    ASSERT_EQ(forward(projcs.get(), point), 1);
    EXPECT_EQ(point[0], 0.0);
    EXPECT_EQ(point[1], 0.0);
}

// The geographic ring and the projected ring must have the same number of vertices, and each
// projected vertex must lie at a plausible distance from the origin.
TEST(Pe_nzmg, circle_of_twenty_degrees_and_pole_words)
{
    const Method m("New_Zealand_Map_Grid");
    std::vector<double> v = nzmg_values();
    pe_horizon* g = m.info->horizon_gcs(intl, v.data());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g[0].kind, PE_HORIZON_POLYGON);
    EXPECT_EQ(g[0].inclusive, 1);
    EXPECT_EQ(g[0].npoints, 1441);
    pe_horizon* p = m.info->horizon_pcs(intl, v.data());
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p[0].npoints, g[0].npoints);
    // The projected ring lies about 20° of arc (some 2200 km) from the
    // origin.
    for (int i = 0; i < p[0].npoints; ++i) {
        const double r = std::hypot(p[0].points[2 * i], p[0].points[2 * i + 1]);
        ASSERT_GT(r, 1.5e6) << i;
        ASSERT_LT(r, 3.0e6) << i;
    }
    pe_horizon_array_free(g);
    pe_horizon_array_free(p);
    struct Case
    {
        double lat0;
        unsigned flags;
    };
    // The pole flags appear once the 20° circle touches a pole: 69.9 + 20 = 89.9 falls short, 70 +
    // 20 = 90 reaches the north pole (0x6), and −70 − 20 = −90 the south pole (0x60).
    for (const Case& c : { Case { -41, 0 }, Case { 69.9, 0 }, Case { 70, 0x6 }, Case { -70, 0x60 } }) {
        pe_proj_properties record {};
        std::vector<double> w = nzmg_values(c.lat0);
        ASSERT_EQ(m.info->properties(&record, nullptr, intl, degree, w.data()), 0);
        EXPECT_EQ(record.flags, c.flags) << c.lat0;
        EXPECT_NEAR(record.value, 173.0, 1e-12);
    }
}

// Scale at index 5, centre at 10 and 11, height at 15. The height is stored after the conversion
// because it is a length in metres and must not be scaled as an angle.
std::vector<double> igac_values(double lon0, double lat0, double h, double k = 1)
{
    std::vector<double> v = values_from_degrees({ 0, 0, 0, 0, 0, k, 0, 0, 0, 0, lon0, lat0 });
    v[15] = h;
    return v;
}

TEST(Pe_igac, centre_maps_to_zero_and_back_on_sphere_and_ellipsoid)
{
    const Method m("IGAC_Plano_Cartesiano");
    const double unit_radius[2] = { 6378137.0, 0.0 };
    for (const double* spheroid : { grs80, unit_radius }) {
        std::vector<double> v = igac_values(-74.1465916666667, 4.68048611111111, 2550, 0.9996);
        // Taking the point from the value array makes its offsets from the centre exactly 0, so
        // the results can be compared without a tolerance.
        double p[] = { v[10], v[11] };
        ASSERT_EQ(m.def->forward(spheroid, v.data(), 1, p, nullptr, nullptr), 1);
        EXPECT_EQ(p[0], 0.0);
        EXPECT_EQ(p[1], 0.0);
        ASSERT_EQ(m.def->inverse(spheroid, v.data(), 1, p, nullptr, nullptr), 1);
        EXPECT_NEAR(p[0], v[10], 1e-15);
        EXPECT_NEAR(p[1], v[11], 1e-15);
    }
    // On a sphere at height 0 the central parallel keeps k·a·cos φ per
    // radian; the central meridian goes there and back exactly.
    std::vector<double> v = igac_values(10, 30, 0, 0.9);
    double q[] = { 11 * degree, 30 * degree, 10 * degree, 33 * degree };
    ASSERT_EQ(m.def->forward(unit_radius, v.data(), 2, q, nullptr, nullptr), 2);
    // One degree east of the centre at 30° north: 0.9 · 6378137 · cos 30° · 0.0174533, about 86765
    // m.
    EXPECT_NEAR(q[0], 0.9 * 6378137.0 * std::cos(30 * degree) * degree, 1e-8);
    EXPECT_EQ(q[2], 0.0);
    ASSERT_EQ(m.def->inverse(unit_radius, v.data(), 2, q, nullptr, nullptr), 2);
    EXPECT_EQ(q[2], 10 * degree);
    EXPECT_EQ(q[3], 33 * degree);
}

TEST(Pe_igac, ellipsoidal_round_trip_by_newton)
{
    Projcs projcs = make("IGAC_Plano_Cartesiano",
        { { "False_Easting", 1000 }, { "False_Northing", 2000 }, { "Scale_Factor", 1.0001 },
            { "Longitude_Of_Center", -74 }, { "Latitude_Of_Center", 60 }, { "Height", 800 } });
    ASSERT_NE(projcs, nullptr);
    std::mt19937 random(109);
    std::uniform_real_distribution<double> offset(-5, 5);
    std::vector<double> points;
    for (int i = 0; i < 500; ++i) {
        points.push_back(-74 + offset(random));
        points.push_back(60 + offset(random));
    }
    // The conversions overwrite points, so the input is copied first.
    const std::vector<double> given = points;
    const int n = static_cast<int>(points.size() / 2);
    ASSERT_EQ(forward(projcs.get(), points), n);
    ASSERT_EQ(inverse(projcs.get(), points), n);
    for (int i = 0; i < 2 * n; ++i)
        EXPECT_NEAR(points[i], given[i], 1e-11) << i;
}

// A centre too near a pole or a height too far below the surface makes the whole call fail with a
// count of 0. On the ellipsoid the height limit near the equator is about −0.983 a, so −0.98 a
// passes and −0.99 a does not.
TEST(Pe_igac, centre_and_height_limits)
{
    const Method m("IGAC_Plano_Cartesiano");
    const double sphere_a[2] = { 6378137.0, 0.0 };
    struct Case
    {
        const double* spheroid;
        double lat0;
        double h;
        bool converts;
    };
    const Case cases[] = {
        { sphere_a, 20, -0.98 * 6378137.0, true },
        { sphere_a, 20, -0.99 * 6378137.0, false },
        { sphere_a, 89.79, 0, true },
        { sphere_a, 89.81, 0, false },
        { grs80, -89.9, 0, false },
        { grs80, 10, -0.98 * 6378137.0, true },
        { grs80, 10, -0.99 * 6378137.0, false },
    };
    for (const Case& c : cases) {
        std::vector<double> v = igac_values(0, c.lat0, c.h);
        double p[] = { 0.01, c.lat0 * degree };
        const int n = m.def->forward(c.spheroid, v.data(), 1, p, nullptr, nullptr);
        EXPECT_EQ(n, c.converts ? 1 : 0) << c.lat0 << " " << c.h;
        // A refused centre leaves the coordinates as they came in; they are not turned into NaN.
        if (!c.converts) {
            EXPECT_EQ(p[0], 0.01);
            EXPECT_EQ(p[1], c.lat0 * degree);
        }
    }
    // The ellipsoid's lowest height: the nearer to 0 of the two radii's.
    pe_coef_block* block = pe_coef_block_new();
    std::vector<double> v = igac_values(0, 40, 0);
    // Eight doubles are prepared, and the last of them, index 7, is the lowest height allowed.
    ASSERT_EQ(m.def->constants(block, grs80, v.data()), 8);
    const double e2 = grs80[1];
    const double s0 = std::sin(40 * degree);
    const double n0 = grs80[0] / std::sqrt(1 - e2 * s0 * s0);
    const double sp = std::sin(35 * degree / 2);
    const double meridian = -0.99 * (1 - e2) * grs80[0] / std::pow(1 - e2 * sp * sp, 1.5);
    // For a centre at 40° the meridian radius gives about −6.278e6 m and the prime vertical radius
    // −6.323e6 m; the larger, −6.278e6 m, is the limit.
    EXPECT_DOUBLE_EQ(static_cast<double*>(block->third)[7], std::fmax(meridian, -0.99 * n0));
    pe_coef_block_free(block);
}

TEST(Pe_igac, circle_shrinks_beyond_84_9_degrees_and_vanishes_at_89_8)
{
    const Method m("IGAC_Plano_Cartesiano");
    struct Case
    {
        double lat0;
        double radius; // degrees, 0 for none
    };
    // The radii follow 89.9° − |φ0|, capped at 5°: 85 gives 4.9 and −89.7 gives 0.2. At 89.8 both
    // horizons are null.
    for (const Case& c : { Case { 4.7, 5 }, Case { 85, 4.9 }, Case { -89.7, 0.2 }, Case { 89.8, 0 } }) {
        std::vector<double> v = igac_values(-74, c.lat0, 0);
        pe_horizon* g = m.info->horizon_gcs(grs80, v.data());
        pe_horizon* p = m.info->horizon_pcs(grs80, v.data());
        if (c.radius == 0) {
            EXPECT_EQ(g, nullptr) << c.lat0;
            EXPECT_EQ(p, nullptr) << c.lat0;
            continue;
        }
        ASSERT_NE(g, nullptr) << c.lat0;
        ASSERT_NE(p, nullptr) << c.lat0;
        // The geographic cap is spherical: its southernmost or northernmost
        // vertex lies the radius from the centre.
        double lowest = 90;
        double highest = -90;
        for (int i = 0; i < g[0].npoints; ++i) {
            lowest = std::fmin(lowest, g[0].points[2 * i + 1] / degree);
            highest = std::fmax(highest, g[0].points[2 * i + 1] / degree);
        }
        // The vertex checked is the one facing the equator: 85 − 4.9 = 80.1 in the north, −89.7 +
        // 0.2 = −89.5 in the south.
        if (c.lat0 > 0)
            EXPECT_NEAR(lowest, c.lat0 - c.radius, 1e-6) << c.lat0;
        else
            EXPECT_NEAR(highest, c.lat0 + c.radius, 1e-6) << c.lat0;
        pe_horizon_array_free(g);
        pe_horizon_array_free(p);
    }
    pe_proj_properties record {};
    std::vector<double> v = igac_values(-74, 4.7, 0);
    ASSERT_EQ(m.info->properties(&record, nullptr, grs80, degree, v.data()), 0);
    EXPECT_EQ(record.flags, 0x1000u);
}

} // namespace pe_national_grids_test
