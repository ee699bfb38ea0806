// Decorations: a fixed row of markers between a begin and an end position,
// as distances or as fractions of the length between them, with flipping.

#include "cim_rasterizer/operators/Operator_decorations_cursor.h"

#include "../carto_shapes.h"
#include "placed_markers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace Operator_decorations_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Geometry::Point_2D;
using Cursor = Operator_decorations_cursor;

// The tests fill this by position and leave out trailing fields, so the order of the fields
// matters and a new one belongs at the end.
struct Decoration_settings
{
    // Steps, not absolute positions: each is added to the marker before it, and the first to the
    // begin. As ratios, 0, 0.5, 0.5 on a length of 100 gives 0, 50 and 100.
    std::vector<double> positions;
    bool as_ratio = false;
    double begin = 0;
    // Measured back from the end of the line; together with the begin it shortens the length that
    // ratios refer to.
    double end = 0;
    bool angle_to_line = false;
};

std::unique_ptr<Marker_placement> decorations(const Decoration_settings& settings)
{
    return Testing::placement_of(Marker_placement::decorations, [&](Marker_placement& placement) {
        placement.set_vector(Cursor::position_array_property, settings.positions);
        placement.set_bool(Cursor::position_as_ratio_property, settings.as_ratio);
        placement.set_double(Cursor::begin_position_property, settings.begin);
        placement.set_double(Cursor::end_position_property, settings.end);
        placement.set_bool(Cursor::angle_to_line_property, settings.angle_to_line);
    });
}

struct Decoration_case
{
    std::string name;
    Decoration_settings settings;
    Testing::Path expected;
};

// With begin 10 and end 30, ratios refer to 100 - 10 - 30 = 60, so steps of 0, 0.5 and 0.5 land on
// 10, 40 and 70. Steps of 0, 0.5 and 0.6 add up to 110 on the full line, which is past its end. A
// begin of 60 and an end of 50 leave no length at all, and nothing is placed.
TEST(Operator_decorations, positions_on_a_line_of_100)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Decoration_case> cases = {
        { "ratios", { { 0, 0.5, 0.5 }, true }, { { 0, 0 }, { 50, 0 }, { 100, 0 } } },
        { "ratios between begin and end", { { 0, 0.5, 0.5 }, true, 10, 30 }, { { 10, 0 }, { 40, 0 }, { 70, 0 } } },
        { "steps after the begin, then done", { { 5, 10 }, false, 2 }, { { 7, 0 }, { 17, 0 } } },
        // Upright markers past the end are dropped; along the line the last
        // vertex takes them.
        { "past the end upright", { { 0, 0.5, 0.6 }, true }, { { 0, 0 }, { 50, 0 } } },
        { "past the end along the line", { { 0, 0.5, 0.6 }, true, 0, 0, true }, { { 0, 0 }, { 50, 0 }, { 100, 0 } } },
        { "begin and end beyond the length", { { 0, 0.5 }, true, 60, 50 }, {} },
        { "no positions", { {} }, {} },
        { "an infinite begin", { { 1 }, false, inf }, {} },
    };
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 100, 0 } } });
    for (const auto& c : cases) {
        // The placement is a temporary that is destroyed after this statement, so the cursor must
        // not depend on it while it is drained.
        const auto cursor = decorations(c.settings)->create_cursor(line, 1);
        EXPECT_TRUE(Testing::paths_near({ Testing::origins_of(Testing::frames_of(*cursor)) }, { c.expected }, 1e-9))
            << c.name;
    }
}

TEST(Operator_decorations, distances_scale_but_ratios_do_not)
{
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 100, 0 } } });
    const auto scaled_origins = [&](const Decoration_settings& settings) {
        return Testing::origins_of(Testing::frames_of(*decorations(settings)->create_cursor(line, 2)));
    };
    // All distances double: the begin is 4, the first marker 4 + 10 = 14 and the second 14 + 20 =
    // 34. The row is not repeated along the rest of the line.
    EXPECT_TRUE(Testing::paths_near({ scaled_origins({ { 5, 10 }, false, 2 }) }, { { { 14, 0 }, { 34, 0 } } }, 1e-9));
    // The begin doubles to 20, but the ratio stays a quarter of the remaining 80: 20 + 20 = 40.
    EXPECT_TRUE(Testing::paths_near({ scaled_origins({ { 0.25 }, true, 10 }) }, { { { 40, 0 } } }, 1e-9));
}

// The two flags cancel out on the first marker, which is flipped only if exactly one of them is
// set; later markers follow flip_all alone.
TEST(Operator_decorations, flip_first_and_flip_all)
{
    struct Flip_case
    {
        bool flip_first;
        bool flip_all;
        std::vector<bool> flipped;
    };
    const Flip_case cases[] = {
        { false, false, { false, false, false } },
        { true, false, { true, false, false } },
        { false, true, { true, true, true } },
        { true, true, { false, true, true } },
    };
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 100, 0 } } });
    for (const auto& c : cases) {
        // Three steps of 10 put the markers on 10, 20 and 30, well inside the line, so none is
        // dropped or moved to the last vertex.
        const auto placement = decorations({ { 10, 10, 10 }, false, 0, 0, true });
        placement->set_bool(Cursor::flip_first_property, c.flip_first);
        placement->set_bool(Cursor::flip_all_property, c.flip_all);
        const auto frames = Testing::frames_of(*placement->create_cursor(line, 1));
        // Stops here on a wrong count, since the loop below indexes the three expected flags by
        // frame.
        ASSERT_EQ(frames.size(), 3u);
        for (std::size_t k = 0; k < frames.size(); ++k) {
            // A half turn about the origin, which stays on the line.
            EXPECT_NEAR(frames[k].transform_xy(0, 0).x, 10.0 * double(k + 1), 1e-9);
            // The line runs along the x axis, so an unflipped frame leaves (1, 1) as it is and a
            // half turn sends it to (-1, -1).
            EXPECT_EQ(frames[k].transform_xy(1, 1) - frames[k].transform_xy(0, 0),
                c.flipped[k] ? Point_2D(-1, -1) : Point_2D(1, 1))
                << c.flip_first << c.flip_all << " marker " << k;
        }
    }
}

// The paths differ in length, 10 and 20, so the ratio 0.5 must give 5 on the first and 10 on the
// second. Both rows start from their own path's begin, with nothing carried over.
TEST(Operator_decorations, every_path_is_decorated_alike)
{
    const auto two = Testing::polyline_of({ { { 0, 0 }, { 10, 0 } }, { { 0, 5 }, { 20, 5 } } });
    const auto cursor = decorations({ { 0, 0.5 }, true })->create_cursor(two, 1);
    EXPECT_TRUE(Testing::paths_near(
        { Testing::origins_of(Testing::frames_of(*cursor)) }, { { { 0, 0 }, { 5, 0 }, { 0, 5 }, { 10, 5 } } }, 1e-9));
}

} // namespace Operator_decorations_test
