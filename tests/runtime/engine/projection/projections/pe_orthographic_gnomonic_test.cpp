// The orthographic and gnomonic projections and their auxiliary-sphere
// forms: what is in sight, the limb, the horizons, pole words and extents.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/curves/pe_sphere_curves.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitudes.h"
#include "projection/objects/pe_parameter.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace pe_orthographic_gnomonic_test {

using namespace projection_fixture;

// Checks the orthographic and gnomonic methods and their auxiliary-sphere forms at exact points,
// by round trips and through their horizons, pole flags and extents. run_slot converts a vector of
// coordinate pairs in place and returns how many were converted; a pair out of reach becomes NaN
// and is left out of that count. The auxiliary forms are held to the plain methods run on the
// sphere their type selects. Some horizon slots rewrite the value array they are given, so values
// are built anew where a test needs them unchanged. The last test also covers the parameter checks
// of related azimuthal and cylindrical methods.
constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
// Semi-major axis in metres and squared eccentricity; an e² of 0 makes the spheroid a sphere.
const double wgs84_spheroid[2] = { a, e2 };
const double sphere_spheroid[2] = { a, 0.0 };

// Centre (λ0, φ0) in degrees at values 10 and 11, and the sphere type.
std::vector<double> centre(double lon0, double lat0, double type = 0)
{
    std::vector<double> v = values_from_degrees({ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, lon0, lat0 });
    // The type is a code and not an angle, so it is set after the conversion. The converted vector
    // must hold at least 13 entries for this write.
    v[12] = type;
    return v;
}

TEST(Pe_orthographic_gnomonic, orthographic_sees_one_hemisphere)
{
    const Method m("Orthographic");
    // The antipode is out of sight and not counted; 90° away is the limb.
    std::vector<double> p { 10 * degree - pi, -40 * degree, 10 * degree, 40 * degree, 100 * degree, 0 };
    // From (10, 40) the point (100, 0) has cos c = sin 40° · 0 + cos 40° · cos 90° = 0, which is
    // the limb itself and counts. With the centre that makes 2 of 3.
    EXPECT_EQ(run_slot(m, wgs84_spheroid, centre(10, 40), p, true), 2);
    EXPECT_TRUE(std::isnan(p[0]) && std::isnan(p[1]));
    EXPECT_EQ(p[2], 0.0);
    EXPECT_NEAR(p[3], 0.0, 1e-9);
    std::vector<double> limb { 90 * degree, 0 };
    ASSERT_EQ(run_slot(m, sphere_spheroid, centre(0, 0), limb, true), 1);
    EXPECT_NEAR(std::hypot(limb[0], limb[1]), a, 1e-9);
    // A polar centre's limb is the equator, in sight all round.
    std::vector<double> equator { pi, 0, 0, 0, -pi / 2, 0 };
    EXPECT_EQ(run_slot(m, sphere_spheroid, centre(0, 90), equator, true), 3);
    // At a north polar centre y = −ρ · cos(λ − λ0). The first point has λ = π and ρ = a, so it
    // lands at +a.
    EXPECT_NEAR(equator[1], a, 1e-9);
    // The inverse: the centre, the limb exactly, nothing beyond it.
    std::vector<double> back { 0, 0, a, 0, a * (1 + 1e-12), 0 };
    // The third point lies only 1e-12 of the radius, about 6 µm, outside the limb and must already
    // be refused, while x = a exactly is still converted.
    EXPECT_EQ(run_slot(m, sphere_spheroid, centre(20, 30), back, false), 2);
    EXPECT_NEAR(back[0], 20 * degree, 1e-15);
    EXPECT_EQ(back[1], 30 * degree);
    EXPECT_TRUE(std::isfinite(back[2]));
    EXPECT_TRUE(std::isnan(back[4]) && std::isnan(back[5]));
    // A polar centre: straight down the map is the central meridian.
    std::vector<double> down { 0, -a / 2 };
    ASSERT_EQ(run_slot(m, sphere_spheroid, centre(-45, 90), down, false), 1);
    EXPECT_NEAR(down[0], -45 * degree, 1e-15);
    // Half the radius from the centre means sin c = 0.5, so c = 30° and the latitude is 90° − 30°
    // = 60°, the arc cosine of 0.5.
    EXPECT_NEAR(down[1], std::acos(0.5), 1e-12);
}

