#include "geometry/topology/Plane_sweep_cracker_helper.h"

#include "geometry/support/shape_fixtures.h"
#include "geometry/topology/Edit_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace Plane_sweep_cracker_helper_order_test {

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

// Two vertices of one path at one position (a ring crossing or touching
// itself) tie on the sort's key. With 31 vertices or fewer the sort leaves
// the whole list to std::sort, whose order of ties is its own: refused, as
// is a queue that lists a vertex gone since the sweep.
TEST(Plane_sweep_cracker_helper_order, ties_the_sort_orders_its_own_way_and_dropped_vertices_are_refused)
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

// The outline of a buffer is one ring that crosses itself wherever the line
// turns sharply: out along one side of a random walk and back along the
// other, each side at distance d.
Ring walk_outline(std::mt19937& random, int steps, double most_turn, double d)
{
    std::uniform_real_distribution<double> turn(-most_turn, most_turn);
    std::vector<Point_2D> line { { 0.0, 0.0 } };
    double heading = 0.0;
    for (int i = 0; i < steps; ++i) {
        heading += turn(random);
        line.push_back({ line.back().x + std::cos(heading), line.back().y + std::sin(heading) });
    }
    Ring ring;
    for (int side : { 1, -1 })
        for (int k = 0; k < int(line.size()); ++k) {
            const int i = side == 1 ? k : int(line.size()) - 1 - k;
            const Point_2D a = line[std::size_t(std::max(i - 1, 0))];
            const Point_2D b = line[std::size_t(std::min(i + 1, int(line.size()) - 1))];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            ring.push_back({ line[std::size_t(i)].x - side * d * (b.y - a.y) / length,
                line[std::size_t(i)].y + side * d * (b.x - a.x) / length });
        }
    return ring;
}

// Whether the sorted vertices hold two of one path at one position.
bool has_tie(const Edit_shape& shape, const std::vector<int>& sorted)
{
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (shape.get_xy(sorted[i]) == shape.get_xy(sorted[i - 1])
            && shape.get_path_from_vertex(sorted[i]) == shape.get_path_from_vertex(sorted[i - 1]))
            return true;
    return false;
}

// Where the sort's key ties, the sort keeps the graph's list order (each
// path walked from its first vertex) in buckets of up to sixteen keys: the
// queue's order, ties put in that order, must be the sort's exactly, on
// seeded buffer outlines (one ring crossing itself at every sharp turn, of
// a few dozen vertices to past the count where the sort scatters in two
// steps) and on dissolves of several such rings in one polygon. Where the
// queue is refused the caller sorts, so only an order handed back is
// compared; but most outlines must be taken, ties and all.
TEST(Plane_sweep_cracker_helper_order, ties_at_crossings_come_in_the_sorts_order)
{
    struct Case
    {
        const char* name;
        int seeds;
        int rings;
        int steps;
        double most_turn;
    };
    const Case cases[] = {
        { "short outlines", 40, 1, 20, 1.05 },
        { "outlines of a few hundred vertices", 20, 1, 300, 1.05 },
        { "several outlines in one polygon", 10, 3, 200, 1.05 },
        { "an outline the sort scatters in two steps", 1, 1, 66000, 0.3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int with_ties = 0;
        int taken_with_ties = 0;
        for (int seed = 0; seed < c.seeds; ++seed) {
            std::mt19937 random { unsigned(seed + 1) };
            std::vector<Ring> rings;
            for (int r = 0; r < c.rings; ++r)
                rings.push_back(walk_outline(random, c.steps, c.most_turn, 1.0 + 0.25 * r));
            auto shape = std::make_shared<Edit_shape>();
            const int g = add_polygon(*shape, rings);
            Plane_sweep_cracker_helper sweep(*shape);
            sweep.crack_one_pass(1e-9);
            if (sweep.get_rerun())
                continue;
            const std::vector<int> expected = vertices_sorted_by_y(*shape, g);
            const bool tie = has_tie(*shape, expected);
            with_ties += tie;
            std::vector<int> vertices;
            if (!sweep.get_sorted_vertices(vertices))
                continue;
            taken_with_ties += tie;
            EXPECT_EQ(vertices, expected) << "seed " << seed;
        }
        EXPECT_GT(with_ties, 0);
        EXPECT_GT(taken_with_ties, with_ties / 2);
    }
}

// A tie in a bucket of more than sixteen keys is ordered by std::sort, and
// so refused: a ring crossing itself among many vertices packed within a
// sliver of its height, which the buckets spread over the whole height.
TEST(Plane_sweep_cracker_helper_order, a_tie_in_a_crowded_bucket_is_refused)
{
    Ring ring { { 0.0, -1000.0 } };
    for (int i = 0; i < 30; ++i)
        ring.push_back({ double(i), 1e-6 * double(i % 2) });
    // Back across the comb: the closing edges cross its teeth.
    ring.push_back({ 30.0, 1000.0 });
    ring.push_back({ 15.5, -0.5 });
    auto shape = std::make_shared<Edit_shape>();
    const int g = add_polygon(*shape, { ring });
    Plane_sweep_cracker_helper sweep(*shape);
    EXPECT_TRUE(sweep.crack_one_pass(1e-12));
    ASSERT_FALSE(sweep.get_rerun());
    ASSERT_TRUE(has_tie(*shape, vertices_sorted_by_y(*shape, g)));
    std::vector<int> vertices;
    EXPECT_FALSE(sweep.get_sorted_vertices(vertices));
}

} // namespace Plane_sweep_cracker_helper_order_test
