/*
 * Checks how the longitudes of lines and polygons are brought into one turn around a central
 * longitude. Small inputs built straight from vertex lists go through
 * normalize_geographic_multipath, and the results are read back as flat x lists, path counts,
 * areas, lengths and envelopes. Mode 0 is expected to keep a shape whole even where it runs past
 * the range, while the other modes tried here fold it at the seam and cut it to the range. The
 * expected numbers are plain degree values that can be worked out by hand.
 */
#include "geometry/projecting/helpers/normalize_geographic_multipath.h"

#include "common/errors/Exception.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/support/simple_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace normalize_geographic_multipath_test {

using namespace Vexa_runtimecore::Geometry;
using Testing::envelope_of;
using Testing::wgs84;

// Radians in one degree, the scale that turns the degree inputs below into coordinates of the
// radian reference.
constexpr double degree = 3.141592653589793 / 180;

// With a unit factor of 1.0 a coordinate is the angle in radians, so a full turn is 2 pi and not
// 360. A turn length fixed in degrees would fail with this reference.
std::shared_ptr<Spatial_reference> wgs84_in_radians()
{
    return Spatial_reference::create_from_wkt(
        "GEOGCS[\"GCS_WGS_1984_Radians\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
        "PRIMEM[\"Greenwich\",0.0],UNIT[\"Radian\",1.0]]");
}

template <typename Multipath>
std::shared_ptr<Multipath> path(const std::vector<Point_2D>& points)
{
    auto result = std::make_shared<Multipath>();
    static_cast<Multi_path_impl&>(*result->get_impl()).insert_path(-1, points.data(), 0, int(points.size()), true);
    return result;
}

void add_ring(Polygon& polygon, const std::vector<Point_2D>& points)
{
    // The index -1 appends, so rings keep the order of the calls. The first point is not repeated
    // at the end: a ring of four corners stores four vertices, and vertex 4 of the polygon is the
    // first of its second ring.
    static_cast<Multi_path_impl&>(*polygon.get_impl()).insert_path(-1, points.data(), 0, int(points.size()), true);
}

// Flattens the paths into one list, so breaks between paths cannot be seen here and have to be
// checked with path_count. The cast is unchecked: the geometry must be a line or a polygon.
std::vector<double> xs(const Geometry& geometry)
{
    const auto& multipath = static_cast<const Multi_path&>(geometry);
    std::vector<double> result;
    for (int i = 0; i < multipath.get_point_count(); ++i)
        result.push_back(multipath.get_xy(i).x);
    return result;
}

int path_count(const Geometry& geometry)
{
    return static_cast<const Multi_path&>(geometry).get_path_count();
}

TEST(Normalize_geographic_multipath, a_line_over_the_seam_stays_whole_in_mode_0_and_is_folded_otherwise)
{
    struct Case
    {
        std::shared_ptr<Spatial_reference> sr;
        double u; // units per degree
    };
    for (const Case& c : { Case { wgs84(), 1.0 }, Case { wgs84_in_radians(), degree } }) {
        // Made continuous, -170 becomes 190 and -160 becomes 200, since the step from 170 takes
        // the short way over the seam.
        auto line = path<Polyline>({ { 170 * c.u, 0 }, { -170 * c.u, 5 * c.u }, { -160 * c.u, 10 * c.u } });
        auto whole = normalize_geographic_multipath(line, c.sr, 0, 0, 0);
        ASSERT_NE(whole, line) << "a copy";
        EXPECT_EQ(path_count(*whole), 1);
        const std::vector<double> x = xs(*whole);
        ASSERT_EQ(x.size(), 3u);
        EXPECT_NEAR(x[1], 190 * c.u, 1e-12);
        EXPECT_NEAR(x[2], 200 * c.u, 1e-12);
        EXPECT_EQ(xs(*line)[1], -170 * c.u) << "the input is left alone";

        auto folded = normalize_geographic_multipath(line, c.sr, 1, 0, 0);
        EXPECT_EQ(path_count(*folded), 2);
        EXPECT_GE(envelope_of(*folded).xmin, -180 * c.u);
        EXPECT_LE(envelope_of(*folded).xmax, 180 * c.u);
        // Folding cuts at 180 and moves the rest back one turn. The gap between the two paths is
        // not a segment, so the planar length must not change.
        EXPECT_NEAR(folded->calculate_length_2D(), whole->calculate_length_2D(), 1e-9);
    }
}

