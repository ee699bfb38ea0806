/*
 * Runs the overlay kernels on small shapes whose answers can be worked out by hand. Each overlay
 * test writes two operands into one Edit_shape, resolves the coincident vertices of its polygons,
 * and only then calls a kernel with the two geometry handles. Most kernels answer with a handle
 * into that same shape, which is turned back into a geometry to compare points, area and length.
 * Operands must already have vertices wherever they meet, because nothing here cracks them first.
 * Coordinates are small integers, so most results can be compared exactly.
 */
#include "geometry/topology/Topological_operations.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/Point_2D.h"
#include "geometry/base/Point_3D.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/topology/Coincident_vertex_resolver.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Topo_graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Topological_operations_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;

using Path = std::vector<Point_2D>;

// The operands are written clean (cracked where they meet), as crack and
// cluster would leave them; each ring as given, clockwise for an exterior.
int add_geometry(Edit_shape& shape, int type, const std::vector<Path>& paths)
{
    const int g = shape.create_geometry(type);
    for (const Path& p : paths) {
        const int path = shape.add_path(g);
        // Only polygon paths are marked closed, so a polygon ring lists its corners once, while a
        // polyline that forms a loop has to repeat its first point at the end.
        if (type == Geometry_type::Polygon)
            shape.set_closed_path(path, true);
        for (const Point_2D& xy : p)
            shape.add_vertex(path, xy);
    }
    return g;
}

// Starts at the lower left corner and goes up, right and down, which is clockwise. square(3, 3, 2)
// gives (3, 3), (3, 5), (5, 5), (5, 3).
Path square(double x0, double y0, double size)
{
    return { { x0, y0 }, { x0, y0 + size }, { x0 + size, y0 + size }, { x0 + size, y0 } };
}

// Two operands in one shape, ready for a kernel.
struct Overlay
{
    // Shared with the operations object, and read again by result() after the kernel has run.
    std::shared_ptr<Edit_shape> shape = std::make_shared<Edit_shape>();
    Topological_operations operations;
    // Both handles stay -1 until a geometry is added; a test that uses the default constructor has
    // to set them itself.
    int a = -1;
    int b = -1;

    Overlay(int type_a, const std::vector<Path>& paths_a, int type_b, const std::vector<Path>& paths_b)
    {
        a = add_geometry(*shape, type_a, paths_a);
        b = add_geometry(*shape, type_b, paths_b);
        prepare();
    }
    Overlay() = default;

    // Has to run after the last vertex is added and before the first kernel call, since it works
    // on the vertices present at that moment and then hands the shape to the operations object.
    void prepare()
    {
        // Geometry handles form a chain that ends at -1. Polylines and multipoints are passed
        // over, so just the polygons go through the resolver.
        for (int g = shape->get_first_geometry(); g != -1; g = shape->get_next_geometry(g))
            if (shape->get_geometry_type(g) == Geometry_type::Polygon)
                Coincident_vertex_resolver::execute(*shape, g, false);
        operations.set_edit_shape(nullptr, shape);
    }

    std::unique_ptr<Multi_vertex_geometry> result(int handle) const
    {
        // Ownership moves from the returned pointer to the new one through release(). The downcast
        // is unchecked, so the handle must belong to a multi-vertex geometry.
        return std::unique_ptr<Multi_vertex_geometry>(
            static_cast<Multi_vertex_geometry*>(shape->get_geometry(handle).release()));
    }
};

// Lists the points in index order straight across path boundaries and without z, so a comparison
// covers order and direction but not where one path ends and the next begins.
std::vector<Point_2D> points_of(const Multi_vertex_geometry& g)
{
    std::vector<Point_2D> points;
    for (int i = 0; i < g.get_point_count(); ++i)
        points.push_back(g.get_xy(i));
    return points;
}

// Two squares of side 2 overlapping in the unit square (1, 1)-(2, 2).
Overlay overlapping_squares()
{
    // The boundaries cross at (1, 2) and (2, 1), and both rings carry those two points as
    // vertices. Corner (2, 2) of the first lies inside the second, and corner (1, 1) of the second
    // inside the first.
    return Overlay(Geometry_type::Polygon, { { { 0, 0 }, { 0, 2 }, { 1, 2 }, { 2, 2 }, { 2, 1 }, { 2, 0 } } },
        Geometry_type::Polygon, { { { 1, 1 }, { 1, 2 }, { 1, 3 }, { 3, 3 }, { 3, 1 }, { 2, 1 } } });
}

