/*
 * Builds small shapes with known geometry, hands them to Topo_graph and checks the clusters,
 * half-edges and cycles it reports. add_geometry and square make the input, while cycle_with_area
 * and cluster_at turn an area or a coordinate into an id, so expectations do not depend on how ids
 * are numbered. A lone ring appears as two cycles: one of positive area, walked clockwise, for the
 * face inside it, and one of equal negative area for the side facing outwards. A missing id is -1,
 * and parentage is a bit mask in which the first geometry graphed has bit 1, the second bit 2.
 */
#include "geometry/topology/Topo_graph.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/Point_2D.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/topology/Edit_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <vector>

namespace Topo_graph_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;

using Ring = std::vector<Point_2D>;

// Expected area and perimeter of the exterior cycle, which has no boundary of its own to measure.
constexpr double infinity = std::numeric_limits<double>::infinity();

// Paths are written exactly as given (no reorientation), so each test
// states the direction of its rings.
int add_geometry(Edit_shape& shape, int type, std::initializer_list<Ring> paths)
{
    const int g = shape.create_geometry(type);
    for (const Ring& ring : paths) {
        const int path = shape.add_path(g);
        // Closing the path supplies the last side, so square lists four corners without repeating
        // the first. The polyline rings in these tests stay open paths and repeat their first
        // point instead.
        if (type == Geometry_type::Polygon)
            shape.set_closed_path(path, true);
        for (const Point_2D& p : ring)
            shape.add_vertex(path, p);
    }
    return g;
}

// Both directions start at the lower left corner. With y pointing up, square(0, 0, 1, true) runs
// (0, 0), (0, 1), (1, 1), (1, 0), and passing false goes to (1, 0) first. The tests use clockwise
// for outer rings and counter-clockwise for holes.
Ring square(double x0, double y0, double size, bool clockwise)
{
    if (clockwise)
        return { { x0, y0 }, { x0, y0 + size }, { x0 + size, y0 + size }, { x0 + size, y0 } };
    return { { x0, y0 }, { x0 + size, y0 }, { x0 + size, y0 + size }, { x0, y0 + size } };
}

// Starts at the exterior cycle and follows the previous links until -1, so the exterior is the
// first entry and counts towards every size the tests compare.
std::vector<int> cycles_of(const Topo_graph& graph)
{
    std::vector<int> cycles;
    for (int c = graph.get_exterior_cycle(); c != -1; c = graph.get_prev_cycle(c))
        cycles.push_back(c);
    return cycles;
}

// The sign of the area picks the side of a ring: 1.0 finds the face of a unit square and -1.0 its
// outline. The exact comparison works because the tests use small whole coordinates, whose areas a
// double holds exactly. The first match wins, so a test should look up an area only where a single
// cycle has it.
int cycle_with_area(Topo_graph& graph, double area)
{
    for (const int c : cycles_of(graph))
        if (graph.get_cycle_area(c) == area)
            return c;
    // This failure does not stop the test; the caller carries on with -1 as its cycle id.
    ADD_FAILURE() << "no cycle of area " << area;
    return -1;
}

// Unlike cycle_with_area this reports no failure when nothing matches, so a mistyped coordinate
// reaches the next graph call as -1. Coordinates are compared exactly, so pass the same values the
// shape was given.
int cluster_at(const Topo_graph& graph, Point_2D xy)
{
    for (int c = graph.get_first_cluster(); c != -1; c = graph.get_next_cluster(c))
        if (graph.get_cluster_xy(c) == xy)
            return c;
    return -1;
}

int count_clusters(const Topo_graph& graph)
{
    int n = 0;
    for (int c = graph.get_first_cluster(); c != -1; c = graph.get_next_cluster(c))
        ++n;
    return n;
}

TEST(Topo_graph, an_empty_shape_has_only_the_exterior_cycle)
{
    Topo_graph graph;
    // The first argument is the progress tracker, none here, and the second asks for the sweep
    // that gives cycles their parents.
    graph.set_edit_shape(nullptr, true, std::make_shared<Edit_shape>());
    EXPECT_EQ(graph.get_first_cluster(), -1);
    const int exterior = graph.get_exterior_cycle();
    // An ASSERT, because the checks below all use this id.
    ASSERT_NE(exterior, -1);
    EXPECT_EQ(cycles_of(graph).size(), 1u);
    // With no edges there is no ring to start from, yet the exterior cycle still exists as the
    // root of the parent chain.
    EXPECT_EQ(graph.get_cycle_half_edge(exterior), -1);
    EXPECT_EQ(graph.get_cycle_parent(exterior), -1);
    EXPECT_EQ(graph.get_cycle_parentage(exterior), 0);
    EXPECT_EQ(graph.get_cycle_area(exterior), infinity);
    EXPECT_EQ(graph.get_cycle_perimeter(exterior), infinity);
}

