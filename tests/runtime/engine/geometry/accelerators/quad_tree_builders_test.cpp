/*
 * Builds quad trees over segments, paths and points, and reads them back as maps from entry value
 * to envelope, so that the order in which a tree yields its entries does not matter. Further tests
 * cover trees limited to a window, the failure on a NaN vertex, and the life of trees stored in a
 * geometry's accelerators. Stored trees are replaced by a rebuild, emptied by a release and
 * dropped when the geometry changes.
 */
#include "geometry/accelerators/quad_tree_builders.h"

#include "geometry/index/Quad_tree_impl.h"
#include "geometry/index/Quad_tree_iterator_impl.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/multi_vertex/release_geometry_accelerators.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace quad_tree_builders_test {

using namespace Vexa_runtimecore::Geometry;

// The cast is unchecked, so only polygons and polylines may come in here; the multipoint below
// uses its own get_impl directly.
Multi_path_impl& impl_of(Geometry& geometry)
{
    return static_cast<Multi_path_impl&>(*geometry.get_impl());
}

// Entry value -> entry envelope of the whole tree.
std::map<int, Envelope_2D> entries_of(const Quad_tree_impl& tree)
{
    // The iterator yields element handles and ends with -1; the value stored for an element has to
    // be looked up in the tree. Keyed by value, an entry met twice is kept once.
    std::map<int, Envelope_2D> entries;
    auto all = tree.get_iterator(tree.get_extent(), 0.0);
    for (int e = all->next(); e != -1; e = all->next())
        entries.emplace(tree.get_element(e), tree.get_element_extent(e));
    return entries;
}

// Two rings of a polygon: a square 0..10 and a triangle.
std::unique_ptr<Polygon> two_rings()
{
    // Vertices are numbered through the whole polygon: 0 to 3 for the square, 4 to 6 for the
    // triangle. These numbers are the entry values expected below.
    auto polygon = std::make_unique<Polygon>();
    polygon->start_path(0, 0);
    polygon->line_to(0, 10);
    polygon->line_to(10, 10);
    polygon->line_to(10, 0);
    polygon->start_path(20, 0);
    polygon->line_to(25, 5);
    polygon->line_to(30, 0);
    return polygon;
}

TEST(quad_tree_builders, segment_entries_are_start_vertices_closing_segments_included)
{
    const auto polygon = two_rings();
    const auto tree = build_segment_quad_tree(impl_of(*polygon));
    // The closing segments carry the index of their ring's last vertex: 3 runs from (10, 0) back
    // to (0, 0), and 6 from (30, 0) back to (20, 0).
    const std::map<int, Envelope_2D> expected {
        { 0, { 0, 0, 0, 10 } }, { 1, { 0, 10, 10, 10 } }, { 2, { 10, 0, 10, 10 } }, { 3, { 0, 0, 10, 0 } }, // closing
        { 4, { 20, 0, 25, 5 } }, { 5, { 25, 0, 30, 5 } }, { 6, { 20, 0, 30, 0 } }, // closing
    };
    const auto entries = entries_of(*tree);
    ASSERT_EQ(entries.size(), expected.size());
    for (const auto& [value, envelope] : expected)
        EXPECT_TRUE(entries.at(value).equals(envelope)) << value;

    Polyline open;
    open.start_path(0, 0);
    open.line_to(5, 5);
    open.line_to(9, 1);
    EXPECT_EQ(entries_of(*build_segment_quad_tree(impl_of(open))).size(), 2u) << "an open path does not close";
}

TEST(quad_tree_builders, paths_points_and_envelope_restricted_trees)
{
    const auto polygon = two_rings();
    const auto paths = entries_of(*build_path_quad_tree(impl_of(*polygon)));
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_TRUE(paths.at(0).equals(Envelope_2D(0, 0, 10, 10)));
    EXPECT_TRUE(paths.at(1).equals(Envelope_2D(20, 0, 30, 5)));

    // Touching the window counts: the segment from (10, 10) down to (10, 0).
    const auto window = entries_of(*build_segment_quad_tree_in_envelope(impl_of(*polygon), Envelope_2D(10, 2, 12, 3)));
    EXPECT_EQ(window.size(), 1u);
    EXPECT_EQ(window.count(2), 1u);

    Multi_point points;
    for (const Point_2D& p : { Point_2D(1, 1), Point_2D(5, 5), Point_2D(9, 9), Point_2D(5, 20) })
        points.add(Point(p.x, p.y));
    // The window reaches from the first point to the third, so both lie on its border and are
    // still taken; (5, 20) is left out. The tree's extent is the window itself.
    const auto tree = build_point_quad_tree_in_envelope(*points.get_impl(), Envelope_2D(1, 1, 9, 9));
    EXPECT_TRUE(tree->get_extent().equals(Envelope_2D(1, 1, 9, 9)));
    const auto inside = entries_of(*tree);
    ASSERT_EQ(inside.size(), 3u);
    EXPECT_TRUE(inside.at(1).equals(Envelope_2D(5, 5, 5, 5)));
}

TEST(quad_tree_builders, an_entry_that_fits_no_extent_throws_internal_error)
{
    // A vertex without x widens no envelope, so its segments fit neither the
    // loose envelope nor, on the second try, the vertices' one.
    Polyline broken;
    broken.start_path(0, 0);
    broken.line_to(5, 5);
    broken.line_to(9, 1);
    // Vertex 1 ends the first segment and starts the second, so neither has a usable envelope. It
    // is set afterwards, on the finished path.
    impl_of(broken).set_xy(1, std::numeric_limits<double>::quiet_NaN(), 5);
    EXPECT_THROW(build_segment_quad_tree(impl_of(broken)), Vexa_runtimecore::Common::Internal_error_exception);
}

TEST(quad_tree_builders, the_slots_replace_older_trees_and_go_with_any_change)
{
    const auto polygon = two_rings();
    auto& impl = impl_of(*polygon);
    EXPECT_TRUE(impl.build_segment_quad_tree());
    EXPECT_TRUE(impl.build_path_quad_tree());
    const auto accelerators = impl.get_accelerators();
    const auto first = accelerators->get_quad_tree();
    ASSERT_TRUE(first);
    // Four segments of the square plus three of the triangle, closing ones included; the path tree
    // has one entry a ring.
    EXPECT_EQ(first->get_element_count(), 7);
    EXPECT_EQ(accelerators->get_path_quad_tree()->get_element_count(), 2);
    impl.build_segment_quad_tree();
    EXPECT_NE(impl.get_accelerators()->get_quad_tree(), first) << "a new tree replaces the old one";

    // The copy shares its accelerators with the original, so a release through the copy also
    // empties the slots seen through the pointer fetched above.
    Polygon copy;
    polygon->copy_to(copy);
    release_geometry_accelerators(copy);
    EXPECT_FALSE(accelerators->get_quad_tree());
    EXPECT_FALSE(accelerators->get_path_quad_tree());

    // Built again so that there is something to lose: adding a vertex drops the whole accelerators
    // object, not just the trees in it.
    impl.build_segment_quad_tree();
    polygon->line_to(40, 40);
    EXPECT_FALSE(impl.get_accelerators());
}

} // namespace quad_tree_builders_test
