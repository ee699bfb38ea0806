// The cube nets: the option code, the belt and the folded caps, the inverse
// and its refusals, and the outlines, facets, properties and extent.

#include "projection_fixture.h"

#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_parameter.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace pe_cube_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
const double spheroid[2] = { a, 0.0066943799901413165 };

// Slot 2 is the central meridian, here already in radians, and slot 15 the option. All other slots
// stay 0, so there is no false origin unless a test sets one.
std::vector<double> values_for(double option, double lon0 = 0.0)
{
    std::vector<double> values(16, 0.0);
    values[2] = lon0;
    values[15] = option;
    return values;
}

// A longitude reduced into [−π, π].
double reduced(double lon)
{
    // std::remainder rounds to the nearest whole turn, so 4 becomes 4 − 2π ≈ −2.283. An odd
    // multiple of π can come out with either sign.
    return std::remainder(lon, 2 * pi);
}

TEST(Pe_cube, code_five_hangs_both_caps_on_belt_face_one)
{
    const Method m("Cube");
    const double lon0 = 0.4;
    // For codes 0 to 15 the option is 4N + S, where N and S number the belt faces, from the west,
    // that carry the north and south caps. 5 gives N = 1 and S = 1, 6 gives 1 and 2, and 9 gives 2
    // and 1.
    std::vector<double> values = values_for(5, lon0);
    double p[4] = { 1.0, pi / 2, lon0 - pi / 4, 50 * degree };
    ASSERT_EQ(m.def->forward(spheroid, values.data(), 2, p, nullptr, nullptr), 2);
    // Belt face 1 covers x from −π/2 to 0 in units of a. The cap above it is a square from y = π/4
    // to 3π/4, so the pole falls on its centre at (−π/4, π/2), whatever longitude was given.
    EXPECT_NEAR(p[0], -pi / 4 * a, 1e-9);
    EXPECT_NEAR(p[1], pi / 2 * a, 1e-9);
    EXPECT_GT(p[2], -pi / 2 * a);
    EXPECT_LT(p[2], 0.0);
    EXPECT_GT(p[3], pi / 4 * a);
    EXPECT_LT(p[3], 3 * pi / 4 * a);

    double pole[2] = { -pi / 4 * a, pi / 2 * a };
    ASSERT_EQ(m.def->inverse(spheroid, values.data(), 1, pole, nullptr, nullptr), 1);
    EXPECT_NEAR(pole[1], pi / 2, 1e-15);
    // A pole has no longitude of its own. The inverse returns π here, neither the 1.0 given above
    // nor the central meridian.
    EXPECT_NEAR(pole[0], pi, 1e-15);
    // A cap point one face east of the attached face is refused.
    double east[4] = { pi / 4 * a, pi / 2 * a, 0.1 * a, 0.0 };
    ASSERT_EQ(m.def->inverse(spheroid, values.data(), 2, east, nullptr, nullptr), 1);
    EXPECT_TRUE(std::isnan(east[0]));
    EXPECT_TRUE(std::isnan(east[1]));
    EXPECT_NEAR(east[2], 0.1 + lon0, 1e-15);
}

TEST(Pe_cube, option_is_truncated_after_a_thousandth_and_kept_in_range)
{
    const Method m("Cube");
    // The option is coordinate-system text: far beyond int, infinite or NaN.
    const double infinity = std::numeric_limits<double>::infinity();
    // A thousandth is added before truncation, so 1.9995 becomes 2.0005 and then 2, while 901.0004
    // stays 901. Other values are held within 0 to 15, apart from 901 and 902, and NaN counts as
    // 0. The limits must be applied while the value is still a double, since converting one beyond
    // the range of int is undefined.
    const std::pair<double, double> same[] = { { 16, 15 }, { 400, 15 }, { -3, 0 }, { 901.0004, 901 }, { 1.9995, 2 },
        { 902, 902 }, { 2147483647.0, 15 }, { 2147483648.0, 15 }, { 1e300, 15 }, { infinity, 15 }, { std::nan(""), 0 },
        { -1e300, 0 }, { -infinity, 0 } };
    for (const auto& [given, meant] : same) {
        std::vector<double> g = values_for(given);
        std::vector<double> e = values_for(meant);
        // Latitude 1.2 is on the north cap, −1.0 on the south cap and 0.2 on the belt, so a wrong
        // N or a wrong S would show up.
        double p[6] = { 0.3, 1.2, -2.5, -1.0, 2.0, 0.2 };
        double q[6] = { 0.3, 1.2, -2.5, -1.0, 2.0, 0.2 };
        m.def->forward(spheroid, g.data(), 3, p, nullptr, nullptr);
        m.def->forward(spheroid, e.data(), 3, q, nullptr, nullptr);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(p[i], q[i]) << given;
    }
}

