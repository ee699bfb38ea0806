// Rings that run out along a chain of vertices and come back along the same
// vertices (a buffer's corridor ring can): the resolver must cancel the
// doubled side, and the spike where it turns, without reading a vertex it
// has already let go of, whichever operation brings the ring to it.
#include "geometry/topology/Coincident_vertex_resolver.h"

#include "geometry/support/shape_fixtures.h"

#include "geometry/base/Point_2D.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/operators/intersection/Operator_intersection.h"
#include "geometry/operators/union/Operator_union.h"
#include "geometry/overlay/dissolve.h"
#include "geometry/simplify/Operator_simplify.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/topology/Edit_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace doubled_arc_rings_test {

using namespace Vexa_runtimecore::Geometry;

using Points = std::vector<Point_2D>;

// One ring and the result it must come down to. The resolver and the four operations are held to
// the same area, vertices and ring count, so a row is worked out once by hand.
struct Doubled_arc_case
{
    const char* name;
    const char* wkt;
    // The corridor row shows the sum: the large square gives 10 × 10 = 100, the small one 4.5 × 4
    // = 18, together 118, and the chain between them adds nothing.
    double area;
    Points points; // every vertex of the result, in any order
    // Zero, with no points, stands for a ring that cancels away entirely.
    int rings;
    // The ring runs along its doubled part in one direction both times: the
    // cover counts twice there, which simplify and the overlays read by the
    // odd-even rule, while union and dissolve of non-simple input do not.
    bool same_direction = false;
};

// The chain 10 0 → 15.5 -2 bends at every vertex, so nothing on it is
// collinear and no step may shorten it before the resolver sees it.
const Doubled_arc_case cases[] = {
    { "a tail out of a corner that turns at a spike",
        "POLYGON ((0 0, 0 10, 10 10, 10 0, 11 -1, 12.5 -1.6, 14 -1.9, 15.5 -2, 14 -1.9, 12.5 -1.6, 11 -1, 10 0, 0 0))",
        100, { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } }, 1 },
    { "the same tail, the ring starting at the spike",
        "POLYGON ((15.5 -2, 14 -1.9, 12.5 -1.6, 11 -1, 10 0, 0 0, 0 10, 10 10, 10 0, 11 -1, 12.5 -1.6, 14 -1.9, 15.5 "
        "-2))",
        100, { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } }, 1 },
    { "the same tail, the ring starting halfway along it",
        "POLYGON ((12.5 -1.6, 14 -1.9, 15.5 -2, 14 -1.9, 12.5 -1.6, 11 -1, 10 0, 0 0, 0 10, 10 10, 10 0, 11 -1, "
        "12.5 -1.6))",
        100, { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } }, 1 },
    { "a corridor between two squares, no spike at its turn",
        "POLYGON ((0 0, 0 10, 10 10, 10 0, 11 -1, 12.5 -1.6, 14 -1.9, 15.5 -2, 20 -2, 20 -6, 15.5 -6, 15.5 -2, 14 "
        "-1.9, "
        "12.5 -1.6, 11 -1, 10 0, 0 0))",
        118, { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 }, { 15.5, -2 }, { 20, -2 }, { 20, -6 }, { 15.5, -6 } }, 2 },
    { "a slit cut into the square along a chain",
        "POLYGON ((0 0, 0 10, 10 10, 10 5, 8 4.5, 6.5 4.2, 5 4.1, 6.5 4.2, 8 4.5, 10 5, 10 0, 0 0))", 100,
        { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 5 }, { 10, 0 } }, 1 },
    { "a ring that runs round the square twice", "POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0, 0 10, 10 10, 10 0, 0 0))", 0,
        {}, 0, true },
    { "a tail, then the square a second time",
        "POLYGON ((0 0, 0 10, 10 10, 10 0, 11 -1, 12.5 -1.6, 14 -1.9, 15.5 -2, 14 -1.9, 12.5 -1.6, 11 -1, 10 0, 0 0, 0 "
        "10, 10 10, 10 0, 0 0))",
        0, {}, 0, true },
    { "the square, then its left half along the same sides",
        "POLYGON ((0 0, 0 10, 5 10, 10 10, 10 0, 5 0, 0 0, 0 10, 5 10, 5 0, 0 0))", 50,
        { { 5, 0 }, { 5, 10 }, { 10, 10 }, { 10, 0 } }, 1, true },
};

// Rings may start at any vertex and come in any order, so both sides are put in order by y, then
// x, before they are compared. Repeats are kept: a vertex left in twice makes the lists differ in
// length. The list is taken by value because the table's rows are const.
Points sorted(Points points)
{
    std::sort(points.begin(), points.end(),
        [](const Point_2D& a, const Point_2D& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });
    return points;
}

