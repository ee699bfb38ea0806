// The two-point equidistant's excluded band where the tear runs along
// meridians through a pole: an antipode of a control point at the pole, and
// the two antipodes on opposite meridians so that the tear crosses the pole.

#include "projection_fixture.h"

#include "projection/curves/pe_sphere_curves.h"
#include "projection/math/pe_angles.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace pe_two_point_polar_band_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
const double sphere_spheroid[2] = { a, 0.0 };
// The band's half width as an angle.
const double delta = 100.0 / a;

struct Free_horizon
{
    void operator()(pe_horizon* h) const { pe_horizon_array_free(h); }
};
using Horizon = std::unique_ptr<pe_horizon, Free_horizon>;

// One leg of the tear: meridian `lon` from latitude `from` to `to` (degrees).
struct Leg
{
    double lon;
    double from;
    double to;
};

struct Row
{
    double lon1, lat1, lon2, lat2; // the control points, degrees
    double centre; // the meridian the ring is built about, degrees
    int pole; // the pole the tear reaches, +1 north, -1 south
    double lowest; // latitude of the antipode farthest from that pole
    int npoints;
    std::vector<Leg> tear;
};

std::vector<double> points_of(const Row& r)
{
    return values_from_degrees({ 0, 0, 0, r.lat1, r.lat2, 0, 0, 0, r.lon1, r.lon2 });
}

// Even-odd test of a point against a ring in the plane.
bool inside_plane(const pe_horizon& ring, double x, double y)
{
    const double* p = ring.points;
    bool in = false;
    for (int i = 0, j = ring.npoints - 1; i < ring.npoints; j = i++) {
        const double xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            in = !in;
    }
    return in;
}

// The same for (lon, lat) against a ring whose longitudes run half a turn
// either side of `centre`.
bool inside(const pe_horizon& ring, double centre, double lon, double lat)
{
    return inside_plane(ring, centre + pe_normalize_angle(lon - centre), lat);
}

// The ring's shape: the pole line closing it along the pole reached, the
// latitudes between the pole and the cap round the far antipode, points on
// the tear and within 50 units of it excluded, points 200 units off it and
// the control points kept.
void expect_polar_band(const Row& r, const pe_horizon& h)
{
    const double centre = r.centre * degree;
    const double pole = r.pole * pi / 2;
    const int n = h.npoints;
    EXPECT_EQ(h.count, 1);
    EXPECT_EQ(h.kind, PE_HORIZON_POLYGON);
    EXPECT_EQ(h.inclusive, 0);
    EXPECT_EQ(n, r.npoints);
    // Closed by the pole line, a whole turn about the centre.
    EXPECT_EQ(h.points[0], h.points[2 * n - 2]);
    EXPECT_EQ(h.points[1], h.points[2 * n - 1]);
    const double ends[] = { h.points[2 * n - 4], h.points[0] };
    EXPECT_NEAR(std::fmin(ends[0], ends[1]), centre - pi, 1e-12);
    EXPECT_NEAR(std::fmax(ends[0], ends[1]), centre + pi, 1e-12);
    EXPECT_EQ(h.points[1], pole);
    EXPECT_EQ(h.points[2 * n - 3], pole);
    // Latitudes from the pole down to 100 units beyond the far antipode;
    // longitudes within the turn, on both sides of the zero meridian
    // unless the centre lies on ±π.
    double low = pi;
    double high = -pi;
    bool positive = false;
    bool negative = false;
    for (int i = 0; i < n; ++i) {
        const double x = h.points[2 * i];
        const double y = r.pole * h.points[2 * i + 1];
        low = std::fmin(low, y);
        high = std::fmax(high, y);
        EXPECT_LE(std::fabs(x - centre), pi + 1e-12) << i;
        positive = positive || x > 0;
        negative = negative || x < 0;
    }
    EXPECT_NEAR(low, r.pole * r.lowest * degree - delta, 1e-12);
    EXPECT_EQ(high, pi / 2);
    EXPECT_EQ(h.edges, positive && negative ? 3 : positive ? 1 : 2);
    // The pole's neighbourhood: within half the width all round, out of it
    // at twice the width a quarter turn from the tear.
    for (int k = -3; k <= 3; ++k)
        EXPECT_TRUE(inside(h, centre, centre + k * pi / 4, r.pole * (pi / 2 - delta / 2))) << k;
    EXPECT_FALSE(inside(h, centre, centre + pi / 2, r.pole * (pi / 2 - 2 * delta)));
    EXPECT_FALSE(inside(h, centre, centre - pi / 2, r.pole * (pi / 2 - 2 * delta)));
    // Along the tear, away from the pole: within a few arc steps of it the
    // edge turns faster than the ring's straight edges in longitude and
    // latitude follow, and they exclude a little more than the band.
    for (const Leg& leg : r.tear) {
        for (double t = 0.05; t < 1.0; t += 0.1) {
            const double lon = leg.lon * degree;
            const double lat = (leg.from + t * (leg.to - leg.from)) * degree;
            if (std::fabs(lat) > 89.9 * degree)
                continue;
            for (const double side : { -pi / 2, pi / 2 }) {
                double x = 0;
                double y = 0;
                pe_sphere_direct(a, lon, lat, 50.0, side, &x, &y);
                EXPECT_TRUE(inside(h, centre, x, y)) << leg.lon << " " << lat / degree << " " << side;
                pe_sphere_direct(a, lon, lat, 200.0, side, &x, &y);
                EXPECT_FALSE(inside(h, centre, x, y)) << leg.lon << " " << lat / degree << " " << side;
            }
        }
    }
    EXPECT_FALSE(inside(h, centre, r.lon1 * degree, r.lat1 * degree));
    EXPECT_FALSE(inside(h, centre, r.lon2 * degree, r.lat2 * degree));
}

