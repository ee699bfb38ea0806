// Mercator and its auxiliary-sphere variant, and the auxiliary-sphere rules
// every variant follows.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/lists/pe_lists.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitudes.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"
#include "projection/projections/pe_auxiliary_sphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pe_mercator_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
// e2 is the squared eccentricity, so a·sqrt(1 − e2) is the semi-minor axis, about 6356752.3 m.
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
// The method slots take a spheroid as this pair, and a zero in second place makes it a sphere.
const double wgs84_spheroid[2] = { a, e2 };
const double sphere_spheroid[2] = { a, 0.0 };

// Angles here are in degrees because they go into the text of a system; the raw value arrays used
// with the slots hold radians.
std::vector<std::pair<std::string, double>> mercator_parameters(double lon0, double phi1)
{
    return { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", lon0 },
        { "Standard_Parallel_1", phi1 } };
}

// Parameters in the text are found by name, so the type may simply come last here, though its
// place in a raw value array is index 12.
std::vector<std::pair<std::string, double>> web_parameters(double type)
{
    auto p = mercator_parameters(0, 0);
    p.emplace_back("Auxiliary_Sphere_Type", type);
    return p;
}

TEST(Pe_auxiliary_sphere, type_is_the_truncation_of_the_value_moved_by_a_thousandth)
{
    // 2.9995 moves to 3.0005 and truncates to 3, while 2.998 only reaches 2.999 and stays 2.
    // Whatever lands outside 0 to 3 becomes type 0.
    EXPECT_EQ(pe_auxiliary_type(2.9995), 3);
    EXPECT_EQ(pe_auxiliary_type(2.998), 2);
    EXPECT_EQ(pe_auxiliary_type(1.9995), 2);
    EXPECT_EQ(pe_auxiliary_type(-0.5), 0);
    EXPECT_EQ(pe_auxiliary_type(-2), 0);
    EXPECT_EQ(pe_auxiliary_type(7), 0);
    // Type 0 takes the semi-major axis and type 1 the semi-minor; types 2 and 3 share the authalic
    // radius and differ only in how latitudes are treated.
    EXPECT_EQ(pe_auxiliary_radius(a, e2, 0), a);
    EXPECT_EQ(pe_auxiliary_radius(a, e2, 1), a * std::sqrt(1 - e2));
    EXPECT_EQ(pe_auxiliary_radius(a, e2, 2), pe_authalic_radius(a, e2));
    EXPECT_EQ(pe_auxiliary_radius(a, e2, 3), pe_authalic_radius(a, e2));
    EXPECT_EQ(pe_auxiliary_radius(a, 0.0, 1), a);
}

TEST(Pe_auxiliary_sphere, shared_block_is_the_authalic_series_for_type_three_on_an_ellipsoid_only)
{
    const Method variant("Miller_Cylindrical_Auxiliary_Sphere");
    ASSERT_NE(variant.def->constants, nullptr);
    struct Case
    {
        const double* spheroid;
        double type;
        int n;
    };
    for (const Case c : { Case { wgs84_spheroid, 3, 18 }, Case { wgs84_spheroid, 2.9995, 18 },
             Case { wgs84_spheroid, 2, 0 }, Case { sphere_spheroid, 3, 0 } }) {
        std::vector<double> values(16, 0.0);
        values[12] = c.type;
        pe_coef_block* block = pe_coef_block_new();
        // The slot returns how many doubles it stored in third. Zero is a valid result that leaves
        // third null, not a failure.
        EXPECT_EQ(variant.def->constants(block, c.spheroid, values.data()), c.n) << c.type;
        EXPECT_EQ(block->third == nullptr, c.n == 0);
        if (c.n == 18) {
            // Stored coefficients must give the same bits as the function that starts from e2,
            // hence the exact comparison.
            EXPECT_EQ(
                pe_authalic_latitude(e2, 0.5, static_cast<double*>(block->third)), pe_authalic_latitude_e2(e2, 0.5));
        }
        pe_coef_block_free(block);
    }
}

