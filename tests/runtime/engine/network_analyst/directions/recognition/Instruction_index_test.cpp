// The instruction each item gets: the first of its recognizer whose rule
// holds for the passage the item describes, the maneuver type it implies,
// and the items that get none dropped.

#include "network_analyst/directions/recognition/Instruction_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Instruction_index_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using Type = Na::Instruction_type;

// A fact that records the passages it is asked about and holds for those
// into the element it is set to.
class Probe : public Na::Recognition_data::Evaluator_base
{
public:
    // The name is what a rule refers to: "@Probe" finds the evaluator called "Probe".
    explicit Probe(std::string name)
        : Evaluator_base(std::move(name), 0)
    { }
    // The question is recorded before it is answered, so passages for which the fact does not hold
    // are listed too.
    bool fact_value(std::int32_t from, std::int32_t to) override
    {
        asked.emplace_back(from, to);
        return holds_into && to == *holds_into;
    }

    // While this is empty the fact holds for no passage at all, which is how the evaluator named
    // "Never" is used.
    std::optional<std::int32_t> holds_into;
    // Questions pile up in the order they come and are not cleared here, so a test that compares
    // them needs a fresh object for each case.
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;
};

// Keeps the two facts alive together with the list and the data that refer to them. An index built
// from the data must not be used for selecting after this object is gone.
struct Evaluators
{
    Evaluators()
        : list { &probe, &never }
        , data(list, {}, {})
    { }

    // Members are built in the order declared here, not in the order of the initializer list. The
    // data reads the list, so the list has to come first.
    Probe probe { "Probe" };
    Probe never { "Never" };
    Na::Evaluator_list list;
    Na::Recognition_data data;
};

// An instruction given no rule applies to whatever item reaches it, which makes it a catch-all for
// the ones before it.
Na::Instruction_config instruction(Type type, std::string string_id, std::string rule = "", std::string keyed = "")
{
    return { type, std::move(string_id), std::move(rule), std::move(keyed) };
}

Na::Instruction_evaluator_config entry(std::string id, std::vector<Na::Instruction_config> instructions)
{
    Na::Instruction_evaluator_config config;
    config.recognizer_id = std::move(id);
    config.instructions = std::move(instructions);
    return config;
}

std::unique_ptr<Na::Recognized_item> item(const std::string& id, std::int32_t first, std::int32_t last)
{
    // The key has to be derived from the same id as the entry's recognizer_id, since that is how
    // an item finds its instructions.
    auto made = std::make_unique<Na::Recognized_item>(Na::recognizer_key(id), 10);
    made->begin = { first, 0.0 };
    made->end = { last, 1.0 };
    return made;
}

TEST(Instruction_index, asks_the_rule_about_the_passage_the_item_describes)
{
    // The passage starts at the element before the item's first. An item beginning at 0 has none,
    // so the element before its last is taken: 0 to 5 asks from 4, while 0 to 0 stays at 0. It
    // leads to the last element unless value 4 names a target, and value 19 outranks both: 7 and 9
    // together give 9.
    const struct
    {
        std::int32_t first;
        std::int32_t last;
        std::optional<std::int32_t> target;
        std::optional<std::int32_t> restricted;
        std::pair<std::int32_t, std::int32_t> passage;
    } cases[] = {
        { 0, 5, {}, {}, { 4, 5 } },
        { 0, 0, {}, {}, { 0, 0 } },
        { 3, 6, {}, {}, { 2, 6 } },
        { 0, 5, 7, {}, { 4, 7 } },
        { 0, 5, 7, 9, { 4, 9 } },
        { 2, 5, {}, 9, { 1, 9 } },
    };
    for (const auto& c : cases) {
        Evaluators evaluators;
        Na::Instruction_index index;
        index.build_instruction_index(
            { entry("Turn", { instruction(Type::eITTurn, "x", "@Probe") }) }, evaluators.data);
        std::vector<Na::Recognized_items> lists(1);
        lists[0].push_back(item("Turn", c.first, c.last));
        // Values are set just where a case has them, because an absent target and a target of 0
        // are different things.
        if (c.target)
            lists[0][0]->set_int(4, *c.target);
        if (c.restricted)
            lists[0][0]->set_int(19, *c.restricted);
        index.select_instructions(lists);
        // Comparing the whole list also proves that the rule was asked once for the item.
        EXPECT_EQ(evaluators.probe.asked, (std::vector<std::pair<std::int32_t, std::int32_t>> { c.passage }))
            << c.first << ".." << c.last;
    }
}

