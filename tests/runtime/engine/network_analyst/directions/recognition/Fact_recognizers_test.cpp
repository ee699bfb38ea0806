// The elevation, restriction, time zone and door transition recognizers
// over legs given as tables of element values.

#include "network_analyst/directions/recognition/Door_transition_recognizer.h"
#include "network_analyst/directions/recognition/Elevation_recognizer.h"
#include "network_analyst/directions/recognition/Restriction_recognizer.h"
#include "network_analyst/directions/recognition/Time_zone_recognizer.h"

#include "network_analyst/directions/recognition/leg_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Fact_recognizers_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using namespace leg_table;

// Checks what four recognizers report for small hand-built legs. Each test sets a few element
// values, wraps the leg in a Table, has the table run one recognizer, and reads the items back
// from a list indexed by element. Most tests first compare found element, item class, begin and
// end, then read the numbered values of single items. Since the items are reached by index, a
// wrong count has to be ruled out before the values mean anything. One test uses the time zone
// recognizer to check values that the items of the different recognizers have in common.
Element climbing(std::int32_t road_class, double delta_z)
{
    Element element = named("", road_class);
    element.delta_z = delta_z;
    return element;
}

TEST(Elevation_recognizer, runs_of_one_class_and_their_course)
{
    // The classes 12 and 14 touch at elements 3 and 4, so one climb would span 1 to 4 if a change
    // of class did not end the run. Two items are expected instead.
    Leg leg { { named("Hall"), climbing(12, 1), climbing(12, 1), climbing(12, 1), climbing(14, -3), named("Hall") },
        {} };
    // The turn onto the stairs is the difference of the azimuths at the junction: 180 - 90 = 90.
    leg.elements[0].to_azimuth = 90;
    leg.elements[1].from_azimuth = 180;
    // A nonzero azimuth on the elevator shows that the zeros expected for it below are not simply
    // copied from the element.
    leg.elements[4].from_azimuth = 270;
    Table table(leg);
    Na::Elevation_recognizer recognizer(12);
    const auto found = table.run(recognizer);
    expect_items(found, { { 1, 10, 1.0, 3.0 }, { 4, 10, 4.0, 4.0 } });
    const auto& stairs = *found[1][0];
    EXPECT_EQ(stairs.maneuver_type, 30);
    EXPECT_EQ(stairs.get_int(8), 12);
    // Value 10 is the last element of the run, 3, whereas value 4 stays at its first, 1.
    EXPECT_EQ(stairs.get_int(10), 3);
    EXPECT_EQ(stairs.get_int(11), 1);
    EXPECT_EQ(stairs.get_int(12), 1);
    EXPECT_EQ(stairs.get_int(4), 1);
    EXPECT_EQ(stairs.get_int(25), 4);
    EXPECT_DOUBLE_EQ(stairs.turn_angle, 90);
    EXPECT_DOUBLE_EQ(stairs.from_azimuth, 180);
    const auto& elevator = *found[4][0];
    EXPECT_EQ(elevator.maneuver_type, 28);
    // The direction follows the sign of delta_z: -3 gives 2 here, and the rising stairs give 1
    // above.
    EXPECT_EQ(elevator.get_int(12), 2);
    // An elevator entered straight turns by nothing.
    EXPECT_DOUBLE_EQ(elevator.turn_angle, 0);
    EXPECT_DOUBLE_EQ(elevator.from_azimuth, 0);
}

TEST(Elevation_recognizer, after_a_turning_arc_and_by_class)
{
    {
        Leg leg { { named("Hall"), named("", 11), climbing(14, 0), named("Hall") }, {} };
        // The hall is left at 90 and the elevator starts at 30, so the turn is 30 - 90 = -60,
        // which is reported as 300. It is measured across the arc, not from the arc's own azimuth.
        leg.elements[0].to_azimuth = 90;
        leg.elements[2].from_azimuth = 30;
        Table table(leg);
        Na::Elevation_recognizer recognizer(12);
        const auto found = table.run(recognizer);
        // The run begins at the arc; its elevator turns from the arc on.
        expect_items(found, { { 1, 10, 1.0, 2.0 } });
        EXPECT_DOUBLE_EQ(found[1][0]->turn_angle, 300);
        // With a delta_z of 0 there is neither up nor down, so the direction is left unset instead
        // of being stored as 0.
        EXPECT_EQ(found[1][0]->get_int(12), std::nullopt);
    }
    // The maneuver type falls as the class rises: in each pair the two add up to 42.
    const struct
    {
        std::int32_t road_class;
        std::int32_t type;
    } classes[] = { { 12, 30 }, { 13, 29 }, { 14, 28 }, { 15, 27 } };
    for (const auto& c : classes) {
        // A leg of a single element makes the run both begin and end at the leg's limits, so
        // nothing before or after it may be needed.
        Table table(Leg { { climbing(c.road_class, 2) }, {} });
        Na::Elevation_recognizer recognizer(12);
        const auto found = table.run(recognizer);
        expect_items(found, { { 0, 10, 0.0, 0.0 } });
        EXPECT_EQ(found[0][0]->maneuver_type, c.type) << c.road_class;
    }
}

