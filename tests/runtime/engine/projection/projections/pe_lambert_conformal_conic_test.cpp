// Lambert_Conformal_Conic and Ney_Modified_Conic: the four cases in every
// slot, the delegations to Stereographic and Mercator, adjust, equal,
// horizons, properties and extents.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_parameter.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pe_lambert_conformal_conic_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
// The pair {a, e²} as the slots read it.
const double wgs84_spheroid[2] = { a, e2 };

// The arguments come in order of use, not of storage: the parallels go to indexes 3 and 4, the
// scale factor to 5, the origin's latitude to 6 and the central meridian to 2. Angles are given in
// degrees.
std::vector<double> cone(double lat1, double lat2, double lat0 = 0.0, double k0 = 1.0, double lon0 = 0.0)
{
    return values_from_degrees({ 0, 0, lon0, lat1, lat2, k0, lat0 });
}

// Returns what the constants slot reports on the WGS84 ellipsoid: the number of constants, or −1
// for parallels the method refuses. The vector is taken by value and the block is freed here, so
// calls leave nothing behind for each other.
int constants(const char* method, std::vector<double> values)
{
    pe_coef_block* block = pe_coef_block_new();
    const int n = Method(method).def->constants(block, wgs84_spheroid, values.data());
    pe_coef_block_free(block);
    return n;
}

TEST(Pe_lambert_conformal_conic, the_four_cases_in_the_constants)
{
    // The pair of parallels picks the case: two ordinary ones give a cone, both at one pole a
    // plane, and opposite ones a cylinder, since the cone constant is then 0. One at a pole with
    // the other elsewhere fits none of these and is refused. Ney's method has no cylinder case, so
    // 30 and −30 give −1 there.
    EXPECT_EQ(constants("Lambert_Conformal_Conic", cone(33, 45)), 21);
    EXPECT_EQ(constants("Lambert_Conformal_Conic", cone(90, 90)), 25) << "Stereographic's block";
    EXPECT_EQ(constants("Lambert_Conformal_Conic", cone(30, -30)), 20) << "Mercator's block";
    EXPECT_EQ(constants("Lambert_Conformal_Conic", cone(90, 45)), -1);
    EXPECT_EQ(constants("Ney_Modified_Conic", cone(30, -30)), -1);
    EXPECT_EQ(constants("Ney_Modified_Conic", cone(-90, -90)), 25);
    // The helper above is tied to the ellipsoid, so the sphere's count is taken by hand.
    const double sphere[2] = { a, 0.0 };
    pe_coef_block* block = pe_coef_block_new();
    std::vector<double> v = cone(33, 45);
    EXPECT_EQ(Method("Ney_Modified_Conic").def->constants(block, sphere, v.data()), 3);
    pe_coef_block_free(block);
}

TEST(Pe_lambert_conformal_conic, symmetric_parallels_give_a_scaled_mercator_with_y_zero_at_the_origin)
{
    const Method lcc("Lambert_Conformal_Conic");
    const Method merc("Mercator");
    // Origin latitude 10° and scale factor 0.5, so both the shift and the scaling show in the
    // results.
    std::vector<double> v = cone(30, -30, 10, 0.5);
    // Every slot must work both ways: with a null pointer it derives its constants from the
    // values, and with a block it reads them from the block. Both passes have to meet the same
    // expectations.
    for (bool with_block : { false, true }) {
        pe_coef_block* block = pe_coef_block_new();
        double* d = nullptr;
        if (with_block) {
            lcc.def->constants(block, wgs84_spheroid, v.data());
            // The constants lie in the block's third array, which has to be cast to double before
            // the slots can take it.
            d = static_cast<double*>(block->third);
        }
        double p[] = { 0.0, 10 * degree, 0.5, 0.6 };
        // The same two points as in p but in the opposite order: m[0] and m[1] belong to p[2] and
        // p[3], while m[3] becomes Mercator's y at the origin's latitude.
        double m[] = { 0.5, 0.6, 0.0, 10 * degree };
        ASSERT_EQ(lcc.def->forward(wgs84_spheroid, v.data(), 2, p, nullptr, d), 2);
        merc.def->forward(wgs84_spheroid, v.data(), 2, m, nullptr, nullptr);
        EXPECT_EQ(p[1], 0.0);
        EXPECT_NEAR(p[2], 0.5 * m[0], 1e-9);
        // Mercator counts y from the equator. Taking off its y at 10° puts zero at the origin's
        // latitude, and the factor 0.5 is applied by the test itself.
        EXPECT_NEAR(p[3], 0.5 * (m[1] - m[3]), 1e-9);
        ASSERT_EQ(lcc.def->inverse(wgs84_spheroid, v.data(), 2, p, nullptr, d), 2);
        EXPECT_NEAR(p[2], 0.5, 1e-12);
        EXPECT_NEAR(p[3], 0.6, 1e-12);
        pe_coef_block_free(block);
    }
    // Ney's method refuses these same parallels at projection time too: it counts 0 points and
    // leaves the coordinates as they were, not NaN.
    double refused[] = { 0.1, 0.2 };
    EXPECT_EQ(Method("Ney_Modified_Conic").def->forward(wgs84_spheroid, v.data(), 1, refused, nullptr, nullptr), 0);
    EXPECT_EQ(refused[0], 0.1);
}