TEST(Topo_graph, a_clockwise_square_is_a_face_inside_its_outline)
{
    auto shape = std::make_shared<Edit_shape>();
    add_geometry(*shape, Geometry_type::Polygon, { square(0, 0, 1, true) });
    Topo_graph graph;
    graph.set_edit_shape(nullptr, true, shape);

    EXPECT_EQ(count_clusters(graph), 4);
    // The exterior, the square's outline and its face.
    ASSERT_EQ(cycles_of(graph).size(), 3u);
    const int face = cycle_with_area(graph, 1.0);
    const int outline = cycle_with_area(graph, -1.0);
    EXPECT_EQ(graph.get_cycle_perimeter(face), 4.0);
    EXPECT_EQ(graph.get_cycle_perimeter(outline), 4.0);
    EXPECT_EQ(graph.get_cycle_parentage(face), 1);
    EXPECT_EQ(graph.get_cycle_parentage(outline), 0);
    // Parents alternate between the sides of a ring: the face hangs under the outline of the same
    // ring, and the outline hangs under whatever surrounds it.
    EXPECT_EQ(graph.get_cycle_parent(face), outline);
    EXPECT_EQ(graph.get_cycle_parent(outline), graph.get_exterior_cycle());
    EXPECT_EQ(graph.get_cycle_first_child(outline), face);

    // The face keeps its edges on the right: walked clockwise.
    const int h = graph.get_cycle_half_edge(face);
    // The low bits name the geometries on the edge, and polygon_edge_bit is added because one of
    // them is a polygon. The mask has to be removed before comparing with plain geometry ids.
    EXPECT_EQ(graph.get_half_edge_parentage(h), 1 | Topo_graph::polygon_edge_bit);
    EXPECT_EQ(graph.get_half_edge_cycle(graph.get_half_edge_twin(h)), outline);
    const int a = cluster_at(graph, { 0, 0 });
    const int b = cluster_at(graph, { 0, 1 });
    // The ring runs from (0, 0) up to (0, 1) with the square on its right, so the half-edge in
    // that direction belongs to the face and its twin to the outline.
    const int ab = graph.find_half_edge(a, b);
    ASSERT_NE(ab, -1);
    EXPECT_EQ(graph.get_half_edge_to(ab), b);
    EXPECT_EQ(graph.get_half_edge_cycle(ab), face);
    EXPECT_EQ(graph.find_half_edge(b, a), graph.get_half_edge_twin(ab));
    // Opposite corners are both clusters, but no edge joins them, so the lookup gives -1 instead
    // of a nearby half-edge.
    EXPECT_EQ(graph.find_half_edge(a, cluster_at(graph, { 1, 1 })), -1);
}

TEST(Topo_graph, a_square_with_a_hole_chains_five_cycles)
{
    auto shape = std::make_shared<Edit_shape>();
    add_geometry(*shape, Geometry_type::Polygon, { square(0, 0, 10, true), square(3, 3, 2, false) });
    Topo_graph graph;
    graph.set_edit_shape(nullptr, true, shape);

    // The exterior plus two cycles for each of the two rings, 1 + 2 * 2.
    ASSERT_EQ(cycles_of(graph).size(), 5u);
    const int outer = cycle_with_area(graph, -100.0);
    const int face = cycle_with_area(graph, 100.0);
    // The outward side of the hole's ring faces the polygon's interior, so this negative cycle has
    // parentage 1, while the positive cycle inside the hole has 0.
    const int hole_boundary = cycle_with_area(graph, -4.0);
    const int hole_face = cycle_with_area(graph, 4.0);
    EXPECT_EQ(graph.get_cycle_parent(outer), graph.get_exterior_cycle());
    EXPECT_EQ(graph.get_cycle_parent(face), outer);
    EXPECT_EQ(graph.get_cycle_parent(hole_boundary), face);
    EXPECT_EQ(graph.get_cycle_parent(hole_face), hole_boundary);
    EXPECT_EQ(graph.get_cycle_parentage(face), 1);
    EXPECT_EQ(graph.get_cycle_parentage(hole_boundary), 1);
    EXPECT_EQ(graph.get_cycle_parentage(hole_face), 0);

    // The polygon is made from the face together with the hole boundary below it: two paths of
    // four points, and an area of 100 - 4 = 96.
    const std::shared_ptr<Polygon> polygon = graph.cycle_to_polygon(face);
    EXPECT_EQ(polygon->get_path_count(), 2);
    EXPECT_EQ(polygon->get_point_count(), 8);
    EXPECT_EQ(polygon->calculate_area_2D(), 96.0);
}

