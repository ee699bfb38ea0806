// Lambert's azimuthal equal-area map: its aspects, the antipode that has no
// image, its horizons, property words and extents, and its auxiliary-sphere
// variant.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitudes.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pe_lambert_azimuthal_equal_area_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
// A spheroid reaches the slots as the pair {semi-major axis, squared eccentricity}. An e² of 0
// makes it a sphere, as in the two arrays below.
const double wgs84_spheroid[2] = { a, e2 };
const double sphere_spheroid[2] = { a, 0.0 };
// With radius 1 the plane coordinates can be compared with bare trigonometric values.
const double unit[2] = { 1.0, 0.0 };

// Values {λ0, φ0} in degrees, Auxiliary_Sphere_Type t.
std::vector<double> origin(double lon0, double lat0, double type = 0)
{
    // λ0 goes to index 2 and φ0 to index 6, the places the slots read them from. The vector holds
    // radians after this call.
    std::vector<double> v = values_from_degrees({ 0, 0, lon0, 0, 0, 0, lat0 });
    // The type is a plain number, so it is written after the conversion from degrees.
    v[12] = type;
    return v;
}

TEST(Pe_lambert_azimuthal_equal_area, block_sizes)
{
    // Each row gives the method, the spheroid, the type and the expected number of constants. The
    // count depends on both spheroid and type: on the ellipsoid the variant needs 3 for type 2, as
    // a sphere does, but 21 for type 3, and on a true sphere type 3 comes back to 3.
    const Constants_case cases[] = {
        { "Lambert_Azimuthal_Equal_Area", sphere_spheroid, 0, 3 },
        { "Lambert_Azimuthal_Equal_Area", wgs84_spheroid, 0, 26 },
        { "Lambert_Azimuthal_Equal_Area_Auxiliary_Sphere", wgs84_spheroid, 2, 3 },
        { "Lambert_Azimuthal_Equal_Area_Auxiliary_Sphere", wgs84_spheroid, 3, 21 },
        { "Lambert_Azimuthal_Equal_Area_Auxiliary_Sphere", sphere_spheroid, 3, 3 },
    };
    for (const Constants_case& c : cases) {
        const Method m(c.method);
        // Each case gets a fresh block. The check below is an EXPECT, so a wrong count still
        // reaches the free.
        pe_coef_block* block = pe_coef_block_new();
        const std::vector<double> values = origin(0, 40, c.type);
        EXPECT_EQ(m.def->constants(block, c.spheroid, values.data()), c.n) << c.method << " " << c.type;
        pe_coef_block_free(block);
    }
}

