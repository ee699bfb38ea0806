// The valid regions, projected outlines and properties of the Hotine oblique
// Mercator and rectified skew orthomorphic entries: the equatorial band, the
// ring round the cut with the oblique poles inside and the map's centre
// outside, the two-point and polar definitions, and the property words.

#include "projection_fixture.h"

#include "projection/lists/pe_lists.h"
#include "projection/math/pe_angles.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace pe_hotine_region_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
const double wgs84_spheroid[2] = { 6378137.0, 0.0066943799901413165 };

struct Free_horizon
{
    void operator()(pe_horizon* h) const { pe_horizon_array_free(h); }
};
using Horizon = std::unique_ptr<pe_horizon, Free_horizon>;

Horizon horizon_gcs(const char* method, std::vector<double> v)
{
    return Horizon(Method(method).info->horizon_gcs(wgs84_spheroid, v.data()));
}

Horizon horizon_pcs(const char* method, std::vector<double> v)
{
    return Horizon(Method(method).info->horizon_pcs(wgs84_spheroid, v.data()));
}

// Even-odd test of a point against a ring whose longitudes run on from the
// ring's own first longitude (the ring may reach beyond ±π).
bool inside(const pe_horizon& ring, double lon, double lat)
{
    const double* p = ring.points;
    const double base = p[0];
    lon = base + pe_normalize_angle(lon - base);
    bool in = false;
    for (int i = 0, j = ring.npoints - 1; i < ring.npoints; j = i++) {
        const double xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
        if ((yi > lat) != (yj > lat) && lon < (xj - xi) * (lat - yi) / (yj - yi) + xi)
            in = !in;
    }
    return in;
}

TEST(Pe_hotine_region, central_line_on_the_equator_is_a_band_of_latitudes)
{
    const struct
    {
        double lon_c;
        int replicate;
    } rows[] = { { 10, 3 }, { -179.5, 2 }, { 179.5, 1 } };
    for (const auto& row : rows) {
        const Horizon h = horizon_gcs("Hotine_Oblique_Mercator_Azimuth_Center", azimuth_values(row.lon_c, 0, 90));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->count, 1);
        EXPECT_EQ(h->kind, PE_HORIZON_ENVELOPE);
        EXPECT_EQ(h->inclusive, 1);
        EXPECT_EQ(h->edges, row.replicate) << row.lon_c;
        ASSERT_EQ(h->npoints, 2);
        EXPECT_NEAR(h->points[0], (row.lon_c - 179) * degree, 1e-12);
        EXPECT_NEAR(h->points[1], -89 * degree, 1e-15);
        EXPECT_NEAR(h->points[2], (row.lon_c + 179) * degree, 1e-12);
        EXPECT_NEAR(h->points[3], 89 * degree, 1e-15);
    }
    // Its outline: 4289 points in quarter degrees, projected and closed.
    const Horizon p = horizon_pcs("Hotine_Oblique_Mercator_Azimuth_Center", azimuth_values(10, 0, 90));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->kind, PE_HORIZON_POLYGON);
    EXPECT_EQ(p->inclusive, 1);
    EXPECT_EQ(p->edges, 0);
    ASSERT_EQ(p->npoints, 4289);
    for (int i = 0; i < p->npoints; ++i)
        ASSERT_TRUE(std::isfinite(p->points[2 * i]) && std::isfinite(p->points[2 * i + 1])) << i;
    EXPECT_EQ(p->points[0], p->points[2 * 4288]);
    EXPECT_EQ(p->points[1], p->points[2 * 4288 + 1]);
}

TEST(Pe_hotine_region, cut_due_north_from_the_antipode_leaves_a_band_of_latitudes)
{
    // A line heading due east from a centre just off the equator: the
    // natural origin sits at the line's vertex, and the oblique north pole
    // lies due north of its antipode.
    const struct
    {
        double lon_c;
        double west;
        double east;
    } rows[] = { { 50, -129, 229 }, { -50, -229, 129 } };
    for (const auto& row : rows) {
        const Horizon h = horizon_gcs("Hotine_Oblique_Mercator_Azimuth_Center", azimuth_values(row.lon_c, 1e-6, 90));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->kind, PE_HORIZON_ENVELOPE);
        EXPECT_EQ(h->edges, 3);
        EXPECT_NEAR(h->points[0], row.west * degree, 1e-9);
        EXPECT_NEAR(h->points[1], -88 * degree, 1e-15);
        EXPECT_NEAR(h->points[2], row.east * degree, 1e-9);
        EXPECT_NEAR(h->points[3], 88 * degree, 1e-15);
        // Its outline runs 2° past the corners on the 176°-high sides.
        const Horizon p = horizon_pcs("Hotine_Oblique_Mercator_Azimuth_Center", azimuth_values(row.lon_c, 1e-6, 90));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->npoints, 4289);
    }
}

