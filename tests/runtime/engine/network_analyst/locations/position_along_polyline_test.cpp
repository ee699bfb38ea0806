// Positions and compass directions along a feature where a point's nearest
// coordinate lies, and the bearing filter the first stop uses.

#include "network_analyst/locations/position_along_polyline.h"

#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/proximity/Operator_proximity_2D.h"

#include <gtest/gtest.h>

namespace position_along_polyline_test {

namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

Na::Polyline_position locate(const Geo::Polyline& feature, Geo::Point_2D point, double near_distance)
{
    const Geo::Proximity_2D_result nearest
        = Geo::Operator_proximity_2D::local()->get_nearest_coordinate(feature, point, false, true);
    return Na::position_along_polyline(
        feature, point, nearest.get_coordinate(), nearest.get_vertex_index(), true, near_distance);
}

TEST(position_along_polyline, AzimuthsAreCompassDegrees)
{
    const struct
    {
        Geo::Point_2D to;
        double azimuth;
    } cases[] = { { { 0, 1 }, 0 }, { { 1, 0 }, 90 }, { { 0, -1 }, 180 }, { { -1, 0 }, 270 }, { { 1, 1 }, 45 } };
    for (const auto& c : cases)
        EXPECT_NEAR(Na::compass_azimuth({ 0, 0 }, c.to), c.azimuth, 1e-12) << c.to.x << " " << c.to.y;
    EXPECT_DOUBLE_EQ(Na::angle_difference(350, 10), 20);
    EXPECT_DOUBLE_EQ(Na::angle_difference(10, 730), 0);
    EXPECT_DOUBLE_EQ(Na::angle_difference(0, 180), 180);
}

// A road digitized from east to west: with bearing 90 and tolerance 30 only
// the against direction (eastwards) can be used; a north-south road is
// rejected in both directions.
TEST(position_along_polyline, BearingSelectsTheDirectionOfTravel)
{
    Geo::Polyline westwards;
    westwards.start_path(100, 0);
    westwards.line_to(0, 0);
    const Na::Polyline_position on_road = locate(westwards, { 25, 3 }, 15);
    EXPECT_DOUBLE_EQ(on_road.position, 0.75);
    EXPECT_FALSE(Na::any_azimuth_within(on_road.along_azimuths, 90, 30));
    EXPECT_TRUE(Na::any_azimuth_within(on_road.against_azimuths, 90, 30));

    Geo::Polyline northwards;
    northwards.start_path(0, 0);
    northwards.line_to(0, 100);
    const Na::Polyline_position crossing = locate(northwards, { 2, 40 }, 15);
    EXPECT_FALSE(Na::any_azimuth_within(crossing.along_azimuths, 90, 30));
    EXPECT_FALSE(Na::any_azimuth_within(crossing.against_azimuths, 90, 30));
}

// Short segments near the point add their directions: the following ones
// until one ends farther than the near distance (that one counted), then
// the preceding ones likewise. Far from a vertex only the nearest counts.
TEST(position_along_polyline, NearSegmentsAddTheirDirections)
{
    Geo::Polyline bends;
    bends.start_path(-40, 0);
    bends.line_to(-5, 0); // east
    bends.line_to(0, 5); // north-east
    bends.line_to(5, 5); // east
    bends.line_to(5, 40); // north
    bends.line_to(50, 40); // east, not reached
    const Na::Polyline_position near = locate(bends, { 2, 6 }, 15);
    EXPECT_EQ(near.along_azimuths, (std::vector<double> { 90, 0, 45, 90 }));
    ASSERT_EQ(near.against_azimuths.size(), 4u);
    EXPECT_DOUBLE_EQ(near.against_azimuths[0], 270);
    EXPECT_DOUBLE_EQ(near.against_azimuths[1], 180);

    const Na::Polyline_position far = locate(bends, { 30, 41 }, 15);
    EXPECT_EQ(far.along_azimuths, (std::vector<double> { 90 }));
}

TEST(position_along_polyline, PositionIsTheLengthFractionUpToTheNearestCoordinate)
{
    Geo::Polyline feature;
    feature.start_path(0, 0);
    feature.line_to(10, 0);
    feature.line_to(10, 30);
    EXPECT_DOUBLE_EQ(locate(feature, { 5, -1 }, 15).position, 0.125);
    EXPECT_DOUBLE_EQ(locate(feature, { 11, 20 }, 15).position, 0.75);
    EXPECT_DOUBLE_EQ(locate(feature, { 10, 99 }, 15).position, 1.0);

    Geo::Polyline point_like;
    point_like.start_path(3, 3);
    point_like.line_to(3, 3);
    EXPECT_EQ(locate(point_like, { 0, 0 }, 15).position, 0.0);
}

} // namespace position_along_polyline_test
