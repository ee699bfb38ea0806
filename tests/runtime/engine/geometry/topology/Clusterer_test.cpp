#include "geometry/topology/Clusterer.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/topology/Edit_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace Clusterer_test {

using namespace Vexa_runtimecore::Geometry;

// One multipoint of the positions; returns the vertices in order.
std::vector<int> add_points(Edit_shape& shape, const std::vector<Point_2D>& points)
{
    Multi_point multipoint;
    for (const Point_2D& p : points)
        multipoint.add(Point(p));
    const int geometry = shape.add_geometry(multipoint);
    std::vector<int> vertices;
    for (int v = shape.get_first_vertex(shape.get_first_path(geometry)); v != -1; v = shape.get_next_vertex(v))
        vertices.push_back(v);
    return vertices;
}

std::vector<double> xs(const Edit_shape& shape, const std::vector<int>& vertices)
{
    std::vector<double> out;
    for (const int v : vertices)
        out.push_back(shape.get_xy(v).x);
    return out;
}

TEST(Clusterer, cell_hash_wraps_around_in_32_bits)
{
    struct Case
    {
        std::int64_t i, j;
        int hash;
    };
    for (const Case& c : { Case { 0, 0, 1955075386 }, Case { 1, 2, 1955075452 }, Case { 3, -1, 1955075577 },
             Case { 2147483646, 2147483646, 1955075255 }, Case { 2147483647, 2147483647, 1955075320 } })
        EXPECT_EQ(Clusterer::hash_of_cell(c.i, c.j), c.hash) << c.i << ", " << c.j;
}

TEST(Clusterer, near_vertices_snap_to_their_weighted_average)
{
    const double t = 1.0;
    struct Case
    {
        const char* name;
        std::vector<Point_2D> points;
        std::vector<double> weights;
        double tolerance;
        std::vector<double> expected_x;
        bool moved;
    };
    const Case cases[] = {
        // Weight 3 at 0 and weight 1 at 4 meet at 1.
        { "weighted", { { 0, 0 }, { 4, 0 } }, { 3, 1 }, 4.0, { 1, 1 }, true },
        // The first absorbs the second and moves to 0.45 t; the third, 1.35 t
        // away then, stays; the second is never processed itself.
        { "chain", { { 0, 0 }, { 0.9, 0 }, { 1.8, 0 } }, { 1, 1, 1 }, t, { 0.45, 0.45, 1.8 }, true },
        // Having moved, a vertex searches again: the heavy second pulls the
        // first to 0.675 t, within reach of the third at 1.6 t.
        { "search again", { { 0, 0 }, { 0.9, 0 }, { 1.6, 0 } }, { 1, 3, 1 }, t, { 0.86, 0.86, 0.86 }, true },
        // Exactly coincident vertices merge without moving.
        { "coincident", { { 2, 2 }, { 2, 2 }, { 7, 7 } }, { 1, 1, 1 }, t, { 2, 2, 7 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = std::make_shared<Edit_shape>();
        const std::vector<int> vertices = add_points(*shape, c.points);
        for (std::size_t i = 0; i < vertices.size(); ++i)
            shape->set_weight(vertices[i], c.weights[i]);
        EXPECT_EQ(Clusterer::execute(*shape, c.tolerance), c.moved);
        const std::vector<double> actual = xs(*shape, vertices);
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], c.expected_x[i], 1e-12) << i;
    }
}

TEST(Clusterer, merged_weights_add_up)
{
    auto shape = std::make_shared<Edit_shape>();
    const std::vector<int> v = add_points(*shape, { { 0, 0 }, { 4, 0 } });
    shape->set_weight(v[0], 3.0);
    ASSERT_TRUE(Clusterer::execute(*shape, 4.0));
    EXPECT_EQ(shape->get_weight(v[0]), 4.0);
}

TEST(Clusterer, a_huge_extent_widens_the_cells_and_still_finds_neighbours)
{
    // 1e12 wide with a tolerance of 1e-3: cells of 2e-3 would need indices
    // beyond 31 bits, so they grow to width / 2147483646.
    auto shape = std::make_shared<Edit_shape>();
    const std::vector<int> v = add_points(*shape, { { 0, 0 }, { 5e11, 0 }, { 5e11 + 0.0005, 0 }, { 1e12, 0 } });
    EXPECT_TRUE(Clusterer::execute(*shape, 1e-3));
    EXPECT_EQ(shape->get_xy(v[1]), shape->get_xy(v[2]));
    EXPECT_EQ(shape->get_xy(v[0]).x, 0.0);
    EXPECT_EQ(shape->get_xy(v[3]).x, 1e12);
}