TEST(Topo_graph, a_shared_edge_carries_both_bits)
{
    auto shape = std::make_shared<Edit_shape>();
    const int left = add_geometry(*shape, Geometry_type::Polygon, { square(0, 0, 1, true) });
    const int right = add_geometry(*shape, Geometry_type::Polygon, { square(1, 0, 1, true) });
    Topo_graph graph;
    graph.set_edit_shape(nullptr, true, shape);
    // Ids are bits handed out in the order the geometries were created, so parentages can be
    // combined with a bitwise or.
    EXPECT_EQ(graph.get_geometry_id(left), 1);
    EXPECT_EQ(graph.get_geometry_id(right), 2);

    const int low = cluster_at(graph, { 1, 0 });
    const int high = cluster_at(graph, { 1, 1 });
    // The cluster at (1, 0) gathers a corner from each square, giving 1 | 2 = 3.
    EXPECT_EQ(graph.get_cluster_parentage(low), 3);
    const int up = graph.find_half_edge(low, high);
    ASSERT_NE(up, -1);
    const int down = graph.get_half_edge_twin(up);
    // An edge's parentage says who has a segment on it, whichever way that segment runs, so both
    // halves carry 3. Which face lies on each side is told by the cycles, checked further down.
    EXPECT_EQ(graph.get_half_edge_parentage(up), 3 | Topo_graph::polygon_edge_bit);
    EXPECT_EQ(graph.get_half_edge_parentage(down), 3 | Topo_graph::polygon_edge_bit);

    // The right square's side runs up, the left one's down: one vertex on
    // each half-edge's list, and each vertex knows its half-edge.
    for (const int h : { up, down }) {
        const int node = graph.get_half_edge_vertex_list(h);
        ASSERT_NE(node, -1);
        EXPECT_EQ(graph.get_next_vertex_list_node(node), -1);
        const int vertex = graph.get_vertex_of_list_node(node);
        // The link works both ways: the half-edge lists its vertex, and the vertex stores the
        // half-edge under the index the graph added to the shape. The cluster below shows that the
        // vertex is the one the half-edge starts from.
        EXPECT_EQ(shape->get_user_index(vertex, graph.get_vertex_half_edge_index()), h);
        EXPECT_EQ(graph.get_cluster_from_vertex(vertex), graph.get_half_edge_origin(h));
    }
    // Going up along x = 1, the right-hand side is the right square, hence 2; going down it is the
    // left square, hence 1.
    EXPECT_EQ(graph.get_cycle_parentage(graph.get_half_edge_cycle(up)), 2);
    EXPECT_EQ(graph.get_cycle_parentage(graph.get_half_edge_cycle(down)), 1);
    // The exterior, one outline round both squares, and the two faces. The shared edge gives no
    // outline of its own.
    EXPECT_EQ(cycles_of(graph).size(), 4u);
}