TEST(Normalize_geographic_multipath, paths_move_by_whole_turns_to_start_in_the_range)
{
    struct Case
    {
        double x0, x1, central, expected_x0;
    };
    // k = ceil((central - 180 - smallest x) / 360) turns.
    const Case cases[] = {
        { 400, 420, 0, 40 },
        { -500, -490, 0, -140 },
        { -180, -170, 0, -180 },
        { 170, 175, 0, 170 },
        { 100, 110, 150, 100 },
        { -100, -90, 150, 260 },
    };
    // 400 around 0 gives ceil(-580 / 360) = -1 turn and so 40. -180 sits on the lower bound, gives
    // 0 turns and stays. Around 150 the range starts at -30, so -100 gives ceil(70 / 360) = 1 turn
    // and so 260.
    for (const Case& c : cases) {
        auto line = path<Polyline>({ { c.x0, 0 }, { c.x1, 1 } });
        auto moved = normalize_geographic_multipath(line, wgs84(), 0, c.central, 0);
        EXPECT_EQ(xs(*moved)[0], c.expected_x0) << c.x0 << " around " << c.central;
        EXPECT_EQ(xs(*moved)[1] - xs(*moved)[0], c.x1 - c.x0);
    }
}

TEST(Normalize_geographic_multipath, rings_along_and_around_the_pole_keep_their_shape)
{
    // Up the seam, along the pole line and down again, closed along 80
    // degrees: one jump in the walk, matched by the closing edge.
    auto cap = path<Polygon>({ { -180, 80 }, { -180, 90 }, { 180, 90 }, { 180, 80 } });
    auto kept = normalize_geographic_multipath(cap, wgs84(), 0, 0, 0);
    EXPECT_EQ(xs(*kept), xs(*cap));
    EXPECT_EQ(kept->calculate_area_2D(), cap->calculate_area_2D());

    // Round the pole along 80 degrees, as an inverse projection gives it:
    // one ring, made continuous.
    auto round = path<Polygon>({ { 0, 80 }, { 90, 80 }, { 180, 80 }, { -90, 80 } });
    auto continuous = normalize_geographic_multipath(round, wgs84(), 0, 0, 0);
    EXPECT_EQ(path_count(*continuous), 1);
    // The step from 180 to -90 is read as 270. The closing edge still runs from 270 back to 0,
    // because a ring round the pole ends its walk a full turn away from its start.
    EXPECT_EQ(xs(*continuous), (std::vector<double> { 0, 90, 180, 270 }));
}

TEST(Normalize_geographic_multipath, a_polygon_over_the_seam_is_folded_and_cut_to_the_range)
{
    auto across = path<Polygon>({ { 170, -10 }, { 170, 10 }, { -170, 10 }, { -170, -10 } });
    auto whole = normalize_geographic_multipath(across, wgs84(), 0, 0, 0);
    EXPECT_TRUE(envelope_of(*whole).equals(Envelope_2D(170, -10, 190, 10)));
    EXPECT_EQ(whole->calculate_area_2D(), 400);
    for (int mode : { 1, 2, 3 }) {
        // The pieces are 170 to 180 and -180 to -170, each 10 by 20 degrees, which keeps the area
        // of 400. They touch both ends of the range, so the envelope spans 360 degrees although
        // the polygon is 20 wide.
        auto folded = normalize_geographic_multipath(across, wgs84(), mode, 0, 0);
        ASSERT_EQ(folded->get_type(), Geometry_type::Polygon);
        EXPECT_NEAR(folded->calculate_area_2D(), 400, 1e-9) << mode;
        EXPECT_TRUE(envelope_of(*folded).equals(Envelope_2D(-180, -10, 180, 10))) << mode;
        EXPECT_EQ(path_count(*folded), 2) << mode;
    }
    auto beyond_pole = path<Polygon>({ { 10, 80 }, { 10, 95 }, { 20, 95 }, { 20, 80 } });
    EXPECT_EQ(envelope_of(*normalize_geographic_multipath(beyond_pole, wgs84(), 1, 0, 0)).ymax, 90)
        << "the range's box cuts latitudes too";
}

