// The closed-form and equal-area cylindricals: poles, round trips, the
// ellipsoidal equidistant form true along meridians, the projected boxes, the
// auxiliary variants, and the standard parallel at a pole that leaves no map.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitudes.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pe_cylindrical_test {

using namespace projection_fixture;

// All angles handed to `run_slot` in this suite are radians, so pole and date line inputs are
// written as multiples of this value.
constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
// A spheroid is passed as a pair: the equatorial radius, then the eccentricity squared (not the
// flattening). The semi-minor axis is therefore derived below as a·√(1 − e2).
const double wgs84_spheroid[2] = { a, e2 };
// Same radius with e2 = 0, which is what makes a method take its spherical form. Comparing the two
// arrays isolates the effect of the ellipsoid.
const double sphere_spheroid[2] = { a, 0.0 };

// Shared by the round trip test and the properties test, so a name added here must pass both:
// finite output at the poles and the common flags value.
const char* const every_method[] = { "Plate_Carree", "Equidistant_Cylindrical", "Equidistant_Cylindrical_Ellipsoidal",
    "Equidistant_Cylindrical_Auxiliary_Sphere", "Miller_Cylindrical", "Miller_Cylindrical_Auxiliary_Sphere",
    "Gall_Stereographic", "Cylindrical_Equal_Area", "Behrmann" };

// Runs forward and then inverse on the same buffer, since `run_slot` overwrites the points in
// place. The untouched `grid` is what the result is compared with.
TEST(Pe_cylindrical, every_point_converts_and_comes_back)
{
    // Longitude and latitude pairs in radians: 9 longitudes times 13 latitudes gives 117 points,
    // with both poles and both ±180° edges included.
    std::vector<double> grid;
    for (double lon = -180; lon <= 180; lon += 45)
        for (double lat = -90; lat <= 90; lat += 15)
            grid.insert(grid.end(), { lon * degree, lat * degree });
    for (const char* name : every_method) {
        const Method m(name);
        for (const double* spheroid : { wgs84_spheroid, sphere_spheroid }) {
            for (double type : { 0.0, 1.0, 3.0 }) {
                // Slot 3 is the standard parallel, here 40°. Slot 12 holds the auxiliary sphere
                // type and is set for all nine names, so the plain methods must also work with it
                // filled in.
                std::vector<double> values = values_from_degrees({ 0, 0, 0, 40 });
                values[12] = type;
                std::vector<double> points = grid;
                const int n = static_cast<int>(grid.size() / 2);
                // The return value is the number of points converted, so 117 means that no pole or
                // edge point was dropped.
                ASSERT_EQ(run_slot(m, spheroid, values, points, true), n) << name << " " << type;
                // Finite poles are a real condition here: Miller scales the latitude by 0.8 before
                // taking the tangent, so it stays bounded where a Mercator would go to infinity.
                for (double v : points)
                    ASSERT_TRUE(std::isfinite(v)) << name;
                ASSERT_EQ(run_slot(m, spheroid, values, points, false), n) << name;
                for (std::size_t i = 0; i < grid.size(); i += 2) {
                    // Latitude must survive at all 117 points. Longitude is compared just for the
                    // 7 × 11 = 77 points strictly inside the edges.
                    EXPECT_NEAR(points[i + 1], grid[i + 1], 1e-9) << name << " " << type << " at " << i;
                    // Longitudes at the poles and ±180° are not kept.
                    if (std::fabs(grid[i + 1]) < pi / 2 - 1e-9 && std::fabs(grid[i]) < pi - 1e-9) {
                        EXPECT_NEAR(points[i], grid[i], 1e-9) << name << " " << type << " at " << i;
                    }
                }
            }
        }
    }
}

