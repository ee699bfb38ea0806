// Fuller's regions and facets: the slivers along the cuts of the whole net,
// the ring of a single code, and the pieces on the sphere and in the net.

#include "projection_fixture.h"

#include "projection/curves/geodesic.h"
#include "projection/lists/pe_lists.h"
#include "projection/projecting/pe_horizon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pe_fuller_region_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
// A sphere of radius a: the second value, the squared eccentricity, is 0, so the spherical
// trigonometry below can be compared with the rings in metres.
const double spheroid[2] = { a, 0.0 };

const Method fuller("Fuller");

using Slot = pe_horizon* (*)(const double* spheroid, double* values);

// Calls a slot of the method's table with 16 values that are 0 except the option in values[15].
// The values vector ends with the call, while the returned array passes to the caller, which frees
// it with pe_horizon_array_free.
pe_horizon* call(Slot slot, double option)
{
    std::vector<double> values(16, 0.0);
    values[15] = option;
    return slot(spheroid, values.data());
}

// Great-circle distance in metres between two points given in radians; flattening 0 keeps it on
// the same sphere as the slots, and the other two results are not asked for.
double distance(double lon1, double lat1, double lon2, double lat2)
{
    double d = 0.0;
    Vexa_runtimecore::Geometry::geodesic_inverse(a, 0.0, lon1, lat1, lon2, lat2, &d, nullptr, nullptr);
    return d;
}

// Compares the first and last pair exactly, so a ring has to repeat its first point bit for bit.
// It reads points[0], so npoints must be at least 1.
bool closed(const pe_horizon& r)
{
    return r.points[0] == r.points[2 * r.npoints - 2] && r.points[1] == r.points[2 * r.npoints - 1];
}