// The outline: the ring turned round without its pole line, projected. The
// tear's ends lie on the x axis a·(π − z0/2) out; the control points and the
// origin are inside, a point past either end is not.
void expect_polar_outline(const Row& r, const pe_horizon& gcs)
{
    const Method m("Two_Point_Equidistant");
    std::vector<double> v = points_of(r);
    Horizon h(m.info->horizon_pcs(sphere_spheroid, v.data()));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->inclusive, 1);
    EXPECT_EQ(h->edges, 0);
    const int n = h->npoints;
    EXPECT_EQ(n, gcs.npoints - 1);
    EXPECT_EQ(h->points[0], h->points[2 * n - 2]);
    EXPECT_EQ(h->points[1], h->points[2 * n - 1]);
    double z0 = 0;
    pe_sphere_inverse(1.0, r.lon1 * degree, r.lat1 * degree, r.lon2 * degree, r.lat2 * degree, &z0, nullptr, nullptr);
    const double reach = a * (pi - z0 / 2);
    double min_x = 0;
    double max_x = 0;
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(std::isfinite(h->points[2 * i]) && std::isfinite(h->points[2 * i + 1])) << i;
        min_x = std::fmin(min_x, h->points[2 * i]);
        max_x = std::fmax(max_x, h->points[2 * i]);
    }
    EXPECT_NEAR(min_x, -reach, 200.0);
    EXPECT_NEAR(max_x, reach, 200.0);
    EXPECT_TRUE(inside_plane(*h, 0, 0));
    EXPECT_TRUE(inside_plane(*h, -a * z0 / 2, 1.0));
    EXPECT_TRUE(inside_plane(*h, a * z0 / 2, 1.0));
    EXPECT_FALSE(inside_plane(*h, reach + 1000, 1.0));
    EXPECT_FALSE(inside_plane(*h, -reach - 1000, 1.0));
}

void expect_rows(const std::vector<Row>& rows)
{
    const Method m("Two_Point_Equidistant");
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.lon1 << " " << r.lat1 << " " << r.lon2 << " " << r.lat2);
        std::vector<double> v = points_of(r);
        Horizon h(m.info->horizon_gcs(sphere_spheroid, v.data()));
        ASSERT_NE(h, nullptr);
        expect_polar_band(r, *h);
        expect_polar_outline(r, *h);
        // The pole the tear reaches cannot be shown; the other is inside
        // the map.
        Projcs projcs = make("Two_Point_Equidistant",
            { { "Latitude_Of_1st_Point", r.lat1 }, { "Longitude_Of_1st_Point", r.lon1 },
                { "Latitude_Of_2nd_Point", r.lat2 }, { "Longitude_Of_2nd_Point", r.lon2 } },
            sphere);
        ASSERT_NE(projcs, nullptr);
        pe_proj_properties* record = pe_projcs_properties(projcs.get(), 0);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->flags, r.pole > 0 ? 0x60u : 0x06u);
        pe_projcs_properties_free(record);
    }
}

// The ring's vertices: the pole line's end, 9 on the parallel 100 units
// from the pole (180° down to 100° from the arc), the pole's own offset at
// 90°, the edge every 10° from 80° to 10°, the offsets of the 718 arc
// vertices between the ends, a quarter cap of 9 round the far antipode:
// 746 on the east side; twice that, the southernmost point and the closing
// vertex make 1494.
TEST(Pe_two_point_polar_band, an_antipode_at_a_pole_tears_along_its_meridian_to_the_pole)
{
    expect_rows({
        // P1 at the south pole: the tear runs from (-140°, -10°) up to the
        // north pole.
        { 0, -90, 40, 10, -140, 1, -10, 1494, { { -140, -10, 90 } } },
        // P2 at the north pole: from (-155°, -30°) down to the south pole.
        { 25, 30, -60, 90, -155, -1, -30, 1494, { { -155, -30, -90 } } },
    });
}

// The ring's vertices: the pole line's end, the southernmost point of the
// cap round the antipode on the far meridian and 9 more of its quarter,
// the offsets of the far leg's arc vertices above its end, the edge every
// 10° from 170° to 100°, the pole's offset at 90°, the edge from 80° to 10°,
// the near leg's offsets above its end and a quarter cap of 9: with the 720
// arc vertices shared by the two legs, none at the pole, 755 on the east
// side and 1512 in all.
TEST(Pe_two_point_polar_band, antipodes_on_opposite_meridians_tear_across_the_pole)
{
    expect_rows({
        // Control points across the south pole: the tear runs from
        // (-30°, 12°) over the north pole down to (150°, 10°).
        { -30, -10, 150, -12, -30, 1, 10, 1512, { { -30, 12, 90 }, { 150, 90, 10 } } },
        // On one parallel across the north pole: from (10°, -60°) over the
        // south pole to (-170°, -60°).
        { 10, 60, -170, 60, 10, -1, -60, 1512, { { 10, -60, -90 }, { -170, -90, -60 } } },
    });
}

} // namespace pe_two_point_polar_band_test