TEST(Topo_graph, vertices_given_sorted_build_the_graph_a_sort_would)
{
    // Called twice with identical steps so that equal vertices get equal ids in both shapes.
    // describe writes vertex ids into its output, so the comparison would mean nothing if the two
    // shapes were built differently.
    const auto make = [](std::shared_ptr<Edit_shape>& shape) {
        shape = std::make_shared<Edit_shape>();
        add_geometry(*shape, Geometry_type::Polygon, { square(0, 0, 4, true), square(1, 1, 1, false) });
        add_geometry(*shape, Geometry_type::Polygon, { square(4, 0, 2, true) });
    };
    // What the graph reads back: clusters in order with their vertices and
    // stars, and every cycle's area and parentage.
    const auto describe = [](Topo_graph& graph) {
        // Ids, coordinates, areas and masks all go into one list of doubles, so a single
        // comparison covers content and order alike.
        std::vector<double> out;
        for (int k = graph.get_first_cluster(); k != -1; k = graph.get_next_cluster(k)) {
            out.push_back(graph.get_cluster_xy(k).x);
            out.push_back(graph.get_cluster_xy(k).y);
            for (int n = graph.get_cluster_vertex_list(k); n != -1; n = graph.get_next_vertex_list_node(n))
                out.push_back(graph.get_vertex_of_list_node(n));
            const int first = graph.get_cluster_half_edge(k);
            // Taking the twin and then its next half-edge moves on to the next one leaving the
            // same cluster. The loop needs at least one half-edge to start from; each cluster here
            // is a polygon corner, so it has one.
            int h = first;
            do {
                out.push_back(graph.get_cluster_xy(graph.get_half_edge_to(h)).x);
                out.push_back(graph.get_cluster_xy(graph.get_half_edge_to(h)).y);
                h = graph.get_half_edge_next(graph.get_half_edge_twin(h));
            } while (h != first);
        }
        for (const int c : cycles_of(graph)) {
            out.push_back(graph.get_cycle_area(c));
            out.push_back(graph.get_cycle_parentage(c));
        }
        return out;
    };
    std::shared_ptr<Edit_shape> sorting;
    make(sorting);
    Topo_graph sorted_by_graph;
    sorted_by_graph.set_edit_shape(nullptr, true, sorting);

    std::shared_ptr<Edit_shape> given;
    make(given);
    std::vector<int> vertices;
    for (int g = given->get_first_geometry(); g != -1; g = given->get_next_geometry(g))
        for (int path = given->get_first_path(g); path != -1; path = given->get_next_path(path)) {
            // Counted by the path's size, because these paths are closed and the walk should not
            // rely on meeting a -1 at the end.
            int v = given->get_first_vertex(path);
            for (int i = 0; i < given->get_path_size(path); ++i, v = given->get_next_vertex(v))
                vertices.push_back(v);
        }
    // In this form of set_edit_shape the caller does the sorting, so the list has to be in the
    // shape's y order before it is handed over.
    given->sort_vertices_by_y(vertices.data(), int(vertices.size()));
    Topo_graph sorted_before;
    sorted_before.set_edit_shape(nullptr, true, given, vertices);
    EXPECT_EQ(describe(sorted_before), describe(sorted_by_graph));
    // The two outer rings share the corner (4, 0): 7 clusters and 8 edges make 8 - 7 + 2 = 3
    // cycles. The hole's ring adds 2 and the exterior 1.
    EXPECT_EQ(cycles_of(sorted_before).size(), 6u);
}

TEST(Topo_graph, a_two_point_polyline_is_one_dangling_cycle)
{
    auto shape = std::make_shared<Edit_shape>();
    add_geometry(*shape, Geometry_type::Polyline, { { { 0, 0 }, { 3, 4 } } });
    Topo_graph graph;
    graph.set_edit_shape(nullptr, true, shape);
    ASSERT_EQ(cycles_of(graph).size(), 2u);
    // The exterior comes last in the chain, so with two cycles in all its predecessor is the
    // polyline's.
    const int cycle = graph.get_prev_cycle(graph.get_exterior_cycle());
    EXPECT_EQ(graph.get_cycle_area(cycle), 0.0);
    // The segment is 5 long (3, 4, 5), and the cycle goes out along one side and back along the
    // other, so it measures 10 and encloses nothing.
    EXPECT_EQ(graph.get_cycle_perimeter(cycle), 10.0);
    EXPECT_EQ(graph.get_cycle_parent(cycle), graph.get_exterior_cycle());
    // The geometry's bit alone, without polygon_edge_bit, since no polygon has a segment here.
    EXPECT_EQ(graph.get_half_edge_parentage(graph.get_cycle_half_edge(cycle)), 1);

    EXPECT_TRUE(graph.remove_dangling_edges());
    // The clusters outlive their edges and stay in the chain, so code that walks them has to
    // expect a half-edge of -1.
    EXPECT_EQ(graph.get_cluster_half_edge(graph.get_first_cluster()), -1);
    EXPECT_EQ(graph.get_cluster_half_edge(graph.get_last_cluster()), -1);
    EXPECT_EQ(graph.get_cycle_half_edge(cycle), -1);
    // The result tells whether an edge was removed; a second call finds nothing left and changes
    // nothing.
    EXPECT_FALSE(graph.remove_dangling_edges());
}

