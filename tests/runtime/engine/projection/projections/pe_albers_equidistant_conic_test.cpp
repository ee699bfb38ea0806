// Albers and the equidistant conic: their cases from the two parallels, the
// cylinders they turn into, the pole arc, the horizons, property words and
// the equidistant extent.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_elliptic_integrals.h"
#include "projection/math/pe_latitudes.h"
#include "projection/objects/pe_parameter.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pe_albers_equidistant_conic_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
// A spheroid is passed as the semi-major axis followed by the squared eccentricity, so a zero
// second entry means a sphere.
const double wgs84_spheroid[2] = { a, e2 };
const double sphere_spheroid[2] = { a, 0.0 };

// The block's doubles after `constants`, or empty when it refused.
std::vector<double> block_of(const Method& m, const double* spheroid, const std::vector<double>& values, int* n)
{
    pe_coef_block* block = pe_coef_block_new();
    *n = m.def->constants(block, spheroid, values.data());
    // The doubles are copied out before the block is freed, so the returned vector does not point
    // into released memory.
    std::vector<double> d;
    if (*n > 0)
        d.assign(static_cast<double*>(block->third), static_cast<double*>(block->third) + *n);
    pe_coef_block_free(block);
    return d;
}

// Values {λ0, φ1, φ2, φ0} in degrees.
std::vector<double> cone(double lon0, double lat1, double lat2, double lat0)
{
    // The position in the list is the parameter's slot: 2 is the central meridian, 3 and 4 the
    // parallels, 6 the origin latitude. Slot 5 stays 0 here.
    return values_from_degrees({ 0, 0, lon0, lat1, lat2, 0, lat0 });
}

// The block size shows which case the constants step chose. Opposite parallels such as 30 and −30
// shrink the equidistant block from 3 to 1 on the sphere and from 22 to 21 on the ellipsoid, while
// Albers on the ellipsoid keeps 25 for both the cone and the cylinder.
TEST(Pe_albers_equidistant_conic, block_sizes_and_refused_parallels)
{
    const Method albers("Albers");
    const Method eqdc("Equidistant_Conic");
    struct Case
    {
        // Cases point at the two Method objects above, which therefore have to outlive the table.
        const Method* m;
        const double* spheroid;
        std::vector<double> values;
        int n;
    };
    const Case cases[] = {
        { &albers, sphere_spheroid, cone(0, 20, 60, 40), 6 },
        { &albers, wgs84_spheroid, cone(0, 20, 60, 40), 25 },
        { &albers, wgs84_spheroid, cone(0, 30, -30, 0), 25 },
        { &albers, wgs84_spheroid, cone(0, 90, -90, 0), -1 },
        { &albers, sphere_spheroid, cone(0, -90, 90, 0), -1 },
        { &eqdc, sphere_spheroid, cone(0, 20, 60, 40), 3 },
        { &eqdc, wgs84_spheroid, cone(0, 20, 60, 40), 22 },
        { &eqdc, sphere_spheroid, cone(0, 30, -30, 10), 1 },
        { &eqdc, wgs84_spheroid, cone(0, 30, -30, 10), 21 },
        { &eqdc, wgs84_spheroid, cone(0, 90, 90, 0), 22 },
        // Opposite parallels at the poles leave the cylinder no width.
        { &eqdc, wgs84_spheroid, cone(0, 90, -90, 0), -1 },
        { &eqdc, sphere_spheroid, cone(0, -90, 90, 0), -1 },
    };
    for (const Case& c : cases) {
        int n = 0;
        block_of(*c.m, c.spheroid, c.values, &n);
        EXPECT_EQ(n, c.n) << c.m->def->name << " " << c.values[3] << " " << c.values[4];
        // A refusal by the constants step has to reach the projecting call as well: it reports 0
        // points done and leaves the coordinates exactly as they were handed in.
        if (c.n < 0) {
            std::vector<double> points { 0.1, 0.2 };
            EXPECT_EQ(run_slot(*c.m, c.spheroid, c.values, points, true), 0);
            EXPECT_EQ(points, (std::vector<double> { 0.1, 0.2 }));
        }
    }
    int n = 0;
    // Equal parallels turn the two-parallel quotient for the cone constant into 0/0, so they need
    // their own path. The third double must be the sine of the parallel to the last bit, hence the
    // exact comparison.
    EXPECT_EQ(block_of(albers, wgs84_spheroid, cone(0, 45, 45, 0), &n)[2], std::sin(45 * degree));
    // With both parallels on the pole the cone is flat, and its constant has to be exactly 1, not
    // merely close to it.
    const std::vector<double> polar = block_of(eqdc, wgs84_spheroid, cone(0, 90, 90, 90), &n);
    EXPECT_EQ(polar[0], 1.0);
}