TEST(Pe_cube, every_code_returns_its_points)
{
    const Method m("Cube");
    std::vector<int> codes;
    for (int c = 0; c < 16; ++c)
        codes.push_back(c);
    codes.push_back(901);
    codes.push_back(902);
    std::mt19937 random(92);
    std::uniform_real_distribution<double> lon(-pi, pi);
    // The margin keeps the points off the poles, where the longitude cannot be recovered.
    std::uniform_real_distribution<double> lat(-pi / 2 + 1e-6, pi / 2 - 1e-6);
    for (const int code : codes) {
        // With a central meridian of −2.0 the longitudes reach past ±π relative to it, so the wrap
        // into the net is exercised as well.
        for (const double lon0 : { 0.0, -2.0 }) {
            std::vector<double> values = values_for(code, lon0);
            std::vector<double> points;
            for (int i = 0; i < 300; ++i) {
                points.push_back(lon(random));
                points.push_back(lat(random));
            }
            const std::vector<double> given = points;
            const int n = static_cast<int>(points.size() / 2);
            ASSERT_EQ(m.def->forward(spheroid, values.data(), n, points.data(), nullptr, nullptr), n) << code;
            ASSERT_EQ(m.def->inverse(spheroid, values.data(), n, points.data(), nullptr, nullptr), n) << code;
            double worst = 0.0;
            for (int i = 0; i < 2 * n; ++i) {
                double d = std::fabs(points[i] - given[i]);
                // The loop mixes longitudes and latitudes. For a longitude the smaller of d and 2π
                // − d ignores a full turn, while a latitude differs by at most π, so its own
                // difference is the one kept.
                worst = std::fmax(worst, std::fmin(d, 2 * pi - d));
            }
            EXPECT_LT(worst, 1e-9) << code << " " << lon0;
        }
    }
}

TEST(Pe_cube, net_outline_diagonals_and_polar_envelopes)
{
    const Method m("Cube");
    std::vector<double> values = values_for(6);
    pe_horizon* h = m.info->horizon_pcs(spheroid, values.data());
    ASSERT_NE(h, nullptr);
    // The first entry is the closed outline and the other four are the diagonals, two on each cap.
    ASSERT_EQ(h[0].count, 5);
    ASSERT_EQ(h[0].npoints, 15);
    EXPECT_EQ(h[0].kind, PE_HORIZON_POLYGON);
    // The outline starts at the north-west corner of the belt. Vertex 2, at indices 4 and 5, is
    // then the upper left corner of the north cap, and vertex 14 repeats the start.
    EXPECT_EQ(h[0].points[0], -pi * a);
    EXPECT_EQ(h[0].points[1], pi / 4 * a);
    EXPECT_EQ(h[0].points[28], h[0].points[0]);
    EXPECT_EQ(h[0].points[29], h[0].points[1]);
    // N = 1: the north face spans x from −π/2 to 0 and rises to 3π/4.
    EXPECT_EQ(h[0].points[4], -pi / 2 * a);
    EXPECT_EQ(h[0].points[5], 3 * pi / 4 * a);
    for (int k = 1; k < 5; ++k) {
        EXPECT_EQ(h[k].kind, PE_HORIZON_LINE);
        EXPECT_EQ(h[k].npoints, 2);
    }
    // S = 2: the south face spans x from 0 to π/2.
    EXPECT_EQ(h[3].points[0], 0.0);
    EXPECT_EQ(h[3].points[2], pi / 2 * a);
    EXPECT_EQ(h[3].points[3], -3 * pi / 4 * a);
    pe_horizon_array_free(h);

    std::vector<double> north = values_for(901, 0.5);
    h = m.info->horizon_pcs(spheroid, north.data());
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h[0].count, 3);
    EXPECT_EQ(h[0].kind, PE_HORIZON_ENVELOPE);
    // Option 901 draws a square with sides of π·a, whose left edge is −5π/4 and top edge π. The
    // central meridian of 0.5 moves only the geographic horizon checked next, not this one.
    EXPECT_EQ(h[0].points[0], -5 * pi / 4 * a);
    EXPECT_EQ(h[0].points[3], pi * a);
    pe_horizon_array_free(h);

    h = m.info->horizon_gcs(spheroid, north.data());
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h[0].count, 5);
    EXPECT_EQ(h[0].points[1], 0.0);
    EXPECT_EQ(h[0].points[3], pi / 2);
    EXPECT_NEAR(h[1].points[0], 0.5 - pi / 2, 1e-15);
    EXPECT_EQ(h[1].edges, 2);
    EXPECT_EQ(h[2].edges, 1);
    EXPECT_EQ(h[2].points[3], pi / 2);
    pe_horizon_array_free(h);
}

