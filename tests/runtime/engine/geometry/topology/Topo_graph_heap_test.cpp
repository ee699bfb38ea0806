/*
 * Builds small planar graphs from polygon rings and checks the comparator that orders their
 * half-edges along a sweep line: where it is stored, and that it compares at the current height.
 * The comparator is made inside an area supplied by the caller, which has to outlive it and counts
 * as in use until the last owner lets go. Treaps hold it through a shared pointer and so are
 * owners too. The sweep height has to be set before the first comparison that depends on it.
 */
#include "geometry/topology/Topo_graph_sweep_comparators.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/index/Treap.h"
#include "geometry/topology/Edit_shape.h"
#include "support/Heap_counts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Topo_graph_heap_test {

using namespace Vexa_runtimecore::Geometry;

TEST(Topo_graph_heap, the_sweep_comparator_lives_in_the_sweeps_area)
{
    auto shape = std::make_shared<Edit_shape>();
    const int g = shape->create_geometry(Geometry_type::Polygon);
    const int path = shape->add_path(g);
    shape->set_closed_path(path, true);
    for (const Point_2D& p : { Point_2D { 0, 0 }, Point_2D { 0, 1 }, Point_2D { 1, 1 }, Point_2D { 1, 0 } })
        shape->add_vertex(path, p);
    Topo_graph graph;
    graph.set_edit_shape(nullptr, false, shape);

    Topo_graph::Plane_sweep_comparator::Area area;
    // Snapshot of a running count, so nothing else that may allocate can stand between this line
    // and the check.
    const int allocations = heap_allocations;
    std::shared_ptr<Topo_graph::Plane_sweep_comparator> comparator
        = Topo_graph::Plane_sweep_comparator::make(graph, area);
    EXPECT_EQ(heap_allocations - allocations, 0);
    EXPECT_TRUE(area.in_use);

    // It orders the two edges rising from (0, 0): the horizontal one from
    // the common start lies right of the vertical one.
    {
        // The treap shares ownership of the comparator, so it must be gone before the reset below;
        // otherwise that reset would not be the last release and the area would stay in use.
        Treap treap;
        treap.set_comparator(comparator);
        comparator->set_sweep_y(0.0);
        const int bottom = graph.get_first_cluster();
        const int first = graph.get_cluster_half_edge(bottom); // east, then north
        // Going to the twin and then to its next half-edge turns to the neighbouring half-edge
        // that leaves the same cluster.
        const int second = graph.get_half_edge_next(graph.get_half_edge_twin(first));
        treap.add_element(first, false, -1);
        treap.add_element(second, false, -1);
        const int leftmost = treap.get_first(treap.get_default_tree());
        EXPECT_EQ(graph.get_cluster_xy(graph.get_half_edge_to(treap.get_element(leftmost))), (Point_2D { 0, 1 }));
        EXPECT_EQ(graph.get_cluster_xy(graph.get_half_edge_to(treap.get_element(treap.get_next(leftmost)))),
            (Point_2D { 1, 0 }));
    }
    // Taken after the treap has released its own memory, so the difference covers the comparator
    // alone. Zero frees means it was destroyed in place.
    const int frees_before_release = heap_frees;
    comparator.reset();
    EXPECT_EQ(heap_frees - frees_before_release, 0);
    EXPECT_FALSE(area.in_use);
}

// The half-edge of the graph from one position to another.
int half_edge_between(const Topo_graph& graph, const Point_2D& from, const Point_2D& to)
{
    for (int c = graph.get_first_cluster(); c != -1; c = graph.get_next_cluster(c)) {
        if (graph.get_cluster_xy(c) != from)
            continue;
        const int first = graph.get_cluster_half_edge(c);
        // Turns once around the cluster and stops on coming back to the first half-edge. The
        // cluster at from must have at least one half-edge for this walk.
        int h = first;
        do {
            if (graph.get_cluster_xy(graph.get_half_edge_to(h)) == to)
                return h;
            h = graph.get_half_edge_next(graph.get_half_edge_twin(h));
        } while (h != first);
    }
    return -1;
}

// The comparator keeps what it read of the element being inserted; moving
// the sweep line must not leave it comparing at the old line.
TEST(Topo_graph_heap, the_sweep_comparator_follows_the_sweep_line)
{
    auto shape = std::make_shared<Edit_shape>();
    const int g = shape->create_geometry(Geometry_type::Polygon);
    // The second ring lies wholly below the diagonal and the third wholly above it. No edges
    // cross, so each edge looked up below runs unbroken between its two corners.
    for (const auto& ring : { std::vector<Point_2D> { { 0, 0 }, { 4, 4 }, { 5, 0 } },
             std::vector<Point_2D> { { 2, 0.25 }, { 2, 1.5 }, { 3, 0.25 } },
             std::vector<Point_2D> { { 1, 3 }, { 2, 5 }, { 2, 3 } } }) {
        const int path = shape->add_path(g);
        shape->set_closed_path(path, true);
        for (const Point_2D& p : ring)
            shape->add_vertex(path, p);
    }
    Topo_graph graph;
    graph.set_edit_shape(nullptr, false, shape);
    const int diagonal = half_edge_between(graph, { 0, 0 }, { 4, 4 });
    const int low_vertical = half_edge_between(graph, { 2, 0.25 }, { 2, 1.5 });
    const int high_vertical = half_edge_between(graph, { 2, 3 }, { 2, 5 });
    // -1 means that no such half-edge was found, and it must not reach the comparator as an
    // element.
    ASSERT_NE(diagonal, -1);
    ASSERT_NE(low_vertical, -1);
    ASSERT_NE(high_vertical, -1);

    Topo_graph::Plane_sweep_comparator::Area area;
    const auto comparator = Topo_graph::Plane_sweep_comparator::make(graph, area);
    Treap low;
    low.set_comparator(comparator);
    // Added to an empty tree, so there is nothing to compare with and no sweep height is needed
    // yet.
    const int low_node = low.add_element(low_vertical, false, -1);
    Treap high;
    high.set_comparator(comparator);
    const int high_node = high.add_element(high_vertical, false, -1);
    // At y = 1 the diagonal passes x = 1, left of the low vertical at x = 2;
    // at y = 3.5 it passes x = 3.5, right of the high one.
    comparator->set_sweep_y(1.0);
    EXPECT_EQ(comparator->compare(low, diagonal, low_node), -1);
    comparator->set_sweep_y(3.5);
    EXPECT_EQ(comparator->compare(high, diagonal, high_node), 1);
    // The diagonal is the element asked about in all three calls. If its position x = 3.5 from the
    // line before were kept, it would fall right of x = 2 and give 1 instead of -1.
    comparator->set_sweep_y(1.0);
    EXPECT_EQ(comparator->compare(low, diagonal, low_node), -1);
}

} // namespace Topo_graph_heap_test
