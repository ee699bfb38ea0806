// The style reader: the failure of every fixture in tests/data (each carries
// its expected message), and the reading rules of the format as a table of
// small documents.

#include "network_analyst/directions/config/Directions_style_reader.h"

#include "common/json/JSON_exception.h"

#include "directions_test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Directions_style_reader_test {

namespace Common = Vexa_runtimecore::Common;
namespace Na = Vexa_runtimecore::Network_analyst;
using Styles = std::vector<std::unique_ptr<Na::Directions_style_config>>;

// Gives the failure as text, so that the fixture test can compare it with the expected message;
// the fixed text stands for a document that was read without failure.
std::string failure_of(const std::string& document)
{
    try {
        Na::read_directions_styles(document);
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    return "(no failure)";
}

// Wraps the elements of the styles array in the members around it. In this format settings is an
// object, and the array lies in its "styles" member.
std::string in_styles(const std::string& styles)
{
    return R"({"directions":{"settings":{"styles":[)" + styles + "]}}}";
}

// Reads a document with a single style and hands that style over by value.
Na::Directions_style_config only_style(const std::string& style)
{
    Styles styles = Na::read_directions_styles(in_styles(style));
    EXPECT_EQ(styles.size(), 1u);
    // ASSERT_EQ can't be used in a function that returns a value, so a wrong count is reported
    // above and a default style is returned.
    if (styles.size() != 1)
        return {};
    return std::move(*styles.front());
}

// Fixtures are found by listing the folder, so a new file is tested with no change here.
TEST(Directions_style_reader, every_fixture_fails_with_its_message)
{
    const std::filesystem::path folder = DIRECTIONS_TEST_DATA "/style_errors";
    int fixtures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string document = directions_test::file_text(entry.path());
        EXPECT_EQ(failure_of(document), directions_test::expected_message(document)) << entry.path().filename();
        ++fixtures;
    }
    // Guards against a folder with no fixtures, where the loop would check nothing.
    EXPECT_GT(fixtures, 0);
}

// A member of the wrong kind on the way to the styles counts as missing, not as a failure. The
// path has to start at the root: "directions" inside "other" isn't found. Elements of the array
// that are no objects give no style, not even an array that holds one.
TEST(Directions_style_reader, documents_without_styles_give_none)
{
    for (const char* document : { "{}", R"({"directions":1})", R"({"directions":{"settings":[]}})",
             R"({"other":{"directions":{"settings":{"styles":[{"id":"A"}]}}}})", R"({"directions":{"settings":{}}})",
             R"({"directions":{"settings":{"styles":{}}}})", R"({"directions":{"settings":{"styles":[]}}})",
             R"({"directions":{"settings":{"styles":[1,"a",[{"id":"A"}]]}}})" }) {
        EXPECT_TRUE(Na::read_directions_styles(document).empty()) << document;
    }
    // Several styles keep their document order.
    const Styles two = Na::read_directions_styles(in_styles(R"({"id":"A"},{"id":"B","default":"yes"})"));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->id, "A");
    EXPECT_FALSE(two[0]->is_default);
    EXPECT_EQ(two[1]->id, "B");
    EXPECT_TRUE(two[1]->is_default);
}

// Covers an empty text, documents cut off at several depths and a comma before a closing brace.
// Unlike the wrong kinds in the test above, these throw.
TEST(Directions_style_reader, malformed_json_fails_with_the_parser_errors)
{
    for (const char* document : { "", "{", R"({"directions":{"settings":{"styles":[{"id":"A"})",
             R"({"directions":{"settings":{"styles":[{"id":"A",}]}}})", R"({"directions")" }) {
        EXPECT_THROW(Na::read_directions_styles(document), Common::JSON_exception) << document;
    }
    // A number member holding text that is no number.
    EXPECT_THROW(Na::read_directions_styles(in_styles(R"({"network":{"plugins":[{"id":"P","sensitivity":"x"}]}})")),
        Common::JSON_exception);
    // A boolean is no number either. Text that holds a number is accepted, as the sector limit "0"
    // in the reading rules shows.
    EXPECT_THROW(
        Na::read_directions_styles(in_styles(R"({"formatting":{"unit":[{"ratio":true}]}})")), Common::JSON_exception);
}