// Checks the height of the pole line against closed forms, and that longitudes outside ±π are
// brought back into range.
TEST(Pe_cylindrical, poles_and_the_three_quarter_turn)
{
    struct Case
    {
        const char* name;
        double pole_y;
    };
    // Gall's y is a·(1 + √2/2)·tan(φ/2), and at the pole tan 45° = 1, which leaves just the
    // factor.
    const double gall = a * (1 + std::sqrt(2.0) / 2);
    const Case cases[] = {
        { "Plate_Carree", pi * a / 2 },
        { "Miller_Cylindrical", a * std::log(std::tan(81 * degree)) / 0.8 },
        { "Gall_Stereographic", gall },
    };
    for (const Case& c : cases) {
        const Method m(c.name);
        const std::vector<double> values = values_from_degrees({ 0, 0, 0 });
        // Four points: north pole, south pole, then longitudes 3π/2 and −π/2 on the equator. The
        // last two are the same meridian, so their x must match exactly, not just closely.
        std::vector<double> points { 0, pi / 2, 0, -pi / 2, 3 * pi / 2, 0, -pi / 2, 0 };
        ASSERT_EQ(run_slot(m, wgs84_spheroid, values, points, true), 4) << c.name;
        EXPECT_NEAR(points[1], c.pole_y, 1e-8 * a) << c.name;
        EXPECT_NEAR(points[3], -c.pole_y, 1e-8 * a) << c.name;
        EXPECT_EQ(points[4], points[6]) << c.name << ": 3π/2 is −π/2";
    }
    // Miller's y is a·ln tan(45° + 0.4φ)/0.8. At φ = 90° the angle is 45° + 36° = 81°, ln tan 81°
    // ≈ 1.8427, and dividing by 0.8 gives 2.3034.
    EXPECT_NEAR(a * std::log(std::tan(81 * degree)) / 0.8, 2.3034 * a, 1e-4 * a);
    const Method miller("Miller_Cylindrical");
    std::vector<double> origin { 0, 0 };
    run_slot(miller, sphere_spheroid, values_from_degrees({ 0, 0, 0 }), origin, false);
    EXPECT_NEAR(origin[1], 0.0, 1e-15);
}

TEST(Pe_cylindrical, ellipsoidal_equidistant_is_true_along_meridians)
{
    const Method m("Equidistant_Cylindrical_Ellipsoidal");
    struct Case
    {
        // The expected `n` is the count returned by `constants`: the ellipsoid needs 21 values,
        // while one is enough on a sphere.
        const double* spheroid;
        int n;
    };
    for (const Case c : { Case { wgs84_spheroid, 21 }, Case { sphere_spheroid, 1 } }) {
        pe_coef_block* block = pe_coef_block_new();
        const std::vector<double> values = values_from_degrees({ 0, 0, 0, 0 });
        EXPECT_EQ(m.def->constants(block, c.spheroid, values.data()), c.n);
        pe_coef_block_free(block);
    }
    // φ1 = 0: x = a·λ′ and y the meridian arc.
    std::vector<double> points { 30 * degree, 50 * degree, -10 * degree, -90 * degree };
    ASSERT_EQ(run_slot(m, wgs84_spheroid, values_from_degrees({ 0, 0, 0, 0 }), points, true), 2);
    EXPECT_NEAR(points[0], a * 30 * degree, 1e-6);
    EXPECT_NEAR(points[1], pe_meridian_arc(a, e2, 50 * degree), 1e-6);
    EXPECT_NEAR(points[3], -pe_quarter_meridian(a, e2), 1e-6);
    // Along the standard parallel x scales with N1·cos φ1.
    std::vector<double> parallel { 1.0, 0.0 };
    // One radian of longitude at the equator shows the x scale directly. With φ1 = 60° it is
    // a·0.5/√(1 − 0.75·e2), about 3,197,105, against 3,189,068.5 on a sphere.
    ASSERT_EQ(run_slot(m, wgs84_spheroid, values_from_degrees({ 0, 0, 0, 60 }), parallel, true), 1);
    const double s = std::sin(60 * degree);
    EXPECT_NEAR(parallel[0], a * std::cos(60 * degree) / std::sqrt(1 - e2 * s * s), 1e-6);
}

