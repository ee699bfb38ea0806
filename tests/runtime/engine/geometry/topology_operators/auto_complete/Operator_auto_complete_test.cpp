/*
 * Checks that polylines, together with the boundaries of given polygons, yield new polygons for
 * the areas they enclose outside those polygons. The cases about shapes parse their input with
 * read(), run it through complete() and compare the number, area or bounds of the faces. The last
 * two drive the result cursor by hand over a Counting_cursor, which shows when the inputs are read
 * and what a failing input leaves behind. Areas are compared with a small tolerance.
 */
#include "geometry/topology_operators/auto_complete/Operator_auto_complete.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/support/Xml_operand.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace Operator_auto_complete_test {

using namespace Vexa_runtimecore::Geometry;

using Geometries = std::vector<std::shared_ptr<Geometry>>;

// Looks the operator up once and keeps it in a static pointer, so the returned reference stays
// valid between tests. The cast is unchecked and relies on the type key naming this very class.
const Operator_auto_complete& auto_complete_operator()
{
    static const auto op = std::static_pointer_cast<Operator_auto_complete>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Auto_complete));
    return *op;
}

// Counts the calls of next() and throws on the first `failures` of them.
class Counting_cursor final : public Geometry_cursor
{
public:
    explicit Counting_cursor(Geometries geometries, int failures = 0)
        : geometries_(std::move(geometries))
        , failures_(failures)
    { }
    std::shared_ptr<Geometry> next() override
    {
        // Counted before anything can fail, so throwing calls and calls past the end are included.
        ++calls;
        if (failures_ > 0) {
            // The index has not moved yet, so the call after the last failure still gets the first
            // geometry.
            --failures_;
            throw std::runtime_error("input failed");
        }
        // The index stops at the last geometry, so further calls keep returning null. The size is
        // cast to int because index_ starts at -1.
        if (index_ + 1 >= int(geometries_.size()))
            return nullptr;
        return geometries_[std::size_t(++index_)];
    }
    int get_geometry_id() override { return index_; }
    int calls = 0;

private:
    Geometries geometries_;
    int index_ = -1;
    int failures_;
};

Geometries read(std::initializer_list<const char*> texts)
{
    Geometries geometries;
    for (const char* text : texts)
        geometries.push_back(read_xml_operand(text));
    return geometries;
}

Geometries complete(const Geometries& polylines, const Geometries& polygons)
{
    // The operator takes the polygons first, the reverse of this helper's parameters. Both are
    // cursors, so a swap would still compile.
    const auto cursor = auto_complete_operator().execute(
        std::make_shared<Simple_geometry_cursor>(Simple_geometry_cursor::Geometry_vector(polygons)),
        std::make_shared<Simple_geometry_cursor>(Simple_geometry_cursor::Geometry_vector(polylines)), nullptr, nullptr);
    // No face has been produced yet, so there is no id to report.
    EXPECT_EQ(cursor->get_geometry_id(), -1);
    Geometries result;
    for (auto g = cursor->next(); g; g = cursor->next()) {
        EXPECT_EQ(g->get_type(), Geometry_type::Polygon);
        result.push_back(g);
    }
    return result;
}

// The clustering of the graph may move a vertex by a unit in the last place.
void expect_bounds(const std::shared_ptr<Geometry>& g, const Envelope_2D& expected)
{
    Envelope_2D e;
    g->query_envelope_2D(e);
    EXPECT_NEAR(e.xmin, expected.xmin, 1e-12);
    EXPECT_NEAR(e.ymin, expected.ymin, 1e-12);
    EXPECT_NEAR(e.xmax, expected.xmax, 1e-12);
    EXPECT_NEAR(e.ymax, expected.ymax, 1e-12);
}

// Area 100; its right side x = 10 is what the bulges and the bridge below lean on.
const char* const square = "POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))";

TEST(Operator_auto_complete, polylines_alone_close_their_loops)
{
    // Four crossing lines make a loop; the open tails enclose nothing.
    const auto faces = complete(read({ "LINESTRING (-1 0, 6 0)", "LINESTRING (5 -1, 5 6)", "LINESTRING (6 5, -1 5)",
                                    "LINESTRING (0 6, 0 -1)" }),
        {});
    // Stops the test if there is no face, since the next line reads the first one.
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_NEAR(faces[0]->calculate_area_2D(), 25.0, 1e-9);

    EXPECT_TRUE(complete(read({ "LINESTRING (0 0, 5 0, 5 5)" }), {}).empty());
}

// The line leaves the square at (10,2) and returns at (10,8), and the square's side closes it: 4
// wide, 6 high, area 24. In the gap two lines and two facing sides enclose x 10..13 and y 1..9,
// again 24.
TEST(Operator_auto_complete, a_bulge_against_a_polygon_and_a_bridge_across_a_gap_fill)
{
    const auto bulge = complete(read({ "LINESTRING (10 2, 14 2, 14 8, 10 8)" }), read({ square }));
    ASSERT_EQ(bulge.size(), 1u);
    expect_bounds(bulge[0], Envelope_2D(10, 2, 14, 8));
    EXPECT_NEAR(bulge[0]->calculate_area_2D(), 24.0, 1e-9);

    const auto gap = complete(read({ "LINESTRING (10 9, 13 9)", "LINESTRING (10 1, 13 1)" }),
        read({ square, "POLYGON ((13 0, 13 10, 20 10, 20 0, 13 0))" }));
    ASSERT_EQ(gap.size(), 1u);
    expect_bounds(gap[0], Envelope_2D(10, 1, 13, 9));
    EXPECT_NEAR(gap[0]->calculate_area_2D(), 24.0, 1e-9);
}