TEST(Topo_graph, dangling_polylines_go_and_rings_stay)
{
    // A square with a two-segment tail and a one-segment whisker inside.
    auto shape = std::make_shared<Edit_shape>();
    add_geometry(*shape, Geometry_type::Polyline,
        { { { 0, 0 }, { 0, 2 }, { 2, 2 }, { 2, 0 }, { 0, 0 } }, { { 2, 2 }, { 3, 3 }, { 4, 3 } },
            { { 0, 0 }, { 1, 1 } } });
    Topo_graph graph;
    graph.set_edit_shape(nullptr, true, shape);
    // The tail (2, 2), (3, 3), (4, 3) has to go completely: its last segment dangles first, and
    // taking that away leaves the one before it dangling.
    EXPECT_TRUE(graph.remove_dangling_edges());
    int edges = 0;
    for (int c = graph.get_first_cluster(); c != -1; c = graph.get_next_cluster(c)) {
        const int first = graph.get_cluster_half_edge(c);
        // Clusters that lost all their edges are still visited; starting a star walk from -1 has
        // no meaning.
        if (first == -1)
            continue;
        int h = first;
        do {
            ++edges;
            // At a loose end the walk turns straight back, so the half-edge leaving it has its own
            // twin as predecessor. Finding no such pair means no dangling edge remains.
            EXPECT_NE(graph.get_half_edge_prev(h), graph.get_half_edge_twin(h));
            h = graph.get_half_edge_next(graph.get_half_edge_twin(h));
        } while (h != first);
    }
    EXPECT_EQ(edges, 8); // the square's four edges, two half-edges each
    EXPECT_EQ(graph.get_cluster_half_edge(cluster_at(graph, { 4, 3 })), -1);
    EXPECT_EQ(graph.get_cluster_half_edge(cluster_at(graph, { 1, 1 })), -1);

    // The whisker's half-edge from (0, 0) started the square's inner cycle,
    // and the whisker went from its other end: every cycle still starts at
    // a half-edge of its own ring (the inner one was walked for ever).
    std::vector<double> areas;
    for (const int c : cycles_of(graph)) {
        const int first = graph.get_cycle_half_edge(c);
        if (first == -1 || c == graph.get_exterior_cycle())
            continue;
        int h = first;
        int steps = 0;
        do {
            ASSERT_EQ(graph.get_half_edge_cycle(h), c);
            // The step limit ends the walk if it never returns to its start, and the ASSERT after
            // the loop then fails instead of the test hanging. The limit is generous: a side of
            // the square takes 4 steps and edges is 8.
            h = graph.get_half_edge_next(h);
        } while (h != first && ++steps <= edges);
        ASSERT_EQ(h, first);
        areas.push_back(graph.get_cycle_area(c));
    }
    // Sorted because the order of the cycles is not what this test checks.
    std::sort(areas.begin(), areas.end());
    EXPECT_EQ(areas, (std::vector<double> { -4.0, 4.0 }));
}

TEST(Topo_graph, stars_run_counter_clockwise_from_east)
{
    auto shape = std::make_shared<Edit_shape>();
    // Added south, west, east, north.
    add_geometry(*shape, Geometry_type::Polyline,
        { { { 0, 0 }, { 0, -1 } }, { { 0, 0 }, { -1, 0 } }, { { 0, 0 }, { 1, 0 } }, { { 0, 0 }, { 0, 1 } } });
    Topo_graph graph;
    // Passing false skips the sweep. Stars, cycles and the links between half-edges are built all
    // the same.
    graph.set_edit_shape(nullptr, false, shape);
    const int centre = cluster_at(graph, { 0, 0 });
    std::vector<Point_2D> ends;
    const int first = graph.get_cluster_half_edge(centre);
    int h = first;
    do {
        ends.push_back(graph.get_cluster_xy(graph.get_half_edge_to(h)));
        // Checks that prev undoes next at each turn of the star, since the walk itself follows
        // next alone and would not notice a broken back link.
        EXPECT_EQ(graph.get_half_edge_prev(graph.get_half_edge_next(graph.get_half_edge_twin(h))),
            graph.get_half_edge_twin(h));
        h = graph.get_half_edge_next(graph.get_half_edge_twin(h));
    } while (h != first);
    // The cluster's first half-edge counts too: the walk starts from it, so it has to be the one
    // pointing east.
    const std::vector<Point_2D> expected { { 1, 0 }, { 0, 1 }, { -1, 0 }, { 0, -1 } };
    EXPECT_EQ(ends, expected);
    // Without the sweep the cycles have no parents.
    for (const int c : cycles_of(graph))
        EXPECT_EQ(graph.get_cycle_parent(c), -1);
}