TEST(Pe_orthographic_gnomonic, gnomonic_stops_short_of_ninety_degrees)
{
    const Method m("Gnomonic");
    // The centre is on the equator, so the second point is exactly 90° away in longitude and the
    // third, the south pole, exactly 90° away in latitude. Both become NaN; 89.9° still converts,
    // to about 3.65e9 m.
    std::vector<double> p { 89.9 * degree, 0, 90 * degree, 0, 0, -pi / 2 };
    EXPECT_EQ(run_slot(m, sphere_spheroid, centre(0, 0), p, true), 1);
    EXPECT_NEAR(p[0], a * std::tan(89.9 * degree), 1e-3);
    EXPECT_TRUE(std::isnan(p[2]) && std::isnan(p[3]));
    EXPECT_TRUE(std::isnan(p[4]) && std::isnan(p[5]));
    std::vector<double> origin { 0, 0 };
    ASSERT_EQ(run_slot(m, sphere_spheroid, centre(7, -33), origin, false), 1);
    EXPECT_NEAR(origin[0], 7 * degree, 1e-15);
    EXPECT_EQ(origin[1], -33 * degree);
}

// Eight azimuths at three distances give 24 points for each combination of method, centre,
// spheroid and sphere type. The farthest lie 60° out, well inside the reach of both projections,
// so the full count must convert each way.
TEST(Pe_orthographic_gnomonic, round_trips)
{
    for (const char* name :
        { "Orthographic", "Gnomonic", "Orthographic_Auxiliary_Sphere", "Gnomonic_Auxiliary_Sphere" }) {
        const Method m(name);
        for (double lat0 : { 0.0, 35.0, -60.0, 90.0 }) {
            for (const double* spheroid : { sphere_spheroid, wgs84_spheroid }) {
                for (double type : { 0.0, 3.0 }) {
                    const std::vector<double> values = centre(50, lat0, type);
                    std::vector<double> points;
                    for (double az = 0; az < 360; az += 45)
                        for (double dist : { 5.0, 30.0, 60.0 }) {
                            double lon = 0;
                            double lat = 0;
                            // With a radius of 1 the distance is an angle in radians. From the
                            // centre at −60° the point 30° away at azimuth 180 is the south pole,
                            // where the comparison below skips the longitude.
                            pe_sphere_direct(1.0, 50 * degree, lat0 * degree, dist * degree, az * degree, &lon, &lat);
                            points.insert(points.end(), { lon, lat });
                        }
                    const std::vector<double> given = points;
                    const int n = static_cast<int>(points.size() / 2);
                    ASSERT_EQ(run_slot(m, spheroid, values, points, true), n) << name << " " << lat0;
                    ASSERT_EQ(run_slot(m, spheroid, values, points, false), n) << name << " " << lat0;
                    for (std::size_t i = 0; i < points.size(); ++i) {
                        // A pole keeps no longitude.
                        if (i % 2 == 0 && std::fabs(given[i + 1]) > pi / 2 - 1e-9)
                            continue;
                        // The remainder removes whole turns, so a longitude that comes back 360°
                        // away from the one given still counts as equal.
                        EXPECT_NEAR(std::remainder(points[i] - given[i], 2 * pi), 0.0, 1e-9)
                            << name << " " << lat0 << " " << type << " at " << i;
                    }
                }
            }
        }
    }
}

