// Aitoff, Hammer_Aitoff, Winkel_I, Winkel_II and Winkel_Tripel: the forward
// formulas at their singular places, the closed inverses at the map's edge,
// Winkel_Tripel's graticule table and its Newton inverse, outlines and
// property words.

#include "projection_fixture.h"

#include "projection/lists/pe_lists.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace pe_aitoff_hammer_winkel_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
// A radius of 1 and no eccentricity: x and y come out in radii, so expected values can be written
// as plain multiples of π and √2.
const double unit_spheroid[2] = { 1.0, 0.0 };
// Any e2: the five maps use the sphere of radius a.
const double wgs84_spheroid[2] = { 6378137.0, 0.0066943799901413165 };

TEST(Pe_aitoff_hammer_winkel, poles_are_points_or_lines_of_the_standard_parallel)
{
    struct Case
    {
        const char* name;
        double lat1;
        // Half the length of the pole line. A value of 0 means that the pole is a point, where x
        // must vanish at every longitude.
        double half_pole_line; // on the unit sphere, at λ′ = 180°
    };
    // At the pole cos φ and √(1 - t²) are 0, so Winkel_I and Winkel_II keep only the cos φ1 term:
    // π · cos 40° / 2, about 1.203. In Winkel_Tripel the Aitoff half vanishes as well, leaving π ·
    // cos 50° / 2, about 1.010. At φ1 = 90° the line shrinks to a point.
    const Case cases[] = {
        { "Aitoff", 0, 0 },
        { "Hammer_Aitoff", 0, 0 },
        { "Winkel_I", 40, pi * std::cos(40 * degree) / 2 },
        { "Winkel_II", 40, pi * std::cos(40 * degree) / 2 },
        { "Winkel_I", 90, 0 },
        { "Winkel_Tripel", 50, pi * std::cos(50 * degree) / 2 },
    };
    for (const Case& c : cases) {
        const Method m(c.name);
        std::vector<double> v = values_from_degrees({ 0, 0, 30, c.lat1 });
        // The north pole half a turn from the central meridian 30, the south pole on that
        // meridian, and the centre of the map.
        double p[] = { 30 * degree + pi, pi / 2, 30 * degree, -pi / 2, 30 * degree, 0.0 };
        ASSERT_EQ(m.def->forward(unit_spheroid, v.data(), 3, p, nullptr, nullptr), 3) << c.name;
        // Half a turn away the point may land on either edge of the map, depending on rounding, so
        // only the size of x is compared.
        EXPECT_NEAR(std::fabs(p[0]), c.half_pole_line, 1e-15) << c.name;
        EXPECT_NEAR(p[2], 0.0, 1e-15) << c.name;
        // At the centre α is 0 and α / sin α would be 0/0; exact zeros show that the forward
        // formula treats this place separately.
        EXPECT_EQ(p[4], 0.0) << c.name;
        EXPECT_EQ(p[5], 0.0) << c.name;
        EXPECT_NEAR(p[3], -p[1], 1e-15) << c.name;
    }
}

TEST(Pe_aitoff_hammer_winkel, forward_follows_the_published_formulas)
{
    const double lon = 70 * degree;
    const double lat = -35 * degree;
    const double a = 6378137.0;
    // α is the angular distance from the centre of the map to the point with its longitude halved;
    // Aitoff stretches by α / sin α and then doubles x. Hammer_Aitoff uses d in place of that
    // ratio.
    const double alpha = std::acos(std::cos(lat) * std::cos(lon / 2));
    const double ratio = alpha / std::sin(alpha);
    const double d = std::sqrt(2 / (1 + std::cos(lat) * std::cos(lon / 2)));
    const double t = 2 * lat / pi;
    struct Case
    {
        const char* name;
        double x;
        double y;
    };
    const double c1 = std::cos(20 * degree);
    // Winkel_Tripel is the mean of the Aitoff position and the equirectangular one, (a · lon · c1,
    // a · lat), hence the sum divided by 2 in both coordinates.
    const Case cases[] = {
        { "Aitoff", 2 * a * ratio * std::cos(lat) * std::sin(lon / 2), a * ratio * std::sin(lat) },
        { "Hammer_Aitoff", 2 * a * d * std::cos(lat) * std::sin(lon / 2), a * d * std::sin(lat) },
        { "Winkel_I", a * lon * (std::cos(lat) + c1) / 2, a * lat },
        { "Winkel_II", a * lon * (std::sqrt(1 - t * t) + c1) / 2, a * lat },
        { "Winkel_Tripel", (2 * a * ratio * std::cos(lat) * std::sin(lon / 2) + a * lon * c1) / 2,
            (a * ratio * std::sin(lat) + a * lat) / 2 },
    };
    for (const Case& c : cases) {
        const Method m(c.name);
        std::vector<double> v = values_from_degrees({ 0, 0, -10, 20 });
        // lon is measured from the central meridian -10, so the longitude passed in is 70 - 10 =
        // 60°. A method that ignored the central meridian would miss the expected x.
        double p[] = { lon - 10 * degree, lat };
        ASSERT_EQ(m.def->forward(wgs84_spheroid, v.data(), 1, p, nullptr, nullptr), 1) << c.name;
        EXPECT_NEAR(p[0], c.x, 1e-8) << c.name;
        EXPECT_NEAR(p[1], c.y, 1e-8) << c.name;
    }
}

