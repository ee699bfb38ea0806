/*
 * Feeds small geometries through the multi-part splitter and checks the parts that come out, the
 * input index reported for them and how often the progress tracker is polled. Most tests go
 * through split(), which drains a cursor into two parallel lists, so parts[i] came from input
 * ids[i]. Inputs are mostly written as WKT; the tests that depend on object identity or on a
 * preset simplicity flag keep the input pointer to compare with. The tracker test also steps a
 * cursor by hand, because it needs the poll count between two parts.
 */
#include "geometry/topology_operators/multi_part/Operator_multi_part_to_single_part.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/support/Xml_operand.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Operator_multi_part_to_single_part_test {

using namespace Vexa_runtimecore::Geometry;

using Geometries = std::vector<std::shared_ptr<Geometry>>;

const Operator_multi_part_to_single_part& splitter()
{
    // The static pointer keeps the operator alive for the whole run, so the returned reference
    // stays valid between calls. The cast is unchecked and relies on the factory returning this
    // operator for this type.
    static const auto op = std::static_pointer_cast<Operator_multi_part_to_single_part>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Multi_part_to_single_part));
    return *op;
}

struct Split
{
    Geometries parts;
    std::vector<int> ids;
};

// Runs the whole input through one cursor. The expectations inside are non-fatal and apply to
// callers that ignore the result too.
Split split(Geometries input, Progress_tracker* tracker = nullptr)
{
    const auto cursor
        = splitter().execute(std::make_shared<Simple_geometry_cursor>(std::move(input)), nullptr, tracker);
    // No part has been handed out yet, so there is no input index to report.
    EXPECT_EQ(cursor->get_geometry_id(), -1);
    Split result;
    for (auto g = cursor->next(); g; g = cursor->next()) {
        result.parts.push_back(g);
        // Must be read before the following next(): the id belongs to the part just returned.
        // Parts of one input repeat its index.
        result.ids.push_back(cursor->get_geometry_id());
    }
    // The loop has already consumed one null; asking again checks that an exhausted cursor stays
    // exhausted.
    EXPECT_EQ(cursor->next(), nullptr);
    return result;
}

int rings(const std::shared_ptr<Geometry>& g)
{
    // The cast is unchecked: g must be a polyline or a polygon.
    return static_cast<const Multi_path&>(*g).get_path_count();
}

Envelope_2D bounds_of(const std::shared_ptr<Geometry>& g)
{
    Envelope_2D e;
    g->query_envelope_2D(e);
    return e;
}

TEST(Operator_multi_part_to_single_part, a_multipoint_gives_a_point_per_vertex_with_its_attributes)
{
    const Split s = split(
        { read_xml_operand("POINT (9 9)"), read_xml_operand("MULTIPOINT ZM ((1 2 3 4), (5 6 7 8), (9 10 11 12))") });
    ASSERT_EQ(s.parts.size(), 4u);
    // The point is input 0 and yields one part; the three vertices of the multipoint all report
    // input 1.
    EXPECT_EQ(s.ids, (std::vector<int> { 0, 1, 1, 1 }));
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(s.parts[std::size_t(i)]->get_type(), Geometry_type::Point);
        const auto& p = static_cast<const Point&>(*s.parts[std::size_t(i)]);
        // Part i holds vertex i - 1, whose ordinates are consecutive numbers: i = 2 gives base 5,
        // hence x 5, y 6, z 7, m 8.
        const double base = 1 + 4 * (i - 1);
        EXPECT_EQ(p.get_x(), base);
        EXPECT_EQ(p.get_y(), base + 1);
        EXPECT_EQ(p.get_z(), base + 2);
        EXPECT_EQ(p.get_m(), base + 3);
    }

    // An empty multipoint still yields one part, an empty point, so the input does not vanish from
    // the output.
    const Split empty = split({ read_xml_operand("MULTIPOINT EMPTY") });
    ASSERT_EQ(empty.parts.size(), 1u);
    EXPECT_EQ(empty.parts[0]->get_type(), Geometry_type::Point);
    EXPECT_TRUE(empty.parts[0]->is_empty());
}

TEST(Operator_multi_part_to_single_part, single_parts_come_back_as_the_same_objects)
{
    auto envelope = std::make_shared<Envelope>(0, 0, 1, 1);
    const Geometries singles = { read_xml_operand("LINESTRING (0 0, 1 1)"), read_xml_operand("POINT (1 1)"), envelope,
        read_xml_operand("LINESTRING EMPTY") };
    const Split s = split(singles);
    ASSERT_EQ(s.parts.size(), singles.size());
    // Comparing shared pointers compares addresses, so an equal copy would fail here.
    for (std::size_t i = 0; i < singles.size(); ++i)
        EXPECT_EQ(s.parts[i], singles[i]) << i;
    EXPECT_EQ(s.ids, (std::vector<int> { 0, 1, 2, 3 }));

    EXPECT_TRUE(split({}).parts.empty());
}

TEST(Operator_multi_part_to_single_part, a_polyline_of_two_paths_gives_two_new_polylines)
{
    const auto two = read_xml_operand("MULTILINESTRING ((0 0, 1 1), (5 5, 6 5, 7 7))");
    const Split s = split({ two });
    ASSERT_EQ(s.parts.size(), 2u);
    for (const auto& part : s.parts) {
        EXPECT_NE(part, two);
        EXPECT_EQ(part->get_type(), Geometry_type::Polyline);
        EXPECT_EQ(rings(part), 1);
    }
    // Bounds and vertex count together identify the second path, which shows that path order is
    // kept.
    EXPECT_TRUE(bounds_of(s.parts[1]).equals(Envelope_2D(5, 5, 7, 7)));
    EXPECT_EQ(s.parts[1]->get_impl()->get_point_count(), 3);
}

