// Markers on end points, control points and regular vertices, turned to the
// mean of the chord angles there.

#include "cim_rasterizer/operators/Operator_on_vertices_cursor.h"

#include "../carto_shapes.h"
#include "placed_markers.h"

#include "geometry/base/vertex_semantics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Operator_on_vertices_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Cursor = Operator_on_vertices_cursor;

constexpr double pi = 3.14159265358979323846;

// All switches start on, so {} selects every kind of vertex with turned markers. The tests fill it
// by position, in the order end, control, regular, angle.
struct Vertex_choice
{
    bool end_points = true;
    bool control_points = true;
    bool regular_vertices = true;
    bool angle_to_line = true;
};

// The angle is in radians, from -pi to pi, as atan2 returns it.
struct Placed
{
    double x;
    double y;
    double angle;
};

// Reads the turn back from the image of the x axis, (xx, yx), so the expected values can be
// written as angles instead of matrix entries.
std::vector<Placed> placed_on(const std::shared_ptr<Geometry::Multi_path>& geometry, const Vertex_choice& choice)
{
    const auto placement = Testing::placement_of(Marker_placement::on_vertices, [&](Marker_placement& p) {
        p.set_bool(Cursor::place_on_end_points_property, choice.end_points);
        p.set_bool(Cursor::place_on_control_points_property, choice.control_points);
        p.set_bool(Cursor::place_on_regular_vertices_property, choice.regular_vertices);
        p.set_bool(Cursor::angle_to_line_property, choice.angle_to_line);
    });
    std::vector<Placed> placed;
    // The scale is not used.
    for (const auto& frame : Testing::frames_of(*placement->create_cursor(geometry, 7)))
        placed.push_back({ frame.xd, frame.yd, std::atan2(frame.yx, frame.xx) });
    return placed;
}

void expect_placed(const std::vector<Placed>& actual, const std::vector<Placed>& expected, const std::string& name)
{
    // Stops this helper before the loop can index past the shorter list; the calling test goes on
    // with its next check. The comparison is by index, so the order of the markers counts too.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t k = 0; k < actual.size(); ++k) {
        EXPECT_NEAR(actual[k].x, expected[k].x, 1e-9) << name << " " << k;
        EXPECT_NEAR(actual[k].y, expected[k].y, 1e-9) << name << " " << k;
        EXPECT_NEAR(actual[k].angle, expected[k].angle, 1e-9) << name << " " << k;
    }
}

// The index runs over the vertices of the whole geometry. In the tests below a vertex with id 1 is
// a control point and one with id 0 is not.
void set_ids(Geometry::Multi_path& geometry, const std::vector<int>& ids)
{
    geometry.add_attribute(Geometry::Semantics::id);
    for (std::size_t v = 0; v < ids.size(); ++v)
        geometry.set_attribute(Geometry::Semantics::id, int(v), 0, ids[v]);
}

TEST(Operator_on_vertices, open_and_closed_paths)
{
    // An end vertex has one chord and takes its angle, 0 or 90°. The corner between them takes the
    // mean, 45°.
    expect_placed(placed_on(Testing::polyline_of({ { { 0, 0 }, { 10, 0 }, { 10, 10 } } }), {}),
        { { 0, 0, 0 }, { 10, 0, pi / 4 }, { 10, 10, pi / 2 } }, "open");
    // The first vertex last, with the mean of the last and first chords; no
    // end points on a ring.
    const auto square = Testing::polygon_of({ { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } } });
    // The four chords have the angles 0, 90°, 180° and -90°. The mean is taken of these numbers as
    // they stand: at (0, 10) it is (180 - 90) / 2 = 45°, and at (0, 0) it is (-90 + 0) / 2 = -45°.
    expect_placed(placed_on(square, {}),
        { { 10, 0, pi / 4 }, { 10, 10, 3 * pi / 4 }, { 0, 10, pi / 4 }, { 0, 0, -pi / 4 } }, "closed");
    expect_placed(placed_on(square, { true, false, false }), {}, "end points of a ring");
    // Chords of 170° and -170° meet at a mean of 0.
    const double a = 170 * pi / 180;
    const Geometry::Point_2D p1 { 10 * std::cos(a), 10 * std::sin(a) };
    const auto zigzag
        = Testing::polyline_of({ { { 0, 0 }, p1, { p1.x + 10 * std::cos(-a), p1.y + 10 * std::sin(-a) } } });
    // With only regular vertices chosen, the two ends of the line drop out and the bend at p1 is
    // left.
    expect_placed(placed_on(zigzag, { false, false, true }), { { p1.x, p1.y, 0 } }, "170 and -170");
    // Without the turn the same three vertices are marked, but each angle is 0.
    expect_placed(placed_on(Testing::polyline_of({ { { 0, 0 }, { 10, 0 }, { 10, 10 } } }), { true, true, true, false }),
        { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 } }, "upright");
}

TEST(Operator_on_vertices, control_points_alone)
{
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 } } });
    set_ids(*line, { 1, 1, 0, 1, 1 });
    // Vertices 0 and 4 have id 1 as well, but on an open path they count as end points, which are
    // switched off here. That leaves vertices 1 and 3.
    expect_placed(placed_on(line, { false, true, false, false }), { { 1, 0, 0 }, { 3, 0, 0 } }, "open");
    // On a ring the first vertex is inner, and a control point here.
    const auto ring = Testing::polygon_of({ { { 0, 0 }, { 0, 4 }, { 4, 4 }, { 4, 0 } } });
    set_ids(*ring, { 1, 0, 1, 0 });
    // Vertices 0 and 2 are marked. Vertex 0 comes last, as in the closed case above, so (4, 4) is
    // before (0, 0).
    expect_placed(placed_on(ring, { false, true, false, false }), { { 4, 4, 0 }, { 0, 0, 0 } }, "closed");
}

} // namespace Operator_on_vertices_test
