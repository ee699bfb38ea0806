// The arrow effect: block, open-ended and crossed outlines with their
// control points, the width limits and the length factor.

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/operators/Operator_arrow_cursor.h"

#include "carto_shapes.h"
#include "effect_runs.h"

#include "geometry/base/vertex_semantics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Operator_arrow_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Testing::Paths;

using Testing::Geometries;
using Testing::ids_of;

// Effect kind 2 is the arrow. The scale goes to the run and not to the effect, so the width
// property stays in unscaled units.
Geometries arrows(Geometries input, int arrow_type, double width, double scale = 1)
{
    return Testing::run_effect(
        2, std::move(input),
        [&](Geometric_effect& effect) {
            effect.set_int(Operator_arrow_cursor::arrow_type_property, arrow_type);
            effect.set_double(Operator_arrow_cursor::width_property, width);
        },
        scale);
}

// A wrong count is reported but does not stop the test, so front() still needs at least one
// result. The reference belongs to the results, which must be kept in a variable while it is used.
const Geometry::Multi_path& only(const Geometries& results)
{
    EXPECT_EQ(results.size(), 1u);
    return static_cast<const Geometry::Multi_path&>(*results.front());
}

TEST(Operator_arrow, block_outline_runs_round_the_shaft_and_head_with_marked_corners)
{
    const auto results = arrows({ Testing::polyline_of({ { { 0, 0 }, { 100, 0 } } }) }, 1, 10);
    ASSERT_EQ(results.size(), 1u);
    const auto& outline = only(results);
    // For width 10 the shaft reaches 5 to each side, and the head starts 10 before the tip and
    // reaches 10 to each side. The last point repeats the first, which closes the outline.
    EXPECT_TRUE(Testing::paths_near(Testing::paths_of(outline),
        { { { 0, 5 }, { 90, 5 }, { 90, 10 }, { 100, 0 }, { 90, -10 }, { 90, -5 }, { 0, -5 }, { 0, 5 } } }, 1e-9));
    // Marks go to the two tail corners, the two head corners and the tip. The joins of shaft and
    // head at (90, 5) and (90, -5) have none, nor has the repeated closing point.
    EXPECT_EQ(ids_of(outline), (std::vector<int> { 1, 0, 1, 1, 1, 0, 1, 0 }));
}

TEST(Operator_arrow, open_ended_outline_has_no_closing_segment_and_no_tail_marks)
{
    // Any unknown shape draws open-ended too.
    for (const int arrow_type : { 0, 7 }) {
        const auto results = arrows({ Testing::polyline_of({ { { 0, 0 }, { 100, 0 } } }) }, arrow_type, 10);
        ASSERT_EQ(results.size(), 1u);
        const auto& outline = only(results);
        EXPECT_TRUE(Testing::paths_near(Testing::paths_of(outline),
            { { { 0, 5 }, { 90, 5 }, { 90, 10 }, { 100, 0 }, { 90, -10 }, { 90, -5 }, { 0, -5 } } }, 1e-9));
        // Both tail points are open ends here and not corners, so they carry 0.
        EXPECT_EQ(ids_of(outline), (std::vector<int> { 0, 0, 1, 1, 1, 0, 0 }));
    }
}

TEST(Operator_arrow, width_is_limited_by_the_path_and_multiplied_by_scale_and_length_factor)
{
    // L = 15 < 2w: w = 7.5, so the shaft and the head are 7.5 long, the head 15 wide.
    const auto short_line = arrows({ Testing::polyline_of({ { { 0, 0 }, { 15, 0 } } }) }, 0, 10);
    EXPECT_TRUE(Testing::paths_near(Testing::paths_of(only(short_line)),
        { { { 0, 3.75 }, { 7.5, 3.75 }, { 7.5, 7.5 }, { 15, 0 }, { 7.5, -7.5 }, { 7.5, -3.75 }, { 0, -3.75 } } },
        1e-9));
    // Width 5 at scale 2 is width 10.
    const auto scaled = arrows({ Testing::polyline_of({ { { 0, 0 }, { 100, 0 } } }) }, 0, 5, 2);
    // Point 2 is the upper head corner, whose distance from the axis equals the width in effect.
    EXPECT_NEAR(Testing::paths_of(only(scaled))[0][2].y, 10, 1e-9);
    // A length factor of 2 at vertex 1 doubles the width.
    const auto factored = Testing::polyline_of({ { { 0, 0 }, { 100, 0 } } });
    // The length factor travels with the geometry as the extra_5 attribute. Width 5 then acts as
    // 10: the head starts at 100 - 10 = 90 and reaches 10 to the side.
    factored->add_attribute(Geometry::Semantics::extra_5);
    factored->set_attribute(Geometry::Semantics::extra_5, 1, 0, 2.0);
    const auto doubled = arrows({ factored }, 0, 5);
    EXPECT_NEAR(Testing::paths_of(only(doubled))[0][2].x, 90, 1e-9);
    EXPECT_NEAR(Testing::paths_of(only(doubled))[0][2].y, 10, 1e-9);
}

TEST(Operator_arrow, crossed_head_crosses_its_shaft_lines_before_the_head)
{
    // L = 30 < 3.732 w: w = 30 / 3.732.
    const double w = 30 / (2 + std::sqrt(3.0));
    const double h = w / 2;
    // With w about 8.04 the shaft lines leave their straight run at about 8.04, cross the axis at
    // 15 and meet the head at about 21.96.
    const double short_end = 30 - w * (1 + std::sqrt(3.0));
    const double crossing = 30 - w * (1 + std::sqrt(3.0) / 2);
    const auto results = arrows({ Testing::polyline_of({ { { 0, 0 }, { 30, 0 } } }) }, 2, 10);
    const auto& outline = only(results);
    EXPECT_TRUE(Testing::paths_near(Testing::paths_of(outline),
        { { { 0, -h }, { short_end, -h }, { crossing, 0 }, { 30 - w, h }, { 30 - w, w }, { 30, 0 }, { 30 - w, -w },
            { 30 - w, -h }, { crossing, 0 }, { short_end, h }, { 0, h } } },
        1e-9));
    // Both crossing points and the bends before them are marked, as are the head corners and the
    // tip. The open tail ends and the joins with the head are not.
    EXPECT_EQ(ids_of(outline), (std::vector<int> { 0, 1, 1, 0, 1, 1, 1, 0, 1, 1, 0 }));
}

TEST(Operator_arrow, areas_give_nothing_and_each_path_gets_its_own_arrow)
{
    EXPECT_TRUE(arrows({ Testing::polygon_of({ { { 0, 0 }, { 0, 50 }, { 50, 50 }, { 50, 0 } } }) }, 1, 10).empty());
    // The middle path has no length and gives no arrow, so results[1] comes from the third path.
    // Its point 3 is the tip, at y = 80.
    const auto results = arrows(
        { Testing::polyline_of({ { { 0, 0 }, { 100, 0 } }, { { 0, 50 }, { 0, 50 } }, { { 0, 20 }, { 0, 80 } } }) }, 1,
        10);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_NEAR(Testing::paths_of(static_cast<const Geometry::Multi_path&>(*results[1]))[0][3].y, 80, 1e-9);
}

} // namespace Operator_arrow_test