TEST(Pe_fuller_region, whole_net_excludes_a_sliver_fifty_metres_round_each_cut)
{
    pe_horizon* h = call(fuller.info->horizon_gcs, 0);
    ASSERT_NE(h, nullptr);
    // Stops the test on a wrong count, because the loop below indexes h, ends and edges up to 12.
    ASSERT_EQ(h[0].count, 13);
    // Cut ends as the icosahedron's points give them (vertex 1 to 2, ...).
    const double ends[13][4] = {
        { -0.09154933611831, 0.04015796681551356, 0.6374205915920295, -0.8744658343327059 },
        { -0.09154933611831, 0.04015796681551356, -1.17168013348672, 0.413955888742599 },
        { 0.6374205915920295, -0.8744658343327059, 2.363005911721598, -0.8754529085432856 },
        { 3.050043317471483, -0.04015796681551367, 2.408163135023824, 0.07906611869194431 },
        { -2.957701290811588, -1.129228026040331, 3.050043317471483, -0.04015796681551367 },
        { -2.957701290811588, -1.129228026040331, 2.363005911721598, -0.8754529085432856 },
        { -0.09154933611831, 0.04015796681551356, -1.007054978400728, -0.6824237375297829 },
        { 0.6374205915920295, -0.8744658343327059, 1.015043447221943, 0.1823405689792388 },
        { 0.6374205915920295, -0.8744658343327059, 1.969912520103073, -0.4139558887425988 },
        { -1.17168013348672, 0.413955888742599, 0.1838913627782051, 1.129228026040331 },
        { -2.957701290811588, -1.129228026040331, -2.126549206367851, -0.1823405689792385 },
        { 2.408163135023824, 0.07906611869194431, 2.134537675189065, 0.6824237375297829 },
        { 3.050043317471483, -0.04015796681551367, -2.504172061997763, 0.8744658343327061 },
    };
    // Expected edges values in the order of the rows of ends.
    const int edges[13] = { 3, 2, 1, 1, 1, 1, 2, 1, 1, 3, 1, 1, 1 };
    for (int k = 0; k < 13; ++k) {
        const pe_horizon& r = h[k];
        EXPECT_EQ(r.kind, PE_HORIZON_POLYGON);
        EXPECT_EQ(r.inclusive, 0);
        EXPECT_EQ(r.edges, edges[k]) << k;
        // The counts follow from the index ranges used below: a cap of 13 points, 258 along one
        // side, the far end, 258 along the other side and the closing point. With a 13-point cap
        // at q this is 13 + 258 + 13 + 258 + 1 = 543; with q as a single point it is 531.
        ASSERT_EQ(r.npoints, k < 6 ? 543 : 531) << k;
        EXPECT_TRUE(closed(r)) << k;
        // These four rings are given in 0..2π instead of −π..π. For k = 4, 5 and 12 the two ends
        // lie on opposite sides of the antimeridian, so signed longitudes would jump by a turn
        // along the ring.
        const bool east_only = k == 4 || k == 5 || k == 10 || k == 12;
        for (int i = 0; i < r.npoints; ++i) {
            const double lon = r.points[2 * i];
            const double lat = r.points[2 * i + 1];
            EXPECT_TRUE(east_only ? lon >= 0.0 && lon <= 2 * pi : lon >= -pi && lon <= pi) << k << " " << i;
            // Caps 50 m round p (and round q for the first six), sides 50 m
            // across the arc, or q itself.
            const double to_p = distance(ends[k][0], ends[k][1], lon, lat);
            const double to_q = distance(ends[k][2], ends[k][3], lon, lat);
            const double length = distance(ends[k][0], ends[k][1], ends[k][2], ends[k][3]);
            // Angle at p between the arc to q and the arc to the ring point, from the spherical
            // law of cosines with sides to_p, to_q and length. The fmin keeps a cosine that
            // rounding pushed above 1 from turning acos into NaN.
            const double angle_at_p = std::acos(std::fmin(1.0,
                (std::cos(to_q / a) - std::cos(to_p / a) * std::cos(length / a))
                    / (std::sin(to_p / a) * std::sin(length / a))));
            // The sine rule in the right-angled triangle with hypotenuse to_p gives the distance
            // from the great circle through p and q. It says nothing about where along the arc the
            // point lies, hence the separate measures for the two ends.
            const double across = a * std::asin(std::sin(to_p / a) * std::sin(angle_at_p));
            const int end_cap = k < 6 ? 13 : 1;
            double expected = 50.0;
            double measured = across;
            // Indices 0 to 12 are the cap round p, and the last index repeats point 0, so both are
            // measured from p.
            if (i < 13 || i == r.npoints - 1)
                measured = to_p;
            else if (i >= 271 && i < 271 + end_cap) {
                measured = to_q;
                // From k = 6 on, index 271 is q itself, so the expected distance there is 0.
                expected = k < 6 ? 50.0 : 0.0;
            }
            EXPECT_NEAR(measured, expected, 1e-2) << k << " " << i;
        }
    }
    pe_horizon_array_free(h);
}

TEST(Pe_fuller_region, a_code_shows_its_face_as_one_continuous_ring)
{
    struct Case
    {
        double option;
        int size;
        double pole;
    };
    // A pole of 0 stands for a face whose ring touches no pole. For these rows the comparison
    // below is made with latitude 0, so it relies on no two successive points lying exactly on the
    // equator.
    const Case cases[] = {
        { 117, 1037, 0 },
        { 5, 778, 0 },
        { 10, 781, pi / 2 },
        { 15, 781, -pi / 2 },
        { 206, 778, 0 },
        { 19, 778, 0 },
    };
    for (const Case& c : cases) {
        pe_horizon* h = call(fuller.info->horizon_gcs, c.option);
        ASSERT_NE(h, nullptr) << c.option;
        ASSERT_EQ(h[0].count, 1);
        const pe_horizon& r = h[0];
        EXPECT_EQ(r.inclusive, 1);
        EXPECT_EQ(r.npoints, c.size) << c.option;
        EXPECT_TRUE(closed(r)) << c.option;
        bool on_pole = false;
        for (int i = 1; i < r.npoints; ++i) {
            // True for a step whose two ends both have exactly the pole's latitude. Such a step
            // may cover any span of longitude without moving on the globe, so it is exempt from
            // the continuity check.
            const bool along_pole = r.points[2 * i + 1] == c.pole && r.points[2 * i - 1] == c.pole;
            on_pole = on_pole || along_pole;
            // Neighbours are never a turn of longitude apart, but along the
            // pole line.
            if (!along_pole) {
                EXPECT_LT(std::fabs(r.points[2 * i] - r.points[2 * i - 2]), 0.1) << c.option << " " << i;
            }
        }
        // Checks both directions: the rings of codes 10 and 15 must contain a run along their
        // pole, and the others must not.
        EXPECT_EQ(on_pole, c.pole != 0) << c.option;
        pe_horizon_array_free(h);
    }
}

