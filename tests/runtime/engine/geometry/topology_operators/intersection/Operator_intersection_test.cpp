/*
 * Checks the intersection operator through both its forms, one for two geometries and one for
 * cursors with a dimension mask, and the polyline clip that can answer in place of the topology
 * engine. The mask tests follow which cursor is read and when, and which result types come back in
 * which order. Other tests compare pointers to tell an input handed back from a new geometry. The
 * last ones set the clip against the topology engine, including the cases where the clip returns
 * null and the operator must still give the full answer.
 */
#include "geometry/operators/intersection/Operator_intersection.h"

#include "common/errors/Exception.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/overlay/topological_overlay.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/topology_operators/intersection/clip_polyline_by_polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Operator_intersection_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Geometry;

using Operand = std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>;

Operand wkt(const char* text)
{
    return read_xml_operand(text);
}

// A cursor over a list that counts what is read of it.
class Counting_cursor final : public Geometry_cursor
{
public:
    explicit Counting_cursor(std::vector<Operand> geometries)
        : geometries_(std::move(geometries))
    { }
    Operand next() override
    {
        // Reads past the end are counted too, so a count of 0 proves that the cursor was not
        // touched at all, even when its list is empty.
        return reads < int(geometries_.size()) ? geometries_[std::size_t(reads++)] : (++reads, nullptr);
    }
    // The index of the geometry read last, or -1 before the first read.
    int get_geometry_id() override { return reads - 1; }
    int reads = 0;

private:
    std::vector<Operand> geometries_;
};

std::shared_ptr<Geometry_cursor> cursor_of(Operand g)
{
    return std::make_shared<Simple_geometry_cursor>(std::move(g));
}

// Null ends the cursor. Empty geometries are not null and are kept in the list.
std::vector<Operand> all_of(Geometry_cursor& cursor)
{
    std::vector<Operand> results;
    while (auto g = cursor.next())
        results.push_back(std::move(g));
    return results;
}

// Bound once for the whole file, so the tests share one operator and none of them may depend on
// state left in it.
const auto& intersection = *Operator_intersection::local();

// The form without cursors or a mask, where a pair gives one result.
Operand intersect(const Operand& a, const Operand& b)
{
    return intersection.execute(a, b, nullptr, nullptr);
}

TEST(Operator_intersection, masks_outside_minus_one_and_one_to_seven_are_refused_before_anything_is_read)
{
    for (int mask : { -1, 1, 2, 3, 4, 5, 6, 7 }) {
        // The input is empty because the test is about the mask being accepted, which happens in
        // execute before a result is asked for.
        auto input = std::make_shared<Counting_cursor>(std::vector<Operand> {});
        EXPECT_NO_THROW(intersection.execute(input, cursor_of(wkt("POINT (0 0)")), nullptr, nullptr, mask)) << mask;
    }
    for (int mask : { 0, 8, -2 }) {
        // This cursor holds a geometry that could be read, so the count of 0 below shows that the
        // mask is checked first.
        auto intersector = std::make_shared<Counting_cursor>(std::vector<Operand> { wkt("POINT (0 0)") });
        try {
            intersection.execute(cursor_of(wkt("POINT (0 0)")), intersector, nullptr, nullptr, mask);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << mask;
        } catch (const Common::Exception& e) {
            EXPECT_EQ(e.message(), "bad dimension mask") << mask;
        }
        EXPECT_EQ(intersector->reads, 0) << mask;
    }
}

TEST(Operator_intersection, only_the_first_intersector_is_read_and_none_ends_the_cursor_unread)
{
    auto intersector = std::make_shared<Counting_cursor>(
        std::vector<Operand> { wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))"), wkt("POINT (50 50)") });
    auto input = std::make_shared<Counting_cursor>(std::vector<Operand> { wkt("POINT (5 5)"), wkt("POINT (50 50)") });
    auto cursor = intersection.execute(input, intersector, nullptr, nullptr, -1);
    // The intersector is read by execute itself, not by the first call of next.
    EXPECT_EQ(intersector->reads, 1);
    const auto results = all_of(*cursor);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0]->is_empty());
    // The second input equals the second intersector. Had that one been used, this result would
    // not be empty.
    EXPECT_TRUE(results[1]->is_empty());
    EXPECT_EQ(intersector->reads, 1);

    auto unread = std::make_shared<Counting_cursor>(std::vector<Operand> { wkt("POINT (5 5)") });
    auto without
        = intersection.execute(unread, std::make_shared<Counting_cursor>(std::vector<Operand> {}), nullptr, nullptr, 7);
    // With no intersector the cursor is at its end from the start, stays there on a second call
    // and leaves its input alone.
    EXPECT_EQ(without->next(), nullptr);
    EXPECT_EQ(without->next(), nullptr);
    EXPECT_EQ(unread->reads, 0);
}