TEST(Pe_lambert_azimuthal_equal_area, unit_sphere_points_and_the_antipode)
{
    const Method m("Lambert_Azimuthal_Equal_Area");
    // Three points as longitude and latitude in radians: a quarter turn east of the origin, the
    // antipode, and the origin itself.
    std::vector<double> p { pi / 2, 0, pi, 0, 0, 0 };
    EXPECT_EQ(run_slot(m, unit, origin(0, 0), p, true), 2) << "the antipode is not counted";
    // The distance from the centre is 2R sin(c/2). For c = 90° and R = 1 that is 2 sin 45° = √2.
    EXPECT_NEAR(p[0], std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(p[1], 0.0, 1e-15);
    EXPECT_TRUE(std::isnan(p[2]) && std::isnan(p[3]));
    EXPECT_EQ(p[4], 0.0);
    // The antipode of an oblique origin on the ellipsoid has no image either.
    std::vector<double> antipode { 10 * degree - pi, -35 * degree };
    EXPECT_EQ(run_slot(m, wgs84_spheroid, origin(10, 35), antipode, true), 0);
    EXPECT_TRUE(std::isnan(antipode[0]) && std::isnan(antipode[1]));
    // Beyond 2a the inverse caps at the antipode.
    std::vector<double> far { 3.0, 0.0 };
    ASSERT_EQ(run_slot(m, unit, origin(0, 0), far, false), 1);
    // The sign is dropped because −π and π are the same meridian.
    EXPECT_NEAR(std::fabs(far[0]), pi, 1e-15);
    EXPECT_NEAR(far[1], 0.0, 1e-15);
}

TEST(Pe_lambert_azimuthal_equal_area, polar_ellipsoid_uses_the_authalic_radius)
{
    const Method m("Lambert_Azimuthal_Equal_Area");
    const double rq = pe_authalic_radius(a, e2);
    std::vector<double> p { 30 * degree, 60 * degree };
    ASSERT_EQ(run_slot(m, wgs84_spheroid, origin(0, 90), p, true), 1);
    // The polar formula on the authalic sphere: half the authalic colatitude is π/4 − β/2, so the
    // radius is 0 at the pole and grows southwards. Using the geodetic 60° instead of β would miss
    // the 1e-8 tolerance.
    const double rho = 2 * rq * std::sin(pi / 4 - pe_authalic_latitude_e2(e2, 60 * degree) / 2);
    EXPECT_NEAR(p[0], rho * std::sin(30 * degree), 1e-8);
    // Seen from the north pole the central meridian runs down the page, so a point 30° east of it
    // has positive x and negative y.
    EXPECT_NEAR(p[1], -rho * std::cos(30 * degree), 1e-8);
    // The plane's centre is the pole, where the longitude is undefined. The inverse must answer
    // with the central meridian, 20°, and a latitude of exactly π/2.
    std::vector<double> centre { 0, 0 };
    ASSERT_EQ(run_slot(m, wgs84_spheroid, origin(20, 90), centre, false), 1);
    EXPECT_NEAR(centre[0], 20 * degree, 1e-15);
    EXPECT_EQ(centre[1], pi / 2);
}

TEST(Pe_lambert_azimuthal_equal_area, round_trips_in_every_aspect)
{
    for (const char* name : { "Lambert_Azimuthal_Equal_Area", "Lambert_Azimuthal_Equal_Area_Auxiliary_Sphere" }) {
        const Method m(name);
        // Both poles, the equator, two oblique origins, and one origin just short of the pole that
        // must not lose accuracy through its closeness to it.
        for (double lat0 : { 90.0, -90.0, 0.0, 52.0, -33.0, 89.99999 }) {
            for (const double* spheroid : { sphere_spheroid, wgs84_spheroid }) {
                for (double type : { 0.0, 3.0 }) {
                    const std::vector<double> values = origin(10, lat0, type);
                    std::vector<double> points;
                    // The grid stops 150° from the central meridian, so it misses the antipode,
                    // which has no image. With λ0 = 10° the longitudes run from −140° to 160° and
                    // need no wrapping. Latitudes are clamped to ±89°: for φ0 = 90° the top row
                    // would be 45 + 60 = 105° and becomes 89°, which keeps the poles, where
                    // longitude is lost, out of the comparison.
                    for (double dlon = -150; dlon <= 150; dlon += 30)
                        for (double dlat = -60; dlat <= 60; dlat += 30)
                            points.insert(points.end(),
                                { (10 + dlon) * degree,
                                    std::fmax(-89.0, std::fmin(89.0, lat0 * 0.5 + dlat)) * degree });
                    // The slots convert in place, so the input is kept for the comparison after
                    // the inverse.
                    const std::vector<double> given = points;
                    const int n = static_cast<int>(points.size() / 2);
                    // The inverse reads what the forward left in the same vector, so a short count
                    // here ends the test before NaN pairs are fed back.
                    ASSERT_EQ(run_slot(m, spheroid, values, points, true), n) << name << " " << lat0;
                    ASSERT_EQ(run_slot(m, spheroid, values, points, false), n) << name << " " << lat0;
                    for (std::size_t i = 0; i < points.size(); ++i)
                        EXPECT_NEAR(points[i], given[i], 1e-9) << name << " " << lat0 << " " << type << " at " << i;
                }
            }
        }
    }
}

TEST(Pe_lambert_azimuthal_equal_area, auxiliary_variant_follows_its_sphere)
{
    const Method plain("Lambert_Azimuthal_Equal_Area");
    const Method variant("Lambert_Azimuthal_Equal_Area_Auxiliary_Sphere");
    const std::vector<double> given { 0.5, 0.4, -1.0, -0.9 };
    // On a sphere: the plain method exactly.
    std::vector<double> p = given;
    std::vector<double> q = given;
    run_slot(variant, sphere_spheroid, origin(0, 30, 3), p, true);
    run_slot(plain, sphere_spheroid, origin(0, 30, 3), q, true);
    // Exact equality, with no tolerance: on a sphere the variant must give the same doubles as the
    // plain method, even with type 3.
    EXPECT_EQ(p, q);
    // Type 3 with φ0 = 0: the equatorial path on the sphere Rq through
    // authalic latitudes.
    const double rq[2] = { pe_authalic_radius(a, e2), 0.0 };
    p = given;
    // Only the latitudes are replaced by authalic ones; the longitudes pass unchanged. The plain
    // method on the sphere Rq then has to reach what the variant reaches from geodetic latitudes.
    q = { given[0], pe_authalic_latitude_e2(e2, given[1]), given[2], pe_authalic_latitude_e2(e2, given[3]) };
    std::vector<double> values = origin(0, 0, 3);
    const std::vector<double> kept = values;
    ASSERT_EQ(run_slot(variant, wgs84_spheroid, values, p, true), 2);
    ASSERT_EQ(run_slot(plain, rq, origin(0, 0), q, true), 2);
    for (std::size_t i = 0; i < p.size(); ++i)
        EXPECT_NEAR(p[i], q[i], 1e-8);
    EXPECT_EQ(values, kept) << "the caller's values stay";
    // A call whose only point is the antipode converts nothing and leaves
    // the NaN pair, not half of it.
    std::vector<double> antipode { pi, 0.0 };
    EXPECT_EQ(run_slot(variant, wgs84_spheroid, origin(0, 0, 3), antipode, true), 0);
    EXPECT_TRUE(std::isnan(antipode[0]) && std::isnan(antipode[1]));
}

TEST(Pe_lambert_azimuthal_equal_area, property_words)
{
    const Method m("Lambert_Azimuthal_Equal_Area");
    // 3.1372293304598076 is π − 0.25°, the cap radius used for the horizons, so d is 89.75°. With
    // the origin there, the far pole lies at d + π/2, exactly on the edge of the cap.
    const double d = 3.1372293304598076 - pi / 2;
    struct Case
    {
        double lat0;
        unsigned flags;
    };
    // The table brackets that edge. The second hex digit from the right is 6 at 1.5, 5 at d and 0
    // at 1.569. For southern origins the last digit changes in the same way, as −d shows with
    // 0x1665.
    for (const Case c : { Case { 0, 0x1666 }, Case { 90 * degree, 0x1606 }, Case { -90 * degree, 0x1660 },
             Case { 89.99999 * degree, 0x1606 }, Case { d, 0x1656 }, Case { -d, 0x1665 }, Case { 1.569, 0x1606 },
             Case { 1.5, 0x1666 } }) {
        pe_proj_properties record {};
        std::vector<double> values = origin(90, 0);
        // Latitudes in the table are already radians, so they are written straight into the φ0
        // slot.
        values[6] = c.lat0;
        ASSERT_EQ(m.info->properties(&record, nullptr, nullptr, degree, values.data()), 0);
        EXPECT_EQ(record.flags, c.flags) << c.lat0;
        // The central meridian comes back in the unit passed to the slot, so 90° stored as radians
        // reads 90 again.
        EXPECT_NEAR(record.value, 90.0, 1e-12);
    }
}

TEST(Pe_lambert_azimuthal_equal_area, horizons)
{
    const Method m("Lambert_Azimuthal_Equal_Area");
    // 89.99999° gets the same box as the true north pole.
    for (double lat0 : { 90.0, 89.99999, -90.0 }) {
        std::vector<double> values = origin(0, lat0);
        pe_horizon* box = m.info->horizon_gcs(wgs84_spheroid, values.data());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box[0].kind, PE_HORIZON_ENVELOPE);
        EXPECT_EQ(box[0].points[0], -6.283185507179586);
        // The box stops 2e-7 rad short of the far pole, whose image does not exist, and reaches
        // the near pole exactly. For a southern origin the two ends change places.
        EXPECT_EQ(box[0].points[1], lat0 > 0 ? -1.5707961267948967 : -pi / 2);
        EXPECT_EQ(box[0].points[3], lat0 > 0 ? pi / 2 : 1.5707961267948967);
        pe_horizon_array_free(box);
        pe_horizon* ring = m.info->horizon_pcs(wgs84_spheroid, values.data());
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring[0].npoints, 1441);
        // 89.99999° runs the oblique formulas, whose antipode lies next to
        // the far-pole parallel: only the true poles are checked here.
        for (int i = 0; std::fabs(lat0) == 90 && i < ring[0].npoints; ++i)
            ASSERT_TRUE(std::isfinite(ring[0].points[2 * i])) << lat0 << " " << i;
        pe_horizon_array_free(ring);
    }
    // Otherwise the cap of radius π − 0.25° around the origin: every vertex
    // projects to about 2R from the centre.
    for (const double* spheroid : { sphere_spheroid, wgs84_spheroid }) {
        std::vector<double> values = origin(30, 40);
        pe_horizon* cap = m.info->horizon_gcs(spheroid, values.data());
        ASSERT_NE(cap, nullptr);
        // Each horizon array belongs to the caller and goes back through pe_horizon_array_free.
        pe_horizon_array_free(cap);
        pe_horizon* ring = m.info->horizon_pcs(spheroid, values.data());
        ASSERT_NE(ring, nullptr);
        for (int i = 0; i < ring[0].npoints; ++i) {
            const double r = std::hypot(ring[0].points[2 * i], ring[0].points[2 * i + 1]);
            // On the ellipsoid the map's R is the authalic radius, not a.
            const double radius = spheroid == sphere_spheroid ? a : pe_authalic_radius(a, e2);
            // 2R sin(c/2) for c = 179.75° falls only about 2.4 millionths short of 2R. The
            // tolerance of 2e-3 a, near 12.8 km, makes this a check of the ring's rough size.
            EXPECT_NEAR(r, 2 * radius * std::sin(3.1372293304598076 / 2), 2e-3 * a) << i;
        }
        pe_horizon_array_free(ring);
    }
}