TEST(Pe_aitoff_hammer_winkel, closed_inverses_reach_the_edge_of_the_map)
{
    std::vector<double> v = values_from_degrees({ 0, 0, 0 });
    // Hammer_Aitoff on the equator: x = 2√2·a is the bounding meridian.
    const Method hammer("Hammer_Aitoff");
    // The right end of the equator, the north pole, and the point (-2, -1). The last lies on the
    // bounding ellipse, as 4/8 + 1/2 = 1, and belongs to latitude -45° on the left edge.
    double h[] = { 2 * std::sqrt(2.0), 0.0, 0.0, std::sqrt(2.0), -2 * std::sqrt(2.0) * std::cos(pi / 4), -1.0 };
    ASSERT_EQ(hammer.def->inverse(unit_spheroid, v.data(), 3, h, nullptr, nullptr), 3);
    // Both signs of π name the same meridian, so the sign is left open here.
    EXPECT_NEAR(std::fabs(h[0]), pi, 1e-15);
    EXPECT_EQ(h[1], 0.0);
    EXPECT_EQ(h[2], 0.0);
    EXPECT_NEAR(h[3], pi / 2, 1e-15);
    EXPECT_NEAR(h[4], -pi, 1e-7);
    EXPECT_NEAR(h[5], -pi / 4, 1e-15);
    // Aitoff on the unit sphere: a quarter turn from the centre is still
    // placed by its direction (the pole, the bounding meridian), and only
    // the centre itself has none.
    const Method aitoff("Aitoff");
    // On the equator Aitoff's x equals the longitude, so π and -π/2 have to come back unchanged.
    // The pole and the point at π both have α = π/2, the largest value on the map.
    double p[] = { 0.0, pi / 2, pi, 0.0, 0.0, 0.0, -pi / 2, 0.0 };
    ASSERT_EQ(aitoff.def->inverse(unit_spheroid, v.data(), 4, p, nullptr, nullptr), 4);
    EXPECT_NEAR(p[1], pi / 2, 1e-15);
    EXPECT_NEAR(p[2], pi, 1e-15);
    EXPECT_EQ(p[3], 0.0);
    EXPECT_EQ(p[4], 0.0);
    EXPECT_EQ(p[5], 0.0);
    EXPECT_NEAR(p[6], -pi / 2, 1e-15);
}

TEST(Pe_aitoff_hammer_winkel, hammer_points_beyond_its_ellipse_are_not_counted)
{
    const Method hammer("Hammer_Aitoff");
    std::vector<double> v = values_from_degrees({ 0, 0, 0 });
    // The map covers x²/8 + y²/2 ≤ 1. The first point gives 1.53 + 1.13 and lies outside; the
    // second gives 0.03 + 0.03 and lies well inside.
    double p[] = { 3.5, 1.5, 0.5, 0.25 };
    // The rejected point keeps its place as a pair of NaN, and the conversion goes on to the next
    // one; only the count tells that something was lost.
    EXPECT_EQ(hammer.def->inverse(unit_spheroid, v.data(), 2, p, nullptr, nullptr), 1);
    EXPECT_TRUE(std::isnan(p[0]) && std::isnan(p[1]));
    EXPECT_TRUE(std::isfinite(p[2]) && std::isfinite(p[3]));
}