TEST(Operator_intersection, a_mask_gives_one_result_per_set_bit_in_order_with_the_inputs_attributes_and_id)
{
    const Operand square = wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    // The inputs carry z and the square does not, so a z on a result must come from the input.
    const Operand inputs[]
        = { wkt("POLYGON Z ((5 5 1, 5 15 1, 15 15 1, 15 5 1, 5 5 1))"), wkt("LINESTRING Z (-5 5 2, 15 5 2)") };
    struct Case
    {
        // Bit 1 asks for points, 2 for lines and 4 for areas, and the results come in that order:
        // 5 = 1 + 4 gives a multipoint and then a polygon.
        int mask;
        std::vector<int> types;
    };
    const Case cases[] = {
        { 7, { Geometry_type::Multi_point, Geometry_type::Polyline, Geometry_type::Polygon } },
        { 5, { Geometry_type::Multi_point, Geometry_type::Polygon } },
        { 2, { Geometry_type::Polyline } },
    };
    for (const Case& c : cases) {
        auto input = std::make_shared<Simple_geometry_cursor>(
            Simple_geometry_cursor::Geometry_vector(std::begin(inputs), std::end(inputs)));
        auto cursor = intersection.execute(input, cursor_of(square), nullptr, nullptr, c.mask);
        // A slot is filled even if nothing of that dimension exists. With mask 7 the two inputs
        // give six results, and the line still gets an empty polygon.
        for (int g = 0; g < 2; ++g) {
            for (std::size_t k = 0; k < c.types.size(); ++k) {
                const Operand result = cursor->next();
                ASSERT_NE(result, nullptr) << c.mask;
                EXPECT_EQ(result->get_type(), c.types[k]) << c.mask << " input " << g << " result " << k;
                // The id stays that of the input while its several results are handed out.
                EXPECT_EQ(cursor->get_geometry_id(), g) << c.mask;
                EXPECT_TRUE(result->has_attribute(Semantics::z)) << c.mask << " input " << g << " result " << k;
            }
        }
        EXPECT_EQ(cursor->next(), nullptr);
    }
    // The square's quarter, the line's half: each in its own slot.
    auto cursor = intersection.execute(cursor_of(inputs[0]), cursor_of(square), nullptr, nullptr, 7);
    const auto parts = all_of(*cursor);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_TRUE(parts[0]->is_empty());
    EXPECT_TRUE(parts[1]->is_empty());
    // The squares overlap from (5, 5) to (10, 10), an area of 25.
    EXPECT_DOUBLE_EQ(parts[2]->calculate_area_2D(), 25.0);
}

TEST(Operator_intersection, two_envelopes_give_an_envelope_unless_only_lines_are_asked_for)
{
    auto a = std::make_shared<Envelope>(0, 0, 10, 10);
    a->add_attribute(Semantics::m);
    // Attribute m is set on the first envelope alone, to show below that its interval passes to
    // the result.
    a->set_interval(Semantics::m, 0, 3, 4);
    const auto b = std::make_shared<Envelope>(5, 5, 20, 20);
    for (int mask : { -1, 4 }) {
        auto cursor = intersection.execute(cursor_of(a), cursor_of(b), nullptr, nullptr, mask);
        const Operand result = cursor->next();
        ASSERT_EQ(result->get_type(), Geometry_type::Envelope) << mask;
        Envelope_2D box;
        result->query_envelope_2D(box);
        EXPECT_TRUE(box.equals(Envelope_2D(5, 5, 10, 10))) << mask;
        EXPECT_EQ(result->query_interval(Semantics::m, 0).vmax, 4.0) << mask;
        // A new envelope, so changing the result cannot change the input.
        EXPECT_NE(result, a);
    }
    auto lines = intersection.execute(cursor_of(a), cursor_of(b), nullptr, nullptr, 2);
    // Two overlapping envelopes have no part that is only a line, so the polyline asked for is
    // there but empty.
    const Operand line = lines->next();
    EXPECT_EQ(line->get_type(), Geometry_type::Polyline);
    EXPECT_TRUE(line->is_empty());
}