// For parallels φ and −φ the cone constant (sin φ1 + sin φ2) / 2 is 0 and the cone's apex moves
// off to infinity. The formulas that divide by it no longer apply, so the results are compared
// with the cylindrical maps instead.
TEST(Pe_albers_equidistant_conic, symmetric_parallels_are_the_cylinders)
{
    const Method albers("Albers");
    const Method cea("Cylindrical_Equal_Area");
    const Method eqdc("Equidistant_Conic");
    const std::vector<double> given { 0.4, 0.3, -2.9, -1.2, 1.0, 1.5 };
    // The checks below compare this pointer with sphere_spheroid, so the array's address, not its
    // contents, selects the expected formula.
    for (const double* spheroid : { sphere_spheroid, wgs84_spheroid }) {
        std::vector<double> p = given;
        std::vector<double> q = given;
        ASSERT_EQ(run_slot(albers, spheroid, cone(0, 30, -30, 0), p, true), 3);
        ASSERT_EQ(run_slot(cea, spheroid, cone(0, 30, 0, 0), q, true), 3);
        for (std::size_t i = 0; i < p.size(); ++i)
            EXPECT_NEAR(p[i], q[i], 1e-6) << i;
        if (spheroid == sphere_spheroid) {
            // On the sphere x is the radius of the 30° parallel times the longitude: 6378137 ·
            // 0.8660254 · 0.4, about 2209451 m.
            EXPECT_NEAR(p[0], a * std::cos(30 * degree) * 0.4, 1e-8);
        }
        // The equidistant cylinder measures y from the origin latitude.
        std::vector<double> r = given;
        ASSERT_EQ(run_slot(eqdc, spheroid, cone(0, -20, 20, 10), r, true), 3);
        for (std::size_t i = 0; i < r.size(); i += 2) {
            const double lat = given[i + 1];
            // Northing is the meridian distance from latitude 10° to the point. On the sphere that
            // is radius times angle; on the ellipsoid it is the difference of two arcs measured
            // from the equator.
            const double y = spheroid == sphere_spheroid
                ? a * (lat - 10 * degree)
                : pe_meridian_arc(a, e2, lat) - pe_meridian_arc(a, e2, 10 * degree);
            // A parallel of the ellipsoid has the radius a·cos φ / √(1 − e²·sin² φ). Multiplying
            // it by the longitude gives x, which keeps the scale true along both 20° parallels.
            const double s = std::sin(20 * degree);
            const double x = spheroid == sphere_spheroid ? a * std::cos(20 * degree)
                                                         : a * std::cos(20 * degree) / std::sqrt(1 - e2 * s * s);
            EXPECT_NEAR(r[i], x * given[i], 1e-6);
            EXPECT_NEAR(r[i + 1], y, 1e-6);
        }
        // The slot works in place, so r still holds the projected points from above and is turned
        // back into angles here.
        ASSERT_EQ(run_slot(eqdc, spheroid, cone(0, -20, 20, 10), r, false), 3);
        for (std::size_t i = 0; i < r.size(); ++i)
            EXPECT_NEAR(r[i], given[i], 1e-12) << i;
    }
}

