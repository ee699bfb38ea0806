// Random sets of unit cells of an integer grid: clean shapes with shared
// sides and shared corners, whose areas are known cell by cell.
#include "geometry/base/Geometry_type.h"
#include "geometry/base/Point_2D.h"
#include "geometry/model/Geometry.h"
#include "geometry/topology/Coincident_vertex_resolver.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Topo_graph.h"
#include "geometry/topology/Topological_operations.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace topology_cells_test {

using namespace Vexa_runtimecore::Geometry;

using Cell = std::pair<int, int>;

// Walks the grid row by row and keeps a cell on a fair draw, so the cells are distinct and ordered
// by y, then x. The result may be empty. Once max_count cells are taken the draw is skipped too,
// so a low cap favours the lower rows and changes how far the generator advances.
std::vector<Cell> random_cells(std::mt19937& random, int size, int max_count)
{
    std::vector<Cell> cells;
    std::bernoulli_distribution taken(0.5);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (int(cells.size()) < max_count && taken(random)) {
                cells.emplace_back(x, y);
            }
    return cells;
}

// A clockwise unit ring.
void add_cell_ring(Edit_shape& shape, int g, const Cell& cell)
{
    // Cell (2, 3) becomes (2,3), (2,4), (3,4), (3,3). Small integers are exact in a double, which
    // lets the tests below compare areas with EXPECT_EQ and no tolerance.
    const double x = cell.first;
    const double y = cell.second;
    const int path = shape.add_path(g);
    // The closed flag supplies the fourth side, so the first corner is not repeated at the end.
    shape.set_closed_path(path, true);
    for (const Point_2D& p : { Point_2D { x, y }, Point_2D { x, y + 1 }, Point_2D { x + 1, y + 1 }, Point_2D { x + 1, y } })
        shape.add_vertex(path, p);
}

// The bounded faces, with the parentage and the area of each: the area
// inside the clockwise cycle less its holes, the counter-clockwise cycles
// that are its children.
std::vector<std::pair<int, double>> faces_of(Topo_graph& graph)
{
    std::vector<std::pair<int, double>> faces;
    // Starts one before the exterior cycle, which is therefore never listed as a face, and follows
    // the previous links until -1.
    for (int c = graph.get_prev_cycle(graph.get_exterior_cycle()); c != -1; c = graph.get_prev_cycle(c)) {
        // Clockwise cycles have positive area here. The others are outlines seen from outside and
        // are counted through their parent below.
        if (graph.get_cycle_area(c) <= 0)
            continue;
        // Child areas are negative, so adding them takes the holes away. A 5x5 frame of cells
        // around a 3x3 gap with one cell in its middle gives the gap a cycle of area 9 and a child
        // of -1, so the gap face comes out as 8.
        double area = graph.get_cycle_area(c);
        for (int child = graph.get_cycle_first_child(c); child != -1; child = graph.get_cycle_next_sibling(child))
            area += graph.get_cycle_area(child);
        faces.emplace_back(graph.get_cycle_parentage(c), area);
    }
    return faces;
}

