// The pseudocylindrical world maps: closed forms and the iterated Mollweide,
// Eckert IV and VI, their poles, blocks, outlines and extents, the points
// beyond the map that have no image, and the auxiliary-sphere forms.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitudes.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace pe_pseudocylindrical_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
// Each spheroid is a pair: the semimajor axis, then the eccentricity squared. A zero in the second
// place makes it a sphere.
const double wgs84_spheroid[2] = { a, e2 };
const double sphere_spheroid[2] = { a, 0.0 };

// Parameter values with no false easting or northing and the central meridian in degrees. The type
// goes into slot 12 after the conversion, since it is a code and not an angle. For the
// auxiliary-sphere forms, 1 picks the sphere of the semiminor axis and 3 the authalic sphere with
// authalic latitudes.
std::vector<double> meridian(double lon0, double type = 0)
{
    std::vector<double> v = values_from_degrees({ 0, 0, lon0 });
    v[12] = type;
    return v;
}

// The list a method stands in decides what is expected of it in two tests: x at the pole (zero
// here, a long line for line_poles) and the property flags. A new method has to go into the list
// that matches its pole.
const char* const point_poles[]
    = { "Sinusoidal", "Quartic_Authalic", "Craster_Parabolic", "Mollweide", "Mollweide_Auxiliary_Sphere" };
const char* const line_poles[] = { "Eckert_I", "Eckert_II", "Eckert_III", "Eckert_V", "Flat_Polar_Quartic", "Eckert_IV",
    "Eckert_IV_Auxiliary_Sphere", "Eckert_VI", "Eckert_VI_Auxiliary_Sphere" };

std::vector<const char*> every_method()
{
    std::vector<const char*> all(std::begin(point_poles), std::end(point_poles));
    all.insert(all.end(), std::begin(line_poles), std::end(line_poles));
    return all;
}

TEST(Pe_pseudocylindrical, every_point_converts_and_comes_back)
{
    std::vector<double> grid;
    // Offsets from the central meridian of 30° run from -179° to 179°, so the grid stops a degree
    // short of the poles and of the map's edge. The nine latitudes include the equator, because
    // -89 + 4 * 22.25 = 0.
    for (double lon = -179; lon <= 179; lon += 358.0 / 9)
        for (double lat = -89; lat <= 89; lat += 178.0 / 8)
            grid.insert(grid.end(), { (lon + 30) * degree, lat * degree });
    // The count comes from the grid itself: the longitude step is not exact in binary, so the
    // accumulated sum may or may not reach the last column.
    const int n = static_cast<int>(grid.size() / 2);
    for (const char* name : every_method()) {
        const Method m(name);
        for (const double* spheroid : { sphere_spheroid, wgs84_spheroid }) {
            for (double type : { 0.0, 1.0, 3.0 }) {
                // run_slot overwrites its points, so each combination starts from a fresh copy and
                // the inverse is fed the forward's output.
                std::vector<double> points = grid;
                ASSERT_EQ(run_slot(m, spheroid, meridian(30, type), points, true), n) << name;
                ASSERT_EQ(run_slot(m, spheroid, meridian(30, type), points, false), n) << name;
                // Longitudes are compared modulo a full turn. The grid goes up to 209°, which may
                // come back as -151°; the difference of 360° leaves a remainder of 0.
                for (std::size_t i = 0; i < grid.size(); ++i)
                    EXPECT_NEAR(std::remainder(points[i] - grid[i], 2 * pi), 0.0, 1e-9)
                        << name << " " << type << " at " << i;
            }
        }
    }
}