TEST(Topo_graph, single_geometry_fills_follow_their_rule)
{
    // The even-odd build marks what lies outside the geometry with bit 2 instead of leaving it 0.
    // The winding build uses 0 there, as its rows below show.
    const int outside = 2;
    // Even-odd counts how often an edge is traced, so two passes cancel whatever their directions.
    // Winding adds directions: twice the same way still fills the square, while opposite ways sum
    // to 0 and leave it empty.
    const struct
    {
        const char* name;
        bool winding;
        std::vector<Ring> rings;
        int face; // parentage of the clockwise square cycle
        int outline; // of the counter-clockwise one
    } cases[] = {
        { "even-odd, one ring", false, { square(0, 0, 1, true) }, 1, outside },
        { "even-odd, ring traced twice", false, { square(0, 0, 1, true), square(0, 0, 1, true) }, outside, outside },
        { "even-odd, twice in opposite directions", false, { square(0, 0, 1, true), square(0, 0, 1, false) }, outside,
            outside },
        { "winding, one clockwise ring", true, { square(0, 0, 1, true) }, 1, 0 },
        { "winding, one counter-clockwise ring", true, { square(0, 0, 1, false) }, 1, 0 },
        { "winding, twice the same way", true, { square(0, 0, 1, true), square(0, 0, 1, true) }, 1, 0 },
        { "winding, twice in opposite directions", true, { square(0, 0, 1, true), square(0, 0, 1, false) }, 0, 0 },
    };
    for (const auto& c : cases) {
        auto shape = std::make_shared<Edit_shape>();
        // Built by hand because add_geometry takes an initializer list, and the rings of a case
        // are held in a vector.
        const int g = shape->create_geometry(Geometry_type::Polygon);
        for (const Ring& ring : c.rings) {
            const int path = shape->add_path(g);
            shape->set_closed_path(path, true);
            for (const Point_2D& p : ring)
                shape->add_vertex(path, p);
        }
        Topo_graph graph;
        if (c.winding)
            graph.set_edit_shape_for_area(g, nullptr, shape);
        else
            graph.set_edit_shape_for_geometry(g, nullptr, shape);
        // Rings traced on top of each other share one set of edges, so the cycle count stays 3 for
        // one ring or two.
        ASSERT_EQ(cycles_of(graph).size(), 3u) << c.name;
        EXPECT_EQ(graph.get_cycle_parentage(cycle_with_area(graph, 1.0)), c.face) << c.name;
        EXPECT_EQ(graph.get_cycle_parentage(cycle_with_area(graph, -1.0)), c.outline) << c.name;
        const int h = graph.get_cycle_half_edge(cycle_with_area(graph, 1.0));
        // Each build keeps its own count on the half-edges: winding has a winding index and no
        // multiplicity index, while even-odd stores how many segments lie on the edge, 2 for a
        // ring traced twice.
        if (c.winding) {
            EXPECT_NE(graph.get_winding_index(), -1);
            EXPECT_EQ(graph.get_multiplicity_index(), -1);
        } else {
            EXPECT_EQ(graph.get_half_edge_user_index(h, graph.get_multiplicity_index()), int(c.rings.size())) << c.name;
        }
    }
}

TEST(Topo_graph, single_geometry_builds_use_the_given_geometrys_bit)
{
    // The geometry graphed is not the shape's first one.
    auto shape = std::make_shared<Edit_shape>();
    add_geometry(*shape, Geometry_type::Polyline, { { { 5, 5 }, { 6, 6 } } });
    const int g = add_geometry(*shape, Geometry_type::Polygon, { square(0, 0, 1, true) });
    Topo_graph graph;
    graph.set_edit_shape_for_geometry(g, nullptr, shape);
    EXPECT_EQ(graph.get_geometry_id(g), 1);
    // The corners of the square alone; the polyline's two vertices are left out of the graph.
    EXPECT_EQ(count_clusters(graph), 4);
    EXPECT_EQ(graph.get_cycle_parentage(cycle_with_area(graph, 1.0)), 1);
    EXPECT_EQ(graph.get_cycle_parentage(cycle_with_area(graph, -1.0)), 2);

    // The same graph object is built again without remove_shape in between, and the outline's
    // parentage changes from 2 to 0 with the rule.
    graph.set_edit_shape_for_area(g, nullptr, shape);
    EXPECT_EQ(graph.get_cycle_parentage(cycle_with_area(graph, 1.0)), 1);
    EXPECT_EQ(graph.get_cycle_parentage(cycle_with_area(graph, -1.0)), 0);
}

