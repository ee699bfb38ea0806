// Overlapping items settled by conflict rules: each action on a primary and
// a secondary, the scan's reach and restarts, priorities, the properties a
// fused item keeps, and rules that would never settle.

#include "network_analyst/directions/recognition/Conflict_resolver.h"
#include "network_analyst/directions/recognition/Data_mixer.h"

#include "network_analyst/directions/recognition/leg_table.h"
#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/network/network_enumerations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Conflict_resolver_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;
using Action = Na::Conflict_action_type;
using leg_table::Leg;
using leg_table::Table;

// Places items on a small leg, settles their overlaps by conflict rules and compares what is left,
// written as text. A test plans items by id and position, and Items turns each plan into a
// recognized item in the list of its first element. Its resolved method sets up a new resolver
// with the rules, lets it change those lists in place and prints them; single properties are read
// afterwards through only. Positions are an element and an offset within it from 0 to 1. The last
// test skips the resolver and mixes the data of two items directly.
struct Planned_item
{
    std::string id;
    Na::Route_position begin;
    Na::Route_position end;
    double turn_angle = 0.0;
};

// An empty result means different things by action: extend and merge let the primary keep its id,
// while the replace actions remove the item they would have renamed.
Na::Conflict_rule_config rule(const std::string& primary, const std::string& secondary, Action action,
    std::int32_t priority = 1, const std::string& result = "", const std::string& origin = "")
{
    Na::Conflict_rule_config config;
    config.primary = primary;
    config.secondary = secondary;
    config.action = action;
    config.priority = priority;
    config.result = result;
    config.origin = origin;
    return config;
}

// A leg of five elements of length 1 and its items, each in the list of the
// element it begins at.
struct Items
{
    // The leg has elements 0 to 4, and a planned item has to begin in one of them, as its element
    // picks the list without a range check. Items that begin in the same element keep their
    // planned order.
    explicit Items(const std::vector<Planned_item>& planned)
        : table(Leg { std::vector<leg_table::Element>(5), {} })
        , data(table.list, { "NAME" }, {})
        , lists(5)
    {
        for (const Planned_item& item_plan : planned) {
            auto item = std::make_unique<Na::Recognized_item>(Na::recognizer_key(item_plan.id), 10);
            item->begin = item_plan.begin;
            item->end = item_plan.end;
            item->turn_angle = item_plan.turn_angle;
            lists[static_cast<std::size_t>(item_plan.begin.element)].push_back(std::move(item));
        }
    }

    // "id[element+offset,element+offset]" of every item in list order.
    std::string resolved(const std::vector<Na::Conflict_rule_config>& rules)
    {
        Na::Conflict_resolver resolver;
        resolver.configure(rules, Gdb::meters_units);
        // Changes the lists in place, so a second call would start from what the first one left.
        // The printing below reads each item without a null check and relies on resolve having
        // dropped empty slots.
        resolver.resolve(data, lists);
        std::ostringstream out;
        for (const auto& list : lists)
            for (const auto& item : list)
                out << (out.tellp() > 0 ? " " : "") << name(item->key) << "[" << item->begin.element << "+"
                    << item->begin.offset << "," << item->end.element << "+" << item->end.offset << "]";
        return out.str();
    }

    // Gives the first item with this id and skips empty slots. A missing item throws, so a test
    // that expects properties on a removed item fails with its name.
    const Na::Recognized_item& only(const std::string& id) const
    {
        for (const auto& list : lists)
            for (const auto& item : list)
                if (item && item->key == Na::recognizer_key(id))
                    return *item;
        throw std::logic_error("no item " + id);
    }

    // Turns a key back into its id by trying the ids used here. An id that is not in this list
    // prints as "?", so a test that introduces a new one has to add it.
    static std::string name(std::uint32_t key)
    {
        for (const char* id : { "P", "S", "R", "X", "A", "B" })
            if (Na::recognizer_key(id) == key)
                return id;
        return "?";
    }

