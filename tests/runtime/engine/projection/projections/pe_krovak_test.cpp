// Krovak: the adjusted scales, the refused zero parallel in both
// directions, the cone's span on the ellipsoid, the apex and the
// properties.

#include "projection_fixture.h"

#include "projection/lists/pe_lists.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pe_krovak_test {

using namespace projection_fixture;

const double bessel_spheroid[2] = { 6377397.155, 0.006674372230614 };
const double sphere_spheroid[2] = { 6371000.0, 0.0 };

std::vector<double> krovak_values(double lat_p, double azimuth, double sx = 1, double sy = 1, double rotation = 0)
{
    std::vector<double> v(16, 0.0);
    v[3] = lat_p * degree;
    v[5] = 0.9999;
    v[7] = azimuth * degree;
    v[10] = 24.83333333333333 * degree;
    v[11] = 49.5 * degree;
    v[12] = sx;
    v[13] = sy;
    v[14] = rotation * degree;
    return v;
}

TEST(Pe_krovak, adjust_reads_zero_scales_as_one)
{
    const Method m("Krovak");
    std::vector<double> v = krovak_values(78.5, 30, 0, 0);
    m.def->adjust(nullptr, v.data());
    EXPECT_EQ(v[12], 1.0);
    EXPECT_EQ(v[13], 1.0);
    v[12] = -1.0;
    m.def->adjust(nullptr, v.data());
    EXPECT_EQ(v[12], -1.0);
}

TEST(Pe_krovak, a_zero_pseudo_standard_parallel_converts_nothing_either_way)
{
    const Method m("Krovak");
    const std::vector<double> v = krovak_values(0, 30);
    for (auto direction : { m.def->forward, m.def->inverse }) {
        double p[] = { 0.3, 0.8 };
        EXPECT_EQ(direction(bessel_spheroid, v.data(), 1, p, nullptr, nullptr), 0);
        EXPECT_EQ(p[0], 0.3);
        EXPECT_EQ(p[1], 0.8);
    }
}

TEST(Pe_krovak, beyond_the_cone_span_is_refused_and_not_counted)
{
    const Method m("Krovak");
    const std::vector<double> v = krovak_values(78.5, 30.28813975277778);
    double p[] = { (24.83333333333333 + 180) * degree, 50 * degree, 17 * degree, 50 * degree };
    ASSERT_EQ(m.def->forward(bessel_spheroid, v.data(), 2, p, nullptr, nullptr), 1);
    EXPECT_TRUE(std::isnan(p[0]) && std::isnan(p[1]));
    ASSERT_EQ(m.def->inverse(bessel_spheroid, v.data(), 2, p, nullptr, nullptr), 1);
    EXPECT_NEAR(p[2], 17 * degree, 1e-12);
    EXPECT_NEAR(p[3], 50 * degree, 1e-12);
}

TEST(Pe_krovak, the_oblique_pole_is_the_apex)
{
    // On the sphere the cone's pole lies at 90° − α on the central meridian.
    const Method m("Krovak");
    const std::vector<double> v = krovak_values(78.5, 30);
    double p[] = { 24.83333333333333 * degree, 60 * degree };
    ASSERT_EQ(m.def->forward(sphere_spheroid, v.data(), 1, p, nullptr, nullptr), 1);
    EXPECT_NEAR(p[0], 0.0, 1e-6);
    EXPECT_NEAR(p[1], 0.0, 1e-6);
}

TEST(Pe_krovak, properties_and_projected_horizon)
{
    const Method m("Krovak");
    struct Row
    {
        const double* spheroid;
        std::vector<double> values;
        int result;
        unsigned flags;
    };
    const Row rows[] = {
        { bessel_spheroid, krovak_values(0, 30), -1, 0u },
        { bessel_spheroid, krovak_values(78.5, 30.28813975277778), 0, 0u },
        { sphere_spheroid, krovak_values(30, 0), 0, 0x205u },
        { sphere_spheroid, krovak_values(-30, 0), 0, 0x250u },
        { bessel_spheroid, krovak_values(78.5, 0, -1, 1, 90), 0, 0x1005u },
    };
    for (const Row& row : rows) {
        pe_proj_properties record {};
        std::vector<double> v = row.values;
        EXPECT_EQ(m.info->properties(&record, nullptr, row.spheroid, degree, v.data()), row.result);
        if (row.result == 0) {
            EXPECT_EQ(record.flags, row.flags) << row.values[3] << " " << row.values[7];
        }
    }
    std::vector<double> v = krovak_values(78.5, 30.28813975277778, -1, 1, 90);
    pe_horizon* h = m.info->horizon_pcs(bessel_spheroid, v.data());
    ASSERT_NE(h, nullptr);
    EXPECT_GT(h[0].npoints, 1000);
    pe_horizon_array_free(h);
}