TEST(Topo_graph, more_than_31_geometries_are_refused_before_anything_changes)
{
    auto shape = std::make_shared<Edit_shape>();
    for (int i = 0; i < 31; ++i)
        add_geometry(*shape, Geometry_type::Polyline, { { { double(i), 0 }, { double(i), 1 } } });
    Topo_graph graph;
    graph.set_edit_shape(nullptr, true, shape);
    // Bits start at 1, so the 31st geometry gets 1 << 30. One more would reach the sign bit of a
    // 32-bit int.
    EXPECT_EQ(graph.get_geometry_id(shape->get_last_geometry()), 0x40000000);

    add_geometry(*shape, Geometry_type::Polyline, { { { 40, 0 }, { 40, 1 } } });
    Topo_graph other;
    // Written as try and catch rather than EXPECT_THROW so that the exception's code can be
    // checked as well.
    try {
        other.set_edit_shape(nullptr, true, shape);
        ADD_FAILURE() << "a 32nd geometry was taken";
    } catch (const Common::Invalid_argument_exception& e) {
        EXPECT_EQ(e.code(), 3);
    }
    // The refused graph has taken neither the shape nor any clusters, so it reads as a graph that
    // was never set.
    EXPECT_EQ(other.get_shape(), nullptr);
    EXPECT_EQ(other.get_first_cluster(), -1);
    // Refused before the shape got a user index: a new one takes slot 1,
    // after the first graph's.
    EXPECT_EQ(shape->create_geometry_user_index(), 1);
}

TEST(Topo_graph, isolated_points_learn_the_face_they_lie_in)
{
    auto shape = std::make_shared<Edit_shape>();
    const int points = shape->create_geometry(Geometry_type::Multi_point);
    const int path = shape->add_path(points);
    const Point_2D inside { 1, 1 }, right { 5, 1 }, left { -5, 1 }, above { 1, 9 };
    for (const Point_2D& p : { inside, right, left, above })
        shape->add_vertex(path, p);
    add_geometry(*shape, Geometry_type::Polygon, { square(0, 0, 2, true) });
    Topo_graph graph;
    graph.set_edit_shape(nullptr, true, shape);

    const int face = cycle_with_area(graph, 4.0);
    const int outline = cycle_with_area(graph, -4.0);
    // All four points miss the edges, yet three of them lie outside and do not get the same
    // answer. At y = 1 the point (5, 1) has the square's side x = 2 to its left and gets the cycle
    // on that side, the outline. The point (-5, 1) has no edge to its left, and y = 9 is above
    // them all, so both get the exterior.
    EXPECT_EQ(graph.get_cluster_containing_cycle(cluster_at(graph, inside)), face);
    EXPECT_EQ(graph.get_cluster_containing_cycle(cluster_at(graph, right)), outline);
    EXPECT_EQ(graph.get_cluster_containing_cycle(cluster_at(graph, left)), graph.get_exterior_cycle());
    EXPECT_EQ(graph.get_cluster_containing_cycle(cluster_at(graph, above)), graph.get_exterior_cycle());
    EXPECT_EQ(graph.get_cluster_parentage(cluster_at(graph, inside)), 1);
    // A cluster without edges has no half-edge; the containing cycle is what places it in the
    // graph.
    EXPECT_EQ(graph.get_cluster_half_edge(cluster_at(graph, inside)), -1);
}

TEST(Topo_graph, a_polyline_ring_inside_a_polygon_is_covered_on_both_sides)
{
    auto shape = std::make_shared<Edit_shape>();
    add_geometry(*shape, Geometry_type::Polygon, { square(0, 0, 10, true) });
    add_geometry(*shape, Geometry_type::Polyline, { { { 2, 2 }, { 2, 4 }, { 4, 4 }, { 4, 2 }, { 2, 2 } } });
    Topo_graph graph;
    graph.set_edit_shape(nullptr, true, shape);
    // A polyline bounds no area, so its ring does not add its bit 2 to either cycle. Both sides
    // simply inherit bit 1 from the polygon around them.
    EXPECT_EQ(graph.get_cycle_parentage(cycle_with_area(graph, 4.0)), 1);
    EXPECT_EQ(graph.get_cycle_parentage(cycle_with_area(graph, -4.0)), 1);
    EXPECT_EQ(graph.get_cycle_parentage(cycle_with_area(graph, 100.0)), 1);
}

