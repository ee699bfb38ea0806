// The Hotine oblique Mercator and rectified skew orthomorphic entries: the
// azimuth fold and pole substitution of the constants, the two-point
// constants and their refusals, the centre, the poles of the map and of the
// aposphere, and the rotations of the six entries.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/lists/pe_lists.h"
#include "projection/math/pe_angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pe_hotine_oblique_mercator_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
const double wgs84_spheroid[2] = { a, e2 };
const double sphere_spheroid[2] = { 6371000.0, 0.0 };

// A copy of a method's constants that outlives the engine's block, together with the state its
// pointers were left in.
struct Block
{
    int n = 0;
    std::vector<double> d;
    // True when both array pointers of the block were null after the constants had been computed;
    // the refusal test uses it to see that a failed call left nothing behind.
    bool words_cleared = false;
};

// Runs the constants of the named method and copies the doubles if there are any. The pointers
// have to be looked at before the block is freed.
Block block_of(const char* method, const double* spheroid, const std::vector<double>& v)
{
    const Method m(method);
    pe_coef_block* block = pe_coef_block_new();
    Block b;
    b.n = m.def->constants(block, spheroid, v.data());
    if (b.n > 0)
        b.d.assign(static_cast<double*>(block->third), static_cast<double*>(block->third) + b.n);
    b.words_cleared = block->first == nullptr && block->third == nullptr;
    pe_coef_block_free(block);
    return b;
}

TEST(Pe_hotine, azimuth_is_folded_into_the_half_turn_above_minus_ninety)
{
    const char* method = "Hotine_Oblique_Mercator_Azimuth_Center";
    const struct
    {
        double given;
        double acts_as;
    } rows[] = { { -90, 90 }, { 120, -60 }, { 200, 20 }, { -135, 45 } };
    // The fold adds or takes away 180°, since a line has the same direction both ways: 120 − 180 =
    // −60, 200 − 180 = 20, −135 + 180 = 45. −90 itself becomes 90, the end that belongs to the
    // range.
    for (const auto& row : rows) {
        const Block given = block_of(method, wgs84_spheroid, azimuth_values(20, 40, row.given));
        const Block folded = block_of(method, wgs84_spheroid, azimuth_values(20, 40, row.acts_as));
        ASSERT_EQ(given.n, 29);
        // The constants range from sines to lengths in metres, so the tolerance is relative for
        // those above 1 and absolute for the smaller ones.
        for (int i = 0; i < 29; ++i)
            EXPECT_NEAR(given.d[i], folded.d[i], 1e-9 * std::fmax(1.0, std::fabs(folded.d[i])))
                << row.given << " " << i;
    }
    // At ±90° the cosine of αc is exactly 0 and uc = A·(λc − λ0).
    const Block east = block_of(method, wgs84_spheroid, azimuth_values(20, 40, 90));
    EXPECT_EQ(east.d[6], 0.0);
    // d[9] holds A/B and d[0] holds B, so their product is A.
    const double big_a = east.d[9] * east.d[0];
    EXPECT_DOUBLE_EQ(east.d[7], big_a * pe_normalize_angle(20 * degree - east.d[2]));
}

TEST(Pe_hotine, a_centre_at_a_pole_moves_to_the_substitute_latitude)
{
    // +90°: the centre goes to P90 on the meridian αc + 180° with azimuth 0;
    // the block equals the one given that centre outright.
    const char* method = "Hotine_Oblique_Mercator_Azimuth_Natural_Origin";
    const Block pole = block_of(method, wgs84_spheroid, azimuth_values(5, 90, 30));
    std::vector<double> v = azimuth_values(-150, 0, 0);
    // Slot 11 is the latitude of the centre in radians, π/2 − 2e-7. It is written directly to
    // avoid rounding in a conversion from degrees. The meridian −150 used above is 30 + 180 = 210
    // less a full turn; the given longitude of 5 plays no part.
    v[11] = 1.5707961267948967;
    const Block substitute = block_of(method, wgs84_spheroid, v);
    ASSERT_EQ(pole.n, 29);
    for (int i = 0; i < 29; ++i)
        EXPECT_NEAR(pole.d[i], substitute.d[i], 1e-12 * std::fmax(1.0, std::fabs(pole.d[i]))) << i;
}

