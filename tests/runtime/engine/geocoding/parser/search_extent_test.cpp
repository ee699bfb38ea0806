#include "geocoding/parser/search_extent.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"

#include <gtest/gtest.h>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace search_extent_test {

std::shared_ptr<Geometry::Polyline> line(double x0, double y0, double x1, double y1)
{
    auto shape = std::make_shared<Geometry::Polyline>();
    shape->start_path(x0, y0);
    shape->line_to(x1, y1);
    return shape;
}

TEST(search_extent, points_inside_with_their_edges_lines_when_their_envelope_meets_it)
{
    const Geometry::Envelope_2D extent(10, 20, 30, 40);
    struct Case
    {
        std::shared_ptr<Geometry::Geometry> shape;
        bool inside;
    } cases[] = {
        { std::make_shared<Geometry::Point>(20, 30), true },
        { std::make_shared<Geometry::Point>(10, 40), true }, // a corner
        { std::make_shared<Geometry::Point>(30.000001, 30), false },
        { line(0, 0, 10, 20), true }, // touches a corner
        { line(0, 25, 5, 35), false },
        // Its envelope meets the extent though the line passes beside it.
        { line(0, 45, 45, 15), true },
        { std::make_shared<Geometry::Polyline>(), false },
    };
    for (const Case& c : cases)
        for (const bool geographic : { false, true })
            EXPECT_EQ(inside_search_extent(*c.shape, extent, geographic), c.inside);
}

TEST(search_extent, geographic_shapes_are_tried_again_a_turn_away)
{
    struct Case
    {
        Geometry::Envelope_2D extent;
        double x;
        bool projected;
        bool geographic;
    } cases[] = {
        // Data kept from 0 to 360, an extent west of the antimeridian.
        { { -175, -10, -165, 10 }, 190, false, true },
        // An extent drawn across the antimeridian holds data on both sides.
        { { 170, -10, 190, 10 }, -175, false, true },
        { { 170, -10, 190, 10 }, 175, true, true },
        // Past 180 only: the data from 0 to 360 is east of it.
        { { 185, -10, 195, 10 }, -170, false, true },
        { { -175, -10, -165, 10 }, 10, false, false },
    };
    for (const Case& c : cases) {
        const Geometry::Point point(c.x, 0);
        EXPECT_EQ(inside_search_extent(point, c.extent, false), c.projected) << c.x;
        EXPECT_EQ(inside_search_extent(point, c.extent, true), c.geographic) << c.x;
        // The cursor's coarse filter lets every accepted record through.
        if (c.geographic) {
            EXPECT_TRUE(search_filter_envelope(c.extent, true).contains(Geometry::Point_2D { c.x, 0 })) << c.x;
        }
        EXPECT_TRUE(search_filter_envelope(c.extent, false).equals(c.extent));
    }
}

} // namespace search_extent_test
} // namespace Vexa_runtimecore::Geocoding::Testing