// Each square has area 4 and they share 1, so a difference leaves 4 - 1 = 3 and the symmetric
// difference 3 + 3 = 6. Each L-shaped remainder has sides 2, 2, 1, 1, 1, 1, a perimeter of 8, and
// the two together give 16.
TEST(Topological_operations, two_squares_give_their_four_overlays)
{
    const struct
    {
        const char* name;
        // A pointer to member lets one loop drive all three kernels, which share a signature.
        int (Topological_operations::*kernel)(int, int);
        bool swap;
        double area;
        double perimeter;
    } cases[] = {
        { "intersection", &Topological_operations::intersection, false, 1, 4 },
        { "difference", &Topological_operations::difference, false, 3, 8 },
        { "difference the other way", &Topological_operations::difference, true, 3, 8 },
        { "symmetric difference", &Topological_operations::symmetric_difference, false, 6, 16 },
    };
    for (const auto& c : cases) {
        // A new shape for each case keeps the results of an earlier kernel out of the next one's
        // input.
        Overlay overlay = overlapping_squares();
        const int handle = c.swap ? (overlay.operations.*c.kernel)(overlay.b, overlay.a)
                                  : (overlay.operations.*c.kernel)(overlay.a, overlay.b);
        const auto result = overlay.result(handle);
        ASSERT_EQ(result->get_type(), Geometry_type::Polygon) << c.name;
        EXPECT_EQ(result->calculate_area_2D(), c.area) << c.name;
        EXPECT_EQ(result->calculate_length_2D(), c.perimeter) << c.name;
    }
    // The intersection is one ring: no edge between accepted faces is left.
    Overlay overlay = overlapping_squares();
    const auto ring = overlay.result(overlay.operations.intersection(overlay.a, overlay.b));
    EXPECT_EQ(static_cast<const Multi_path&>(*ring).get_path_count(), 1);
    EXPECT_EQ(ring->get_point_count(), 4);
}

TEST(Topological_operations, a_square_minus_an_inner_square_has_a_hole)
{
    // The inner square spans (3, 3) to (5, 5) and touches nothing, so the area is 100 - 4 = 96.
    Overlay overlay(Geometry_type::Polygon, { square(0, 0, 10) }, Geometry_type::Polygon, { square(3, 3, 2) });
    const auto result = overlay.result(overlay.operations.difference(overlay.a, overlay.b));
    const auto& polygon = static_cast<const Multi_path&>(*result);
    ASSERT_EQ(polygon.get_path_count(), 2);
    // The hole starts at the same corner as b's ring but runs the other way, (3, 3), (5, 3), (5,
    // 5), (3, 5), because a hole is oriented opposite to its exterior.
    EXPECT_EQ(result->calculate_area_2D(), 96.0);
    // a's ring comes out as it went in, and b's is the hole.
    const std::vector<Point_2D> expected { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 }, { 3, 3 }, { 5, 3 }, { 5, 5 },
        { 3, 5 } };
    EXPECT_EQ(points_of(*result), expected);
}

TEST(Topological_operations, results_step_over_the_edges_inside_them)
{
    // Edges with the result on both sides are left out of its rings: one
    // between the operands (a symmetric difference), and from dissolved
    // areas two running one after the other round a ring's vertex (a fan of
    // triangles) and four meeting at a position none of the result's rings
    // passes (a grid of squares).
    {
        // The squares share the side x = 1. It disappears from the outline, but its ends (1, 0)
        // and (1, 1) remain as vertices, which makes 4 + 2 = 6 points.
        Overlay overlay(Geometry_type::Polygon, { square(0, 0, 1) }, Geometry_type::Polygon, { square(1, 0, 1) });
        const auto result = overlay.result(overlay.operations.symmetric_difference(overlay.a, overlay.b));
        EXPECT_EQ(static_cast<const Multi_path&>(*result).get_path_count(), 1);
        EXPECT_EQ(result->get_point_count(), 6);
        EXPECT_EQ(result->calculate_area_2D(), 2.0);
    }
    // The fan's triangles have areas 1, 1.5 and 1, and its outline is 2 + 1 + sqrt(2) + 1 + 2. The
    // grid keeps its four corners and four side midpoints, 8 points in all, and loses the centre
    // (1, 1).
    const struct
    {
        const char* name;
        std::vector<Path> rings;
        int points;
        double area;
        double length;
    } cases[] = {
        { "fan",
            { { { 0, 0 }, { 0, 2 }, { 1, 2 } }, { { 0, 0 }, { 1, 2 }, { 2, 1 } }, { { 0, 0 }, { 2, 1 }, { 2, 0 } } }, 5,
            3.5, 6 + std::sqrt(2.0) },
        { "grid", { square(0, 0, 1), square(1, 0, 1), square(0, 1, 1), square(1, 1, 1) }, 8, 4, 8 },
    };
    for (const auto& c : cases) {
        auto shape = std::make_shared<Edit_shape>();
        const int g = add_geometry(*shape, Geometry_type::Polygon, c.rings);
        Topological_operations operations;
        // Takes the shape directly and returns a geometry, so neither set_edit_shape nor a result
        // handle is involved.
        const auto result = operations.dissolve_geometry(shape, g, true, false, nullptr, 1e-10);
        const auto& polygon = static_cast<const Multi_path&>(*result);
        EXPECT_EQ(polygon.get_path_count(), 1) << c.name;
        EXPECT_EQ(polygon.get_point_count(), c.points) << c.name;
        EXPECT_EQ(polygon.calculate_area_2D(), c.area) << c.name;
        // The fan's length contains sqrt(2), so this comparison allows for rounding where the area
        // above is exact.
        EXPECT_DOUBLE_EQ(polygon.calculate_length_2D(), c.length) << c.name;
    }
}