    // Declared before data, which is built from this table's list: members are initialised in the
    // order of declaration.
    Table table;
    Na::Recognition_data data;
    std::vector<Na::Recognized_items> lists;
};

TEST(Conflict_resolver, each_action_on_a_primary_and_a_secondary)
{
    // P covers (1, 0.0) to (2, 0.5).
    const Planned_item p { "P", { 1, 0.0 }, { 2, 0.5 } };
    // Many cases come with a near miss. Restrict removes S when it begins at P's end, 2+0.5, but
    // not at 2+0.75. Merging the ending needs S to begin exactly where P ends: from 2+0.5 P grows
    // to 4+0, from 2+0.25 both stay. Absorb needs S to end no later than P: 2+0.5 fuses them,
    // 2+0.75 does not.
    const struct
    {
        const char* name;
        Na::Conflict_rule_config rule;
        Planned_item secondary;
        // Written in the form resolved prints. In both replace cases with a result, R has S's
        // extent, 2+0 to 3+0: replacing the primary puts R in P's place but over S's stretch.
        const char* expected;
    } cases[] = {
        { "restrict at the end", rule("P", "S", Action::eCATRestrict), { "S", { 2, 0.5 }, { 3, 0.0 } },
            "P[1+0,2+0.5]" },
        { "restrict beyond", rule("P", "S", Action::eCATRestrict), { "S", { 2, 0.75 }, { 3, 0.0 } },
            "P[1+0,2+0.5] S[2+0.75,3+0]" },
        { "restrict the beginning", rule("P", "S", Action::eCATRestrictBeginning), { "S", { 1, 0.0 }, { 1, 0.0 } },
            "P[1+0,2+0.5]" },
        { "continuation at the end", rule("P", "S", Action::eCATRestrictContinuation), { "S", { 2, 0.5 }, { 3, 0.0 } },
            "P[1+0,2+0.5] S[2+0.5,3+0]" },
        { "continuation inside", rule("P", "S", Action::eCATRestrictContinuation), { "S", { 2, 0.25 }, { 3, 0.0 } },
            "P[1+0,2+0.5]" },
        { "extend", rule("P", "S", Action::eCATExtend), { "S", { 2, 0.0 }, { 3, 0.5 } }, "P[1+0,3+0.5] S[2+0,3+0.5]" },
        { "merge", rule("P", "S", Action::eCATMerge), { "S", { 2, 0.0 }, { 2, 0.25 } }, "P[1+0,2+0.5]" },
        { "absorb", rule("P", "S", Action::eCATAbsorb, 1, "R"), { "S", { 2, 0.0 }, { 2, 0.5 } }, "R[1+0,2+0.5]" },
        { "absorb reaching beyond", rule("P", "S", Action::eCATAbsorb, 1, "R"), { "S", { 2, 0.0 }, { 2, 0.75 } },
            "P[1+0,2+0.5] S[2+0,2+0.75]" },
        { "replace the primary", rule("P", "S", Action::eCATReplacePrimary, 1, "R"), { "S", { 2, 0.0 }, { 3, 0.0 } },
            "R[2+0,3+0] S[2+0,3+0]" },
        { "remove the primary", rule("P", "S", Action::eCATReplacePrimary), { "S", { 2, 0.0 }, { 3, 0.0 } },
            "S[2+0,3+0]" },
        { "replace the secondary", rule("P", "S", Action::eCATReplaceSecondary, 1, "R"),
            { "S", { 2, 0.0 }, { 3, 0.0 } }, "P[1+0,2+0.5] R[2+0,3+0]" },
        { "remove the secondary", rule("P", "S", Action::eCATReplaceSecondary), { "S", { 2, 0.0 }, { 3, 0.0 } },
            "P[1+0,2+0.5]" },
        { "merge the beginning", rule("P", "S", Action::eCATMergeBeginning), { "S", { 1, 0.0 }, { 3, 0.0 } },
            "P[1+0,3+0]" },
        { "merge another beginning", rule("P", "S", Action::eCATMergeBeginning), { "S", { 1, 0.5 }, { 3, 0.0 } },
            "P[1+0,2+0.5] S[1+0.5,3+0]" },
        { "merge the ending", rule("P", "S", Action::eCATMergeEnding), { "S", { 2, 0.5 }, { 4, 0.0 } }, "P[1+0,4+0]" },
        { "merge before the ending", rule("P", "S", Action::eCATMergeEnding), { "S", { 2, 0.25 }, { 4, 0.0 } },
            "P[1+0,2+0.5] S[2+0.25,4+0]" },
        { "no rule for the pair", rule("S", "P", Action::eCATRestrict), { "S", { 2, 0.0 }, { 3, 0.0 } },
            "P[1+0,2+0.5] S[2+0,3+0]" },
    };
    for (const auto& c : cases) {
        // New items for each case, since resolving alters them.
        Items items({ p, c.secondary });
        EXPECT_EQ(items.resolved({ c.rule }), c.expected) << c.name;
    }
}

