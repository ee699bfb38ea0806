// The azimuthal equidistant map: true distances on the sphere and, through
// the geodesic problems and the rectifying latitude, on the ellipsoid; its
// cap horizons, property words and the auxiliary-sphere variant.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/curves/geodesic.h"
#include "projection/curves/pe_sphere_curves.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitudes.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pe_azimuthal_equidistant_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
const double wgs84_spheroid[2] = { a, e2 };
const double sphere_spheroid[2] = { a, 0.0 };
// With radius 1, projected distances come out directly as angles in radians.
const double unit[2] = { 1.0, 0.0 };

std::vector<double> origin(double lon0, double lat0, double type = 0)
{
    std::vector<double> v = values_from_degrees({ 0, 0, lon0, 0, 0, 0, lat0 });
    // The type is a code, not an angle, so it is stored after the conversion from degrees.
    v[12] = type;
    return v;
}

// At the antipode the distance is π but the azimuth is undefined, as each direction leads there.
// The map has to settle on one point, and for an equatorial origin that is due north of the
// centre, (0, π).
TEST(Pe_azimuthal_equidistant, sphere_distances_and_the_antipode)
{
    const Method m("Azimuthal_Equidistant");
    std::vector<double> p { pi / 2, 0, pi, 0 };
    ASSERT_EQ(run_slot(m, unit, origin(0, 0), p, true), 2);
    EXPECT_NEAR(p[0], pi / 2, 1e-15);
    EXPECT_NEAR(p[1], 0.0, 1e-15);
    EXPECT_NEAR(p[2], 0.0, 1e-15);
    EXPECT_NEAR(p[3], pi, 1e-15);
    // North polar: the south pole is the circle of radius πa, a different
    // point for every longitude.
    std::vector<double> south { 0, -pi / 2, pi / 2, -pi / 2 };
    ASSERT_EQ(run_slot(m, sphere_spheroid, origin(0, 90), south, true), 2);
    EXPECT_NEAR(std::hypot(south[0], south[1]), pi * a, 1e-6);
    EXPECT_NEAR(std::hypot(south[2], south[3]), pi * a, 1e-6);
    // Longitudes 0° and 90° lie a quarter turn apart on that circle, √2·π·a ≈ 4.44a from each
    // other, so the bound of a clearly rules out a single shared point.
    EXPECT_GT(std::hypot(south[0] - south[2], south[1] - south[3]), a);
}

TEST(Pe_azimuthal_equidistant, ellipsoid_distances_are_geodesic)
{
    const Method m("Azimuthal_Equidistant");
    // From either pole the equator is one quarter meridian away whatever the longitude, about
    // 10001966 m on this ellipsoid.
    for (double lat0 : { 90.0, -90.0 }) {
        std::vector<double> equator { 0.3, 0.0, -2.0, 0.0 };
        ASSERT_EQ(run_slot(m, wgs84_spheroid, origin(0, lat0), equator, true), 2);
        EXPECT_NEAR(std::hypot(equator[0], equator[1]), pe_quarter_meridian(a, e2), 1e-6);
        EXPECT_NEAR(std::hypot(equator[2], equator[3]), pe_quarter_meridian(a, e2), 1e-6);
    }
    std::vector<double> p { 40 * degree, 10 * degree };
    ASSERT_EQ(run_slot(m, wgs84_spheroid, origin(-20, 35), p, true), 1);
    double s = 0;
    double azimuth = 0;
    // The independent geodesic solution supplies the expected distance and azimuth. Azimuth runs
    // clockwise from north, so x = s·sin α and y = s·cos α, which is why atan2 takes x first.
    Vexa_runtimecore::Geometry::geodesic_inverse(
        a, e2, -20 * degree, 35 * degree, 40 * degree, 10 * degree, &s, &azimuth, nullptr);
    EXPECT_NEAR(std::hypot(p[0], p[1]), s, 1e-6);
    EXPECT_NEAR(std::atan2(p[0], p[1]), azimuth, 1e-12);
}

