// The two-point equidistant map: true distances from both control points,
// the fallback on the azimuthal equidistant, antipodal control points, the
// excluded band round the tear away from the poles and the property words.

#include "projection_fixture.h"

#include "projection/curves/pe_sphere_curves.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pe_two_point_equidistant_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
const double unit_spheroid[2] = { 1.0, 0.0 };
const double wgs84_spheroid[2] = { a, 0.0066943799901413165 };
const double sphere_spheroid[2] = { a, 0.0 };

// P1 (λ1, φ1) and P2 (λ2, φ2) in degrees at values 8, 3 and 9, 4.
std::vector<double> points_of(double lon1, double lat1, double lon2, double lat2)
{
    return values_from_degrees({ 0, 0, 0, lat1, lat2, 0, 0, 0, lon1, lon2 });
}

int run(const double* spheroid, const std::vector<double>& values, std::vector<double>& points, bool forward)
{
    const Method m("Two_Point_Equidistant");
    auto slot = forward ? m.def->forward : m.def->inverse;
    return slot(spheroid, values.data(), static_cast<int>(points.size() / 2), points.data(), nullptr, nullptr);
}

TEST(Pe_two_point_equidistant, the_control_points_lie_on_the_x_axis_at_true_distances)
{
    const std::vector<double> v = points_of(0, 0, 90, 0);
    std::vector<double> p { 0, 0, pi / 2, 0, 0, pi / 2, 0.3, 0 };
    ASSERT_EQ(run(unit_spheroid, v, p, true), 4);
    EXPECT_NEAR(p[0], -pi / 4, 1e-15);
    EXPECT_NEAR(p[1], 0.0, 1e-15);
    EXPECT_NEAR(p[2], pi / 4, 1e-15);
    EXPECT_NEAR(p[3], 0.0, 1e-15);
    EXPECT_NEAR(p[4], 0.0, 1e-15);
    EXPECT_NEAR(p[5], std::sqrt(3.0) * pi / 4, 1e-14);
    // On the great circle through both points: on the x axis.
    EXPECT_NEAR(p[7], 0.0, 1e-7);
    // The distances to both control points stay true in the plane.
    const std::vector<double> w = points_of(-30, 20, 40, 55);
    std::vector<double> q { 10 * degree, -15 * degree };
    double d1 = 0;
    double d2 = 0;
    pe_sphere_inverse(a, q[0], q[1], -30 * degree, 20 * degree, &d1, nullptr, nullptr);
    pe_sphere_inverse(a, q[0], q[1], 40 * degree, 55 * degree, &d2, nullptr, nullptr);
    std::vector<double> controls { -30 * degree, 20 * degree, 40 * degree, 55 * degree };
    ASSERT_EQ(run(sphere_spheroid, w, q, true), 1);
    ASSERT_EQ(run(sphere_spheroid, w, controls, true), 2);
    EXPECT_NEAR(std::hypot(q[0] - controls[0], q[1] - controls[1]), d1, 1e-6);
    EXPECT_NEAR(std::hypot(q[0] - controls[2], q[1] - controls[3]), d2, 1e-6);
}

TEST(Pe_two_point_equidistant, round_trips_and_ignores_the_flattening)
{
    const std::vector<double> v = points_of(-75, 40, 2, 49);
    std::vector<double> p;
    for (double lon = -170; lon < 180; lon += 20)
        for (double lat = -80; lat <= 80; lat += 20)
            p.insert(p.end(), { lon * degree, lat * degree });
    std::vector<double> on_ellipsoid = p;
    const std::vector<double> given = p;
    const int n = static_cast<int>(p.size() / 2);
    ASSERT_EQ(run(sphere_spheroid, v, p, true), n);
    ASSERT_EQ(run(wgs84_spheroid, v, on_ellipsoid, true), n);
    EXPECT_EQ(on_ellipsoid, p);
    ASSERT_EQ(run(sphere_spheroid, v, p, false), n);
    for (int i = 0; i < n; ++i) {
        // Next to the tear (round the antipodes' arc) both sides meet.
        double d = 0;
        pe_sphere_inverse(1.0, given[2 * i], given[2 * i + 1], p[2 * i], p[2 * i + 1], &d, nullptr, nullptr);
        EXPECT_LT(d, 1e-9) << given[2 * i] / degree << " " << given[2 * i + 1] / degree;
    }
}