TEST(Conflict_resolver, properties_set_by_the_actions)
{
    {
        Items items({ { "P", { 1, 0.0 }, { 2, 0.5 } }, { "S", { 2, 0.0 }, { 3, 0.0 } } });
        items.resolved({ rule("P", "S", Action::eCATRestrictBeginning) });
        // S begins in element 2, away from P's beginning in element 1, and P records a 2 under key
        // 19.
        EXPECT_EQ(items.only("P").get_int(19), 2);
    }
    {
        Items items({ { "P", { 1, 0.0 }, { 2, 0.5 }, 10.0 }, { "S", { 2, 0.0 }, { 2, 0.25 }, 45.0 } });
        items.resolved({ rule("P", "S", Action::eCATMerge) });
        // The secondary's angle goes into property 20 and the primary's own turn angle stays at
        // 10, so both remain available after a merge.
        EXPECT_EQ(items.only("P").get_double(20), 45.0);
        EXPECT_EQ(items.only("P").turn_angle, 10.0);
        // The rule names no origin, so property 6 is left without a value; the extend case below
        // sets it.
        EXPECT_FALSE(items.only("P").get_int(6));
    }
    {
        // An origin marks the element the fused item ends in.
        Items items({ { "P", { 1, 0.0 }, { 2, 0.5 } }, { "S", { 2, 0.0 }, { 3, 0.75 } } });
        items.resolved({ rule("P", "S", Action::eCATExtend, 1, "", "RoundaboutEnd") });
        // Extending moves P's end from 2+0.5 to S's end at 3+0.75, and the 3 is the element of
        // that new end.
        EXPECT_EQ(items.only("P").get_int(6), 3);
    }
}

TEST(Conflict_resolver, scans_past_an_end_at_one_and_never_pairs_an_item_with_itself)
{
    // P ends at the very end of element 1: element 2's item begins there.
    Items reach({ { "P", { 1, 0.0 }, { 1, 1.0 } }, { "S", { 2, 0.0 }, { 2, 0.0 } } });
    // 1+1 and 2+0 are the same point of the route in two notations. A scan that stopped at the
    // list of P's last element would miss S.
    EXPECT_EQ(reach.resolved({ rule("P", "S", Action::eCATRestrict) }), "P[1+0,1+1]");

    // One recognizer's rule over two of its items.
    Items same({ { "P", { 1, 0.0 }, { 2, 0.0 } }, { "P", { 1, 0.5 }, { 1, 0.5 } } });
    // The second P lies inside the first and is removed. If the first were also paired with
    // itself, it would remove itself and the result would be empty.
    EXPECT_EQ(same.resolved({ rule("P", "P", Action::eCATRestrict) }), "P[1+0,2+0]");
}