TEST(Instruction_index, takes_the_first_instruction_that_applies)
{
    Evaluators evaluators;
    evaluators.probe.holds_into = 3;
    Na::Instruction_index index;
    // "@Missing" names no evaluator, yet building succeeds and the instruction is simply passed
    // over. "unreached" stands behind an instruction without a rule and so can't be chosen.
    index.build_instruction_index({ entry("Stop",
                                      {
                                          instruction(Type::eITHeader, "never", "@Never"),
                                          instruction(Type::eITTurn, "missing", "@Missing"),
                                          instruction(Type::eITFooter, "footer", "@Probe", "footerBypass"),
                                          instruction(Type::eITTurn, "any"),
                                          instruction(Type::eITDepart, "unreached"),
                                      }) },
        evaluators.data);
    std::vector<Na::Recognized_items> lists(2);
    // This item asks about the passage from 1 to 3, where the probe holds, so the footer is the
    // first that applies.
    lists[0].push_back(item("Stop", 2, 3));
    // Here the passage is 3 to 4, the probe does not hold, and the choice falls through to "any".
    lists[1].push_back(item("Stop", 4, 4));
    lists[1].push_back(item("Stop", 1, 3));
    lists[1][1]->maneuver_type = 25;
    index.select_instructions(lists);

    const Na::Recognized_item& footer = *lists[0][0];
    EXPECT_EQ(footer.string_id, "footer");
    EXPECT_EQ(footer.instruction_type, static_cast<std::int32_t>(Type::eITFooter));
    // The recognizer left the maneuver type open, so the footer's default of 1 is filled in.
    EXPECT_EQ(footer.maneuver_type, 1);
    EXPECT_EQ(footer.get_text(14), "footerBypass");
    // Past the rule, the instruction without one; a maneuver type the
    // recognizer set stays.
    EXPECT_EQ(lists[1][0]->string_id, "any");
    EXPECT_EQ(lists[1][0]->maneuver_type, 0);
    EXPECT_FALSE(lists[1][0]->get_text(14));
    EXPECT_EQ(lists[1][1]->string_id, "footer");
    EXPECT_EQ(lists[1][1]->maneuver_type, 25);
}

TEST(Instruction_index, drops_items_without_an_instruction_keeping_the_order)
{
    Evaluators evaluators;
    // Of the two forks below, the one ending at 2 fails its rule and the one ending at 1 passes.
    evaluators.probe.holds_into = 1;
    Na::Instruction_index index;
    index.build_instruction_index(
        {
            entry("Turn", { instruction(Type::eITTurn, "early") }),
            entry("Fork", { instruction(Type::eITFork, "fork", "@Probe") }),
            // The later entry of a recognizer replaces the earlier one.
            entry("Turn", { instruction(Type::eITTurn, "late") }),
        },
        evaluators.data);
    std::vector<Na::Recognized_items> lists(1);
    for (const auto& [id, last] : std::vector<std::pair<const char*, std::int32_t>> {
             { "Turn", 0 }, { "Fork", 2 }, { "Ramp", 1 }, { "Fork", 1 }, { "Turn", 1 } })
        lists[0].push_back(item(id, 0, last));
    // An empty pointer among the items must be removed like one without an instruction. The loop
    // below reads through each one that remains.
    lists[0].emplace_back();
    index.select_instructions(lists);
    // The end element tells the two "late" turns apart, so a swap of them would be noticed.
    std::vector<std::pair<std::string, std::int32_t>> kept;
    for (const auto& found : lists[0])
        kept.emplace_back(found->string_id, found->end.element);
    EXPECT_EQ(
        kept, (std::vector<std::pair<std::string, std::int32_t>> { { "late", 0 }, { "fork", 1 }, { "late", 1 } }));
}

TEST(Instruction_index, keeps_the_entries_built_before_a_rule_error)
{
    Evaluators evaluators;
    Na::Instruction_index index;
    // The entries are built in order: the turn is complete when the unbalanced "((" of the fork
    // throws. A caller that catches the error can still use the index for turns.
    EXPECT_THROW(index.build_instruction_index({ entry("Turn", { instruction(Type::eITTurn, "turn") }),
                                                   entry("Fork", { instruction(Type::eITFork, "fork", "((") }) },
                     evaluators.data),
        std::runtime_error);
    std::vector<Na::Recognized_items> lists(1);
    lists[0].push_back(item("Turn", 0, 1));
    // The failed fork entry leaves its recognizer without instructions, so this item is dropped.
    lists[0].push_back(item("Fork", 0, 1));
    index.select_instructions(lists);
    ASSERT_EQ(lists[0].size(), 1u);
    EXPECT_EQ(lists[0][0]->string_id, "turn");
}

TEST(Instruction_index, default_maneuver_types)
{
    const std::pair<Type, std::int32_t> types[] = { { Type::eITTurn, 0 }, { Type::eITUTurn, 9 }, { Type::eITFerry, 10 },
        { Type::eITHeader, 18 }, { Type::eITFooter, 1 }, { Type::eITDepart, 18 }, { Type::eITArrive, 1 },
        { Type::eITFork, 0 }, { Type::eITRamp, 0 }, { Type::eITEvent, 0 }, { Type::eITRoundabout, 11 },
        { Type::eITComplex, 0 }, { Type::eITElevation, 0 }, { Type::eITPassage, 31 } };
    for (const auto& [type, maneuver] : types)
        EXPECT_EQ(Na::default_maneuver_type(static_cast<std::int32_t>(type)), maneuver)
            << static_cast<std::int32_t>(type);
    // Numbers that stand for none of the types above give 0, like a plain turn, and must not be
    // used to reach outside a table.
    EXPECT_EQ(Na::default_maneuver_type(-1), 0);
    EXPECT_EQ(Na::default_maneuver_type(14), 0);
}

} // namespace Instruction_index_test
