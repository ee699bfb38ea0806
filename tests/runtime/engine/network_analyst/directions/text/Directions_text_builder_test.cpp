// The directions text builder over the default style: the string maps,
// the numbers and strings of maneuvers and stops in their fixed order, and
// where events go.

#include "network_analyst/directions/recognition/item_properties.h"
#include "network_analyst/directions/text/Directions_text_builder.h"
#include "network_analyst/directions/text/token_data.h"

#include "common/errors/Common_exceptions.h"

#include "parser_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Directions_text_builder_test {

namespace Na = Vexa_runtimecore::Network_analyst;
namespace Property = Na::Item_property;
using parser_fixture::Parser_fixture;
using Strings = std::vector<std::pair<std::string, std::int32_t>>;

// Answers with constants whatever the item, so a heading of 45 or a maneuver type of 6 in a result
// shows that the builder asked these callbacks rather than copying the item's own value.
Na::Item_geometry_access fake_geometry()
{
    Na::Item_geometry_access geometry;
    geometry.item_polyline = [](const Na::Recognized_item&) { return nullptr; };
    geometry.event_point = [](const Na::Recognized_item&) { return nullptr; };
    geometry.heading
        = [](const Na::Recognized_item&, const Na::Item_geometry_access::Geometry_handle&) { return 45.0; };
    geometry.maneuver_type_from_turn_angle = [](double) { return 6; };
    return geometry;
}

// Keeps only the types, in order, so a test can check which strings an item gets without fixing
// their wording.
std::vector<std::int32_t> types(const std::vector<Na::Directions_string>& strings)
{
    std::vector<std::int32_t> out;
    for (const auto& s : strings)
        out.push_back(s.type);
    return out;
}

// A leg of the default style: stops 0 and 1 named, two elements of 0.5 and
// 0.25 miles taking 1.5 and 0.5 minutes, a stay of 5 minutes at stop 1.
struct Leg_fixture : Parser_fixture
{
    Leg_fixture()
    {
        // Two records, matching the elements 0 and 1 that the lists below are keyed by. The
        // doubles go by element, the stop_doubles by stop.
        add("RECORDS_COUNT", Na::fixed_evaluator_slot("RECORDS_COUNT")).count = 2;
        add("STOP_NAME", Na::fixed_evaluator_slot("STOP_NAME")).stop_strings = { { 0, "Depot" }, { 1, "Home" } };
        auto& length = add("LENGTH", Na::fixed_evaluator_slot("LENGTH"));
        length.doubles = { { 0, 0.5 }, { 1, 0.25 } };
        length.stop_doubles = { { 0, 0.0 }, { 1, 0.0 } };
        auto& time = add("TIME", Na::fixed_evaluator_slot("TIME"));
        time.doubles = { { 0, 1.5 }, { 1, 0.5 } };
        // The stop times 2 and 3 and the stay times 4 and 5 all differ, so a result tells which
        // list and stop it was read from.
        time.stop_doubles = { { 0, 2.0 }, { 1, 3.0 } };
        add("STOP_STAY_TIME").stop_doubles = { { 0, 4.0 }, { 1, 5.0 } };
        // Text in braces is literal, with its blanks: for stop 0 this comes out as "Start at
        // Depot", the blank before the name being the one inside the braces.
        add_string("T_depart", "{Start at } #StopName");
        add_string("T_turn", "{Turn right}");
        add_string("T_summary", "{keyed summary}");
        add_string("T_arrive", "{Arrive at } #StopName");
        add_string("T_event", "{Time changes}");
    }

    Na::Recognized_item& item(std::int32_t maneuver_type, std::int32_t item_class, const char* string_id)
    {
        items.push_back(std::make_unique<Na::Recognized_item>(1, item_class));
        Na::Recognized_item& made = *items.back();
        made.maneuver_type = maneuver_type;
        made.string_id = string_id;
        return made;
    }
    Na::Recognized_item& event_item(std::int64_t arrival)
    {
        Na::Recognized_item& made = item(0, 3, "T_event");
        made.instruction_type = 9;
        made.arrival_time = arrival;
        return made;
    }