TEST(Pe_aitoff_hammer_winkel, forward_then_inverse_returns_the_points)
{
    struct Case
    {
        const char* name;
        double lat1;
    };
    // Winkel_Tripel runs with parallels of either sign and with 0, because φ1 enters through its
    // cosine and its inverse has to converge for each of them.
    const Case cases[] = { { "Aitoff", 0 }, { "Hammer_Aitoff", 0 }, { "Winkel_I", 25 }, { "Winkel_II", -10 },
        { "Winkel_Tripel", 50.467 }, { "Winkel_Tripel", 0 }, { "Winkel_Tripel", -30 } };
    for (const Case& c : cases) {
        Projcs projcs = make(c.name,
            { { "False_Easting", 100 }, { "False_Northing", -200 }, { "Central_Meridian", 35 },
                { "Standard_Parallel_1", c.lat1 } },
            sphere);
        ASSERT_NE(projcs, nullptr) << c.name;
        // The longitudes span 35 ± 179.9, just short of the edges, so no point can come back a
        // full turn away. The latitudes stop short of the poles, where Aitoff and Hammer_Aitoff
        // lose the longitude.
        expect_round_trip(projcs.get(), random_points(106, 400, -144.9, 214.9, -89.5, 89.5), 2e-9, 2e-9, c.name);
    }
}

TEST(Pe_aitoff_hammer_winkel, winkel_tripel_near_a_polar_parallel_gives_a_true_inverse_or_none)
{
    // With φ1 near a pole the map folds over near its bounding meridians and
    // the alternating solutions may settle on a root of the wrong equations:
    // such points are not counted, and every point counted projects back
    // onto its input. At φ1 = 90° the passes run to convergence rather than
    // stopping at the table's start.
    for (double lat1 : { 70.0, 85.0, 90.0 }) {
        const Method m("Winkel_Tripel");
        std::vector<double> v = values_from_degrees({ 0, 0, 0, lat1 });
        // A fixed seed gives the same 400 points on each run and for each parallel, so the index
        // in a failure message can be traced.
        std::mt19937 random(1061);
        std::uniform_real_distribution<double> lon(-179.9, 179.9);
        std::uniform_real_distribution<double> lat(-89.9, 89.9);
        std::vector<double> projected;
        for (int i = 0; i < 400; ++i) {
            projected.push_back(lon(random) * degree);
            projected.push_back(lat(random) * degree);
        }
        const int n = static_cast<int>(projected.size() / 2);
        ASSERT_EQ(m.def->forward(unit_spheroid, v.data(), n, projected.data(), nullptr, nullptr), n);
        // The inverse overwrites its input, and the projected positions are still needed as the
        // reference for the comparison below.
        std::vector<double> points = projected;
        const int converted = m.def->inverse(unit_spheroid, v.data(), n, points.data(), nullptr, nullptr);
        // Projecting the mixed array again has to count just the points that were inverted: the
        // NaN pairs stay NaN and do not add to the result.
        ASSERT_EQ(m.def->forward(unit_spheroid, v.data(), n, points.data(), nullptr, nullptr), converted);
        int finite = 0;
        for (int i = 0; i < n; ++i) {
            if (std::isnan(points[2 * i]) && std::isnan(points[2 * i + 1]))
                continue;
            ++finite;
            EXPECT_NEAR(points[2 * i], projected[2 * i], 1e-9) << lat1 << " " << i;
            EXPECT_NEAR(points[2 * i + 1], projected[2 * i + 1], 1e-9) << lat1 << " " << i;
        }
        // The returned count has to agree with the points that really hold numbers, so a caller
        // can rely on it to detect losses.
        EXPECT_EQ(converted, finite) << lat1;
        // More than 300 of the 400 points have to be inverted; without this bound an inverse that
        // rejected everything would pass.
        EXPECT_GT(finite, n * 3 / 4) << lat1;
    }
}

