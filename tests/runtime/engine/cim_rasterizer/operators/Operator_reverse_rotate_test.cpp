// The reverse and rotate effects, which take whole geometries.

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/operators/Carto_operator_factory.h"
#include "cim_rasterizer/operators/Geometric_effect_operator.h"
#include "cim_rasterizer/operators/Operator_reverse_cursor.h"
#include "cim_rasterizer/operators/Operator_rotate_cursor.h"

#include "carto_shapes.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_point.h"

#include <gtest/gtest.h>

#include <vector>

namespace Operator_reverse_rotate_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Testing::Paths;

using Geometries = std::vector<std::shared_ptr<Geometry::Geometry>>;

// The cursor of the effect of `kind` with property 0 set by `set`.
template <typename Set>
std::shared_ptr<Geometry::Geometry_cursor> effect_cursor(int kind, int code, Geometries input, Set set)
{
    // This pointer is local while the returned cursor lives on, so the cursor must have read its
    // properties during create_cursor and cannot count on the effect afterwards.
    const auto effect = Geometric_effect::create();
    effect->type = kind;
    set(*effect);
    // The effect's kind and the operator's code are two separate numbers that each caller must
    // pair correctly, here reverse with 15 and rotate with 16.
    const auto op = Carto_operator_factory::instance()->get_operator(code);
    // The last argument is the scale. It is 3 and not 1 so that an operator which wrongly applied
    // it would miss the expected coordinates, none of which contain it.
    return static_cast<const Geometric_effect_operator&>(*op).create_cursor(
        std::make_shared<Geometry::Simple_geometry_cursor>(std::move(input)), *effect, 3);
}

// Keeps the returned pointers instead of copying vertices, because the tests below compare object
// identity.
Geometries drain(Geometry::Geometry_cursor& cursor)
{
    Geometries results;
    // The first null ends the run, so a cursor must step over an input it drops and not answer it
    // with null.
    while (auto geometry = cursor.next())
        results.push_back(std::move(geometry));
    return results;
}

// The polygon, the point and the empty polyline give nothing, whichever way the property is set.
// The line sits last, at index 3, so it is reached only if all three are skipped.
TEST(Operator_reverse, copies_polylines_reversed_when_asked_and_drops_the_rest)
{
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 1, 0 }, { 1, 1 } }, { { 5, 5 }, { 6, 6 } } });
    const auto ring = Testing::polygon_of({ { { 0, 0 }, { 0, 1 }, { 1, 1 } } });
    for (const bool reverse : { false, true }) {
        const auto cursor = effect_cursor(Geometric_effect::reverse, 15,
            { ring, std::make_shared<Geometry::Point>(1, 1), std::make_shared<Geometry::Polyline>(), line },
            [&](Geometric_effect& effect) { effect.set_bool(Operator_reverse_cursor::reverse_property, reverse); });
        EXPECT_TRUE(dynamic_cast<Operator_reverse_cursor*>(cursor.get()));
        // The id is -1 until a first geometry has been asked for.
        EXPECT_EQ(cursor->get_geometry_id(), -1);
        const auto results = drain(*cursor);
        ASSERT_EQ(results.size(), 1u);
        // Even with reverse off the result is a new object, not the input handed through.
        EXPECT_NE(results[0], line);
        // The id is the position in the input, dropped geometries included: 3 for the first and
        // sole result.
        EXPECT_EQ(cursor->get_geometry_id(), 3);
        // Reversing turns the vertices round within a path. The order of the paths stays, so the
        // path from (1, 1) still comes first.
        const Paths expected
            = reverse ? Paths { { { 1, 1 }, { 1, 0 }, { 0, 0 } }, { { 6, 6 }, { 5, 5 } } } : Testing::paths_of(*line);
        EXPECT_EQ(Testing::paths_of(static_cast<const Geometry::Multi_path&>(*results[0])), expected);
    }
}

TEST(Operator_rotate, turns_about_the_envelope_centre_and_passes_points_as_they_are)
{
    // The centre is (1, 0). The start (0, 0) lies 1 to its left and a quarter turn
    // counterclockwise puts it 1 below, at (1, -1).
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 2, 0 } } });
    const auto point = std::make_shared<Geometry::Point>(4, 5);
    auto points = std::make_shared<Geometry::Multi_point>();
    // These two points have their centre at (0, 1), so (0, 0) goes to (1, 1) and (0, 2) to (-1,
    // 1).
    points->add(Geometry::Point(0, 0));
    points->add(Geometry::Point(0, 2));
    const auto cursor = effect_cursor(Geometric_effect::rotate, 16,
        { std::make_shared<Geometry::Envelope>(0, 0, 1, 1), line, point, points,
            std::make_shared<Geometry::Polygon>() },
        [](Geometric_effect& effect) { effect.set_double(Operator_rotate_cursor::angle_property, 90); });
    const auto results = drain(*cursor);
    // Five inputs give three results: the envelope and the empty polygon are dropped.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(Testing::paths_near(
        Testing::paths_of(static_cast<const Geometry::Multi_path&>(*results[0])), { { { 1, -1 }, { 1, 1 } } }, 1e-15));
    // A single point is its own centre, and the very same object must come back.
    EXPECT_EQ(results[1], point);
    EXPECT_EQ(static_cast<const Geometry::Point&>(*results[1]).get_xy(), (Geometry::Point_2D { 4, 5 }));
    const auto& turned = static_cast<const Geometry::Multi_point&>(*results[2]);
    // The sine and cosine of 90 degrees computed from radians are not exactly 1 and 0, so a
    // rounding tolerance is needed.
    EXPECT_NEAR(turned.get_xy(0).x, 1, 1e-15);
    EXPECT_NEAR(turned.get_xy(0).y, 1, 1e-15);
    EXPECT_NEAR(turned.get_xy(1).x, -1, 1e-15);
    EXPECT_NEAR(turned.get_xy(1).y, 1, 1e-15);
    // The id follows the input even where no result came of it: 4 is the position of the empty
    // polygon, the last geometry read.
    EXPECT_EQ(cursor->get_geometry_id(), 4);

    // A full turn must bring the ring back to its place and leave it a polygon. The wider
    // tolerance allows for the larger coordinates.
    const auto ring = Testing::polygon_of({ { { 0, 0 }, { 0, 3 }, { 7, 3 } } });
    const auto full_turn = effect_cursor(Geometric_effect::rotate, 16, { ring },
        [](Geometric_effect& effect) { effect.set_double(Operator_rotate_cursor::angle_property, 360); });
    const auto again = full_turn->next();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->get_type(), Geometry::Geometry_type::Polygon);
    EXPECT_TRUE(Testing::paths_near(
        Testing::paths_of(static_cast<const Geometry::Multi_path&>(*again)), Testing::paths_of(*ring), 1e-14));
}

} // namespace Operator_reverse_rotate_test