TEST(Pe_pseudocylindrical, mollweide_points_beside_the_poles_come_back)
{
    // Within a few thousandths of a degree of a pole the auxiliary angle is
    // a few hundredths of a degree from its own pole: the longitude comes
    // back from cos θ, so θ must be exact relative to that distance. The
    // errors are measured as arcs on the ground (the longitude's scaled by
    // cos φ), since a longitude itself means less and less there. Goode's
    // caps are Mollweide's.
    std::vector<double> points;
    // Fifty points: both poles, five distances from the pole and five longitudes, some of them a
    // degree from the map's edge, where x is largest for its latitude.
    for (double sign : { 1.0, -1.0 })
        for (double off : { 0.003, 0.001, 1e-4, 1e-5, 1e-6 })
            for (double lon : { -179.0, -90.0, 0.5, 45.0, 179.0 })
                points.insert(points.end(), { (lon + 30) * degree, sign * (90 - off) * degree });
    const int n = static_cast<int>(points.size() / 2);
    for (const char* name : { "Mollweide", "Mollweide_Auxiliary_Sphere", "Goode_Homolosine" }) {
        const Method m(name);
        for (const double* spheroid : { sphere_spheroid, wgs84_spheroid }) {
            for (double type : { 0.0, 3.0 }) {
                std::vector<double> back = points;
                ASSERT_EQ(run_slot(m, spheroid, meridian(30, type), back, true), n) << name;
                ASSERT_EQ(run_slot(m, spheroid, meridian(30, type), back, false), n) << name;
                for (int i = 0; i < n; ++i) {
                    const double lat = points[2 * i + 1];
                    EXPECT_NEAR(back[2 * i + 1], lat, 1e-12) << name << " " << type << " at " << lat / degree;
                    // At 1e-6° from the pole cos φ is about 1.7e-8, so the bound of 1e-12 still
                    // lets the longitude itself be off by about 6e-5 radians.
                    EXPECT_NEAR(std::remainder(back[2 * i] - points[2 * i], 2 * pi) * std::cos(lat), 0.0, 1e-12)
                        << name << " " << type << " at " << points[2 * i] / degree << ", " << lat / degree;
                }
            }
        }
    }
}

TEST(Pe_pseudocylindrical, poles)
{
    const std::vector<double> values = meridian(0);
    for (const char* name : every_method()) {
        const Method m(name);
        // The poles are taken at longitudes 1 and -1, not 0: on the central meridian x would be 0
        // for a pole line as well, and the two kinds could not be told apart.
        std::vector<double> poles { 1.0, pi / 2, -1.0, -pi / 2, 0.0, 0.0 };
        ASSERT_EQ(run_slot(m, sphere_spheroid, values, poles, true), 3) << name;
        EXPECT_NEAR(poles[1], -poles[3], 1e-6) << name;
        // Searching for a std::string makes std::find compare the text; two const char pointers
        // would be compared by address.
        if (std::find(std::begin(point_poles), std::end(point_poles), std::string(name)) != std::end(point_poles)) {
            EXPECT_NEAR(poles[0], 0.0, 1e-6) << name << ": a point pole";
        } else {
            // A loose bound that still separates the kinds clearly: Eckert IV, for one, gives
            // about 2.69 million at this longitude.
            EXPECT_GT(poles[0], 1e5) << name << ": a pole line";
        }
        // The inverse of a pole point gives the central meridian.
        std::vector<double> back { 0.0, poles[1] };
        ASSERT_EQ(run_slot(m, sphere_spheroid, values, back, false), 1) << name;
        EXPECT_NEAR(back[1], pi / 2, 1e-7) << name;
        EXPECT_NEAR(back[0], 0.0, 1e-12) << name;
    }
    // Mollweide's pole is exactly on the meridian; Eckert IV's pole line is
    // half the equator, the flat-polar quartic's a third.
    std::vector<double> p { 2.0, pi / 2, 2.0, 0.0 };
    run_slot(Method("Mollweide"), sphere_spheroid, values, p, true);
    // Compared exactly: std::cos(pi / 2) is about 6e-17 in doubles, so an x merely computed from
    // it would come out tiny but not zero.
    EXPECT_EQ(p[0], 0.0);
    EXPECT_EQ(p[1], std::sqrt(2.0) * a);
    p = { 2.0, pi / 2, 2.0, 0.0 };
    run_slot(Method("Eckert_IV"), sphere_spheroid, values, p, true);
    EXPECT_NEAR(p[0], 2 * a * 2.0 / 4.736662856426298, 1e-6);
    EXPECT_NEAR(p[0] / p[2], 0.5, 1e-12);
    p = { 2.0, pi / 2, 2.0, 0.0 };
    run_slot(Method("Flat_Polar_Quartic"), sphere_spheroid, values, p, true);
    EXPECT_NEAR(p[0] / p[2], 1.0 / 3.0, 1e-12);
    // The south pole this time, so y has to turn negative, to about -8.84 million, while x keeps
    // the sign of the longitude.
    p = { 2.0, -pi / 2, 2.0, 0.0 };
    run_slot(Method("Eckert_VI"), sphere_spheroid, values, p, true);
    EXPECT_NEAR(p[1], -2 * a * (pi / 2) / 2.267508027238226, 1e-6);
    EXPECT_NEAR(p[0] / p[2], 0.5, 1e-12);
}

