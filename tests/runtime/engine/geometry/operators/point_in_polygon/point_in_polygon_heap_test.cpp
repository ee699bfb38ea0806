#include "geometry/operators/point_in_polygon/point_in_polygon.h"

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/segments/Elliptic_arc.h"

#include "support/Heap_counts.h"

#include <gtest/gtest.h>

namespace point_in_polygon_heap_test {

using namespace Vexa_runtimecore::Geometry;

// The crossing counter keeps its arrays in itself: locating points allocates
// nothing, whether the segments are read from the positions or, with curves
// about, loaded one by one.
TEST(point_in_polygon_heap, locating_points_allocates_nothing)
{
    Polygon straight;
    straight.start_path(0, 0);
    for (int i = 1; i < 1000; ++i)
        straight.line_to(i % 2 == 0 ? 0.0 : 1.0, i);
    straight.line_to(10, 1000);
    straight.line_to(10, 0);

    Polygon round;
    Elliptic_arc upper;
    upper.construct_three_point({ 5, 0 }, { -5, 0 }, { 0, 5 });
    Elliptic_arc lower;
    lower.construct_three_point({ -5, 0 }, { 5, 0 }, { 0, -5 });
    auto& impl = static_cast<Multi_path_impl&>(*round.get_impl());
    impl.add_segment(upper, true);
    impl.add_segment(lower, false);
    // Envelopes and ring areas are cached on first use.
    EXPECT_EQ(is_point_in_polygon(straight, { 5, 5 }, 0), 1);
    EXPECT_EQ(is_point_in_polygon(round, { 0, 0 }, 0), 1);

    const int before = heap_allocations.load();
    int inside = 0;
    for (int i = 0; i < 100; ++i) {
        inside += is_point_in_polygon(straight, { 5, i * 10.0 + 0.5 }, 0);
        inside += is_point_in_polygon(straight, { 5, i * 10.0 + 0.5 }, 1e-9);
        inside += is_point_in_polygon(round, { i * 0.01, 0.5 }, 0);
        inside += is_point_in_polygon(round, { i * 0.01, 0.5 }, 1e-9);
    }
    EXPECT_EQ(heap_allocations.load(), before);
    EXPECT_EQ(inside, 400);
}

// Through the accelerators too: the raster answers in place, and the quad
// tree's walk keeps its stack in itself.
TEST(point_in_polygon_heap, locating_points_through_accelerators_allocates_nothing)
{
    Polygon comb;
    comb.start_path(0, 0);
    for (int i = 1; i < 1000; ++i)
        comb.line_to(i % 2 == 0 ? 0.0 : 1.0, i);
    comb.line_to(10, 1000);
    comb.line_to(10, 0);
    Polygon tree_only;
    comb.copy_to(tree_only);
    auto& both = static_cast<Multi_path_impl&>(*comb.get_impl());
    both.build_raster_accelerator(1e-9, 2);
    both.build_segment_quad_tree();
    static_cast<Multi_path_impl&>(*tree_only.get_impl()).build_segment_quad_tree();

    const int before = heap_allocations.load();
    int inside = 0;
    for (int i = 0; i < 100; ++i)
        for (const Polygon* polygon : { &comb, &tree_only }) {
            inside += is_point_in_polygon(*polygon, { 5, i * 10.0 + 0.5 }, 0);
            inside += is_point_in_polygon(*polygon, { 0.5, i * 10.0 + 0.25 }, 0);
        }
    EXPECT_EQ(heap_allocations.load(), before);
    EXPECT_GT(inside, 200);
}

} // namespace point_in_polygon_heap_test
