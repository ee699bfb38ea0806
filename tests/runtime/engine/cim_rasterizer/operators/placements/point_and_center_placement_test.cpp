// One marker per point, and one per polygon at its centre or label point.

#include "cim_rasterizer/operators/Operator_on_point_cursor.h"
#include "cim_rasterizer/operators/Operator_polygon_center_cursor.h"

#include "../carto_shapes.h"
#include "placed_markers.h"

#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_point.h"

#include <gtest/gtest.h>

#include <vector>

namespace point_and_center_placement_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Geometry::Point_2D;
using Geometry_vector = Geometry::Simple_geometry_cursor::Geometry_vector;

// An empty list gives a multipoint without points, which the test below uses as input that must
// yield no marker.
std::shared_ptr<Geometry::Multi_point> multipoint_of(const std::vector<Point_2D>& points)
{
    auto multipoint = std::make_shared<Geometry::Multi_point>();
    for (const auto& point : points)
        multipoint->add(Geometry::Point(point.x, point.y));
    return multipoint;
}

// The offset is the one thing that varies here; type and lifetime are left to placement_of.
std::unique_ptr<Marker_placement> on_point(double dx, double dy)
{
    return Testing::placement_of(Marker_placement::on_point, [&](Marker_placement& p) {
        p.set_double(Operator_on_point_cursor::offset_x_property, dx);
        p.set_double(Operator_on_point_cursor::offset_y_property, dy);
    });
}

TEST(Operator_on_point, points_and_multipoints_shifted_by_the_offset)
{
    const auto placement = on_point(1, 1);
    // A function rather than a value, because walking uses up the geometry cursor and each of the
    // two marker cursors needs a fresh one.
    const auto input = [] {
        return std::make_shared<Geometry::Simple_geometry_cursor>(Geometry_vector {
            std::make_shared<Geometry::Point>(1, 2), multipoint_of({}), multipoint_of({ { 0, 0 }, { 5, 5 } }) });
    };
    Operator_on_point_cursor cursor(input(), *placement);
    EXPECT_TRUE(cursor.has_anchors());
    const auto frames = Testing::frames_of(cursor);
    // The empty multipoint adds nothing and does not stop the walk. Small whole numbers are exact
    // in a double, so plain equality is enough.
    EXPECT_EQ(Testing::origins_of(frames), (std::vector<Point_2D> { { 2, 3 }, { 1, 1 }, { 6, 6 } }));
    // The frames only translate: no scaling and no turn.
    for (const auto& frame : frames)
        EXPECT_TRUE(frame.xx == 1 && frame.yy == 1 && frame.xy == 0 && frame.yx == 0);

    // With anchors: the same points, the translation the offset alone.
    Operator_on_point_cursor anchored(input(), *placement);
    std::vector<Point_2D> anchors;
    Point_2D anchor;
    // The anchor is passed by reference and read only after a frame has come back. Anchor and
    // translation add up to the place next() gives: (1, 2) + (1, 1) = (2, 3).
    while (const auto frame = anchored.next_with_anchor(anchor)) {
        EXPECT_EQ(frame->transform_xy(0, 0), (Point_2D { 1, 1 }));
        anchors.push_back(anchor);
    }
    EXPECT_EQ(anchors, (std::vector<Point_2D> { { 1, 2 }, { 0, 0 }, { 5, 5 } }));
}

TEST(Operator_on_point, a_line_ends_the_cursor)
{
    const auto placement = on_point(0, 0);
    // The line stands between two points to show that the cursor stops there: (3, 4) is never
    // reached. The polygon placements differ, as they pass over a line and go on.
    Operator_on_point_cursor cursor(
        std::make_shared<Geometry::Simple_geometry_cursor>(Geometry_vector { std::make_shared<Geometry::Point>(1, 2),
            Testing::polyline_of({ { { 0, 0 }, { 1, 0 } } }), std::make_shared<Geometry::Point>(3, 4) }),
        *placement);
    EXPECT_EQ(Testing::origins_of(Testing::frames_of(cursor)), (std::vector<Point_2D> { { 1, 2 } }));
}

TEST(Operator_polygon_center, box_centre_label_point_and_offset)
{
    // The box centre (5, 5) lies outside the L.
    const auto l_shape = Testing::polygon_of({ { { 0, 0 }, { 0, 10 }, { 2, 10 }, { 2, 2 }, { 10, 2 }, { 10, 0 } } });
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 10, 10 } } });
    // Gives the centres for one method, x offset and scale. The y offset is not set, and the
    // expected y of 5 shows that it then adds nothing.
    const auto centers = [&](int method, double offset_x, double scale) {
        const auto placement = Testing::placement_of(Marker_placement::polygon_center, [&](Marker_placement& p) {
            p.set_int(Operator_polygon_center_cursor::method_property, method);
            p.set_double(Operator_polygon_center_cursor::offset_x_property, offset_x);
        });
        // The line comes first, so a result at all shows that the cursor passed over it to reach
        // the polygon.
        Operator_polygon_center_cursor cursor(
            std::make_shared<Geometry::Simple_geometry_cursor>(Geometry_vector { line, l_shape }), *placement, scale);
        return Testing::origins_of(Testing::frames_of(cursor));
    };
    EXPECT_EQ(centers(Operator_polygon_center_cursor::bounding_box_center, 0, 1), (std::vector<Point_2D> { { 5, 5 } }));
    // The offset is multiplied by the scale: 2 * 0.5 = 1 moves the centre from x = 5 to 6.
    EXPECT_EQ(
        centers(Operator_polygon_center_cursor::bounding_box_center, 2, 0.5), (std::vector<Point_2D> { { 6, 5 } }));
    // Only being inside is required of the label point, not an exact position, so the check below
    // accepts the upright arm or the flat one.
    const auto label = centers(Operator_polygon_center_cursor::label_point, 0, 1);
    // The arms are checked through label[0], so there must be one.
    ASSERT_EQ(label.size(), 1u);
    // Inside one of the L's two arms.
    EXPECT_TRUE((label[0].x > 0 && label[0].x < 2 && label[0].y > 0 && label[0].y < 10)
        || (label[0].x > 0 && label[0].x < 10 && label[0].y > 0 && label[0].y < 2))
        << testing::PrintToString(label[0]);
}

} // namespace point_and_center_placement_test