TEST(Normalize_geographic_multipath, holes_go_back_into_their_exteriors_in_mode_0)
{
    // The exterior runs from 170 to 190 degrees; its hole was unprojected at
    // -178 (182 degrees) and stays there after the whole-turn shift.
    auto input = std::make_shared<Polygon>();
    add_ring(*input, { { 170, -10 }, { 170, 10 }, { -170, 10 }, { -170, -10 } });
    add_ring(*input, { { -178, -1 }, { -176, -1 }, { -176, 1 }, { -178, 1 } });
    // A second exterior far away with its own hole in place.
    add_ring(*input, { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } });
    add_ring(*input, { { 2, 2 }, { 4, 2 }, { 4, 4 }, { 2, 4 } });
    auto normalized = normalize_geographic_multipath(input, wgs84(), 0, 0, 0);
    ASSERT_EQ(path_count(*normalized), 4);
    // With four vertices to a ring, index 4 starts the first hole and index 12 the second. Taken
    // alone, the first hole begins at -178, which is in the range and needs no turn; its exterior
    // is what calls for 182.
    const std::vector<double> x = xs(*normalized);
    EXPECT_EQ(x[4], 182) << "moved one turn east into the exterior";
    EXPECT_EQ(x[12], 2) << "already inside";
    // Exteriors are wound clockwise and count as positive, holes the other way and subtract, which
    // gives 492. A hole with its winding lost would add instead.
    EXPECT_EQ(normalized->calculate_area_2D(), 400 - 4 + 100 - 4);
    const auto& result = static_cast<const Polygon&>(*normalized);
    EXPECT_EQ(is_point_in_polygon(result, Point_2D(183, 0), 0), 0);
    EXPECT_EQ(is_point_in_polygon(result, Point_2D(175, 0), 0), 1);

    // A hole that lies in no turn of its exterior is put back and the
    // polygon simplified: it then stands as a ring of its own.
    auto stray = std::make_shared<Polygon>();
    add_ring(*stray, { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } });
    add_ring(*stray, { { 20, 20 }, { 22, 20 }, { 22, 22 }, { 20, 22 } });
    auto simplified = normalize_geographic_multipath(stray, wgs84(), 0, 0, 0);
    EXPECT_TRUE(envelope_of(*simplified).equals(Envelope_2D(0, 0, 22, 22)));
    EXPECT_EQ(is_point_in_polygon(static_cast<const Polygon&>(*simplified), Point_2D(5, 5), 0), 1);
}

TEST(Normalize_geographic_multipath, other_types_are_refused)
{
    auto point = std::make_shared<Point>(10, 10);
    try {
        normalize_geographic_multipath(point, wgs84(), 0, 0, 0);
        FAIL() << "no exception";
    } catch (const Vexa_runtimecore::Common::Exception& e) {
        EXPECT_EQ(e.code(), 3);
    }
    auto empty = std::make_shared<Polyline>();
    // An empty input comes back as the same object and not as a copy, even in a folding mode.
    EXPECT_EQ(normalize_geographic_multipath(empty, wgs84(), 1, 0, 0), empty);
}

} // namespace normalize_geographic_multipath_test
