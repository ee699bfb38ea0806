// Times (its constants on the mean radius, the pole lines and the inverse's
// limits), Loximuthal (the central parallel, the pole line, its check and
// its own extent) and Van_der_Grinten_I with its auxiliary-sphere form.

#include "projection_fixture.h"

#include "projection/lists/pe_lists.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitudes.h"
#include "projection/objects/pe_parameter.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pe_times_loximuthal_van_der_grinten_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
const double wgs84_spheroid[2] = { a, e2 };
const double unit_spheroid[2] = { 1.0, 0.0 };

double* block_doubles(pe_coef_block* block)
{
    return static_cast<double*>(block->third);
}

TEST(Pe_times, constants_on_the_mean_radius_and_the_pole_lines)
{
    const Method m("Times");
    std::vector<double> v = values_from_degrees({ 0, 0, 20 });
    pe_coef_block* block = pe_coef_block_new();
    ASSERT_EQ(m.def->constants(block, wgs84_spheroid, v.data()), 4);
    const double* d = static_cast<double*>(block->third);
    // The second term is the semi-minor axis, a·√(1 − e²), so the radius is the mean of the two
    // semi-axes.
    const double r = (a + a * std::sqrt(1 - e2)) / 2;
    EXPECT_EQ(static_cast<int*>(block->first)[1], 4);
    EXPECT_DOUBLE_EQ(d[0], r);
    EXPECT_DOUBLE_EQ(d[1], 2.33246 * r / pi);
    EXPECT_DOUBLE_EQ(d[2], 1.086778 * r / pi);
    EXPECT_DOUBLE_EQ(d[3], (1 + std::sqrt(2.0) / 2) * r);
    // At the pole T = 1, S² = 1/2: the pole line is π·(d1 − d2/2) long on
    // either side.
    double p[] = { 20 * degree + pi, pi / 2, 20 * degree - pi, -pi / 2 };
    ASSERT_EQ(m.def->forward(wgs84_spheroid, v.data(), 2, p, static_cast<int*>(block->first), block_doubles(block)), 2);
    // ±180° from the central meridian is the same meridian, and rounding can fold either point to
    // the other side, so the length is compared without its sign. It is (2.33246 − 1.086778 / 2)·r
    // ≈ 1.7891·r.
    EXPECT_NEAR(std::fabs(p[0]), pi * (d[1] - d[2] / 2), 1e-6);
    EXPECT_DOUBLE_EQ(p[1], d[3]);
    EXPECT_DOUBLE_EQ(p[3], -d[3]);
    // Just above the pole line within the tolerance: the pole; further up,
    // or beyond the bounding meridian: not converted.
    double q[] = { 0.0, d[3] * (1 + 1e-15), 0.0, d[3] * 1.001, -d[1] * pi * 1.01, 0.0, 1000.0, -1000.0 };
    // Of the four points the first and last convert. An overshoot of 1e-15 in y is taken as
    // rounding and yields the pole; 0.1 percent too high or 1 percent past the bounding meridian
    // yields a NaN pair, and the points after it are still processed.
    ASSERT_EQ(m.def->inverse(wgs84_spheroid, v.data(), 4, q, nullptr, block_doubles(block)), 2);
    EXPECT_DOUBLE_EQ(q[1], pi / 2);
    EXPECT_DOUBLE_EQ(q[0], 20 * degree);
    EXPECT_TRUE(std::isnan(q[2]) && std::isnan(q[3]));
    EXPECT_TRUE(std::isnan(q[4]) && std::isnan(q[5]));
    EXPECT_TRUE(std::isfinite(q[6]) && std::isfinite(q[7]));
    // Anywhere: x = (d1 − d2·S²)·λ′, y = d3·T with T = tan(φ/2), S = sin(T·π/4).
    const double t = std::tan(-35 * degree / 2);
    const double s = std::sin(t * pi / 4);
    double o[] = { -50 * degree, -35 * degree };
    // Null for both block arrays makes the method work out its constants itself, and they must
    // match the ones in d. Here T ≈ −0.3153 and S² ≈ 0.0601, with λ′ = −50° − 20° = −70°.
    ASSERT_EQ(m.def->forward(wgs84_spheroid, v.data(), 1, o, nullptr, nullptr), 1);
    EXPECT_NEAR(o[0], (d[1] - d[2] * s * s) * -70 * degree, 1e-8);
    EXPECT_NEAR(o[1], d[3] * t, 1e-8);
    // A sphere keeps its radius.
    ASSERT_EQ(m.def->constants(block, unit_spheroid, v.data()), 4);
    EXPECT_EQ(block_doubles(block)[0], 1.0);
    pe_coef_block_free(block);
}