// One rule of the format: a name for the failure trace, the style object as JSON without its
// wrapping, and the checks on the style read from it.
struct Reading_case
{
    const char* what;
    std::string style;
    // The checks are lambdas returning void, so a failed ASSERT in one ends that lambda and the
    // remaining cases still run.
    std::function<void(const Na::Directions_style_config&)> check;
};

TEST(Directions_style_reader, reading_rules)
{
    using namespace Na;
    // The first two cases show that "default" takes effect just as the lower-case text "yes":
    // neither "Yes" nor the boolean true sets it.
    const std::vector<Reading_case> cases = {
        { "default Yes", R"({"default":"Yes"})", [](auto& s) { EXPECT_FALSE(s.is_default); } },
        { "default true", R"({"default":true})", [](auto& s) { EXPECT_FALSE(s.is_default); } },
        { "empty style", R"({})",
            [](auto& s) {
                // An empty object is still a style; only_style() expects to find one.
                EXPECT_TRUE(s.id.empty());
                EXPECT_FALSE(s.is_default);
                EXPECT_TRUE(s.facts.empty() && s.recognizers.empty() && s.tokens.sector_tokens.empty());
            } },
        { "priorities", R"({"conflictResolver":[{"priority":2.0},{"priority":"2"},{"priority":2},{}]})",
            [](auto& s) {
                // Every object makes a rule, whatever its priority looks like. A priority counts
                // when written as a whole number: 2 is read, while 2.0, "2" and a missing one give
                // 0.
                ASSERT_EQ(s.conflict_rules.size(), 4u);
                EXPECT_EQ(s.conflict_rules[0].priority, 0);
                EXPECT_EQ(s.conflict_rules[1].priority, 0);
                EXPECT_EQ(s.conflict_rules[2].priority, 2);
                for (const Conflict_rule_config& rule : s.conflict_rules) {
                    // The defaults of a rule that doesn't name these members.
                    EXPECT_EQ(rule.extent, -1);
                    EXPECT_EQ(rule.action, Conflict_action_type::eCATRestrict);
                }
            } },
        { "conflict rule members",
            R"({"conflictResolver":[{"primary":"A","secondary":"B","action":"eCATMergeEnding","result":"C","origin":"D","extent":5}]})",
            [](auto& s) {
                const Conflict_rule_config& rule = s.conflict_rules.at(0);
                EXPECT_EQ(rule.primary, "A");
                EXPECT_EQ(rule.secondary, "B");
                EXPECT_EQ(rule.action, Conflict_action_type::eCATMergeEnding);
                EXPECT_EQ(rule.result, "C");
                EXPECT_EQ(rule.origin, "D");
                // The document says 5, yet the field keeps its default.
                EXPECT_EQ(rule.extent, -1);
            } },
        { "second tokens section replaces the first",
            R"({"tokens":[{"id":"A","type":"eTTSector"},{"id":"B"}],"tokens":[{"id":"C","type":"eTTSelect"}],"tokens":7})",
            [](auto& s) {
                // A repeated "tokens" array replaces the whole earlier one, so A and B are gone.
                // The third "tokens", a number, is skipped and doesn't clear C.
                EXPECT_TRUE(s.tokens.sector_tokens.empty());
                EXPECT_TRUE(s.tokens.system_tokens.empty());
                ASSERT_EQ(s.tokens.select_tokens.size(), 1u);
                EXPECT_EQ(s.tokens.select_tokens[0].id, "C");
            } },
        { "recognizer parameters",
            R"({"recognition":[{"id":"R","type":"eRTUTurn","rule":"r","params":[{"value":"Fact"},{"name":"ClassValue","value":"first"},{"name":"ClassValue","value":"second"},{"name":"Origin"}]}]})",
            [](auto& s) {
                const Recognizer_config& r = s.recognizers.at(0);
                EXPECT_EQ(r.type, Recognizer_type::eRTUTurn);
                EXPECT_EQ(r.rule, "r");
                // Four parameters are given but three kept, since they are held by name.
                ASSERT_EQ(r.params.size(), 3u);
                // A parameter without a name is filed under FactClassChange.
                EXPECT_EQ(r.params.at(Recognizer_param_name::FactClassChange), "Fact");
                // Of two parameters with the same name the first one stays.
                EXPECT_EQ(r.params.at(Recognizer_param_name::ClassValue), "first");
                // A name without a value is kept with empty text.
                EXPECT_EQ(r.params.at(Recognizer_param_name::Origin), "");
            } },
        { "sectors sorted into none, other and range",
            R"({"tokens":[{"id":"T","type":"eTTSector","feedType":"eTFTTurnAngle","cases":[{"value":"x"}],"params":[{"value":"1"}],"sectors":[
                {"spanType":"eSSTRange","from":10,"to":20.5,"maneuverType":"vexaDMTTurnRight","resources":[{"stringId":"A"},{"stringId":"B"},{"key":"x"}]},
                {"spanType":"eSSTNone","resources":[{"stringId":"N1"}]},
                {"spanType":"eSSTOther","resources":[{"stringId":"O"}]},
                {"spanType":"eSSTNone","resources":[{"stringId":"N2"}]},
                {"spanType":"eSSTRange","from":"0","to":10}]}]})",
            [](auto& s) {
                // Its "cases" and "params" don't belong to a sector token and are passed over
                // without a failure.
                ASSERT_EQ(s.tokens.sector_tokens.size(), 1u);
                EXPECT_TRUE(s.tokens.select_tokens.empty() && s.tokens.system_tokens.empty());
                const Sector_token_config& t = s.tokens.sector_tokens[0];
                EXPECT_EQ(t.feed_type, Token_feed_type::eTFTTurnAngle);
                // There is room for one none sector, so the later N2 replaces N1.
                EXPECT_EQ(t.none_sector.string_id, "N2");
                EXPECT_EQ(t.none_sector.span_type, Sector_span_type::eSSTNone);
                EXPECT_EQ(t.other_sector.string_id, "O");
                // Range sectors are collected in document order, even with other sectors between
                // them.
                ASSERT_EQ(t.range_sectors.size(), 2u);
                // The last resource that has a string id wins: B replaces A, and the entry with
                // just a key changes nothing.
                EXPECT_EQ(t.range_sectors[0].string_id, "B");
                EXPECT_EQ(t.range_sectors[0].from, 10);
                EXPECT_EQ(t.range_sectors[0].to, 20.5);
                EXPECT_EQ(t.range_sectors[0].maneuver_type, Maneuver_type::vexaDMTTurnRight);
                // The limit was given as the text "0" and is read as a number.
                EXPECT_EQ(t.range_sectors[1].from, 0);
                EXPECT_EQ(t.range_sectors[1].to, 10);
                EXPECT_EQ(t.range_sectors[1].string_id, "");
            } },
        { "a sector token without none and other sectors",
            R"({"tokens":[{"id":"T","type":"eTTSector","sectors":[{"spanType":"eSSTRange","from":0,"to":360}]}]})",
            [](auto& s) {
                const Sector_token_config& t = s.tokens.sector_tokens.at(0);
                // The default when the token names no feed type.
                EXPECT_EQ(t.feed_type, Token_feed_type::eTFTAzimuth);
                // A sector missing from the document keeps the default span type eSSTRange,
                // whereas one that was read has eSSTNone, as in the case above.
                EXPECT_EQ(t.none_sector.span_type, Sector_span_type::eSSTRange);
                EXPECT_EQ(t.none_sector.string_id, "");
                EXPECT_EQ(t.other_sector.maneuver_type, Maneuver_type::vexaDMTUnknown);
            } },
        { "each token type keeps its own lists",
            R"({"tokens":[{"id":"Sel","type":"eTTSelect","feedType":"eTFTForkSide","sectors":[{"spanType":"eSSTNone"}],"params":[{"value":"1"}],
                  "cases":[{"value":"eCVTForkSideLeft","maneuverType":"","resources":[{"stringId":"L"}]},{"value":"eCVTForkSideRight","maneuverType":"vexaDMTForkRight"}]},
                {"id":"Pos","type":"eTTPosition","params":[{"name":"Origin","value":"eOTBegin"},{"name":"Nope","value":"x"}],"resources":[{"stringId":"R"}],"cases":[{}]},
                {"id":"Sys","params":[{"name":"Threshold","value":"60"}],"resources":[{"key":"BelowThreshold","stringId":"S"},{"stringId":"U"}],"cases":[{}]}]})",
            [](auto& s) {
                // The select token also lists sectors and params, which it has no use for; its
                // cases are what is read.
                const Select_token_config& select = s.tokens.select_tokens.at(0);
                EXPECT_EQ(select.feed_type, Token_feed_type::eTFTForkSide);
                ASSERT_EQ(select.cases.size(), 2u);
                EXPECT_EQ(select.cases[0].value, "eCVTForkSideLeft");
                // An empty maneuver type reads as unknown, the same as a missing one.
                EXPECT_EQ(select.cases[0].maneuver_type, Maneuver_type::vexaDMTUnknown);
                EXPECT_EQ(select.cases[0].string_id, "L");
                EXPECT_EQ(select.cases[1].maneuver_type, Maneuver_type::vexaDMTForkRight);
                const Position_token_config& position = s.tokens.position_tokens.at(0);
                ASSERT_EQ(position.params.size(), 2u);
                EXPECT_EQ(position.params[0].name, Token_param_name::Origin);
                // The unknown name "Nope" doesn't drop the parameter: it is kept under SignID,
                // with its value.
                EXPECT_EQ(position.params[1].name, Token_param_name::SignID);
                EXPECT_EQ(position.params[1].value, "x");
                const System_token_config& system = s.tokens.system_tokens.at(0);
                // The token gives no type, which makes it a system token.
                EXPECT_EQ(system.type, Token_type::eTTSystem);
                ASSERT_EQ(system.params.size(), 1u);
                EXPECT_EQ(system.params[0].name, Token_param_name::Threshold);
                ASSERT_EQ(system.resources.size(), 2u);
                EXPECT_EQ(system.resources[0].key, Token_resource_key::BelowThreshold);
                // A system token keeps all its resources in a list, and one without a key is
                // marked Unkeyed instead of being left out.
                EXPECT_EQ(system.resources[1].key, Token_resource_key::Unkeyed);
                EXPECT_EQ(system.resources[1].string_id, "U");
            } },
        { "instruction resources by key",
            R"({"evaluators":[{"recognizerId":"Ferry","type":"eETMultiple","instruction":[
                {"type":"eITFerry","rule":"@EnterFerry","resource":[{"stringId":"ManeuverFerry"},{"key":"drive","stringId":"ManeuverFerryBypass"}]},
                {"resource":[{"stringId":"A","key":""},{"stringId":"B"}]}]}]})",
            [](auto& s) {
                const Instruction_evaluator_config& e = s.evaluators.at(0);
                EXPECT_EQ(e.type, Evaluator_type::eETMultiple);
                ASSERT_EQ(e.instructions.size(), 2u);
                EXPECT_EQ(e.instructions[0].type, Instruction_type::eITFerry);
                EXPECT_EQ(e.instructions[0].rule, "@EnterFerry");
                // An instruction has two places for strings: the resource without a key goes to
                // string_id, the one with the key "drive" to keyed_string_id.
                EXPECT_EQ(e.instructions[0].string_id, "ManeuverFerry");
                EXPECT_EQ(e.instructions[0].keyed_string_id, "ManeuverFerryBypass");
                // The default for an instruction without a type.
                EXPECT_EQ(e.instructions[1].type, Instruction_type::eITTurn);
                // An empty key counts as no key, so A and B compete for the same place and the
                // later one wins.
                EXPECT_EQ(e.instructions[1].string_id, "B");
                EXPECT_EQ(e.instructions[1].keyed_string_id, "");
            } },
        { "the Stop group's time window entry",
            R"({"formatting":{"group":[{"id":"Stop","resources":[{"key":"General","stringId":"StopSummary"},{"stringId":"StopTimeWindow"},{"key":"FullTime","stringId":"StopFullTime"}]}],
                 "unit":[{"id":"Second","baseUnit":"Yard","ratio":1,"resources":[{"key":"Plural","stringId":"UnitSecondPlural"}]},{"id":"Mile","baseUnit":"Mile"}]}})",
            [](auto& s) {
                const Group_config& g = *s.formatting.groups.at(0);
                EXPECT_EQ(g.group, Format_group::Stop);
                ASSERT_EQ(g.resources.size(), 3u);
                EXPECT_EQ(g.resources[0].first, Format_item::General);
                // The middle resource has no key and comes out as the value 6, compared here as a
                // plain number; its place between the other two is kept.
                EXPECT_EQ(static_cast<int>(g.resources[1].first), 6);
                EXPECT_EQ(g.resources[1].second, "StopTimeWindow");
                EXPECT_EQ(g.resources[2].first, Format_item::FullTime);
                ASSERT_EQ(s.formatting.units.size(), 2u);
                // The unit comes from "baseUnit" and not from the id, which is "Second" here.
                EXPECT_EQ(s.formatting.units[0].unit, Directions_unit::Yard);
                EXPECT_EQ(s.formatting.units[0].resources.at(0).first, Unit_form::Plural);
                // The second unit gives no ratio, and 1 is the default.
                EXPECT_EQ(s.formatting.units[1].ratio, 1);
            } },
        { "attribute origins",
            R"({"network":{"attributes":[{"name":"A","origin":".Level"},{"name":"B","origin":"source."},{"name":"C","origin":""},
                {"name":"D","origin":"source.Level.x","default":"-1"},{"name":"E","origin":"network.F"}],"plugins":[{"id":"FixUnnamed","sensitivity":0.5}]}})",
            [](auto& s) {
                const auto& a = s.network.attributes;
                ASSERT_EQ(a.size(), 5u);
                // An origin is split at its first dot into a kind and a field. With nothing before
                // the dot the kind is none, but the field is still read.
                EXPECT_EQ(a[0].origin_kind, Attribute_origin::none);
                EXPECT_EQ(a[0].origin_field, "Level");
                // "source." has no field after the dot, and then the kind isn't taken either.
                EXPECT_EQ(a[1].origin_kind, Attribute_origin::none);
                EXPECT_EQ(a[1].origin_field, "");
                EXPECT_EQ(a[2].origin_field, "");
                EXPECT_EQ(a[3].origin_kind, Attribute_origin::source);
                // Later dots belong to the field: "source.Level.x" gives source and "Level.x".
                EXPECT_EQ(a[3].origin_field, "Level.x");
                // Default values stay text, even when they look like numbers.
                EXPECT_EQ(a[3].default_value, "-1");
                EXPECT_EQ(a[4].origin_kind, Attribute_origin::network);
                ASSERT_EQ(s.network.plugins.size(), 1u);
                EXPECT_EQ(s.network.plugins[0].id, "FixUnnamed");
                EXPECT_EQ(s.network.plugins[0].sensitivity, 0.5);
            } },
        { "landmark thresholds through the number text",
            R"({"landmarks":[{"type":"eLRTPassage","params":[{"name":"distanceThreshold","value":"0.0011999999999999999"},{"value":"9"}],"resources":[{"stringId":"P"},{"stringId":"Q"}]},
                {"params":[{"value":"1.5 miles"}],"resources":[{"stringId":"G"}]},{"params":[{"value":"far"}],"resources":[{"stringId":"H"}]},{"resources":[{"stringId":"I"}]}]})",
            [](auto& s) {
                ASSERT_EQ(s.landmarks.size(), 4u);
                EXPECT_EQ(s.landmarks[0].type, Landmark_recognizer_type::eLRTPassage);
                // Compared exactly, with no tolerance: the long text has to give the same double
                // as 0.0012. The second parameter, 9, doesn't replace the first.
                EXPECT_EQ(s.landmarks[0].distance_threshold, 0.0012);
                // Here the first resource wins, unlike in sectors and instructions, where the last
                // one does.
                EXPECT_EQ(s.landmarks[0].string_id, "P");
                // The type when none is given; the threshold parameter needs no name either.
                EXPECT_EQ(s.landmarks[1].type, Landmark_recognizer_type::eLRTGuidance);
                // The number at the start of "1.5 miles" is used and the rest ignored.
                EXPECT_EQ(s.landmarks[1].distance_threshold, 1.5);
                // Text without a number gives 0, as does a landmark without parameters; neither is
                // a failure.
                EXPECT_EQ(s.landmarks[2].distance_threshold, 0);
                EXPECT_EQ(s.landmarks[3].distance_threshold, 0);
            } },
        { "unknown members and wrong kinds are skipped whole",
            R"({"x":{"id":"no","facts":[{"id":"no"}]},"id":["no"],"id":"S","default":{"default":"yes"},
                "facts":[{"id":"F","rule":{"rule":"no"},"extra":[{"id":"no"},[1,[2]]]},3,"s",[{"id":"no"}]],
                "recognition":{"id":"no"},"conflictResolver":"no","evaluators":null,
                "tokens":[{"id":"T","type":"eTTSector","sectors":{"spanType":"x"},"extra":{"sectors":[{"from":1}]}}],
                "formatting":[{"unit":[]}],"network":{"attributes":{"name":""},"more":{"plugins":[{}]}},"landmarks":{"x":1}})",
            [](auto& s) {
                // An id of the wrong kind is skipped together with what it holds, and the proper
                // one after it is read.
                EXPECT_EQ(s.id, "S");
                // The "yes" lies one object deeper, so it doesn't count.
                EXPECT_FALSE(s.is_default);
                // Of the four elements of "facts" just the object makes a fact. The ids nested in
                // its "extra" member, in the unknown "x" and in the array are not picked up.
                ASSERT_EQ(s.facts.size(), 1u);
                EXPECT_EQ(s.facts[0].id, "F");
                // The rule is an object instead of text and reads as empty.
                EXPECT_EQ(s.facts[0].rule, "");
                EXPECT_TRUE(s.recognizers.empty() && s.conflict_rules.empty() && s.evaluators.empty());
                ASSERT_EQ(s.tokens.sector_tokens.size(), 1u);
                // Neither the object given as "sectors" nor the array hidden in "extra" adds a
                // sector, but the token itself is kept.
                EXPECT_TRUE(s.tokens.sector_tokens[0].range_sectors.empty());
                // The plugins lie inside the unknown "more", one level too deep to be found.
                EXPECT_TRUE(s.formatting.units.empty() && s.network.attributes.empty() && s.network.plugins.empty());
                EXPECT_TRUE(s.landmarks.empty());
            } },
    };
    for (const Reading_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is read from a document of its own, so nothing carries over between cases.
        c.check(only_style(c.style));
    }
}

} // namespace Directions_style_reader_test