TEST(Pe_hotine_region, oblique_line_excludes_a_ring_round_the_cut)
{
    const struct
    {
        const char* method;
        std::vector<double> values;
    } rows[] = {
        { "Hotine_Oblique_Mercator_Azimuth_Center", azimuth_values(10, 45, 30) },
        { "Hotine_Oblique_Mercator_Azimuth_Natural_Origin", azimuth_values(-122, 47, -60) },
        { "Rectified_Skew_Orthomorphic_Center", azimuth_values(115, 4, 53.31582047222222, 1, 53.13010236111111) },
        { "Hotine_Oblique_Mercator_Azimuth_Center", azimuth_values(170, -40, 10) },
        { "Hotine_Oblique_Mercator_Azimuth_Center", azimuth_values(0, 0, 45) },
        // Nearly equatorial: the caps reach the geographic poles and the
        // ring is routed along the pole lines.
        { "Hotine_Oblique_Mercator_Azimuth_Center", azimuth_values(0, 0.5, 90) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.values[10] / degree);
        const Horizon h = horizon_gcs(row.method, row.values);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->count, 1);
        EXPECT_EQ(h->kind, PE_HORIZON_POLYGON);
        EXPECT_EQ(h->inclusive, 0);
        const int n = h->npoints;
        ASSERT_GT(n, 200);
        EXPECT_EQ(h->points[0], h->points[2 * (n - 1)]);
        EXPECT_EQ(h->points[1], h->points[2 * (n - 1) + 1]);
        // The centre is valid; the antipode of the natural origin, on the
        // cut, is not.
        const double lon_c = row.values[10];
        const double lat_c = row.values[11];
        EXPECT_FALSE(inside(*h, lon_c, lat_c));
        std::vector<double> origin { 0.0, 0.0 };
        const Method m("Hotine_Oblique_Mercator_Azimuth_Natural_Origin");
        std::vector<double> v = row.values;
        ASSERT_EQ(m.def->inverse(wgs84_spheroid, v.data(), 1, origin.data(), nullptr, nullptr), 1);
        EXPECT_TRUE(inside(*h, pe_normalize_angle(origin[0] + pi), -origin[1]));
        EXPECT_FALSE(inside(*h, origin[0], origin[1]));
        // Every vertex of the projected outline is a finite point.
        const Horizon p = horizon_pcs(row.method, row.values);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->inclusive, 1);
        EXPECT_EQ(p->edges, 0);
        for (int i = 0; i < p->npoints; ++i)
            ASSERT_TRUE(std::isfinite(p->points[2 * i]) && std::isfinite(p->points[2 * i + 1])) << i;
    }
}

TEST(Pe_hotine_region, two_point_definition_is_the_region_of_its_centre_and_azimuth)
{
    const char* two_point = "Hotine_Oblique_Mercator_Two_Point_Natural_Origin";
    const std::vector<double> v = two_point_values(-10, 40, 20, 50, 45);
    const Horizon h = horizon_gcs(two_point, v);
    ASSERT_NE(h, nullptr);
    // The centre and azimuth the two points give, from the constants.
    pe_coef_block* block = pe_coef_block_new();
    ASSERT_EQ(Method(two_point).def->constants(block, wgs84_spheroid, v.data()), 29);
    const double* d = static_cast<const double*>(block->third);
    const double azimuth = std::atan2(d[5], d[6]);
    pe_coef_block_free(block);
    std::vector<double> probe { 0.0, 0.0 };
    std::vector<double> w = v;
    ASSERT_EQ(Method("Hotine_Oblique_Mercator_Two_Point_Center")
                  .def->inverse(wgs84_spheroid, w.data(), 1, probe.data(), nullptr, nullptr),
        1);
    const Horizon g = horizon_gcs("Hotine_Oblique_Mercator_Azimuth_Center",
        azimuth_values(probe[0] / degree, probe[1] / degree, azimuth / degree));
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(h->npoints, g->npoints);
    for (int i = 0; i < 2 * h->npoints; ++i)
        ASSERT_NEAR(h->points[i], g->points[i], 1e-9) << i;
    // Points that define no line give no region.
    for (const auto& bad : { two_point_values(5, 30, 5, 30, 30), two_point_values(0, 90, 40, 90, 45) }) {
        EXPECT_EQ(horizon_gcs(two_point, bad), nullptr);
        EXPECT_EQ(horizon_pcs(two_point, bad), nullptr);
        EXPECT_EQ(horizon_pcs("Hotine_Oblique_Mercator_Two_Point_Center", bad), nullptr);
    }
}