TEST(Pe_albers_equidistant_conic, round_trips_in_every_case)
{
    // The pairs cover a northern and a southern cone, both poles, one pole, parallels on either
    // side of the equator, and a single tangent parallel. For 10 and −30 the Albers constant is
    // (0.1736 − 0.5) / 2 ≈ −0.163, so a negative constant is exercised without both parallels
    // lying in the south.
    const std::vector<std::vector<double>> parallels = { { 20, 60, 40 }, { -15, -45, -30 }, { 90, 90, 90 },
        { -90, -90, -90 }, { 30, 90, 50 }, { 10, -30, 0 }, { 45, 45, 45 } };
    for (const char* name : { "Albers", "Equidistant_Conic" }) {
        const Method m(name);
        for (const auto& p : parallels) {
            for (const double* spheroid : { sphere_spheroid, wgs84_spheroid }) {
                const std::vector<double> values = cone(-100, p[0], p[1], p[2]);
                std::vector<double> points;
                // Eleven longitudes by nine latitudes make 99 points. The poles stay out because
                // where a pole maps to a single point the longitude cannot be recovered.
                for (double lon = -170; lon <= 170; lon += 34)
                    for (double lat = -80; lat <= 80; lat += 20)
                        points.insert(points.end(), { lon * degree, lat * degree });
                const std::vector<double> given = points;
                const int n = static_cast<int>(points.size() / 2);
                ASSERT_EQ(run_slot(m, spheroid, values, points, true), n) << name << " " << p[0] << " " << p[1];
                ASSERT_EQ(run_slot(m, spheroid, values, points, false), n) << name;
                // No whole turns are removed before comparing, so a longitude has to come back in
                // the turn it was given in: 170° lies 270° east of the central meridian −100° and
                // must return as 170°, not −190°.
                for (std::size_t i = 0; i < points.size(); ++i)
                    EXPECT_NEAR(points[i], given[i], 1e-9) << name << " " << p[0] << " " << p[1] << " at " << i;
            }
        }
    }
}

TEST(Pe_albers_equidistant_conic, albers_inverse_beyond_the_pole_arc_and_at_the_meridian)
{
    const Method albers("Albers");
    for (const double* spheroid : { sphere_spheroid, wgs84_spheroid }) {
        const std::vector<double> values = cone(0, 20, 60, 40);
        std::vector<double> pole { 0, pi / 2, 0, -pi / 2 };
        // The call overwrites the two poles with their projected positions, so pole[1] and pole[3]
        // are then northings from which the points outside the map are offset.
        ASSERT_EQ(run_slot(albers, spheroid, values, pole, true), 2);
        // Beyond the north pole point (nearer the apex) and beyond the south
        // pole arc (farther out) the inverse gives the poles.
        std::vector<double> beyond { 0, pole[1] + 1000, 0, pole[3] - 1e5, 1e-10, 0 };
        // Points outside the pole arcs are clamped, not rejected, so they still count among the 3
        // converted.
        ASSERT_EQ(run_slot(albers, spheroid, values, beyond, false), 3);
        EXPECT_EQ(beyond[1], pi / 2);
        EXPECT_EQ(beyond[3], -pi / 2);
        EXPECT_EQ(beyond[0], 0.0);
        // A longitude within 2^-48 of 0 is 0 exactly.
        std::vector<double> tiny { 1e-9, 1000.0 };
        // The point lies about 7.6e6 m from the apex, so 1e-9 m sideways is roughly 1.3e-16 rad of
        // cone angle. Divided by the cone constant 0.604 that is 2.2e-16 rad of longitude, well
        // below 2^-48 ≈ 3.6e-15.
        ASSERT_EQ(run_slot(albers, spheroid, values, tiny, false), 1);
        EXPECT_EQ(tiny[0], 0.0);
    }
}