// Every cell is a geometry of its own, so neighbours keep their common side as an edge between two
// faces and no face may mix the bits of two cells.
TEST(topology_cells, each_cell_face_carries_exactly_its_own_bit)
{
    std::mt19937 random(73);
    for (int trial = 0; trial < 40; ++trial) {
        // A geometry takes one bit of the parentage mask, so the number of cells may not exceed
        // what the graph can tell apart.
        const std::vector<Cell> cells = random_cells(random, 7, Topo_graph::max_geometry_count);
        auto shape = std::make_shared<Edit_shape>();
        for (const Cell& cell : cells)
            add_cell_ring(*shape, shape->create_geometry(Geometry_type::Polygon), cell);
        Topo_graph graph;
        graph.set_edit_shape(nullptr, true, shape);
        std::set<int> bits;
        double covered = 0;
        for (const auto& [parentage, area] : faces_of(graph)) {
            if (parentage == 0)
                continue; // a hole enclosed by cells
            EXPECT_EQ(area, 1.0) << "trial " << trial;
            // Clearing the lowest set bit must leave nothing: 4 & 3 is 0, while a face claimed by
            // two geometries, such as 6, gives 6 & 5 = 4.
            EXPECT_EQ(parentage & (parentage - 1), 0) << "one bit per face, trial " << trial;
            bits.insert(parentage);
            covered += area;
        }
        // As many distinct bits as cells means that no cell lost its face and no two cells share a
        // bit. The sum below then rules out a second face under a bit already seen.
        EXPECT_EQ(bits.size(), cells.size()) << "trial " << trial;
        EXPECT_EQ(covered, double(cells.size())) << "trial " << trial;
        // Every cycle but the exterior has a parent, and parents contain
        // their children (clockwise ones under counter-clockwise ones and
        // the other way round).
        for (int c = graph.get_prev_cycle(graph.get_exterior_cycle()); c != -1; c = graph.get_prev_cycle(c)) {
            const int parent = graph.get_cycle_parent(c);
            // Stops the test here, because the parent is used as a cycle index just below.
            ASSERT_NE(parent, -1) << "trial " << trial;
            if (parent != graph.get_exterior_cycle()) {
                EXPECT_LT(graph.get_cycle_area(c) * graph.get_cycle_area(parent), 0.0) << "trial " << trial;
            }
        }
    }
}

// All cells are rings of one geometry this time. Cells (0,0) and (1,0) run their common side x = 1
// once down and once up; resolving must drop both runs and leave the outline of a 2x1 rectangle.
TEST(topology_cells, resolving_cell_rings_dissolves_their_shared_sides)
{
    std::mt19937 random(74);
    for (int trial = 0; trial < 60; ++trial) {
        // The cap equals the 8x8 grid, so it never cuts a set short.
        const std::vector<Cell> cells = random_cells(random, 8, 64);
        auto shape = std::make_shared<Edit_shape>();
        const int g = shape->create_geometry(Geometry_type::Polygon);
        for (const Cell& cell : cells)
            add_cell_ring(*shape, g, cell);

        // Before: the winding rule sees every cell filled.
        {
            // The block ends this graph's life before the resolver reworks the shape it was built
            // on.
            Topo_graph graph;
            graph.set_edit_shape_for_area(g, nullptr, shape);
            double filled = 0;
            // With a single geometry, parentage 1 means inside it. Gaps enclosed by cells have
            // parentage 0 and add nothing.
            for (const auto& [parentage, area] : faces_of(graph))
                filled += parentage == 1 ? area : 0.0;
            EXPECT_EQ(filled, double(cells.size())) << "trial " << trial;
        }

        Coincident_vertex_resolver::execute(*shape, g, true);
        double area = 0;
        for (int path = shape->get_first_path(g); path != -1; path = shape->get_next_path(path)) {
            // Path areas are signed, so holes subtract themselves: a ring of eight cells around a
            // gap sums to 9 - 1 = 8.
            area += shape->get_path_area(path);
            // The ring flag has to agree with the orientation: set on the clockwise outer rings,
            // clear on the holes.
            const bool exterior = (shape->get_path_flags(path) & Edit_shape::ring_path) != 0;
            EXPECT_EQ(exterior, shape->get_path_area(path) > 0) << "trial " << trial;
        }
        EXPECT_EQ(area, double(cells.size())) << "trial " << trial;

        // After: no side is run twice, and the even-odd fill covers the
        // same cells.
        Topo_graph graph;
        graph.set_edit_shape_for_geometry(g, nullptr, shape);
        for (int k = graph.get_first_cluster(); k != -1; k = graph.get_next_cluster(k)) {
            // Turns around the cluster: the twin comes back to the vertex, and its next leaves it
            // along the neighbouring edge, until the first half-edge returns. Edges are met from
            // both of their ends this way.
            const int first = graph.get_cluster_half_edge(k);
            int h = first;
            do {
                EXPECT_EQ(graph.get_half_edge_user_index(h, graph.get_multiplicity_index()), 1)
                    << "trial " << trial;
                h = graph.get_half_edge_next(graph.get_half_edge_twin(h));
            } while (h != first);
        }
        double filled = 0;
        for (const auto& [parentage, face_area] : faces_of(graph))
            filled += parentage == 1 ? face_area : 0.0;
        EXPECT_EQ(filled, double(cells.size())) << "trial " << trial;
    }
}