TEST(Pe_loximuthal, central_parallel_keeps_its_length_and_the_pole_is_a_short_line)
{
    const Method m("Loximuthal");
    std::vector<double> v = values_from_degrees({ 0, 0, -10, 0, 0, 0, 40 });
    double p[] = { 50 * degree, 40 * degree, 170 * degree, pi / 2, 170 * degree, -pi / 2 };
    // On the central parallel both the latitude difference and the logarithm that divides it are
    // 0, so x needs the limit, the cosine of that parallel: 60° · cos 40° ≈ 0.8022. At a pole the
    // logarithm would be infinite and give x = 0; the substituted latitude keeps it finite and the
    // line short.
    ASSERT_EQ(m.def->forward(unit_spheroid, v.data(), 3, p, nullptr, nullptr), 3);
    EXPECT_DOUBLE_EQ(p[0], 60 * degree * std::cos(40 * degree));
    EXPECT_EQ(p[1], 0.0);
    EXPECT_GT(p[2], 0.0);
    EXPECT_LT(p[2], 0.2);
    EXPECT_NEAR(p[3], pi / 2 - 40 * degree, 1e-14);
    // y is the latitude difference from 40°: 50° to the near pole, 130° to the far one. x has that
    // difference as a factor, which makes the far line longer.
    EXPECT_GT(p[4], p[2]) << "the far pole's line is the longer";
    // Back: y = 0 is the central parallel; the pole comes back at the
    // substituted latitude. (The far pole's longitude hangs on the
    // logarithm of a tangent near 0 and is not recovered.)
    ASSERT_EQ(m.def->inverse(unit_spheroid, v.data(), 3, p, nullptr, nullptr), 3);
    EXPECT_NEAR(p[0], 50 * degree, 1e-15);
    EXPECT_NEAR(p[1], 40 * degree, 1e-15);
    EXPECT_NEAR(p[2], 170 * degree, 1e-9);
    EXPECT_NEAR(p[3], pi / 2, 1e-14);
    EXPECT_NEAR(p[5], -pi / 2, 1e-14);
}

TEST(Pe_loximuthal, check_and_parameter_list_take_the_central_parallel)
{
    const Method m("Loximuthal");
    pe_parameter* parameters[16] = {};
    // The list fills slots 0, 1, 2 and 6. Slot 6 is the central parallel here, the slot that
    // Stereographic uses for its latitude of origin.
    ASSERT_EQ(m.info->parameters(parameters), 4);
    for (int i : { 0, 1, 2, 6 })
        ASSERT_NE(parameters[i], nullptr) << i;
    pe_err err {};
    EXPECT_EQ(m.def->valid(parameters, "Lox", &err), 1);
    EXPECT_EQ(err.severity, 0);
    pe_parameter_free(parameters[6]);
    // Clearing the slot after the free is what makes the parameter missing for valid, and it keeps
    // the loop at the end from freeing it a second time.
    parameters[6] = nullptr;
    EXPECT_EQ(m.def->valid(parameters, "Lox", &err), 0);
    EXPECT_STREQ(err.message, "Missing parameter: Central_Parallel");
    for (pe_parameter* p : parameters)
        pe_parameter_free(p);
}