// Compares the envelope from `horizon_pcs` with edges worked out independently. `x` is the half
// width; the south and north edges are given separately.
TEST(Pe_cylindrical, projected_boxes)
{
    struct Case
    {
        const char* name;
        const double* spheroid;
        double phi1;
        double type;
        double x;
        double y_south;
        double y_north;
    };
    const double b = a * std::sqrt(1 - e2);
    // Radius of the sphere with the ellipsoid's surface area. The rows with type 2 or 3 use it,
    // while the type 1 row uses the semi-minor axis `b`.
    const double rq = pe_authalic_radius(a, e2);
    const double quarter = pe_quarter_meridian(a, e2);
    // Type 3 also converts latitudes to authalic ones, so the standard parallel becomes β1 and the
    // width uses cos β1. Type 1 keeps the geographic 30°.
    const double beta1 = pe_authalic_latitude_e2(e2, 30 * degree);
    const double s30 = std::sin(30 * degree);
    const double w30 = std::sqrt(1 - e2 * s30 * s30);
    // The south pole puts the Miller angle at 45° − 36° = 9°, whose log tangent is the negative of
    // the one for 81°.
    const double miller_south = std::log(std::tan(9 * degree)) / 0.8;
    const double miller_north = std::log(std::tan(81 * degree)) / 0.8;
    const double s = std::sin(0.5235987755982988);
    // Scale k0 = cos φ1/√(1 − e2·sin²φ1) for φ1 = 30°. The Behrmann rows use it although they pass
    // 0 as the parallel, because that method's parallel is fixed.
    const double k0 = 0.8660254037844386 / std::sqrt(1 - e2 * s * s);
    const double e = std::sqrt(e2);
    // The authalic q at the pole. Since rq² = a²·qp/2, the edge rq²/(a·k0) equals qp·a/(2·k0), so
    // the ellipsoidal equal-area row at 30° and the Behrmann row describe the same box.
    const double qp = 1 - ((1 - e2) / (2 * e)) * std::log((1 - e) / (1 + e));
    const Case cases[] = {
        { "Plate_Carree", wgs84_spheroid, 0, 0, pi * a, -pi * a / 2, pi * a / 2 },
        { "Equidistant_Cylindrical", sphere_spheroid, 60, 0, pi * a / 2, -pi * a / 2, pi * a / 2 },
        { "Equidistant_Cylindrical_Ellipsoidal", wgs84_spheroid, 30, 0, pi * a * std::cos(30 * degree) / w30, -quarter,
            quarter },
        { "Equidistant_Cylindrical_Ellipsoidal", sphere_spheroid, 30, 0, pi * a * std::cos(30 * degree), -pi * a / 2,
            pi * a / 2 },
        { "Equidistant_Cylindrical_Auxiliary_Sphere", wgs84_spheroid, 30, 3, pi * rq * std::cos(beta1), -pi * rq / 2,
            pi * rq / 2 },
        { "Equidistant_Cylindrical_Auxiliary_Sphere", wgs84_spheroid, 30, 1, pi * b * std::cos(30 * degree),
            -pi * b / 2, pi * b / 2 },
        { "Miller_Cylindrical", wgs84_spheroid, 0, 0, pi * a, a * miller_south, a * miller_north },
        { "Miller_Cylindrical_Auxiliary_Sphere", wgs84_spheroid, 0, 2, pi * rq, rq * miller_south, rq * miller_north },
        { "Gall_Stereographic", wgs84_spheroid, 0, 0, pi * a / std::sqrt(2.0), -a * (1 + std::sqrt(2.0) / 2),
            a * (1 + std::sqrt(2.0) / 2) },
        { "Cylindrical_Equal_Area", sphere_spheroid, 60, 0, pi * a / 2, -2 * a, 2 * a },
        { "Cylindrical_Equal_Area", wgs84_spheroid, 30, 0, pi * a * k0, -rq * rq / (a * k0), rq * rq / (a * k0) },
        { "Behrmann", wgs84_spheroid, 0, 0, pi * a * k0, -qp * a / (2 * k0), qp * a / (2 * k0) },
        { "Behrmann", sphere_spheroid, 0, 0, pi * a * 0.8660254037844386, -a / 0.8660254037844386,
            a / 0.8660254037844386 },
    };
    for (const Case& c : cases) {
        const Method m(c.name);
        // The central meridian of 25° must not shift the box: x is measured from that meridian, so
        // the edges stay symmetric about zero.
        std::vector<double> values = values_from_degrees({ 0, 0, 25, c.phi1 });
        values[12] = c.type;
        pe_horizon* h = m.info->horizon_pcs(c.spheroid, values.data());
        ASSERT_NE(h, nullptr) << c.name;
        EXPECT_EQ(h[0].kind, PE_HORIZON_ENVELOPE);
        EXPECT_EQ(h[0].inclusive, 1);
        // Corners are stored as west, south, east, north. The expected west and east edges lie
        // 1e-6 inside the full half width, while south and north are the pole lines themselves.
        EXPECT_NEAR(h[0].points[0], 1e-6 - c.x, 1e-6) << c.name << " " << c.type;
        EXPECT_NEAR(h[0].points[1], c.y_south, 1e-6) << c.name << " " << c.type;
        EXPECT_NEAR(h[0].points[2], c.x - 1e-6, 1e-6) << c.name << " " << c.type;
        EXPECT_NEAR(h[0].points[3], c.y_north, 1e-6) << c.name << " " << c.type;
        // The array returned by `horizon_pcs` belongs to the caller and has to be released here.
        pe_horizon_array_free(h);
    }
}

