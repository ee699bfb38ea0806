// The Berghaus star: the polar construction and its arms, the three aspects
// forward and back, the rectifying sphere, the inverse's clamped arguments,
// and the check, properties, extent and valid regions.

#include "projection_fixture.h"

#include "projection/core/pe_errors.h"
#include "projection/lists/pe_lists.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/objects/pe_parameter.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace pe_berghaus_star_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;
// A spheroid is passed as its semi-major axis and squared eccentricity. With 1 and 0 a distance on
// the plane equals an angle in radians, so the expected values can be written as plain multiples
// of π.
const double unit_spheroid[2] = { 1.0, 0.0 };

// Angles are given in degrees, unlike the radians in the value arrays that are passed straight to
// forward and inverse.
std::vector<std::pair<std::string, double>> parameters(double lon0, double lat0, double omega)
{
    return { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", lon0 },
        { "Latitude_Of_Origin", lat0 }, { "XY_Plane_Rotation", omega } };
}

TEST(Pe_berghaus_star, north_polar_disc_and_arm_tips)
{
    const Method m("Berghaus_Star");
    // Slot 2 is the central meridian, slot 6 the latitude of origin and slot 14 the rotation. Only
    // seven values are listed, yet slot 14 is written further down, so the vector that comes back
    // must hold at least 15.
    std::vector<double> values = values_from_degrees({ 0, 0, 0, 0, 0, 0, 90 });
    struct Case
    {
        double dlon;
        double lat;
        double x;
        double y;
    };
    const double s72 = std::sin(0.4 * pi);
    const double c72 = std::cos(0.4 * pi);
    // With the north pole at the centre, a point sits at its distance from the pole along its own
    // meridian: longitude 30° on the equator has radius π/2, giving x = π/2 · sin 30° ≈ 0.785 and
    // y ≈ −1.360. Beyond the equator the arms take over, so the south pole at 10° lands on the tip
    // of the arm of 0°, not on a meridian of 10°.
    const Case cases[] = {
        { 0.3, pi / 2, 0, 0 },
        { pi / 6, 0, (pi / 2) * 0.5, -(pi / 2) * std::cos(pi / 6) },
        { pi / 18, -pi / 2, 0, -pi },
        // 36° itself belongs to the arm of 0°, 108° to the arm of 72°.
        { 0.6283185307179586, -pi / 2, 0, -pi },
        { 1.8849555921538759, -pi / 2, pi * s72, -pi * c72 },
        { -1.8849555921538759, -pi / 2, -pi * s72, -pi * c72 },
    };
    for (const Case& c : cases) {
        double p[2] = { c.dlon, c.lat };
        // Points are overwritten in place, and the return value is the number converted.
        ASSERT_EQ(m.def->forward(unit_spheroid, values.data(), 1, p, nullptr, nullptr), 1);
        EXPECT_NEAR(p[0], c.x, 1e-15) << c.dlon << " " << c.lat;
        EXPECT_NEAR(p[1], c.y, 1e-15) << c.dlon << " " << c.lat;
    }
    // The star turned by ω: the tip of the arm of 0° moves to (π, 0) at 90°.
    values[14] = pi / 2;
    double tip[2] = { 0.0, -pi / 2 };
    ASSERT_EQ(m.def->forward(unit_spheroid, values.data(), 1, tip, nullptr, nullptr), 1);
    EXPECT_NEAR(tip[0], pi, 1e-15);
    EXPECT_NEAR(tip[1], 0.0, 1e-15);
    // The origin comes back as the aspect pole on the central meridian.
    values[2] = 0.5;
    double origin[2] = { 0.0, 0.0 };
    ASSERT_EQ(m.def->inverse(unit_spheroid, values.data(), 1, origin, nullptr, nullptr), 1);
    // Slot 14 still holds π/2 here, so the turn must leave the origin alone. The comparison is
    // exact: a longitude worked out from an angle of two zeros would not give the 0.5 of slot 2.
    EXPECT_EQ(origin[0], 0.5);
    EXPECT_EQ(origin[1], pi / 2);
}