TEST(Pe_mercator, blocks_hold_two_or_twenty_constants_and_a_pole_parallel_is_refused)
{
    // Type 2 on an ellipsoid still needs only two constants, since it changes the radius and not
    // the latitudes. Type 3 adds the 18 of the authalic series, and 2 + 18 = 20.
    const Constants_case cases[] = {
        { "Mercator", sphere_spheroid, 0, 2 },
        { "Mercator", wgs84_spheroid, 0, 20 },
        { "Mercator_Auxiliary_Sphere", wgs84_spheroid, 0, 2 },
        { "Mercator_Auxiliary_Sphere", wgs84_spheroid, 2, 2 },
        { "Mercator_Auxiliary_Sphere", wgs84_spheroid, 3, 20 },
        { "Mercator_Auxiliary_Sphere", sphere_spheroid, 3, 2 },
    };
    for (const Constants_case& c : cases) {
        const Method m(c.method);
        std::vector<double> values = values_from_degrees({ 0, 0, 0, 30 });
        values[12] = c.type;
        pe_coef_block* block = pe_coef_block_new();
        EXPECT_EQ(m.def->constants(block, c.spheroid, values.data()), c.n) << c.method << c.type;
        EXPECT_EQ(static_cast<int*>(block->first)[0], 2);
        // The second integer in first repeats the returned count, so code holding only the block
        // can tell how many doubles third has.
        EXPECT_EQ(static_cast<int*>(block->first)[1], c.n);
        // The same block is used again on purpose: a refusal must return -1 before it touches the
        // arrays, which are read once more and then freed.
        values[3] = -pi / 2;
        EXPECT_EQ(m.def->constants(block, c.spheroid, values.data()), -1) << c.method;
        EXPECT_EQ(static_cast<int*>(block->first)[1], c.n) << "the old arrays stay";
        pe_coef_block_free(block);
    }
    // Reading accepts a standard parallel at the pole. The refusal comes only when points are
    // projected, as a count of 0 with the coordinates left as they were.
    Projcs polar = make("Mercator", mercator_parameters(0, 90));
    ASSERT_NE(polar, nullptr);
    std::vector<double> points { 10.0, 20.0 };
    EXPECT_EQ(forward(polar.get(), points), 0);
    EXPECT_EQ(points, (std::vector<double> { 10.0, 20.0 }));
}

TEST(Pe_mercator, poles_are_clamped_and_counted)
{
    for (const std::string& geogcs : { wgs84, sphere }) {
        Projcs projcs = make("Mercator", mercator_parameters(0, 20), geogcs);
        ASSERT_NE(projcs, nullptr);
        // third[1] is the factor that scales y. When the system has no block yet, setup is run
        // first to build it, as nothing has been projected at this point.
        const double c = static_cast<double*>(pe_projcs_coef_block(projcs.get()) == nullptr
                ? (pe_projcs_setup(projcs.get()), pe_projcs_coef_block(projcs.get()))->third
                : pe_projcs_coef_block(projcs.get())->third)[1];
        std::vector<double> points { 0, 90, 0, -90, 0, 89.9999999 };
        EXPECT_EQ(forward(projcs.get(), points), 3);
        // ln(tan(π/4 + φ/2)) has no finite value at a pole, so y stops at this multiple of c, with
        // the same size north and south. The return of 3 shows that clamped points count as
        // projected.
        EXPECT_DOUBLE_EQ(points[1] / c, 33.53602631873441);
        EXPECT_DOUBLE_EQ(points[3] / c, -33.53602631873441);
        EXPECT_LT(points[5], points[1]);
        // 89.9999999 degrees is 1.745e-9 radians from the pole, so y/c is near ln(2 / 1.745e-9) ≈
        // 20.9: above 19 and still well below the clamp.
        EXPECT_GT(points[5] / c, 19.0);
    }
}

TEST(Pe_mercator, sphere_formulas_and_exact_inverse_values)
{
    Projcs projcs = make("Mercator", mercator_parameters(0, 0), unit_sphere);
    ASSERT_NE(projcs, nullptr);
    std::vector<double> points { 90, 45, 180, 0 };
    ASSERT_EQ(forward(projcs.get(), points), 2);
    EXPECT_DOUBLE_EQ(points[0], pi / 2);
    EXPECT_DOUBLE_EQ(points[1], std::log(std::tan(pi / 4 + pi / 8)));
    // On the unit sphere x is the longitude difference in radians, so π must come back as exactly
    // 180 and not flip to -180.
    std::vector<double> back { pi, 0.0, 1.0, 0.0 };
    ASSERT_EQ(inverse(projcs.get(), back), 2);
    EXPECT_EQ(back[0], 180.0);
    EXPECT_EQ(back[1], 0.0);
}

TEST(Pe_mercator, ellipsoid_round_trip_and_a_known_point)
{
    Projcs projcs = make("Mercator", mercator_parameters(-100, 0));
    ASSERT_NE(projcs, nullptr);
    // The third point lies 270 degrees east of the central meridian, more than half a turn, so
    // forward and inverse must agree on any wrapping for 170 to come back. The second has a
    // longitude difference of zero.
    std::vector<double> points { -70, 40, -100, -85, 170, 60 };
    const std::vector<double> given = points;
    ASSERT_EQ(forward(projcs.get(), points), 3);
    // x = a·Δλ; y of 40° from the conformal latitude.
    EXPECT_NEAR(points[0], a * 30 * degree, 1e-6);
    // A sphere of radius a would give a·ln(tan(65°)) ≈ 4865942, some 27 km more, so this value
    // fails if the ellipsoid is ignored.
    EXPECT_NEAR(points[1], 4838471.398061, 1e-5);
    ASSERT_EQ(inverse(projcs.get(), points), 3);
    for (std::size_t i = 0; i < given.size(); ++i)
        EXPECT_NEAR(points[i], given[i], 1e-9) << i;
}

