// The records one route solve shares: their defaults, the accessors with a
// meaning of their own, the times of search pieces and the settings'
// parameter values.

#include "network_analyst/records/Line_barrier.h"
#include "network_analyst/records/Route_result.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/records/offset_time.h"

#include "geometry/multi_vertex/Polyline.h"
#include "network_analyst/support/expect_runtime_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Route_records_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geometry = Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Network_analyst;

// Besides the defaults, this checks that the records copy the geometry they are made from: each
// source object is changed around the construction, and the record must hold the state of that
// moment.
TEST(Route_records, start_from_their_defaults)
{
    const Route_settings settings;
    // Flags joined with || share one check, so a failure says that one of them is set but not
    // which.
    EXPECT_FALSE(settings.relocate_stops || settings.relocate_barriers);
    EXPECT_EQ(settings.u_turn_policy, 3);
    EXPECT_TRUE(settings.use_hierarchy);
    EXPECT_FALSE(settings.find_best_sequence || settings.preserve_first_stop || settings.preserve_last_stop);
    EXPECT_FALSE(settings.start_time);
    EXPECT_EQ(settings.bearing, -1.0);
    EXPECT_EQ(settings.bearing_tolerance, -1.0);
    EXPECT_EQ(settings.look_ahead[0], -1.0);
    EXPECT_EQ(settings.look_ahead[1], -1.0);
    EXPECT_EQ(settings.output_lines, 2);
    EXPECT_FALSE(settings.return_directions);
    EXPECT_EQ(settings.directions_length_units, 3);
    EXPECT_FALSE(settings.input_spatial_reference || settings.output_spatial_reference);

    // The stop is made while x is 3 and must still read 3 after x becomes 9. The point barrier
    // further down is made after the change and so reads 9.
    Geometry::Point where(3, 4);
    const Route_stop stop("First", where);
    where.set_x(9);
    EXPECT_EQ(stop.point->get_x(), 3);
    EXPECT_EQ(stop.name, "First");
    EXPECT_EQ(stop.curb_approach, 0);
    EXPECT_EQ(stop.chosen_approach, 0);
    EXPECT_EQ(stop.located, 0);
    // An unlocated record uses -1 because 0 is a real source index, as the directions test below
    // relies on.
    EXPECT_EQ(stop.network_location.source_index, -1);
    EXPECT_EQ(stop.network_location.source_object_id, -1);
    EXPECT_EQ(stop.network_location.position, -1.0);
    EXPECT_FALSE(stop.network_location.side_of_edge);
    EXPECT_EQ(stop.distance_to_network, -1.0);
    EXPECT_EQ(stop.sequence, 0);
    EXPECT_FALSE(stop.located_point || stop.time_window_start || stop.arrive_time || stop.depart_time);
    EXPECT_EQ(stop.wait_time, 0);
    EXPECT_EQ(stop.violation_time, 0);

    const Point_barrier point(where);
    EXPECT_EQ(point.point->get_x(), 9);
    EXPECT_EQ(point.curb_approach, 0);
    EXPECT_EQ(point.barrier_type, 0);
    EXPECT_EQ(point.network_location.source_index, -1);

    Geometry::Polyline line;
    line.start_path(0, 0);
    line.line_to(1, 1);
    // The barrier is built from a line of two points. The third point, added to the line
    // afterwards, must not reach the barrier's own geometry.
    const Line_barrier barrier(line);
    line.line_to(2, 2);
    EXPECT_EQ(barrier.geometry->get_point_count(), 2);
    EXPECT_EQ(barrier.barrier_type, 0);
    EXPECT_TRUE(
        barrier.covered_edges.empty() && barrier.covered_edge_ranges.empty() && barrier.covered_junctions.empty());
}

// The neutral value leaves a cost as it was: 0 where a value is added, 1 where it is a factor.
TEST(Route_records, absent_names_read_their_neutral_value)
{
    Route_stop stop("Stop", Geometry::Point(0, 0));
    Point_barrier point(Geometry::Point(0, 0));
    Line_barrier line(Geometry::Polyline {});
    EXPECT_EQ(stop.attribute_value("Minutes"), 0);
    EXPECT_EQ(point.added_cost("Minutes"), 0);
    EXPECT_EQ(line.scale_factor("Minutes"), 1.0);
    stop.set_attribute_value("Minutes", 2.5);
    point.set_added_cost("Minutes", 4);
    line.set_scale_factor("Minutes", 3);
    // Setting the same name again replaces the value: 4 and then 5 reads as 5, not 9.
    point.set_added_cost("Minutes", 5);
    EXPECT_EQ(stop.attribute_value("Minutes"), 2.5);
    EXPECT_EQ(point.added_cost("Minutes"), 5);
    EXPECT_EQ(line.scale_factor("Minutes"), 3);
    // Names are matched by exact case, so the factor 3 stored for "Minutes" is not found and the
    // neutral 1 comes back.
    EXPECT_EQ(line.scale_factor("minutes"), 1.0);

    Route_result result;
    result.totals["Minutes"] = 12;
    EXPECT_EQ(result.total("Minutes"), 12);
    // Unlike the accessors above, a total has no neutral value: an absent name throws, with the
    // name in the message.
    expect_runtime_error("Meters is an invalid cost attribute name.", [&] { result.total("Meters"); });
}

