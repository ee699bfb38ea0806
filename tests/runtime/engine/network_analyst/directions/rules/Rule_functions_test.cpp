// The rule functions over element values the test sets: the accessors by
// value type and their conversions, the checkKey forms, checkSource, the
// re-read of the last parameter, checkTurnAngle against the test's own sum,
// and And and Or stopping at the left operand.

#include "network_analyst/directions/evaluation/Recognized_item.h"
#include "network_analyst/directions/rules/compile_rule.h"
#include "network_analyst/directions/rules/rule_evaluators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Rule_functions_test {

using namespace rule_evaluators;

struct Attributes
{
    Attributes()
    {
        for (auto* evaluator : { &road, &name, &turn, &curve, &count, &valency, &fact, &throwing, &eid, &date, &shape })
            list.push_back(evaluator);
        throwing.throws = true;
    }

    // The answer of a rule for the passage from to to; nothing when the
    // rule compiles to none.
    std::optional<bool> answer(
        const std::string& text, std::int32_t from, std::int32_t to, const Na::Recognized_item* item = nullptr)
    {
        const auto rule = Na::compile_rule(text, list);
        if (!rule)
            return std::nullopt;
        return rule->evaluate({ from, to, item });
    }

    Values road { "ROADGROUP", 0 };
    Values name { "NAME", 8 };
    Values turn { "TURNANGLE", 6 };
    Values curve { "CURVE_ANGLE", 6 };
    Values count { "RECORDS_COUNT", 2 };
    Values valency { "FROMVALENCY", 2 };
    Values fact { "Fact", 0 };
    Values throwing { "Throwing", 0 };
    Values eid { "EID", 3 };
    Values date { "ETA", 7 };
    Values shape { "SHAPE", 12 };
    Na::Evaluator_list list;
};