TEST(Operator_intersection, two_points_meet_at_their_midpoint_or_not_at_all)
{
    const Operand a = wkt("POINT (1 1)");
    // The points differ by 1e-13, close enough to count as one, and the result lies halfway at 1 +
    // 5e-14. The far point is off by 0.001 and is missed.
    const Operand near = wkt("POINT (1 1.0000000000001)");
    const Operand far = wkt("POINT (1 1.001)");
    const Operand met = intersect(a, near);
    ASSERT_EQ(met->get_type(), Geometry_type::Point);
    EXPECT_DOUBLE_EQ(static_cast<const Point&>(*met).get_y(), 1.00000000000005);
    EXPECT_NE(met, a);
    const Operand missed = intersect(a, far);
    EXPECT_EQ(missed->get_type(), Geometry_type::Point);
    EXPECT_TRUE(missed->is_empty());

    auto cursor = intersection.execute(cursor_of(a), cursor_of(near), nullptr, nullptr, 1);
    const Operand points = cursor->next();
    // With a mask, points come back as a multipoint even when there is just one.
    ASSERT_EQ(points->get_type(), Geometry_type::Multi_point);
    EXPECT_EQ(static_cast<const Multi_point&>(*points).get_point_count(), 1);

    // Without a mask the cursor leaves two points to the topology engine,
    // which clusters them into one point.
    const Operand general = intersection.execute(cursor_of(a), cursor_of(near), nullptr, nullptr, -1)->next();
    ASSERT_EQ(general->get_type(), Geometry_type::Point);
    EXPECT_FALSE(general->is_empty());
    EXPECT_NE(general, a);
}

TEST(Operator_intersection, empty_results_follow_the_dimension_rule_and_are_each_a_geometry_of_its_own)
{
    const Operand polyline = wkt("LINESTRING (0 0, 10 10)");
    const Operand empty_polygon = wkt("POLYGON EMPTY");
    const Operand square = wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    const Operand empty_point = wkt("POINT EMPTY");
    const Operand far_points = wkt("MULTIPOINT ((50 50), (60 60))");

    // An empty result takes the type of the input with the lower dimension, here the polyline,
    // although it was the polygon that was empty.
    const Operand from_polygon = intersect(empty_polygon, polyline);
    EXPECT_EQ(from_polygon->get_type(), Geometry_type::Polyline);
    EXPECT_TRUE(from_polygon->is_empty());
    // The empty point already has the type the rule asks for and is handed back itself.
    EXPECT_EQ(intersect(empty_point, square), empty_point);
    const Operand from_points = intersect(far_points, wkt("POINT (0 0)"));
    // A multipoint and a point share dimension 0, and the empty result is then the simpler of the
    // two, a point.
    EXPECT_EQ(from_points->get_type(), Geometry_type::Point);
    EXPECT_TRUE(from_points->is_empty());

    // A caller editing one empty result must not change the next one.
    auto input = std::make_shared<Simple_geometry_cursor>(Simple_geometry_cursor::Geometry_vector {
        wkt("POLYGON ((50 50, 50 60, 60 60, 60 50, 50 50))"), wkt("POLYGON ((70 70, 70 80, 80 80, 80 70, 70 70))") });
    auto cursor = intersection.execute(input, cursor_of(polyline), nullptr, nullptr, -1);
    const Operand first = cursor->next();
    const Operand second = cursor->next();
    ASSERT_TRUE(first->is_empty() && second->is_empty());
    EXPECT_NE(first, second);
    // Edits the first empty result. If both came from one shared object, the second would now have
    // a path as well.
    static_cast<Polyline&>(*first).start_path(1, 1);
    static_cast<Polyline&>(*first).line_to(2, 2);
    EXPECT_TRUE(second->is_empty());
}

TEST(Operator_intersection, point_sets_against_lines_and_areas_keep_the_points_on_them)
{
    const Operand square = wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    const Operand points = wkt("MULTIPOINT ((5 5), (10 3), (20 20))");
    // (5, 5) lies inside and (10, 3) on the right side, which counts as part of the square; (20,
    // 20) is dropped.
    const Operand kept = intersect(points, square);
    ASSERT_EQ(kept->get_type(), Geometry_type::Multi_point);
    EXPECT_EQ(static_cast<const Multi_point&>(*kept).get_point_count(), 2);
    const Operand inside = wkt("POINT (5 5)");
    // A single point that is kept comes back as the same object, in either order of the arguments.
    EXPECT_EQ(intersect(square, inside), inside);
    EXPECT_EQ(intersect(inside, std::make_shared<Envelope>(0, 0, 10, 10)), inside);
    // A rectangle clips points exactly, with no tolerance around its sides.
    const Operand clipped
        = intersect(wkt("MULTIPOINT ((5 5), (10 10), (10.0000000000001 5))"), std::make_shared<Envelope>(0, 0, 10, 10));
    // The corner (10, 10) is kept, while a point 1e-13 beyond the side is not, although two points
    // that close would count as one.
    EXPECT_EQ(static_cast<const Multi_point&>(*clipped).get_point_count(), 2);
    const Operand on_line = intersect(wkt("MULTIPOINT ((1 1), (2 3))"), wkt("LINESTRING (0 0, 10 10)"));
    EXPECT_EQ(static_cast<const Multi_point&>(*on_line).get_point_count(), 1);
}