TEST(Pe_mercator, horizons_properties_and_extent)
{
    const Method m("Mercator");
    std::vector<double> values = values_from_degrees({ 0, 0, 0, 0 });
    // Called through the slot, the horizon is in radians, with points laid out as west, south,
    // east, north. It stops at 89 degrees because y grows without bound towards the poles.
    pe_horizon* gcs = m.info->horizon_gcs(sphere_spheroid, values.data());
    ASSERT_NE(gcs, nullptr);
    EXPECT_EQ(gcs[0].edges, 3);
    EXPECT_EQ(gcs[0].points[1], -89 * degree);
    EXPECT_EQ(gcs[0].points[3], 89 * degree);
    pe_horizon_array_free(gcs);
    pe_horizon* pcs = m.info->horizon_pcs(sphere_spheroid, values.data());
    ASSERT_NE(pcs, nullptr);
    // The west edge is drawn in by 1e-6 from -π·a. The south edge is latitude -89, for which π/4 +
    // φ/2 is 0.5 degrees.
    EXPECT_EQ(pcs[0].points[0], -pi * a + 1e-6);
    EXPECT_DOUBLE_EQ(pcs[0].points[1], a * std::log(std::tan(0.5 * degree)));
    EXPECT_DOUBLE_EQ(pcs[0].points[3], a * std::log(std::tan(89.5 * degree)));
    pe_horizon_array_free(pcs);

    Projcs projcs = make("Mercator", mercator_parameters(30, 0));
    pe_proj_properties* properties = pe_projcs_properties(projcs.get(), 3);
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->flags, 0x11200u | 0x2000u);
    EXPECT_DOUBLE_EQ(properties->value, 30.0);
    // x is measured from the central meridian, so the extent stays symmetric about 0 although the
    // meridian is at 30.
    EXPECT_NEAR(properties->xmin, -pi * a, 1e-6);
    // y does not depend on longitude, so projecting any point at latitude 89 through the same
    // system gives the top of the extent.
    std::vector<double> north { 0, 89 };
    forward(projcs.get(), north);
    EXPECT_NEAR(properties->ymax, north[1], 1e-6);
    pe_projcs_properties_free(properties);
}

TEST(Pe_mercator, equal_compares_the_first_four_raw_values_and_the_variant_its_type)
{
    const std::string base = projcs_text("Mercator", mercator_parameters(10, 20));
    auto scaled = mercator_parameters(10, 20);
    scaled.emplace_back("Scale_Factor", 0.5);
    Projcs plain = read(base);
    Projcs with_scale = make("Mercator", scaled);
    // The extra Scale_Factor falls outside the four compared values and does not make the systems
    // differ. Below, moving the standard parallel from 20 to 21 does.
    EXPECT_EQ(pe_projcs_equal(plain.get(), with_scale.get()), 1);
    auto shifted = mercator_parameters(10, 21);
    Projcs other = make("Mercator", shifted);
    EXPECT_EQ(pe_projcs_equal(plain.get(), other.get()), 0);

    const Method aux("Mercator_Auxiliary_Sphere");
    std::vector<double> v1(16, 0.0);
    std::vector<double> v2(16, 0.0);
    // Index 5 is outside what the variant compares, so 3.0 there changes nothing; the same number
    // at index 12, the sphere type, does.
    v2[5] = 3.0;
    EXPECT_EQ(aux.def->equal(v1.data(), v2.data()), 1);
    v2[12] = 3.0;
    EXPECT_EQ(aux.def->equal(v1.data(), v2.data()), 0);
}

TEST(Pe_mercator_auxiliary_sphere, web_mercator_is_spherical_mercator_on_the_semi_major_axis)
{
    Projcs web = make("Mercator_Auxiliary_Sphere", web_parameters(0));
    Projcs spherical = make("Mercator", mercator_parameters(0, 0),
        "GEOGCS[\"S\",DATUM[\"D\",SPHEROID[\"S\",6378137.0,0.0]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0."
        "0174532925199433]]");
    ASSERT_NE(web, nullptr);
    ASSERT_NE(spherical, nullptr);
    std::vector<double> p1 { 12.5, 55.25, -179, -80 };
    std::vector<double> p2 = p1;
    ASSERT_EQ(forward(web.get(), p1), 2);
    ASSERT_EQ(forward(spherical.get(), p2), 2);
    // Exact equality is wanted: type 0 must run the spherical formulas on the given latitudes with
    // radius a, without any conversion that could alter the last bits.
    EXPECT_EQ(p1, p2);
    EXPECT_NEAR(p1[0], 1391493.63, 0.01);
    EXPECT_NEAR(p1[1], 7410537.976763, 1e-5);
}