TEST(Operator_multi_part_to_single_part, polygon_parts_keep_their_holes_in_either_ring_order)
{
    // The same two polygons in both orders: a 10 by 10 square with a 2 by 2 hole, area 100 - 4 =
    // 96, and a 5 by 5 square, area 25.
    const char* const texts[] = {
        "MULTIPOLYGON (((0 0, 0 10, 10 10, 10 0, 0 0), (2 2, 4 2, 4 4, 2 4, 2 2)), ((20 0, 20 5, 25 5, 25 0, 20 0)))",
        "MULTIPOLYGON (((20 0, 20 5, 25 5, 25 0, 20 0)), ((0 0, 0 10, 10 10, 10 0, 0 0), (2 2, 4 2, 4 4, 2 4, 2 2)))",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const Split s = split({ read_xml_operand(text) });
        ASSERT_EQ(s.parts.size(), 2u);
        double area = 0;
        for (const auto& part : s.parts) {
            ASSERT_EQ(part->get_type(), Geometry_type::Polygon);
            area += part->calculate_area_2D();
            // Parts are told apart by their bounds, not their index, so the test does not fix the
            // output order.
            if (bounds_of(part).equals(Envelope_2D(0, 0, 10, 10))) {
                EXPECT_EQ(rings(part), 2);
                EXPECT_DOUBLE_EQ(part->calculate_area_2D(), 96.0);
            } else {
                EXPECT_EQ(rings(part), 1);
                EXPECT_TRUE(bounds_of(part).equals(Envelope_2D(20, 0, 25, 5)));
            }
        }
        // 96 + 25: returning one of the polygons twice would give 192 or 50 instead.
        EXPECT_DOUBLE_EQ(area, 121.0);
    }
}

TEST(Operator_multi_part_to_single_part, a_self_crossing_polygon_splits_along_its_simplified_rings)
{
    // A bow tie: simplify makes two triangles of it.
    const Split s = split({ read_xml_operand("POLYGON ((0 0, 10 10, 10 0, 0 10, 0 0))") });
    // The diagonals cross at (5, 5), leaving a left and a right triangle, each with base 10 and
    // height 5, so area 25.
    ASSERT_EQ(s.parts.size(), 2u);
    for (const auto& part : s.parts) {
        EXPECT_EQ(rings(part), 1);
        EXPECT_DOUBLE_EQ(part->calculate_area_2D(), 25.0);
    }
    EXPECT_EQ(s.ids, (std::vector<int> { 0, 0 }));
}

TEST(Operator_multi_part_to_single_part, a_polygon_without_an_outer_ring_comes_back_whole_once)
{
    // One counter-clockwise ring, vouched for as simple so that simplify
    // hands it back untouched: it has no outer ring, so no part to count.
    auto polygon = std::make_shared<Polygon>();
    polygon->start_path(0, 0);
    polygon->line_to(10, 0);
    polygon->line_to(10, 10);
    polygon->line_to(0, 10);
    auto& impl = static_cast<Multi_path_impl&>(*polygon->get_impl());
    impl.set_is_known_simple(2, 1.0);
    // Guards the premise: with an exterior ring counted, the polygon would no longer exercise this
    // case.
    ASSERT_EQ(impl.get_exterior_ring_count(), 0);

    const Split s = split({ polygon, read_xml_operand("POINT (1 1)") });
    ASSERT_EQ(s.parts.size(), 2u);
    EXPECT_EQ(s.parts[0], polygon);
    // Id 1 on the second part shows that the cursor moved on to the point after returning the
    // polygon once.
    EXPECT_EQ(s.ids, (std::vector<int> { 0, 1 }));
}

void count_call(Progress_tracker* tracker)
{
    // The tracker's owner carries the counter, so it must point to an int; the cast cannot check
    // that.
    ++*static_cast<int*>(tracker->owner.get());
}

TEST(Operator_multi_part_to_single_part, the_tracker_is_polled_per_part_and_per_copied_ring)
{
    // Only a splitter poll is counted: the polygons are already simple and
    // known to be.
    const auto multipoint = read_xml_operand("MULTIPOINT ((0 0), (1 1), (2 2))");
    auto calls = std::make_shared<int>(0);
    Progress_tracker tracker { calls, count_call };
    split({ multipoint }, &tracker);
    // Three points cost one poll each, with no rings to copy.
    EXPECT_EQ(*calls, 3);

    // After the first part (which also carries simplify's own reports), the
    // second costs one part poll and one per ring copied into it.
    const auto polygons = read_xml_operand(
        "MULTIPOLYGON (((0 0, 0 10, 10 10, 10 0, 0 0), (2 2, 4 2, 4 4, 2 4, 2 2)), ((20 0, 20 5, 25 5, 25 0, 20 0)))");
    const auto cursor = splitter().execute(std::make_shared<Simple_geometry_cursor>(polygons), nullptr, &tracker);
    ASSERT_TRUE(cursor->next());
    // The counter still holds the earlier calls, so only the difference from here on is
    // meaningful.
    const int after_first = *calls;
    const auto second = cursor->next();
    ASSERT_TRUE(second);
    // Asking the part for its ring count keeps this independent of output order: 2 polls for the
    // plain square, 3 for the one with a hole.
    EXPECT_EQ(*calls - after_first, 1 + rings(second));
}

} // namespace Operator_multi_part_to_single_part_test
