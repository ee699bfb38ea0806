// Stereographic in its aspects, its polar variants and its auxiliary-sphere
// variant: blocks, formulas, horizons and the pole words of the properties.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/lists/pe_lists.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitudes.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pe_stereographic_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
const double wgs84_spheroid[2] = { a, e2 };
const double unit_spheroid[2] = { 1.0, 0.0 };

int block_size(const char* method, const double* spheroid, std::vector<double> values)
{
    const Method m(method);
    pe_coef_block* block = pe_coef_block_new();
    const int n = m.def->constants(block, spheroid, values.data());
    EXPECT_EQ(static_cast<int*>(block->first)[1], n);
    pe_coef_block_free(block);
    return n;
}

TEST(Pe_stereographic, block_sizes)
{
    std::vector<double> v = values_from_degrees({ 0, 0, 0, 60, 0, 1, 45 });
    EXPECT_EQ(block_size("Stereographic", unit_spheroid, v), 3);
    EXPECT_EQ(block_size("Stereographic", wgs84_spheroid, v), 25);
    EXPECT_EQ(block_size("Stereographic_North_Pole", unit_spheroid, v), 1);
    EXPECT_EQ(block_size("Stereographic_South_Pole", wgs84_spheroid, v), 20);
    EXPECT_EQ(block_size("Stereographic_Auxiliary_Sphere", wgs84_spheroid, v), 3);
    // Slot 12 holds the auxiliary sphere type. At 0 the ellipsoid is replaced by a sphere and the
    // block has the sphere's 3 doubles; type 3 also converts latitudes and needs 21.
    v[12] = 3;
    EXPECT_EQ(block_size("Stereographic_Auxiliary_Sphere", wgs84_spheroid, v), 21);
}

TEST(Pe_stereographic, sphere_aspects_and_origin)
{
    const Method m("Stereographic");
    std::vector<double> v = values_from_degrees({ 0, 0, 10, 0, 0, 1, 0 });
    // The first point lies 90° from the origin along the equator, where x = 2·tan(45°) = 2. The
    // second is the origin itself and must give exact zeros. The inverse below then reads the
    // forward results from the same array.
    double p[] = { 100 * degree, 0.0, 10 * degree, 0.0 };
    ASSERT_EQ(m.def->forward(unit_spheroid, v.data(), 2, p, nullptr, nullptr), 2);
    EXPECT_NEAR(p[0], 2.0, 1e-15);
    EXPECT_NEAR(p[1], 0.0, 1e-15);
    EXPECT_EQ(p[2], 0.0);
    EXPECT_EQ(p[3], 0.0);
    ASSERT_EQ(m.def->inverse(unit_spheroid, v.data(), 2, p, nullptr, nullptr), 2);
    EXPECT_NEAR(p[0], 100 * degree, 1e-15);
    EXPECT_EQ(p[2], 10 * degree);
    EXPECT_EQ(p[3], 0.0);
    // 1e-16 from the equator is the equatorial aspect; just short of the
    // pole the polar one: the same numbers as the exact origins.
    for (double lat0 : { 0.0, pi / 2 }) {
        std::vector<double> exact = values_from_degrees({ 0, 0, 0, 0, 0, 1 });
        exact[6] = lat0;
        std::vector<double> near = exact;
        // Slot 6 is the latitude of origin in radians. 1e-16 is a nonzero double, yet its results
        // must match those of an origin of 0 bit for bit.
        near[6] = lat0 == 0.0 ? 1e-16 : pi / 2 - 1e-16;
        double q1[] = { 0.4, 0.6 };
        double q2[] = { 0.4, 0.6 };
        m.def->forward(wgs84_spheroid, exact.data(), 1, q1, nullptr, nullptr);
        m.def->forward(wgs84_spheroid, near.data(), 1, q2, nullptr, nullptr);
        EXPECT_EQ(q1[0], q2[0]) << lat0;
        EXPECT_EQ(q1[1], q2[1]) << lat0;
    }
}

TEST(Pe_stereographic, antipode_of_the_origin_is_the_nan_pair_and_not_counted)
{
    const Method m("Stereographic");
    std::vector<double> v = values_from_degrees({ 0, 0, 0, 0, 0, 1, 30 });
    // The antipode of (0°, 30°) is (180°, −30°). The projection divides by 1 + cos of the angular
    // distance, which is 0 there, so no finite image exists. The failure stays with its own point:
    // the second one is still converted, and the count is 1.
    double p[] = { pi, -30 * degree, 0.1, 0.2 };
    EXPECT_EQ(m.def->forward(unit_spheroid, v.data(), 2, p, nullptr, nullptr), 1);
    EXPECT_TRUE(std::isnan(p[0]) && std::isnan(p[1]));
    EXPECT_TRUE(std::isfinite(p[2]));
}

