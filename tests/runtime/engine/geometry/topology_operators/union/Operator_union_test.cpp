/*
 * Checks the union operator through the cursor it returns and through its two-operand form.
 * Operands are parsed from WKT or built as small n-gons, wrapped in a cursor by one helper and
 * merged as that cursor is advanced. The tests step it with tick(), which takes in input bit by
 * bit, or with next(), which delivers a result. A counting tracker, passed in as the progress
 * tracker, shows when merges happen and makes them fail at a chosen call.
 */
#include "geometry/operators/union/Operator_union.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Shared_callback_ref.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/support/Xml_operand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Operator_union_test {

using namespace Vexa_runtimecore::Geometry;

using Operand = std::shared_ptr<Geometry>;

Operand wkt(const char* text)
{
    return read_xml_operand(text);
}

const auto& union_operator = *Operator_union::local();

std::shared_ptr<Geometry_cursor> union_of(std::vector<Operand> geometries, Progress_tracker* tracker = nullptr)
{
    return union_operator.execute(std::make_shared<Simple_geometry_cursor>(std::move(geometries)), nullptr, tracker);
}

// A regular n-gon in the unit cell at (x, y), clockwise.
Operand small_polygon(double x, double y, int n)
{
    // Every vertex lies 0.4 from the cell's centre, so polygons in different cells stay at least
    // 0.2 apart. Their union therefore has exactly the sum of their areas. The negative angle
    // makes the order clockwise.
    auto polygon = std::make_shared<Polygon>();
    for (int i = 0; i < n; ++i) {
        const double a = -2.0 * M_PI * i / n;
        if (i == 0)
            polygon->start_path(x + 0.5 + 0.4 * std::cos(a), y + 0.5 + 0.4 * std::sin(a));
        else
            polygon->line_to(x + 0.5 + 0.4 * std::cos(a), y + 0.5 + 0.4 * std::sin(a));
    }
    return polygon;
}

TEST(Operator_union, an_empty_input_ends_at_once_and_one_geometry_comes_back_itself)
{
    // The id is -1 until a geometry has been delivered, and it stays -1 when there is none.
    auto none = union_of({});
    EXPECT_EQ(none->next(), nullptr);
    EXPECT_EQ(none->get_geometry_id(), -1);

    const Operand square = wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    auto one = union_of({ square });
    EXPECT_EQ(one->get_geometry_id(), -1);
    // Operands are shared pointers, so this compares identity and not shape: a lone input must
    // come back as the same object.
    EXPECT_EQ(one->next(), square);
    EXPECT_EQ(one->get_geometry_id(), 0);
    EXPECT_EQ(one->next(), nullptr);
}

TEST(Operator_union, the_highest_dimension_is_merged_and_lower_ones_are_dropped_wherever_they_stand)
{
    auto cursor = union_of({ wkt("LINESTRING (0 0, 30 30)"), wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))"),
        wkt("POINT (50 50)"), wkt("POLYGON ((5 5, 5 15, 15 15, 15 5, 5 5))"), wkt("LINESTRING (40 0, 40 40)") });
    const Operand result = cursor->next();
    ASSERT_EQ(result->get_type(), Geometry_type::Polygon);
    // The two squares of area 100 overlap in a 5 by 5 corner: 100 + 100 - 25 = 175. The lines and
    // the point add nothing, although parts of them lie outside both squares.
    EXPECT_NEAR(result->calculate_area_2D(), 175.0, 1e-9);
    EXPECT_EQ(cursor->get_geometry_id(), 0);
    EXPECT_EQ(cursor->next(), nullptr);

    const Operand polygon = wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    // With the line dropped a single polygon is left, so this form too hands back the very object
    // it was given.
    EXPECT_EQ(union_operator.execute(wkt("LINESTRING (0 0, 30 30)"), polygon, nullptr, nullptr), polygon);
}

TEST(Operator_union, points_merge_into_a_multipoint)
{
    // Two equal points still give a multipoint, not a point, and the duplicate is counted once.
    auto cursor = union_of({ wkt("POINT (1 1)"), wkt("POINT (1 1)") });
    const Operand one = cursor->next();
    ASSERT_EQ(one->get_type(), Geometry_type::Multi_point);
    EXPECT_EQ(static_cast<const Multi_point&>(*one).get_point_count(), 1);

    const Operand two = union_operator.execute(wkt("POINT (1 1)"), wkt("MULTIPOINT ((1 1), (2 2))"), nullptr, nullptr);
    ASSERT_EQ(two->get_type(), Geometry_type::Multi_point);
    EXPECT_EQ(static_cast<const Multi_point&>(*two).get_point_count(), 2);
}

