#include "geometry/topology/Plane_sweep_cracker_helper.h"

#include "geometry/support/shape_fixtures.h"
#include "geometry/topology/Edit_shape.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

// Two squares of one polygon crossing each other: the sweep splits both
// rings at the two crossings, and its queue then gives every vertex, the
// four it made included, in the order the sort gives them.
TEST(Plane_sweep_cracker_helper_order, the_queue_gives_the_sorted_vertices)
{
    auto shape = std::make_shared<Edit_shape>();
    const int g = add_polygon(*shape, { square(0, 0, 4, true), square(2, 2, 4, true), square(10, 0, 1, true) });
    Plane_sweep_cracker_helper sweep(*shape);
    EXPECT_TRUE(sweep.crack_one_pass(0.001));
    ASSERT_FALSE(sweep.get_rerun());
    ASSERT_EQ(shape->get_total_point_count(), 16);
    std::vector<int> vertices { 7 };
    ASSERT_TRUE(sweep.get_sorted_vertices(vertices));
    EXPECT_EQ(vertices, vertices_sorted_by_y(*shape, g));
}

// With nothing to crack, the queue is the graph as first built: its
// clusters, one per position (rings sharing corners share them), must come
// in the sort's order whatever the spread of heights, few vertices or many,
// all at two heights or all at different ones.
TEST(Plane_sweep_cracker_helper_order, the_first_queue_gives_the_sorted_vertices)
{
    std::vector<Ring> grid;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            grid.push_back(square(x, y, 1, true));
    Ring zig_zag;
    Ring fan;
    for (int i = 0; i < 40; ++i) {
        zig_zag.push_back({ double(i), double(i % 2) });
        fan.push_back({ double(i), double(i * i % 37) / 8.0 + 100.0 });
    }
    zig_zag.push_back({ 39.0, -5.0 });
    zig_zag.push_back({ 0.0, -5.0 });
    fan.push_back({ 39.0, 90.0 });
    fan.push_back({ 0.0, 90.0 });
    struct Case
    {
        const char* name;
        std::vector<Ring> rings;
    };
    const Case cases[] = {
        { "one square", { square(0, 0, 1, true) } },
        { "a grid of squares sharing corners", grid },
        { "a ring at two heights but two vertices", { zig_zag } },
        { "a ring of uneven heights", { fan } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = std::make_shared<Edit_shape>();
        const int g = add_polygon(*shape, c.rings);
        Plane_sweep_cracker_helper sweep(*shape);
        EXPECT_FALSE(sweep.crack_one_pass(0.001));
        ASSERT_FALSE(sweep.get_rerun());
        std::vector<int> vertices;
        ASSERT_TRUE(sweep.get_sorted_vertices(vertices));
        EXPECT_EQ(vertices, vertices_sorted_by_y(*shape, g));
    }
}

// Where the sort's key ties (two vertices of one path at one position, as
// at the crossing of a ring with itself) or a vertex listed in the queue is
// gone, the order is refused and the caller sorts.
TEST(Plane_sweep_cracker_helper_order, ties_and_dropped_vertices_are_refused)
{
    {
        SCOPED_TRACE("a ring crossing itself");
        auto shape = std::make_shared<Edit_shape>();
        add_wkt(*shape, "POLYGON ((0 0, 0 4, 4 0, 4 4, 0 0))");
        Plane_sweep_cracker_helper sweep(*shape);
        EXPECT_TRUE(sweep.crack_one_pass(0.001));
        ASSERT_FALSE(sweep.get_rerun());
        std::vector<int> vertices;
        EXPECT_FALSE(sweep.get_sorted_vertices(vertices));
    }
    {
        SCOPED_TRACE("a ring touching itself at a vertex");
        auto shape = std::make_shared<Edit_shape>();
        const int g = add_wkt(*shape, "POLYGON ((0 0, 0 4, 2 2, 4 4, 4 0, 2 2, 0 0))");
        const auto before = paths_of(*shape, g);
        Plane_sweep_cracker_helper sweep(*shape);
        EXPECT_FALSE(sweep.crack_one_pass(0.001));
        ASSERT_FALSE(sweep.get_rerun());
        EXPECT_EQ(paths_of(*shape, g), before);
        std::vector<int> vertices;
        EXPECT_FALSE(sweep.get_sorted_vertices(vertices));
    }
    {
        SCOPED_TRACE("a vertex removed after the sweep");
        auto shape = std::make_shared<Edit_shape>();
        const int g = add_polygon(*shape, { square(0, 0, 4, true) });
        Plane_sweep_cracker_helper sweep(*shape);
        EXPECT_FALSE(sweep.crack_one_pass(0.001));
        std::vector<int> vertices;
        ASSERT_TRUE(sweep.get_sorted_vertices(vertices));
        shape->remove_vertex(shape->get_last_vertex(shape->get_first_path(g)), true);
        EXPECT_FALSE(sweep.get_sorted_vertices(vertices));
    }
}

} // namespace