// An auxiliary form must give the plain method's results to the last bit when that method runs on
// the chosen sphere. Type 3 on a spheroid that is already a sphere changes nothing, and type 1
// takes the semi-minor axis as radius.
TEST(Pe_orthographic_gnomonic, variants_are_the_plain_method_on_their_sphere)
{
    for (const char* base : { "Orthographic", "Gnomonic" }) {
        const Method plain(base);
        const Method variant((std::string(base) + "_Auxiliary_Sphere").c_str());
        const std::vector<double> given { 0.5, 0.6, 0.2, 0.9 };
        std::vector<double> p = given;
        std::vector<double> q = given;
        run_slot(variant, sphere_spheroid, centre(20, 30, 3), p, true);
        run_slot(plain, sphere_spheroid, centre(20, 30), q, true);
        EXPECT_EQ(p, q) << base;
        // The semi-minor axis, a · √(1 − e²), about 6356752.3 m.
        const double minor[2] = { a * std::sqrt(1 - e2), 0.0 };
        p = given;
        q = given;
        run_slot(variant, wgs84_spheroid, centre(20, 30, 1), p, true);
        run_slot(plain, minor, centre(20, 30), q, true);
        EXPECT_EQ(p, q) << base;
        pe_coef_block* block = pe_coef_block_new();
        // Type 3 needs 20 doubles because it also has to convert latitudes on the ellipsoid; type
        // 2 and the plain method get by with 2. The value vector is a temporary that is gone after
        // the statement, so the block must not be expected to refer to it.
        EXPECT_EQ(variant.def->constants(block, wgs84_spheroid, centre(20, 30, 3).data()), 20);
        EXPECT_EQ(variant.def->constants(block, wgs84_spheroid, centre(20, 30, 2).data()), 2);
        EXPECT_EQ(plain.def->constants(block, wgs84_spheroid, centre(20, 30).data()), 2);
        pe_coef_block_free(block);
    }
}

TEST(Pe_orthographic_gnomonic, pole_words)
{
    struct Case
    {
        double lat0;
        unsigned flags;
    };
    for (const char* name : { "Orthographic", "Gnomonic_Auxiliary_Sphere" }) {
        // The latitudes are radians here. At 0 and 1e-5 no pole flag is set; at 2e-5 and beyond, a
        // northern centre sets bits in the lowest hex digit and a southern one the same bits in
        // the next digit, as 5 for a centre almost on the equator and 6 farther off.
        for (const Case c : { Case { 1e-5, 0x1200 }, Case { 0, 0x1200 }, Case { 0.5, 0x1206 }, Case { -0.5, 0x1260 },
                 Case { 1.9999999999999998e-05, 0x1205 }, Case { -2e-5, 0x1250 } }) {
            pe_proj_properties record {};
            std::vector<double> values = centre(60, 0);
            // Written straight into the array, because centre would convert it from degrees and
            // the cases need these exact bits.
            values[11] = c.lat0;
            // The spheroid is null, so the flags have to come from the value array alone.
            ASSERT_EQ(Method(name).info->properties(&record, nullptr, nullptr, degree, values.data()), 0);
            EXPECT_EQ(record.flags, c.flags) << name << " " << c.lat0;
            EXPECT_NEAR(record.value, 60.0, 1e-12);
        }
    }
}