// Cells have area 1, so the expected area of an overlay is the size of the matching set operation
// on the cell lists. For {(0,0), (1,0)} and {(1,0), (2,0)} that is 1 for the intersection, 1 for
// the difference and 2 for the symmetric difference.
TEST(topology_cells, overlays_of_cell_sets_cover_the_cells_of_their_set_operation)
{
    using Kernel = int (Topological_operations::*)(int, int);
    std::mt19937 random(75);
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<Cell> cells_a = random_cells(random, 7, 49);
        std::vector<Cell> cells_b = random_cells(random, 7, 49);
        // The std::set_ algorithms need both ranges sorted by the pair order, x first.
        // random_cells() delivers rows, where (1,0) comes before (0,1), so its order would not do.
        std::sort(cells_a.begin(), cells_a.end());
        std::sort(cells_b.begin(), cells_b.end());
        std::vector<Cell> both, a_only, either_only;
        std::set_intersection(cells_a.begin(), cells_a.end(), cells_b.begin(), cells_b.end(), std::back_inserter(both));
        std::set_difference(cells_a.begin(), cells_a.end(), cells_b.begin(), cells_b.end(), std::back_inserter(a_only));
        std::set_symmetric_difference(
            cells_a.begin(), cells_a.end(), cells_b.begin(), cells_b.end(), std::back_inserter(either_only));
        const struct
        {
            const char* name;
            Kernel kernel;
            std::size_t cells;
        } kernels[] = {
            { "intersection", &Topological_operations::intersection, both.size() },
            { "difference", &Topological_operations::difference, a_only.size() },
            { "symmetric difference", &Topological_operations::symmetric_difference, either_only.size() },
        };
        for (const auto& k : kernels) {
            // A fresh shape for each kernel, so that none works on operands or results left by the
            // one before.
            auto shape = std::make_shared<Edit_shape>();
            int operands[2];
            for (int i = 0; i < 2; ++i) {
                operands[i] = shape->create_geometry(Geometry_type::Polygon);
                for (const Cell& cell : i == 0 ? cells_a : cells_b)
                    add_cell_ring(*shape, operands[i], cell);
                // Merges the cell rings of an operand first, so that the kernel gets outlines
                // without the doubled inner sides.
                Coincident_vertex_resolver::execute(*shape, operands[i], false);
            }
            Topological_operations operations;
            operations.set_edit_shape(nullptr, shape);
            const int result = (operations.*k.kernel)(operands[0], operands[1]);
            double area = 0;
            for (int path = shape->get_first_path(result); path != -1; path = shape->get_next_path(path)) {
                area += shape->get_path_area(path);
                const bool exterior = (shape->get_path_flags(path) & Edit_shape::ring_path) != 0;
                EXPECT_EQ(exterior, shape->get_path_area(path) > 0) << k.name << ", trial " << trial;
            }
            EXPECT_EQ(area, double(k.cells)) << k.name << ", trial " << trial;
            // Measures the result a second time on the geometry taken out of the shape, which also
            // covers that conversion.
            EXPECT_EQ(shape->get_geometry(result)->calculate_area_2D(), double(k.cells)) << k.name << ", trial " << trial;
        }
    }
}