TEST(Topo_graph, deleting_an_edge_joins_its_two_faces)
{
    auto shape = std::make_shared<Edit_shape>();
    add_geometry(*shape, Geometry_type::Polygon, { square(0, 0, 1, true) });
    add_geometry(*shape, Geometry_type::Polygon, { square(1, 0, 1, true) });
    Topo_graph graph;
    graph.set_edit_shape(nullptr, true, shape);
    const int up = graph.find_half_edge(cluster_at(graph, { 1, 0 }), cluster_at(graph, { 1, 1 }));
    // Everything about the edge is read before it is deleted, since it cannot be looked up
    // afterwards.
    const int cycle = graph.get_half_edge_cycle(up);
    const int expected_next = graph.get_half_edge_next(up);
    const int down_vertex = graph.get_vertex_of_list_node(graph.get_half_edge_vertex_list(up));

    // Returning the half-edge that followed lets a caller go on walking the cycle while deleting
    // edges from it.
    EXPECT_EQ(graph.delete_edge(up), expected_next);
    EXPECT_EQ(graph.find_half_edge(cluster_at(graph, { 1, 0 }), cluster_at(graph, { 1, 1 })), -1);
    // The vertex itself stays in the shape, but its stored half-edge is reset to -1 so that it
    // does not refer to a deleted one.
    EXPECT_EQ(shape->get_user_index(down_vertex, graph.get_vertex_half_edge_index()), -1);
    // The cycle now runs round both squares, and its measures are redone.
    int steps = 0;
    const int first = graph.get_cycle_half_edge(cycle);
    // The test on steps lets the first pass through, when h still equals first.
    for (int h = first; steps == 0 || h != first; h = graph.get_half_edge_next(h))
        ++steps;
    // Two squares have 4 + 4 sides, and the shared edge takes one from each, leaving 6. The joined
    // face is 2 by 1, so its perimeter is 6 and its area 2.
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(graph.get_cycle_perimeter(cycle), 6.0);
    EXPECT_EQ(graph.get_cycle_area(cycle), 2.0);
}

TEST(Topo_graph, user_indices_start_unset_and_reuse_their_slots)
{
    auto shape = std::make_shared<Edit_shape>();
    add_geometry(*shape, Geometry_type::Polygon, { square(0, 0, 1, true) });
    Topo_graph graph;
    graph.set_edit_shape(nullptr, true, shape);
    const int h = graph.get_cluster_half_edge(graph.get_first_cluster());
    const int a = graph.create_half_edge_user_index();
    const int b = graph.create_half_edge_user_index();
    EXPECT_NE(a, b);
    EXPECT_EQ(graph.get_half_edge_user_index(h, a), -1);
    graph.set_half_edge_user_index(h, a, 7);
    EXPECT_EQ(graph.get_half_edge_user_index(h, a), 7);
    graph.delete_half_edge_user_index(a);
    EXPECT_EQ(graph.create_half_edge_user_index(), a);
    // The slot is the same one that held 7 a moment ago, so creating an index has to clear old
    // values, not just hand out the number again.
    EXPECT_EQ(graph.get_half_edge_user_index(h, a), -1);

    const int k = graph.create_cluster_user_index();
    graph.set_cluster_user_index(graph.get_last_cluster(), k, 3);
    EXPECT_EQ(graph.get_cluster_user_index(graph.get_last_cluster(), k), 3);
    // Setting a value on one cluster leaves the others at -1, the mark for unset.
    EXPECT_EQ(graph.get_cluster_user_index(graph.get_first_cluster(), k), -1);
    const int y = graph.create_cycle_user_index();
    graph.set_cycle_user_index(graph.get_exterior_cycle(), y, 9);
    EXPECT_EQ(graph.get_cycle_user_index(graph.get_exterior_cycle(), y), 9);

    // The graph's shape indices leave with the shape.
    graph.remove_shape();
    EXPECT_EQ(graph.get_vertex_cluster_index(), -1);
    // Slot 0 is free again, which shows that the graph gave back the vertex indices it had taken.
    EXPECT_EQ(shape->create_user_index(), 0);
}

TEST(Topo_graph, progress_is_reported_while_building)
{
    // Static so that the lambda can reach it without a capture. It is set to 0 separately because
    // a static keeps its value if the test runs again in the same process.
    static int calls;
    calls = 0;
    Progress_tracker progress;
    progress.callback = [](Shared_callback_ref*) { ++calls; };
    auto shape = std::make_shared<Edit_shape>();
    const int g = shape->create_geometry(Geometry_type::Polyline);
    const int path = shape->add_path(g);
    // The x zigzags between 0 and 1 while y grows by 1, so no two vertices coincide and there are
    // 600 clusters, enough to pass 256 and 512 but not 768.
    for (int i = 0; i < 600; ++i)
        shape->add_vertex(path, Point_2D { double(i % 2), double(i) });
    Topo_graph graph;
    graph.set_edit_shape(&progress, false, shape);
    EXPECT_EQ(calls, 2); // after the sort and after the clusters
    calls = 0;
    graph.set_edit_shape(&progress, true, shape);
    EXPECT_EQ(calls, 4); // and before the 256th and 512th cluster of the sweep
}

} // namespace Topo_graph_test