TEST(Pe_lambert_conformal_conic, polar_parallels_give_stereographic_shifted_to_the_origin)
{
    for (const char* method : { "Lambert_Conformal_Conic", "Ney_Modified_Conic" }) {
        const Method m(method);
        // The two systems differ only in the latitude of origin, 90° against 70°, so their results
        // may differ only by a constant in y.
        std::vector<double> at_pole = cone(90, 90, 90, 0.9);
        std::vector<double> shifted = cone(90, 90, 70, 0.9);
        for (bool with_block : { false, true }) {
            pe_coef_block* block = pe_coef_block_new();
            double* d = nullptr;
            if (with_block) {
                // The block is built from the shifted values and goes only with them. The calls
                // with at_pole below pass null instead, because these constants include another
                // origin.
                m.def->constants(block, wgs84_spheroid, shifted.data());
                d = static_cast<double*>(block->third);
            }
            // The first point is the shifted origin itself, which must land on y = 0. The second
            // is an ordinary point off the central meridian.
            double origin[] = { 0.0, 70 * degree, 0.3, 50 * degree };
            ASSERT_EQ(m.def->forward(wgs84_spheroid, shifted.data(), 2, origin, nullptr, d), 2);
            EXPECT_NEAR(origin[1], 0.0, 1e-9) << method;
            double plain[] = { 0.3, 50 * degree };
            m.def->forward(wgs84_spheroid, at_pole.data(), 1, plain, nullptr, nullptr);
            // The 70° point on the central meridian, measured from the pole. Its y is the whole
            // shift between the two systems, so subtracting it from plain[1] must give the shifted
            // y.
            double pole[] = { 0.0, 70 * degree };
            m.def->forward(wgs84_spheroid, at_pole.data(), 1, pole, nullptr, nullptr);
            EXPECT_NEAR(origin[3], plain[1] - pole[1], 1e-8);
            ASSERT_EQ(m.def->inverse(wgs84_spheroid, shifted.data(), 2, origin, nullptr, d), 2);
            EXPECT_NEAR(origin[1], 70 * degree, 1e-12);
            EXPECT_NEAR(origin[3], 50 * degree, 1e-12);
            pe_coef_block_free(block);
        }
    }
}

TEST(Pe_lambert_conformal_conic, general_cone_round_trip_and_seam_snap)
{
    const Method m("Lambert_Conformal_Conic");
    std::vector<double> v = cone(33, 45, 23, 1, 0);
    // One ordinary point and two on the seam, half a turn from the central meridian and reached
    // from either side.
    double p[] = { -100 * degree, 40 * degree, pi, 20 * degree, -pi, -80 * degree };
    ASSERT_EQ(m.def->forward(wgs84_spheroid, v.data(), 3, p, nullptr, nullptr), 3);
    ASSERT_EQ(m.def->inverse(wgs84_spheroid, v.data(), 3, p, nullptr, nullptr), 3);
    EXPECT_NEAR(p[0], -100 * degree, 1e-12);
    EXPECT_NEAR(p[1], 40 * degree, 1e-12);
    // The sign may change, but the size must be exactly π. Rounding in the inverse would otherwise
    // leave a longitude slightly off the seam.
    EXPECT_EQ(std::fabs(p[2]), pi) << "a seam point stays on the seam";
    EXPECT_NEAR(p[3], 20 * degree, 1e-12);
    EXPECT_EQ(std::fabs(p[4]), pi);
    // One parallel at a pole is refused: nothing converted.
    std::vector<double> refused = cone(90, 45);
    double q[] = { 0.1, 0.2 };
    EXPECT_EQ(m.def->forward(wgs84_spheroid, refused.data(), 1, q, nullptr, nullptr), 0);
    EXPECT_EQ(q[1], 0.2);
}

