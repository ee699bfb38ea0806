// One leg through a style's recognizers: recognition, conflicts,
// instructions, the order of the items at one position and the ends the
// walk from the leg's end gives them.

#include "network_analyst/directions/recognition/Recognition_manager.h"
#include "network_analyst/directions/recognition/item_order.h"

#include "network_analyst/directions/recognition/leg_table.h"
#include "network_analyst/network/network_enumerations.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Recognition_manager_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;
using leg_table::Leg;
using leg_table::Table;

// The end defaults to 0.0 for items whose end a test does not set: sorting does not look at it,
// and assign_item_ends is expected to replace it for turns and departures.
std::unique_ptr<Na::Recognized_item> item(
    std::uint32_t key, std::int32_t item_class, Na::Route_position begin, Na::Route_position end = { 0, 0.0 })
{
    auto made = std::make_unique<Na::Recognized_item>(key, item_class);
    made->begin = begin;
    made->end = end;
    return made;
}

TEST(Recognition_manager, sorts_one_position_by_class_rank_unranked_first)
{
    // Items are pushed in an order that agrees with neither position nor class, so that the
    // sorting has to move them; the keys alone identify them afterwards.
    Na::Recognized_items items;
    items.push_back(item(1, 2, { 1, 0.0 }));
    items.push_back(item(2, 4, { 1, 0.0 }));
    items.push_back(item(3, 10, { 0, 0.5 }));
    items.push_back(item(4, 99, { 1, 0.0 }));
    items.push_back(item(5, 0, { 1, 0.0 }));
    items.push_back(item(6, 10, { 0, 0.5 }));
    items.push_back(item(7, -1, { 1, 0.0 }));
    Na::sort_items(items);
    std::vector<std::uint32_t> keys;
    for (const auto& found : items)
        keys.push_back(found->key);
    // Position decides first, so 3 and 6 at 0.5 lead, and being of one class they keep the order
    // they were pushed in. At 1.0 the classes then read 99, -1, 0, 4, 2: key 5 was pushed before
    // key 7 but comes after it, so 0 counts as a ranked class while 99 and -1 do not.
    EXPECT_EQ(keys, (std::vector<std::uint32_t> { 3, 6, 4, 7, 5, 2, 1 }));
}

TEST(Recognition_manager, ends_where_the_next_item_begins)
{
    // One list per element, with element 1 left empty, so the departure's end has to be found
    // across a gap.
    std::vector<Na::Recognized_items> lists(4);
    lists[0].push_back(item(1, 1, { 0, 0.0 }, { 0, 0.0 }));
    lists[0].push_back(item(2, 8, { 0, 0.0 }));
    lists[2].push_back(item(3, 10, { 2, 0.0 }));
    lists[3].push_back(item(4, 11, { 3, 0.5 }, { 3, 0.5 }));
    lists[3].push_back(item(5, 5, { 3, 1.0 }, { 3, 1.0 }));
    Na::assign_item_ends(lists);
    const auto end = [](const Na::Recognized_items& list, std::size_t k) {
        return std::make_pair(list[k]->end.element, list[k]->end.offset);
    };
    // The stop and the event keep theirs; the turn starting at 2.0 moves
    // the departure's end to the end of element 1.
    EXPECT_EQ(end(lists[0], 0), std::make_pair(0, 0.0));
    EXPECT_EQ(end(lists[0], 1), std::make_pair(1, 1.0));
    // The event at 3.5 lies between this turn and the stop at the end of element 3, but does not
    // cut the turn short: the end comes from the stop, as 3 and 1.0.
    EXPECT_EQ(end(lists[2], 0), std::make_pair(3, 1.0));
    EXPECT_EQ(end(lists[3], 0), std::make_pair(3, 0.5));
    EXPECT_EQ(end(lists[3], 1), std::make_pair(3, 1.0));
}

Na::Recognizer_config recognizer(std::string id, Na::Recognizer_type type, std::string rule = "")
{
    Na::Recognizer_config config;
    config.id = std::move(id);
    config.type = type;
    config.rule = std::move(rule);
    return config;
}

Na::Instruction_evaluator_config instructions(std::string id, Na::Instruction_type type, std::string string_id)
{
    Na::Instruction_evaluator_config config;
    config.recognizer_id = std::move(id);
    // Only the type and the string id are filled in; the string id is what the tests later read
    // from an item to tell which evaluator served it.
    config.instructions.push_back({ type, std::move(string_id), "", "" });
    return config;
}

// Stops, turns where the fact holds and time zones; a turn at a stop
// becomes a turn after the stop, time zones have no instruction.
Na::Directions_style_config style()
{
    Na::Directions_style_config config;
    config.id = "Test";
    config.recognizers = { recognizer("Stop", Na::Recognizer_type::eRTStop),
        recognizer("Turn", Na::Recognizer_type::eRTSimple, "@Fact"),
        recognizer("TZ", Na::Recognizer_type::eRTTimeZone) };
    // The rule applies where both ids are recognized at one element. The stop is primary and
    // stays; the turn is secondary and gives way to the result.
    Na::Conflict_rule_config after_stop;
    after_stop.primary = "Stop";
    after_stop.secondary = "Turn";
    after_stop.action = Na::Conflict_action_type::eCATReplaceSecondary;
    after_stop.priority = 1;
    // This id has to equal the recognizer id of an evaluator below, because the replaced turn gets
    // its instruction through it: the text becomes "after" instead of "turn".
    after_stop.result = "TurnAfterStop";
    config.conflict_rules = { after_stop };
    config.evaluators = { instructions("Stop", Na::Instruction_type::eITArrive, "stop"),
        instructions("Turn", Na::Instruction_type::eITTurn, "turn"),
        instructions("TurnAfterStop", Na::Instruction_type::eITTurn, "after") };
    return config;
}