TEST(Pe_two_point_equidistant, coincident_points_are_the_azimuthal_equidistant_and_antipodal_ones_nothing)
{
    const Method aeqd("Azimuthal_Equidistant");
    const std::vector<double> v = points_of(12, -35, 12, -35);
    std::vector<double> origin = values_from_degrees({ 0, 0, 12, 0, 0, 0, -35 });
    std::vector<double> p { 40 * degree, 10 * degree, -100 * degree, -70 * degree };
    std::vector<double> expected = p;
    ASSERT_EQ(run(wgs84_spheroid, v, p, true), 2);
    ASSERT_EQ(aeqd.def->forward(sphere_spheroid, origin.data(), 2, expected.data(), nullptr, nullptr), 2);
    EXPECT_EQ(p, expected);
    ASSERT_EQ(run(wgs84_spheroid, v, p, false), 2);
    EXPECT_NEAR(p[0], 40 * degree, 1e-12);
    EXPECT_NEAR(p[3], -70 * degree, 1e-12);

    const std::vector<double> antipodal = points_of(10, 30, -170, -30);
    std::vector<double> untouched { 1, 0.5 };
    EXPECT_EQ(run(sphere_spheroid, antipodal, untouched, true), 0);
    EXPECT_EQ(run(sphere_spheroid, antipodal, untouched, false), 0);
    EXPECT_EQ(untouched, (std::vector<double> { 1, 0.5 }));
    const Method m("Two_Point_Equidistant");
    std::vector<double> copy = antipodal;
    EXPECT_EQ(m.info->horizon_gcs(sphere_spheroid, copy.data()), nullptr);
    EXPECT_EQ(m.info->horizon_pcs(sphere_spheroid, copy.data()), nullptr);
    pe_proj_properties record {};
    EXPECT_EQ(m.info->properties(&record, nullptr, sphere_spheroid, degree, copy.data()), -1);
}

// The ring's vertices stay on the sphere's longitudes and latitudes and it
// closes; the antipode of P1 lies 100 units inside the cap round it.
void expect_band(const pe_horizon* h, const std::vector<double>& v)
{
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 1);
    EXPECT_EQ(h->kind, PE_HORIZON_POLYGON);
    EXPECT_EQ(h->inclusive, 0);
    EXPECT_EQ(h->points[0], h->points[2 * h->npoints - 2]);
    EXPECT_EQ(h->points[1], h->points[2 * h->npoints - 1]);
    for (int i = 0; i < h->npoints; ++i)
        EXPECT_LE(std::fabs(h->points[2 * i + 1]), pi / 2) << i;
    const double anti_lon = std::remainder(v[8] + pi, 2 * pi);
    const double anti_lat = -v[3];
    double nearest = 1e30;
    for (int i = 0; i < h->npoints; ++i) {
        double d = 0;
        pe_sphere_inverse(a, anti_lon, anti_lat, h->points[2 * i], h->points[2 * i + 1], &d, nullptr, nullptr);
        nearest = std::fmin(nearest, d);
    }
    EXPECT_NEAR(nearest, 100.0, 1e-3);
}

