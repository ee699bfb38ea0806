// Markers at the ends of every path of a line, turned outwards, with the
// geometry's length factor.

#include "cim_rasterizer/operators/Operator_at_extremities_cursor.h"

#include "../carto_shapes.h"
#include "placed_markers.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Simple_geometry_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Operator_at_extremities_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Geometry::Point_2D;
using Cursor = Operator_at_extremities_cursor;

// The choice is a plain int so that tests can also pass values outside the known ones, such as 7.
// The scale is not part of the placement; it comes in later, with create_cursor.
std::unique_ptr<Marker_placement> at_extremities(int which, double offset, bool angle_to_line)
{
    return Testing::placement_of(Marker_placement::at_extremities, [&](Marker_placement& placement) {
        placement.set_int(Cursor::extremity_placement_property, which);
        placement.set_double(Cursor::offset_along_line_property, offset);
        placement.set_bool(Cursor::angle_to_line_property, angle_to_line);
    });
}

// Where the marker's x axis points.
Testing::Path x_axes_of(const std::vector<Geometry::Transformation_2D>& frames)
{
    Testing::Path axes;
    // These two matrix terms are the image of (1, 0) without the shift, so the result is a
    // direction whose length is the marker's scale.
    for (const auto& frame : frames)
        axes.push_back({ frame.xx, frame.yx });
    return axes;
}

// One path runs right and the other up, so swapped axes or a wrong sign would show. The order is
// begin then end, path by path.
TEST(Operator_at_extremities, both_ends_of_each_path_in_order_pointing_away)
{
    const auto two = Testing::polyline_of({ { { 0, 0 }, { 10, 0 } }, { { 0, 5 }, { 0, 15 } } });
    const auto frames = Testing::frames_of(*at_extremities(Cursor::both, 0, true)->create_cursor(two, 1));
    EXPECT_TRUE(
        Testing::paths_near({ Testing::origins_of(frames) }, { { { 0, 0 }, { 10, 0 }, { 0, 5 }, { 0, 15 } } }, 1e-12));
    // The marker at a begin points against the path and the one at an end along it: (-1, 0) and
    // (1, 0) for the first path, (0, -1) and (0, 1) for the second.
    EXPECT_TRUE(Testing::paths_near({ x_axes_of(frames) }, { { { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 } } }, 1e-12));
    // The input is read, never turned round.
    EXPECT_EQ(Testing::paths_of(*two), (Testing::Paths { { { 0, 0 }, { 10, 0 } }, { { 0, 5 }, { 0, 15 } } }));
}

TEST(Operator_at_extremities, offsets_choices_and_the_length_factor)
{
    struct Extremity_case
    {
        std::string name;
        int which;
        double offset;
        Testing::Path expected;
    };
    // Offsets run inwards from their own end. With 60 on a length of 100, the begin marker lands
    // on 60 and the end marker on 100 - 60 = 40, so the two may pass each other. An offset equal
    // to the whole length already places nothing, and so does a choice the cursor does not know.
    const std::vector<Extremity_case> cases = {
        { "JustBegin", Cursor::just_begin, 5, { { 5, 0 } } },
        { "JustEnd", Cursor::just_end, 5, { { 95, 0 } } },
        { "Both past the middle", Cursor::both, 60, { { 60, 0 }, { 40, 0 } } },
        { "an offset beyond the path", Cursor::both, 100, {} },
        { "None", Cursor::none, 5, {} },
        { "an unknown choice", 7, 5, {} },
    };
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 100, 0 } } });
    for (const auto& c : cases)
        EXPECT_TRUE(Testing::paths_near({ Testing::origins_of(Testing::frames_of(
                                            *at_extremities(c.which, c.offset, false)->create_cursor(line, 1))) },
            { c.expected }, 1e-9))
            << c.name;

    // A length factor of 2 doubles the marker and the offset.
    const auto doubled = Testing::polyline_of({ { { 0, 0 }, { 50, 0 }, { 100, 0 } } });
    doubled->add_attribute(Geometry::Semantics::extra_5);
    // Only the middle vertex carries the factor, so the cursor has to find it although the marker
    // sits at the last vertex.
    doubled->set_attribute(Geometry::Semantics::extra_5, 1, 0, 2.0);
    const auto frames = Testing::frames_of(*at_extremities(Cursor::just_end, 5, false)->create_cursor(doubled, 1));
    ASSERT_EQ(frames.size(), 1u);
    // The offset of 5 becomes 5 * 2 = 10, measured back from 100.
    EXPECT_EQ(frames[0].transform_xy(0, 0), (Point_2D { 90, 0 }));
    // Subtracting the frame's origin leaves the scale and rotation alone; (1, 1) going to (2, 2)
    // means doubled and still upright.
    EXPECT_EQ(frames[0].transform_xy(1, 1) - frames[0].transform_xy(0, 0), (Point_2D { 2, 2 }));
}

// The ring comes first on purpose: skipping it must move on to the next geometry, not end the
// cursor.
TEST(Operator_at_extremities, areas_are_skipped)
{
    const auto ring = Testing::polygon_of({ { { 0, 0 }, { 0, 10 }, { 10, 10 } } });
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 10, 0 } } });
    // Kept in a local because the cursor is built directly from a reference to it and is drained
    // further down.
    const auto placement = at_extremities(Cursor::both, 0, false);
    Operator_at_extremities_cursor cursor(std::make_shared<Geometry::Simple_geometry_cursor>(
                                              Geometry::Simple_geometry_cursor::Geometry_vector { ring, line }),
        *placement, 1);
    EXPECT_EQ(Testing::origins_of(Testing::frames_of(cursor)), (std::vector<Point_2D> { { 0, 0 }, { 10, 0 } }));
}

} // namespace Operator_at_extremities_test