TEST(Pe_cylindrical, auxiliary_variants_are_their_plain_method_on_the_chosen_sphere)
{
    struct Pair
    {
        const char* variant;
        const char* plain;
    };
    const double b = a * std::sqrt(1 - e2);
    // Stands in for what type 1 should produce: a sphere whose radius is the semi-minor axis.
    const double semi_minor[2] = { b, 0.0 };
    for (const Pair pair : { Pair { "Equidistant_Cylindrical_Auxiliary_Sphere", "Equidistant_Cylindrical" },
             Pair { "Miller_Cylindrical_Auxiliary_Sphere", "Miller_Cylindrical" } }) {
        const Method variant(pair.variant);
        const Method plain(pair.plain);
        const std::vector<double> given { 0.3, 0.7, -2.0, -1.2 };
        std::vector<double> values = values_from_degrees({ 0, 0, 10, 20 });
        // On a sphere the semi-minor and authalic radii both equal a and authalic latitudes equal
        // geographic ones, so both types must reproduce the plain method bit for bit.
        for (double type : { 3.0, 1.0 }) {
            values[12] = type;
            std::vector<double> on_sphere = given;
            std::vector<double> expected = given;
            run_slot(variant, sphere_spheroid, values, on_sphere, true);
            run_slot(plain, sphere_spheroid, values, expected, true);
            EXPECT_EQ(on_sphere, expected) << pair.variant << " on a sphere, type " << type;
        }
        values[12] = 1;
        std::vector<double> on_b = given;
        std::vector<double> expected = given;
        run_slot(variant, wgs84_spheroid, values, on_b, true);
        run_slot(plain, semi_minor, values, expected, true);
        EXPECT_EQ(on_b, expected) << pair.variant << " type 1";
        // Type 3 runs through authalic latitudes and back, leaving the
        // caller's values as they were.
        values[12] = 3;
        const std::vector<double> kept = values;
        std::vector<double> points = given;
        ASSERT_EQ(run_slot(variant, wgs84_spheroid, values, points, true), 2);
        ASSERT_EQ(run_slot(variant, wgs84_spheroid, values, points, false), 2);
        for (std::size_t i = 0; i < given.size(); ++i)
            EXPECT_NEAR(points[i], given[i], 1e-9) << pair.variant;
        EXPECT_EQ(values, kept);
    }
}

// With φ1 = ±90° the factor cos φ1 is zero: forward would squash the map to a line and the inverse
// would have nothing to divide by. The rule is a count of 0 and NaN in all coordinates.
TEST(Pe_cylindrical, standard_parallel_at_a_pole_converts_nothing)
{
    for (const char* name : { "Equidistant_Cylindrical", "Equidistant_Cylindrical_Ellipsoidal",
             "Equidistant_Cylindrical_Auxiliary_Sphere", "Cylindrical_Equal_Area" }) {
        const Method m(name);
        for (double pole : { 90.0, -90.0 }) {
            std::vector<double> values = values_from_degrees({ 0, 0, 0, pole });
            values[12] = 3;
            for (bool forward : { true, false }) {
                // The buffer is rebuilt for each direction because the previous call has filled it
                // with NaN.
                std::vector<double> points { 0.1, 0.2, 1000.0, 2000.0 };
                EXPECT_EQ(run_slot(m, wgs84_spheroid, values, points, forward), 0) << name;
                for (double v : points)
                    EXPECT_TRUE(std::isnan(v)) << name << " " << forward;
            }
        }
    }
    const Method cea("Cylindrical_Equal_Area");
    const std::vector<double> polar = values_from_degrees({ 0, 0, 0, 90 });
    pe_coef_block* block = pe_coef_block_new();
    // Failure is reported as −1 with no constants attached to the block. The block itself was
    // still allocated and must be freed.
    EXPECT_EQ(cea.def->constants(block, wgs84_spheroid, polar.data()), -1);
    EXPECT_EQ(block->third, nullptr);
    pe_coef_block_free(block);
    std::vector<double> values = polar;
    EXPECT_EQ(cea.info->horizon_pcs(wgs84_spheroid, values.data()), nullptr);
}