TEST(Pe_orthographic_gnomonic, horizons_follow_the_half_degree_rule)
{
    const Method orthographic("Orthographic");
    struct Case
    {
        double lat0;
        double radius;
    };
    // The usual radius is π/2 − 6e-5. For a centre at 0.3° that cap would cross the near pole,
    // which is only π/2 − 0.3° away, so the radius drops to 6e-5 short of that pole. At 40° the
    // cap may cover the pole and keeps the usual radius.
    for (const Case c : { Case { 0.3, pi / 2 - 0.3 * degree - 5.9999999999999995e-05 },
             Case { 0.0, 1.5707363267948966 }, Case { 40.0, 1.5707363267948966 } }) {
        std::vector<double> values = centre(-20, c.lat0);
        pe_horizon* h = orthographic.info->horizon_gcs(sphere_spheroid, values.data());
        ASSERT_NE(h, nullptr);
        // A cap over a pole runs along the pole line; the other vertices
        // lie on the circle.
        for (int i = 0; i < h[0].npoints; i += 211) {
            if (std::fabs(h[0].points[2 * i + 1]) == pi / 2)
                continue;
            double s = 0;
            // On a sphere of radius 1 the distance s is the angle from the centre, directly
            // comparable with the radius of the case.
            pe_sphere_inverse(
                1.0, -20 * degree, c.lat0 * degree, h[0].points[2 * i], h[0].points[2 * i + 1], &s, nullptr, nullptr);
            EXPECT_NEAR(s, c.radius, 1e-9) << c.lat0;
        }
        pe_horizon_array_free(h);
        // The projected ring has one radius for the three centres: a · sin(π/2 − 2e-5), about 1.3
        // mm inside the limb, which the tolerance of 1e-6 m can tell from a itself.
        pe_horizon* ring = orthographic.info->horizon_pcs(sphere_spheroid, values.data());
        ASSERT_NE(ring, nullptr);
        for (int i = 0; i < ring[0].npoints; i += 211)
            EXPECT_NEAR(
                std::hypot(ring[0].points[2 * i], ring[0].points[2 * i + 1]), a * std::sin(1.5707763267948966), 1e-6);
        pe_horizon_array_free(ring);
    }
    const Method gnomonic("Gnomonic");
    std::vector<double> values = centre(0, 50);
    // The gnomonic ring is cut at 75° from the centre, where a · tan 75° is about 23.8e6 m; at 90°
    // it would be infinite.
    pe_horizon* ring = gnomonic.info->horizon_pcs(sphere_spheroid, values.data());
    ASSERT_NE(ring, nullptr);
    for (int i = 0; i < ring[0].npoints; i += 97)
        EXPECT_NEAR(std::hypot(ring[0].points[2 * i], ring[0].points[2 * i + 1]), a * std::tan(75 * degree), 1e-3);
    pe_horizon_array_free(ring);
    // Type 3: the ring is drawn around the authalic centre on the authalic
    // sphere.
    const Method variant("Gnomonic_Auxiliary_Sphere");
    values = centre(0, 50, 3);
    ring = variant.info->horizon_pcs(wgs84_spheroid, values.data());
    ASSERT_NE(ring, nullptr);
    // The slot has rewritten its input: the centre latitude is now authalic and the type is back
    // to 0. A second call with the same array would start from those values, not from 50° and type
    // 3.
    EXPECT_EQ(values[11], pe_authalic_latitude_e2(e2, 50 * degree));
    EXPECT_EQ(values[12], 0.0);
    for (int i = 0; i < ring[0].npoints; i += 97)
        EXPECT_NEAR(std::hypot(ring[0].points[2 * i], ring[0].points[2 * i + 1]),
            pe_authalic_radius(a, e2) * std::tan(75 * degree), 1e-3);
    pe_horizon_array_free(ring);
}

TEST(Pe_orthographic_gnomonic, extents)
{
    // A negative type leaves Auxiliary_Sphere_Type out, as the plain methods have no such
    // parameter.
    const auto parameters = [](double type) {
        std::vector<std::pair<std::string, double>> p { { "False_Easting", 0 }, { "False_Northing", 0 },
            { "Longitude_Of_Center", 30 }, { "Latitude_Of_Center", 45 } };
        if (type >= 0)
            p.emplace_back("Auxiliary_Sphere_Type", type);
        return p;
    };
    double min[2];
    double max[2];
    Projcs gnomonic = make("Gnomonic", parameters(-1));
    ASSERT_NE(gnomonic, nullptr);
    ASSERT_EQ(Method("Gnomonic").info->extent(gnomonic.get(), min, max), 1);
    // With no false easting or northing the extent is symmetrical about 0, so one side of each
    // axis is enough to check.
    EXPECT_NEAR(min[0], -a * std::tan(75 * degree), 1e-6);
    EXPECT_NEAR(max[1], a * std::tan(75 * degree), 1e-6);
    Projcs orthographic = make("Orthographic", parameters(-1));
    ASSERT_EQ(Method("Orthographic").info->extent(orthographic.get(), min, max), 1);
    EXPECT_NEAR(max[0], a, 1e-6);
    EXPECT_NEAR(min[1], -a, 1e-6);
    // The gnomonic variant of type 3 reaches the geodetic latitude of the
    // authalic 75° north and south.
    Projcs variant = make("Gnomonic_Auxiliary_Sphere", parameters(3));
    ASSERT_NE(variant, nullptr);
    ASSERT_EQ(Method("Gnomonic_Auxiliary_Sphere").info->extent(variant.get(), min, max), 1);
    // The expected top is found by projecting: the geodetic latitude whose authalic latitude is
    // 75° is converted from a centre on the equator. On the authalic sphere it lies 75° from that
    // centre, the same reach as from 45°.
    std::vector<double> top { 0, pe_authalic_latitude_inverse_e2(e2, 75 * degree) / degree };
    Projcs centred = make("Gnomonic_Auxiliary_Sphere",
        { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Longitude_Of_Center", 0 }, { "Latitude_Of_Center", 0 },
            { "Auxiliary_Sphere_Type", 3 } });
    ASSERT_EQ(forward(centred.get(), top), 1);
    EXPECT_NEAR(max[1], top[1], 1e-6);
}

