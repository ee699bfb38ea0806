// The label extent of a labeling pass: equality, containment with and
// without a wrapping world, degenerate extents, class scales and zooming.

#include "map_renderer/labels/Label_extent_2D.h"

#include "labeling/classes/Label_class_.h"

#include "raw_box.h"

#include <gtest/gtest.h>

#include <limits>

namespace label_extent_test {

using Vexa_runtimecore::Geometry::Envelope_2D;
using Vexa_runtimecore::Geometry::Point_2D;
using Vexa_runtimecore::Labeling::Label_class_;
using Vexa_runtimecore::Map_renderer::Label_extent_2D;
using Vexa_runtimecore::Map_renderer::Region_pair;

// A box whose xmin is NaN counts as empty, whatever its other sides hold.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// An extent of a single region with resolution 1 and no rotation. The default world width of -1
// stands for a world that does not wrap.
Label_extent_2D one_region(const Envelope_2D& region, double world_width = -1, float scale = 1000)
{
    return Label_extent_2D(Region_pair::of(region), scale, 1.0, 0.0f, world_width);
}

// The two comparisons split the extent between them. equals looks at the regions alone, so a and b
// are equal despite scales of 1000 and 2000; view_differs looks at scale and rotation and ignores
// a changed resolution.
TEST(Label_extent_2D, compares_boxes_for_equality_and_the_rest_for_view_changes)
{
    const Label_extent_2D a(Region_pair::of(raw_box(0, 0, 10, 10)), 1000, 1.0, 0.0f, -1);
    const Label_extent_2D b(Region_pair::of(raw_box(0, 0, 10, 10)), 2000, 2.0, 0.0f, -1);
    EXPECT_TRUE(a.equals(b));
    EXPECT_TRUE(a.view_differs(b));
    EXPECT_FALSE(a.view_differs(a));
    const Label_extent_2D same_scale_other_resolution(Region_pair::of(raw_box(0, 0, 10, 10)), 1000, 5.0, 0.0f, -1);
    EXPECT_FALSE(a.view_differs(same_scale_other_resolution));
    const Label_extent_2D rotated(Region_pair::of(raw_box(0, 0, 10, 10)), 1000, 1.0, 30.0f, -1);
    EXPECT_TRUE(a.view_differs(rotated));
    EXPECT_FALSE(a.equals(one_region(raw_box(0, 0, 10, 11))));
    // The number of regions counts too: a second region makes the extents unequal even when that
    // region is empty.
    EXPECT_FALSE(
        a.equals(Label_extent_2D(Region_pair::of(raw_box(0, 0, 10, 10), raw_box(nan, 0, 0, 0)), 1000, 1, 0, -1)));
    // Two empty boxes are equal although their remaining sides differ, so the NaN must be handled
    // before the sides are compared; NaN is not equal even to itself.
    EXPECT_TRUE(one_region(raw_box(nan, 0, 0, 0)).equals(one_region(raw_box(nan, 1, 2, 3))));
    // Construction normalises the boxes.
    EXPECT_TRUE(a.equals(one_region(raw_box(10, 10, 0, 0))));
}

// Edges belong to the extent: the point (0, 10) and the box equal to the region are both inside.
// For a pair of corners both must be inside, so (1, 11) fails the second pair.
TEST(Label_extent_2D, contains_points_and_boxes)
{
    const Label_extent_2D extent = one_region(raw_box(0, 0, 10, 10));
    EXPECT_TRUE(extent.contains_point(Point_2D { 0, 10 }));
    EXPECT_FALSE(extent.contains_point(Point_2D { 10.5, 5 }));
    EXPECT_TRUE(extent.contains_point_value(Point_2D { 5, 5 }));
    EXPECT_TRUE(extent.contains_box(raw_box(0, 0, 10, 10)));
    EXPECT_FALSE(extent.contains_box(raw_box(-1, 0, 5, 5)));
    EXPECT_TRUE(extent.contains_corners(Point_2D { 9, 1 }, Point_2D { 1, 9 }));
    EXPECT_FALSE(extent.contains_corners(Point_2D { 9, 1 }, Point_2D { 1, 11 }));

    const Label_extent_2D empty = one_region(raw_box(nan, nan, nan, nan));
    // An empty extent is told apart from a degenerate one: it contains nothing, but it is neither
    // a line nor a point.
    EXPECT_FALSE(empty.is_degenerate());
    EXPECT_FALSE(empty.contains_point(Point_2D { 0, 0 }));

    const Label_extent_2D two(Region_pair::of(raw_box(0, 0, 10, 10), raw_box(20, 0, 30, 10)), 1000, 1, 0, -1);
    EXPECT_TRUE(two.contains_point(Point_2D { 25, 5 }));
    EXPECT_TRUE(two.contains_box(raw_box(21, 1, 29, 9)));
    // One region must hold the whole box. This one runs from x 5 to 25, with each end in a region,
    // but it spans the gap between 10 and 20.
    EXPECT_FALSE(two.contains_box(raw_box(5, 1, 25, 9)));
}

// With a positive world width the x-test depends on how much of the world the regions cover, while
// the y-range of region 1 applies in every row. The region from -200 to 200 is 400 wide, more than
// 360, so even a box at x 500 to 900 is inside; raising its ymax to 60 puts it outside again.
TEST(Label_extent_2D, contains_boxes_of_a_wrapping_world)
{
    // The world width in x units. For two regions the covered range is measured with it: 190 - 360
    // = -170 up to 180 is 350 wide, so x is still tested and a box starting at -175 falls outside.
    // With -180 as region 2's xmin the range starts at -540, and x no longer matters.
    const double w = 360;
    const struct
    {
        Label_extent_2D extent;
        Envelope_2D box;
        bool contained;
    } cases[] = {
        // One region at least a world wide: every box of its y-range.
        { one_region(raw_box(-200, -50, 200, 50), w), raw_box(500, -10, 900, 10), true },
        { one_region(raw_box(-200, -50, 200, 50), w), raw_box(500, -10, 900, 60), false },
        // Narrower: only boxes inside its x-range.
        { one_region(raw_box(-100, -50, 100, 50), w), raw_box(-90, -10, 90, 10), true },
        { one_region(raw_box(-100, -50, 100, 50), w), raw_box(150, -10, 170, 10), false },
        // Two regions across the edge (170..180 and -180..-170): a box in
        // region 2's x-range is taken within region 1's y-range even outside
        // region 2's own.
        { Label_extent_2D(Region_pair::of(raw_box(170, -50, 180, 50), raw_box(-180, -20, -170, 20)), 1000, 1, 0, w),
            raw_box(-179, 30, -171, 40), true },
        { Label_extent_2D(Region_pair::of(raw_box(170, -50, 180, 50), raw_box(-180, -20, -170, 20)), 1000, 1, 0, w),
            raw_box(-179, 30, -171, 60), false },
        // Otherwise the range runs from region 2's xmin - w to region 1's
        // xmax: here -170 to 180, less than a world wide.
        { Label_extent_2D(Region_pair::of(raw_box(170, -50, 180, 50), raw_box(190, -20, 200, 20)), 1000, 1, 0, w),
            raw_box(100, 0, 178, 10), true },
        { Label_extent_2D(Region_pair::of(raw_box(170, -50, 180, 50), raw_box(190, -20, 200, 20)), 1000, 1, 0, w),
            raw_box(-175, 0, 0, 10), false },
        // -540 to 180 is two worlds wide: every box of the y-range.
        { Label_extent_2D(Region_pair::of(raw_box(170, -50, 180, 50), raw_box(-180, -20, -170, 20)), 1000, 1, 0, w),
            raw_box(100, 0, 178, 10), true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.extent.contains_box(c.box), c.contained) << c.box.xmin << " " << c.box.ymax;
}

// An extent is degenerate when each region in use is non-empty and has no width or no height. One
// region with an area is enough to make it false, and so is an empty second region beside a line.
TEST(Label_extent_2D, degenerate_extents_are_lines_or_points)
{
    const struct
    {
        Label_extent_2D extent;
        bool degenerate;
    } cases[] = {
        { one_region(raw_box(0, 0, 10, 10)), false },
        { one_region(raw_box(0, 0, 10, 0)), true },
        { one_region(raw_box(3, 3, 3, 3)), true },
        { one_region(raw_box(nan, 0, 0, 0)), false },
        { Label_extent_2D(Region_pair::of(raw_box(0, 0, 0, 10), raw_box(nan, 0, 0, 0)), 1, 1, 0, -1), false },
        { Label_extent_2D(Region_pair::of(raw_box(0, 0, 0, 10), raw_box(1, 1, 2, 2)), 1, 1, 0, -1), false },
        { Label_extent_2D(Region_pair::of(raw_box(0, 0, 0, 10), raw_box(1, 1, 1, 2)), 1, 1, 0, -1), true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.extent.is_degenerate(), c.degenerate);
}

// A class range is given in scale denominators, so max_scale is the smaller number. Both ends are
// inclusive, and a zero leaves its side open: 1000 to 0 still shows the class at 1e9.
TEST(Label_extent_2D, shows_classes_in_their_scale_range_and_tells_zooming_out)
{
    const struct
    {
        double max_scale;
        double min_scale;
        float scale;
        bool shown;
    } cases[] = {
        { 0, 0, 1, true },
        { 0, 0, 1e9f, true },
        { 1000, 50000, 999, false },
        { 1000, 50000, 1000, true },
        { 1000, 50000, 50000, true },
        { 1000, 50000, 50001, false },
        { 1000, 0, 1e9f, true },
    };
    for (const auto& c : cases) {
        Label_class_ label_class;
        // The setter takes the closest scale first and the farthest second, the same order as in
        // the table.
        label_class.set_scale_range(c.max_scale, c.min_scale);
        EXPECT_EQ(one_region(raw_box(0, 0, 1, 1), -1, c.scale).shows_class(label_class), c.shown) << c.scale;
    }

    // Zooming out counts only beyond 1.4 times the earlier scale: from 1000, 1401 qualifies and
    // 1400 does not. A scale of zero on either side gives false, so an unset scale does not pass
    // for a zoom.
    const Label_extent_2D near = one_region(raw_box(0, 0, 1, 1), -1, 1000);
    EXPECT_TRUE(one_region(raw_box(0, 0, 1, 1), -1, 1401).zoomed_out_from(near));
    EXPECT_FALSE(one_region(raw_box(0, 0, 1, 1), -1, 1400).zoomed_out_from(near));
    EXPECT_FALSE(one_region(raw_box(0, 0, 1, 1), -1, 0).zoomed_out_from(near));
    EXPECT_FALSE(near.zoomed_out_from(one_region(raw_box(0, 0, 1, 1), -1, 0)));
}

TEST(Label_extent_2D, view_boxes_are_the_regions_in_use_normalised)
{
    // Region 1 has both its x and its y sides swapped, so the expected 170, -10, 180, 10 shows
    // that each axis is ordered by itself. Region 2 is already ordered and must come out
    // unchanged, in second place.
    Region_pair two;
    two.region_1 = raw_box(180, 10, 170, -10);
    two.region_2 = raw_box(-180, -10, -170, 10);
    two.region_count = 2;
    const auto boxes = Label_extent_2D(two, 1000, 1.0, 0.0f, 360).view_boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].equals(Envelope_2D(170, -10, 180, 10)));
    EXPECT_TRUE(boxes[1].equals(Envelope_2D(-180, -10, -170, 10)));

    // A second region not in use, or an empty one, is no box.
    two.region_count = 1;
    // Region 2 still holds its box here; the count alone leaves it out.
    EXPECT_EQ(Label_extent_2D(two, 1000, 1.0, 0.0f, 360).view_boxes().size(), 1u);
    EXPECT_TRUE(one_region(raw_box(nan, nan, nan, nan)).view_boxes().empty());
}

} // namespace label_extent_test