TEST(Pe_stereographic, polar_variants_have_scale_one_at_their_pole_parallel_and_invert_the_origin_to_the_pole)
{
    for (const char* method : { "Stereographic_North_Pole", "Stereographic_South_Pole" }) {
        const bool north = std::string(method) == "Stereographic_North_Pole";
        const double lat_c = north ? 90.0 : -90.0;
        for (const double* spheroid : { unit_spheroid, wgs84_spheroid }) {
            const Method m(method);
            std::vector<double> v = values_from_degrees({ 0, 0, 0, lat_c });
            pe_coef_block* block = pe_coef_block_new();
            m.def->constants(block, spheroid, v.data());
            // The first double is twice the semi-major axis times the scale at the pole, on the
            // sphere and the ellipsoid alike, so dividing by 2a leaves that scale. A standard
            // parallel at the pole, in slot 3, makes it 1.
            EXPECT_NEAR(static_cast<double*>(block->third)[0] / (2.0 * spheroid[0]), 1.0, 1e-14) << method;
            pe_coef_block_free(block);
            double origin[] = { 0.0, 0.0 };
            ASSERT_EQ(m.def->inverse(spheroid, v.data(), 1, origin, nullptr, nullptr), 1);
            // At radius 0 the azimuth is undefined, so only the latitude is compared; it must be
            // π/2 or −π/2 exactly.
            EXPECT_EQ(origin[1], north ? pi / 2 : -pi / 2);
            double p[] = { 0.3, (north ? 50 : -50) * degree };
            const double given[] = { p[0], p[1] };
            m.def->forward(spheroid, v.data(), 1, p, nullptr, nullptr);
            m.def->inverse(spheroid, v.data(), 1, p, nullptr, nullptr);
            EXPECT_NEAR(p[0], given[0], 1e-12);
            EXPECT_NEAR(p[1], given[1], 1e-12);
        }
    }
}

TEST(Pe_stereographic, horizon_radius_and_polar_circle)
{
    const Method m("Stereographic");
    // Slot 5, the scale factor, takes part in the size of the horizon: at 4 around the north pole
    // only latitudes from 89° up remain.
    std::vector<double> v = values_from_degrees({ 0, 0, 0, 0, 0, 4, 90 });
    pe_horizon* cap = m.info->horizon_gcs(wgs84_spheroid, v.data());
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap[0].kind, PE_HORIZON_ENVELOPE);
    EXPECT_NEAR(cap[0].points[1], 89 * degree, 1e-15) << "k0 = 4 leaves the one-degree cap";
    pe_horizon_array_free(cap);

    const Method north("Stereographic_North_Pole");
    std::vector<double> pv = values_from_degrees({ 0, 0, 0, 70 });
    pe_horizon* circle = north.info->horizon_pcs(wgs84_spheroid, pv.data());
    ASSERT_NE(circle, nullptr);
    // 1440 segments and a closing point that repeats the first; index 2 · 1440 is the x of that
    // last point.
    EXPECT_EQ(circle[0].npoints, 1441);
    EXPECT_EQ(circle[0].points[0], circle[0].points[2 * 1440]);
    EXPECT_EQ(circle[0].points[1], 0.0);
    pe_horizon_array_free(circle);
}

TEST(Pe_stereographic, pole_words_of_the_properties)
{
    struct Case
    {
        double k0;
        double lat0;
        unsigned flags;
    };
    // The low two hex digits vary with origin and scale factor while the 0x12 above them stays.
    // Moving the origin from 45° to −45° swaps them, 0x56 becoming 0x65.
    const Case cases[] = {
        { 1, 30, 0x1266 },
        { 1, 45, 0x1256 },
        { 1, -45, 0x1265 },
        { 1, 60, 0x1206 },
        { 2, 0, 0x1255 },
        { 3, 10, 0x1200 },
    };
    const Method m("Stereographic");
    for (const Case& c : cases) {
        std::vector<double> v = values_from_degrees({ 0, 0, 20, 0, 0, c.k0, c.lat0 });
        pe_proj_properties record {};
        ASSERT_EQ(m.info->properties(&record, nullptr, wgs84_spheroid, degree, v.data()), 0);
        EXPECT_EQ(record.flags, c.flags) << c.k0 << " " << c.lat0;
        EXPECT_DOUBLE_EQ(record.value, 20.0);
    }
    pe_proj_properties record {};
    // With zeros in every slot, latitude of origin included, the polar variants still report their
    // own pole: 0x06 for the north, like the 60° origin above, and 0x60 for the south.
    std::vector<double> v(16, 0.0);
    Method("Stereographic_North_Pole").info->properties(&record, nullptr, wgs84_spheroid, degree, v.data());
    EXPECT_EQ(record.flags, 0x1206u);
    Method("Stereographic_South_Pole").info->properties(&record, nullptr, wgs84_spheroid, degree, v.data());
    EXPECT_EQ(record.flags, 0x1260u);
}