TEST(Operator_intersection, accelerating_builds_a_raster_and_for_larger_polygons_a_quad_tree)
{
    // A polygon of n vertices on a circle.
    const auto ring = [](int n) {
        auto polygon = std::make_shared<Polygon>();
        // The negative angle runs clockwise, and the ring is left open, with no repeat of its
        // first vertex.
        for (int i = 0; i < n; ++i) {
            const double a = -2.0 * M_PI * i / n;
            if (i == 0)
                polygon->start_path(10 * std::cos(a), 10 * std::sin(a));
            else
                polygon->line_to(10 * std::cos(a), 10 * std::sin(a));
        }
        return polygon;
    };
    // Tells which trees exist, as a pair of raster and quad tree. A geometry that was never
    // accelerated may have no accelerators at all, which reads as neither.
    const auto trees = [](const Vexa_runtimecore::Geometry::Geometry& g) {
        const auto accelerators = g.get_impl()->get_accelerators();
        return std::pair<bool, bool>(
            accelerators && accelerators->get_raster(), accelerators && accelerators->get_quad_tree());
    };
    struct Case
    {
        int vertices;
        int degree;
        bool raster;
        bool quad_tree;
    };
    // The cases sit on both sides of each limit: 19 against 20 vertices at degree 2, and degree 0
    // against 1 at 20 vertices. The raster is there in all four.
    for (const Case c : { Case { 19, 2, true, false }, Case { 20, 0, true, false }, Case { 20, 1, true, true },
             Case { 20, 2, true, true } }) {
        auto polygon = ring(c.vertices);
        EXPECT_TRUE(intersection.accelerate_geometry(*polygon, nullptr, c.degree));
        EXPECT_EQ(trees(*polygon), std::make_pair(c.raster, c.quad_tree)) << c.vertices << " at " << c.degree;
        EXPECT_FALSE(polygon->get_impl()->get_accelerators()->get_path_quad_tree());
    }
    auto polygon = ring(30);
    try {
        // Degrees run from 0 to 2 in the cases above; 3 is refused with an exception, recognised
        // by its code.
        intersection.accelerate_geometry(*polygon, nullptr, 3);
        ADD_FAILURE();
    } catch (const Common::Exception& e) {
        EXPECT_EQ(e.code(), 19);
    }
    // Points and empty geometries cannot be accelerated. Asking for it is no error but returns
    // false.
    for (const Operand& other : { wkt("POINT (0 0)"), wkt("MULTIPOINT ((0 0))"), wkt("POLYGON EMPTY") }) {
        EXPECT_FALSE(intersection.can_accelerate_geometry(*other));
        EXPECT_FALSE(intersection.accelerate_geometry(*other, nullptr, 1));
    }
    EXPECT_TRUE(intersection.can_accelerate_geometry(*wkt("LINESTRING (0 0, 1 1)")));
}

TEST(Operator_intersection, a_polyline_inside_an_accelerated_polygon_comes_back_as_itself)
{
    const Operand square = wkt("POLYGON ((0 0, 0 100, 100 100, 100 0, 0 0))");
    ASSERT_TRUE(intersection.accelerate_geometry(*square, nullptr, 1));
    const Operand line = wkt("LINESTRING (40 40, 50 60, 60 40)");
    // The pointers are compared: a line wholly inside needs no clipping, so the input itself is
    // returned, with the polygon as first or second argument.
    EXPECT_EQ(intersect(line, square), line);
    EXPECT_EQ(intersect(square, line), line);
}

