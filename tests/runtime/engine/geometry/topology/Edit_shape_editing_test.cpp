/*
 * Exercises the editing operations of Edit_shape directly: linking, moving and re-forming paths,
 * splitting segments, filtering close points, cached areas, sorting by y, and vertex data under
 * copies and transformations. Vertices and paths are integer handles that mean something only
 * together with their shape, with -1 for none. Most tests build a shape from text or vertex by
 * vertex, edit it and then check the links and counts that the edit has to keep in step. Sorting
 * is compared with two references, one by key and one handle by handle.
 */
#include "geometry/topology/Edit_shape.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/Transformation_2D.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"
#include "geometry/support/Xml_operand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

namespace Edit_shape_editing_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;

// Counts its steps instead of waiting for -1, because the links of a closed path go round and
// never give -1.
std::vector<Point_2D> path_xy(const Edit_shape& shape, int path)
{
    std::vector<Point_2D> xy;
    int v = shape.get_first_vertex(path);
    for (int i = 0; i < shape.get_path_size(path); ++i, v = shape.get_next_vertex(v))
        xy.push_back(shape.get_xy(v));
    return xy;
}

// Hands the shape out next to the path, since the returned handle is of use only with it. A shape
// already held by out is replaced.
int first_path_of(const char* text, std::shared_ptr<Edit_shape>& out)
{
    out = std::make_shared<Edit_shape>();
    return out->get_first_path(out->add_geometry(*read_xml_operand(text)));
}

TEST(Edit_shape_editing, closed_paths_link_round_and_open_again)
{
    auto shape = std::make_shared<Edit_shape>();
    const int g = shape->create_geometry(Geometry_type::Polygon);
    const int path = shape->add_path(g);
    shape->set_closed_path(path, true);
    // The path is closed before it has a vertex, so its first vertex is linked to itself in both
    // directions.
    const int only = shape->add_vertex(path, Point_2D { 1, 1 });
    EXPECT_EQ(shape->get_next_vertex(only), only);
    EXPECT_EQ(shape->get_prev_vertex(only), only);
    // Opening the path cuts the link between last and first, which for a single vertex are the
    // same one; both its ends become -1.
    shape->set_closed_path(path, false);
    EXPECT_EQ(shape->get_next_vertex(only), -1);
    EXPECT_EQ(shape->get_prev_vertex(only), -1);

    shape->set_closed_path(path, true);
    const int second = shape->add_vertex(path, Point_2D { 2, 2 });
    // Placed before the vertex named, which was the first, so the start of the path moves and the
    // closing links must follow it. No point is given; the position is set in the next step.
    const int third = shape->insert_vertex(path, only, nullptr); // becomes the first
    shape->set_xy(third, 0, 0);
    EXPECT_EQ(shape->get_first_vertex(path), third);
    EXPECT_EQ(shape->get_next_vertex(second), third);
    EXPECT_EQ(shape->get_prev_vertex(third), second);
    EXPECT_EQ(path_xy(*shape, path), (std::vector<Point_2D> { { 0, 0 }, { 1, 1 }, { 2, 2 } }));

    // Returns the vertex that followed the removed one. After the third vertex that is the old
    // first; after the last vertex of the ring it is again the first, reached round the end.
    // Removing the sole vertex left gives -1 and an empty path.
    EXPECT_EQ(shape->remove_vertex(third, false), only);
    EXPECT_EQ(shape->remove_vertex(second, false), only);
    EXPECT_EQ(shape->remove_vertex(only, false), -1);
    EXPECT_EQ(shape->get_first_vertex(path), -1);
    EXPECT_EQ(shape->get_last_vertex(path), -1);
    EXPECT_EQ(shape->get_path_size(path), 0);
    EXPECT_EQ(shape->get_point_count(g), 0);
    EXPECT_EQ(shape->get_total_point_count(), 0);
}

