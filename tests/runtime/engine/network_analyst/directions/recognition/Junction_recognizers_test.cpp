// The fork, double turn, turning arc and U-turn recognizers over legs given
// as tables of element values.

#include "network_analyst/directions/recognition/Double_turn_recognizer.h"
#include "network_analyst/directions/recognition/Fork_recognizer.h"
#include "network_analyst/directions/recognition/Turning_arc_recognizer.h"
#include "network_analyst/directions/recognition/UTurn_recognizer.h"

#include "network_analyst/directions/recognition/leg_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Junction_recognizers_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using namespace leg_table;

// Element 0 leads into junction 1, where the route turns by the angle
// given onto element 1 and the branches leave.
Leg fork(double route_angle, std::vector<Branch> branches, std::int32_t road_class = 1, std::int32_t sign = -1)
{
    Element before;
    // Both elements share the class, and each branch brings its own, so a case can make a branch
    // differ from the route.
    before.road_group = road_class;
    // The branches belong to the element that leads into the junction, while the route's angle
    // belongs to the element that leaves it.
    before.branches = std::move(branches);
    Element after;
    after.fact = true;
    after.turn_angle = route_angle;
    after.road_group = road_class;
    // A sign of -1 means there is no signpost. 0 is a real one, as the signpost case shows.
    after.sign_id = sign;
    after.name = "I-5";
    return Leg { { before, after }, {} };
}