TEST(Pe_stereographic_auxiliary_sphere, type_three_runs_the_kernel_on_authalic_latitudes_without_touching_the_arrays)
{
    const Method aux("Stereographic_Auxiliary_Sphere");
    const Method plain("Stereographic");
    std::vector<double> v = values_from_degrees({ 0, 0, 5, 0, 0, 1, 40 });
    v[12] = 3.0;
    const std::vector<double> given = v;
    const double rq = pe_authalic_radius(a, e2);
    const double sphere[2] = { rq, 0.0 };
    std::vector<double> on_sphere = v;
    // The origin has to be moved to its authalic latitude as well as the point; leaving it at 40°
    // would shift the sphere's result away from the variant's.
    on_sphere[6] = pe_authalic_latitude_e2(e2, 40 * degree);
    // A second round on the same array would show a converted origin left behind by the first,
    // since it would be converted twice. The equality with given checks the same directly, after
    // the forward and after the inverse.
    for (int round = 0; round < 2; ++round) {
        double p[] = { 20 * degree, 55 * degree };
        double q[] = { 20 * degree, pe_authalic_latitude_e2(e2, 55 * degree) };
        ASSERT_EQ(aux.def->forward(wgs84_spheroid, v.data(), 1, p, nullptr, nullptr), 1);
        plain.def->forward(sphere, on_sphere.data(), 1, q, nullptr, nullptr);
        EXPECT_NEAR(p[0], q[0], 1e-8);
        EXPECT_NEAR(p[1], q[1], 1e-8);
        EXPECT_EQ(v, given) << "round " << round;
        ASSERT_EQ(aux.def->inverse(wgs84_spheroid, v.data(), 1, p, nullptr, nullptr), 1);
        EXPECT_NEAR(p[1], 55 * degree, 1e-12);
        EXPECT_EQ(v, given);
    }
    // Type 1.9995 is type 2, on the authalic radius; 7 is the semi-major axis.
    for (double type : { 1.9995, 7.0 }) {
        std::vector<double> t = v;
        t[12] = type;
        double p[] = { 0.2, 0.3 };
        double q[] = { 0.2, 0.3 };
        // For these types only the radius changes. The origin in slot 6 and the point keep their
        // geodetic latitudes, so the plain method with that radius must agree exactly, not just
        // closely.
        const double radius[2] = { type > 2 ? a : rq, 0.0 };
        aux.def->forward(wgs84_spheroid, t.data(), 1, p, nullptr, nullptr);
        plain.def->forward(radius, t.data(), 1, q, nullptr, nullptr);
        EXPECT_EQ(p[0], q[0]) << type;
        EXPECT_EQ(p[1], q[1]) << type;
    }
}

TEST(Pe_stereographic, systems_project_and_invert_through_the_core)
{
    Projcs projcs = make("Stereographic",
        { { "False_Easting", 155000 }, { "False_Northing", 463000 }, { "Central_Meridian", 5.38763888888889 },
            { "Scale_Factor", 0.9999079 }, { "Latitude_Of_Origin", 52.15616055555555 } });
    ASSERT_NE(projcs, nullptr);
    // The first point is the origin, so it must land on the false easting and northing. The second
    // is checked after the inverse alone, to 1e-11 degrees.
    std::vector<double> p { 5.38763888888889, 52.15616055555555, 4.9, 52.37 };
    ASSERT_EQ(forward(projcs.get(), p), 2);
    EXPECT_NEAR(p[0], 155000.0, 1e-6);
    EXPECT_NEAR(p[1], 463000.0, 1e-6);
    ASSERT_EQ(inverse(projcs.get(), p), 2);
    EXPECT_NEAR(p[2], 4.9, 1e-11);
    EXPECT_NEAR(p[3], 52.37, 1e-11);
}

} // namespace pe_stereographic_test
