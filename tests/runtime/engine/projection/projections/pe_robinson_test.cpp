// Robinson and Robinson_BRINDLE: the table and its quadratic, the radii and
// vertical factors, the bisection inverse and the snap of the side edges.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/lists/pe_lists.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace pe_robinson_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
// Semi-major axis 1 and squared eccentricity 0, so forward results are bare products of longitude
// difference, factor and table entry, with no radius in them.
const double unit_spheroid[2] = { 1.0, 0.0 };

// Robinson's published columns, 0° to 90°, and BRINDLE's parallel lengths.
const double robinson_x[] = { 1.0, 0.9986, 0.9954, 0.99, 0.9822, 0.973, 0.96, 0.9427, 0.9216, 0.8962, 0.8679, 0.835,
    0.7986, 0.7597, 0.7186, 0.6732, 0.6213, 0.5722, 0.5322 };
const double brindle_x[] = { 0.9858, 0.9844, 0.9813, 0.9759, 0.9682, 0.9591, 0.9463, 0.9293, 0.9085, 0.8835, 0.8556,
    0.8231, 0.7872, 0.7489, 0.7084, 0.6636, 0.6125, 0.5641, 0.5246 };
const double table_y[] = { 0, 0.062, 0.124, 0.186, 0.248, 0.31, 0.372, 0.434, 0.4958, 0.5571, 0.6176, 0.6769, 0.7346,
    0.7903, 0.8435, 0.8936, 0.9394, 0.9761, 1.0 };

const double robinson_c1 = 0.8487;
// About 1.3523. The factors stay in this order because the tests compare doubles exactly, and
// another grouping could round to a different last bit.
const double robinson_c2 = 0.8487 * 0.5072 * pi;