// Checks what an operation returned, over all its rings at once. The points are pooled, so it is
// the ring count that tells two rings from one ring through the same vertices.
void expect_result(const Multi_path& result, const Doubled_arc_case& c, const std::string& by)
{
    const std::string what = std::string(c.name) + ", by " + by;
    // This allows a few roundings in the last place, since an operation may add the area up in
    // another order.
    EXPECT_DOUBLE_EQ(result.calculate_area_2D(), c.area) << what;
    EXPECT_EQ(result.get_path_count(), c.rings) << what;
    Points points;
    for (int i = 0; i < result.get_point_count(); ++i)
        points.push_back(result.get_xy(i));
    EXPECT_EQ(sorted(points), sorted(c.points)) << what;
}

// Runs the resolver alone on the editable shape, then walks the links it left behind. A wrong link
// can still give the right area, so the vertices' paths, the closing of each ring and the stored
// counts are checked as well.
TEST(Doubled_arc_rings, the_resolver_cancels_the_doubled_side_and_its_spike)
{
    for (const auto& c : cases) {
        Edit_shape shape;
        const int g = Testing::add_wkt(shape, c.wkt);
        // Every row has a doubled side, so the resolver must report a change each time.
        EXPECT_TRUE(Coincident_vertex_resolver::execute(shape, g, false)) << c.name;
        double area = 0;
        Points points;
        int rings = 0;
        for (int path = shape.get_first_path(g); path != -1; path = shape.get_next_path(path)) {
            ++rings;
            // The rows' outer rings run clockwise and their expected areas are positive, so a ring
            // left running the other way would lower the sum.
            area += shape.get_path_area(path);
            int v = shape.get_first_vertex(path);
            // The walk takes as many steps as the path's stored size and does not stop at the
            // first vertex, so a wrong size shows up in the check after the loop.
            for (int i = 0; i < shape.get_path_size(path); ++i, v = shape.get_next_vertex(v)) {
                // The corridor comes in as one path and ends as two, so the vertices of at least
                // one ring must name a path they were not loaded into.
                EXPECT_EQ(shape.get_path_from_vertex(v), path) << c.name;
                points.push_back(shape.get_xy(v));
            }
            EXPECT_EQ(v, shape.get_first_vertex(path)) << c.name << ": the ring closes on its count";
        }
        EXPECT_EQ(area, c.area) << c.name;
        EXPECT_EQ(rings, c.rings) << c.name;
        EXPECT_EQ(sorted(points), sorted(c.points)) << c.name;
        // The geometry keeps a point count of its own, which must have followed each vertex taken
        // out.
        EXPECT_EQ(shape.get_point_count(g), int(c.points.size())) << c.name;
    }
}

// Sends the same rows through the public operations, each of which must end at the polygon the
// resolver gives by itself. Eight rows by four operations, less the three same-direction rows for
// union and dissolve, make 26 results.
TEST(Doubled_arc_rings, simplify_union_dissolve_and_intersection_give_the_clean_polygon)
{
    // This square reaches 50 each way and so contains every row's ring: intersecting with it cuts
    // nothing off, and only the cleaning of the ring can change the result.
    const auto cover = read_xml_operand("POLYGON ((-50 -50, -50 50, 50 50, 50 -50, -50 -50))");
    using Operation = std::function<std::shared_ptr<Geometry>(const std::shared_ptr<Geometry>&)>;
    const struct
    {
        const char* name;
        Operation operation;
        // Tells whether a part covered twice counts as outside, which decides if the
        // same-direction rows apply to this operation.
        bool odd_even;
    } operations[] = {
        { "simplify", [](const auto& g) { return Operator_simplify::local()->execute(g, nullptr, true, nullptr); },
            true },
        { "intersection with a cover",
            [&](const auto& g) { return Operator_intersection::local()->execute(g, cover, nullptr, nullptr); }, true },
        { "union with itself", [](const auto& g) { return Operator_union::local()->execute(g, g, nullptr, nullptr); },
            false },
        { "dissolve with itself",
            [](const auto& g) {
                const std::shared_ptr<Geometry> both[] = { g, g };
                return dissolve_geometries(both, 2, nullptr, nullptr);
            },
            false },
    };
    for (const auto& c : cases)
        for (const auto& [name, operation, odd_even] : operations) {
            // In the last row the left half is covered twice: by the odd-even rule only the right
            // half stays, 5 × 10 = 50. An operation that keeps doubled cover would not give that
            // area.
            if (c.same_direction && !odd_even)
                continue;
            // The operand is read anew for each pair, so no operation works on a geometry that an
            // earlier one has handled.
            const auto result = operation(read_xml_operand(c.wkt));
            // The cast gives null for a missing result as well as for another type. A row that
            // cancels to nothing must therefore still return an empty multi-path.
            const auto* polygon = dynamic_cast<const Multi_path*>(result.get());
            ASSERT_NE(polygon, nullptr) << c.name << ", by " << name;
            expect_result(*polygon, c, name);
        }
}

} // namespace doubled_arc_rings_test