TEST(Pe_pseudocylindrical, blocks)
{
    // Each row gives the method, spheroid, type and the count that constants must return. The
    // count depends on all three: the auxiliary Mollweide has 2, but 20 with type 3 on the
    // ellipsoid, which is 18 more, the same 18 that Eckert IV has alone. On a sphere type 3 adds
    // nothing.
    const Constants_case cases[] = {
        { "Sinusoidal", sphere_spheroid, 0, 0 },
        { "Sinusoidal", wgs84_spheroid, 0, 19 },
        { "Flat_Polar_Quartic", wgs84_spheroid, 0, 2 },
        { "Craster_Parabolic", wgs84_spheroid, 0, 2 },
        { "Mollweide", wgs84_spheroid, 0, 2 },
        { "Mollweide_Auxiliary_Sphere", wgs84_spheroid, 2, 2 },
        { "Mollweide_Auxiliary_Sphere", wgs84_spheroid, 3, 20 },
        { "Mollweide_Auxiliary_Sphere", sphere_spheroid, 3, 2 },
        { "Eckert_IV_Auxiliary_Sphere", wgs84_spheroid, 3, 18 },
        { "Eckert_VI_Auxiliary_Sphere", wgs84_spheroid, 1, 0 },
    };
    for (const Constants_case& c : cases) {
        const Method m(c.method);
        pe_coef_block* block = pe_coef_block_new();
        EXPECT_EQ(m.def->constants(block, c.spheroid, meridian(0, c.type).data()), c.n) << c.method << " " << c.type;
        // The third pointer is set exactly when there are constants; a count of 0 must leave it
        // null. These are EXPECTs, so a mismatch still reaches the free below.
        EXPECT_EQ(block->third == nullptr, c.n == 0) << c.method;
        pe_coef_block_free(block);
    }
    // With no points the call must return 0 without touching its arguments: data() of an empty
    // vector may be null, and no block is passed.
    std::vector<double> none;
    EXPECT_EQ(
        Method("Sinusoidal").def->forward(wgs84_spheroid, meridian(0).data(), 0, none.data(), nullptr, nullptr), 0);
}