TEST(Pe_loximuthal, extent_spans_the_poles_and_the_bounding_meridians_at_their_widest)
{
    for (double lat1 : { 0.0, 40.0, -60.0 }) {
        Projcs projcs = make("Loximuthal",
            { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 50 },
                { "Central_Parallel", lat1 } },
            unit_sphere);
        ASSERT_NE(projcs, nullptr);
        double min[2];
        double max[2];
        ASSERT_EQ(Method("Loximuthal").info->extent(projcs.get(), min, max), 1) << lat1;
        // Wider than at the central parallel and at the equator; a central
        // parallel 0 is the widest place itself.
        const double at_parallel = pi * std::cos(lat1 * degree);
        // The bounding meridian at the equator, projected with a central meridian of 0. For a
        // central parallel of 40° the widest place is neither the equator nor that parallel, so
        // both serve as lower bounds and not as the expected value.
        double equator[] = { pi, 0.0 };
        std::vector<double> v = values_from_degrees({ 0, 0, 0, 0, 0, 0, lat1 });
        Method("Loximuthal").def->forward(unit_spheroid, v.data(), 1, equator, nullptr, nullptr);
        EXPECT_GE(max[0], at_parallel - 1e-12) << lat1;
        EXPECT_GE(max[0], equator[0] - 1e-12) << lat1;
        EXPECT_DOUBLE_EQ(min[0], -max[0]) << lat1;
        if (lat1 == 0.0) {
            EXPECT_DOUBLE_EQ(max[0], pi);
        }
        // y is latitude minus central parallel, from pole to pole. For −60° the top is at 150° ≈
        // 2.618 and the bottom at −30° ≈ −0.524; the height is π in the three cases.
        EXPECT_NEAR(max[1], pi / 2 - lat1 * degree, 1e-12) << lat1;
        EXPECT_NEAR(min[1], -pi / 2 - lat1 * degree, 1e-12) << lat1;
    }
}

TEST(Pe_van_der_grinten, equator_meridian_and_poles)
{
    const Method m("Van_der_Grinten_I");
    std::vector<double> v = values_from_degrees({ 0, 0, 30 });
    const double lat = 50 * degree;
    const double theta = std::asin(2 * lat / pi);
    // One point on the equator, one on the central meridian, then both poles. The 100° of
    // longitude difference stay 100° on the equator; at 50° latitude θ = asin(5/9) ≈ 33.75°, so y
    // = π·tan(θ/2) ≈ 0.953.
    double p[] = { 130 * degree, 0.0, 30 * degree, lat, 100 * degree, pi / 2, -40 * degree, -pi / 2 };
    ASSERT_EQ(m.def->forward(unit_spheroid, v.data(), 4, p, nullptr, nullptr), 4);
    EXPECT_NEAR(p[0], 100 * degree, 1e-15);
    EXPECT_EQ(p[1], 0.0);
    EXPECT_EQ(p[2], 0.0);
    EXPECT_DOUBLE_EQ(p[3], pi * std::tan(theta / 2));
    EXPECT_EQ(p[4], 0.0);
    EXPECT_NEAR(p[5], pi, 1e-15);
    EXPECT_NEAR(p[7], -pi, 1e-15);
    double q[] = { 0.0, 0.0, 0.0, pi, 0.0, -pi };
    ASSERT_EQ(m.def->inverse(unit_spheroid, v.data(), 3, q, nullptr, nullptr), 3);
    EXPECT_DOUBLE_EQ(q[0], 30 * degree);
    EXPECT_EQ(q[1], 0.0);
    EXPECT_NEAR(q[3], pi / 2, 1e-12);
    EXPECT_NEAR(q[5], -pi / 2, 1e-12);
}