// An edge on the border of a cell counts as part of the area. The intersection therefore keeps
// edges with a cell on at least one side, the difference keeps the rest, and the two expected
// lengths add up to the number of edges.
TEST(topology_cells, unit_lines_against_cell_sets_keep_the_edges_on_their_side)
{
    std::mt19937 random(76);
    std::bernoulli_distribution coin(0.5);
    for (int trial = 0; trial < 40; ++trial) {
        const int size = 6;
        std::vector<Cell> cells = random_cells(random, size, 36);
        const std::set<Cell> cell_set(cells.begin(), cells.end());
        struct Edge
        {
            Point_2D a, b;
        };
        std::vector<Edge> edges;
        // Runs up to and including size, since the far borders have edges too; the condition drops
        // steps that would leave the grid. For size 6 that makes 84 candidates, 42 in each
        // direction.
        for (int y = 0; y <= size; ++y)
            for (int x = 0; x <= size; ++x)
                for (const Point_2D& d : { Point_2D { 1, 0 }, Point_2D { 0, 1 } })
                    if (!((d.x > 0 && x == size) || (d.y > 0 && y == size)) && coin(random))
                        edges.push_back({ { double(x), double(y) }, Point_2D { double(x), double(y) } + d });
        // An edge touches the set when a cell on either side is in it.
        std::size_t touching = 0;
        for (const Edge& e : edges) {
            const int x = int(e.a.x), y = int(e.a.y);
            const bool horizontal = e.b.y == e.a.y;
            // The edge from (2,3) to (3,3) lies between cells (2,3) and (2,2), the one from (2,3)
            // to (2,4) between (2,3) and (1,3). On the border of the grid one of the two is
            // outside it and is simply not found in the set.
            const Cell one = horizontal ? Cell { x, y - 1 } : Cell { x - 1, y };
            // The condition covers the whole "or", so an edge between two cells of the set still
            // counts once.
            touching += cell_set.count({ x, y }) || cell_set.count(one) ? 1 : 0;
        }
        for (const bool intersect : { true, false }) {
            auto shape = std::make_shared<Edit_shape>();
            const int lines = shape->create_geometry(Geometry_type::Polyline);
            for (const Edge& e : edges) {
                const int path = shape->add_path(lines);
                // Directions are drawn anew in both passes; the expected length does not depend on
                // them.
                const bool flip = coin(random);
                shape->add_vertex(path, flip ? e.b : e.a);
                shape->add_vertex(path, flip ? e.a : e.b);
            }
            const int area = shape->create_geometry(Geometry_type::Polygon);
            for (const Cell& cell : cells)
                add_cell_ring(*shape, area, cell);
            Coincident_vertex_resolver::execute(*shape, area, false);
            Topological_operations operations;
            operations.set_edit_shape(nullptr, shape);
            const int result
                = intersect ? operations.intersection(lines, area) : operations.difference(lines, area);
            // Edges have length 1, so their number is the length to expect.
            const double expected = double(intersect ? touching : edges.size() - touching);
            EXPECT_EQ(shape->get_geometry(result)->calculate_length_2D(), expected)
                << (intersect ? "intersection" : "difference") << ", trial " << trial;
            // Every path is a chain of unit steps.
            for (int path = shape->get_first_path(result); path != -1; path = shape->get_next_path(path)) {
                EXPECT_GE(shape->get_path_size(path), 2);
                int v = shape->get_first_vertex(path);
                // v trails i by one vertex: in the last round it is the last but one, so its next
                // vertex still exists.
                for (int i = 1; i < shape->get_path_size(path); ++i, v = shape->get_next_vertex(v)) {
                    const Point_2D step = shape->get_xy(shape->get_next_vertex(v)) - shape->get_xy(v);
                    // One of the two differences is 0 for a step along an axis, so the sum is its
                    // length. Two edges merged into one straight step would give 2.
                    EXPECT_EQ(std::abs(step.x) + std::abs(step.y), 1.0) << "trial " << trial;
                }
            }
        }
    }
}

} // namespace topology_cells_test
