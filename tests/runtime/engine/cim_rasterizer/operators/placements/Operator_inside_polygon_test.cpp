// The grid placement: the covering cell range, odd rows, offsets, angles,
// and steps from outside data.

#include "cim_rasterizer/operators/Operator_inside_polygon_cursor.h"

#include "../carto_shapes.h"
#include "placed_markers.h"

#include "geometry/model/Simple_geometry_cursor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Operator_inside_polygon_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Geometry::Point_2D;
using Cursor = Operator_inside_polygon_cursor;

// Cases fill this by position and stop after the last field they change, so the order of the
// fields matters: { 10, 10, 0, false, 25 } sets offset_x. The defaults give an upright lattice
// through (0, 0).
struct Grid
{
    double step_x = 10;
    double step_y = 10;
    double angle = 0;
    bool shift_odd_rows = false;
    double offset_x = 0;
    double offset_y = 0;
};

// Builds the cursor directly over a list of geometries, so a test can mix a line with a polygon or
// pass the same polygon twice. The scale is 1, which keeps steps and offsets in the units of the
// coordinates.
std::vector<Point_2D> grid_points(const Grid& grid, Geometry::Simple_geometry_cursor::Geometry_vector input)
{
    const auto placement = Testing::placement_of(Marker_placement::inside_polygon, [&](Marker_placement& p) {
        p.set_double(Cursor::step_x_property, grid.step_x);
        p.set_double(Cursor::step_y_property, grid.step_y);
        p.set_double(Cursor::grid_angle_property, grid.angle);
        p.set_bool(Cursor::shift_odd_rows_property, grid.shift_odd_rows);
        p.set_double(Cursor::offset_x_property, grid.offset_x);
        p.set_double(Cursor::offset_y_property, grid.offset_y);
    });
    Cursor cursor(std::make_shared<Geometry::Simple_geometry_cursor>(std::move(input)), *placement, 1);
    return Testing::origins_of(Testing::frames_of(cursor));
}

// Row by row the points at the given xs, the rows 10 apart.
Testing::Path rows_of(const std::vector<std::vector<double>>& xs_by_row, double first_row_y)
{
    // The column runs fastest: { { 0, 10 }, { 0, 10 } } from y 0 gives (0, 0), (10, 0), (0, 10),
    // (10, 10).
    Testing::Path points;
    for (std::size_t r = 0; r < xs_by_row.size(); ++r)
        for (const double x : xs_by_row[r])
            points.push_back({ x, first_row_y + 10.0 * double(r) });
    return points;
}

TEST(Operator_inside_polygon, grids_over_the_square)
{
    struct Grid_case
    {
        std::string name;
        Grid grid;
        Testing::Path expected;
    };
    const std::vector<double> three { 0, 10, 20 };
    // An odd row moves by half a step and takes a fourth point, since -5 to 25 is needed to span 0
    // to 20. For the turned grid, row -2 is w = -20, and turning back by 90° maps (v, w) to (-w,
    // v), so it becomes x = 20 with y = 0, 10 and 20. Steps that are zero, negative or infinite,
    // and an infinite offset, place nothing.
    const std::vector<Grid_case> cases = {
        { "steps of 10", {}, rows_of({ three, three, three }, 0) },
        { "odd rows shifted", { 10, 10, 0, true }, rows_of({ three, { -5, 5, 15, 25 }, three }, 0) },
        // 25 becomes -5: columns 1 to 3 cover 0-20 at 5, 15 and 25.
        { "an offset beyond the step", { 10, 10, 0, false, 25 },
            rows_of({ { 5, 15, 25 }, { 5, 15, 25 }, { 5, 15, 25 } }, 0) },
        // The grid in the turned frame has columns 0 to 2 and rows -2 to 0,
        // turned back by 90°.
        { "turned by 90", { 10, 10, 90 },
            { { 20, 0 }, { 20, 10 }, { 20, 20 }, { 10, 0 }, { 10, 10 }, { 10, 20 }, { 0, 0 }, { 0, 10 }, { 0, 20 } } },
        { "step 0", { 0, 10 }, {} },
        { "a negative step", { -10, 10 }, {} },
        { "an infinite step", { std::numeric_limits<double>::infinity(), 10 }, {} },
        { "an infinite offset", { 10, 10, 0, false, -std::numeric_limits<double>::infinity() }, {} },
    };
    const auto square = Testing::polygon_of({ { { 0, 0 }, { 0, 20 }, { 20, 20 }, { 20, 0 } } });
    // Goes in ahead of the square and reaches far outside it. The expected points hold only if the
    // cursor passes over the line without placing anything and still goes on to the polygon.
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 100, 100 } } });
    for (const auto& c : cases)
        EXPECT_TRUE(Testing::paths_near({ grid_points(c.grid, { line, square }) }, { c.expected }, 1e-9)) << c.name;
}