TEST(Operator_auto_complete, overlapping_polygons_act_as_their_union)
{
    // The two overlapping squares cover x 0..15; the bulge at their right
    // follows the union's boundary, not the first square's.
    const auto faces = complete(read({ "LINESTRING (15 2, 18 2, 18 8, 15 8)" }),
        read({ square, "POLYGON ((5 0, 5 10, 15 10, 15 0, 5 0))", "POLYGON EMPTY" }));
    // The bulge spans x 15..18 and y 2..8, area 18. The side x = 10 of the first square lies
    // inside the union and makes no face, and the empty polygon adds nothing.
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_NEAR(faces[0]->calculate_area_2D(), 18.0, 1e-9);

    // An envelope counts as the polygon it covers.
    const auto by_envelope
        = complete(read({ "LINESTRING (10 2, 14 2, 14 8, 10 8)" }), { std::make_shared<Envelope>(0, 0, 10, 10) });
    ASSERT_EQ(by_envelope.size(), 1u);
    EXPECT_NEAR(by_envelope[0]->calculate_area_2D(), 24.0, 1e-9);
}

TEST(Operator_auto_complete, lines_inside_a_polygon_and_zero_areas_give_nothing)
{
    // The first line does close a loop of area 4, but the square already covers it. The second
    // runs out and back over itself.
    const char* const cases[] = {
        "LINESTRING (2 2, 2 4, 4 4, 4 2, 2 2)", // inside the square
        "LINESTRING (20 0, 25 0, 20 0)", // a face of no area
    };
    for (const char* line : cases)
        EXPECT_TRUE(complete(read({ line }), read({ square })).empty()) << line;
}

TEST(Operator_auto_complete, a_hole_fills_only_where_a_line_crosses_it)
{
    // A hole is outside the polygon, but its own ring closes nothing new: a
    // line that ends inside it leaves it empty, one across it fills both
    // halves.
    const char* const holed = "POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0), (4 4, 6 4, 6 6, 4 6, 4 4))";
    EXPECT_TRUE(complete(read({ "LINESTRING (-2 5, 5 5)" }), read({ holed })).empty());
    // The hole is 2x2 and the line y = 5 cuts it into two pieces of 2 x 1, hence the area 2 for
    // each.
    const auto halves = complete(read({ "LINESTRING (-2 5, 12 5)" }), read({ holed }));
    ASSERT_EQ(halves.size(), 2u);
    for (const auto& half : halves)
        EXPECT_NEAR(half->calculate_area_2D(), 2.0, 1e-9);
}

TEST(Operator_auto_complete, without_a_polyline_the_polygons_are_never_read)
{
    // Only the other types: a point, an empty polyline, a polygon.
    auto polygons = std::make_shared<Counting_cursor>(read({ square }));
    auto polylines = std::make_shared<Counting_cursor>(Geometries {
        std::make_shared<Point>(1.0, 1.0), read_xml_operand("LINESTRING EMPTY"), read_xml_operand(square) });
    const auto cursor = auto_complete_operator().execute(polygons, polylines, nullptr, nullptr);
    // execute() only sets the cursor up; reading starts with the first next().
    EXPECT_EQ(polylines->calls, 0);
    EXPECT_EQ(cursor->next(), nullptr);
    EXPECT_EQ(cursor->next(), nullptr);
    // Three geometries and the null that ends them. The second next() did not ask the input again,
    // or the count would be higher.
    EXPECT_EQ(polylines->calls, 4);
    EXPECT_EQ(polygons->calls, 0);
    EXPECT_EQ(cursor->get_geometry_id(), -1);
}

TEST(Operator_auto_complete, a_failed_computation_stays_pending)
{
    // One failure: the first read throws, the second delivers the polyline.
    auto polylines = std::make_shared<Counting_cursor>(read({ "LINESTRING (10 2, 14 2, 14 8, 10 8)" }), 1);
    const auto cursor = auto_complete_operator().execute(
        std::make_shared<Simple_geometry_cursor>(read_xml_operand(square)), polylines, nullptr, nullptr);
    EXPECT_THROW(cursor->next(), std::runtime_error);
    // Tried again on the next call, with what the input still gives.
    const auto face = cursor->next();
    ASSERT_TRUE(face);
    // The full bulge of 24 needs the square's side, so the polygon was still available to the
    // second attempt.
    EXPECT_NEAR(face->calculate_area_2D(), 24.0, 1e-9);
    EXPECT_EQ(cursor->get_geometry_id(), 0);
    EXPECT_EQ(cursor->next(), nullptr);
}

} // namespace Operator_auto_complete_test
