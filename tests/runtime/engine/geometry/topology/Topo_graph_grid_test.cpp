// Random sets of unit edges of an integer grid, with points at cell centres:
// clean shapes with dead ends, nested components and isolated points, whose
// graphs are checked against counts and placements worked out directly.
#include "geometry/topology/Topo_graph.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/Point_2D.h"
#include "geometry/topology/Edit_shape.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace Topo_graph_grid_test {

using namespace Vexa_runtimecore::Geometry;

struct Grid_shape
{
    std::shared_ptr<Edit_shape> shape = std::make_shared<Edit_shape>();
    std::vector<Point_2D> points;
};

// The grid's point (x, y) placed in the plane: at (x, y) itself by default,
// or on a grid of spacings that no binary fraction holds, so that areas
// summed in different orders or with cancelling terms differ in their last
// bits.
struct Grid_placement
{
    Point_2D origin { 0, 0 };
    Point_2D step { 1, 1 };
    Point_2D operator()(double x, double y) const { return { origin.x + x * step.x, origin.y + y * step.y }; }
};

Grid_shape random_grid(std::mt19937& random, int size, const Grid_placement& place = {})
{
    Grid_shape grid;
    std::bernoulli_distribution edge_taken(0.55);
    std::bernoulli_distribution point_taken(0.3);
    const int lines = grid.shape->create_geometry(Geometry_type::Polyline);
    for (int y = 0; y <= size; ++y)
        for (int x = 0; x <= size; ++x)
            for (const Point_2D& d : { Point_2D { 1, 0 }, Point_2D { 0, 1 } }) {
                if ((d.x > 0 && x == size) || (d.y > 0 && y == size) || !edge_taken(random))
                    continue;
                // Drawn either way round.
                const Point_2D a = place(x, y);
                const Point_2D b = place(x + d.x, y + d.y);
                const int path = grid.shape->add_path(lines);
                const bool flip = edge_taken(random);
                grid.shape->add_vertex(path, flip ? b : a);
                grid.shape->add_vertex(path, flip ? a : b);
            }
    const int points = grid.shape->create_geometry(Geometry_type::Multi_point);
    const int path = grid.shape->add_path(points);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (point_taken(random)) {
                grid.points.push_back(place(x + 0.5, y + 0.5));
                grid.shape->add_vertex(path, grid.points.back());
            }
    return grid;
}

std::vector<double> cycle_areas(Topo_graph& graph)
{
    std::vector<double> areas;
    for (int c = graph.get_prev_cycle(graph.get_exterior_cycle()); c != -1; c = graph.get_prev_cycle(c))
        areas.push_back(graph.get_cycle_area(c));
    return areas;
}

// Even-odd crossings of a closed walk; edges run twice cancel out.
bool inside_walk(const Topo_graph& graph, int cycle, const Point_2D& p)
{
    bool inside = false;
    const int first = graph.get_cycle_half_edge(cycle);
    int h = first;
    do {
        const Point_2D a = graph.get_cluster_xy(graph.get_half_edge_origin(h));
        const Point_2D b = graph.get_cluster_xy(graph.get_half_edge_to(h));
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
        h = graph.get_half_edge_next(h);
    } while (h != first);
    return inside;
}