TEST(Pe_berghaus_star, every_aspect_returns_its_points)
{
    struct Case
    {
        double lat0;
        double omega;
    };
    // The list covers both poles, the equator and oblique centres, with and without a turn. At 87°
    // the centre is near the pole but not on it, so treating it as polar would move the points by
    // degrees and miss the 1e-9 bound.
    const Case cases[] = { { 90, 0 }, { 90, 25 }, { -90, -40 }, { 40, 25 }, { -20, 0 }, { 0, 10 }, { 87, 0 } };
    for (const std::string& geogcs : { wgs84, sphere }) {
        for (const Case& c : cases) {
            Projcs projcs = make("Berghaus_Star", parameters(30, c.lat0, c.omega), geogcs);
            ASSERT_NE(projcs, nullptr);
            // Seeding inside the loop gives every aspect and both spheroids the same 400 points,
            // so a failure can be repeated and compared between cases.
            std::mt19937 random(92);
            // The range is one full turn centred on the central meridian of 30°. The latitudes
            // below stop short of ±90°, where the longitude could not be recovered.
            std::uniform_real_distribution<double> lon(-150, 210);
            std::uniform_real_distribution<double> lat(-89.9, 89.9);
            std::vector<double> points;
            for (int i = 0; i < 400; ++i) {
                points.push_back(lon(random));
                points.push_back(lat(random));
            }
            const std::vector<double> given = points;
            const int n = static_cast<int>(points.size() / 2);
            ASSERT_EQ(forward(projcs.get(), points), n) << c.lat0;
            ASSERT_EQ(inverse(projcs.get(), points), n) << c.lat0;
            double worst = 0.0;
            for (int i = 0; i < n; ++i) {
                double dlon = std::fabs(points[2 * i] - given[2 * i]);
                // The difference is taken the short way round, so −150° coming back as 210° counts
                // as 0, not 360. The cosine then turns it into a distance on the globe, since
                // longitude is poorly determined near the poles.
                dlon = std::fmin(dlon, 360 - dlon) * std::cos(given[2 * i + 1] * degree);
                worst = std::fmax(worst, std::fmax(dlon, std::fabs(points[2 * i + 1] - given[2 * i + 1])));
            }
            EXPECT_LT(worst, 1e-9) << geogcs.substr(0, 20) << " lat0 " << c.lat0 << " omega " << c.omega;
        }
    }
}

TEST(Pe_berghaus_star, south_aspect_centres_the_south_pole_and_ellipsoid_distances_are_meridian_arcs)
{
    const Method m("Berghaus_Star");
    std::vector<double> south = values_from_degrees({ 0, 0, 20, 0, 0, 0, -90 });
    // The longitude of 1.0 is arbitrary, because at the pole it must not affect the result.
    double pole[2] = { 1.0, -pi / 2 };
    ASSERT_EQ(m.def->forward(unit_spheroid, south.data(), 1, pole, nullptr, nullptr), 1);
    EXPECT_NEAR(pole[0], 0.0, 1e-15);
    EXPECT_NEAR(pole[1], 0.0, 1e-15);

    const double wgs84_spheroid[2] = { a, e2 };
    std::vector<double> north = values_from_degrees({ 0, 0, 0, 0, 0, 0, 90 });
    double p[2] = { 0.0, pi / 6 };
    ASSERT_EQ(m.def->forward(wgs84_spheroid, north.data(), 1, p, nullptr, nullptr), 1);
    EXPECT_NEAR(p[0], 0.0, 1e-9);
    // On the central meridian the point lies straight below the pole, hence the minus sign. Its
    // distance is the quarter meridian less the arc from the equator to 30°, within a micrometre.
    EXPECT_NEAR(-p[1], pe_quarter_meridian(a, e2) - pe_meridian_arc(a, e2, pi / 6), 1e-6);
}

