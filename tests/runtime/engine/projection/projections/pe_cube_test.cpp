// The cube nets: the option code, the belt and the folded caps, the inverse
// and its refusals, and the outlines, facets, properties and extent.

#include "projection_fixture.h"

#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_parameter.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace projection_fixture;

namespace {

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
const double spheroid[2] = { a, 0.0066943799901413165 };

std::vector<double> values_for(double option, double lon0 = 0.0)
{
    std::vector<double> values(16, 0.0);
    values[2] = lon0;
    values[15] = option;
    return values;
}

TEST(Pe_cube, code_five_hangs_both_caps_on_belt_face_one)
{
    const Method m("Cube");
    const double lon0 = 0.4;
    std::vector<double> values = values_for(5, lon0);
    double p[4] = { 1.0, pi / 2, lon0 - pi / 4, 50 * degree };
    ASSERT_EQ(m.def->forward(spheroid, values.data(), 2, p, nullptr, nullptr), 2);
    EXPECT_NEAR(p[0], -pi / 4 * a, 1e-9);
    EXPECT_NEAR(p[1], pi / 2 * a, 1e-9);
    EXPECT_GT(p[2], -pi / 2 * a);
    EXPECT_LT(p[2], 0.0);
    EXPECT_GT(p[3], pi / 4 * a);
    EXPECT_LT(p[3], 3 * pi / 4 * a);

    double pole[2] = { -pi / 4 * a, pi / 2 * a };
    ASSERT_EQ(m.def->inverse(spheroid, values.data(), 1, pole, nullptr, nullptr), 1);
    EXPECT_NEAR(pole[1], pi / 2, 1e-15);
    EXPECT_NEAR(pole[0], pi, 1e-15);
    // A cap point one face east of the attached face is refused.
    double east[4] = { pi / 4 * a, pi / 2 * a, 0.1 * a, 0.0 };
    ASSERT_EQ(m.def->inverse(spheroid, values.data(), 2, east, nullptr, nullptr), 1);
    EXPECT_TRUE(std::isnan(east[0]));
    EXPECT_TRUE(std::isnan(east[1]));
    EXPECT_NEAR(east[2], 0.1 + lon0, 1e-15);
}

TEST(Pe_cube, option_is_truncated_after_a_thousandth_and_kept_in_range)
{
    const Method m("Cube");
    const std::pair<double, double> same[]
        = { { 16, 15 }, { 400, 15 }, { -3, 0 }, { 901.0004, 901 }, { 1.9995, 2 }, { 902, 902 } };
    for (const auto& [given, meant] : same) {
        std::vector<double> g = values_for(given);
        std::vector<double> e = values_for(meant);
        double p[6] = { 0.3, 1.2, -2.5, -1.0, 2.0, 0.2 };
        double q[6] = { 0.3, 1.2, -2.5, -1.0, 2.0, 0.2 };
        m.def->forward(spheroid, g.data(), 3, p, nullptr, nullptr);
        m.def->forward(spheroid, e.data(), 3, q, nullptr, nullptr);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(p[i], q[i]) << given;
    }
}

TEST(Pe_cube, every_code_returns_its_points)
{
    const Method m("Cube");
    std::vector<int> codes;
    for (int c = 0; c < 16; ++c)
        codes.push_back(c);
    codes.push_back(901);
    codes.push_back(902);
    std::mt19937 random(92);
    std::uniform_real_distribution<double> lon(-pi, pi);
    std::uniform_real_distribution<double> lat(-pi / 2 + 1e-6, pi / 2 - 1e-6);
    for (const int code : codes) {
        for (const double lon0 : { 0.0, -2.0 }) {
            std::vector<double> values = values_for(code, lon0);
            std::vector<double> points;
            for (int i = 0; i < 300; ++i) {
                points.push_back(lon(random));
                points.push_back(lat(random));
            }
            const std::vector<double> given = points;
            const int n = static_cast<int>(points.size() / 2);
            ASSERT_EQ(m.def->forward(spheroid, values.data(), n, points.data(), nullptr, nullptr), n) << code;
            ASSERT_EQ(m.def->inverse(spheroid, values.data(), n, points.data(), nullptr, nullptr), n) << code;
            double worst = 0.0;
            for (int i = 0; i < 2 * n; ++i) {
                double d = std::fabs(points[i] - given[i]);
                worst = std::fmax(worst, std::fmin(d, 2 * pi - d));
            }
            EXPECT_LT(worst, 1e-9) << code << " " << lon0;
        }
    }
}

TEST(Pe_cube, net_outline_diagonals_and_polar_envelopes)
{
    const Method m("Cube");
    std::vector<double> values = values_for(6);
    pe_horizon* h = m.info->horizon_pcs(spheroid, values.data());
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h[0].count, 5);
    ASSERT_EQ(h[0].npoints, 15);
    EXPECT_EQ(h[0].kind, PE_HORIZON_POLYGON);
    EXPECT_EQ(h[0].points[0], -pi * a);
    EXPECT_EQ(h[0].points[1], pi / 4 * a);
    EXPECT_EQ(h[0].points[28], h[0].points[0]);
    EXPECT_EQ(h[0].points[29], h[0].points[1]);
    // N = 1: the north face spans x from −π/2 to 0 and rises to 3π/4.
    EXPECT_EQ(h[0].points[4], -pi / 2 * a);
    EXPECT_EQ(h[0].points[5], 3 * pi / 4 * a);
    for (int k = 1; k < 5; ++k) {
        EXPECT_EQ(h[k].kind, PE_HORIZON_LINE);
        EXPECT_EQ(h[k].npoints, 2);
    }
    // S = 2: the south face spans x from 0 to π/2.
    EXPECT_EQ(h[3].points[0], 0.0);
    EXPECT_EQ(h[3].points[2], pi / 2 * a);
    EXPECT_EQ(h[3].points[3], -3 * pi / 4 * a);
    pe_horizon_array_free(h);