TEST(Pe_pseudocylindrical, points_beyond_the_map_have_no_image_and_are_not_counted)
{
    const std::vector<double> values = meridian(0);
    for (const char* name : { "Eckert_III", "Flat_Polar_Quartic", "Craster_Parabolic" }) {
        const Method m(name);
        // The projected pole gives the top of each map, so three times that y is outside it
        // whatever the method's scale.
        std::vector<double> top { 0.0, pi / 2 };
        run_slot(m, sphere_spheroid, values, top, true);
        std::vector<double> points { 0.0, 0.0, 1000.0, top[1] * 3 };
        EXPECT_EQ(run_slot(m, sphere_spheroid, values, points, false), 1) << name;
        EXPECT_TRUE(std::isnan(points[2]) && std::isnan(points[3])) << name;
    }
    // The flat-polar quartic's Newton loop has a pass limit: a latitude
    // that gives no root is the NaN pair.
    const Method quartic("Flat_Polar_Quartic");
    // The failing point comes first, to show that the one after it is still converted and counted.
    // Its longitude is a plain 0, yet both coordinates must become NaN.
    std::vector<double> bad { 0.0, std::numeric_limits<double>::quiet_NaN(), 0.5, 0.5 };
    EXPECT_EQ(run_slot(quartic, sphere_spheroid, values, bad, true), 1);
    EXPECT_TRUE(std::isnan(bad[0]) && std::isnan(bad[1]));
    // A latitude of a million radians may or may not find a root. Either outcome is accepted, but
    // not a NaN y beside a finite x.
    std::vector<double> far { 0.0, 1e6 };
    run_slot(quartic, sphere_spheroid, values, far, true);
    EXPECT_TRUE(std::isfinite(far[1]) || (std::isnan(far[0]) && std::isnan(far[1])));
    // Inverses that clamp give the poles rather than NaN (the quartic
    // authalic's clamp alone would reach a latitude of 180°).
    for (const char* name : { "Mollweide", "Eckert_IV", "Eckert_VI", "Quartic_Authalic", "Eckert_II" }) {
        // Mollweide's pole lies at about 1.414 a, so 3 a is far outside. Unlike the methods above,
        // these count the point as converted.
        std::vector<double> beyond { 0.0, 3 * a };
        ASSERT_EQ(run_slot(Method(name), sphere_spheroid, values, beyond, false), 1) << name;
        EXPECT_NEAR(beyond[1], pi / 2, 1e-9) << name;
    }
}

TEST(Pe_pseudocylindrical, sinusoidal_edges_and_eckert_ii_signs)
{
    const Method sinusoidal("Sinusoidal");
    // Just beyond the antimeridian within the tolerance: ±π exactly.
    std::vector<double> edge { a * pi * (1 + 1e-15), 0.0, -a * pi * (1 + 1e-15), 0.0 };
    ASSERT_EQ(run_slot(sinusoidal, sphere_spheroid, meridian(0), edge, false), 2);
    EXPECT_EQ(edge[0], pi);
    EXPECT_EQ(edge[2], -pi);
    // On the ellipsoid y is the meridian arc.
    std::vector<double> p { 0.0, 45 * degree };
    ASSERT_EQ(run_slot(sinusoidal, wgs84_spheroid, meridian(0), p, true), 1);
    EXPECT_NEAR(p[1], 4984944.377977, 1e-5);
    const Method eckert_ii("Eckert_II");
    std::vector<double> zero { 0.3, -0.0 };
    run_slot(eckert_ii, sphere_spheroid, meridian(0), zero, true);
    // Negative zero compares equal to 0.0, so this check alone would accept it; the signbit check
    // below rules it out.
    EXPECT_EQ(zero[1], 0.0);
    EXPECT_FALSE(std::signbit(zero[1]));
    std::vector<double> back { 0.3, 0.0 };
    run_slot(eckert_ii, sphere_spheroid, meridian(0), back, false);
    EXPECT_EQ(back[1], 0.0);
}

TEST(Pe_pseudocylindrical, auxiliary_forms_run_their_plain_method_on_the_chosen_sphere)
{
    const double b = a * std::sqrt(1 - e2);
    const double minor[2] = { b, 0.0 };
    struct Pair
    {
        const char* variant;
        const char* plain;
    };
    for (const Pair pair : { Pair { "Mollweide_Auxiliary_Sphere", "Mollweide" },
             Pair { "Eckert_IV_Auxiliary_Sphere", "Eckert_IV" }, Pair { "Eckert_VI_Auxiliary_Sphere", "Eckert_VI" } }) {
        const Method variant(pair.variant);
        const Method plain(pair.plain);
        const std::vector<double> given { 0.5, 0.7, -2.0, -1.1 };
        std::vector<double> p = given;
        std::vector<double> q = given;
        // On a sphere the authalic radius is the radius and the latitudes do not change, so type 3
        // must match the plain method to the last bit.
        run_slot(variant, sphere_spheroid, meridian(10, 3), p, true);
        run_slot(plain, sphere_spheroid, meridian(10), q, true);
        EXPECT_EQ(p, q) << pair.variant;
        p = given;
        q = given;
        // Type 1 changes the radius and leaves the latitudes as given, so the results are again
        // compared exactly.
        run_slot(variant, wgs84_spheroid, meridian(10, 1), p, true);
        run_slot(plain, minor, meridian(10), q, true);
        EXPECT_EQ(p, q) << pair.variant;
        p = given;
        // For type 3 the plain method gets authalic latitudes and the authalic radius, while
        // longitudes pass unchanged. The latitudes are converted here, outside the method, hence a
        // tolerance instead of equality.
        q = { given[0], pe_authalic_latitude_e2(e2, given[1]), given[2], pe_authalic_latitude_e2(e2, given[3]) };
        const double rq[2] = { pe_authalic_radius(a, e2), 0.0 };
        run_slot(variant, wgs84_spheroid, meridian(10, 3), p, true);
        run_slot(plain, rq, meridian(10), q, true);
        for (std::size_t i = 0; i < p.size(); ++i)
            EXPECT_NEAR(p[i], q[i], 1e-7) << pair.variant;
    }
}