TEST(Pe_berghaus_star, inverse_of_any_plane_point_is_finite_or_a_nan_pair_left_out_of_the_count)
{
    const Method m("Berghaus_Star");
    for (const double lat0 : { 90.0, 40.0 }) {
        std::vector<double> values = values_from_degrees({ 0, 0, 0, 0, 0, 0, lat0, 0, 0, 0, 0, 0, 0, 0, 15 });
        std::vector<double> points;
        // The grid has 81 × 81 = 6561 points over [−4, 4] in both axes. It reaches past the radius
        // π of the tips and into the gaps between the arms, where no point of the globe is mapped,
        // and the inverse must still answer there.
        for (int i = -40; i <= 40; ++i)
            for (int j = -40; j <= 40; ++j)
                points.insert(points.end(), { i * 0.1, j * 0.1 });
        // Each of these points has just one bad coordinate, yet both of its results must be NaN so
        // that a caller never sees half a point.
        points.insert(points.end(), { std::nan(""), 1.0, 1.0, INFINITY });
        const int n = static_cast<int>(points.size() / 2);
        const int converted = m.def->inverse(unit_spheroid, values.data(), n, points.data(), nullptr, nullptr);
        int finite = 0;
        for (int i = 0; i < n; ++i) {
            const bool x = std::isfinite(points[2 * i]);
            const bool y = std::isfinite(points[2 * i + 1]);
            EXPECT_EQ(x, y) << i;
            finite += x && y ? 1 : 0;
        }
        EXPECT_EQ(converted, finite);
        EXPECT_EQ(converted, n - 2) << "only the non-finite inputs are refused";
    }
}

TEST(Pe_berghaus_star, check_parameters_and_properties)
{
    const Method m("Berghaus_Star");
    pe_parameter* list[16] = {};
    ASSERT_EQ(m.info->parameters(list), 5);
    EXPECT_STREQ(list[6]->name, "Latitude_Of_Origin");
    EXPECT_STREQ(list[14]->name, "XY_Plane_Rotation");
    pe_err err {};
    EXPECT_EQ(m.def->valid(list, "Star", &err), 1);
    pe_parameter_free(list[6]);
    // Clearing the slot after the free lets the check see the parameter as missing and keeps the
    // final loop from freeing it twice. That loop passes null entries too.
    list[6] = nullptr;
    // A missing latitude of origin is reported in err but still passes, while a missing rotation
    // makes the check fail. Slot 6 is still empty in the second call, so the message of the
    // failure must replace the earlier one.
    EXPECT_EQ(m.def->valid(list, "Star", &err), 1);
    EXPECT_EQ(err.severity, 2);
    EXPECT_STREQ(err.message, "Missing parameter: Latitude_Of_Origin");
    pe_parameter_free(list[14]);
    list[14] = nullptr;
    EXPECT_EQ(m.def->valid(list, "Star", &err), 0);
    EXPECT_STREQ(err.message, "Missing parameter: XY_Plane_Rotation");
    for (pe_parameter* p : list)
        pe_parameter_free(p);

    const std::pair<double, unsigned> words[]
        = { { 90, 0x1556 }, { 40, 0x1566 }, { 0, 0x1565 }, { -30, 0x1560 }, { -90, 0x1560 } };
    for (const auto& [lat0, flags] : words) {
        pe_proj_properties record {};
        std::vector<double> values = values_from_degrees({ 0, 0, 45, 0, 0, 0, lat0 });
        ASSERT_EQ(m.info->properties(&record, nullptr, unit_spheroid, degree, values.data()), 0);
        EXPECT_EQ(record.flags, flags) << lat0;
        EXPECT_DOUBLE_EQ(record.value, 45.0);
    }
}

TEST(Pe_berghaus_star, extent_is_the_north_polar_star_turned_by_omega)
{
    const double s72 = std::sin(0.4 * pi);
    const double c36 = std::cos(0.2 * pi);
    struct Case
    {
        double omega;
        double xmin;
        double ymin;
        double xmax;
        double ymax;
    };
    // The tips lie at radius π every 72° from straight down, so the unturned star reaches −π at
    // the bottom, ±π·sin 72° ≈ ±2.988 at the sides and π·cos 36° ≈ 2.542 at the top. A turn of 90°
    // takes (x, y) to (−y, x), which makes the old bottom the new xmax and the old top the new
    // −xmin.
    const Case cases[] = { { 0, -pi * s72, -pi, pi * s72, pi * c36 }, { 90, -pi * c36, -pi * s72, pi, pi * s72 } };
    for (const Case& c : cases) {
        // The central meridian of 50° and latitude of −35° play no part in the expected bounds,
        // because the aspect changes which places fill the star but not its shape.
        Projcs projcs = make("Berghaus_Star", parameters(50, -35, c.omega), unit_sphere);
        ASSERT_NE(projcs, nullptr);
        const Method m("Berghaus_Star");
        double min[2];
        double max[2];
        ASSERT_EQ(m.info->extent(projcs.get(), min, max), 1);
        EXPECT_NEAR(min[0], c.xmin, 1e-12) << c.omega;
        EXPECT_NEAR(min[1], c.ymin, 1e-12) << c.omega;
        EXPECT_NEAR(max[0], c.xmax, 1e-12) << c.omega;
        EXPECT_NEAR(max[1], c.ymax, 1e-12) << c.omega;
        EXPECT_DOUBLE_EQ(pe_parameter_value(projcs->parameters[6]), -35.0) << "the system keeps its values";
    }
}