TEST(Route_records, a_point_barrier_refuses_no_u_turn_and_keeps_its_approach)
{
    Point_barrier barrier(Geometry::Point(1, 2));
    barrier.set_curb_approach(2);
    expect_runtime_error(
        "Curb_approach::no_uturn is not supported for point barriers.", [&] { barrier.set_curb_approach(3); });
    // The refused value must not be stored before the throw, so the earlier 2 is still there.
    EXPECT_EQ(barrier.curb_approach, 2);
    barrier.set_curb_approach(1);
    EXPECT_EQ(barrier.curb_approach, 1);
}

TEST(Route_records, a_stop_names_its_source_for_the_directions)
{
    Route_stop stop("Stop", Geometry::Point(0, 0));
    stop.located_source_name = "Streets";
    // The values are source index, object id, position and side of edge. With the index at -1 the
    // directions get an empty source name, although a located source name is set.
    stop.network_location = { -1, 7, 0.25, true };
    EXPECT_EQ(stop.network_location_for_directions().source_name, "");
    // Index 0 already counts as located, so a test for an index above 0 would lose the first
    // source.
    stop.network_location.source_index = 0;
    Route_stop::Directions_location located = stop.network_location_for_directions();
    EXPECT_EQ(located.source_name, "Streets");
    EXPECT_EQ(located.object_id, 7);
    EXPECT_EQ(located.position, 0.25);
    EXPECT_TRUE(located.side_of_edge);
    // A source name given on the stop itself wins over the name found by locating.
    stop.source_name = "Ferries";
    EXPECT_EQ(stop.network_location_for_directions().source_name, "Ferries");
}

TEST(Route_records, copies_are_deep_but_share_the_shared_pointers)
{
    Route_settings settings;
    settings.stops.emplace_back("A", Geometry::Point(1, 1));
    settings.accumulate_attribute_names = { "Meters" };
    Route_settings copy = settings;
    copy.stops.front().name = "B";
    copy.accumulate_attribute_names.push_back("Minutes");
    EXPECT_EQ(settings.stops.front().name, "A");
    EXPECT_EQ(settings.accumulate_attribute_names.size(), 1u);
    // This compares the pointers, not the coordinates: both copies hold the same point object, so
    // changing it through one would show in the other.
    EXPECT_EQ(copy.stops.front().point, settings.stops.front().point);
}

TEST(Route_records, offset_time_rounds_halves_away_from_zero)
{
    struct Case
    {
        bool backward;
        double cost;
        double seconds_per_unit;
        std::int64_t expected;
    };
    // With a base away from zero, the rows show that the offset is rounded before it is added. For
    // -0.0025 the offset is -2.5 ms, which rounds to -3 and gives 999997; rounding the sum
    // 999997.5 instead would give 999998.
    const std::int64_t base = 1'000'000;
    const Case cases[] = {
        { false, 1.5, 60, base + 90'000 },
        { true, 1.5, 60, base - 90'000 },
        { false, 0.0025, 1, base + 3 },
        { true, 0.0025, 1, base - 3 },
        { false, -0.0025, 1, base - 3 },
        { false, 0.0024, 1, base + 2 },
        { false, 2, 3600, base + 7'200'000 },
        { false, 0, 60, base },
    };
    for (const Case& c : cases)
        EXPECT_EQ(offset_time(c.backward, c.cost, base, c.seconds_per_unit), c.expected)
            << c.backward << " " << c.cost << " " << c.seconds_per_unit;
}

TEST(Route_records, parameter_values_are_set_once_per_pair_and_read_from_text)
{
    Route_settings settings;
    // The usage names match by exact case. Other text is read as a number, so "12.5" gives 12.5,
    // while "prohibited" and "fast" give 0.
    const std::pair<const char*, double> usages[] = { { "Prohibited", -1.0 }, { "Avoid_High", 5.0 },
        { "Avoid_Medium", 2.0 }, { "Avoid_Low", 1.3 }, { "Prefer_Low", 0.8 }, { "Prefer_Medium", 0.5 },
        { "Prefer_High", 0.2 }, { "prohibited", 0.0 }, { "12.5", 12.5 }, { "fast", 0.0 } };
    for (const auto& [text, value] : usages) {
        // The text also serves as the parameter name, which makes each pair new, so the entry just
        // set is the last one.
        settings.set_attribute_parameter_text("Oneway", text, text);
        const Route_attribute_parameter& entry = settings.attribute_parameter_values.back();
        EXPECT_EQ(entry.parameter_name, text);
        EXPECT_EQ(entry.value.type, Gdb::Attribute_value::real) << text;
        EXPECT_EQ(entry.value.value.as_double, value) << text;
    }

    Route_settings pairs;
    pairs.set_attribute_parameter_value("Oneway", "Restriction Usage", Gdb::Attribute_value::of_double(-1));
    pairs.set_attribute_parameter_value("Scale", "Factor", Gdb::Attribute_value::of_double(2));
    // This pair already exists, so its value changes in place from -1 to 1.3 and it keeps position
    // 0 ahead of "Scale".
    pairs.set_attribute_parameter_text("Oneway", "Restriction Usage", "Avoid_Low");
    // The lower-case attribute name makes a different pair, which is appended as the third entry.
    pairs.set_attribute_parameter_value("oneway", "Restriction Usage", Gdb::Attribute_value::of_int(3));
    ASSERT_EQ(pairs.attribute_parameter_values.size(), 3u);
    EXPECT_EQ(pairs.attribute_parameter_values[0].attribute_name, "Oneway");
    EXPECT_EQ(pairs.attribute_parameter_values[0].value.value.as_double, 1.3);
    EXPECT_EQ(pairs.attribute_parameter_values[1].attribute_name, "Scale");
    EXPECT_EQ(pairs.attribute_parameter_values[2].attribute_name, "oneway");
}

} // namespace Route_records_test
