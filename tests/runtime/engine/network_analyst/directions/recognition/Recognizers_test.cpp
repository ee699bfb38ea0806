// The stop, depart, rule-based and sequence recognizers over legs given as
// tables of element values.

#include "network_analyst/directions/recognition/Depart_recognizer.h"
#include "network_analyst/directions/recognition/Rule_based_recognizer.h"
#include "network_analyst/directions/recognition/Sequence_recognizer.h"
#include "network_analyst/directions/recognition/Stop_recognizer.h"

#include "network_analyst/directions/recognition/leg_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Recognizers_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using namespace leg_table;

TEST(Stop_recognizer, classes_offsets_and_stop_information)
{
    {
        // One element holding an intermediate stop and the route's last.
        Table table(Leg { { edge(1, 0, { 1, 2 }) }, { 0, 1, 2 } });
        Na::Stop_recognizer recognizer(7);
        const auto found = table.run(recognizer);
        // The leg sets out from stop 1 and arrives at stop 2 on the same element, so the departure
        // is placed at its start and the arrival at its end. A stop is a point: begin and end are
        // equal.
        expect_items(found, { { 0, 4, 0.0, 0.0 }, { 0, 5, 1.0, 1.0 } });
        const auto& depart = *found[0][0];
        const auto& end = *found[0][1];
        EXPECT_EQ(depart.get_int(16), 2);
        EXPECT_EQ(end.get_int(16), 12);
        EXPECT_EQ(depart.arrival_time, 102); // the stop's departure
        // The table dates arrivals 100 * k + 1 and departures 100 * k + 2, so stop 2 arrives at
        // 201 and stop 1 above departs at 102.
        EXPECT_EQ(end.arrival_time, 201);
        EXPECT_EQ(depart.get_int(15), 1);
        // Stop integers other than the type are 10 + k in the table, hence 11 for stop 1.
        EXPECT_EQ(depart.get_int(17), 11);
        // Integer 25 goes with the kind of recognizer and not with its key: 8 here, and 1, 6 and 7
        // in the tests below, whose keys are 3, 5 and 9.
        EXPECT_EQ(depart.get_int(25), 8);
        EXPECT_EQ(end.get_int(4), 0);
    }
    {
        // From the route's first stop to an intermediate one.
        Table table(Leg { { edge(1, 0, { 0 }), Element {}, edge(1, 0, { 1 }) }, { 0, 1 } });
        Na::Stop_recognizer recognizer(7);
        const auto found = table.run(recognizer);
        // The same intermediate stop 1 is of class 2 when the leg arrives at it and was of class 4
        // when the leg left it. It is placed at the end of element 2, which reads as 3.0.
        expect_items(found, { { 0, 1, 0.0, 0.0 }, { 2, 2, 3.0, 3.0 } });
        EXPECT_EQ(found[0][0]->get_int(16), 3);
        EXPECT_EQ(found[2][0]->get_int(16), 8);
        EXPECT_EQ(found[2][0]->arrival_time, 101);
    }
}

TEST(Depart_recognizer, start_continue_and_none)
{
    const struct
    {
        const char* what;
        Leg leg;
        std::vector<Expected> expected;
        // Expected integer 26: 1 goes with class 8 and 2 with class 9. It is not read for the case
        // without an item.
        std::int32_t department;
    } cases[] = {
        { "from the route's first stop", { { junction({ 0 }), Element {}, Element {} }, { 0, 2 } },
            { { 1, 8, 1.0, 1.0 } }, 1 },
        { "from a later stop, travelled already", { { junction({ 1 }), edge(1, 5), Element {} }, { 0, 1, 2 } },
            { { 1, 9, 1.0, 1.0 } }, 2 },
        { "from a later stop, nothing travelled", { { junction({ 1 }), Element {}, Element {} }, { 0, 1, 2 } },
            { { 1, 8, 1.0, 1.0 } }, 1 },
        { "two stops on an element of zero length", { { edge(0, 0, { 0, 1 }, 0) }, { 0, 2 } }, {}, 0 },
        { "edge after edge", { { edge(1, 0, { 0 }), Element {} }, { 0, 2 } }, { { 0, 8, 0.0, 0.0 } }, 1 },
    };
    // From a junction the departure is found at the edge after it, at 1.0; where the leg begins
    // with an edge, it is found at element 0. Class 9 needs both a later stop and a cumulative
    // length above zero, here 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Table table(c.leg);
        // No fact is named, so these cases have no connection to look for.
        Na::Depart_recognizer recognizer(3, "", 0.0);
        const auto found = table.run(recognizer);
        expect_items(found, c.expected);
        // only_item throws when nothing was found, so the case without an item ends here.
        if (c.expected.empty())
            continue;
        const auto& item = only_item(found);
        EXPECT_EQ(item.get_int(26), c.department);
        EXPECT_EQ(item.maneuver_type, 2);
        EXPECT_EQ(item.get_int(4), c.expected[0].found_at);
        // Angle and time are the table's values for the element where the item was found: 10
        // degrees and 1000 per index.
        EXPECT_DOUBLE_EQ(item.turn_angle, 10.0 * c.expected[0].found_at);
        EXPECT_EQ(item.arrival_time, 1000 * c.expected[0].found_at);
        EXPECT_EQ(item.get_int(25), 1);
    }
}