TEST(Edit_shape_editing, paths_move_between_geometries_and_rings_reform)
{
    auto shape = std::make_shared<Edit_shape>();
    // This geometry holds 2 + 3 vertices and the next one 2. Moving the path of three leaves 2 and
    // 5, so the counts show that the vertices went along with their path.
    const int a = shape->add_geometry(*read_xml_operand("MULTILINESTRING ((0 0, 1 0), (0 1, 1 1, 2 1))"));
    const int b = shape->add_geometry(*read_xml_operand("LINESTRING (5 5, 6 6)"));
    const int moved = shape->get_last_path(a);
    // The second argument is the path to insert before, here the first one of b, so the moved path
    // becomes the new first.
    shape->move_path(b, shape->get_first_path(b), moved);
    EXPECT_EQ(shape->get_first_path(b), moved);
    EXPECT_EQ(shape->get_geometry_from_path(moved), b);
    EXPECT_EQ(shape->get_point_count(a), 2);
    EXPECT_EQ(shape->get_point_count(b), 5);
    EXPECT_EQ(shape->get_path_count(a), 1);
    EXPECT_EQ(shape->get_path_count(b), 2);
    EXPECT_THROW(shape->move_path(b, -1, -1), Common::Invalid_argument_exception);

    // A ring re-formed as a new path, starting at the preferred vertex.
    shape->set_closed_path(moved, true);
    const int ring_start = shape->get_first_vertex(moved);
    const int preferred = shape->get_next_vertex(ring_start);
    bool found = false;
    // Builds a new path in a from the ring's existing vertices, by following their links from
    // ring_start. The preferred vertex becomes the first one because it is met on the way, which
    // found reports.
    const int ring = shape->insert_path(a, ring_start, preferred, &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(shape->get_first_vertex(ring), preferred);
    EXPECT_EQ(shape->get_path_size(ring), 3);
    EXPECT_TRUE(shape->is_closed_path(ring));
    // The vertices already belong to the new path. Dropping the old one must leave them alone,
    // which the owner of ring_start shows.
    shape->unlink_path(moved);
    EXPECT_EQ(shape->get_path_from_vertex(ring_start), ring);
    // The ring ran from ring_start to preferred and on to the third vertex. With the links turned
    // round, preferred leads to ring_start, and ring_start has preferred before it.
    shape->reverse_ring_links(preferred);
    EXPECT_EQ(shape->get_next_vertex(preferred), ring_start);
    EXPECT_EQ(shape->get_prev_vertex(ring_start), preferred);
}

TEST(Edit_shape_editing, split_at_parameters_inserts_interpolated_vertices)
{
    std::shared_ptr<Edit_shape> shape;
    const int path = first_path_of("LINESTRING ZM (0 0 10 100, 4 2 20 300)", shape);
    const int first = shape->get_first_vertex(path);
    // The parameters 0 and 1 fall on the ends of the segment and insert nothing, so three
    // parameters give one new vertex. Halfway along, z goes from 10 and 20 to 15 and m from 100
    // and 300 to 200.
    const double parameters[] = { 0.0, 0.5, 1.0 };
    EXPECT_EQ(shape->split_segment_at_parameters(first, parameters, 3), 1);
    ASSERT_EQ(shape->get_path_size(path), 3);
    Point middle;
    shape->get_point(shape->get_next_vertex(first), middle);
    EXPECT_EQ(middle.get_xy(), (Point_2D { 2, 1 }));
    EXPECT_EQ(middle.get_z(), 15);
    EXPECT_EQ(middle.get_m(), 200);

    // The segment from first now ends at (2, 1), the vertex inserted before, so the quarters are
    // measured on that half: 0.25 gives (0.5, 0.25) and 0.75 gives (1.5, 0.75).
    const double quarters[] = { 0.25, 0.75 };
    EXPECT_EQ(shape->split_segment_at_parameters(first, quarters, 2), 2);
    EXPECT_EQ(
        path_xy(*shape, path), (std::vector<Point_2D> { { 0, 0 }, { 0.5, 0.25 }, { 1.5, 0.75 }, { 2, 1 }, { 4, 2 } }));
    // The last vertex of an open path starts no segment, so there is nothing to split and the call
    // throws.
    EXPECT_THROW(shape->split_segment_at_parameters(shape->get_last_vertex(path), quarters, 2),
        Common::Invalid_argument_exception);
}

TEST(Edit_shape_editing, filter_close_points_removes_what_lies_within_the_tolerance)
{
    struct Case
    {
        const char* text;
        double tolerance;
        bool remove_degenerate;
        // 0 when nothing is removed and 1 when close vertices go. With a tolerance of 0 one of the
        // two vertices at (1 0) still goes, four becoming three, but the result is then -1.
        int result;
        // An emptied path that stays counts as an entry of 0, while a removed one has no entry: {
        // 0 } and {} tell the two apart.
        std::vector<int> sizes; // of the paths left
    };
    const Case cases[] = {
        { "LINESTRING (0 0, 1 0, 2 0)", 0.5, false, 0, { 3 } },
        { "LINESTRING (0 0, 1 0, 1 0, 2 0)", 0.0, false, -1, { 3 } },
        { "LINESTRING (0 0, 1 0, 1.1 0, 3 0)", 0.2, false, 1, { 3 } },
        // Two close vertices of an open path: both go, the path stays empty
        // unless degenerate paths are removed.
        { "LINESTRING (0 0, 0.1 0)", 0.2, false, 1, { 0 } },
        { "LINESTRING (0 0, 0.1 0)", 0.2, true, 1, {} },
        { "MULTILINESTRING ((0 0, 0.1 0), (5 5, 6 6))", 0.2, false, 1, { 0, 2 } },
        { "POLYGON ((0 0, 0 5, 5 5, 5 0, 0.05 0, 0 0))", 0.1, false, 1, { 4 } },
        { "POLYGON ((0 0, 0 5, 0 5.01, 0 0))", 0.1, true, 1, {} },
        // Close pairs past the half the forward pass measures: the backward
        // pass absorbs a ring's tail into its first vertex, and an open
        // path's vertex into the one after it.
        { "POLYGON ((0 0, 0 5, 5 5, 5 0, 0.05 0.01, 0.02 0, 0 0))", 0.1, false, 1, { 4 } },
        { "LINESTRING (0 0, 1 0, 2 0, 3 0, 3.05 0, 4 0)", 0.1, false, 1, { 5 } },
        { "MULTIPOINT ((0 0), (0 0))", 1.0, true, 0, { 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto shape = std::make_shared<Edit_shape>();
        const int g = shape->add_geometry(*read_xml_operand(c.text));
        // Runs over the whole shape. A multipoint keeps both its vertices at (0 0) despite a
        // tolerance of 1, so coinciding points there are not treated as close pairs.
        EXPECT_EQ(shape->filter_close_points(c.tolerance, c.remove_degenerate), c.result);
        std::vector<int> sizes;
        int total = 0;
        for (int p = shape->get_first_path(g); p != -1; p = shape->get_next_path(p)) {
            sizes.push_back(shape->get_path_size(p));
            total += shape->get_path_size(p);
        }
        EXPECT_EQ(sizes, c.sizes);
        // The sizes summed along the paths must equal both stored counts, so a removal has to
        // update the path, the geometry and the shape alike.
        EXPECT_EQ(shape->get_point_count(g), total);
        EXPECT_EQ(shape->get_total_point_count(), total);
        // Read back, no path is empty.
        const auto back = shape->get_geometry(g);
        // A multipoint has no Multi_path_impl behind it, so it must be left out before the
        // unchecked cast.
        if (back->get_type() != Geometry_type::Multi_point) {
            const auto& mp = static_cast<const Multi_path_impl&>(*back->get_impl());
            for (int i = 0; i < mp.get_path_count(); ++i)
                EXPECT_GT(mp.get_path_size(i), 0);
        }
    }
}

TEST(Edit_shape_editing, the_clockwise_unit_square_has_area_one)
{
    struct Case
    {
        std::vector<Point_2D> ring;
        // Decides whether the last side takes part. For (0, 0), (0, 1), (1, 1) the area under the
        // top side is 1; a closing side from (1, 1) to (0, 0) would take off 0.5, but the open
        // path has none and gives 1.
        bool closed;
        double area;
    };
    const Case cases[] = {
        { { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } }, true, 1.0 },
        { { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }, true, -1.0 },
        { { { 10, 10 }, { 10, 13 }, { 14, 10 } }, true, 6.0 },
        { { { 0, 0 }, { 0, 1 }, { 1, 1 } }, false, 1.0 }, // no closing segment
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        auto shape = std::make_shared<Edit_shape>();
        const int path = shape->add_path(shape->create_geometry(Geometry_type::Polygon));
        shape->set_closed_path(path, c.closed);
        for (const Point_2D& xy : c.ring)
            shape->add_vertex(path, xy);
        EXPECT_EQ(shape->get_path_area(path), c.area);
        // Once the area has been read, the path carries the area_valid bit, and the reading
        // further down returns the stored value.
        EXPECT_NE(shape->get_path_flags(path) & Edit_shape::area_valid, 0);
        // Cached: a vertex edit does not refresh it.
        shape->set_xy(shape->get_first_vertex(path), 100, 100);
        EXPECT_EQ(shape->get_path_area(path), c.area);
    }
}

TEST(Edit_shape_editing, sorting_by_y_equals_the_plain_sort)
{
    // These are not the numbers of vertices: four paths get count / 4 + 1 each, so 5 sorts 8
    // vertices and 500 sorts 504.
    for (const int count : { 5, 31, 32, 500 }) {
        SCOPED_TRACE(count);
        auto shape = std::make_shared<Edit_shape>();
        const int g = shape->create_geometry(Geometry_type::Polyline);
        // Seeded with the count, so a failure comes back on the next run. The expected order is
        // computed from the positions drawn rather than written down.
        std::mt19937 rng { unsigned(count) };
        std::uniform_int_distribution<int> grid(0, 12); // many ties in y and in x
        std::vector<int> vertices;
        for (int p = 0; p < 4; ++p) {
            const int path = shape->add_path(g);
            for (int i = 0; i < count / 4 + 1; ++i)
                vertices.push_back(shape->add_vertex(path, Point_2D { double(grid(rng)), grid(rng) * 0.5 }));
        }
        std::vector<int> expected = vertices;
        // Orders by y, then x, then path handle. Vertices equal in all three are equivalent, so
        // their order is open, and the checks below compare keys and not handles.
        std::sort(expected.begin(), expected.end(), [&](int a, int b) {
            const Point_2D pa = shape->get_xy(a);
            const Point_2D pb = shape->get_xy(b);
            return std::make_tuple(pa.y, pa.x, shape->get_path_from_vertex(a))
                < std::make_tuple(pb.y, pb.x, shape->get_path_from_vertex(b));
        });
        // A smaller sort first: the scratch it leaves behind must not
        // leak into the larger one.
        std::vector<int> half(vertices.begin(), vertices.begin() + vertices.size() / 2);
        shape->sort_vertices_by_y(half.data(), int(half.size()));
        std::vector<int> sorted = vertices;
        shape->sort_vertices_by_y(sorted.data(), int(sorted.size()));
        // Handles tied on all three keys may come in any order.
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            EXPECT_EQ(shape->get_xy(sorted[i]), shape->get_xy(expected[i]));
            EXPECT_EQ(shape->get_path_from_vertex(sorted[i]), shape->get_path_from_vertex(expected[i]));
        }
        // Comparing keys would not notice a handle that appears twice in place of another with the
        // same keys. Sorting both lists by handle shows that the result is a permutation of the
        // input.
        std::sort(sorted.begin(), sorted.end());
        std::sort(vertices.begin(), vertices.end());
        EXPECT_EQ(sorted, vertices);
    }
}

// The order one scatter into a bucket per vertex gives, the buckets of two
// by one comparison and larger ones by std::sort: what the shape's sort gave
// before it learnt to scatter in two steps, handles tied on every key
// included, which later passes and stored results depend on.
std::vector<int> one_scatter_order(const Edit_shape& shape, std::vector<int> vertices)
{
    // Carries the vertex handle along without comparing it. Keys equal in y, x and path are thus
    // ties, and their final order comes from the algorithm, which is the very thing this reference
    // has to reproduce.
    struct Key
    {
        double y;
        double x;
        int path;
        int vertex;
        bool operator<(const Key& other) const
        {
            if (y != other.y)
                return y < other.y;
            if (x != other.x)
                return x < other.x;
            return path < other.path;
        }
    };
    const int count = int(vertices.size());
    std::vector<Key> keys;
    // Reads the first vertex, so the list must not be empty. The heights must differ as well,
    // since the bucket index below is divided by their spread.
    double min_y = shape.get_xy(vertices[0]).y;
    double max_y = min_y;
    for (const int v : vertices) {
        const Point_2D xy = shape.get_xy(v);
        keys.push_back({ xy.y, xy.x, shape.get_path_from_vertex(v), v });
        min_y = std::min(min_y, xy.y);
        max_y = std::max(max_y, xy.y);
    }
    // As many buckets as vertices, each covering an equal share of the range of y.
    const double width = (max_y - min_y) / count;
    std::vector<std::vector<Key>> buckets(static_cast<std::size_t>(count));
    // The largest y would land one past the end and is held to the last bucket: for 5 vertices
    // with y from 0 to 10 the width is 2, and y = 10 gives 5, which becomes 4. Keys enter their
    // bucket in input order, on which the order of ties depends.
    for (const Key& key : keys)
        buckets[std::size_t(std::min(int((key.y - min_y) / width), count - 1))].push_back(key);
    vertices.clear();
    for (auto& bucket : buckets) {
        // Swaps only if the second key is strictly smaller, so a tied pair keeps its input order.
        if (bucket.size() == 2) {
            if (bucket[1] < bucket[0])
                std::swap(bucket[0], bucket[1]);
        } else {
            // std::sort promises nothing about ties, so their order can be matched only by giving
            // it the same keys in the same sequence. Buckets with one key or none pass through
            // unchanged.
            std::sort(bucket.begin(), bucket.end());
        }
        for (const Key& key : bucket)
            vertices.push_back(key.vertex);
    }
    return vertices;
}

TEST(Edit_shape_editing, sorting_keeps_the_one_scatter_order)
{
    // 20,000 vertices sort with one scatter, 160,000 with two steps. A third
    // of the vertices repeat a position of their own path, many of them at a
    // few heights, so that buckets of more than sixteen keys with exact
    // ties, where std::sort's order is not the input's, occur.
    for (const int per_path : { 2500, 20000 }) {
        SCOPED_TRACE(per_path);
        auto shape = std::make_shared<Edit_shape>();
        const int g = shape->create_geometry(Geometry_type::Polyline);
        std::mt19937 rng { 77u };
        std::uniform_real_distribution<double> anywhere(0.0, 1000.0);
        std::uniform_int_distribution<int> few(0, 40);
        std::vector<int> vertices;
        for (int p = 0; p < 8; ++p) {
            const int path = shape->add_path(g);
            // Positions drawn so far on this path alone. A repeat taken from here ties in the path
            // as well as in y and x, which a repeat from another path would not.
            std::vector<Point_2D> own;
            for (int i = 0; i < per_path; ++i) {
                Point_2D xy { anywhere(rng), anywhere(rng) };
                // A third of the vertices get a fresh position, a third copy an earlier one and a
                // third move to one of 41 heights. The vertex with i = 0 is of the first kind, so
                // the list is never empty when i = 1 picks from it. With 20,000 vertices some
                // 6,660 share those heights, about 160 on each, while a bucket spans only about
                // 0.05 in y; each height thus fills one bucket well past sixteen keys.
                if (i % 3 == 1)
                    xy = own[std::size_t(rng() % own.size())];
                else if (i % 3 == 2)
                    xy.y = few(rng) * 25.0;
                own.push_back(xy);
                vertices.push_back(shape->add_vertex(path, xy));
            }
        }
        const std::vector<int> expected = one_scatter_order(*shape, vertices);
        std::vector<int> sorted = vertices;
        shape->sort_vertices_by_y(sorted.data(), int(sorted.size()));
        // Compares handle by handle, so ties must come out in the reference's order too, which the
        // test by keys leaves open.
        EXPECT_EQ(sorted, expected);
    }
}

TEST(Edit_shape_editing, sorting_refuses_a_position_that_is_no_number)
{
    // Set after loading, which refuses them: at the start and in the middle,
    // with few vertices (one comparison sort) and many (the buckets).
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const int count : { 8, 100 })
        for (const int at : { 0, count / 2 })
            for (const Point_2D bad : { Point_2D { 1.0, nan }, Point_2D { nan, 1.0 }, Point_2D { 1.0, inf } }) {
                SCOPED_TRACE(testing::Message() << count << " " << at << " " << bad.x << " " << bad.y);
                auto shape = std::make_shared<Edit_shape>();
                const int path = shape->add_path(shape->create_geometry(Geometry_type::Polyline));
                std::vector<int> vertices;
                for (int i = 0; i < count; ++i)
                    vertices.push_back(shape->add_vertex(path, Point_2D { double(i % 7), double(i) }));
                // Overwrites a position that was valid when added, so the sort itself is the first
                // to meet the bad value.
                shape->set_xy(vertices[std::size_t(at)], bad);
                // A NaN compares false with every number, which breaks the ordering a comparison
                // sort relies on, and an infinite y leaves no finite range to divide into buckets.
                // The exception is expected for both counts, so the refusal does not depend on how
                // the vertices would be sorted.
                EXPECT_THROW(shape->sort_vertices_by_y(vertices.data(), count), Common::Invalid_argument_exception);
            }
}