TEST(Rule_functions, accessors_by_value_type)
{
    Attributes a;
    a.road.integers = { 4, 4, 1 };
    a.valency.integers = { 1, 3, 0 };
    a.turn.doubles = { 0.7, -0.7, 1.0, 45.9, 315.99, 44.99, 1e300, std::nan("") };
    a.name.texts = { "", "Main", "main", "Mainy", "Mainz1", "M\xc3\xa9", "Mai" };
    const struct
    {
        const char* rule;
        std::int32_t from;
        std::int32_t to;
        std::optional<bool> expected;
    } cases[] = {
        // Road classes by name.
        { "checkValue(ROADGROUP, vexaRCFerry)", 0, 0, true },
        { "changedTo(ROADGROUP, vexaRCFerry)", 0, 1, false },
        { "changedTo(ROADGROUP, vexaRCFerry)", 2, 1, true },
        { "changedFrom(ROADGROUP, vexaRCFerry)", 1, 2, true },
        { "changedFrom(ROADGROUP, vexaRCFerry)", 0, 1, false },
        { "changed(ROADGROUP)", 1, 2, true },
        { "checkRange(ROADGROUP, vexaRCStreet, vexaRCFerry)", 0, 2, true },
        // Integers by their leading number, else 0.
        { "checkValue(FROMVALENCY, 3)", 0, 1, true },
        { "checkValue(FROMVALENCY, 3abc)", 0, 1, true },
        { "checkValue(FROMVALENCY, abc)", 0, 2, true },
        { "checkRange(FROMVALENCY, 1, 2)", 0, 1, false },
        // Element doubles truncated toward zero; bounds keep fractions.
        { "checkValue(TURNANGLE, 0)", 0, 0, true },
        { "checkValue(TURNANGLE, 0)", 0, 1, true },
        { "checkValue(TURNANGLE, 0)", 0, 2, false },
        { "checkRange(TURNANGLE, 45, 315)", 0, 3, true },
        { "checkRange(TURNANGLE, 45, 315)", 0, 4, true },
        { "checkRange(TURNANGLE, 45, 315)", 0, 5, false },
        { "checkRange(TURNANGLE, 0, 1)", 0, 1, true },
        // Far out of the int32 range: saturated, not undefined; NaN is 0.
        { "checkRange(TURNANGLE, 0, 360)", 0, 6, false },
        { "checkValue(TURNANGLE, 2147483647)", 0, 6, true },
        { "checkValue(TURNANGLE, 0)", 0, 7, true },
        // Texts byte by byte, "eNull" the empty one, a prefix first.
        { "checkValue(NAME, eNull)", 0, 0, true },
        { "checkValue(NAME, Main)", 0, 1, true },
        { "checkValue(NAME, Main)", 0, 2, false },
        { "checkRange(NAME, Main, Mainz)", 0, 3, true },
        { "checkRange(NAME, Main, Mainz)", 0, 4, false },
        { "checkRange(NAME, Main, Mainz)", 0, 6, false },
        { "checkRange(NAME, A, Mz)", 0, 5, false },
        { "changed(NAME)", 0, 0, false },
        { "changed(NAME)", 1, 2, true },
        // Value types without accessor, and unknown attributes.
        { "checkValue(EID, 1)", 0, 0, std::nullopt },
        { "checkValue(ETA, 1)", 0, 0, std::nullopt },
        { "changed(SHAPE)", 0, 0, std::nullopt },
        { "changed(Name)", 0, 0, std::nullopt },
        { "checkValue(ROADGROUP, vexaRCFerry) And changed(Unknown)", 0, 0, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(a.answer(c.rule, c.from, c.to), c.expected) << c.rule << " " << c.from << " -> " << c.to;
}

TEST(Rule_functions, parameter_failures_and_the_last_token_read_again)
{
    Attributes a;
    const struct
    {
        const char* rule;
        const char* message;
    } cases[] = {
        { "checkValue(ROADGROUP, vexaRCferry)", "Unknown road class: vexaRCferry" },
        // A missing target reads the attribute's name again.
        { "checkValue(ROADGROUP)", "Unknown road class: ROADGROUP" },
        { "checkKey(keyStopInfo, header)", "Unknown stop type: header" },
        { "checkKey(keyStopInfo)", "Unknown stop type: keyStopInfo" },
        { "checkKey(keyDepartment, Stop)", "Unknown department type: Stop" },
        { "checkSource()", "Function 'checkSource' requires parameters." },
        { "checkSource(eSTRoads)", "Function 'checkSource' cannot recognize parameter 'eSTRoads'." },
        { "checkValue(ROADGROUP vexaRCFerry)", "Unexpected rule error." },
    };
    for (const auto& c : cases) {
        try {
            Na::compile_rule(c.rule, a.list);
            ADD_FAILURE() << c.rule << " compiled";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.rule;
        }
    }
    // Without the evaluators they need, nothing is read or converted.
    const Na::Evaluator_list none;
    EXPECT_EQ(Na::compile_rule("checkSource()", none), nullptr);
    EXPECT_EQ(Na::compile_rule("checkTurnAngle(90, 270)", none), nullptr);
    EXPECT_EQ(Na::compile_rule("checkKey(keyOther, Header)", none), nullptr);
}

TEST(Rule_functions, keys_of_the_maneuver_item)
{
    Attributes a;
    Na::Recognized_item stops(1, 0);
    stops.set_int(16, 3);
    Na::Recognized_item departs(1, 0);
    departs.set_int(16, 2);
    departs.set_int(26, 1);
    Na::Recognized_item results(1, 0);
    results.set_int(13, 0);
    results.set_double(10, 1.0);
    const Na::Recognized_item bare(1, 0);
    const struct
    {
        const char* rule;
        const Na::Recognized_item* item;
        bool expected;
    } cases[] = {
        { "checkKey(keyStopInfo, Header)", nullptr, false },
        { "checkKey(keyStopInfo, Header)", &stops, true },
        { "checkKey(keyStopInfo, Header)", &departs, false },
        { "checkKey(keyStopInfo, Depart)", &departs, true },
        { "checkKey(keyStopInfo, Header)", &bare, false },
        { "checkKey(keyDepartment, Start)", &departs, true },
        { "checkKey(keyDepartment, Continue)", &departs, false },
        { "checkKey(keyDepartment, Start)", &stops, false },
        // Present when an integer is stored: 0 counts, a double does not.
        { "checkKey(keyLastRoad)", &results, true },
        { "checkKey(keyLastRoad)", &bare, false },
        { "checkKey(keyDestination)", &results, false },
        { "checkKey(keyDestination, Start)", &results, false },
        { "checkKey(keyLastRoad, anything)", nullptr, false },
        { "checkKey(keyStopInfo, Depart) And Not checkKey(keyStopInfo, Header)", &departs, true },
        { "checkKey(keyStopInfo, Depart) And Not checkKey(keyStopInfo, Header)", &stops, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(a.answer(c.rule, 0, 0, c.item), c.expected) << c.rule;
}

TEST(Rule_functions, sources_of_road_classes_and_facts)
{
    Attributes a;
    a.road.integers = { 12, 13, 14, 15, 10, 11, 1, 6, 7, 0, -1, 16 };
    const std::vector<std::int32_t> expected_type = { 3, 3, 3, 3, 2, 2, 1, 1, 0, 0, 0, 0 };
    const char* names[] = { "eSTUnknown", "eSTStreets", "eSTWalkways", "eSTElevations" };
    for (std::int32_t type = 0; type < 4; ++type)
        for (std::int32_t e = 0; e < 12; ++e)
            EXPECT_EQ(a.answer(std::string("checkSource(") + names[type] + ")", 0, e),
                expected_type[static_cast<std::size_t>(e)] == type)
                << names[type] << " at road class " << a.road.integers[static_cast<std::size_t>(e)];

    // @Fact asks the passage from -> to, checkFact the one out of from.
    a.fact.facts = { false, true, false, false };
    EXPECT_EQ(a.answer("@Fact", 0, 1), true);
    EXPECT_EQ(a.answer("checkFact(Fact)", 0, 2), true);
    EXPECT_EQ(a.answer("checkFact(Fact)", 1, 1), false);
    EXPECT_EQ(a.answer("checkFact(Unknown)", 0, 0), std::nullopt);
}

TEST(Rule_functions, and_and_or_stop_at_the_left_operand)
{
    Attributes a;
    a.fact.facts = { false, true };
    EXPECT_EQ(a.answer("@Fact And @Throwing", 0, 0), false);
    EXPECT_EQ(a.answer("@Fact Or @Throwing", 0, 1), true);
    EXPECT_EQ(a.throwing.reads, 0);
    EXPECT_THROW(a.answer("@Fact And @Throwing", 0, 1), std::runtime_error);
    EXPECT_THROW(a.answer("@Fact Or @Throwing", 0, 0), std::runtime_error);
    // A fact read for its values fails as the evaluator fails.
    try {
        a.answer("changed(Fact)", 0, 1);
        ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "The evaluation method is not implemented.");
    }
}

// The turn of the Part's sum, written out once more: the turns into
// from + 1 .. to and the bends strictly between, then the way in and out.
bool expected_turn(const std::vector<double>& t, const std::vector<double>& c, std::int32_t from, std::int32_t to,
    double low, double high)
{
    const auto n = static_cast<std::int32_t>(t.size());
    const auto wrap = [](double s) {
        while (s < 0)
            s += 360;
        while (s >= 360)
            s -= 360;
        return s;
    };
    double s = 0;
    if (to < n) {
        for (std::int32_t i = from + 1; i <= to; ++i)
            s += t[static_cast<std::size_t>(i)] + (i < to ? c[static_cast<std::size_t>(i)] : 0.0);
    }
    s = wrap(s);
    if (s < low || s > high)
        return false;
    if (to + 1 >= n - 1)
        return true;
    const double s2 = wrap(s + t[static_cast<std::size_t>(from)] + c[static_cast<std::size_t>(from)]
        + t[static_cast<std::size_t>(to) + 1]);
    return low <= s2 && s2 <= high;
}

TEST(Rule_functions, turn_angles_over_generated_legs)
{
    Attributes a;
    std::mt19937 random(131);
    std::uniform_real_distribution<double> angle(-200, 560);
    std::uniform_int_distribution<std::int32_t> length(1, 9);
    const auto rule = Na::compile_rule("checkTurnAngle(90, 270)", a.list);
    ASSERT_NE(rule, nullptr);
    int checked = 0;
    // The rule reads the count of the leg it is asked on, not of the one it
    // was compiled for.
    for (int leg = 0; leg < 200; ++leg) {
        const std::int32_t n = length(random);
        a.count.count = n;
        a.turn.doubles.clear();
        a.curve.doubles.clear();
        for (std::int32_t i = 0; i < n + 1; ++i) {
            a.turn.doubles.push_back(angle(random));
            a.curve.doubles.push_back(angle(random) / 4);
        }
        // One element past the leg exists to show it is never read.
        const std::vector<double> t(a.turn.doubles.begin(), a.turn.doubles.begin() + n);
        const std::vector<double> c(a.curve.doubles.begin(), a.curve.doubles.begin() + n);
        for (std::int32_t from = 0; from < n; ++from)
            for (std::int32_t to = from; to <= n; ++to) {
                EXPECT_EQ(rule->evaluate({ from, to, nullptr }), expected_turn(t, c, from, to, 90, 270))
                    << "leg " << leg << " of " << n << ": " << from << " -> " << to;
                ++checked;
            }
    }
    EXPECT_GT(checked, 1000);
    // The Part's cases: -30 is tested as 330, 360 as 0; past the leg the sum
    // is 0.
    a.count.count = 3;
    a.turn.doubles = { 0, -30, 0 };
    a.curve.doubles = { 0, 0, 0 };
    EXPECT_EQ(a.answer("checkTurnAngle(320, 340)", 0, 1), true);
    a.turn.doubles = { 0, 360, 0 };
    EXPECT_EQ(a.answer("checkTurnAngle(0, 0)", 0, 1), true);
    EXPECT_EQ(a.answer("checkTurnAngle(0, 10)", 1, 3), true);
    EXPECT_EQ(a.answer("checkTurnAngle(5, 10)", 1, 3), false);
}

} // namespace Rule_functions_test