TEST(Pe_lambert_conformal_conic, origin_latitude_alone_is_one_standard_parallel)
{
    pe_err err {};
    // No standard parallel is given. The system must still be accepted, with the latitude of
    // origin, 40°, serving as the single parallel.
    Projcs alone = read(projcs_text("Lambert_Conformal_Conic",
                            { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", -96 },
                                { "Scale_Factor", 1 }, { "Latitude_Of_Origin", 40 } }),
        &err);
    ASSERT_NE(alone, nullptr) << err.message;
    Projcs one = make("Lambert_Conformal_Conic",
        { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", -96 }, { "Standard_Parallel_1", 40 },
            { "Scale_Factor", 1 }, { "Latitude_Of_Origin", 40 } });
    std::vector<double> p1 { -80, 30 };
    std::vector<double> p2 { -80, 30 };
    forward(alone.get(), p1);
    forward(one.get(), p2);
    // Exact equality, because both systems must end up with the same parameters, not just nearby
    // ones.
    EXPECT_EQ(p1, p2);
    // Ney's method has no such fallback. A fresh error record shows that the message comes from
    // this read.
    pe_err refused {};
    EXPECT_EQ(read(projcs_text("Ney_Modified_Conic",
                       { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", -96 },
                           { "Latitude_Of_Origin", 40 } }),
                  &refused),
        nullptr);
    EXPECT_STREQ(refused.message, "Missing parameter: Standard_Parallel_1/Standard_Parallel_2");
}

TEST(Pe_lambert_conformal_conic, equal_is_free_of_the_order_of_the_parallels_but_exact)
{
    const Method m("Lambert_Conformal_Conic");
    // The slot only compares numbers, so degrees will do here.
    std::vector<double> v1 { 0, 0, 0, 33, 45, 1, 0 };
    std::vector<double> v2 { 0, 0, 0, 45, 33, 1, 0 };
    // The slot gets bare pointers without a length, so both vectors are padded with zeros to 16
    // values.
    v1.resize(16);
    v2.resize(16);
    EXPECT_EQ(m.def->equal(v1.data(), v2.data()), 1);
    // This moves the parallel by about 4.5e-14, some six steps of a double near 45. Even that must
    // count as different, so no tolerance is applied.
    v2[3] = 45 + 1e-15 * 45;
    EXPECT_EQ(m.def->equal(v1.data(), v2.data()), 0);
}