TEST(Pe_two_point_equidistant, the_valid_region_excludes_a_band_round_the_tear)
{
    const Method m("Two_Point_Equidistant");
    // Antipodes on the equator, an arc of 90° of 720 vertices less its end
    // (O = 719): two caps of 18, both sides and the repeated first vertex,
    // 2·O + 35 in all, west of the zero meridian.
    std::vector<double> v = points_of(0, 0, 90, 0);
    pe_horizon* h = m.info->horizon_gcs(sphere_spheroid, v.data());
    expect_band(h, v);
    EXPECT_EQ(h->npoints, 2 * 719 + 35);
    EXPECT_EQ(h->edges, 2);
    pe_horizon_array_free(h);
    // Near a pole the arc is densified past the plain count and the ring is
    // routed along the pole line; the buffers grow as needed.
    std::vector<double> near_pole = points_of(0, 80, 170, 80);
    pe_horizon* polar = m.info->horizon_gcs(sphere_spheroid, near_pole.data());
    expect_band(polar, near_pole);
    EXPECT_GT(polar->npoints, 2 * 719 + 35);
    pe_horizon_array_free(polar);
    // Coincident points: the cap round them short of their antipode.
    std::vector<double> same = points_of(5, 5, 5, 5);
    pe_horizon* cap = m.info->horizon_gcs(sphere_spheroid, same.data());
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->inclusive, 0);
    pe_horizon_array_free(cap);
}

TEST(Pe_two_point_equidistant, the_outline_is_the_band_turned_round_and_projected)
{
    const Method m("Two_Point_Equidistant");
    std::vector<double> v = points_of(-75, 40, 2, 49);
    pe_horizon* h = m.info->horizon_pcs(sphere_spheroid, v.data());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->inclusive, 1);
    EXPECT_EQ(h->points[0], h->points[2 * h->npoints - 2]);
    // The tear's ends, the antipodes, lie farthest out on the x axis, at
    // a·(π − z0/2).
    double z0 = 0;
    pe_sphere_inverse(1.0, -75 * degree, 40 * degree, 2 * degree, 49 * degree, &z0, nullptr, nullptr);
    double max_r = 0;
    for (int i = 0; i < h->npoints; ++i) {
        ASSERT_TRUE(std::isfinite(h->points[2 * i]));
        max_r = std::fmax(max_r, std::hypot(h->points[2 * i], h->points[2 * i + 1]));
    }
    EXPECT_NEAR(max_r, a * (pi - z0 / 2), 200.0);
    pe_horizon_array_free(h);
}

TEST(Pe_two_point_equidistant, properties_hold_both_poles_inside_and_the_midpoints_meridian)
{
    Projcs projcs = make("Two_Point_Equidistant",
        { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Latitude_Of_1st_Point", 0 },
            { "Longitude_Of_1st_Point", 0 }, { "Latitude_Of_2nd_Point", 0 }, { "Longitude_Of_2nd_Point", 90 } },
        sphere);
    ASSERT_NE(projcs, nullptr);
    pe_proj_properties* record = pe_projcs_properties(projcs.get(), 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->flags, 0x66u);
    EXPECT_NEAR(record->value, 45.0, 1e-9);
    pe_projcs_properties_free(record);
    // Control points on one parallel across the pole: the midpoint is the
    // north pole, the meridian λ2 + 90°.
    Projcs polar = make("Two_Point_Equidistant",
        { { "Latitude_Of_1st_Point", 60 }, { "Longitude_Of_1st_Point", 10 }, { "Latitude_Of_2nd_Point", 60 },
            { "Longitude_Of_2nd_Point", -170 } },
        sphere);
    ASSERT_NE(polar, nullptr);
    record = pe_projcs_properties(polar.get(), 0);
    ASSERT_NE(record, nullptr);
    EXPECT_NEAR(record->value, -80.0, 1e-9);
    pe_projcs_properties_free(record);
    // A missing control point is an error.
    pe_err err {};
    EXPECT_EQ(read(projcs_text("Two_Point_Equidistant", { { "Latitude_Of_1st_Point", 0 } }), &err), nullptr);
}

} // namespace pe_two_point_equidistant_test
