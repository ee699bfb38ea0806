// The oblique Berghaus star's geographic region: the rings round its cuts,
// the pole band and the antipode circle, checked against the cuts' great
// circles worked out here from the origin, against the map's tears, and
// against the points the region keeps, which must come back and fall in
// the star.

#include "projection_fixture.h"

#include "projection/lists/pe_lists.h"
#include "projection/projecting/pe_horizon.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace pe_berghaus_oblique_region_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
const double unit_spheroid[2] = { 1.0, 0.0 };
constexpr double offset = 1e-5; // the rings' half width on the unit sphere

using Vec = std::array<double, 3>;

Vec unit(double lon, double lat)
{
    return { std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat) };
}
double dot(const Vec& p, const Vec& q)
{
    return p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
}
Vec cross(const Vec& p, const Vec& q)
{
    return { p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0] };
}

// The origin of the star and the five directions its cuts leave in, in
// the order the region lists them (azimuths 0, 72°, −72°, 144°, −144°).
struct Star_frame
{
    Star_frame(double lon0, double lat0)
        : origin(unit(lon0, lat0))
    {
        const Vec north = { -std::sin(lat0) * std::cos(lon0), -std::sin(lat0) * std::sin(lon0), std::cos(lat0) };
        const Vec east = { -std::sin(lon0), std::cos(lon0), 0.0 };
        const double azimuths[5] = { 0, 72, -72, 144, -144 };
        for (int k = 0; k < 5; ++k) {
            const double az = azimuths[k] * degree;
            for (int i = 0; i < 3; ++i)
                direction[k][i] = std::cos(az) * north[i] + std::sin(az) * east[i];
            normal[k] = cross(origin, direction[k]);
        }
    }
    // Whether p lies within `margin` of a cut or of the antipode.
    bool near_a_cut(const Vec& p, double margin) const
    {
        if (dot(p, origin) > margin)
            return false;
        if (dot(p, origin) < -std::cos(margin))
            return true;
        for (int k = 0; k < 5; ++k)
            if (std::fabs(dot(p, normal[k])) < margin && dot(p, direction[k]) > 0.0)
                return true;
        return false;
    }
    Vec origin;
    Vec direction[5];
    Vec normal[5];
};

pe_horizon* region(const double* spheroid, double lon0, double lat0)
{
    const Method m("Berghaus_Star");
    std::vector<double> values = values_from_degrees({ 0, 0, lon0, 0, 0, 0, lat0 });
    return m.info->horizon_gcs(spheroid, values.data());
}

TEST(Pe_berghaus_oblique_region, rings_counts_and_sides_of_the_meridian)
{
    struct Case
    {
        double lon0;
        double lat0;
        std::vector<int> sizes;
        std::vector<int> edges;
    };
    // North of the equator: five cut rings of 2·901 points (2·3601 beyond
    // 85°) and the circle. South of it the cut through the north pole is
    // split: pole to antipode (90° + φ0 long), start to pole (−φ0 long, one
    // point fewer as it turns at the pole), and the pole band.
    const Case cases[] = {
        { 0, 40, { 1802, 1802, 1802, 1802, 1802, 361 }, { 3, 1, 2, 1, 2, 1 } },
        { 30, 0, { 1802, 1802, 1802, 1802, 1802, 361 }, { 1, 1, 2, 1, 2, 2 } },
        { -60, 87, { 7202, 7202, 7202, 7202, 7202, 361 }, { 3, 1, 2, 2, 2, 1 } },
        { 30, -20, { 1402, 1802, 1802, 1802, 1802, 401, 724, 361 }, { 1, 1, 2, 2, 2, 1, 0, 2 } },
    };
    for (const Case& c : cases) {
        pe_horizon* h = region(unit_spheroid, c.lon0, c.lat0);
        ASSERT_NE(h, nullptr) << c.lat0;
        ASSERT_EQ(h[0].count, static_cast<int>(c.sizes.size())) << c.lat0;
        for (int k = 0; k < h[0].count; ++k) {
            const pe_horizon& r = h[k];
            EXPECT_EQ(r.kind, PE_HORIZON_POLYGON);
            EXPECT_EQ(r.inclusive, 0);
            EXPECT_EQ(r.npoints, c.sizes[k]) << c.lat0 << " ring " << k;
            EXPECT_EQ(r.edges, c.edges[k]) << c.lon0 << " " << c.lat0 << " ring " << k;
            ASSERT_GT(r.npoints, 3);
            EXPECT_EQ(r.points[0], r.points[2 * (r.npoints - 1)]);
            EXPECT_EQ(r.points[1], r.points[2 * (r.npoints - 1) + 1]);
            // No ring jumps across the antimeridian: each is one piece.
            const bool band = k == 6 && c.sizes.size() == 8;
            for (int i = 1; i < r.npoints && !band; ++i)
                ASSERT_LT(std::fabs(r.points[2 * i] - r.points[2 * i - 2]), 0.5) << c.lat0 << " ring " << k;
        }
        pe_horizon_array_free(h);
    }
}