TEST(Pe_hotine, centre_maps_to_the_origin_of_the_centre_entries)
{
    for (const char* method : { "Hotine_Oblique_Mercator_Azimuth_Center", "Rectified_Skew_Orthomorphic_Center" }) {
        const Method m(method);
        // A centre with a scale factor and a rotation that differs from the azimuth: neither may
        // move the centre away from the origin.
        const std::vector<double> v = azimuth_values(102.25, 4, 323.0257905, 0.99984, 323.1301023611111);
        double p[] = { 102.25 * degree, 4 * degree };
        ASSERT_EQ(m.def->forward(wgs84_spheroid, v.data(), 1, p, nullptr, nullptr), 1);
        EXPECT_NEAR(p[0], 0.0, 1e-6) << method;
        EXPECT_NEAR(p[1], 0.0, 1e-6) << method;
    }
    // Under the natural-origin entry the centre is (uc·sin θ, uc·cos θ).
    const Method m("Hotine_Oblique_Mercator_Azimuth_Natural_Origin");
    const std::vector<double> v = azimuth_values(102.25, 4, 323.0257905, 0.99984);
    const Block b = block_of("Hotine_Oblique_Mercator_Azimuth_Natural_Origin", wgs84_spheroid, v);
    double p[] = { 102.25 * degree, 4 * degree };
    ASSERT_EQ(m.def->forward(wgs84_spheroid, v.data(), 1, p, nullptr, nullptr), 1);
    // d[7] is uc, and d[5] and d[6] are the sine and cosine of αc, by which this entry rotates.
    EXPECT_NEAR(p[0], b.d[7] * b.d[5], 1e-6);
    EXPECT_NEAR(p[1], b.d[7] * b.d[6], 1e-6);
}

TEST(Pe_hotine, the_pole_is_one_point_and_an_aposphere_pole_is_refused)
{
    // RSO at the natural origin without rotation writes (v, u) as they are.
    const Method m("Rectified_Skew_Orthomorphic_Natural_Origin");
    const std::vector<double> v = azimuth_values(10, 50, 25);
    const Block b = block_of("Rectified_Skew_Orthomorphic_Natural_Origin", wgs84_spheroid, v);
    // The same pole under three longitudes; the loop below expects one identical image for them.
    double p[] = { -170 * degree, pi / 2, 0.0, pi / 2, 60 * degree, pi / 2 };
    ASSERT_EQ(m.def->forward(wgs84_spheroid, v.data(), 3, p, nullptr, nullptr), 3);
    // The block stores half of γ0, so it is doubled here.
    const double gamma0 = 2 * b.d[8];
    for (int i = 0; i < 3; ++i) {
        // In the unrotated order the second coordinate is u, which is (A/B)·π/2 at the pole, and
        // the first is v. Neither formula contains the longitude.
        EXPECT_DOUBLE_EQ(p[2 * i + 1], b.d[9] * pi / 2);
        EXPECT_DOUBLE_EQ(p[2 * i], b.d[9] * std::log(std::tan(pi / 4 - gamma0 / 2)));
    }
    // The count of 1 inverts just the first pair. Its latitude must come back as exactly π/2; the
    // longitude is not checked.
    ASSERT_EQ(m.def->inverse(wgs84_spheroid, v.data(), 1, p, nullptr, nullptr), 1);
    EXPECT_EQ(p[1], pi / 2);
    // On the sphere with a meridian central line through (0, 0), the point
    // (90°, 0) is a pole of the aposphere (U = 1): the NaN pair, not counted,
    // while its neighbour converts.
    const std::vector<double> meridian = azimuth_values(0, 0, 0);
    double q[] = { pi / 2, 0.0, 10 * degree, 10 * degree };
    // The return value counts the converted points, so one of two is expected and the refused
    // point does not stop the other.
    EXPECT_EQ(m.def->forward(sphere_spheroid, meridian.data(), 2, q, nullptr, nullptr), 1);
    EXPECT_TRUE(std::isnan(q[0]) && std::isnan(q[1]));
    EXPECT_TRUE(std::isfinite(q[2]) && std::isfinite(q[3]));
}