// A tracker whose counts live in its owner, which every copy of the tracker
// shares: the operators may call a copy. It throws at the call numbered
// `fatal` and at every call when `throws` is set.
struct Counting_tracker : Progress_tracker
{
    struct Counts
    {
        int calls = 0;
        int fatal = 0;
        bool throws = false;
        const Shared_callback_ref* first_caller = nullptr;
    };
    Counts& counts;

    // The base class is built before this initializer runs, so owner can be assigned inside it.
    // The reference stays valid as long as some copy of the tracker holds that owner.
    Counting_tracker()
        : counts(*std::static_pointer_cast<Counts>(owner = std::make_shared<Counts>()))
    {
        // The lambda captures nothing and reaches the counts through self, so a call on a copy
        // lands in the same counts.
        callback = [](Shared_callback_ref* self) {
            auto& counts = *static_cast<Counts*>(self->owner.get());
            if (!counts.first_caller)
                counts.first_caller = self;
            // The count goes up before the comparison, so the first call is number 1 and a fatal
            // of 0 matches no call.
            if (++counts.calls == counts.fatal || counts.throws)
                throw std::runtime_error("cancelled");
        };
    }
};

// Polygons of 7 vertices sit in size class 1; the class merges when its sum
// first exceeds 10000 vertices, at the 1429th. The caller's own tracker
// sees the merge.
TEST(Operator_union, a_size_class_merges_once_it_holds_more_than_ten_thousand_vertices)
{
    std::vector<Operand> polygons;
    for (int i = 0; i < 1430; ++i)
        polygons.push_back(small_polygon(i % 40, i / 40, 7));
    Counting_tracker tracker;
    auto cursor = union_of(polygons, &tracker);
    // 1428 polygons hold 1428 * 7 = 9996 vertices, still within the limit, so no merge may have
    // called the tracker yet. The next tick brings the sum to 10003.
    for (int i = 0; i < 1428; ++i)
        ASSERT_FALSE(cursor->tick());
    EXPECT_EQ(tracker.counts.calls, 0);
    ASSERT_FALSE(cursor->tick());
    EXPECT_GT(tracker.counts.calls, 0);
    // The merge got the caller's own tracker, not a copy.
    EXPECT_EQ(tracker.counts.first_caller, &tracker);
    const int after_merge = tracker.counts.calls;
    // The 1430th polygon only adds 7 vertices after the merge, so this tick must leave the call
    // count as it was.
    ASSERT_FALSE(cursor->tick());
    EXPECT_EQ(tracker.counts.calls, after_merge);
    const Operand result = cursor->next();
    double area = 0.0;
    for (const Operand& p : polygons)
        area += p->calculate_area_2D();
    EXPECT_NEAR(result->calculate_area_2D(), area, 1e-9 * area);
}

TEST(Operator_union, a_failed_merge_is_kept_and_thrown_again_rather_than_a_union_missing_geometries)
{
    Counting_tracker tracker;
    tracker.counts.throws = true;
    auto cursor
        = union_of({ wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))"), wkt("POLYGON ((5 5, 5 15, 15 15, 15 5, 5 5))"),
                       wkt("POLYGON ((20 0, 20 1, 21 1, 21 0, 20 0))") },
            &tracker);
    EXPECT_THROW(cursor->next(), std::runtime_error);
    // The tracker no longer throws from here on, so the exceptions below can only be the kept one.
    // A cursor that tried again would deliver a union instead.
    tracker.counts.throws = false;
    EXPECT_THROW(cursor->next(), std::runtime_error);
    EXPECT_THROW(cursor->tick(), std::runtime_error);
}

// The merged result goes through simplify, which calls the caller's tracker
// once after the merge's own calls: a failure there is kept as well.
TEST(Operator_union, a_failed_simplify_of_the_merge_is_kept_too)
{
    // Each run gets freshly parsed operands, so the counting run and the failing run start from
    // the same state.
    const auto inputs = [] {
        return std::vector<Operand> { wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))"),
            wkt("POLYGON ((5 5, 5 15, 15 15, 15 5, 5 5))") };
    };
    Counting_tracker counting;
    ASSERT_NE(union_of(inputs(), &counting)->next(), nullptr);
    ASSERT_GT(counting.counts.calls, 1);

    Counting_tracker tracker;
    // The first run's total is the number of its last call, the one made by simplify. Later calls
    // would have higher numbers and not throw, so the repeated exceptions show that the failure
    // was kept.
    tracker.counts.fatal = counting.counts.calls;
    auto cursor = union_of(inputs(), &tracker);
    EXPECT_THROW(cursor->next(), std::runtime_error);
    EXPECT_THROW(cursor->next(), std::runtime_error);
    EXPECT_THROW(cursor->tick(), std::runtime_error);
}

} // namespace Operator_union_test