TEST(Conflict_resolver, a_new_id_restarts_the_scan_and_meets_the_secondary_again)
{
    Items items({ { "P", { 1, 0.0 }, { 2, 0.5 } }, { "S", { 2, 0.0 }, { 3, 0.5 } } });
    // Extend fuses P and S into X over 1+0 to 3+0.5 but leaves S in its list. The new id brings
    // the second rule into play, and X then removes S, which begins at 2+0, inside it.
    EXPECT_EQ(items.resolved({ rule("P", "S", Action::eCATExtend, 1, "X"), rule("X", "S", Action::eCATRestrict) }),
        "X[1+0,3+0.5]");
}

TEST(Conflict_resolver, priorities_apply_from_the_lowest)
{
    // Style order lists priority 2 first; priority 1 removes P before.
    Items items({ { "P", { 1, 0.0 }, { 2, 0.0 } }, { "S", { 1, 0.0 }, { 2, 0.0 } } });
    // S removes P at priority 1, so the priority 2 rule finds no primary. Applied in the order
    // listed, P would have removed S and been the one left.
    EXPECT_EQ(items.resolved({ rule("P", "S", Action::eCATRestrict, 2), rule("S", "P", Action::eCATRestrict, 1) }),
        "S[1+0,2+0]");
    Na::Conflict_resolver resolver;
    resolver.configure(
        { rule("P", "S", Action::eCATRestrict, 3), rule("S", "P", Action::eCATRestrict, 1) }, Gdb::meters_units);
    // The bounds are the smallest and largest priority given, in whatever order the rules come and
    // with gaps allowed: 2 is unused here.
    EXPECT_EQ(resolver.lowest_priority(), 1);
    EXPECT_EQ(resolver.highest_priority(), 3);
}

TEST(Conflict_resolver, takes_the_rules_of_the_builtin_styles)
{
    // Rule counts and highest priorities of the built-in styles; adding or removing a rule in one
    // of them means changing its row.
    const struct
    {
        const char* style;
        std::size_t rules;
        std::int32_t highest;
    } styles[] = { { "NA Plenar", 34, 3 }, { "NA Navigation", 28, 3 }, { "NA Campus", 12, 2 } };
    for (const auto& s : styles) {
        const auto style = Na::select_builtin_style(s.style);
        EXPECT_EQ(style->conflict_rules.size(), s.rules) << s.style;
        Na::Conflict_resolver resolver;
        // An action unknown to the resolver makes configure throw, so getting past this line shows
        // that it takes each rule of the style.
        resolver.configure(style->conflict_rules, Gdb::feet_units);
        EXPECT_EQ(resolver.lowest_priority(), 1) << s.style;
        EXPECT_EQ(resolver.highest_priority(), s.highest) << s.style;
    }
}

TEST(Conflict_resolver, no_rules_only_drop_empty_slots)
{
    Items items({ { "P", { 1, 0.0 }, { 2, 0.0 } }, { "S", { 1, 0.5 }, { 2, 0.0 } }, { "R", { 3, 0.0 }, { 3, 0.0 } } });
    // Empties P's slot but leaves it in the list, so element 1 starts with a null entry followed
    // by S.
    items.lists[1][0].reset();
    EXPECT_EQ(items.resolved({}), "S[1+0.5,2+0] R[3+0,3+0]");
    // The size shows that the slot itself was erased, not just passed over.
    EXPECT_EQ(items.lists[1].size(), 1u);
}

TEST(Conflict_resolver, an_extent_limits_the_length_between_the_items)
{
    // Every element is 1 m long: 2 m lie between P and S.
    for (const double extent : { 0.01, 0.001 }) {
        // The 2 m run from P's beginning at 1+0 to S's at 3+0; P's end already lies beyond S.
        Items items({ { "P", { 1, 0.0 }, { 3, 0.5 } }, { "S", { 3, 0.0 }, { 3, 0.0 } } });
        auto limited = rule("P", "S", Action::eCATRestrict);
        limited.extent = extent;
        // The extent is not in metres: 0.01 lets 2 m pass and 0.001 does not, so one unit of it
        // stands for at least 200 m and less than 2000 m.
        EXPECT_EQ(items.resolved({ limited }), extent == 0.01 ? "P[1+0,3+0.5]" : "P[1+0,3+0.5] S[3+0,3+0]");
    }
}

