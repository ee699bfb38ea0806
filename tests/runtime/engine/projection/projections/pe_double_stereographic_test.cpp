// The double stereographic: the Gauss sphere's constants, Stereographic on a
// sphere, the longitude compression and the inverse's pole and Newton rules.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/lists/pe_lists.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pe_double_stereographic_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6377397.155;
constexpr double e2 = 0.006674372230614;
const double bessel_spheroid[2] = { a, e2 };
const double sphere_spheroid[2] = { 6371000.0, 0.0 };

std::vector<double> block_of(const double* spheroid, const std::vector<double>& v)
{
    const Method m("Double_Stereographic");
    pe_coef_block* block = pe_coef_block_new();
    const int n = m.def->constants(block, spheroid, v.data());
    std::vector<double> d(static_cast<double*>(block->third), static_cast<double*>(block->third) + n);
    pe_coef_block_free(block);
    return d;
}

TEST(Pe_double_stereographic, gauss_sphere_constants)
{
    // φ0 = 0: n = 1/√(1 − e2), χ0 = 0, R = a·√(1 − e2)/(1 − 0)… = √(ρ0·ν0).
    const std::vector<double> equator = block_of(bessel_spheroid, values_from_degrees({ 0, 0, 5, 0, 0, 1, 0 }));
    ASSERT_EQ(equator.size(), 8u);
    EXPECT_DOUBLE_EQ(equator[6], 1.0 / std::sqrt(1.0 - e2));
    EXPECT_EQ(equator[4], 0.0);
    EXPECT_DOUBLE_EQ(equator[3], a * std::sqrt(1.0 - e2));
    EXPECT_DOUBLE_EQ(equator[5], equator[6] * 5 * degree);
    // φ0 = 90°: n = 1, χ0 = π/2, the north polar kernel with R = a/√(1 − e2).
    const std::vector<double> pole = block_of(bessel_spheroid, values_from_degrees({ 0, 0, 0, 0, 0, 0.5, 90 }));
    EXPECT_EQ(pole[6], 1.0);
    EXPECT_EQ(pole[4], pi / 2);
    EXPECT_EQ(pole[1], 1.0);
    EXPECT_EQ(pole[2], 0.0);
    EXPECT_DOUBLE_EQ(pole[3], a / std::sqrt(1.0 - e2));
    EXPECT_DOUBLE_EQ(pole[0], 2.0 * pole[3] * 0.5);
}

TEST(Pe_double_stereographic, the_south_polar_aspect_mirrors_the_north)
{
    // c is the limit of the general form at either pole, so both polar maps
    // keep the scale k0 at their pole and mirror each other (a c of the
    // north's form at the south pole enlarged the map by 1.35 %).
    const Method m("Double_Stereographic");
    const std::vector<double> north = values_from_degrees({ 0, 0, 0, 0, 0, 1, 90 });
    const std::vector<double> south = values_from_degrees({ 0, 0, 0, 0, 0, 1, -90 });
    for (const double lat : { 89.0, 45.0, 0.0 }) {
        double n[] = { 30 * degree, lat * degree };
        double s[] = { 30 * degree, -lat * degree };
        ASSERT_EQ(m.def->forward(bessel_spheroid, north.data(), 1, n, nullptr, nullptr), 1);
        ASSERT_EQ(m.def->forward(bessel_spheroid, south.data(), 1, s, nullptr, nullptr), 1);
        EXPECT_NEAR(s[0], n[0], 1e-6) << lat;
        EXPECT_NEAR(s[1], -n[1], 1e-6) << lat;
        ASSERT_EQ(m.def->inverse(bessel_spheroid, south.data(), 1, s, nullptr, nullptr), 1);
        EXPECT_NEAR(s[1], -lat * degree, 1e-12) << lat;
    }
}

TEST(Pe_double_stereographic, sphere_is_stereographic)
{
    const Method dstereo("Double_Stereographic");
    const Method stereo("Stereographic");
    const std::vector<double> v = values_from_degrees({ 0, 0, 12, 0, 0, 0.9999, 41 });
    std::vector<double> p { 20 * degree, 47 * degree, -150 * degree, -60 * degree };
    std::vector<double> q = p;
    ASSERT_EQ(dstereo.def->forward(sphere_spheroid, v.data(), 2, p.data(), nullptr, nullptr), 2);
    ASSERT_EQ(stereo.def->forward(sphere_spheroid, v.data(), 2, q.data(), nullptr, nullptr), 2);
    EXPECT_EQ(p, q);
    ASSERT_EQ(dstereo.def->inverse(sphere_spheroid, v.data(), 2, p.data(), nullptr, nullptr), 2);
    ASSERT_EQ(stereo.def->inverse(sphere_spheroid, v.data(), 2, q.data(), nullptr, nullptr), 2);
    EXPECT_EQ(p, q);
}

TEST(Pe_double_stereographic, far_longitudes_are_compressed_and_invert)
{
    // n > 1 on the ellipsoid: Δλ = 180° is compressed to Λ = π, not wrapped,
    // and comes back as λ0 ± 180°; the south pole inverts to −90°.
    const Method m("Double_Stereographic");
    const std::vector<double> v = values_from_degrees({ 0, 0, 10, 0, 0, 1, 0 });
    double p[]
        = { -170 * degree, 30 * degree, 100 * degree, 20 * degree, 40 * degree, -pi / 2, 11 * degree, 52 * degree };
    double q[8];
    std::copy(p, p + 8, q);
    ASSERT_EQ(m.def->forward(bessel_spheroid, v.data(), 4, p, nullptr, nullptr), 4);
    EXPECT_LT(p[0], 0.0);
    ASSERT_EQ(m.def->inverse(bessel_spheroid, v.data(), 4, p, nullptr, nullptr), 4);
    EXPECT_NEAR(std::fabs(std::remainder(p[0] - q[0], 2 * pi)), 0.0, 1e-12);
    EXPECT_NEAR(p[1], q[1], 1e-12);
    EXPECT_NEAR(p[2], q[2], 1e-12);
    EXPECT_NEAR(p[3], q[3], 1e-12);
    EXPECT_EQ(p[5], -pi / 2);
    EXPECT_NEAR(p[6], q[6], 1e-12);
    EXPECT_NEAR(p[7], q[7], 1e-12);
}

TEST(Pe_double_stereographic, horizons_and_properties_are_stereographic)
{
    const Method m("Double_Stereographic");
    const Method stereo("Stereographic");
    std::vector<double> v = values_from_degrees({ 0, 0, 5, 0, 0, 1, 52 });
    pe_horizon* own = m.info->horizon_pcs(bessel_spheroid, v.data());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own[0].kind, 1);
    EXPECT_EQ(own[0].inclusive, 1);
    for (int i = 0; i < own[0].npoints; ++i)
        ASSERT_TRUE(std::isfinite(own[0].points[2 * i]) && std::isfinite(own[0].points[2 * i + 1])) << i;
    pe_horizon_array_free(own);
    pe_proj_properties mine {};
    pe_proj_properties theirs {};
    ASSERT_EQ(m.info->properties(&mine, nullptr, bessel_spheroid, degree, v.data()), 0);
    ASSERT_EQ(stereo.info->properties(&theirs, nullptr, bessel_spheroid, degree, v.data()), 0);
    EXPECT_EQ(mine.flags, theirs.flags);
    EXPECT_EQ(mine.value, 5.0);
}

} // namespace pe_double_stereographic_test