// With the constant at 1 the cone angle equals the longitude and the radius is a times the
// colatitude. Origin latitude 90° puts the pole at (0, 0), so latitude 60° on the central meridian
// lands at y = −a·30° and latitude 30° at longitude 90° lands at x = a·60°, both angles in
// radians.
TEST(Pe_albers_equidistant_conic, polar_equidistant_cone_measures_colatitude)
{
    const Method eqdc("Equidistant_Conic");
    std::vector<double> p { 0, 60 * degree, pi / 2, 30 * degree };
    ASSERT_EQ(run_slot(eqdc, sphere_spheroid, cone(0, 90, 90, 90), p, true), 2);
    EXPECT_NEAR(p[0], 0, 1e-9);
    EXPECT_NEAR(p[1], -a * 30 * degree, 1e-6);
    EXPECT_NEAR(p[2], a * 60 * degree, 1e-6);
    EXPECT_NEAR(p[3], 0, 1e-6);
}

TEST(Pe_albers_equidistant_conic, horizons)
{
    const Method albers("Albers");
    const Method eqdc("Equidistant_Conic");
    // Albers: the polar box, else the world; projected through the conic
    // outline.
    std::vector<double> polar = cone(0, 90, 90, 90);
    pe_horizon* box = albers.info->horizon_gcs(wgs84_spheroid, polar.data());
    ASSERT_NE(box, nullptr);
    // An envelope's points run west, south, east, north, so index 0 is the western edge and index
    // 3 the northern one.
    EXPECT_EQ(box[0].points[0], -(2 * pi + 2e-7));
    EXPECT_EQ(box[0].points[3], pi / 2);
    pe_horizon_array_free(box);
    std::vector<double> general = cone(30, 20, 60, 40);
    pe_horizon* outline = pe_horizon_conic(general.data());
    pe_horizon* projected = albers.info->horizon_pcs(wgs84_spheroid, general.data());
    ASSERT_NE(projected, nullptr);
    EXPECT_EQ(projected[0].npoints, outline[0].npoints);
    // After these two calls the array no longer holds the 30° it was built with. A caller that
    // needs its parameters again has to pass a copy.
    EXPECT_EQ(general[2], 0.0) << "the scratch values get central meridian 0";
    std::vector<double> first { outline[0].points[0], outline[0].points[1] };
    // The expected corner is projected with a fresh set of values at central meridian 0, matching
    // what the scratch array now says. Using 30° here would turn the point about the apex and
    // break the exact match.
    run_slot(albers, wgs84_spheroid, cone(0, 20, 60, 40), first, true);
    EXPECT_EQ(projected[0].points[0], first[0]);
    EXPECT_EQ(projected[0].points[1], first[1]);
    pe_horizon_array_free(outline);
    pe_horizon_array_free(projected);
    std::vector<double> refused = cone(0, 90, -90, 0);
    // Parallels that the constants step refuses give no projected horizon at all, so callers have
    // to test for null.
    EXPECT_EQ(albers.info->horizon_pcs(wgs84_spheroid, refused.data()), nullptr);

    // Equidistant_Conic: the latitude limit L short of the apex pole.
    struct Case
    {
        std::vector<double> values;
        double west;
        double south;
        double north;
        int replicate;
    };
    // Cone constant of the unit sphere, (cos φ1 − cos φ2) / (φ2 − φ1): 0.43969 / 0.69813 ≈ 0.6298.
    const double n = (std::cos(20 * degree) - std::cos(60 * degree)) / (40 * degree);
    // The latitude at which the cone's radius g − φ would reach zero, about 1.8411 rad. It lies
    // beyond the pole, so the pole is an arc of radius g − π/2 ≈ 0.2703.
    const double g = std::cos(20 * degree) / n + 20 * degree;
    // Dividing the pole arc's radius by the cosine pushes the edge outwards just far enough that a
    // chord spanning twice that cone angle touches the arc instead of cutting across it. The limit
    // ends up about 2.6e-7 rad short of the pole.
    const double limit = g + (pi / 2 - g) / std::cos(n * 0.002181661564992912);
    // West is the central meridian less π plus 2e-9 and is not wrapped: −90° gives −3π/2 + 2e-9. A
    // southern cone mirrors the limit to its south edge, the cylinder reaches both poles, and two
    // polar parallels widen the box past a full turn on either side.
    const Case cases[] = {
        { cone(0, 20, 60, 40), -pi + 2e-9, -pi / 2, limit, 3 },
        { cone(180, 20, 60, 40), 2e-9, -pi / 2, limit, 1 },
        { cone(-90, -20, -60, -40), -3 * pi / 2 + 2e-9, -limit, pi / 2, 3 },
        { cone(0, 30, -30, 0), -pi + 2e-9, -pi / 2, pi / 2, 3 },
        { cone(0, 90, 90, 0), -(2 * pi + 2e-9), -pi / 2, pi / 2, 0 },
    };
    for (const Case& c : cases) {
        // The builder takes a writable pointer, so it gets a copy and the case stays intact for
        // the messages below.
        std::vector<double> values = c.values;
        pe_horizon* h = eqdc.info->horizon_gcs(sphere_spheroid, values.data());
        ASSERT_NE(h, nullptr);
        EXPECT_NEAR(h[0].points[0], c.west, 1e-15) << c.values[2];
        EXPECT_NEAR(h[0].points[1], c.south, 1e-15) << c.values[2];
        EXPECT_NEAR(h[0].points[3], c.north, 1e-15) << c.values[2];
        EXPECT_EQ(h[0].edges, c.replicate) << c.values[2];
        pe_horizon_array_free(h);
    }
    EXPECT_LT(limit, pi / 2);
    EXPECT_GT(limit, pi / 2 - 0.01);
    std::vector<double> band = cone(10, 20, 60, 40);
    pe_horizon* ring = eqdc.info->horizon_pcs(wgs84_spheroid, band.data());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring[0].kind, PE_HORIZON_POLYGON);
    EXPECT_EQ(ring[0].npoints, 2883);
    // The ring is closed: its last point, index 2882, repeats the first one exactly.
    EXPECT_EQ(ring[0].points[0], ring[0].points[2 * 2882]);
    EXPECT_EQ(ring[0].points[1], ring[0].points[2 * 2882 + 1]);
    pe_horizon_array_free(ring);
}