TEST(Pe_berghaus_oblique_region, rings_straddle_the_cuts_and_circle_the_antipode)
{
    for (const auto& [lon0, lat0] : { std::pair { 0.0, 40.0 }, { 30.0, 0.0 }, { 120.0, -20.0 }, { -150.0, -70.0 } }) {
        const Star_frame star(lon0 * degree, lat0 * degree);
        pe_horizon* h = region(unit_spheroid, lon0, lat0);
        ASSERT_NE(h, nullptr);
        const bool south = h[0].count == 8;
        const int circle = h[0].count - 1;
        for (int k = 0; k < circle; ++k) {
            if (south && k == 6)
                continue; // the pole band
            const int cut = south && k == 5 ? 0 : k;
            const pe_horizon& r = h[k];
            const int n = r.npoints / 2; // samples of the cut; the sixth ring has one point fewer
            const int far_end = r.npoints - 1;
            for (int i = 1; i < n - 1; ++i) {
                const Vec left = unit(r.points[2 * i], r.points[2 * i + 1]);
                const Vec right = unit(r.points[2 * (far_end - i)], r.points[2 * (far_end - i) + 1]);
                // Both sides at the ring's half width from the cut, on its
                // two sides, and on the far hemisphere where the cut runs.
                const double to_left = std::asin(dot(left, star.normal[cut]));
                const double to_right = std::asin(dot(right, star.normal[cut]));
                EXPECT_NEAR(std::fabs(to_left), offset, 1e-12) << lat0 << " " << k << " " << i;
                EXPECT_NEAR(to_right, -to_left, 1e-12) << lat0 << " " << k << " " << i;
                EXPECT_LT(dot(left, star.origin), 1e-4);
                EXPECT_GT(dot(left, star.direction[cut]), -1e-4);
            }
        }
        for (int i = 0; i < h[circle].npoints; ++i) {
            const Vec p = unit(h[circle].points[2 * i], h[circle].points[2 * i + 1]);
            EXPECT_NEAR(std::acos(-dot(p, star.origin)), offset, 1e-9);
        }
        pe_horizon_array_free(h);
    }
}

TEST(Pe_berghaus_oblique_region, the_map_tears_along_what_the_region_leaves_out)
{
    const Method m("Berghaus_Star");
    for (const double lat0 : { 40.0, -20.0 }) {
        std::vector<double> values = values_from_degrees({ 0, 0, 25, 0, 0, 0, lat0, 0, 0, 0, 0, 0, 0, 0, 15 });
        pe_horizon* h = m.info->horizon_gcs(unit_spheroid, values.data());
        ASSERT_NE(h, nullptr);
        for (int k = 0; k < 5; ++k) {
            // The two sides of a cut, halfway along it: 2e-5 apart on the
            // sphere, on two arms of the star in the plane.
            const pe_horizon& r = h[k];
            const int i = r.npoints / 4;
            double p[4] = { r.points[2 * i], r.points[2 * i + 1], r.points[2 * (r.npoints - 1 - i)],
                r.points[2 * (r.npoints - 1 - i) + 1] };
            ASSERT_EQ(m.def->forward(unit_spheroid, values.data(), 2, p, nullptr, nullptr), 2);
            EXPECT_GT(std::hypot(p[0] - p[2], p[1] - p[3]), 0.2) << lat0 << " ring " << k;
        }
        // Round the antipode the five tips meet: its circle is drawn all
        // over the star, at π from the centre.
        const pe_horizon& circle = h[h[0].count - 1];
        std::vector<double> tips(circle.points, circle.points + 2 * circle.npoints);
        ASSERT_EQ(m.def->forward(unit_spheroid, values.data(), circle.npoints, tips.data(), nullptr, nullptr),
            circle.npoints);
        double widest = 0.0;
        for (int i = 0; i < circle.npoints; ++i) {
            EXPECT_NEAR(std::hypot(tips[2 * i], tips[2 * i + 1]), pi, 1e-3);
            widest = std::fmax(widest, std::hypot(tips[2 * i] - tips[0], tips[2 * i + 1] - tips[1]));
        }
        EXPECT_GT(widest, 5.0) << lat0;
        pe_horizon_array_free(h);
    }
}

