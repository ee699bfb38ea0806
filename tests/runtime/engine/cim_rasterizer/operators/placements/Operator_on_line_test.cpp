// One marker per path, measured from the middle, the beginning or the end.

#include "cim_rasterizer/operators/Operator_on_line_cursor.h"

#include "../carto_shapes.h"
#include "placed_markers.h"

#include "geometry/base/vertex_semantics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Operator_on_line_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Geometry::Point_2D;
using Cursor = Operator_on_line_cursor;

TEST(Operator_on_line, positions_and_turns)
{
    // An empty expected path means that no marker comes, and the axis is then not looked at. The
    // offset runs forward from the middle and the beginning but backward from the end.
    struct On_line_case
    {
        std::string name;
        int relative_to;
        double offset;
        Testing::Path expected;
        // The marker's x axis, turned to the line.
        Point_2D axis;
    };
    // Length 10: up the second segment from 4 on.
    const auto bend = Testing::polyline_of({ { { 0, 0 }, { 4, 0 }, { 4, 6 } } });
    // The middle is at 5: 4 along the first segment and 1 up the second, so (4, 1), and an offset
    // of -2 moves it to 3, at (3, 0). From the end, 2 means 10 - 2 = 8, at (4, 4). Distances of -2
    // and 11 continue the first and last segments in a straight line. From the beginning, an
    // offset of 10 equals the length and gives no marker.
    const std::vector<On_line_case> cases = {
        { "LineMiddle", Cursor::line_middle, 0, { { 4, 1 } }, { 0, 1 } },
        { "LineMiddle with an offset", Cursor::line_middle, -2, { { 3, 0 } }, { 1, 0 } },
        { "LineBeginning before the start", Cursor::line_beginning, -2, { { -2, 0 } }, { 1, 0 } },
        { "LineEnd", Cursor::line_end, 2, { { 4, 4 } }, { 0, 1 } },
        { "LineEnd past the end", Cursor::line_end, -1, { { 4, 7 } }, { 0, 1 } },
        { "beyond the length", Cursor::line_beginning, 10, {}, {} },
        { "an unknown reference", 3, 0, {}, {} },
    };
    for (const auto& c : cases) {
        const auto placement = Testing::placement_of(Marker_placement::on_line, [&](Marker_placement& p) {
            p.set_int(Cursor::relative_to_property, c.relative_to);
            p.set_double(Cursor::start_point_offset_property, c.offset);
            p.set_bool(Cursor::angle_to_line_property, true);
        });
        const auto frames = Testing::frames_of(*placement->create_cursor(bend, 1));
        EXPECT_TRUE(Testing::paths_near({ Testing::origins_of(frames) }, { c.expected }, 1e-12)) << c.name;
        // The cases without a marker have no frames[0] to read.
        if (frames.size() == 1) {
            // (xx, yx) is where the frame sends the unit x axis, so a marker on the upward segment
            // gives (0, 1).
            EXPECT_TRUE(Testing::paths_near({ { { frames[0].xx, frames[0].yx } } }, { { c.axis } }, 1e-12)) << c.name;
        }
    }
}

TEST(Operator_on_line, rings_take_one_and_the_length_factor_scales)
{
    // The first segment runs up from (0, 0) to (0, 10), which puts a distance of 3 at (0, 3).
    const auto ring = Testing::polygon_of({ { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } } });
    ring->add_attribute(Geometry::Semantics::extra_5);
    // Only vertex 1 gets the factor, the far end of the segment on which the marker lands.
    ring->set_attribute(Geometry::Semantics::extra_5, 1, 0, 2.0);
    const auto placement = Testing::placement_of(Marker_placement::on_line, [](Marker_placement& p) {
        p.set_int(Cursor::relative_to_property, Cursor::line_beginning);
        p.set_double(Cursor::start_point_offset_property, 3);
    });
    // Scale 1/2 and factor 2: 3 along the ring, the marker drawn twice as
    // large.
    const auto frames = Testing::frames_of(*placement->create_cursor(ring, 0.5));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(Testing::paths_near({ Testing::origins_of(frames) }, { { { 0, 3 } } }, 1e-12));
    // The frame carries the factor alone; multiplied by the scale of 1/2 as well, it would be 1.
    EXPECT_EQ(frames[0].xx, 2);
    EXPECT_EQ(frames[0].yy, 2);
}

} // namespace Operator_on_line_test
