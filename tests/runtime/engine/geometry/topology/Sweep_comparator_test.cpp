/*
 * Orders segments from left to right along a horizontal sweep line, first by single comparisons
 * and then through a treap that keeps them sorted. The comparator reads coordinates from an
 * editable shape, with the first vertex of a segment as its element number, and is given a sweep
 * point before it compares. When two segments touch it raises a flag that overrides later answers
 * until it is cleared, so an order may be relied on only while the flag is down. A second
 * comparator searches the same kind of tree for a point instead of a segment.
 */
#include "geometry/topology/Sweep_comparator.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/index/Treap.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Sweep_moniker_comparator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Sweep_comparator_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;

// A shape of two-vertex paths; each segment is named by its first vertex.
struct Segments
{
    Segments()
        : shape(std::make_shared<Edit_shape>())
        , geometry(shape->create_geometry(Geometry_type::Polyline))
    { }

    // Returns the first vertex, which serves as the element number in the comparisons. Each call
    // makes a path of its own, so segments may share positions but never vertices.
    int add(double x0, double y0, double x1, double y1)
    {
        const int path = shape->add_path(geometry);
        const int v = shape->add_vertex(path, Point_2D { x0, y0 });
        shape->add_vertex(path, Point_2D { x1, y1 });
        return v;
    }

    // Declared before geometry, whose initialiser calls into the shape; members are initialised in
    // the order of declaration.
    std::shared_ptr<Edit_shape> shape;
    int geometry;
};

// Compares element a with a treap node holding b.
int compare(Sweep_comparator& comparator, int a, int b)
{
    // The node merely carries b and is not added to a tree, so no other comparison takes place.
    // The result is -1 when a lies left of b, 1 when it lies right and 0 when the two are equal.
    Treap treap;
    const int node = treap.new_node(b);
    return comparator.compare(treap, a, node);
}

constexpr double tolerance = 0.001;

// The x ranges 0 to 1 and 5 to 6 do not overlap, so the order is known without the sweep line. The
// second segment lies far below y = 0 and is never met by it.
TEST(Sweep_comparator, segments_apart_in_x_are_ordered_by_x_alone)
{
    Segments s;
    const int upper_left = s.add(0, 0, 1, 10);
    const int lower_right = s.add(5, -100, 6, -90);
    Sweep_comparator comparator(tolerance, *s.shape, false);
    comparator.set_sweep_point({ 0, 0 });
    EXPECT_EQ(compare(comparator, upper_left, lower_right), -1);
    EXPECT_EQ(compare(comparator, lower_right, upper_left), 1);
    EXPECT_EQ(comparator.get_cache_size(), 7); // 4 vertices: the smallest cache
}

TEST(Sweep_comparator, lines_sharing_a_point_are_ordered_by_where_they_go)
{
    Segments s;
    const int left = s.add(0, 0, -1, 5);
    const int right = s.add(1, 5, 0, 0); // runs down: turned upward
    const int leaving = s.add(0, 0, 3, 0); // horizontal from the shared start
    const int reaching = s.add(-3, 5, 1, 5); // horizontal to right's end
    Sweep_comparator comparator(tolerance, *s.shape, false);
    comparator.set_sweep_point({ 0, 0 });
    struct Case
    {
        int a, b, expected;
    };
    // Each pair is asked both ways round and must give opposite signs, otherwise the order in a
    // treap would depend on which segment came first. Sharing an end exactly does not count as an
    // intersection.
    for (const Case c : { Case { left, right, -1 }, Case { right, left, 1 }, Case { leaving, right, 1 },
             Case { right, leaving, -1 }, Case { reaching, right, -1 }, Case { right, reaching, 1 } }) {
        EXPECT_EQ(compare(comparator, c.a, c.b), c.expected);
        EXPECT_FALSE(comparator.intersection_detected());
    }
}

TEST(Sweep_comparator, a_touch_is_sticky_until_cleared)
{
    for (const bool report : { false, true }) {
        SCOPED_TRACE(report);
        Segments s;
        const int wall = s.add(0, 0, 0, 10);
        const int touching = s.add(0.0005, 5, 3, 8); // starts within the tolerance
        const int far = s.add(50, 0, 50, 10);
        Sweep_comparator comparator(tolerance, *s.shape, report);
        comparator.set_sweep_point({ 0, 5 });
        // The segment starts 0.0005 to the right of the wall, yet the answer is -1: after a touch
        // the value is no longer an order, and the flag has to be looked at first.
        EXPECT_EQ(compare(comparator, touching, wall), -1);
        EXPECT_TRUE(comparator.intersection_detected());
        if (report) {
            EXPECT_EQ(comparator.get_intersection_code(), Sweep_comparator::touching_or_crossing);
            // The elements come back in the order of the comparison, the one asked about first and
            // the one held by the node second.
            EXPECT_EQ(comparator.get_intersection_element(0), touching);
            EXPECT_EQ(comparator.get_intersection_element(1), wall);
        }
        EXPECT_EQ(compare(comparator, far, wall), -1); // answered without looking
        comparator.clear_intersection();
        EXPECT_EQ(compare(comparator, far, wall), 1);
    }
}