TEST(Pe_fuller_region, facets_split_at_the_antimeridian_and_land_on_their_pieces)
{
    struct Case
    {
        double option;
        int records;
    };
    // Each row pairs an option with the number of records expected from both facet slots.
    const Case cases[] = { { 0, 29 }, { 1, 1 }, { 6, 2 }, { 10, 2 }, { 15, 2 }, { 16, 2 }, { 17, 1 }, { 18, 2 },
        { 19, 2 }, { 20, 2 }, { 106, 2 }, { 206, 1 }, { 117, 1 }, { 217, 1 }, { 12, 1 } };
    for (const Case& c : cases) {
        pe_horizon* gcs = call(fuller.info->facets_gcs, c.option);
        pe_horizon* pcs = call(fuller.info->facets_pcs, c.option);
        ASSERT_NE(gcs, nullptr);
        ASSERT_NE(pcs, nullptr);
        EXPECT_EQ(gcs[0].count, c.records) << c.option;
        // The two arrays are read in parallel, point i of record k being the same point in both,
        // so unequal counts have to end the test before the loop.
        ASSERT_EQ(pcs[0].count, gcs[0].count) << c.option;
        for (int k = 0; k < gcs[0].count; ++k) {
            ASSERT_EQ(gcs[k].npoints, pcs[k].npoints);
            EXPECT_TRUE(closed(gcs[k]));
            EXPECT_EQ(gcs[k].inclusive, 1);
            // Back from the net (whole) to the point it came from.
            std::vector<double> back(pcs[k].points, pcs[k].points + 2 * pcs[k].npoints);
            std::vector<double> values(16, 0.0);
            values[15] = c.option;
            // The inverse overwrites its input, which is why back is a copy of the projected
            // points and the record itself stays as it was.
            const int n = pcs[k].npoints;
            // Under a single code a corner of the face may be drawn on its
            // neighbour (it is no nearer to the forced face within the
            // tolerance), which the code then hides.
            const int corners = c.option != 0 ? 2 : 0;
            // The inverse returns how many points it converted. With the whole net this must be n;
            // under a single code up to two points may be missing.
            EXPECT_GE(fuller.def->inverse(spheroid, values.data(), n, back.data(), nullptr, nullptr), n - corners)
                << c.option << " " << k;
            for (int i = 0; i < n; ++i) {
                const double lon = gcs[k].points[2 * i];
                const double lat = gcs[k].points[2 * i + 1];
                ASSERT_GE(lon, -pi);
                ASSERT_LE(lon, pi);
                // Skips points within 1e-9 of a pole, and a NaN at the first or last point under a
                // single code. A NaN elsewhere in a record is not excused here and goes on to the
                // distance check.
                if (std::fabs(lat) > pi / 2 - 1e-9
                    || (corners != 0 && (i == 0 || i == n - 1) && std::isnan(back[2 * i])))
                    continue;
                // The limit is one millimetre on the sphere, measured as a distance, so longitudes
                // π and −π count as the same place.
                EXPECT_LT(distance(lon, lat, back[2 * i], back[2 * i + 1]), 1e-3)
                    << c.option << " " << k << " " << i << " " << lon << " " << lat << " " << back[2 * i] << " "
                    << back[2 * i + 1];
            }
        }
        pe_horizon_array_free(gcs);
        pe_horizon_array_free(pcs);
    }
}

} // namespace pe_fuller_region_test