TEST(Pe_lambert_conformal_conic, horizons_properties_and_extents)
{
    const Method lcc("Lambert_Conformal_Conic");
    const Method ney("Ney_Modified_Conic");
    std::vector<double> v = cone(33, 45, 23, 1, -96);
    pe_horizon* gcs = lcc.info->horizon_gcs(wgs84_spheroid, v.data());
    ASSERT_NE(gcs, nullptr);
    // The far parallel is measured from the mean of the two standard ones, φm = 39°, by 89 + 46
    // φm/90 degrees. That is 108.93°, so the box ends near −69.93°. The near pole, which is the
    // cone's tip, is included.
    EXPECT_NEAR(gcs[0].points[1], 39 * degree - (89 + 46 * 39.0 / 90) * degree, 1e-12);
    EXPECT_EQ(gcs[0].points[3], pi / 2);
    EXPECT_EQ(gcs[0].edges, 3);
    pe_horizon_array_free(gcs);
    // The slot takes a writable pointer, so each call gets its own copy and v stays as built.
    std::vector<double> scratch = v;
    pe_horizon* pcs = lcc.info->horizon_pcs(wgs84_spheroid, scratch.data());
    ASSERT_NE(pcs, nullptr);
    // The ring has two vertices more than Ney's below, though both come from the same values.
    EXPECT_EQ(pcs[0].npoints, 1443);
    pe_horizon_array_free(pcs);
    scratch = v;
    pcs = ney.info->horizon_pcs(wgs84_spheroid, scratch.data());
    ASSERT_NE(pcs, nullptr);
    EXPECT_EQ(pcs[0].npoints, 1441);
    pe_horizon_array_free(pcs);

    struct Case
    {
        const Method* m;
        std::vector<double> values;
        int result;
        unsigned flags;
    };
    // Changing the sign of both parallels swaps the last two hex digits, as 0x1805 and 0x1850
    // show. The opposite and the polar pairs have words of their own, and a refused pair returns
    // −1.
    const Case cases[] = {
        { &lcc, cone(33, 45), 0, 0x1805 },
        { &lcc, cone(-33, -45), 0, 0x1850 },
        { &lcc, cone(10, 20), 0, 0x1A05 },
        { &lcc, cone(-10, -20), 0, 0x1A50 },
        { &lcc, cone(30, -30), 0, 0x1200 },
        { &lcc, cone(90, 90), 0, 0x1206 },
        { &lcc, cone(-90, -90), 0, 0x1260 },
        { &lcc, cone(90, 45), -1, 0 },
        { &ney, cone(33, 45), 0, 0x1A06 },
        { &ney, cone(-33, -45), 0, 0x1A60 },
        { &ney, cone(30, -30), -1, 0 },
    };
    for (const Case& c : cases) {
        std::vector<double> values = c.values;
        pe_proj_properties record {};
        EXPECT_EQ(c.m->info->properties(&record, nullptr, wgs84_spheroid, degree, values.data()), c.result);
        // A refused pair has no word to compare; the 0 in its row only fills the field.
        if (c.result == 0) {
            EXPECT_EQ(record.flags, c.flags) << c.m->def->name << " " << c.values[3] / degree;
        }
    }

    // n = sin 60° ≈ 0.866: E = 90°/n = 103.92° rounds to 104°, so x of the
    // far parallel at ±104° bounds the extent.
    Projcs projcs = make("Lambert_Conformal_Conic",
        { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 30 }, { "Standard_Parallel_1", 60 },
            { "Standard_Parallel_2", 60 }, { "Scale_Factor", 1 }, { "Latitude_Of_Origin", 60 } });
    ASSERT_NE(projcs, nullptr);
    double min[2];
    double max[2];
    ASSERT_EQ(lcc.info->extent(projcs.get(), min, max), 1);
    // The same cone with its central meridian at 0, so that 104 and 180 can be given directly as
    // differences from it. Turning the cone about its axis does not change x, so the extent of the
    // system at 30° must agree.
    Projcs zero = make("Lambert_Conformal_Conic",
        { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 }, { "Standard_Parallel_1", 60 },
            { "Standard_Parallel_2", 60 }, { "Scale_Factor", 1 }, { "Latitude_Of_Origin", 60 } });
    // The far parallel again: 60 − (89 + 30.67) = −59.67°.
    const double beta = 60 - (89 + 46 * 60.0 / 90);
    std::vector<double> far { 104, beta, 180, beta };
    forward(zero.get(), far);
    // At 104° the cone angle is 0.866 × 104 = 90.07°, where the sine is almost 1, while at 180° it
    // is 155.9° with a sine near 0.41. The first point therefore gives the bound.
    EXPECT_NEAR(max[0], std::fmax(far[0], far[2]), 1e-6);
    // Parallels that Ney's method refuses give no extent either. The temporary system lives until
    // the whole expression ends, so the raw pointer stays valid through the call.
    EXPECT_EQ(ney.info->extent(make("Ney_Modified_Conic",
                                   { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 },
                                       { "Standard_Parallel_1", 30 }, { "Standard_Parallel_2", -30 } })
                                   .get(),
                  min, max),
        0);
}

} // namespace pe_lambert_conformal_conic_test