// Whether (x, y) lies inside the closed ring.
bool inside(const pe_horizon& ring, double x, double y)
{
    bool in = false;
    const double* p = ring.points;
    for (int i = 0, j = ring.npoints - 1; i < ring.npoints; j = i++) {
        const double xi = p[2 * i];
        const double yi = p[2 * i + 1];
        const double xj = p[2 * j];
        const double yj = p[2 * j + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            in = !in;
    }
    return in;
}

TEST(Pe_berghaus_oblique_region, points_it_keeps_come_back_and_fall_in_the_star)
{
    const Method m("Berghaus_Star");
    for (const auto& [lon0, lat0] : { std::pair { -40.0, 50.0 }, { 100.0, -35.0 }, { 0.0, 88.0 } }) {
        std::vector<double> values = values_from_degrees({ 0, 0, lon0, 0, 0, 0, lat0, 0, 0, 0, 0, 0, 0, 0, -30 });
        std::vector<double> scratch = values;
        pe_horizon* outline = m.info->horizon_pcs(unit_spheroid, scratch.data());
        ASSERT_NE(outline, nullptr);
        const Star_frame star(lon0 * degree, lat0 * degree);
        std::mt19937 random(130);
        std::uniform_real_distribution<double> uniform(-1.0, 1.0);
        std::vector<double> kept;
        while (kept.size() < 2 * 3000) {
            const double lon = pi * uniform(random);
            const double lat = std::asin(uniform(random));
            if (!star.near_a_cut(unit(lon, lat), 1e-4))
                kept.insert(kept.end(), { lon, lat });
        }
        const int n = static_cast<int>(kept.size() / 2);
        std::vector<double> points = kept;
        ASSERT_EQ(m.def->forward(unit_spheroid, values.data(), n, points.data(), nullptr, nullptr), n);
        int outside = 0;
        for (int i = 0; i < n; ++i)
            outside += inside(outline[0], points[2 * i], points[2 * i + 1]) ? 0 : 1;
        EXPECT_EQ(outside, 0) << lat0;
        ASSERT_EQ(m.def->inverse(unit_spheroid, values.data(), n, points.data(), nullptr, nullptr), n);
        double worst = 0.0;
        for (int i = 0; i < n; ++i) {
            // The chord between the two points: exact where an angle from
            // their dot product would not be.
            const Vec p = unit(points[2 * i], points[2 * i + 1]);
            const Vec q = unit(kept[2 * i], kept[2 * i + 1]);
            worst = std::fmax(worst, std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
        }
        EXPECT_LT(worst, 1e-9) << lat0;
        pe_horizon_array_free(outline);
    }
}

TEST(Pe_berghaus_oblique_region, on_an_ellipsoid_latitudes_leave_the_rectifying_sphere)
{
    const double wgs84_spheroid[2] = { 6378137.0, 0.0066943799901413165 };
    pe_horizon* h = region(wgs84_spheroid, 10, 45);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h[0].count, 6);
    // The antipode (π + λ0, −φ0) in geodetic latitude, the circle's first
    // point 1e-5 of the rectifying sphere's radius north of it.
    const pe_horizon& circle = h[5];
    EXPECT_NEAR(circle.points[0], pi + 10 * degree - 2 * pi, 1e-12);
    EXPECT_NEAR(circle.points[1], -45 * degree + 1e-5, 1e-7);
    EXPECT_GT(circle.points[1], -45 * degree);
    // The first cut runs down the meridian opposite the origin from where it
    // leaves the origin's horizon, 45° in rectifying latitude.
    EXPECT_NEAR(h[0].points[0], circle.points[0], 1e-12);
    EXPECT_GT(h[0].points[1], 45 * degree);
    pe_horizon_array_free(h);
}

} // namespace pe_berghaus_oblique_region_test