    // Hands the items over in the order they were added, which decides where events go. The
    // builder is reset on each call, so a test may change the style, the language or an item and
    // build again. Items are passed as pointers and can be written to: the turn's azimuth is read
    // back from its item after a build.
    std::vector<Na::Directions_item> build(Na::Directions_units units = {})
    {
        builder.reset(*style, *language);
        std::vector<Na::Recognized_item*> order;
        for (const auto& made : items)
            order.push_back(made.get());
        return builder.build(registry(), order, units, fake_geometry());
    }

    // Each item has its own allocation, so the references that item() returns stay valid while
    // further items are added.
    std::vector<std::unique_ptr<Na::Recognized_item>> items;
    Na::Directions_text_builder builder;
};

TEST(Directions_text_builder, string_maps_of_the_builtin_styles)
{
    for (const char* folder : { "plenar", "navigation", "campus" }) {
        SCOPED_TRACE(folder);
        Parser_fixture fixture(folder);
        Na::Directions_text_builder builder;
        builder.reset(*fixture.style, *fixture.language);
        // The counts are the same for the three styles, and no type may be left with an empty
        // string id.
        EXPECT_EQ(builder.maneuver_string_ids().size(), 11u);
        EXPECT_EQ(builder.stop_string_ids().size(), 7u);
        for (const auto* ids : { &builder.maneuver_string_ids(), &builder.stop_string_ids() })
            for (const auto& [type, id] : *ids)
                EXPECT_FALSE(id.empty()) << type;
    }
}

TEST(Directions_text_builder, maneuvers_stops_and_events_in_order)
{
    // Seven items go in, four maneuvers and three events, with events before the first maneuver,
    // between two and after the last. Events make no items of their own, so four come out.
    Leg_fixture leg;
    leg.event_item(100);
    Na::Recognized_item& depart = leg.item(18, 1, "T_depart");
    depart.set_int(Property::stop_index, 0);
    Na::Recognized_item& turn = leg.item(0, 2, "T_turn");
    // From the start of element 0 to the start of element 2, one past the last, so both elements
    // count in full: 0.5 + 0.25 = 0.75 long and 1.5 + 0.5 = 2 minutes.
    turn.begin = { 0, 0.0 };
    turn.end = { 2, 0.0 };
    turn.turn_angle = 80.0;
    turn.from_azimuth = 12.0;
    turn.arrival_time = 5000;
    // The text is the id of a string, not the wording: the result holds "keyed summary", as the
    // second string of the item.
    turn.set_text(14, "T_summary");
    leg.event_item(200);
    Na::Recognized_item& u_turn = leg.item(9, 2, "T_turn");
    // Begin and end are the same point inside element 1, which makes the length zero. The angle of
    // 30 set next must not survive.
    u_turn.begin = u_turn.end = { 1, 0.5 };
    u_turn.turn_angle = 30.0;
    Na::Recognized_item& arrive = leg.item(1, 2, "T_arrive");
    arrive.set_int(Property::stop_index, 1);
    leg.event_item(300);

    const auto items = leg.build();
    ASSERT_EQ(items.size(), 4u);

    // The first stop of the route: no time, length or service time.
    EXPECT_EQ(items[0].maneuver_type, 18);
    // Stays 0 although the heading callback would answer 45.
    EXPECT_EQ(items[0].azimuth, 0.0);
    // TIME of stop 0 is 2 minutes, which the default units divide by 60.
    EXPECT_EQ(items[0].time, 2.0 / 60.0);
    ASSERT_FALSE(items[0].strings.empty());
    EXPECT_EQ(items[0].strings[0].text, "Start at Depot");
    EXPECT_EQ(types(items[0].strings), (std::vector<std::int32_t> { 1, 5, 4, 9 }));
    // The event before the first maneuver goes with it.
    ASSERT_EQ(items[0].events.size(), 1u);
    EXPECT_EQ(items[0].events[0].arrival_time, 100);

    // The item was added with type 0, so the 6 is the answer of fake_geometry for its turn angle.
    EXPECT_EQ(items[1].maneuver_type, 6);
    EXPECT_DOUBLE_EQ(items[1].length, 0.75);
    EXPECT_DOUBLE_EQ(items[1].time, 2.0 / 60.0);
    EXPECT_EQ(items[1].azimuth, 45.0);
    // The heading is also stored on the recognized item itself, not only in the result.
    EXPECT_EQ(turn.get_double(Na::Item_property::azimuth), 45.0);
    EXPECT_EQ(items[1].from_azimuth, 12.0);
    EXPECT_EQ(items[1].arrival_time, 5000);
    EXPECT_EQ(types(items[1].strings), (std::vector<std::int32_t> { 0, 5, 3, 4 }));
    EXPECT_EQ(items[1].strings[1].text, "keyed summary");
    // Once there is a maneuver, an event goes with the one before it: 200 with the turn, 300 with
    // the arrival.
    ASSERT_EQ(items[1].events.size(), 1u);
    EXPECT_EQ(items[1].events[0].strings.size(), 1u);
    EXPECT_EQ(items[1].events[0].strings[0].text, "Time changes");

    // A zero-length U-turn: its instruction only, at 180 degrees.
    EXPECT_EQ(items[2].turn_angle, 180.0);
    EXPECT_EQ(types(items[2].strings), (std::vector<std::int32_t> { 0 }));

    EXPECT_EQ(items[3].strings[0], (Na::Directions_string { "Arrive at Home", 2 }));
    EXPECT_EQ(types(items[3].strings), (std::vector<std::int32_t> { 2, 5, 4, 9 }));
    EXPECT_EQ(items[3].events.size(), 1u);
}