// Both segments join (0, 0) and (2, 2) in opposite directions, and direction makes no difference.
// Without reporting they are equal and raise no flag; with it the same pair counts as an
// intersection and gives -1.
TEST(Sweep_comparator, identical_lines_compare_equal_unless_reported)
{
    Segments s;
    const int a = s.add(0, 0, 2, 2);
    const int b = s.add(2, 2, 0, 0);
    Sweep_comparator quiet(tolerance, *s.shape, false);
    quiet.set_sweep_point({ 1, 1 });
    EXPECT_EQ(compare(quiet, a, b), 0);
    EXPECT_FALSE(quiet.intersection_detected());
    Sweep_comparator reporting(tolerance, *s.shape, true);
    reporting.set_sweep_point({ 1, 1 });
    EXPECT_EQ(compare(reporting, a, b), -1);
    EXPECT_EQ(reporting.get_intersection_code(), Sweep_comparator::identical_segments);
}

TEST(Sweep_comparator, a_treap_holds_the_sweep_line_left_to_right)
{
    Segments s;
    const std::vector<int> by_x = {
        s.add(-2, 0, -2, 10), s.add(-1, 0, 1, 10), // x 0 at the sweep line
        s.add(0.5, 0, 1.5, 10), // x 1, beside the last one all along
        s.add(3, 0, 3, 10), s.add(7, 10, 4, 0), // x 5.5 at the sweep line
    };
    auto comparator = std::make_shared<Sweep_comparator>(tolerance, *s.shape, false);
    comparator->set_sweep_point({ 0, 5 });
    Treap treap;
    treap.set_comparator(comparator);
    const int tree = treap.create_tree(-1);
    // Inserted out of order, so that the sorted walk below can only come from the comparator.
    for (const int i : { 3, 0, 4, 2, 1 })
        treap.add_element(by_x[std::size_t(i)], false, tree);
    std::vector<int> order;
    for (int n = treap.get_first(tree); n != -1; n = treap.get_next(n))
        order.push_back(treap.get_element(n));
    EXPECT_EQ(order, by_x);
    EXPECT_FALSE(comparator->intersection_detected());

    // The default tree for the moniker searches.
    Treap sweep;
    sweep.set_comparator(comparator);
    // Each element is placed at the right end, which is correct only because by_x is already
    // sorted from left to right.
    for (const int v : by_x)
        sweep.add_biggest_element(v);
    // The point lies between the lines at x = 1 and x = 3, so the lower search gives its left
    // neighbour and the upper search its right one, with nothing found on the point itself.
    Sweep_moniker_comparator moniker(*s.shape, { 2.0, 5.0 }, tolerance);
    EXPECT_EQ(sweep.get_element(sweep.search_lower(moniker)), by_x[2]);
    EXPECT_EQ(sweep.get_element(sweep.search_upper(moniker)), by_x[3]);
    EXPECT_FALSE(moniker.is_found());
    // Only 0.0001 from the line at x = 3, well within the tolerance. The lower search would give
    // that line as left neighbour anyway; is_found tells that the point lies on it.
    moniker.set_point({ 3.0001, 5.0 });
    const int on = sweep.search_lower(moniker);
    EXPECT_EQ(sweep.get_element(on), by_x[3]);
    EXPECT_TRUE(moniker.is_found());
    EXPECT_EQ(moniker.get_found_node(), on);
}

TEST(Sweep_comparator, curves_close_at_the_sweep_line_are_refused)
{
    Segments s;
    const int curved = s.add(0, 0, 0, 10);
    const int line = s.add(0.0001, 0, 0.0001, 10);
    auto bezier = std::make_shared<Cubic_bezier>();
    bezier->set_start_xy(0, 0);
    bezier->set_end_xy(0, 10);
    // The control points keep the curve on x = 0, just 0.0001 from the line, so the two are too
    // close to be ordered by x.
    bezier->set_control_points({ 0, 3 }, { 0, 7 });
    s.shape->set_segment(s.shape->get_vertex_index(curved), bezier);
    Sweep_comparator comparator(tolerance, *s.shape, false);
    comparator.set_sweep_point({ 0, 5 });
    EXPECT_THROW(compare(comparator, curved, line), Common::Internal_error_exception);

    Treap sweep;
    // A single element needs no order, so this treap works without a comparator.
    sweep.add_biggest_element(curved);
    Sweep_moniker_comparator moniker(*s.shape, { 0, 5 }, tolerance);
    EXPECT_THROW(sweep.search_lower(moniker), Common::Not_implemented_exception);
}

} // namespace Sweep_comparator_test