    std::vector<double> north = values_for(901, 0.5);
    h = m.info->horizon_pcs(spheroid, north.data());
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h[0].count, 3);
    EXPECT_EQ(h[0].kind, PE_HORIZON_ENVELOPE);
    EXPECT_EQ(h[0].points[0], -5 * pi / 4 * a);
    EXPECT_EQ(h[0].points[3], pi * a);
    pe_horizon_array_free(h);

    h = m.info->horizon_gcs(spheroid, north.data());
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h[0].count, 5);
    EXPECT_EQ(h[0].points[1], 0.0);
    EXPECT_EQ(h[0].points[3], pi / 2);
    EXPECT_NEAR(h[1].points[0], 0.5 - pi / 2, 1e-15);
    EXPECT_EQ(h[1].edges, 2);
    EXPECT_EQ(h[2].edges, 1);
    EXPECT_EQ(h[2].points[3], pi / 2);
    pe_horizon_array_free(h);
}

TEST(Pe_cube, facets_only_for_code_one_about_the_zero_meridian)
{
    const Method m("Cube");
    std::vector<double> values = values_for(1);
    values[0] = 100.0;
    pe_horizon* gcs = m.info->facets_gcs(spheroid, values.data());
    pe_horizon* pcs = m.info->facets_pcs(spheroid, values.data());
    ASSERT_NE(gcs, nullptr);
    ASSERT_NE(pcs, nullptr);
    ASSERT_EQ(gcs[0].count, 9);
    ASSERT_EQ(pcs[0].count, 9);
    EXPECT_EQ(gcs[0].edges, 3);
    EXPECT_EQ(gcs[1].edges, 2);
    EXPECT_EQ(gcs[4].edges, 1);
    EXPECT_EQ(pcs[0].npoints, 5);
    EXPECT_EQ(pcs[0].points[0], -pi * a + 100.0);
    for (int k = 1; k < 9; ++k) {
        EXPECT_EQ(gcs[k].npoints, 5);
        EXPECT_EQ(pcs[k].npoints, 4);
    }
    // The first north triangle has the centre of the face over belt face 0
    // as apex.
    EXPECT_EQ(pcs[1].points[0], -3 * pi / 4 * a + 100.0);
    EXPECT_EQ(pcs[1].points[1], pi / 2 * a);
    pe_horizon_array_free(gcs);
    pe_horizon_array_free(pcs);
    std::vector<double> other = values_for(2);
    EXPECT_EQ(m.info->facets_gcs(spheroid, other.data()), nullptr);
    std::vector<double> turned = values_for(1, 0.1);
    EXPECT_EQ(m.info->facets_pcs(spheroid, turned.data()), nullptr);
}

TEST(Pe_cube, properties_and_extent)
{
    const Method m("Cube");
    pe_parameter* list[16] = {};
    EXPECT_EQ(m.info->parameters(list), 4);
    pe_err err {};
    EXPECT_EQ(m.def->valid(list, "Cube", &err), 1);
    for (pe_parameter*& p : list) {
        pe_parameter_free(p);
        p = nullptr;
    }
    EXPECT_EQ(m.def->valid(list, "Cube", &err), 0);

    for (const double option : { 7.0, 901.0 }) {
        Projcs projcs = make("Cube",
            { { "False_Easting", 10 }, { "False_Northing", 0 }, { "Central_Meridian", 30 }, { "Option", option } },
            unit_sphere);
        ASSERT_NE(projcs, nullptr);
        pe_proj_properties* properties = pe_projcs_properties(projcs.get(), 3);
        ASSERT_NE(properties, nullptr);
        EXPECT_EQ(properties->flags, 0x4D66u | 0x2000u);
        EXPECT_DOUBLE_EQ(properties->value, 30.0);
        if (option == 7.0) {
            EXPECT_NEAR(properties->xmin, -pi + 10, 1e-12);
            EXPECT_NEAR(properties->xmax, pi + 10, 1e-12);
            EXPECT_NEAR(properties->ymin, -3 * pi / 4, 1e-9);
            EXPECT_NEAR(properties->ymax, 3 * pi / 4, 1e-9);
        } else {
            EXPECT_NEAR(properties->xmin, -5 * pi / 4 + 10, 1e-12);
            EXPECT_NEAR(properties->xmax, -pi / 4 + 10, 1e-12);
            EXPECT_NEAR(properties->ymin, 0.0, 1e-12);
            EXPECT_NEAR(properties->ymax, pi, 1e-12);
        }
        pe_projcs_properties_free(properties);
    }
}

} // namespace