TEST(Restriction_recognizer, once_where_it_begins_sorted_byte_wise)
{
    Leg leg;
    leg.elements.resize(8);
    // Byte order puts the capital "B" before "a", and "a" before the longer "ab".
    leg.elements[1].restrictions = { "b", "a", "ab", "B" };
    // The same name as an edge restriction and as a turn restriction on one element must give one
    // item, not two.
    leg.elements[1].turn_restrictions = { "a" };
    for (std::size_t e = 3; e <= 6; ++e)
        leg.elements[e].restrictions = { "Slow" };
    // "Slow" already runs through element 5, so just the newly added "Toll" may be reported there.
    leg.elements[5].restrictions.push_back("Toll");
    // The junction value on element 4 and the edge value on element 5 share a name and together
    // yield one item, found at 5.
    leg.elements[4].junction_restrictions = { "Toll" };
    Table table(leg);
    Na::Restriction_recognizer recognizer(13);
    const auto found = table.run(recognizer);
    std::vector<std::pair<std::int32_t, std::string>> named_items;
    for (const auto& items : found)
        for (const auto& item : items) {
            EXPECT_EQ(item->item_class, 11);
            EXPECT_EQ(item->get_int(25), 5);
            // An item without its text shows up as "?" in the comparison, so the test fails with a
            // readable list.
            named_items.emplace_back(item->begin.element, item->get_text(5).value_or("?"));
        }
    const std::vector<std::pair<std::int32_t, std::string>> expected { { 1, "B" }, { 1, "a" }, { 1, "ab" }, { 1, "b" },
        { 3, "Slow" }, { 5, "Toll" } };
    EXPECT_EQ(named_items, expected);
}

TEST(Time_zone_recognizer, any_shift_but_zero)
{
    Leg leg;
    leg.elements.resize(4);
    leg.elements[1].utc_shift = 60;
    // A negative shift guards against a test for values above zero, which would still find the one
    // at element 1.
    leg.elements[3].utc_shift = -60;
    Table table(leg);
    Na::Time_zone_recognizer recognizer(14);
    const auto found = table.run(recognizer);
    expect_items(found, { { 1, 11, 1.0, 1.0 }, { 3, 11, 3.0, 3.0 } });
    EXPECT_EQ(found[3][0]->get_int(4), 3);
    EXPECT_EQ(found[3][0]->get_int(25), 10);
}

// What every recognizer's items share, through the time zone recognizer:
// the turn angle, from azimuth and arrival time of the element, 0 for each
// evaluator the style lacks, and the category. The element count lives from
// prepare to finish.
TEST(Maneuver_recognizer, common_values_of_the_element_or_zero_without_their_evaluators)
{
    Leg leg;
    leg.elements.resize(3);
    leg.elements[2].utc_shift = 60;
    // Both angles are exact in binary, which allows the plain equality checks below.
    leg.elements[2].turn_angle = 95.5;
    leg.elements[2].from_azimuth = 275.25;
    for (const bool lacking : { false, true }) {
        Table table(leg,
            lacking ? std::vector<std::string> { "TURNANGLE", "FROMAZIMUTH", "ETA" } : std::vector<std::string> {});
        Na::Time_zone_recognizer recognizer(14);
        const auto found = table.run(recognizer);
        // This has to stop the test on a mismatch, because the next line takes the first item.
        ASSERT_EQ(found[2].size(), 1u) << lacking;
        const Na::Recognized_item& item = *found[2][0];
        EXPECT_EQ(item.turn_angle, lacking ? 0.0 : 95.5);
        EXPECT_EQ(item.from_azimuth, lacking ? 0.0 : 275.25);
        EXPECT_EQ(item.arrival_time, lacking ? 0 : 2000);
        EXPECT_EQ(item.get_int(25), 10);
        EXPECT_EQ(recognizer.element_count(), 0);
    }
}

// Outside, into the hall, through it, out again, ending at a door.
Leg doors()
{
    Leg leg;
    leg.elements.resize(4);
    // Elements 0 and 3 stay without a building, so the doors before 1 and 3 are the crossings
    // between outside and inside, and the door before 2 lies within the hall.
    leg.elements[1].building = leg.elements[2].building = "Hall";
    leg.elements[1].door_before = "A";
    leg.elements[2].door_before = "B";
    leg.elements[3].door_before = "C";
    leg.elements[3].door_after = "D";
    return leg;
}

TEST(Door_transition_recognizer, enter_pass_exit_and_the_door_at_the_end)
{
    // Type 1 is entering, 2 is leaving and 3 is passing through. Without a usable building field
    // no crossing can be told, so each door becomes 3.
    const struct
    {
        const char* building_field;
        std::vector<std::int32_t> types;
    } cases[] = {
        { "Building", { 1, 3, 2, 3 } },
        { "", { 3, 3, 3, 3 } },
        { "Missing", { 3, 3, 3, 3 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.building_field);
        Table table(doors());
        Na::Door_transition_recognizer recognizer(15, c.building_field);
        const auto found = table.run(recognizer);
        // Element 3 has two items, the door before it at 3.0 and the door after it at 4.0, in that
        // order.
        expect_items(found, { { 1, 3, 1.0, 1.0 }, { 2, 3, 2.0, 2.0 }, { 3, 3, 3.0, 3.0 }, { 3, 3, 4.0, 4.0 } });
        std::vector<std::int32_t> types;
        for (const auto& items : found)
            for (const auto& item : items) {
                types.push_back(item->get_int(7).value_or(-1));
                EXPECT_EQ(item->maneuver_type, 31);
                EXPECT_DOUBLE_EQ(item->turn_angle, 0);
            }
        EXPECT_EQ(types, c.types);
        // Value 13 marks the door behind the last element. The door before the same element must
        // leave it unset, which is how the two are told apart.
        EXPECT_EQ(found[3][1]->get_int(13), 3);
        EXPECT_EQ(found[3][0]->get_int(13), std::nullopt);
    }
    // A door after an element that is no edge is passed through.
    Leg leg = doors();
    // The door before element 1 still leads from outside into the hall, but with no edge in front
    // of it the type is 3 instead of 1.
    leg.elements[0].eid = -1;
    Table table(leg);
    Na::Door_transition_recognizer recognizer(15, "Building");
    EXPECT_EQ(table.run(recognizer)[1][0]->get_int(7), 3);
}

} // namespace Fact_recognizers_test