TEST(Pe_pseudocylindrical, outlines_properties_and_extents)
{
    struct Case
    {
        const char* name;
        int size;
        double half_width;
    };
    const Case cases[]
        = { { "Eckert_I", 7, 3.141592651589793 }, { "Eckert_II", 7, 3.1415926535895933 }, { "Sinusoidal", 1465, 0 },
              { "Mollweide", 1465, 0 }, { "Eckert_IV_Auxiliary_Sphere", 1467, 0 }, { "Flat_Polar_Quartic", 1467, 0 } };
    for (const Case& c : cases) {
        const Method m(c.name);
        // Built anew for each case because horizon_pcs writes to it: the central meridian of 45°
        // is set to 0, and the corner below is projected with those changed values.
        std::vector<double> values = meridian(45);
        pe_horizon* h = m.info->horizon_pcs(wgs84_spheroid, values.data());
        ASSERT_NE(h, nullptr) << c.name;
        EXPECT_EQ(h[0].npoints, c.size) << c.name;
        EXPECT_EQ(values[2], 0.0);
        if (c.half_width != 0) {
            std::vector<double> corner { c.half_width, pi / 2 };
            run_slot(m, wgs84_spheroid, values, corner, true);
            // Points are stored as x, y pairs, so 6 and 7 are the fourth vertex. It must equal the
            // projected north-east corner exactly.
            EXPECT_EQ(h[0].points[6], corner[0]) << c.name;
            EXPECT_EQ(h[0].points[7], corner[1]) << c.name;
        }
        for (int i = 0; i < h[0].npoints; ++i)
            ASSERT_TRUE(std::isfinite(h[0].points[2 * i]) && std::isfinite(h[0].points[2 * i + 1])) << c.name << i;
        pe_horizon_array_free(h);
    }
    for (const char* name : point_poles) {
        pe_proj_properties record {};
        ASSERT_EQ(Method(name).info->properties(&record, nullptr, nullptr, 1.0, meridian(0).data()), 0);
        EXPECT_EQ(record.flags, 0x1655u) << name;
    }
    for (const char* name : line_poles) {
        pe_proj_properties record {};
        ASSERT_EQ(Method(name).info->properties(&record, nullptr, nullptr, 1.0, meridian(0).data()), 0);
        EXPECT_EQ(record.flags, 0x1e99u) << name;
    }
    // The central meridian of 100° must not shift the extent, since x is measured from it: the box
    // stays symmetric, about 18.04 million either side and 9.02 million up and down.
    Projcs projcs = make("Mollweide", { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 100 } });
    ASSERT_NE(projcs, nullptr);
    double min[2];
    double max[2];
    ASSERT_EQ(Method("Mollweide").info->extent(projcs.get(), min, max), 1);
    EXPECT_NEAR(min[0], -2 * std::sqrt(2.0) * a, 1e-6);
    EXPECT_NEAR(max[0], 2 * std::sqrt(2.0) * a, 1e-6);
    EXPECT_NEAR(min[1], -std::sqrt(2.0) * a, 1e-6);
    EXPECT_NEAR(max[1], std::sqrt(2.0) * a, 1e-6);
}

} // namespace pe_pseudocylindrical_test
