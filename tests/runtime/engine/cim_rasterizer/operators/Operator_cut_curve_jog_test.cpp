// The cut curve, jog and add-control-points effects.

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/operators/Operator_add_ctrl_pts_cursor.h"
#include "cim_rasterizer/operators/Operator_cut_curve_cursor.h"
#include "cim_rasterizer/operators/Operator_jog_cursor.h"

#include "carto_shapes.h"
#include "effect_runs.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"

#include <gtest/gtest.h>

#include <vector>

namespace Operator_cut_curve_jog_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Testing::Paths;

using Testing::Geometries;

// Effect kind 4 is the cut curve. Begin is measured from the start of the path and end backwards
// from its end.
Geometries cut(Geometries input, double begin, double end, bool invert)
{
    return Testing::run_effect(4, std::move(input), [&](Geometric_effect& effect) {
        effect.set_double(Operator_cut_curve_cursor::begin_cut_property, begin);
        effect.set_double(Operator_cut_curve_cursor::end_cut_property, end);
        effect.set_bool(Operator_cut_curve_cursor::invert_property, invert);
    });
}

// The cast is unchecked, so the geometry must be a polyline or polygon.
Paths paths(const std::shared_ptr<Geometry::Geometry>& geometry)
{
    return Testing::paths_of(static_cast<const Geometry::Multi_path&>(*geometry));
}

TEST(Operator_cut_curve, trims_the_ends_or_keeps_only_them)
{
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 100, 0 } } });
    const auto kept = cut({ line }, 10, 20, false);
    ASSERT_EQ(kept.size(), 1u);
    // Of the length 100, the first 10 and the last 20 go, which leaves 10 to 100 - 20 = 80.
    EXPECT_TRUE(Testing::paths_near(paths(kept[0]), { { { 10, 0 }, { 80, 0 } } }, 1e-9));
    const auto ends = cut({ line }, 10, 20, true);
    ASSERT_EQ(ends.size(), 1u);
    // The second piece runs from the end of the line inwards, 100 to 80, so its direction is
    // opposite to the source.
    EXPECT_TRUE(Testing::paths_near(paths(ends[0]), { { { 0, 0 }, { 10, 0 } }, { { 100, 0 }, { 80, 0 } } }, 1e-9));
    // Cuts that meet: nothing kept, or the whole path when inverted.
    EXPECT_TRUE(cut({ line }, 40, 60, false).empty());
    const auto whole = cut({ line }, 40, 60, true);
    ASSERT_EQ(whole.size(), 1u);
    // The comparison is exact: the path comes back as one piece and is not split at 40, where the
    // cuts meet.
    EXPECT_EQ(paths(whole[0]), paths(line));
    // Negative cuts cut nothing; polygons give nothing.
    EXPECT_TRUE(Testing::paths_near(paths(cut({ line }, -5, -5, false).at(0)), paths(line), 1e-9));
    EXPECT_TRUE(cut({ Testing::polygon_of({ { { 0, 0 }, { 0, 100 }, { 100, 100 } } }) }, 1, 1, false).empty());
}

TEST(Operator_cut_curve, the_length_factor_doubles_the_cuts_and_is_carried_on)
{
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 50, 0 }, { 100, 0 } } });
    line->add_attribute(Geometry::Semantics::extra_5);
    line->set_attribute(Geometry::Semantics::extra_5, 1, 0, 2.0);
    // The factor 2 turns the cuts 10 and 20 into 20 and 40, so 20 to 60 is left. The vertex at 50
    // lies inside that range and survives as vertex 1.
    const auto kept = cut({ line }, 10, 20, false);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(Testing::paths_near(paths(kept[0]), { { { 20, 0 }, { 50, 0 }, { 60, 0 } } }, 1e-9));
    const auto& result = static_cast<const Geometry::Multi_path&>(*kept[0]);
    // The factor stays on its vertex, so an effect that runs on this result can still read it.
    EXPECT_EQ(result.get_attribute_as_dbl(Geometry::Semantics::extra_5, 1, 0), 2.0);
}

// Effect kind 9 is the jog. The position is a percentage, the angle is in degrees, and the length
// is the full size of the step.
Geometries jogs(Geometries input, double length, double angle, double position)
{
    return Testing::run_effect(9, std::move(input), [&](Geometric_effect& effect) {
        effect.set_double(Operator_jog_cursor::length_property, length);
        effect.set_double(Operator_jog_cursor::angle_property, angle);
        effect.set_double(Operator_jog_cursor::position_property, position);
    });
}