TEST(Pe_azimuthal_equidistant, round_trips)
{
    for (const char* name : { "Azimuthal_Equidistant", "Azimuthal_Equidistant_Auxiliary_Sphere" }) {
        const Method m(name);
        for (double lat0 : { 90.0, -90.0, 0.0, 41.0, -63.0 }) {
            for (const double* spheroid : { sphere_spheroid, wgs84_spheroid }) {
                for (double type : { 0.0, 3.0 }) {
                    const std::vector<double> values = origin(-70, lat0, type);
                    std::vector<double> points;
                    // Offsets of up to 120° and latitudes of up to 75° keep the 49 points away
                    // from the antipode and the poles, where directions or longitudes stop being
                    // unique. The westernmost longitude is −190°, so the comparison below removes
                    // whole turns.
                    for (double dlon = -120; dlon <= 120; dlon += 40)
                        for (double lat = -75; lat <= 75; lat += 25)
                            points.insert(points.end(), { (-70 + dlon) * degree, lat * degree });
                    const std::vector<double> given = points;
                    const int n = static_cast<int>(points.size() / 2);
                    ASSERT_EQ(run_slot(m, spheroid, values, points, true), n) << name << " " << lat0;
                    ASSERT_EQ(run_slot(m, spheroid, values, points, false), n) << name << " " << lat0;
                    for (std::size_t i = 0; i < points.size(); ++i)
                        EXPECT_NEAR(std::remainder(points[i] - given[i], 2 * pi), 0.0, 1e-9)
                            << name << " " << lat0 << " " << type << " at " << i;
                }
            }
        }
    }
    // The origin itself comes back exactly.
    std::vector<double> centre { 0, 0 };
    ASSERT_EQ(run_slot(Method("Azimuthal_Equidistant"), wgs84_spheroid, origin(15, 41), centre, false), 1);
    // The longitude is allowed a rounding error of 1e-15, whereas the latitude must match to the
    // last bit.
    EXPECT_NEAR(centre[0], 15 * degree, 1e-15);
    EXPECT_EQ(centre[1], 41 * degree);
}

TEST(Pe_azimuthal_equidistant, cap_radius_shortens_with_the_flattening)
{
    const Method m("Azimuthal_Equidistant");
    struct Case
    {
        const double* spheroid;
        double lat0;
        double radius;
    };
    // Flattening from the squared eccentricity, about 0.0033528. Times π this is the 0.604°
    // checked below.
    const double flattening = 1 - std::sqrt(1 - e2);
    // The cap shrinks by flattening · π · cos φ0: at the equator 179.75° − 0.604° ≈ 179.146°, and
    // at 60°, where the cosine is 0.5, about 179.448°. The sphere keeps the full 179.75°.
    const Case cases[] = {
        { sphere_spheroid, 30, 179.75 * degree },
        { wgs84_spheroid, 0, 179.75 * degree - flattening * pi },
        { wgs84_spheroid, 60, 179.75 * degree - flattening * pi * 0.5 },
    };
    EXPECT_NEAR(flattening * pi / degree, 0.604, 1e-3);
    for (const Case& c : cases) {
        std::vector<double> values = origin(10, c.lat0);
        pe_horizon* h = m.info->horizon_gcs(c.spheroid, values.data());
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h[0].inclusive, 0) << "the outside of the antipodal cap";
        // Sampling each 97th point is enough to show that the ring keeps one constant distance
        // from the origin.
        for (int i = 0; i < h[0].npoints; i += 97) {
            double s = 0;
            pe_sphere_inverse(
                1.0, 10 * degree, c.lat0 * degree, h[0].points[2 * i], h[0].points[2 * i + 1], &s, nullptr, nullptr);
            EXPECT_NEAR(s, c.radius, 1e-9) << c.lat0 << " " << i;
        }
        pe_horizon_array_free(h);
    }
    std::vector<double> polar = origin(0, 90);
    pe_horizon* box = m.info->horizon_gcs(wgs84_spheroid, polar.data());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box[0].kind, PE_HORIZON_ENVELOPE);
    // A polar origin gets a box in place of the cap, and its southern edge stops 2e-7 rad short of
    // the opposite pole.
    EXPECT_EQ(box[0].points[1], -(pi / 2 - 2e-7));
    pe_horizon_array_free(box);
    pe_horizon* ring = m.info->horizon_pcs(wgs84_spheroid, polar.data());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring[0].npoints, 1441);
    pe_horizon_array_free(ring);
}