TEST(Topo_graph_grid, half_edges_cycles_and_placements_agree_with_a_direct_count)
{
    std::mt19937 random(7301);
    for (int trial = 0; trial < 60; ++trial) {
        Grid_shape grid = random_grid(random, 6);
        Topo_graph graph;
        graph.set_edit_shape(nullptr, true, grid.shape);

        // Links, stars and components.
        std::map<int, int> component; // cluster -> union-find parent
        const auto find = [&](int k) {
            while (component[k] != k)
                k = component[k] = component[component[k]];
            return k;
        };
        int clusters_with_edges = 0;
        int half_edges = 0;
        for (int k = graph.get_first_cluster(); k != -1; k = graph.get_next_cluster(k)) {
            const int first = graph.get_cluster_half_edge(k);
            if (first == -1)
                continue;
            ++clusters_with_edges;
            component.emplace(k, k);
            int h = first;
            int wraps = 0;
            do {
                ++half_edges;
                const int twin = graph.get_half_edge_twin(h);
                const int next = graph.get_half_edge_next(twin);
                ASSERT_EQ(graph.get_half_edge_twin(twin), h);
                ASSERT_EQ(graph.get_half_edge_prev(next), twin);
                ASSERT_EQ(graph.get_half_edge_origin(graph.get_half_edge_next(h)), graph.get_half_edge_to(h));
                ASSERT_EQ(graph.get_half_edge_cycle(graph.get_half_edge_next(h)), graph.get_half_edge_cycle(h));
                const Point_2D o = graph.get_cluster_xy(k);
                const Point_2D u = graph.get_cluster_xy(graph.get_half_edge_to(h)) - o;
                const Point_2D v = graph.get_cluster_xy(graph.get_half_edge_to(next)) - o;
                if (next != h && Point_2D::compare_by_angle(u, v) >= 0)
                    ++wraps;
                component.emplace(graph.get_half_edge_to(h), graph.get_half_edge_to(h));
                component[find(graph.get_half_edge_to(h))] = find(k);
                h = next;
            } while (h != first);
            EXPECT_LE(wraps, 1) << "counter-clockwise from east, trial " << trial;
        }
        int components = 0;
        for (const auto& [k, parent] : component)
            components += find(k) == k ? 1 : 0;
        int cycles = 0;
        for (int c = graph.get_prev_cycle(graph.get_exterior_cycle()); c != -1; c = graph.get_prev_cycle(c))
            ++cycles;
        // Euler: each component has its outside cycle, and each bounded
        // face one cycle of its own.
        const int edges = half_edges / 2;
        EXPECT_EQ(cycles, edges - clusters_with_edges + 2 * components) << "trial " << trial;

        // Isolated points: the face found by the sweep is the one a direct
        // test finds (the innermost clockwise cycle holding the point, less
        // its holes).
        for (const Point_2D& p : grid.points) {
            int k = graph.get_first_cluster();
            while (graph.get_cluster_xy(k) != p)
                k = graph.get_next_cluster(k);
            int face = graph.get_cluster_containing_cycle(k);
            ASSERT_NE(face, -1);
            if (face != graph.get_exterior_cycle() && graph.get_cycle_area(face) < 0)
                face = graph.get_cycle_parent(face); // the face around that outside
            int expected = graph.get_exterior_cycle();
            for (int c = graph.get_prev_cycle(graph.get_exterior_cycle()); c != -1; c = graph.get_prev_cycle(c)) {
                if (!(graph.get_cycle_area(c) > 0) || !inside_walk(graph, c, p))
                    continue;
                bool in_hole = false;
                for (int hole = graph.get_cycle_first_child(c); hole != -1; hole = graph.get_cycle_next_sibling(hole))
                    in_hole = in_hole || inside_walk(graph, hole, p);
                if (!in_hole)
                    expected = c;
            }
            EXPECT_EQ(face, expected) << "point " << p.x << " " << p.y << ", trial " << trial;
        }

        // Without dead ends every cluster keeps two edges or none.
        graph.remove_dangling_edges();
        for (int k = graph.get_first_cluster(); k != -1; k = graph.get_next_cluster(k)) {
            const int first = graph.get_cluster_half_edge(k);
            if (first == -1)
                continue;
            EXPECT_NE(graph.get_half_edge_next(graph.get_half_edge_twin(first)), first) << "trial " << trial;
            int h = first;
            do {
                EXPECT_NE(graph.get_half_edge_prev(h), graph.get_half_edge_twin(h)) << "trial " << trial;
                h = graph.get_half_edge_next(graph.get_half_edge_twin(h));
            } while (h != first);
        }
    }
}

TEST(Topo_graph_grid, areas_measured_while_building_are_the_areas_measured_when_asked)
{
    // A build with the cycle tree measures each cycle in the walk that makes
    // it; one without measures it when first asked. Both start the cycles at
    // the same half-edges, so every area agrees to the bit, dead ends (whose
    // terms cancel and must be left out, not added twice) included.
    std::mt19937 random(7307);
    const Grid_placement place { { 1000.3, -17.1 }, { 0.1, 0.7 } };
    int cycles_with_dead_ends = 0;
    for (int trial = 0; trial < 40; ++trial) {
        const Grid_shape grid = random_grid(random, 7, place);
        Topo_graph graph;
        graph.set_edit_shape(nullptr, true, grid.shape);
        const std::vector<double> measured = cycle_areas(graph);
        for (int c = graph.get_prev_cycle(graph.get_exterior_cycle()); c != -1; c = graph.get_prev_cycle(c)) {
            int h = graph.get_cycle_half_edge(c);
            const int first = h;
            bool dead_end = false;
            do {
                dead_end = dead_end || graph.get_half_edge_cycle(graph.get_half_edge_twin(h)) == c;
                h = graph.get_half_edge_next(h);
            } while (h != first);
            cycles_with_dead_ends += dead_end ? 1 : 0;
        }
        graph.remove_shape();
        graph.set_edit_shape(nullptr, false, grid.shape);
        EXPECT_EQ(cycle_areas(graph), measured) << "trial " << trial;
    }
    EXPECT_GT(cycles_with_dead_ends, 40);
}

} // namespace Topo_graph_grid_test