TEST(Depart_recognizer, toward_within_the_threshold_only)
{
    constexpr double mile = 1609.344;
    const struct
    {
        std::int32_t connection;
        double threshold;
        bool toward;
    } cases[] = {
        { 2, mile, true }, // 1000 m up to the passage into 2
        { 3, mile, false }, // 2000 m
        { 3, 2000.0, true }, // exactly the threshold
        { 4, 1e300, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connection);
        Leg leg { { junction({ 0 }) }, { 0, 2 } };
        // Elements 1 to 5 are 1000 m each and the fact holds for the passage into one of them. The
        // distance counts the edges before that passage: for connection 3 these are elements 1 and
        // 2, so 2000 m, which is beyond a mile but within a threshold of exactly 2000.
        for (int e = 1; e < 6; ++e) {
            leg.elements.push_back(edge(1000.0));
            leg.elements.back().fact = e == c.connection;
        }
        Table table(leg);
        Na::Depart_recognizer recognizer(3, "Fact", c.threshold);
        const auto found = table.run(recognizer);
        const auto& item = only_item(found);
        // Integer 2 carries the index of the connection's element and stays unset when the
        // connection is too far.
        EXPECT_EQ(item.get_int(2), c.toward ? std::optional<std::int32_t>(c.connection) : std::nullopt);
    }
}

TEST(Rule_based_recognizer, passages_after_edges_where_the_rule_holds)
{
    // Element 2 has a length of 1 but a position difference of 0, and the latter is what keeps the
    // passage into 3 from being recognized.
    Leg leg { { Element {}, Element {}, edge(1, 0, {}, 0), Element {}, junction(), Element {}, Element {} }, {} };
    for (auto& element : leg.elements)
        element.fact = true;
    leg.elements[6].fact = false;
    Table table(leg);
    Na::Rule_based_recognizer recognizer(5, table.list, 10, "@Fact");
    ASSERT_TRUE(recognizer.has_rule());
    const auto found = table.run(recognizer);
    // Never at 0, not after the zero-length 2 nor the junction 4, and 6
    // where the rule fails.
    expect_items(found, { { 1, 10, 1.0, 1.0 }, { 2, 10, 2.0, 2.0 }, { 4, 10, 4.0, 4.0 } });
    EXPECT_EQ(found[4][0]->get_int(2), 4);
    EXPECT_EQ(found[4][0]->get_int(4), 4);
    EXPECT_EQ(found[4][0]->get_int(25), 6);

    // No evaluator is called "Missing", so the recognizer is left without a rule and finds
    // nothing, even though it can still be run.
    Na::Rule_based_recognizer without(5, table.list, 11, "@Missing");
    EXPECT_FALSE(without.has_rule());
    expect_items(table.run(without), {});
}

Element of_class(std::int32_t road_class, std::int64_t eid = 1)
{
    Element element;
    element.eid = eid;
    // A negative id makes a junction, which takes up no position on the route.
    element.position_difference = eid < 0 ? 0 : 1;
    element.road_group = road_class;
    return element;
}

TEST(Sequence_recognizer, runs_of_one_road_class)
{
    const struct
    {
        const char* what;
        std::vector<Element> elements;
        std::vector<Expected> expected;
        std::vector<std::int32_t> ends;
        // The element after the run, or the run's last element when the leg ends with it. In the
        // first case the run 1 to 3 gives 4; in the second the run 1 to 2 gives 2.
        std::vector<std::int32_t> roads;
    } cases[] = {
        { "three ramps", { of_class(1), of_class(3), of_class(3), of_class(3), of_class(1) }, { { 1, 10, 1.0, 4.0 } },
            { 3 }, { 4 } },
        { "to the leg's end", { of_class(1), of_class(3), of_class(3) }, { { 1, 10, 1.0, 3.0 } }, { 2 }, { 2 } },
        { "a junction of the class extends", { of_class(3), of_class(3, -1), of_class(3) }, { { 0, 10, 0.0, 3.0 } },
            { 2 }, { 2 } },
        { "a junction of another class closes", { of_class(3), of_class(1, -1), of_class(3) },
            { { 0, 10, 0.0, 1.0 }, { 2, 10, 2.0, 3.0 } }, { 0, 2 }, { 1, 2 } },
        { "no edge opens no run", { of_class(3, -1), of_class(1) }, {}, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Table table(Leg { c.elements, {} });
        Na::Sequence_recognizer recognizer(9, Na::Road_class::vexaRCRamp);
        const auto found = table.run(recognizer);
        expect_items(found, c.expected);
        // Counts items across all lists, in step with ends and roads. It is checked with at()
        // because a failed assertion inside expect_items leaves only that helper, and this loop
        // still runs.
        std::size_t n = 0;
        for (const auto& items : found)
            for (const auto& item : items) {
                EXPECT_EQ(item->get_int(3), c.ends.at(n));
                EXPECT_EQ(item->get_int(4), c.roads.at(n));
                EXPECT_EQ(item->get_int(25), 7);
                ++n;
            }
    }
}

} // namespace Recognizers_test