TEST(Pe_albers_equidistant_conic, property_words)
{
    struct Case
    {
        double lat1;
        double lat2;
        int result;
        unsigned flags;
    };
    // One row serves both methods and both spheroids, since the word depends on the parallels
    // alone in these cases. The flags of the refused pair are not looked at.
    const Case cases[] = {
        { 90, -90, -1, 0 },
        { 30, -30, 0, 0x1699 },
        { 90, 90, 0, 0x16D6 },
        { -90, -90, 0, 0x166D },
        { 90, 30, 0, 0x1CD5 },
        { 90, -80, 0, 0x1ED5 },
        { -90, -30, 0, 0x1C5D },
        { -90, 80, 0, 0x1E5D },
        { 20, 60, 0, 0x1CDD },
    };
    for (const char* name : { "Albers", "Equidistant_Conic" }) {
        const Method m(name);
        for (const Case& c : cases) {
            for (const double* spheroid : { sphere_spheroid, wgs84_spheroid }) {
                pe_proj_properties record {};
                std::vector<double> values = cone(45, c.lat1, c.lat2, 0);
                EXPECT_EQ(m.info->properties(&record, nullptr, spheroid, degree, values.data()), c.result);
                if (c.result == 0) {
                    EXPECT_EQ(record.flags, c.flags) << name << " " << c.lat1 << " " << c.lat2;
                    // The values are in radians and the unit argument is one degree, so the
                    // central meridian comes back as 45.
                    EXPECT_NEAR(record.value, 45.0, 1e-12);
                }
            }
        }
    }
}