TEST(Pe_krovak, geographic_horizon_holds_the_cap_and_the_strips_the_cone_needs)
{
    const Method m("Krovak");
    const struct
    {
        const double* spheroid;
        double lat_p;
        double azimuth;
        int records;
    } rows[] = {
        // The national grid: the cap, the seam, the central meridian's strip
        // beyond the apex and the small cap at the north pole.
        { bessel_spheroid, 78.5, 30.28813975277778, 4 },
        { sphere_spheroid, 78.5, 30.28813975277778, 4 },
        // A westward azimuth within π − R of the meridian has no polar cap.
        { bessel_spheroid, 78.5, -30, 3 },
        // No azimuth: a band round the pole and the seam only.
        { bessel_spheroid, 60, 0, 2 },
        { sphere_spheroid, -60, 0, 2 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.lat_p << " " << row.azimuth << " e2 " << row.spheroid[1]);
        std::vector<double> v = krovak_values(row.lat_p, row.azimuth);
        pe_horizon* h = m.info->horizon_gcs(row.spheroid, v.data());
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(h[0].count, row.records);
        for (int r = 0; r < row.records; ++r) {
            EXPECT_EQ(h[r].kind, PE_HORIZON_POLYGON);
            EXPECT_EQ(h[r].inclusive, 0);
            const int n = h[r].npoints;
            EXPECT_EQ(h[r].points[0], h[r].points[2 * (n - 1)]);
            EXPECT_EQ(h[r].points[1], h[r].points[2 * (n - 1) + 1]);
        }
        // The seam sits on the meridian opposite the centre.
        const double* seam = h[1].points;
        EXPECT_NEAR((seam[0] + seam[4]) / 2, (24.83333333333333 - 180) * degree, 1e-12);
        if (row.records >= 3) {
            const double* strip = h[2].points;
            EXPECT_NEAR(strip[0], 24.83333333333333 * degree - 2e-7, 1e-15);
            EXPECT_NEAR(strip[4], 24.83333333333333 * degree + 2e-7, 1e-15);
            // The strip runs from the pole on the azimuth's side.
            if (row.azimuth > 0) {
                EXPECT_EQ(strip[3], 3.141592653589793 / 2);
            } else {
                EXPECT_EQ(strip[1], -3.141592653589793 / 2);
            }
        }
        if (row.records == 4) {
            EXPECT_EQ(h[3].points[1], 1.5707763267948966);
        }
        // The ring of the main record, outside which the region lies, is
        // all within the cone's span: every vertex projects.
        std::vector<double> ring(h[0].points, h[0].points + 2 * h[0].npoints);
        std::vector<double> w = v;
        const int converted = m.def->forward(row.spheroid, w.data(), h[0].npoints, ring.data(), nullptr, nullptr);
        if (h[0].npoints > 5) {
            EXPECT_GE(converted, h[0].npoints - 2);
        }
        // The centre of the grid is in the region.
        double centre[2] = { 24.83333333333333 * degree, 49.5 * degree };
        bool in = false;
        const double* p = h[0].points;
        for (int i = 0, j = h[0].npoints - 1; i < h[0].npoints; j = i++)
            if ((p[2 * i + 1] > centre[1]) != (p[2 * j + 1] > centre[1])
                && centre[0]
                    < (p[2 * j] - p[2 * i]) * (centre[1] - p[2 * i + 1]) / (p[2 * j + 1] - p[2 * i + 1]) + p[2 * i])
                in = !in;
        EXPECT_FALSE(in);
        pe_horizon_array_free(h);
    }
}

TEST(Pe_krovak, published_example_of_the_oblique_conic)
{
    // The geodetic authority's worked example (Bessel 1841, the cone's axis
    // at co-latitude 30°17'17.30311"), published to the centimetre: southing
    // and westing are the plain conic's x = ρ·cos θ and y = −ρ·sin θ.
    const Method m("Krovak");
    const std::vector<double> v = krovak_values(78.5, 30.28813975277778);
    double p[] = { (16 + 50 / 60.0 + 59.179 / 3600.0) * degree, (50 + 12 / 60.0 + 32.442 / 3600.0) * degree };
    ASSERT_EQ(m.def->forward(bessel_spheroid, v.data(), 1, p, nullptr, nullptr), 1);
    EXPECT_NEAR(p[0], 1050538.63, 0.01);
    EXPECT_NEAR(p[1], 568990.99, 0.01);
}

} // namespace pe_krovak_test