TEST(Topological_operations, a_polyline_through_a_square_keeps_the_inside_in_its_direction)
{
    const struct
    {
        const char* name;
        Path line;
        Path expected;
    } cases[] = {
        { "crossing eastward", { { -1, 1 }, { 0, 1 }, { 2, 1 }, { 3, 1 } }, { { 0, 1 }, { 2, 1 } } },
        { "crossing westward", { { 3, 1 }, { 2, 1 }, { 0, 1 }, { -1, 1 } }, { { 2, 1 }, { 0, 1 } } },
        // Along the bottom side, then out: the side is kept.
        { "along the boundary", { { -1, 0 }, { 0, 0 }, { 1, 0 } }, { { 0, 0 }, { 1, 0 } } },
    };
    for (const auto& c : cases) {
        // The ring has extra vertices at (0, 1), (2, 1) and (1, 0), the places where the lines
        // cross it or end on it.
        Overlay overlay(Geometry_type::Polyline, { c.line }, Geometry_type::Polygon,
            { { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 2, 2 }, { 2, 1 }, { 2, 0 }, { 1, 0 } } });
        const auto result = overlay.result(overlay.operations.intersection(overlay.a, overlay.b));
        ASSERT_EQ(result->get_type(), Geometry_type::Polyline) << c.name;
        EXPECT_EQ(points_of(*result), c.expected) << c.name;
    }
}

TEST(Topological_operations, touching_squares_by_dimension)
{
    {
        // The parts are indexed by dimension: points, then lines, then areas. These squares share
        // a whole side, so the answer is a line of length 1, and its ends are not reported again
        // as points.
        Overlay overlay(Geometry_type::Polygon, { square(0, 0, 1) }, Geometry_type::Polygon, { square(1, 0, 1) });
        const std::vector<int> parts = overlay.operations.intersection_by_dimension(overlay.a, overlay.b);
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(overlay.result(parts[0])->get_point_count(), 0);
        EXPECT_EQ(overlay.result(parts[1])->calculate_length_2D(), 1.0);
        EXPECT_TRUE(overlay.result(parts[2])->is_empty());
    }
    // Now the contact is the single corner (1, 1), so the point part alone has content.
    Overlay overlay(Geometry_type::Polygon, { square(0, 0, 1) }, Geometry_type::Polygon, { square(1, 1, 1) });
    const std::vector<int> parts = overlay.operations.intersection_by_dimension(overlay.a, overlay.b);
    ASSERT_EQ(parts.size(), 3u);
    // The outer parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(points_of(*overlay.result(parts[0])), (std::vector<Point_2D> { { 1, 1 } }));
    EXPECT_TRUE(overlay.result(parts[1])->is_empty());
    EXPECT_TRUE(overlay.result(parts[2])->is_empty());
}