TEST(Fork_recognizer, candidates_and_branches)
{
    const Branch left { -20, 1, "" };
    const Branch right { 20, 1, "" };
    const Branch highway_left { -20, 2, "I-5" };
    const Branch highway_right { 20, 2, "I-5" };
    // A fork needs two branches that count: of the route's class, less than 45 from the route's
    // angle and at different angles. A route angle of 60 is still accepted. At 60.5 the branches
    // at 40 and 70 are 20.5 and 9.5 away, so the route's own angle is what rules it out.
    const struct
    {
        const char* what;
        Leg leg;
        bool fork;
    } cases[] = {
        { "two branches", fork(10, { left, right }), true },
        { "route angle exactly 60", fork(60, { { 40, 1, "" }, { 70, 1, "" } }), true },
        { "route angle exactly -60", fork(-60, { { -40, 1, "" }, { -70, 1, "" } }), true },
        { "route angle 60.5", fork(60.5, { { 40, 1, "" }, { 70, 1, "" } }), false },
        { "a branch 45 off is out", fork(0, { { -45, 1, "" }, { 20, 1, "" } }), false },
        { "a branch just inside 45", fork(0, { { -44.9, 1, "" }, { 20, 1, "" } }), true },
        { "equal branch angles count once", fork(0, { right, right }), false },
        { "another road class", fork(0, { { -20, 3, "" }, right }), false },
        { "same-name highways without signpost", fork(0, { highway_left, highway_right }, 2), false },
        { "same-name highways with signpost 0", fork(0, { highway_left, highway_right }, 2, 0), true },
        { "one highway of another name", fork(0, { highway_left, { 20, 2, "I-405" } }, 2), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Table table(c.leg);
        Na::Fork_recognizer recognizer(4, "Fact");
        const auto found = table.run(recognizer);
        expect_items(found, c.fork ? std::vector<Expected> { { 1, 10, 1.0, 1.0 } } : std::vector<Expected> {});
        if (c.fork) {
            EXPECT_EQ(found[1][0]->get_int(0), 1);
            EXPECT_EQ(found[1][0]->get_int(4), 1);
            EXPECT_EQ(found[1][0]->get_int(25), 2);
        }
    }
    // Both branches are 20 off the route and would count, so the fork side of 4 alone suppresses
    // the item.
    Leg no_side = fork(0, { left, right });
    no_side.elements[1].fork_side = 4;
    Table table(no_side);
    Na::Fork_recognizer recognizer(4, "Fact");
    expect_items(table.run(recognizer), {});
}

TEST(Fork_recognizer, angles_that_are_no_numbers_end_without_a_fork)
{
    // Stepping such an angle by 360 into range would never end.
    for (const double angle : { std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
             std::numeric_limits<double>::quiet_NaN() }) {
        SCOPED_TRACE(angle);
        // The branches are ordinary ones, which leaves the route's angle as the sole reason for
        // finding nothing.
        Table table(fork(angle, { { -20, 1, "" }, { 20, 1, "" } }));
        Na::Fork_recognizer recognizer(4, "Fact");
        expect_items(table.run(recognizer), {});
    }
}

TEST(Double_turn_recognizer, length_threshold_and_types)
{
    // The limit comes to about 64.37 and is itself still allowed. The last case is longer by a
    // tiny fraction and must give no item.
    constexpr double threshold = 0.04 * 1609.344;
    // The type depends on the sign of each turn: left then left is 26, left then right 23, right
    // then left 24, right then right 25. A first turn of 0 is neither, and the item is still made,
    // with type 0. A type of -1 in this table means that no item is expected.
    const struct
    {
        double middle_length;
        double first;
        double second;
        std::int32_t type;
    } cases[] = {
        { threshold, -90, -90, 26 },
        { threshold, -90, 90, 23 },
        { 10, 90, -90, 24 },
        { 10, 90, 90, 25 },
        { 10, 270, 90, 23 }, // 270 is a left turn of -90
        { 10, 0, 90, 0 },
        { threshold * (1 + 1e-12), -90, -90, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.middle_length);
        Leg leg { { Element {}, Element {}, Element {} }, {} };
        // Element 1 is the short stretch between the turns: its own angle is the first turn and
        // that of element 2 is the second.
        leg.elements[1].length = c.middle_length;
        leg.elements[1].turn_angle = c.first;
        leg.elements[2].turn_angle = c.second;
        leg.elements[1].fact = leg.elements[2].fact = true;
        Table table(leg);
        Na::Double_turn_recognizer recognizer(6, table.list, "@Fact", threshold, "ComplexTurn");
        const auto found = table.run(recognizer);
        if (c.type < 0) {
            expect_items(found, {});
            continue;
        }
        expect_items(found, { { 1, 10, 1.0, 2.0 } });
        const auto& item = *found[1][0];
        EXPECT_EQ(item.maneuver_type, c.type);
        // The item carries the second angle as a value of its own.
        EXPECT_EQ(item.get_double(20), c.second);
        EXPECT_EQ(item.get_int(2), 1);
        EXPECT_EQ(item.get_int(6), 2);
        EXPECT_EQ(item.get_int(4), 2);
        EXPECT_EQ(item.get_int(25), 3);
    }
    Table table(Leg { { Element {}, Element {}, Element {} }, {} });
    // The rule names an evaluator that the list lacks. The recognizer can still be built, but it
    // has no rule and must find nothing.
    Na::Double_turn_recognizer without(6, table.list, "@Missing", threshold, "");
    EXPECT_FALSE(without.has_rule());
    expect_items(table.run(without), {});
}

TEST(Turning_arc_recognizer, only_where_the_arc_begins)
{
    Leg leg { { Element {}, Element {}, Element {}, Element {} }, {} };
    // The three arcs are alike, so the starting position set below is all that separates them.
    for (std::size_t e : { 1, 2, 3 }) {
        leg.elements[e].road_group = 11;
        leg.elements[e].curve_angle = 45;
    }
    // Starting at 0.25 means the route is already on the arc, so element 2 gets no item. Elements
    // 1 and 3 start at the default position and get one each.
    leg.elements[2].from_position = 0.25; // within the arc
    Table table(leg);
    Na::Turning_arc_recognizer recognizer(8);
    const auto found = table.run(recognizer);
    expect_items(found, { { 1, 10, 1.0, 2.0 }, { 3, 10, 3.0, 3.0 } });
    // The turn angle is the arc's curve angle, since the turn is made along the arc and not at a
    // junction.
    EXPECT_EQ(found[1][0]->turn_angle, 45);
    EXPECT_EQ(found[1][0]->get_int(9), 1);
    EXPECT_EQ(found[1][0]->get_int(10), 2);
    EXPECT_EQ(found[1][0]->get_int(4), 2);
    EXPECT_EQ(found[1][0]->get_int(25), 14);
    // At the leg's last element it leads nowhere further.
    EXPECT_EQ(found[3][0]->get_int(10), std::nullopt);
    // With no element to lead to, the target falls back to the arc itself, where the item at 1
    // names the next element, 2.
    EXPECT_EQ(found[3][0]->get_int(4), 3);
}

// Runs the recognizer and flattens its items in element order, checking on the way what each
// U-turn must have, so the tests below need to state just span and target.
std::vector<Expected> uturns(const Leg& leg)
{
    Table table(leg);
    // The 100.0 limits the way through a connection, as the case with 101.5 travelled shows.
    Na::UTurn_recognizer recognizer(11, 100.0, "Fact", 200.0);
    const auto found = table.run(recognizer);
    std::vector<Expected> items;
    for (const auto& element_items : found)
        for (const auto& item : element_items) {
            EXPECT_EQ(item->maneuver_type, 9);
            EXPECT_EQ(item->get_int(2), item->begin.element);
            EXPECT_EQ(item->get_int(25), 9);
            // A missing target becomes -1, which matches none of the expected rows.
            items.push_back(
                { item->begin.element, item->get_int(4).value_or(-1), position(item->begin), position(item->end) });
        }
    return items;
}

// The cases' class column holds the target element.
void expect_uturns(const Leg& leg, const std::vector<Expected>& expected)
{
    const std::vector<Expected> found = uturns(leg);
    // A different count ends this function before the loop, which would otherwise read past the
    // shorter list. It doesn't end the calling test.
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t n = 0; n < found.size(); ++n) {
        EXPECT_EQ(found[n].found_at, expected[n].found_at) << n;
        EXPECT_EQ(found[n].item_class, expected[n].item_class) << n;
        EXPECT_DOUBLE_EQ(found[n].begin, expected[n].begin) << n;
        EXPECT_DOUBLE_EQ(found[n].end, expected[n].end) << n;
    }
}