// The clip against the topology engine on lines crossing a polygon with a
// hole, with and without the polygon's raster and quad tree.
TEST(Operator_intersection, the_polyline_clip_agrees_with_the_topology_engine)
{
    const char* polygon_text = "POLYGON ((0 0, 0 20, 10 25, 20 20, 20 0, 10 -5, 0 0), (5 5, 15 5, 15 15, 5 15, 5 5))";
    // The first line crosses the hole and keeps 5 on each side of it, 10 in all. The third has one
    // path inside, one outside, and one that enters and leaves by the left side with a length of 6
    // inside.
    const char* lines[] = {
        "LINESTRING (-5 10, 25 10)",
        "LINESTRING (-5 -5, 3 3, 3 17, 10 10, 25 25)",
        "MULTILINESTRING ((1 1, 2 2, 3 1, 4 2), (30 30, 40 40), (-3 2, 2 2, 2 4, -3 4))",
        "LINESTRING Z (2 -10 1, 2 30 5)",
    };
    // A degree of -1 stands for no acceleration and is never passed to the operator. The polygon
    // is read anew for each degree, so no tree is left over from the one before.
    for (int degree : { -1, 0, 2 }) {
        const Operand polygon = wkt(polygon_text);
        if (degree >= 0)
            intersection.accelerate_geometry(*polygon, nullptr, degree);
        for (const char* text : lines) {
            const Operand line = wkt(text);
            const Operand clipped = clip_polyline_by_polygon(line, polygon, nullptr);
            ASSERT_NE(clipped, nullptr) << text;
            const Operand expected = topological_intersection(line, polygon, nullptr, nullptr);
            // Lengths are compared, not vertices, since the two ways may split or order the pieces
            // differently.
            EXPECT_NEAR(clipped->calculate_length_2D(), expected->calculate_length_2D(), 1e-9) << text;
            const Operand by_operator = intersect(line, polygon);
            EXPECT_NEAR(by_operator->calculate_length_2D(), expected->calculate_length_2D(), 1e-9) << text;
            EXPECT_EQ(clipped->has_attribute(Semantics::z), line->has_attribute(Semantics::z)) << text;
        }
    }
}

TEST(Operator_intersection, the_clip_gives_up_where_the_topology_engine_must_answer)
{
    const Operand square = wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    // Along the boundary: the piece on it cannot be placed.
    const Operand along = wkt("LINESTRING (-5 10, 5 10, 5 5)");
    // Null means that the clip has no answer, which is not the same as an empty result.
    EXPECT_EQ(clip_polyline_by_polygon(along, square, nullptr), nullptr);
    // The operator still answers: 5 along the top side from (0, 10) to (5, 10), which belongs to
    // the polygon, and 5 down to (5, 5).
    EXPECT_NEAR(intersect(along, square)->calculate_length_2D(), 10.0, 1e-12);

    // A curve met while collecting crossings is no error of the clip: it
    // leaves the curve to the topology engine.
    Cubic_bezier curve;
    curve.set_start_xy(-5, 5);
    curve.set_end_xy(15, 5);
    curve.set_control_points(Point_2D(0, 8), Point_2D(10, 8));
    auto curved = std::make_shared<Polyline>();
    static_cast<Multi_path_impl*>(curved->get_impl())->add_segment(curve, true);
    EXPECT_EQ(clip_polyline_by_polygon(curved, square, nullptr), nullptr);

    // The expected work m * b against 4 (n + m) ln(n + m): a zigzag of 100
    // segments, none classified, across a polygon of 1e5 vertices gives up;
    // a single segment does not.
    auto many = std::make_shared<Polygon>();
    // By the rule above, 100 segments against 100000 edges are 1e7, more than 4 * 100100 *
    // ln(100100), about 4.6e6. One segment is 1e5, well below it.
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        const double a = -2.0 * M_PI * i / n;
        if (i == 0)
            many->start_path(std::cos(a), std::sin(a));
        else
            many->line_to(std::cos(a), std::sin(a));
    }
    auto zigzag = std::make_shared<Polyline>();
    zigzag->start_path(-2, -0.5);
    // Steps of 0.04 carry the zigzag from x = -2 to x = 2 while y jumps between -0.5 and 0.5, so
    // it passes right across the unit circle.
    for (int i = 1; i <= 100; ++i)
        zigzag->line_to(-2 + 0.04 * i, i % 2 == 0 ? -0.5 : 0.5);
    EXPECT_EQ(clip_polyline_by_polygon(zigzag, many, nullptr), nullptr);
    const double inside = topological_intersection(zigzag, many, nullptr, nullptr)->calculate_length_2D();
    // Where the clip gives up, the operator has to agree with the topology engine.
    EXPECT_NEAR(intersect(zigzag, many)->calculate_length_2D(), inside, 1e-9);
    const Operand across = wkt("LINESTRING (-2 0, 2 0)");
    const Operand clipped = clip_polyline_by_polygon(across, many, nullptr);
    ASSERT_NE(clipped, nullptr);
    // The circle has vertices at (1, 0) and (-1, 0), so the line keeps the full diameter of 2.
    EXPECT_NEAR(clipped->calculate_length_2D(), 2.0, 1e-9);
}

} // namespace Operator_intersection_test