TEST(Directions_text_builder, departures_estimated_arrivals_and_time_units)
{
    Leg_fixture leg;
    // Every group item that names DirectionETA is pointed at a string of this test, so the
    // estimated arrival has a text that does not depend on the language. This has to happen before
    // build, which resets the builder from the style.
    for (auto& group : leg.style->formatting.groups)
        for (auto& [item, id] : group->resources)
            if (id == "DirectionETA")
                id = "T_eta";
    leg.add_string("T_eta", "{eta}");
    Na::Recognized_item& departure = leg.item(18, Na::Token_item_class::departure, "T_depart");
    departure.set_int(Property::stop_index, 1);
    leg.event_item(0);

    auto items = leg.build();
    ASSERT_EQ(items.size(), 1u);
    // The departure class brings no time of its own, although stop 1 has a TIME of 3 and a stay of
    // 5.
    EXPECT_EQ(items[0].time, 0.0);
    EXPECT_EQ(items[0].length, 0.0);
    EXPECT_EQ(types(items[0].strings), (std::vector<std::int32_t> { 1, 10 }));
    EXPECT_EQ(types(items[0].events[0].strings), (std::vector<std::int32_t> { 0, 10 }));

    // Without time the string of type 10 goes away, for the maneuver and for its event alike; the
    // instructions stay.
    Na::Directions_units no_time;
    no_time.use_time = false;
    items = leg.build(no_time);
    EXPECT_EQ(types(items[0].strings), (std::vector<std::int32_t> { 1 }));
    EXPECT_EQ(types(items[0].events[0].strings), (std::vector<std::int32_t> { 0 }));

    // The same item with another class now takes the TIME of stop 1, the 3.0 that the table scales
    // by 1, 1/60 and 1/3600.
    departure.item_class = 2;
    const std::pair<std::int32_t, double> units[] = { { 0, 3.0 }, { 7, 3.0 / 60.0 }, { 8, 3.0 / 3600.0 } };
    for (const auto& [time_units, expected] : units) {
        Na::Directions_units in;
        in.time_units = time_units;
        EXPECT_DOUBLE_EQ(leg.build(in)[0].time, expected) << time_units;
    }
    // A unit code that the builder does not support has to throw rather than give an unscaled
    // time.
    Na::Directions_units unsupported;
    unsupported.time_units = 5;
    EXPECT_THROW(leg.build(unsupported), Vexa_runtimecore::Common::Invalid_argument_exception);
}

TEST(Directions_text_builder, an_event_without_a_maneuver_is_dropped)
{
    // An early event waits for the first maneuver; none follows, so there is no item to carry it
    // and the result is empty.
    Leg_fixture leg;
    leg.event_item(0);
    EXPECT_TRUE(leg.build().empty());
}

} // namespace Directions_text_builder_test