TEST(Edit_shape_editing, weights_transfers_and_transformations)
{
    std::shared_ptr<Edit_shape> shape;
    const int path = first_path_of("LINESTRING (1 2, 3 4)", shape);
    const int a = shape->get_first_vertex(path);
    const int b = shape->get_next_vertex(a);
    EXPECT_EQ(shape->get_weight(a), 1.0);
    shape->set_weight(a, 0.25); // never below 1
    EXPECT_EQ(shape->get_weight(a), 1.0);
    shape->set_weight(a, 3.0);
    const int index = shape->create_user_index();
    shape->set_user_index(a, index, 11);
    // Copies from the first vertex to the second: b had neither this weight nor this index value
    // before and now has both.
    shape->transfer_vertex_data(a, b);
    EXPECT_EQ(shape->get_weight(b), 3.0);
    EXPECT_EQ(shape->get_user_index(b, index), 11);

    // The swap of x and y the sweeps use.
    Transformation_2D swap;
    swap.xx = 0;
    swap.xy = 1;
    swap.xd = 0;
    swap.yx = 1;
    swap.yy = 0;
    swap.yd = 0;
    // Stored under the vertex index and not the handle, while get_segment below takes the handle.
    // The line's ends repeat the positions of a and b, which the shape then has to keep in step.
    shape->set_segment(shape->get_vertex_index(a), std::make_shared<Line>(1, 2, 3, 4));
    shape->apply_transformation(swap);
    EXPECT_EQ(path_xy(*shape, path), (std::vector<Point_2D> { { 2, 1 }, { 4, 3 } }));
    // The stored segment is transformed along with the vertices: its end goes from (3, 4) to (4,
    // 3), just as b does.
    EXPECT_EQ(shape->get_segment(a)->get_end_xy(), (Point_2D { 4, 3 }));
    // Moving a vertex moves the ends of the segments it bounds.
    shape->set_xy(b, 9, 9);
    EXPECT_EQ(shape->get_segment(a)->get_end_xy(), (Point_2D { 9, 9 }));
}

} // namespace Edit_shape_editing_test