// Whether (lon, lat) lies inside the ring, by the crossing rule.
bool in_ring(const pe_horizon& ring, double lon, double lat)
{
    bool in = false;
    // j trails i by one and starts at the last vertex, so each pass looks at one edge. The
    // repeated closing vertex adds an edge of no length, which the latitude test skips.
    for (int i = 0, j = ring.npoints - 1; i < ring.npoints; j = i++) {
        const double xi = ring.points[2 * i];
        const double yi = ring.points[2 * i + 1];
        const double xj = ring.points[2 * j];
        const double yj = ring.points[2 * j + 1];
        // One comparison is strict and the other its opposite, so a vertex exactly at the latitude
        // is counted for only one of its edges. It also means yi and yj differ whenever the
        // division is reached.
        if ((yi > lat) != (yj > lat) && lon < (xj - xi) * (lat - yi) / (yj - yi) + xi)
            in = !in;
    }
    return in;
}

// Whether an excluded ring of the horizon covers the point, at any turn.
bool excluded(const pe_horizon* h, double lon, double lat)
{
    for (int k = 0; k < h[0].count; ++k) {
        // Lines enclose no area, so only polygon entries can exclude a point.
        if (h[k].kind != PE_HORIZON_POLYGON)
            continue;
        // The rings may run beyond ±π, up to about ±2π, while the queried longitudes are reduced.
        // The point is therefore tried one turn either way as well.
        for (const double turn : { -2 * pi, 0.0, 2 * pi })
            if (in_ring(h[k], lon + turn, lat))
                return true;
    }
    return false;
}