TEST(Pe_berghaus_star, polar_horizons_exclude_five_slivers_and_outline_the_star)
{
    const Method m("Berghaus_Star");
    struct Case
    {
        double lon0;
        double lat0;
        double first_cut;
        int first_replicate;
        double pole;
    };
    // In the north aspect the first cut lies midway between two arms, 36° east of the central
    // meridian: 10 + 36 = 46. In the south aspect it falls on the central meridian itself. The
    // last column is the pole the cuts run to, opposite the centre.
    const Case cases[] = { { -36, 90, 0, 3, -pi / 2 }, { 10, 90, 46, 1, -pi / 2 }, { -10, -90, -10, 2, pi / 2 } };
    for (const Case& c : cases) {
        std::vector<double> values = values_from_degrees({ 0, 0, c.lon0, 0, 0, 0, c.lat0 });
        pe_horizon* h = m.info->horizon_gcs(unit_spheroid, values.data());
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(h[0].count, 5);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(h[k].kind, PE_HORIZON_POLYGON);
            EXPECT_EQ(h[k].inclusive, 0);
            // A ring starts on the equator, reaches the far pole at vertex 360, comes back on the
            // other side of the cut and repeats its first vertex as number 721.
            ASSERT_EQ(h[k].npoints, 722);
            EXPECT_EQ(h[k].points[1], 0.0);
            EXPECT_EQ(h[k].points[2 * 721], h[k].points[0]);
            EXPECT_EQ(h[k].points[2 * 360 + 1], c.pole);
            // Vertices 1 and 400 lie on opposite sides of the cut, so their longitudes differ by
            // the full width of the sliver, 2e-7 on each side.
            EXPECT_NEAR(std::fabs(h[k].points[2] - h[k].points[2 * 400]), 4e-7, 1e-15);
        }
        EXPECT_NEAR(h[0].points[0], c.first_cut * degree, 1e-15) << c.lon0;
        EXPECT_EQ(h[0].edges, c.first_replicate) << c.lon0;
        pe_horizon_array_free(h);

        pe_horizon* outline = m.info->horizon_pcs(unit_spheroid, values.data());
        ASSERT_NE(outline, nullptr);
        // Ten sides of 361 points that share their corners make 3610 − 9 = 3601. The outline
        // starts at the tip of the arm of 0°.
        ASSERT_EQ(outline[0].npoints, 3601);
        EXPECT_EQ(outline[0].inclusive, 1);
        const double* p = outline[0].points;
        EXPECT_NEAR(p[0], 0.0, 1e-15);
        EXPECT_NEAR(p[1], -pi, 1e-15);
        EXPECT_EQ(p[2 * 3600], p[0]);
        for (int i = 0; i < 3601; ++i)
            EXPECT_LE(std::hypot(p[2 * i], p[2 * i + 1]), pi + 1e-12) << i;
        pe_horizon_array_free(outline);
    }

    std::vector<double> oblique = values_from_degrees({ 0, 0, 0, 0, 0, 0, 40 });
    pe_horizon* outline = m.info->horizon_pcs(unit_spheroid, oblique.data());
    ASSERT_NE(outline, nullptr);
    // The oblique outline has the same ten sides with 901 points each, nine of the joints being
    // shared: 9001.
    EXPECT_EQ(outline[0].npoints, 10 * 901 - 9);
    pe_horizon_array_free(outline);
}

} // namespace pe_berghaus_star_test