TEST(Pe_aitoff_hammer_winkel, winkel_tripel_table_holds_the_first_quadrant_with_sentinels)
{
    const Method m("Winkel_Tripel");
    std::vector<double> v = values_from_degrees({ 0, 0, 60, 40 });
    const double spheroid[2] = { 2.0, 0.0 }; // a/2 = 1: table units are 1e-5 of x and y
    pe_coef_block* block = pe_coef_block_new();
    ASSERT_EQ(m.def->constants(block, spheroid, v.data()), 2);
    // The first block array holds two leading integers and then the table: 11 rows of 11 pairs,
    // which makes 2 + 2 · 121 = 244, the number found in its first element.
    const int* ints = static_cast<int*>(block->first);
    const double* d = static_cast<double*>(block->third);
    ASSERT_EQ(ints[0], 244);
    EXPECT_EQ(ints[1], 2);
    EXPECT_DOUBLE_EQ(d[0], std::cos(40 * degree));
    EXPECT_EQ(d[1], 1.0);
    // Row r is latitude 10r degrees and column c is 20c degrees from the central meridian, stored
    // row by row as x, y pairs. Row 1, column 2 has its x at 2 + 2 · 13 = 28 and its y at 29.
    auto x = [&](int r, int c) { return ints[2 + 2 * (11 * r + c)]; };
    auto y = [&](int r, int c) { return ints[3 + 2 * (11 * r + c)]; };
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            // Longitudes start at the central meridian 60, so column 9 is the bounding meridian,
            // 180° away.
            double p[] = { (60 + 20 * c) * degree, 10 * r * degree };
            ASSERT_EQ(m.def->forward(spheroid, v.data(), 1, p, nullptr, nullptr), 1);
            // Adding 0.5 before the cast rounds to the nearest unit, which works because the
            // absolute value is never negative. The absolute value also covers column 9, where x
            // may come out on the left edge.
            EXPECT_EQ(x(r, c), static_cast<int>(std::fabs(p[0]) * 100000 + 0.5)) << r << " " << c;
            EXPECT_EQ(y(r, c), static_cast<int>(std::fabs(p[1]) * 100000 + 0.5)) << r << " " << c;
        }
        // The eleventh column lies 1/36 beyond the edge, in integer division. On the equator x(0,
        // 9) is 554819, so the extra entry is 554819 + 15411 = 570230.
        EXPECT_EQ(x(r, 10), x(r, 9) + x(r, 9) / 36) << r;
        EXPECT_EQ(y(r, 10), y(r, 9)) << r;
    }
    // The eleventh row repeats the pole's x values and raises y by one unit, so y still increases
    // strictly past the last real latitude.
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(x(10, c), x(9, c)) << c;
        EXPECT_EQ(y(10, c), y(9, c) + 1) << c;
    }
    // The corner joins both rules: x comes from the extended pole row, y from the raised row.
    EXPECT_EQ(x(10, 10), x(9, 10));
    EXPECT_EQ(y(10, 10), y(10, 9));
    pe_coef_block_free(block);
}

TEST(Pe_aitoff_hammer_winkel, winkel_tripel_inverse_at_the_centre_edges_and_beyond)
{
    const Method m("Winkel_Tripel");
    std::vector<double> v = values_from_degrees({ 0, 0, 0, 50.467 });
    // The edges are projected first, so the inverse gets the exact positions of the bounding
    // meridian and not a rounded decimal.
    double edge[] = { pi, 0.0, -pi, 0.0 };
    ASSERT_EQ(m.def->forward(unit_spheroid, v.data(), 2, edge, nullptr, nullptr), 2);
    // The centre; the right edge of a map about Greenwich comes back as
    // +180°; a point beyond the outline lowers the count.
    double p[] = { 0.0, 0.0, edge[0], edge[1], edge[2], edge[3], 3.0, 1.5 };
    ASSERT_EQ(m.def->inverse(unit_spheroid, v.data(), 4, p, nullptr, nullptr), 3);
    EXPECT_EQ(p[0], 0.0);
    EXPECT_EQ(p[1], 0.0);
    EXPECT_NEAR(p[2], pi, 1e-12);
    EXPECT_NEAR(p[3], 0.0, 1e-12);
    EXPECT_NEAR(p[4], -pi, 1e-12);
    EXPECT_TRUE(std::isnan(p[6]) && std::isnan(p[7]));
    // With the block's table, the same.
    pe_coef_block* block = pe_coef_block_new();
    // The earlier calls passed null arrays. With the arrays made by constants the inverse has to
    // give the same answers, including the rejection of the second point.
    ASSERT_EQ(m.def->constants(block, unit_spheroid, v.data()), 2);
    double q[] = { edge[0], edge[1], 3.0, 1.5 };
    EXPECT_EQ(m.def->inverse(
                  unit_spheroid, v.data(), 2, q, static_cast<int*>(block->first), static_cast<double*>(block->third)),
        1);
    EXPECT_NEAR(q[0], pi, 1e-12);
    pe_coef_block_free(block);
    // Off Greenwich the edge is reduced like any other longitude.
    std::vector<double> off = values_from_degrees({ 0, 0, 30, 50.467 });
    double r[] = { 30 * degree + pi, 45 * degree };
    ASSERT_EQ(m.def->forward(unit_spheroid, off.data(), 1, r, nullptr, nullptr), 1);
    ASSERT_EQ(m.def->inverse(unit_spheroid, off.data(), 1, r, nullptr, nullptr), 1);
    // 30 + 180 = 210° comes back as 210 - 360 = -150°, whose size is 180 - 30.
    EXPECT_NEAR(std::fabs(r[0]), pi - 30 * degree, 1e-9);
    EXPECT_NEAR(r[1], 45 * degree, 1e-11);
}