TEST(Topological_operations, closed_loops_split_only_where_other_edges_meet_them)
{
    const Path loop { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
    {
        // Touched at (1, 1) by b's segment, which is not taken.
        Overlay overlay(Geometry_type::Polyline, { loop }, Geometry_type::Polyline, { { { 1, 1 }, { 2, 2 } } });
        const auto result = overlay.result(overlay.operations.difference(overlay.a, overlay.b));
        const auto& lines = static_cast<const Multi_path&>(*result);
        // Three points in each part fit a cut at the touched corner (1, 1) and another at the
        // opposite corner (0, 0), where the input path starts. Point 5 is the last of the six.
        ASSERT_EQ(lines.get_path_count(), 2);
        EXPECT_EQ(lines.get_path_size(0), 3);
        EXPECT_EQ(lines.get_path_size(1), 3);
        EXPECT_EQ(result->calculate_length_2D(), 4.0);
        EXPECT_EQ(result->get_xy(0), result->get_xy(5)); // the two halves meet where they start and end
    }
    Overlay overlay(Geometry_type::Polyline, { loop }, Geometry_type::Polyline, { { { 5, 5 }, { 6, 6 } } });
    const auto result = overlay.result(overlay.operations.difference(overlay.a, overlay.b));
    // One path round, starting where the input started.
    EXPECT_EQ(points_of(*result), loop);
}

TEST(Topological_operations, points_and_lower_dimensions)
{
    {
        Overlay overlay(
            Geometry_type::Multi_point, { { { 1, 1 }, { 5, 5 } } }, Geometry_type::Polygon, { square(0, 0, 2) });
        const auto result = overlay.result(overlay.operations.intersection(overlay.a, overlay.b));
        // Points meet the polygon only where it has vertices: here none.
        EXPECT_EQ(result->get_type(), Geometry_type::Multi_point);
        EXPECT_EQ(result->get_point_count(), 0);
    }
    {
        Overlay overlay(Geometry_type::Multi_point, { { { 0, 0 }, { 5, 5 } } }, Geometry_type::Multi_point,
            { { { 0, 0 }, { 7, 7 } } });
        EXPECT_EQ(points_of(*overlay.result(overlay.operations.intersection(overlay.a, overlay.b))),
            (std::vector<Point_2D> { { 0, 0 } }));
        // The common point (0, 0) drops out; a's remaining point comes before b's.
        EXPECT_EQ(points_of(*overlay.result(overlay.operations.symmetric_difference(overlay.a, overlay.b))),
            (std::vector<Point_2D> { { 5, 5 }, { 7, 7 } }));
    }
    Overlay overlay(Geometry_type::Polygon, { square(0, 0, 2) }, Geometry_type::Polyline, { { { 0, 0 }, { 1, 1 } } });
    // A polygon minus a line is the polygon itself.
    EXPECT_EQ(overlay.operations.difference(overlay.a, overlay.b), overlay.a);
    // Without the ADD_FAILURE a call that returned normally would pass unnoticed.
    try {
        overlay.operations.symmetric_difference(overlay.a, overlay.b);
        ADD_FAILURE() << "unequal dimensions were taken";
    } catch (const Common::Internal_error_exception& e) {
        EXPECT_EQ(e.code(), 19);
    }
}

TEST(Topological_operations, an_intersection_with_z_takes_a_s_values)
{
    // Built by hand because add_geometry writes x and y only, and this test needs a z on each
    // vertex.
    Overlay overlay;
    const auto add = [&](const Path& ring, double z) {
        const int g = overlay.shape->create_geometry(Geometry_type::Polygon);
        const int path = overlay.shape->add_path(g);
        overlay.shape->set_closed_path(path, true);
        for (const Point_2D& xy : ring) {
            const Point point(xy.x, xy.y, z);
            overlay.shape->add_vertex(path, &point);
        }
        return g;
    };
    overlay.a = add({ { 0, 0 }, { 0, 2 }, { 1, 2 }, { 2, 2 }, { 2, 1 }, { 2, 0 } }, 5);
    overlay.b = add({ { 1, 1 }, { 1, 2 }, { 1, 3 }, { 3, 3 }, { 3, 1 }, { 2, 1 } }, 7);
    // The operands were added after construction, so this step is not done by the constructor and
    // must come before the kernel call.
    overlay.prepare();
    const auto result = overlay.result(overlay.operations.intersection(overlay.a, overlay.b));
    ASSERT_EQ(result->get_point_count(), 4);
    for (int i = 0; i < 4; ++i) {
        // The result's corners are (1, 1), (1, 2), (2, 2) and (2, 1). Both operands have (1, 2)
        // and (2, 1), and there a's 5 is expected over b's 7.
        const Point_3D p = result->get_xyz(i);
        // a has a vertex everywhere but at (1, 1), which only b has.
        EXPECT_EQ(p.z, p.x == 1 && p.y == 1 ? 7.0 : 5.0) << p.x << " " << p.y;
    }
}

} // namespace Topological_operations_test