std::vector<std::pair<std::string, double>> parameters(double lon0)
{
    return { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", lon0 } };
}

// Pairs a method with what the tests need to predict it: at a node on the unit sphere, x is the
// longitude difference times horizontal times x_column[k], and y is vertical times table_y[k].
struct Variant
{
    const char* name;
    const double* x_column;
    double horizontal;
    double vertical;
};

const Variant variants[] = {
    { "Robinson", robinson_x, robinson_c1, robinson_c2 },
    { "Robinson_BRINDLE", brindle_x, 1.0, pi / 2 },
};

// The value array is all zeros, so the central meridian is 0 and a longitude of 1 radian leaves
// the table product visible. Exact equality needs the quadratic to give the node weight 1 and its
// neighbours weight 0. At 45°, k = 9, Robinson gives x = 0.8487 · 0.8962 ≈ 0.7606 and y ≈ 1.3523 ·
// 0.5571 ≈ 0.7534.
TEST(Pe_robinson, node_latitudes_give_the_node_values_exactly)
{
    for (const Variant& v : variants) {
        const Method m(v.name);
        double values[16] = {};
        for (int k = 0; k <= 18; ++k) {
            const double lat = (5.0 * k) * (pi / 180.0);
            double p[4] = { 1.0, lat, -1.0, -lat };
            ASSERT_EQ(m.def->forward(unit_spheroid, values, 2, p, nullptr, nullptr), 2) << v.name;
            EXPECT_EQ(p[0], v.horizontal * v.x_column[k]) << v.name << " " << 5 * k;
            EXPECT_EQ(p[1], v.vertical * table_y[k]) << v.name << " " << 5 * k;
            EXPECT_EQ(p[2], -p[0]) << v.name;
            EXPECT_EQ(p[3], k == 0 ? 0.0 : -p[1]) << v.name;
        }
    }
}

TEST(Pe_robinson, quadratic_takes_the_mirrored_row_near_the_equator_and_holds_the_pole_beyond)
{
    const Method m("Robinson");
    double values[16] = {};
    // Half-way between 0° and 5°: weights −1/8, 3/4 and 3/8 on the rows of
    // −5°, 0° and 5°.
    double p[6] = { 1.0, 2.5 * pi / 180.0, 1.0, pi / 2 + 1e-9, 1.0, -0.0 };
    ASSERT_EQ(m.def->forward(unit_spheroid, values, 3, p, nullptr, nullptr), 3);
    // The row for −5° is the 5° row mirrored: the x entry keeps its sign, the y entry changes it.
    // The x factor comes to 0.75 + 0.25 · 0.9986 = 0.99965, and the y factor to 0.5 · 0.062 =
    // 0.031.
    EXPECT_DOUBLE_EQ(p[0], robinson_c1 * (-0.125 * 0.9986 + 0.75 + 0.375 * 0.9986));
    EXPECT_DOUBLE_EQ(p[1], robinson_c2 * (-0.125 * -0.062 + 0.375 * 0.062));
    EXPECT_EQ(p[2], robinson_c1 * 0.5322);
    EXPECT_EQ(p[3], robinson_c2);
    EXPECT_EQ(p[5], 0.0);
    // -0.0 compares equal to 0.0, so the equality above can't see the sign; signbit can.
    EXPECT_FALSE(std::signbit(p[5])) << "-0 latitude gives a positive y";
}

TEST(Pe_robinson, robinson_uses_the_equal_area_sphere_and_brindle_the_semi_major_axis)
{
    const Method robinson("Robinson");
    const double wgs84_spheroid[2] = { a, e2 };
    pe_coef_block* block = pe_coef_block_new();
    double values[16] = {};
    ASSERT_EQ(robinson.def->constants(block, wgs84_spheroid, values), 3);
    const int* header = static_cast<int*>(block->first);
    EXPECT_EQ(header[0], 2);
    EXPECT_EQ(header[1], 3);
    const double* d = static_cast<double*>(block->third);
    // On an ellipsoid Robinson replaces the semi-major axis by the smaller radius of the sphere of
    // equal area, and both scale factors are built on that radius.
    EXPECT_NEAR(d[0], pe_authalic_radius(a, e2), 1e-6);
    EXPECT_LT(d[0], a);
    EXPECT_EQ(d[1], 0.8487 * d[0]);
    EXPECT_EQ(d[2], d[1] * 0.5072 * pi);
    // With eccentricity 0 the radius must stay a to the last bit. The same block is filled again,
    // so the pointer is read from the block anew rather than taken from d.
    const double sphere_spheroid[2] = { a, 0.0 };
    ASSERT_EQ(robinson.def->constants(block, sphere_spheroid, values), 3);
    EXPECT_EQ(static_cast<double*>(block->third)[0], a);
    pe_coef_block_free(block);

    // The equator: x = Δλ·c1 for Robinson, Δλ·a·0.9858 for BRINDLE.
    for (const std::string& geogcs : { wgs84, sphere }) {
        Projcs brindle = make("Robinson_BRINDLE", parameters(-30), geogcs);
        ASSERT_NE(brindle, nullptr);
        // 60° lies 90° east of the central meridian −30°, hence the π/2 in x; for wgs84 that gives
        // about 9,876,488. The second point is the pole, whose y is the full vertical factor times
        // the radius.
        std::vector<double> p { 60, 0, 0, 90 };
        ASSERT_EQ(forward(brindle.get(), p), 2);
        const double radius = geogcs == wgs84 ? a : 6371000.0;
        EXPECT_DOUBLE_EQ(p[0], (pi / 2) * radius * 0.9858);
        EXPECT_EQ(p[1], 0.0);
        EXPECT_DOUBLE_EQ(p[3], radius * pi / 2);
    }
}

TEST(Pe_robinson, forward_then_inverse_returns_the_points)
{
    for (const Variant& v : variants) {
        for (const std::string& geogcs : { wgs84, sphere }) {
            Projcs projcs = make(v.name, parameters(25), geogcs);
            ASSERT_NE(projcs, nullptr);
            std::mt19937 random(92);
            std::uniform_real_distribution<double> lon(-155, 205);
            std::uniform_real_distribution<double> lat(-90, 90);
            std::vector<double> points;
            for (int i = 0; i < 500; ++i) {
                points.push_back(lon(random));
                points.push_back(lat(random));
            }
            // Random draws hardly ever hit a pole, so both are added by hand, with a point one
            // degree inside the western edge at −155°.
            points.insert(points.end(), { 25, 90, 100, -90, -154, 0 });
            const std::vector<double> given = points;
            const int n = static_cast<int>(points.size() / 2);
            ASSERT_EQ(forward(projcs.get(), points), n);
            ASSERT_EQ(inverse(projcs.get(), points), n);
            for (int i = 0; i < n; ++i) {
                EXPECT_NEAR(points[2 * i + 1], given[2 * i + 1], 1e-9) << v.name << " " << i;
                if (std::fabs(given[2 * i + 1]) < 90) {
                    // Near a side edge the longitude may return a full turn away, such as −155 for
                    // 205. Taking the smaller of the difference and 360 minus it treats those as
                    // equal.
                    double dlon = std::fabs(points[2 * i] - given[2 * i]);
                    EXPECT_NEAR(std::fmin(dlon, 360 - dlon), 0.0, 1e-9) << v.name << " " << i;
                }
            }
        }
    }
}

TEST(Pe_robinson, side_edges_snap_to_180_only_for_a_central_meridian_of_exactly_zero)
{
    const Method m("Robinson");
    // Doubles just above π are about 4.4e-16 apart, so adding 4e-16 rounds to the next one. The
    // assertion below makes sure that the excess survives the multiplication and division by
    // robinson_c1.
    const double x = (pi + 4e-16) * robinson_c1;
    ASSERT_GT(x / robinson_c1, pi);
    double values[16] = {};
    double p[4] = { x, 0.0, -x, 0.0 };
    ASSERT_EQ(m.def->inverse(unit_spheroid, values, 2, p, nullptr, nullptr), 2);
    EXPECT_EQ(p[0], pi);
    EXPECT_EQ(p[2], -pi);
    // Far too small to change a sum with π, yet not zero, so the snap no longer applies and the
    // excess over π is folded to about −π.
    values[2] = 1e-20;
    double q[2] = { x, 0.0 };
    ASSERT_EQ(m.def->inverse(unit_spheroid, values, 1, q, nullptr, nullptr), 1);
    EXPECT_LT(q[0], 0.0) << "folded to the other edge";
}

TEST(Pe_robinson, points_beyond_the_map_are_converted_and_counted)
{
    for (const Variant& v : variants) {
        const Method m(v.name);
        double values[16] = {};
        // Two and three times the pole's y lie off the map and clamp to the pole latitudes. The
        // last x corresponds to a longitude of 4 radians on the equator, beyond π, which folds to
        // 4 − 2π ≈ −2.283.
        double p[6] = { 0.0, 2 * v.vertical, 0.5, -3 * v.vertical, 4 * v.horizontal * v.x_column[0], 0.0 };
        ASSERT_EQ(m.def->inverse(unit_spheroid, values, 3, p, nullptr, nullptr), 3) << v.name;
        EXPECT_NEAR(p[1], pi / 2, 1e-14);
        EXPECT_NEAR(p[3], -pi / 2, 1e-14);
        EXPECT_NEAR(p[4], 4 - 2 * pi, 1e-12) << "folded back into range";
        double nan_point[2] = { std::nan(""), 0.0 };
        // A NaN in x alone leaves the point uncounted and turns its y, which was 0, into NaN too.
        EXPECT_EQ(m.def->inverse(unit_spheroid, values, 1, nan_point, nullptr, nullptr), 0);
        EXPECT_TRUE(std::isnan(nan_point[1]));
    }
}

TEST(Pe_robinson, projected_outline_properties_and_extent)
{
    for (const Variant& v : variants) {
        const Method m(v.name);
        std::vector<double> values = values_from_degrees({ 0, 0, 40 });
        pe_horizon* outline = m.info->horizon_pcs(unit_spheroid, values.data());
        ASSERT_NE(outline, nullptr) << v.name;
        // horizon_pcs works around a central meridian of 0 and writes that into the caller's
        // array: the 40° passed in is gone afterwards.
        EXPECT_EQ(values[2], 0.0);
        ASSERT_EQ(outline[0].npoints, 1467);
        EXPECT_EQ(outline[0].kind, PE_HORIZON_POLYGON);
        EXPECT_EQ(outline[0].inclusive, 1);
        const double* pts = outline[0].points;
        EXPECT_EQ(pts[0], pts[2 * 1466]);
        EXPECT_EQ(pts[1], pts[2 * 1466 + 1]);
        double xmax = 0.0;
        double ymax = 0.0;
        for (int i = 0; i < 1467; ++i) {
            xmax = std::fmax(xmax, pts[2 * i]);
            ymax = std::fmax(ymax, pts[2 * i + 1]);
        }
        const double edge = pi * v.horizontal * v.x_column[0];
        // Strictly less, yet within 1e-12: the side of the outline stops just short of longitude
        // π. The edge is about 2.666 for Robinson and 3.097 for BRINDLE.
        EXPECT_LT(xmax, edge);
        EXPECT_NEAR(xmax, edge, 1e-12);
        EXPECT_EQ(ymax, v.vertical);
        pe_horizon_array_free(outline);

        Projcs projcs = make(v.name, parameters(40), unit_sphere);
        pe_proj_properties* properties = pe_projcs_properties(projcs.get(), 3);
        ASSERT_NE(properties, nullptr);
        EXPECT_EQ(properties->flags, 0x1e99u | 0x2000u);
        EXPECT_DOUBLE_EQ(properties->value, 40.0);
        EXPECT_DOUBLE_EQ(properties->xmax, pi * v.horizontal * v.x_column[0]);
        EXPECT_DOUBLE_EQ(properties->xmin, -pi * v.horizontal * v.x_column[0]);
        EXPECT_DOUBLE_EQ(properties->ymax, v.vertical);
        EXPECT_DOUBLE_EQ(properties->ymin, -v.vertical);
        pe_projcs_properties_free(properties);
    }
}

} // namespace pe_robinson_test