TEST(Operator_jog, a_step_part_way_whose_side_alternates_between_paths)
{
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 30, 30 }, { 100, 0 } }, { { 0, 0 }, { 100, 0 } } });
    const auto results = jogs({ line }, 10, 0, 50);
    ASSERT_EQ(results.size(), 2u);
    // Only the ends of the path are kept: the vertex at (30, 30) is gone, and the step stands half
    // way between the ends. Length 10 puts its two points 5 to each side.
    EXPECT_TRUE(Testing::paths_near(paths(results[0]), { { { 0, 0 }, { 50, -5 }, { 50, 5 }, { 100, 0 } } }, 1e-9));
    // The second path of the same input gets the mirrored step, so the order of the paths decides
    // the side.
    EXPECT_TRUE(Testing::paths_near(paths(results[1]), { { { 0, 0 }, { 50, 5 }, { 50, -5 }, { 100, 0 } } }, 1e-9));
    // Positions are clamped to 20 .. 80 percent; angle 90 lays the jog along x.
    const struct
    {
        double position;
        double at;
    } rows[] = { { 90, 80 }, { 5, 20 }, { 0, 20 }, { 35, 35 } };
    // Position 90 is clamped to 80, so the jog runs from 75 to 85. Both 5 and 0 end at 20, and 35
    // lies within the range and is used as given.
    for (const auto& row : rows) {
        const auto jog = jogs({ Testing::polyline_of({ { { 0, 0 }, { 100, 0 } } }) }, 10, 90, row.position);
        EXPECT_TRUE(Testing::paths_near(
            paths(jog.at(0)), { { { 0, 0 }, { row.at - 5, 0 }, { row.at + 5, 0 }, { 100, 0 } } }, 1e-9))
            << row.position;
    }
    // A path without length has no direction for the step and gives no result.
    EXPECT_TRUE(jogs({ Testing::polyline_of({ { { 5, 5 }, { 5, 5 } } }) }, 10, 0, 50).empty());
}

// Returns one mark per vertex. A result without the id attribute counts as unmarked throughout, so
// tests need not tell a missing attribute from zeros.
std::vector<int> marks(double tolerance, const std::shared_ptr<Geometry::Geometry>& input)
{
    const auto results = Testing::run_effect(1, { input }, [&](Geometric_effect& effect) {
        effect.set_double(Operator_add_ctrl_pts_cursor::angle_tolerance_property, tolerance);
    });
    EXPECT_EQ(results.size(), 1u);
    const auto& result = static_cast<const Geometry::Multi_path&>(*results.at(0));
    // The effect only adds marks, so a polygon must come back as a polygon and a polyline as a
    // polyline.
    EXPECT_EQ(result.get_type(), input->get_type());
    std::vector<int> ids;
    for (int v = 0; v < result.get_point_count(); ++v)
        ids.push_back(result.has_attribute(Geometry::Semantics::id)
                ? result.get_attribute_as_int(Geometry::Semantics::id, v, 0)
                : 0);
    return ids;
}

TEST(Operator_add_ctrl_pts, marks_the_turns_sharper_than_the_tolerance)
{
    // A right angle at vertex 1, a slight bend at vertex 2.
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 11, 20 } } });
    // The tolerance is compared with the angle between the two segments, where 180 is straight on.
    // Vertex 1 has 90 and is marked at 91 but not at 89; vertex 2 has about 174 and is marked only
    // at 180. The two ends have no angle and stay 0.
    const struct
    {
        double tolerance;
        std::vector<int> ids;
    } rows[] = {
        { 0, { 0, 0, 0, 0 } },
        { 89, { 0, 0, 0, 0 } },
        { 91, { 0, 1, 0, 0 } },
        { 180, { 0, 1, 1, 0 } },
    };
    for (const auto& row : rows)
        EXPECT_EQ(marks(row.tolerance, line), row.ids) << row.tolerance;
    // On a ring the vertex before the closing segment is tested with it.
    const auto ring = Testing::polygon_of({ { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } } });
    // All four corners are right angles, but vertex 0 stays unmarked; vertex 3 is marked because
    // the closing segment serves as its second side.
    EXPECT_EQ(marks(91, ring), (std::vector<int> { 0, 1, 1, 1 }));
}

} // namespace Operator_cut_curve_jog_test