TEST(Conflict_resolver, rules_that_never_settle_and_unknown_actions_fail)
{
    Items cycle({ { "A", { 1, 0.0 }, { 2, 0.5 } }, { "S", { 2, 0.0 }, { 2, 0.25 } } });
    try {
        // Extend keeps S, so the pair never runs out: A with S becomes B, B with S becomes A, and
        // each new id restarts the scan. The resolver has to notice this itself and throw, or the
        // test would hang.
        cycle.resolved({ rule("A", "S", Action::eCATExtend, 1, "B"), rule("B", "S", Action::eCATExtend, 1, "A") });
        FAIL() << "a cycle settled";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Conflict rules do not converge");
    }

    // The rules before the unknown action stay.
    Na::Conflict_resolver resolver;
    try {
        // The order matters: the valid rule comes first, so it has been taken by the time the
        // second one throws.
        resolver.configure(
            { rule("P", "S", Action::eCATRestrict), rule("P", "S", static_cast<Action>(10)) }, Gdb::meters_units);
        FAIL() << "action 10 was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unknown conflict resolve action");
    }
    Items items({ { "P", { 1, 0.0 }, { 2, 0.0 } }, { "S", { 1, 0.5 }, { 1, 0.5 } } });
    resolver.resolve(items.data, items.lists);
    // S lies inside P and is gone, which shows that the restrict rule taken before the failure
    // still works.
    EXPECT_EQ(items.lists[1].size(), 1u);
}

TEST(Data_mixer, keeps_the_primarys_own_the_larger_target_and_either_kinds)
{
    Na::Recognized_item primary(1, 10);
    Na::Recognized_item secondary(2, 10);
    // Values are 100 plus the key on the primary and 200 plus the key on the secondary, so a mixed
    // value tells which item it came from.
    for (const std::int32_t key : { 3, 15, 2, 4, 25, 7 })
        primary.set_int(key, 100 + key);
    for (const std::int32_t key : { 3, 15, 2, 25, 7, 10, 16, 26 })
        secondary.set_int(key, 200 + key);
    // Breaks the 200 pattern on purpose: for key 4 the larger value wins, and 50 against 104 makes
    // that the primary's.
    secondary.set_int(4, 50);
    Na::Recognized_item target(3, 10);
    Na::mix_data(primary, secondary, target);
    // Keys that both items have come from the primary, such as 103 for key 3. Keys 10, 16 and 26
    // exist on the secondary alone and still travel, as 210, 216 and 226.
    const std::map<std::int32_t, std::int32_t> expected { { 3, 103 }, { 15, 115 }, { 2, 102 }, { 4, 104 }, { 25, 125 },
        { 7, 107 }, { 10, 210 }, { 16, 216 }, { 26, 226 } };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(target.get_int(key), value) << key;
    // Keys outside the table do not travel.
    secondary.set_int(8, 1);
    // A new target, so nothing left from the first mix can affect the check.
    Na::Recognized_item other(3, 10);
    Na::mix_data(primary, secondary, other);
    EXPECT_FALSE(other.get_int(8));

    // The larger target wins whichever item has it; only one item having a
    // primary-only key copies nothing.
    Na::Recognized_item bare(4, 10);
    Na::Recognized_item larger(5, 10);
    larger.set_int(4, 7);
    larger.set_int(3, 9);
    Na::Recognized_item mixed(6, 10);
    Na::mix_data(bare, larger, mixed);
    // Key 4 is copied although the primary lacks it, while key 3, missing on the primary in the
    // same way, is not.
    EXPECT_EQ(mixed.get_int(4), 7);
    EXPECT_FALSE(mixed.get_int(3));
}

} // namespace Conflict_resolver_test
