// Points along parts, centroids of rings, the point-in-ring test and the
// label points of polygon parts with and without holes.

#include "labeling/engine/Label_part.h"
#include "labeling/placement/part_label_point.h"
#include "labeling/placement/part_points.h"
#include "labeling/placement/polygon_tessellation.h"
#include "map_renderer/sequences/Simple_2Dtessellator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace part_points_test {

using namespace Vexa_runtimecore::Labeling;
using Vexa_runtimecore::Geometry::Point_2D;
using Ring = std::vector<Point_2D>;

TEST(Part_points, point_at_distance_walks_the_segments)
{
    // The repeated vertex (10, 0) makes a middle segment of length zero, so the part is 10 + 0 +
    // 20 = 30 long. Distance 15 uses up the first 10, passes the empty segment and goes 5 up the
    // last one, to (10, 5).
    const Label_part part { { { 0, 0 }, { 10, 0 }, { 10, 0 }, { 10, 20 } } };
    const struct
    {
        double distance;
        Point_2D point;
    } rows[] = {
        { 0, { 0, 0 } },
        { 4, { 4, 0 } },
        { 10, { 10, 0 } },
        { 15, { 10, 5 } },
        { 30, { 10, 20 } },
        { -2, { -2, 0 } },
    };
    // A negative distance is not clamped to the start: -2 runs the first segment backwards to (-2,
    // 0).
    for (const auto& row : rows)
        EXPECT_EQ(point_at_distance(part, row.distance), row.point) << row.distance;

    // Inside a zero-length segment: its start.
    const Label_part stuck { { { 1, 1 }, { 1, 1 }, { 1, 1 } } };
    EXPECT_EQ(point_at_distance(stuck, 0.5), Point_2D(1, 1));
    // A single vertex makes no segment to walk, so the result is (0, 0) and not the vertex (7, 7).
    const Label_part one { { { 7, 7 } } };
    EXPECT_EQ(point_at_distance(one, 0), Point_2D(0, 0));
    EXPECT_EQ(point_at_distance(one, 3), Point_2D(0, 0));
    EXPECT_EQ(point_at_distance(Label_part(), 3), Point_2D(0, 0));
}

TEST(Part_points, centroids_weigh_area_of_closed_rings_and_length_of_the_rest)
{
    const Ring square { { 0, 0 }, { 0, 2 }, { 2, 2 }, { 2, 0 }, { 0, 0 } };
    EXPECT_EQ(ring_centroid(square), Point_2D(1, 1));
    // An open polyline: the length-weighted midpoints (2, 0) and (4, 1).
    EXPECT_EQ(ring_centroid(Ring { { 0, 0 }, { 4, 0 }, { 4, 2 } }), Point_2D((4 * 2 + 2 * 4) / 6.0, 2 / 6.0));
    EXPECT_EQ(ring_centroid(Ring {}), Point_2D(0, 0));
    EXPECT_EQ(ring_centroid(Ring { { 3, 4 } }), Point_2D(3, 4));
    // Closed but without area: weighing by length would give (2.5, 2.5), yet a closed ring does
    // not fall back to that.
    EXPECT_EQ(ring_centroid(Ring { { 0, 0 }, { 5, 5 }, { 0, 0 } }), Point_2D(0, 0));
    // No area, no length: (0, 0), never a NaN.
    EXPECT_EQ(ring_centroid(Ring { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 0, 0 } }), Point_2D(0, 0));
    EXPECT_EQ(ring_centroid(Ring { { 2, 2 }, { 2, 2 }, { 2, 2 } }), Point_2D(0, 0));
}

TEST(Part_points, contains_counts_crossings_and_takes_vertices_in)
{
    // The first vertex is not repeated here, so the edge from (4, 0) back to (0, 0) is implied.
    const Ring l_shape { { 0, 0 }, { 0, 4 }, { 1, 4 }, { 1, 1 }, { 4, 1 }, { 4, 0 } };
    EXPECT_TRUE(contains(l_shape, { 0.5, 3 }));
    EXPECT_TRUE(contains(l_shape, { 3, 0.5 }));
    // Within the 4 x 4 envelope, but in the notch between the arms.
    EXPECT_FALSE(contains(l_shape, { 2, 2 }));
    EXPECT_FALSE(contains(l_shape, { -1, 0.5 }));
    EXPECT_TRUE(contains(l_shape, { 1, 1 }));
    // An inner point level with the vertices (1, 1) and (4, 1) and the edge joining them, where a
    // crossing count could easily go wrong by one.
    EXPECT_TRUE(contains(l_shape, { 0.5, 1 }));
    EXPECT_FALSE(contains(Ring {}, { 0, 0 }));
}

TEST(Part_label_point, lies_in_the_polygon_and_out_of_its_holes)
{
    // Set before the first label point is asked for, as the tessellation is handed over separately
    // and not passed to part_label_point.
    set_polygon_tessellation(&Vexa_runtimecore::Map_renderer::Simple_2Dtessellator::triangles_of);
    const Label_part square { { { 0, 0 }, { 0, 2 }, { 2, 2 }, { 2, 0 }, { 0, 0 } } };
    EXPECT_EQ(part_label_point(square, {}), Point_2D(1, 1));

    // The centroid of the L lies outside it.
    const Label_part l_shape { { { 0, 0 }, { 0, 4 }, { 1, 4 }, { 1, 1 }, { 4, 1 }, { 4, 0 }, { 0, 0 } } };
    // The arms weigh 4 and 3, so the centroid is at 9.5 / 7, about 1.36, on both axes, beyond the
    // inner corner (1, 1). Were it inside, the check below would prove little.
    ASSERT_FALSE(contains(l_shape.points(), ring_centroid(l_shape.points())));
    const Point_2D in_l = part_label_point(l_shape, {});
    EXPECT_TRUE(contains(l_shape.points(), in_l));

    // A hole around the centroid; a hole outside the ring is ignored.
    const Label_part big { { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 }, { 0, 0 } } };
    const Ring hole { { 3, 3 }, { 7, 3 }, { 7, 7 }, { 3, 7 }, { 3, 3 } };
    const Ring far { { 20, 20 }, { 30, 20 }, { 30, 30 }, { 20, 20 } };
    // The centroid (5, 5) falls in the first hole. Only containment is checked, which leaves the
    // exact point open.
    const Point_2D p = part_label_point(big, { hole, far });
    EXPECT_TRUE(contains(big.points(), p));
    EXPECT_FALSE(contains(hole, p));

    // All points on one line: (0, 0).
    const Label_part flat { { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 0, 0 } } };
    EXPECT_EQ(part_label_point(flat, {}), Point_2D(0, 0));
    EXPECT_EQ(part_label_point(Label_part(), {}), Point_2D(0, 0));

    // A label point already set on the part wins over the computed one, holes or not.
    Label_part cached = big;
    cached.set_label_point({ 9, 9 });
    EXPECT_EQ(part_label_point(cached, { hole }), Point_2D(9, 9));
}

} // namespace part_points_test