Leg five_elements()
{
    // Stops lie on elements 0, 2 and 4 and the fact holds for 2 and 3, so element 2 brings a stop
    // and a turn together while element 3 has a turn alone.
    Leg leg;
    leg.elements.resize(5);
    leg.stop_types = { 0, 1, 2 };
    leg.elements[0].stops = { 0 };
    leg.elements[2].stops = { 1 };
    leg.elements[4].stops = { 2 };
    leg.elements[2].fact = leg.elements[3].fact = true;
    // Makes the time zone differ on element 1 only. The style has no evaluator for "TZ", so the
    // run must still leave the list of element 1 empty.
    leg.elements[1].utc_shift = 60;
    return leg;
}

TEST(Recognition_manager, runs_a_leg_through_recognition_conflicts_instructions_and_ends)
{
    Table table(five_elements());
    // The data works on pointers to evaluators that the table owns, so the table is declared first
    // and outlives it.
    Na::Recognition_data data(table.list, { "NAME" }, {});
    Na::Recognition_manager manager;
    manager.configure(style(), data, Gdb::meters_units);
    EXPECT_EQ(manager.style_id(), "Test");
    const auto lists = manager.run(data);
    // Fatal, because the checks below index the lists by element.
    ASSERT_EQ(lists.size(), 5u);
    std::vector<std::vector<std::string>> ids;
    for (const auto& list : lists) {
        ids.emplace_back();
        for (const auto& found : list)
            ids.back().push_back(found->string_id);
    }
    // At element 2 the stop precedes the turn that replaced the plain one; at element 3 no stop is
    // near, so the turn keeps its own text.
    EXPECT_EQ(
        ids, (std::vector<std::vector<std::string>> { { "stop" }, {}, { "stop", "after" }, { "turn" }, { "stop" } }));
    EXPECT_EQ(lists[2][0]->maneuver_type, 1);
    EXPECT_EQ(lists[2][1]->maneuver_type, 0);
    EXPECT_EQ(lists[2][1]->item_class, 10);
    // The turn after the stop ends where the turn at 3.0 begins, moved to
    // the end of element 2; that turn ends at the leg's end.
    EXPECT_EQ(lists[2][1]->end.element, 2);
    EXPECT_EQ(lists[2][1]->end.offset, 1.0);
    EXPECT_EQ(lists[3][0]->end.element, 4);
    EXPECT_EQ(lists[3][0]->end.offset, 1.0);
}

TEST(Recognition_manager, gives_no_lists_when_every_recognizer_declines)
{
    // Without the DELTA_Z evaluator the elevation recognizer, the only one configured, has nothing
    // to read and declines. The manager then gives no lists at all, not five empty ones as
    // Table::run would.
    Table table(five_elements(), { "DELTA_Z" });
    Na::Recognition_data data(table.list, { "NAME" }, {});
    Na::Directions_style_config config;
    config.recognizers = { recognizer("Elevation", Na::Recognizer_type::eRTElevation) };
    Na::Recognition_manager manager;
    manager.configure(config, data, Gdb::meters_units);
    EXPECT_TRUE(manager.run(data).empty());
}

TEST(Recognition_manager, a_failed_configuration_keeps_the_previous_one)
{
    Table table(five_elements());
    Na::Recognition_data data(table.list, { "NAME" }, {});
    Na::Recognition_manager manager;
    manager.configure(style(), data, Gdb::meters_units);

    Na::Directions_style_config broken = style();
    // The changed id and the fourth recognizer make a half-applied configuration visible:
    // style_id() would read "Broken" or recognizers() would count 4.
    broken.id = "Broken";
    broken.recognizers.push_back(recognizer("Complex", Na::Recognizer_type::eRTComplex, "@Fact"));
    try {
        manager.configure(broken, data, Gdb::meters_units);
        FAIL() << "a double turn without its origin was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Origin parameter was not found");
    }
    // With the origin given, the entry gets past the check that failed above, and configure fails
    // on the units instead. The two attempts thus stop at different points, and neither may leave
    // a trace.
    broken.recognizers.back().params[Na::Recognizer_param_name::Origin] = "SecondSimpleTurn";
    // Distances in minutes: "Unsupported conversion".
    EXPECT_THROW(manager.configure(broken, data, Gdb::minutes_units), Common::Invalid_argument_exception);

    EXPECT_EQ(manager.style_id(), "Test");
    EXPECT_EQ(manager.recognizers().size(), 3u);
    // The kept recognizers must also still work on the data, giving one list for each of the five
    // elements.
    EXPECT_EQ(manager.run(data).size(), 5u);
}

} // namespace Recognition_manager_test