TEST(Pe_azimuthal_equidistant, property_words)
{
    const Method m("Azimuthal_Equidistant");
    struct Case
    {
        const double* spheroid;
        double lat0;
        unsigned flags;
    };
    // The latitude 89.75° in radians, about 1.56643, at which the property word changes.
    const double d = 179.75 * degree - pi / 2;
    // Latitudes past the limit count as polar: 89.99999° gives the same word as 90°, and −1.569
    // rad, about −89.9°, the same as −90°. The limit itself has a word of its own, and 1.5 rad,
    // about 85.9°, is still an ordinary oblique origin.
    const Case cases[] = {
        { sphere_spheroid, 0, 0x1666 },
        { wgs84_spheroid, 0, 0x1666 },
        { sphere_spheroid, 90 * degree, 0x1606 },
        { wgs84_spheroid, -90 * degree, 0x1660 },
        { sphere_spheroid, 89.99999 * degree, 0x1606 },
        { sphere_spheroid, d, 0x1656 },
        { sphere_spheroid, -1.569, 0x1660 },
        { sphere_spheroid, 1.5, 0x1666 },
    };
    for (const Case& c : cases) {
        pe_proj_properties record {};
        std::vector<double> values = origin(-45, 0);
        // The latitude is written in radians directly, because a trip through degrees could change
        // the last bit of the limit and miss its special case.
        values[6] = c.lat0;
        ASSERT_EQ(m.info->properties(&record, nullptr, c.spheroid, degree, values.data()), 0);
        EXPECT_EQ(record.flags, c.flags) << c.lat0;
        EXPECT_NEAR(record.value, -45.0, 1e-12);
    }
}

TEST(Pe_azimuthal_equidistant, auxiliary_variant)
{
    const Method plain("Azimuthal_Equidistant");
    const Method variant("Azimuthal_Equidistant_Auxiliary_Sphere");
    const std::vector<double> given { 0.5, 0.4, -1.0, -0.9 };
    std::vector<double> p = given;
    std::vector<double> q = given;
    run_slot(variant, sphere_spheroid, origin(0, 30, 3), p, true);
    run_slot(plain, sphere_spheroid, origin(0, 30), q, true);
    // On a sphere type 3 changes nothing, so both methods must agree bit for bit.
    EXPECT_EQ(p, q);
    // Type 1 is the plain sphere path on the semi-minor axis.
    const double minor[2] = { a * std::sqrt(1 - e2), 0.0 };
    p = given;
    q = given;
    run_slot(variant, wgs84_spheroid, origin(0, 30, 1), p, true);
    run_slot(plain, minor, origin(0, 30), q, true);
    EXPECT_EQ(p, q);
    Projcs projcs = make("Azimuthal_Equidistant_Auxiliary_Sphere",
        { { "False_Easting", 10 }, { "False_Northing", 20 }, { "Central_Meridian", 0 }, { "Latitude_Of_Origin", 45 },
            { "Auxiliary_Sphere_Type", 2 } });
    ASSERT_NE(projcs, nullptr);
    double min[2];
    double max[2];
    ASSERT_EQ(variant.info->extent(projcs.get(), min, max), 1);
    // Type 2 takes the authalic radius, so the extent is a square reaching π times that radius
    // from the false origin: west at 10 − π·rq, north at 20 + π·rq.
    const double rq = pe_authalic_radius(a, e2);
    EXPECT_NEAR(min[0], 10 - pi * rq, 1e-6);
    EXPECT_NEAR(max[1], 20 + pi * rq, 1e-6);
    // The projected horizon of type 3 runs on the authalic sphere around the
    // authalic origin; the values it was handed now say so.
    std::vector<double> values = origin(0, 45, 3);
    pe_horizon* ring = variant.info->horizon_pcs(wgs84_spheroid, values.data());
    ASSERT_NE(ring, nullptr);
    // The latitude slot now holds the authalic latitude and the type slot 0, so reusing this array
    // would not mean type 3 on the original origin any more.
    EXPECT_EQ(values[6], pe_authalic_latitude_e2(e2, 45 * degree));
    EXPECT_EQ(values[12], 0.0);
    // The ring's radius is 1.745e-6 rad, or 0.0001°, short of π. On this sphere that is about 11
    // m, far more than the tolerance of 1e-2 m, so a ring drawn at π itself would fail.
    for (int i = 0; i < ring[0].npoints; i += 101)
        EXPECT_NEAR(std::hypot(ring[0].points[2 * i], ring[0].points[2 * i + 1]), 3.1415909082605413 * rq, 1e-2);
    pe_horizon_array_free(ring);
}

} // namespace pe_azimuthal_equidistant_test