TEST(Pe_cylindrical, equal_area_blocks_poles_clamps_and_behrmann)
{
    const Method cea("Cylindrical_Equal_Area");
    const Method behrmann("Behrmann");
    struct Block
    {
        const Method* m;
        const double* spheroid;
        // Count returned by `constants`. Both methods need 2 values on the sphere, but on the
        // ellipsoid the general method takes 20 and Behrmann 8.
        int n;
    };
    for (const Block c : { Block { &cea, wgs84_spheroid, 20 }, Block { &cea, sphere_spheroid, 2 },
             Block { &behrmann, wgs84_spheroid, 8 }, Block { &behrmann, sphere_spheroid, 2 } }) {
        pe_coef_block* block = pe_coef_block_new();
        const std::vector<double> values = values_from_degrees({ 0, 0, 0, 30 });
        EXPECT_EQ(c.m->def->constants(block, c.spheroid, values.data()), c.n);
        pe_coef_block_free(block);
    }
    const std::vector<double> values = values_from_degrees({ 0, 0, 0, 30 });
    for (const double* spheroid : { wgs84_spheroid, sphere_spheroid }) {
        // The poles come back exactly; beyond the pole line the inverse
        // clamps to the pole (Behrmann too, not NaN); y = 0 is the equator.
        for (const Method* m : { &cea, &behrmann }) {
            std::vector<double> poles { 0, pi / 2, 0, -pi / 2 };
            ASSERT_EQ(run_slot(*m, spheroid, values, poles, true), 2);
            // Must be built between the two calls: `poles` holds projected y values just here,
            // before the inverse overwrites them with latitudes. The points lie 50 % past the
            // north line, 1 % past the south line and on the equator.
            std::vector<double> beyond { 0, poles[1] * 1.5, 0, poles[3] * 1.01, 0, 0 };
            ASSERT_EQ(run_slot(*m, spheroid, values, poles, false), 2);
            EXPECT_EQ(poles[1], pi / 2);
            EXPECT_EQ(poles[3], -pi / 2);
            ASSERT_EQ(run_slot(*m, spheroid, values, beyond, false), 3);
            EXPECT_EQ(beyond[1], pi / 2);
            EXPECT_EQ(beyond[3], -pi / 2);
            EXPECT_EQ(beyond[5], 0.0);
        }
        // φ1 = 30° is Behrmann: the same points on a sphere, within the
        // series on the ellipsoid.
        std::vector<double> p { 1.0, 0.6, -2.5, -1.3 };
        std::vector<double> q = p;
        run_slot(cea, spheroid, values, p, true);
        run_slot(behrmann, spheroid, values, q, true);
        // The tolerance is picked by comparing pointers, which works because the loop runs over
        // these very arrays.
        for (std::size_t i = 0; i < p.size(); ++i)
            EXPECT_NEAR(p[i], q[i], spheroid == sphere_spheroid ? 1e-8 : 1e-6) << i;
    }
}

// Works through a complete projected system as well as the bare method, so false easting and unit
// conversion take part.
TEST(Pe_cylindrical, extents_properties_and_systems)
{
    Projcs projcs
        = make("Plate_Carree", { { "False_Easting", 100 }, { "False_Northing", 0 }, { "Central_Meridian", 45 } });
    ASSERT_NE(projcs, nullptr);
    const Method m("Plate_Carree");
    double min[2];
    double max[2];
    ASSERT_EQ(m.info->extent(projcs.get(), min, max), 1);
    // The false easting of 100 moves both x limits, while the central meridian of 45° moves
    // neither.
    EXPECT_NEAR(min[0], 100 - pi * a, 1e-6);
    EXPECT_NEAR(max[0], 100 + pi * a, 1e-6);
    EXPECT_NEAR(min[1], -pi * a / 2, 1e-6);
    EXPECT_NEAR(max[1], pi * a / 2, 1e-6);
    for (const char* name : every_method) {
        pe_proj_properties record {};
        double values[16] = {};
        const Method method(name);
        ASSERT_EQ(method.info->properties(&record, nullptr, nullptr, 1.0, values), 0);
        EXPECT_EQ(record.flags, 0x11699u) << name;
    }
    // Unlike `run_slot`, this call takes degrees. Longitude 45 is the central meridian, so x is
    // just the false easting, and y is a·10° in radians, about 1,113,194.9.
    std::vector<double> points { 45, 10 };
    ASSERT_EQ(forward(projcs.get(), points), 1);
    EXPECT_NEAR(points[0], 100, 1e-9);
    EXPECT_NEAR(points[1], a * 10 * degree, 1e-6);
}

} // namespace pe_cylindrical_test