TEST(Pe_aitoff_hammer_winkel, outlines_properties_and_extents)
{
    struct Case
    {
        const char* name;
        double lat1;
        int points;
        unsigned flags;
    };
    // At φ1 = ±90° cos φ1 is 0 and Winkel_Tripel's poles become points: its flag word then equals
    // that of Aitoff and Hammer_Aitoff, though its outline keeps 1467 points.
    const Case cases[] = { { "Aitoff", 0, 1465, 0x1655 }, { "Hammer_Aitoff", 0, 1465, 0x1655 },
        { "Winkel_I", 20, 1467, 0x1e99 }, { "Winkel_II", 20, 1467, 0x1e99 }, { "Winkel_Tripel", 20, 1467, 0x1e99 },
        { "Winkel_Tripel", 90, 1467, 0x1655 }, { "Winkel_Tripel", -90, 1467, 0x1655 } };
    for (const Case& c : cases) {
        const Method m(c.name);
        std::vector<double> v = values_from_degrees({ 0, 0, 100, c.lat1 });
        pe_horizon* h = m.info->horizon_pcs(unit_spheroid, v.data());
        ASSERT_NE(h, nullptr) << c.name;
        ASSERT_EQ(h[0].npoints, c.points) << c.name;
        EXPECT_EQ(v[2], 0.0) << c.name << ": the outline is drawn about meridian 0";
        const double* first = h[0].points;
        const double* last = h[0].points + 2 * (c.points - 1);
        // The ring is closed by an exact copy of its first point, so equality is tested without a
        // tolerance.
        EXPECT_EQ(first[0], last[0]) << c.name;
        EXPECT_EQ(first[1], last[1]) << c.name;
        for (int i = 0; i < c.points; ++i)
            ASSERT_TRUE(std::isfinite(h[0].points[2 * i]) && std::isfinite(h[0].points[2 * i + 1])) << c.name;
        pe_horizon_array_free(h);
        pe_proj_properties record {};
        // Drawing the outline has set the central meridian in v to 0, so the values are built
        // again; otherwise the property value below would not be 100.
        v = values_from_degrees({ 0, 0, 100, c.lat1 });
        ASSERT_EQ(m.info->properties(&record, nullptr, unit_spheroid, degree, v.data()), 0) << c.name;
        EXPECT_EQ(record.flags, c.flags) << c.name;
        EXPECT_NEAR(record.value, 100.0, 1e-12) << c.name;
    }
    // The pseudocylindrical extent: Aitoff's equator is 2πa wide, its
    // central meridian πa tall.
    Projcs aitoff
        = make("Aitoff", { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 45 } }, sphere);
    ASSERT_NE(aitoff, nullptr);
    double min[2];
    double max[2];
    // With no false offsets the extent is symmetric about 0, and the central meridian 45 does not
    // shift it: the left edge is at -π · 6371000 and the top at half that size.
    ASSERT_EQ(Method("Aitoff").info->extent(aitoff.get(), min, max), 1);
    EXPECT_NEAR(min[0], -pi * 6371000.0, 1e-6);
    EXPECT_NEAR(max[1], pi / 2 * 6371000.0, 1e-6);
}

} // namespace pe_aitoff_hammer_winkel_test