// The net tears apart along the cuts: points 1e-7 on either side of a cut
// land far apart. The excluded slivers must cover exactly the torn places,
// for every net and central meridian.
TEST(Pe_cube, net_horizons_exclude_exactly_the_cuts)
{
    const Method m("Cube");
    // The gap is smaller than the 2e-7 by which a sliver reaches out on each side of its cut.
    const double gap = 1e-7;
    for (int code = 0; code < 16; ++code) {
        for (const double lon0 : { 0.0, 2.5, -pi }) {
            std::vector<double> values = values_for(code, lon0);
            // Points are projected on the unit sphere so that the tear threshold of 1e-3 is in
            // radians. Neighbours 2e-7 apart stay far below it unless a cut separates them.
            const double one[2] = { 1.0, 0.0 };
            pe_horizon* h = m.info->horizon_gcs(spheroid, values.data());
            ASSERT_NE(h, nullptr);
            // With the code read as 4N + S, these six are the nets whose caps hang two or more
            // faces apart. Code 7, for example, has N = 1 and S = 3. Their cuts need two rings
            // instead of one.
            const bool two = code == 2 || code == 3 || code == 7 || code == 8 || code == 12 || code == 13;
            const int polygons = two ? 2 : 1;
            // The ten further entries are lines: eight cap diagonals and the two edges where the
            // caps are attached.
            ASSERT_EQ(h[0].count, polygons + 10) << code;
            for (int k = 0; k < h[0].count; ++k) {
                const pe_horizon& r = h[k];
                if (k < polygons) {
                    EXPECT_EQ(r.kind, PE_HORIZON_POLYGON);
                    EXPECT_EQ(r.inclusive, 0);
                    EXPECT_EQ(r.points[0], r.points[2 * r.npoints - 2]);
                    EXPECT_EQ(r.points[1], r.points[2 * r.npoints - 1]);
                    // Every vertex lies within 2e-7 of a cut parallel or of
                    // the cut meridian.
                    for (int i = 0; i < r.npoints; ++i) {
                        const double lon = r.points[2 * i];
                        const double lat = r.points[2 * i + 1];
                        EXPECT_LE(std::fabs(lon), 2 * pi + 1e-6);
                        const bool on_parallel = std::fabs(std::fabs(lat) - pi / 4) <= 2e-7 + 1e-15;
                        const bool on_meridian = std::fabs(std::fabs(reduced(lon - lon0)) - pi) <= 2e-7 + 1e-15;
                        EXPECT_TRUE(on_parallel || on_meridian) << code << " " << lon << " " << lat;
                    }
                } else {
                    EXPECT_EQ(r.kind, PE_HORIZON_LINE);
                    EXPECT_EQ(r.npoints, 2);
                }
            }
            // Across the parallels ±π/4 and across the meridian λ0 + π.
            for (int i = 0; i < 720; ++i) {
                // The half step puts the samples at −179.75°, −179.25° and so on. None falls on a
                // multiple of 90° from the central meridian, where an attached edge ends and the
                // answer would hang on rounding.
                const double rel = -pi + (i + 0.5) * pi / 360;
                const double lon = rel + lon0;
                for (const double lat : { pi / 4, -pi / 4 }) {
                    double p[4] = { lon, lat - gap, lon, lat + gap };
                    m.def->forward(one, values.data(), 2, p, nullptr, nullptr);
                    const bool torn = std::hypot(p[2] - p[0], p[3] - p[1]) > 1e-3;
                    EXPECT_EQ(excluded(h, reduced(lon), lat), torn) << code << " " << lon0 << " " << rel;
                }
                // Dividing by 4.5 keeps the latitude within ±40°, inside the belt, so the meridian
                // cut is tested apart from the cuts along ±45°.
                const double lat = rel / 4.5;
                // The two points are neighbours on the globe but fall on opposite ends of the
                // belt, about 2π apart.
                double p[4] = { lon0 + pi - gap, lat, lon0 - pi + gap, lat };
                m.def->forward(one, values.data(), 2, p, nullptr, nullptr);
                const bool torn = std::hypot(p[2] - p[0], p[3] - p[1]) > 1e-3;
                EXPECT_TRUE(torn);
                EXPECT_EQ(excluded(h, reduced(lon0 + pi), lat), torn) << code << " " << lon0 << " " << lat;
                // A point 1e-6 from the cut is already outside the sliver, which shows that no
                // more than the cut itself is taken away.
                EXPECT_FALSE(excluded(h, reduced(lon0 + pi + 1e-6), lat)) << code;
            }
            EXPECT_FALSE(excluded(h, reduced(lon0 + 0.3), pi / 4 + 1e-6)) << code;
            pe_horizon_array_free(h);
        }
    }
}

TEST(Pe_cube, net_lines_follow_the_cap_diagonals_and_the_attached_edges)
{
    const Method m("Cube");
    // N = 2 and S = 1 about λ0 = 1.
    std::vector<double> values = values_for(9, 1.0);
    pe_horizon* h = m.info->horizon_gcs(spheroid, values.data());
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h[0].count, 11);
    for (int j = 0; j < 8; ++j) {
        // Code 9 has its caps on neighbouring faces and so a single ring at index 0. The diagonals
        // therefore start at index 1, four for the north cap and then four for the south.
        const pe_horizon& line = h[1 + j];
        const double m_sign = j < 4 ? 1.0 : -1.0;
        // The diagonals follow the meridians at quarter turns from the central meridian, each from
        // latitude ±45° to the pole. For j = 2 the longitude is 1 + π ≈ 4.142, which is reduced to
        // about −2.142.
        EXPECT_NEAR(line.points[0], reduced(1.0 + (j % 4) * pi / 2), 1e-15);
        EXPECT_EQ(line.points[0], line.points[2]);
        EXPECT_EQ(line.points[1], m_sign * pi / 4);
        EXPECT_EQ(line.points[3], m_sign * pi / 2);
    }
    // The north face hangs over the quadrant [0, π/2] of λ', the south face
    // under [−π/2, 0].
    EXPECT_NEAR(h[9].points[0], 1.0, 1e-15);
    EXPECT_NEAR(h[9].points[2], 1.0 + pi / 2, 1e-15);
    EXPECT_EQ(h[9].points[1], pi / 4);
    EXPECT_EQ(h[9].edges, 1);
    EXPECT_NEAR(h[10].points[0], 1.0 - pi / 2, 1e-15);
    EXPECT_EQ(h[10].points[3], -pi / 4);
    EXPECT_EQ(h[10].edges, 3);
    pe_horizon_array_free(h);
}

