// The path walker's points and tangents along a part, beyond its ends and on
// degenerate parts.

#include "labeling/engine/Label_part.h"
#include "labeling/placement/Path_walker.h"

#include <gtest/gtest.h>

namespace path_walker_test {

using namespace Vexa_runtimecore::Labeling;
using Vexa_runtimecore::Geometry::Point_2D;

// One walker is moved to one distance after another, forwards and back, and its point and tangent
// are compared exactly with a table. A second test feeds it parts too short to have a direction.
TEST(Path_walker, walks_the_segments_and_extrapolates_beyond_both_ends)
{
    // The legs are 10 and 20 long, so the path ends at 30. Distance 15 is 5 up the second leg, and
    // 36 runs 6 past the end to (10, 26). At the corner, distance 10, the tangent is still that of
    // the first leg.
    const Label_part part { { { 0, 0 }, { 10, 0 }, { 10, 20 } } };
    Path_walker walker(part);
    const struct
    {
        double distance;
        Point_2D point;
        Point_2D tangent;
    } rows[] = {
        { 0, { 0, 0 }, { 1, 0 } },
        { 4, { 4, 0 }, { 1, 0 } },
        { 10, { 10, 0 }, { 1, 0 } },
        { 15, { 10, 5 }, { 0, 1 } },
        { 30, { 10, 20 }, { 0, 1 } },
        { -5, { -5, 0 }, { 1, 0 } },
        { 36, { 10, 26 }, { 0, 1 } },
    };
    for (const auto& row : rows) {
        walker.move_to(row.distance);
        EXPECT_EQ(walker.point(), row.point) << row.distance;
        EXPECT_EQ(walker.tangent(), row.tangent) << row.distance;
    }
    walker.move_to(8);
    walker.advance(4);
    EXPECT_EQ(walker.distance(), 12);
    EXPECT_EQ(walker.point(), Point_2D(10, 2));
}

TEST(Path_walker, degenerate_parts)
{
    // A zero-length segment: its start, with the raw difference as tangent.
    const Label_part stuck { { { 2, 3 }, { 2, 3 } } };
    Path_walker on_stuck(stuck);
    on_stuck.move_to(1);
    EXPECT_EQ(on_stuck.point(), Point_2D(2, 3));
    EXPECT_EQ(on_stuck.tangent(), Point_2D(0, 0));

    // A single point yields (0, 0), not the point itself.
    const Label_part one { { { 5, 5 } } };
    Path_walker on_one(one);
    on_one.move_to(3);
    EXPECT_EQ(on_one.point(), Point_2D(0, 0));
    EXPECT_EQ(on_one.tangent(), Point_2D(0, 0));
}

} // namespace path_walker_test