TEST(Pe_mercator_auxiliary_sphere, type_three_uses_authalic_latitudes_and_leaves_the_handed_arrays_alone)
{
    const Method m("Mercator_Auxiliary_Sphere");
    std::vector<double> values = values_from_degrees({ 0, 0, 0, 20 });
    values[12] = 3.0;
    const std::vector<double> values_given = values;
    const double rq = pe_authalic_radius(a, e2);
    // The standard parallel is turned into an authalic latitude too. Converting only the latitudes
    // of the points would leave the scale wrong in both x and y.
    const double c = rq * std::cos(pe_authalic_latitude_e2(e2, 20 * degree));
    // A second round exposes a call that writes the converted parallel back into values[3], since
    // the next call would convert it again and shift c.
    for (int round = 0; round < 2; ++round) {
        double points[] = { 0.5, 40 * degree };
        ASSERT_EQ(m.def->forward(wgs84_spheroid, values.data(), 1, points, nullptr, nullptr), 1);
        const double beta = pe_authalic_latitude_e2(e2, 40 * degree);
        EXPECT_NEAR(points[0], c * 0.5, 1e-7);
        EXPECT_NEAR(points[1], c * std::log(std::tan(pi / 4 + beta / 2)), 1e-7) << "round " << round;
        EXPECT_EQ(values, values_given);
        ASSERT_EQ(m.def->inverse(wgs84_spheroid, values.data(), 1, points, nullptr, nullptr), 1);
        EXPECT_NEAR(points[1], 40 * degree, 1e-12);
        EXPECT_EQ(values, values_given);
    }
    // Type 2 on the same radius differs only off the equator.
    std::vector<double> type2 = values;
    type2[12] = 2.0;
    values[3] = 0.0;
    type2[3] = 0.0;
    // Geodetic and authalic latitude coincide at the equator and at the pole, and with the
    // parallel at 0 the scale is the same as well, so types 2 and 3 must match bit for bit at
    // both.
    for (double lat : { 0.0, pi / 2 }) {
        double with2[] = { 0.25, lat };
        double with3[] = { 0.25, lat };
        m.def->forward(wgs84_spheroid, type2.data(), 1, with2, nullptr, nullptr);
        m.def->forward(wgs84_spheroid, values.data(), 1, with3, nullptr, nullptr);
        EXPECT_EQ(with2[0], with3[0]);
        EXPECT_EQ(with2[1], with3[1]);
    }
    // On a sphere the variant is the plain method whatever the type says.
    double s1[] = { 0.3, 0.7 };
    double s2[] = { 0.3, 0.7 };
    const Method plain("Mercator");
    // values still holds type 3 here; with e2 at 0 it must have no effect.
    m.def->forward(sphere_spheroid, values.data(), 1, s1, nullptr, nullptr);
    plain.def->forward(sphere_spheroid, values.data(), 1, s2, nullptr, nullptr);
    EXPECT_EQ(s1[0], s2[0]);
    EXPECT_EQ(s1[1], s2[1]);
}

TEST(Pe_mercator_auxiliary_sphere, horizon_stays_at_89_degrees_while_the_type_three_extent_moves)
{
    Projcs projcs = make("Mercator_Auxiliary_Sphere", web_parameters(3));
    ASSERT_NE(projcs, nullptr);
    pe_horizon* gcs = pe_projcs_horizon_gcs(projcs.get());
    ASSERT_NE(gcs, nullptr);
    // The horizon of a whole system comes back in degrees, unlike the radians of the slot.
    EXPECT_NEAR(gcs[0].points[3], 89.0, 1e-12);
    pe_horizon_array_free(gcs);
    const Method m("Mercator_Auxiliary_Sphere");
    double min[2];
    double max[2];
    ASSERT_EQ(m.info->extent(projcs.get(), min, max), 1);
    const double rq = pe_authalic_radius(a, e2);
    // 89 degrees is taken directly as a latitude on the authalic sphere: π/4 + 44.5° is 89.5°.
    // Converting it from a geodetic latitude first would lower the top by roughly 28 km.
    EXPECT_NEAR(max[1], rq * std::log(std::tan(pi / 4 + 44.5 * degree)), 1e-6);
    EXPECT_NEAR(max[0], rq * pi, 1e-6);
}

} // namespace pe_mercator_test