TEST(Pe_cube, facets_only_for_code_one_about_the_zero_meridian)
{
    const Method m("Cube");
    std::vector<double> values = values_for(1);
    // The false easting must appear in the plane facets, added after the scaling by a, and it must
    // not stop the facets from being built.
    values[0] = 100.0;
    pe_horizon* gcs = m.info->facets_gcs(spheroid, values.data());
    pe_horizon* pcs = m.info->facets_pcs(spheroid, values.data());
    ASSERT_NE(gcs, nullptr);
    ASSERT_NE(pcs, nullptr);
    // Nine facets are the belt and four triangles on each cap.
    ASSERT_EQ(gcs[0].count, 9);
    ASSERT_EQ(pcs[0].count, 9);
    EXPECT_EQ(gcs[0].edges, 3);
    EXPECT_EQ(gcs[1].edges, 2);
    EXPECT_EQ(gcs[4].edges, 1);
    EXPECT_EQ(pcs[0].npoints, 5);
    EXPECT_EQ(pcs[0].points[0], -pi * a + 100.0);
    for (int k = 1; k < 9; ++k) {
        // On the plane a closed triangle needs 4 points. In longitude and latitude its apex is a
        // pole, which spreads into a whole side, so the ring takes 5.
        EXPECT_EQ(gcs[k].npoints, 5);
        EXPECT_EQ(pcs[k].npoints, 4);
    }
    // The first north triangle has the centre of the face over belt face 0
    // as apex.
    EXPECT_EQ(pcs[1].points[0], -3 * pi / 4 * a + 100.0);
    EXPECT_EQ(pcs[1].points[1], pi / 2 * a);
    pe_horizon_array_free(gcs);
    pe_horizon_array_free(pcs);
    std::vector<double> other = values_for(2);
    // For any other code or a turned central meridian the result is null, and callers have to
    // expect it.
    EXPECT_EQ(m.info->facets_gcs(spheroid, other.data()), nullptr);
    std::vector<double> turned = values_for(1, 0.1);
    EXPECT_EQ(m.info->facets_pcs(spheroid, turned.data()), nullptr);
}

TEST(Pe_cube, properties_and_extent)
{
    const Method m("Cube");
    pe_parameter* list[16] = {};
    EXPECT_EQ(m.info->parameters(list), 4);
    pe_err err {};
    EXPECT_EQ(m.def->valid(list, "Cube", &err), 1);
    // The loop variable is a reference so that the null reaches the list. With a plain copy the
    // next call to valid would read freed parameters.
    for (pe_parameter*& p : list) {
        pe_parameter_free(p);
        p = nullptr;
    }
    EXPECT_EQ(m.def->valid(list, "Cube", &err), 0);

    // One net and one polar option are enough to show that the flags stay the same while the
    // extent changes.
    for (const double option : { 7.0, 901.0 }) {
        Projcs projcs = make("Cube",
            { { "False_Easting", 10 }, { "False_Northing", 0 }, { "Central_Meridian", 30 }, { "Option", option } },
            unit_sphere);
        ASSERT_NE(projcs, nullptr);
        pe_proj_properties* properties = pe_projcs_properties(projcs.get(), 3);
        ASSERT_NE(properties, nullptr);
        EXPECT_EQ(properties->flags, 0x4D66u | 0x2000u);
        EXPECT_DOUBLE_EQ(properties->value, 30.0);
        if (option == 7.0) {
            // The false easting of 10 shifts both x bounds. A net is 2π wide, and its caps raise
            // and lower it to ±3π/4.
            EXPECT_NEAR(properties->xmin, -pi + 10, 1e-12);
            EXPECT_NEAR(properties->xmax, pi + 10, 1e-12);
            EXPECT_NEAR(properties->ymin, -3 * pi / 4, 1e-9);
            EXPECT_NEAR(properties->ymax, 3 * pi / 4, 1e-9);
        } else {
            // The polar square has sides of π and is centred at x = −3π/4 + 10 and y = π/2.
            EXPECT_NEAR(properties->xmin, -5 * pi / 4 + 10, 1e-12);
            EXPECT_NEAR(properties->xmax, -pi / 4 + 10, 1e-12);
            EXPECT_NEAR(properties->ymin, 0.0, 1e-12);
            EXPECT_NEAR(properties->ymax, pi, 1e-12);
        }
        pe_projcs_properties_free(properties);
    }
}

} // namespace pe_cube_test