TEST(Pe_lambert_azimuthal_equal_area, extents)
{
    const auto parameters = [](double lat0, double type) {
        std::vector<std::pair<std::string, double>> p { { "False_Easting", 100 }, { "False_Northing", 200 },
            { "Central_Meridian", 10 }, { "Latitude_Of_Origin", lat0 } };
        // NaN means the parameter is left out, as the plain method is made without a type.
        if (!std::isnan(type))
            p.emplace_back("Auxiliary_Sphere_Type", type);
        return p;
    };
    double min[2];
    double max[2];
    // The variant's box: 2R around the false origin, the type without its
    // 0.001 (2.9995 is type 2 here, the authalic radius).
    struct Case
    {
        double type;
        double r;
    };
    // The type is cut to a whole number, so 0.9995 counts as 0 and gives a. Type 1 gives the polar
    // semi-axis a√(1 − e²), and −1 gives a as well.
    for (const Case c : { Case { 0, a }, Case { 1, a * std::sqrt(1 - e2) }, Case { 2.9995, pe_authalic_radius(a, e2) },
             Case { 0.9995, a }, Case { -1, a } }) {
        Projcs projcs = make("Lambert_Azimuthal_Equal_Area_Auxiliary_Sphere", parameters(30, c.type));
        ASSERT_NE(projcs, nullptr);
        ASSERT_EQ(Method("Lambert_Azimuthal_Equal_Area_Auxiliary_Sphere").info->extent(projcs.get(), min, max), 1);
        // One x bound and one y bound are enough to show that the false easting of 100 and the
        // false northing of 200 each go to their own axis. The origin's latitude, 30°, plays no
        // part in the box.
        EXPECT_NEAR(min[0], 100 - 2 * c.r, 1e-6) << c.type;
        EXPECT_NEAR(max[1], 200 + 2 * c.r, 1e-6) << c.type;
    }
    // The plain method projects the cap's four compass points.
    Projcs projcs = make("Lambert_Azimuthal_Equal_Area", parameters(0, NAN), sphere);
    ASSERT_NE(projcs, nullptr);
    ASSERT_EQ(Method("Lambert_Azimuthal_Equal_Area").info->extent(projcs.get(), min, max), 1);
    // The cap ends 0.25° before the antipode, so the reach is about 30 m short of the full 2R =
    // 12742 km. With the origin on the equator the four points fall on the axes and the extent is
    // symmetric about (100, 200).
    const double reach = 2 * 6371000.0 * std::sin(3.1372293304598076 / 2);
    EXPECT_NEAR(min[0], 100 - reach, 1e-3);
    EXPECT_NEAR(max[0], 100 + reach, 1e-3);
    EXPECT_NEAR(min[1], 200 - reach, 1e-3);
    EXPECT_NEAR(max[1], 200 + reach, 1e-3);
}

} // namespace pe_lambert_azimuthal_equal_area_test