// Extents whose width is beyond the largest double, tolerances whose square
// is, and tolerances that are no finite number: a near pair still meets at
// its mean, the vertices far apart stay where they are, and no grid index
// is taken of infinity or of no number.
TEST(Clusterer, extents_wider_than_the_largest_double)
{
    constexpr double largest = std::numeric_limits<double>::max();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        std::vector<Point_2D> points;
        double tolerance;
        std::vector<Point_2D> expected;
        bool moved;
    };
    const Case cases[] = {
        { "x from -1e308 to 1e308", { { -1e308, 0 }, { 0, 0 }, { 4e298, 0 }, { 1e308, 0 } }, 1e299,
            { { -1e308, 0 }, { 2e298, 0 }, { 2e298, 0 }, { 1e308, 0 } }, true },
        { "a near pair at the far end", { { -1e308, 0 }, { 1e308 - 4e298, 0 }, { 1e308, 0 } }, 1e299,
            { { -1e308, 0 }, { 1e308 - 2e298, 0 }, { 1e308 - 2e298, 0 } }, true },
        { "both ways, the largest doubles",
            { { -largest, -largest }, { 1, 1 }, { 1, 1 + 4e298 }, { largest, largest } }, 1e299,
            { { -largest, -largest }, { 1, 2e298 }, { 1, 2e298 }, { largest, largest } }, true },
        { "a tolerance of one", { { -1e308, -1e308 }, { 0, 0 }, { 0, 0.5 }, { 1e308, 1e308 } }, 1.0,
            { { -1e308, -1e308 }, { 0, 0.25 }, { 0, 0.25 }, { 1e308, 1e308 } }, true },
        // Everything is within an infinite tolerance: the first absorbs the
        // middle, then the last, ending at their mean.
        { "an infinite tolerance", { { -1e308, 0 }, { 0, 0 }, { 1e308, 0 } }, infinity,
            { { 0, 0 }, { 0, 0 }, { 0, 0 } }, true },
        // No distance is within a tolerance that is no number.
        { "a tolerance that is no number", { { -1e308, 0 }, { 0, 0 }, { 1e-300, 0 }, { 1e308, 0 } },
            std::numeric_limits<double>::quiet_NaN(), { { -1e308, 0 }, { 0, 0 }, { 1e-300, 0 }, { 1e308, 0 } }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = std::make_shared<Edit_shape>();
        const std::vector<int> vertices = add_points(*shape, c.points);
        EXPECT_EQ(Clusterer::execute(*shape, c.tolerance), c.moved);
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            EXPECT_DOUBLE_EQ(shape->get_xy(vertices[i]).x, c.expected[i].x) << i;
            EXPECT_DOUBLE_EQ(shape->get_xy(vertices[i]).y, c.expected[i].y) << i;
        }
    }
}

// Where no two vertices at different positions are near, the sorted check
// settles the shape; a near pair far off, or many vertices on one level,
// send the same vertices through the hashed grid instead. Both ways give the
// first vertex of the walk at each shared position the count of vertices
// there as its weight, and move nothing.
TEST(Clusterer, coincident_vertices_weigh_alike_by_either_road)
{
    const double t = 0.01;
    const std::vector<Point_2D> common { { 3, 1 }, { 1, 1 }, { 5, 5 }, { 2, 7 }, { 1, 1 }, { 5, 5 }, { 1, 1 },
        { 1 + 3 * t, 1 } };
    const std::vector<double> expected { 1, 3, 2, 1, 1, 1, 1, 1 };
    struct Case
    {
        const char* name;
        std::vector<Point_2D> extra;
        bool moved;
        // Whether the sort showed that nothing moves (a level crowded with
        // vertices is left to the hashed grid).
        bool sorted;
    };
    std::vector<Point_2D> level;
    for (int k = 0; k < 1000; ++k)
        level.push_back({ 10 + 3 * t * k, 50 });
    const Case cases[] = {
        { "sorted check", {}, false, true },
        { "near pair far off", { { 100, 100 }, { 100 + 0.5 * t, 100 } }, true, false },
        { "many on one level", level, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Point_2D> points = common;
        points.insert(points.end(), c.extra.begin(), c.extra.end());
        auto shape = std::make_shared<Edit_shape>();
        const std::vector<int> vertices = add_points(*shape, points);
        std::vector<int> sorted { -1 };
        EXPECT_EQ(Clusterer::execute(*shape, t, &sorted), c.moved);
        for (std::size_t i = 0; i < common.size(); ++i) {
            EXPECT_EQ(shape->get_xy(vertices[i]), common[i]) << i;
            EXPECT_EQ(shape->get_weight(vertices[i]), expected[i]) << i;
        }
        // Only the sort that showed nothing moves hands its order back: the
        // vertex sort's positions, every vertex once.
        if (!c.sorted) {
            EXPECT_TRUE(sorted.empty());
            continue;
        }
        std::vector<int> by_shape = vertices;
        shape->sort_vertices_by_y(by_shape.data(), int(by_shape.size()));
        std::vector<Point_2D> expected_order;
        std::vector<Point_2D> order;
        for (const int v : by_shape)
            expected_order.push_back(shape->get_xy(v));
        for (const int v : sorted)
            order.push_back(shape->get_xy(v));
        EXPECT_EQ(order, expected_order);
        std::sort(sorted.begin(), sorted.end());
        std::sort(by_shape.begin(), by_shape.end());
        EXPECT_EQ(sorted, by_shape);
    }
}

TEST(Clusterer, empty_and_lone_shapes_do_not_move)
{
    auto empty = std::make_shared<Edit_shape>();
    EXPECT_FALSE(Clusterer::execute(*empty, 1.0));
    auto lone = std::make_shared<Edit_shape>();
    add_points(*lone, { { 1, 1 }, { 1, 1 } });
    EXPECT_FALSE(Clusterer::execute(*lone, 0.0));
}

} // namespace Clusterer_test