// On the cone x is ρ·sin(nλ), so its extremes lie on the pole arcs either where nλ reaches 90° or,
// if that is past the edge of the map, at λ = ±180°.
TEST(Pe_albers_equidistant_conic, equidistant_extent_spans_the_poles_out_to_its_reach)
{
    const Method eqdc("Equidistant_Conic");
    const auto parameters = [](double lat1, double lat2) {
        return std::vector<std::pair<std::string, double>> { { "False_Easting", 1000 }, { "False_Northing", 0 },
            { "Central_Meridian", 50 }, { "Standard_Parallel_1", lat1 }, { "Standard_Parallel_2", lat2 },
            { "Latitude_Of_Origin", 0 } };
    };
    struct Case
    {
        double lat1;
        double lat2;
        double reach;
    };
    const double n = (std::cos(30 * degree) - std::cos(60 * degree)) / (30 * degree);
    // Parallels 30 and 60 give n ≈ 0.699 and a reach of about 128.7°. For 10 and 20, n ≈ 0.258
    // would put it near 348°, so it stops at 180°; 40 and −40 form a cylinder, widest at its
    // edges.
    for (const Case c : { Case { 30, 60, 90 / n }, Case { 10, 20, 180 }, Case { 40, -40, 180 } }) {
        Projcs projcs = make("Equidistant_Conic", parameters(c.lat1, c.lat2), sphere);
        ASSERT_NE(projcs, nullptr);
        Projcs centred = make("Equidistant_Conic", parameters(c.lat1, c.lat2), sphere);
        double min[2];
        double max[2];
        ASSERT_EQ(eqdc.info->extent(projcs.get(), min, max), 1);
        std::vector<double> corners;
        for (double lat : { 90.0, -90.0 })
            for (double lon : { -180.0, -c.reach, 0.0, c.reach, 180.0 })
                corners.insert(corners.end(), { lon + 50, lat });
        ASSERT_EQ(forward(centred.get(), corners), 10);
        double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
        for (std::size_t i = 0; i < corners.size(); i += 2) {
            xmin = std::fmin(xmin, corners[i]);
            xmax = std::fmax(xmax, corners[i]);
            ymin = std::fmin(ymin, corners[i + 1]);
            ymax = std::fmax(ymax, corners[i + 1]);
        }
        EXPECT_NEAR(min[0], xmin, 1e-6) << c.lat1;
        EXPECT_NEAR(max[0], xmax, 1e-6) << c.lat1;
        EXPECT_NEAR(min[1], ymin, 1e-6) << c.lat1;
        EXPECT_NEAR(max[1], ymax, 1e-6) << c.lat1;
    }
}

TEST(Pe_albers_equidistant_conic, equal_ignores_the_scale_and_the_order_of_the_parallels)
{
    const Method albers("Albers");
    std::vector<double> one = cone(10, 20, 60, 40);
    std::vector<double> two = cone(10, 60, 20, 40);
    // The scale slot now differs, 0.5 against 0, as does the order of the parallels, and the sets
    // must still compare equal. Changing the origin latitude further down has to break that.
    two[5] = 0.5;
    EXPECT_EQ(albers.def->equal(one.data(), two.data()), 1);
    two[6] = 0;
    EXPECT_EQ(albers.def->equal(one.data(), two.data()), 0);
    pe_parameter* list[16] = {};
    // Six parameters are reported although slot 5 is empty, so the list has a gap. It has to be
    // walked over its full length and not up to the returned count.
    EXPECT_EQ(albers.info->parameters(list), 6);
    EXPECT_EQ(list[5], nullptr);
    for (pe_parameter* p : list)
        pe_parameter_free(p);
}

} // namespace pe_albers_equidistant_conic_test