TEST(Pe_van_der_grinten, forward_then_inverse_plain_and_auxiliary)
{
    struct Case
    {
        const char* name;
        std::string geogcs;
        double type;
    };
    const Case cases[] = { { "Van_der_Grinten_I", wgs84, 0 }, { "Van_der_Grinten_I", sphere, 0 },
        { "Van_der_Grinten_I_Auxiliary_Sphere", wgs84, 3 }, { "Van_der_Grinten_I_Auxiliary_Sphere", wgs84, 1 } };
    for (const Case& c : cases) {
        Projcs projcs = make(c.name,
            { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", -75 },
                { "Auxiliary_Sphere_Type", c.type } },
            c.geogcs);
        ASSERT_NE(projcs, nullptr) << c.name;
        // Longitudes stay within 179° of the central meridian −75° and latitudes within 89°, clear
        // of the edge and the poles. Type 3, whose latitudes also pass through the authalic
        // conversion and back, gets a tolerance ten times wider.
        expect_round_trip(
            projcs.get(), random_points(107, 300, -254, 104, -89, 89), 1e-9, c.type == 3 ? 1e-8 : 1e-9, c.name);
    }
}

TEST(Pe_van_der_grinten, auxiliary_type_three_works_on_authalic_latitudes)
{
    const Method plain("Van_der_Grinten_I");
    const Method variant("Van_der_Grinten_I_Auxiliary_Sphere");
    std::vector<double> v = values_from_degrees({ 0, 0, 10 });
    v[12] = 3;
    const double lat = 35 * degree;
    double p[] = { 70 * degree, lat };
    ASSERT_EQ(variant.def->forward(wgs84_spheroid, v.data(), 1, p, nullptr, nullptr), 1);
    const double authalic[2] = { pe_authalic_radius(a, e2), 0.0 };
    // This projection has no latitude of origin, so the point's latitude is the only one to
    // convert, and v can serve both methods.
    double q[] = { 70 * degree, pe_authalic_latitude_e2(e2, lat) };
    ASSERT_EQ(plain.def->forward(authalic, v.data(), 1, q, nullptr, nullptr), 1);
    EXPECT_NEAR(p[0], q[0], 1e-6);
    EXPECT_NEAR(p[1], q[1], 1e-6);
}

TEST(Pe_times_loximuthal_van_der_grinten, outlines_and_properties)
{
    struct Case
    {
        const char* name;
        // The exact vertex count. For Loximuthal a quarter of the outline takes 340 steps of 0.25°
        // over 85° and 500 steps of 0.01° over the last 5°; four quarters make 3360, and 3 more
        // points give 3363.
        int points;
        unsigned flags;
    };
    // Loximuthal's flat outline steps 0.01° within 5° of the poles.
    const Case cases[] = { { "Times", 1467, 0x1e99 }, { "Loximuthal", 4 * (500 + 340) + 3, 0x1655 },
        { "Van_der_Grinten_I", 1465, 0x1655 }, { "Van_der_Grinten_I_Auxiliary_Sphere", 1465, 0x1655 } };
    for (const Case& c : cases) {
        const Method m(c.name);
        std::vector<double> v = values_from_degrees({ 0, 0, -45, 0, 0, 0, 20 });
        pe_horizon* h = m.info->horizon_pcs(wgs84_spheroid, v.data());
        ASSERT_NE(h, nullptr) << c.name;
        EXPECT_EQ(h[0].npoints, c.points) << c.name;
        // At the poles and along the bounding meridians a division by 0 or a logarithm would show
        // as NaN or infinity, so the whole outline is scanned.
        for (int i = 0; i < h[0].npoints; ++i)
            ASSERT_TRUE(std::isfinite(h[0].points[2 * i]) && std::isfinite(h[0].points[2 * i + 1])) << c.name << i;
        pe_horizon_array_free(h);
        pe_proj_properties record {};
        ASSERT_EQ(m.info->properties(&record, nullptr, wgs84_spheroid, degree, v.data()), 0);
        EXPECT_EQ(record.flags, c.flags) << c.name;
    }
}

} // namespace pe_times_loximuthal_van_der_grinten_test