TEST(Pe_hotine, rso_rotation_by_plane_rotation_or_gamma0)
{
    const Method rso("Rectified_Skew_Orthomorphic_Natural_Origin");
    const Method hotine("Hotine_Oblique_Mercator_Azimuth_Natural_Origin");
    const double lon = 105 * degree;
    const double lat = 7 * degree;
    double unrotated[] = { lon, lat };
    const std::vector<double> zero = azimuth_values(102.25, 4, 323.0257905);
    ASSERT_EQ(rso.def->forward(wgs84_spheroid, zero.data(), 1, unrotated, nullptr, nullptr), 1);
    const Block b = block_of("Rectified_Skew_Orthomorphic_Natural_Origin", wgs84_spheroid, zero);
    // ±720 selects the rotation by γ0. Taken as an ordinary angle it would be two full turns and
    // change nothing, so the test can tell the two meanings apart.
    for (double rotation : { 720.0, -720.0, 30.0 }) {
        const std::vector<double> v = azimuth_values(102.25, 4, 323.0257905, 1, rotation);
        double p[] = { lon, lat };
        ASSERT_EQ(rso.def->forward(wgs84_spheroid, v.data(), 1, p, nullptr, nullptr), 1);
        // d[3] and d[4] are the sine and cosine of γ0. They come from the block built without a
        // rotation and serve for the rotated calls too.
        const double s = std::fabs(rotation) == 720 ? b.d[3] : std::sin(rotation * degree);
        const double c = std::fabs(rotation) == 720 ? b.d[4] : std::cos(rotation * degree);
        // Rotates the (v, u) pair of the unrotated call by the expected angle, so this checks the
        // rotation alone and not the projection beneath it.
        EXPECT_NEAR(p[0], unrotated[0] * c + unrotated[1] * s, 1e-6) << rotation;
        EXPECT_NEAR(p[1], unrotated[1] * c - unrotated[0] * s, 1e-6) << rotation;
        ASSERT_EQ(rso.def->inverse(wgs84_spheroid, v.data(), 1, p, nullptr, nullptr), 1);
        EXPECT_NEAR(p[0], lon, 1e-12);
        EXPECT_NEAR(p[1], lat, 1e-12);
    }
    // Hotine rotates by αc.
    double p[] = { lon, lat };
    ASSERT_EQ(hotine.def->forward(wgs84_spheroid, zero.data(), 1, p, nullptr, nullptr), 1);
    // The same point and values through the Hotine entry: with a rotation of 0 given, its result
    // is still turned, by the sine and cosine in d[5] and d[6].
    EXPECT_NEAR(p[0], unrotated[0] * b.d[6] + unrotated[1] * b.d[5], 1e-6);
}

TEST(Pe_hotine, two_points_lie_on_the_central_line)
{
    const Method m("Hotine_Oblique_Mercator_Two_Point_Natural_Origin");
    for (const double* spheroid : { wgs84_spheroid, sphere_spheroid }) {
        // Two points and the latitude of the centre, in degrees. The pairs are projected below as
        // ordinary points, on the ellipsoid and on the sphere.
        const std::vector<double> v = two_point_values(-100, 35, -80, 45, 40);
        const Block b = block_of("Hotine_Oblique_Mercator_Two_Point_Natural_Origin", spheroid, v);
        ASSERT_EQ(b.n, 29);
        double p[] = { -100 * degree, 35 * degree, -80 * degree, 45 * degree };
        ASSERT_EQ(m.def->forward(spheroid, v.data(), 2, p, nullptr, nullptr), 2);
        for (int i = 0; i < 2; ++i) {
            // Undo the rotation by αc: v is 0 on the central line.
            const double vv = p[2 * i] * b.d[6] - p[2 * i + 1] * b.d[5];
            // Both points fix the central line, so each must have v = 0 to within a micrometre; u
            // is left unchecked.
            EXPECT_NEAR(vv, 0.0, 1e-6) << i;
        }
    }
}

TEST(Pe_hotine, two_point_constants_refuse_and_leave_no_arrays)
{
    const char* method = "Hotine_Oblique_Mercator_Two_Point_Center";
    const struct
    {
        const char* label;
        std::vector<double> values;
    } rows[] = {
        { "coincident", two_point_values(10, 20, 10, 20, 20) },
        { "one pole", two_point_values(10, 90, -50, 90, 60) },
        { "D sin γ0 beyond 1", two_point_values(0, 0, 60, 1, 80) },
    };
    for (const auto& row : rows) {
        // The first two rows give the same place twice, the second as a pole under two longitudes,
        // so no line is defined. In the third the points do define a line, but the centre latitude
        // of 80° lies beyond what it reaches.
        const Block b = block_of(method, wgs84_spheroid, row.values);
        EXPECT_EQ(b.n, -1) << row.label;
        EXPECT_TRUE(b.words_cleared) << row.label;
        const Method m(method);
        double p[] = { 1.0, 0.5 };
        // When the constants are refused, the call returns 0 before it touches the points. They
        // keep their values, unlike a single point without an image, which is overwritten with
        // NaN.
        EXPECT_EQ(m.def->forward(wgs84_spheroid, row.values.data(), 1, p, nullptr, nullptr), 0) << row.label;
        EXPECT_EQ(p[0], 1.0);
        EXPECT_EQ(p[1], 0.5);
    }
}

} // namespace pe_hotine_oblique_mercator_test