TEST(Operator_inside_polygon, a_turned_grid_covers_the_vertices_on_its_own_lattice)
{
    const auto triangle = Testing::polygon_of({ { { 0, 0 }, { 0, 30 }, { 40, 0 } } });
    // 30° in radians, for turning the points back by hand; the property itself takes degrees.
    const double a = 30.0 / 180 * 3.14159265358979323846;
    const auto points = grid_points({ 10, 10, 30 }, { triangle });
    ASSERT_FALSE(points.empty());
    // Start values far beyond the triangle's coordinates, so the first point replaces all four.
    double v_min = 1e9, v_max = -1e9, w_min = 1e9, w_max = -1e9;
    for (const auto& p : points) {
        // Back in the grid's frame every point is a whole cell.
        const double v = std::cos(a) * p.x + std::sin(a) * p.y;
        // With the v above, this turns the point by -30°, the inverse of the grid's turn.
        const double w = -std::sin(a) * p.x + std::cos(a) * p.y;
        EXPECT_NEAR(v / 10, std::round(v / 10), 1e-9);
        EXPECT_NEAR(w / 10, std::round(w / 10), 1e-9);
        v_min = std::min(v_min, v);
        v_max = std::max(v_max, v);
        w_min = std::min(w_min, w);
        w_max = std::max(w_max, w);
    }
    // The range of the turned vertices, to the nearest cell.
    for (const Point_2D vertex : { Point_2D { 0, 0 }, Point_2D { 0, 30 }, Point_2D { 40, 0 } }) {
        // For (40, 0) this gives v = 34.64 and w = -20, so a last column at v = 30 covers the
        // vertex, being less than 5 away.
        const double v = std::cos(a) * vertex.x + std::sin(a) * vertex.y;
        const double w = -std::sin(a) * vertex.x + std::cos(a) * vertex.y;
        // The slack of 5 is half a step, the furthest a vertex can be from its nearest column or
        // row.
        EXPECT_TRUE(v >= v_min - 5 && v <= v_max + 5 && w >= w_min - 5 && w <= w_max + 5);
    }
    // Points outside the triangle come too: the clip removes them.
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [](const Point_2D& p) { return p.x < 0 || p.y < 0; }));
}

TEST(Operator_inside_polygon, tiny_steps_over_a_large_polygon_stop_at_the_cap)
{
    // At a step of 1e-9 a side of 1e6 would hold about 1e15 columns, so only the cap can end the
    // walk.
    const auto large = Testing::polygon_of({ { { 0, 0 }, { 0, 1e6 }, { 1e6, 1e6 }, { 1e6, 0 } } });
    const auto start = std::chrono::steady_clock::now();
    // The same polygon twice must give twice the cap: the count starts again for the second
    // geometry, and reaching the cap on the first does not end the cursor.
    EXPECT_EQ(grid_points({ 1e-9, 1e-9 }, { large, large }).size(),
        2 * std::size_t(Transformation_cursor::max_markers_per_geometry));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

} // namespace Operator_inside_polygon_test