TEST(UTurn_recognizer, direct_reversal_within_five_degrees)
{
    // The heading out of element 0 is 10. Turning to 186 is 176 apart and 194 is 184 apart, both 4
    // from a full reversal. 195 is exactly 5 off, which is already too much. A different name
    // rules out even a good angle.
    const struct
    {
        double heading;
        const char* second_name;
        bool uturn;
    } cases[] = {
        { 186, "Main", true }, // 176 apart
        { 194, "Main", true }, // 184
        { 195, "Main", false }, // 185
        { 186, "Oak", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        Leg leg { { named("Main"), named(c.second_name) }, {} };
        leg.elements[0].to_azimuth = 10;
        leg.elements[1].from_azimuth = c.heading;
        expect_uturns(leg, c.uturn ? std::vector<Expected> { { 1, 1, 1.0, 1.0 } } : std::vector<Expected> {});
    }
}

// Main, then a connection 4 .. 6 turning by 90 twice, back onto Main at 7.
Leg connection_leg()
{
    Leg leg { { named("Main"), named("Main"), named("Main"), named("Main"), named("Link"), named("Link"), named("Link"),
                  named("Main"), named("Main") },
        {} };
    // The road left behind has to be one-way. The last case below clears this flag and loses the
    // U-turn.
    leg.elements[3].oneway = true;
    leg.elements[4].from_valency = 2;
    // The two turns add up to the 180 of a reversal, though neither comes near it alone.
    leg.elements[4].turn_angle = 90;
    leg.elements[5].turn_angle = 90;
    return leg;
}

TEST(UTurn_recognizer, through_a_connection_and_the_span_it_blocks)
{
    Leg leg = connection_leg();
    // Reversals that would be U-turns of their own at 5, 6 and 8.
    for (std::size_t e : { 5, 6, 8 })
        leg.elements[e].from_azimuth = 180;
    // The U-turn from 4 to 7 covers 5 and 6, so their reversals give no items. Element 8 lies
    // behind the span and is reported by itself.
    expect_uturns(leg, { { 4, 7, 4.0, 7.0 }, { 8, 8, 8.0, 8.0 } });

    // The angles still add up to 185, but nearly all of it is one sharp turn, which does not count
    // as going through a connection.
    Leg single_turn = connection_leg();
    single_turn.elements[5].turn_angle = 180;
    single_turn.elements[4].turn_angle = 5;
    expect_uturns(single_turn, {});

    Leg too_long = connection_leg();
    // Elements 4 and 6 add 2 to this length, which takes the way past the limit of 100.
    too_long.elements[5].length = 99.5; // 101.5 travelled by element 7
    expect_uturns(too_long, {});

    Leg two_way = connection_leg();
    two_way.elements[3].oneway = false;
    expect_uturns(two_way, {});
}

// Main, a ramp run 1 .. 2 turning by 180 in all, Main again at 3.
Leg ramp_leg(const std::string& before, const std::string& after, std::int32_t after_class)
{
    Leg leg { { named(before), named("Ramp", 3), named("Ramp", 3), named(after, after_class), named(after) }, {} };
    // The fact holds where the ramp is entered and where it is left, but not at element 2 in
    // between.
    leg.elements[1].fact = true;
    leg.elements[3].fact = true;
    leg.elements[1].turn_angle = 90;
    leg.elements[2].turn_angle = 90;
    return leg;
}

TEST(UTurn_recognizer, through_a_ramp_between_roads_of_one_class)
{
    // The U-turn begins on the ramp's first element and has the road after the ramp, 3, as its
    // target.
    expect_uturns(ramp_leg("Main", "Main", 1), { { 1, 3, 1.0, 3.0 } });
    expect_uturns(ramp_leg("", "Main", 1), {});
    expect_uturns(ramp_leg("Main", "Main", 2), {});
    // Two empty names are equal but say nothing about being on the same road, so they do not count
    // as a match.
    expect_uturns(ramp_leg("", "", 1), {});
}

TEST(UTurn_recognizer, onto_the_opposite_carriageway)
{
    Leg leg { { named("Main"), named("Main"), named("Main") }, {} };
    // The leg sets out heading 0 and leaves element 1 heading 180, so the reversal shows over the
    // two elements together.
    leg.elements[0].from_azimuth = 0;
    leg.elements[1].to_azimuth = 180;
    leg.elements[1].from_azimuth = 90; // no direct reversal at 1 nor at 2
    leg.elements[2].from_azimuth = 180;
    leg.elements[1].from_valency = 2;
    leg.elements[1].turn_angle = 90;
    leg.elements[1].oneway = true;
    expect_uturns(leg, { { 1, 1, 1.0, 1.0 } });
    // All else is unchanged, so this shows that the turn at element 1 must be sharper than 40; the
    // 90 above is enough.
    leg.elements[1].turn_angle = 40;
    expect_uturns(leg, {});
}

} // namespace Junction_recognizers_test