TEST(Pe_hotine_region, centre_at_a_pole_is_moved_off_it_first)
{
    const char* method = "Hotine_Oblique_Mercator_Azimuth_Center";
    const Horizon polar = horizon_gcs(method, azimuth_values(0, 90, 30));
    // P90 on the meridian αc + 180°, heading north.
    std::vector<double> moved = azimuth_values(-150, 0, 0);
    moved[11] = 1.5707961267948967;
    const Horizon expected = horizon_gcs(method, moved);
    ASSERT_NE(polar, nullptr);
    ASSERT_NE(expected, nullptr);
    ASSERT_EQ(polar->kind, expected->kind);
    ASSERT_EQ(polar->npoints, expected->npoints);
    for (int i = 0; i < 2 * polar->npoints; ++i)
        ASSERT_EQ(polar->points[i], expected->points[i]) << i;
}

TEST(Pe_hotine_region, properties_give_the_poles_the_central_longitude_and_the_axis_bit)
{
    const struct
    {
        const char* method;
        std::vector<std::pair<std::string, double>> parameters;
        unsigned low_byte;
        bool axis;
    } rows[] = {
        // An oblique line: the poles are interior points of the map.
        { "Hotine_Oblique_Mercator_Azimuth_Center",
            { { "Longitude_Of_Center", 10 }, { "Latitude_Of_Center", 45 }, { "Azimuth", 30 } }, 0x66, false },
        // A nearly equatorial line: the ring runs along both pole lines,
        // so neither pole can be projected.
        { "Hotine_Oblique_Mercator_Azimuth_Center",
            { { "Longitude_Of_Center", 0 }, { "Latitude_Of_Center", 0.5 }, { "Azimuth", 90 } }, 0x00, false },
        // The equatorial band leaves both poles out.
        { "Hotine_Oblique_Mercator_Azimuth_Natural_Origin",
            { { "Longitude_Of_Center", 10 }, { "Latitude_Of_Center", 0 }, { "Azimuth", 90 } }, 0x00, true },
        { "Hotine_Oblique_Mercator_Azimuth_Center",
            { { "Longitude_Of_Center", 10 }, { "Latitude_Of_Center", 45 }, { "Azimuth", 180 } }, 0x66, true },
        { "Rectified_Skew_Orthomorphic_Center",
            { { "Longitude_Of_Center", 10 }, { "Latitude_Of_Center", 45 }, { "Azimuth", 0 },
                { "XY_Plane_Rotation", 180 } },
            0x66, true },
        { "Rectified_Skew_Orthomorphic_Natural_Origin",
            { { "Longitude_Of_Center", 10 }, { "Latitude_Of_Center", 45 }, { "Azimuth", 0 },
                { "XY_Plane_Rotation", 30 } },
            0x66, false },
        { "Hotine_Oblique_Mercator_Two_Point_Center",
            { { "Longitude_Of_1st_Point", 20 }, { "Latitude_Of_1st_Point", 10 }, { "Longitude_Of_2nd_Point", -160 },
                { "Latitude_Of_2nd_Point", 60 }, { "Latitude_Of_Center", 30 } },
            0x66, true },
        { "Hotine_Oblique_Mercator_Two_Point_Natural_Origin",
            { { "Longitude_Of_1st_Point", -10 }, { "Latitude_Of_1st_Point", 40 }, { "Longitude_Of_2nd_Point", 20 },
                { "Latitude_Of_2nd_Point", 50 }, { "Latitude_Of_Center", 45 } },
            0x66, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.method);
        const Projcs projcs = make(row.method, row.parameters);
        ASSERT_NE(projcs, nullptr);
        pe_proj_properties* record = pe_projcs_properties(projcs.get(), 0);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->flags & 0xffu, row.low_byte);
        EXPECT_EQ((record->flags & 0x1000u) != 0, row.axis);
        // The central longitude is the natural origin's.
        pe_coef_block* block = pe_coef_block_new();
        double spheroid[2] = { 6378137.0, 0.0 };
        spheroid[1] = (2 - 1 / 298.257223563) / 298.257223563;
        double values[16];
        pe_projcs_parameter_values(projcs.get(), values);
        ASSERT_EQ(Method(row.method).def->constants(block, spheroid, values), 29);
        EXPECT_NEAR(record->value, static_cast<const double*>(block->third)[2] / degree, 1e-12);
        pe_coef_block_free(block);
        pe_projcs_properties_free(record);
    }
}

} // namespace pe_hotine_region_test
