// The marker placement frame through a placement made here over
// transformation_for_path: one marker translated to each vertex of a path,
// except on a chosen path, which places none.

#include "cim_rasterizer/operators/Empty_text_transfo_cursor.h"
#include "cim_rasterizer/operators/Empty_transfo_cursor.h"
#include "cim_rasterizer/operators/Path_transformation_cursor.h"

#include "carto_shapes.h"

#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Path_transformation_cursor_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Geometry::Point_2D;

// The hook hands out one transformation per call. repeat_path tells the base whether to ask for
// the same path again, and placed_ carries the position within that path from one call to the
// next.
class Vertex_placement_cursor final : public Path_transformation_cursor
{
public:
    Vertex_placement_cursor(std::vector<std::shared_ptr<Geometry::Geometry>> input, bool accept_polygons,
        bool accept_polylines, int silent_path = -1)
        : Path_transformation_cursor(
            std::make_shared<Geometry::Simple_geometry_cursor>(std::move(input)), accept_polygons, accept_polylines)
        , silent_path_(silent_path)
    { }

private:
    std::shared_ptr<Geometry::Transformation_2D> transformation_for_path(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index) override
    {
        // Path indexes start again in each geometry, so silent path 1 applies to the second path
        // of any input. The default -1 matches none. placed_ is already 0 here because the path
        // before reset it when it ran out.
        if (path_index == silent_path_)
            return nullptr;
        const int vertex = geometry->get_path_start(path_index) + placed_;
        // The end index is exclusive. A path with start 2 and end 4 places vertices 2 and 3, then
        // arrives here with placed_ at 2. Without the reset the next path would begin at its third
        // vertex.
        if (vertex == geometry->get_path_end(path_index)) {
            placed_ = 0;
            repeat_path = false;
            return nullptr;
        }
        ++placed_;
        repeat_path = true;
        *transformation = Geometry::Transformation_2D();
        // Only the shift is filled in, so the local origin (0, 0) lands on the vertex, which is
        // what marker_origins reads back.
        transformation->xd = geometry->get_xy(vertex).x;
        transformation->yd = geometry->get_xy(vertex).y;
        return transformation;
    }

    int silent_path_;
    int placed_ = 0;
};

// Each origin is computed before the next call, because the cursor rewrites the one transformation
// it returns. Keeping the pointers instead would leave every entry showing the last marker.
std::vector<Point_2D> marker_origins(Transformation_cursor& cursor)
{
    std::vector<Point_2D> origins;
    while (const auto transformation = cursor.next())
        origins.push_back(transformation->transform_xy(0, 0));
    return origins;
}

TEST(Path_transformation_cursor, places_path_by_path_past_paths_without_markers)
{
    const auto three = Testing::polyline_of({ { { 0, 0 }, { 1, 0 } }, { { 5, 5 }, { 6, 5 } }, { { 0, 2 }, { 1, 2 } } });
    const auto ring = Testing::polygon_of({ { { 9, 9 }, { 9, 8 }, { 8, 8 } } });
    Vertex_placement_cursor cursor({ three, ring }, true, true, 1);
    // The null returned for path 1 moves the cursor on to the next path and does not end it. The
    // ring gives its three stored vertices, with no repeat of the first for the closing segment.
    EXPECT_EQ(marker_origins(cursor),
        (std::vector<Point_2D> { { 0, 0 }, { 1, 0 }, { 0, 2 }, { 1, 2 }, { 9, 9 }, { 9, 8 }, { 8, 8 } }));
}

TEST(Path_transformation_cursor, skips_empty_geometries_points_and_kinds_it_does_not_take)
{
    const auto line = Testing::polyline_of({ { { 3, 4 }, { 5, 4 } } });
    const auto ring = Testing::polygon_of({ { { 9, 9 }, { 9, 8 }, { 8, 8 } } });
    Vertex_placement_cursor lines_only(
        { std::make_shared<Geometry::Polyline>(), std::make_shared<Geometry::Point>(1, 1), ring, line }, false, true);
    // The accepted line stands last in the input, so reaching it shows that none of the skipped
    // geometries ends the cursor early.
    EXPECT_EQ(marker_origins(lines_only), (std::vector<Point_2D> { { 3, 4 }, { 5, 4 } }));
    Vertex_placement_cursor polygons_only({ line }, true, false);
    EXPECT_TRUE(marker_origins(polygons_only).empty());
}

TEST(Path_transformation_cursor, rewrites_one_shared_transformation_and_has_no_anchors)
{
    Vertex_placement_cursor cursor({ Testing::polyline_of({ { { 3, 4 }, { 5, 4 } } }) }, true, true);
    EXPECT_FALSE(cursor.has_anchors());
    Point_2D anchor { 7, 7 };
    EXPECT_EQ(cursor.next_with_anchor(anchor), nullptr);
    EXPECT_EQ(anchor, (Point_2D { 7, 7 }));
    // The anchored call above consumed nothing: the first marker is still the one at x = 3.
    const auto first = cursor.next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->xd, 3);
    const auto second = cursor.next();
    // This compares pointers. Both names refer to one object, so the value read through first
    // changes from 3 to 5 after the second call.
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->xd, 5);
    EXPECT_EQ(cursor.next(), nullptr);
}

TEST(Empty_cursors, yield_nothing)
{
    Empty_transfo_cursor markers;
    EXPECT_EQ(markers.next(), nullptr);
    EXPECT_FALSE(markers.has_anchors());
    Empty_text_transfo_cursor texts;
    Point_2D position;
    int horizontal = 0;
    int vertical = 0;
    EXPECT_EQ(texts.next(position, horizontal, vertical), nullptr);
}

} // namespace Path_transformation_cursor_test