TEST(Pe_orthographic_gnomonic, checks_and_lists_of_the_centred_and_origin_methods)
{
    using P = std::vector<std::pair<std::string, double>>;
    struct Case
    {
        const char* method;
        P parameters;
        bool accepted;
        // 0 stands for accepted without remark, 2 for accepted with a warning, and 4 for refused.
        int severity;
        const char* message;
        int listed;
    };
    const P origin_only { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 } };
    const P centre_only { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Longitude_Of_Center", 0 },
        { "Latitude_Of_Center", 0 } };
    // Some rows lack more than one parameter, and the expected message shows which is reported.
    // The auxiliary Lambert row lacks both the latitude of origin and the sphere type: the first
    // alone is a warning, but the missing type refuses the projcs and is the one named.
    const Case cases[] = {
        { "Lambert_Azimuthal_Equal_Area", origin_only, true, 2, "Missing parameter: Latitude_Of_Origin", 4 },
        { "Azimuthal_Equidistant", { { "False_Easting", 0 }, { "False_Northing", 0 } }, false, 4,
            "Missing parameter: Central_Meridian", 4 },
        { "Lambert_Azimuthal_Equal_Area_Auxiliary_Sphere", origin_only, false, 4,
            "Missing parameter: Auxiliary_Sphere_Type", 5 },
        { "Orthographic", centre_only, true, 0, "", 4 },
        { "Gnomonic", { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Longitude_Of_Center", 0 } }, false, 4,
            "Missing parameter: Latitude_Of_Center", 4 },
        { "Orthographic_Auxiliary_Sphere", centre_only, false, 4, "Missing parameter: Auxiliary_Sphere_Type", 5 },
        { "Equidistant_Cylindrical_Auxiliary_Sphere",
            { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 },
                { "Auxiliary_Sphere_Type", 0 } },
            false, 4, "Missing parameter: Standard_Parallel_1", 5 },
    };
    for (const Case& c : cases) {
        pe_err err {};
        Projcs projcs = read(projcs_text(c.method, c.parameters), &err);
        EXPECT_EQ(projcs != nullptr, c.accepted) << c.method << " " << err.message;
        EXPECT_EQ(err.severity, c.severity) << c.method;
        if (c.severity != 0) {
            // The reader may put other words around the message, so the expected text only has to
            // occur in it.
            EXPECT_NE(std::strstr(err.message, c.message), nullptr) << c.method << ": " << err.message;
        }
        pe_parameter* list[16] = {};
        // The number of parameters listed belongs to the method and does not depend on which ones
        // the row supplied.
        EXPECT_EQ(Method(c.method).info->parameters(list), c.listed) << c.method;
        for (pe_parameter* p : list)
            pe_parameter_free(p);
    }
}

} // namespace pe_orthographic_gnomonic_test
