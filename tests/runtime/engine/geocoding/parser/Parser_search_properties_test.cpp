/*
 * Checks how the parser's settings are read from a property set and then applied to grammar
 * alternatives and to the search strategy. Limits and scores come from stored values or defaults,
 * a text that is no number makes the reading throw, and alternatives are switched by the property
 * they name. The tests build their own small inputs and need no locator data.
 */
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/common/Variant.h"
#include "geocoding/configuration/Symbol.h"
#include "geocoding/parser/Parser_search_properties.h"
#include "geocoding/search/Character_table.h"
#include "geocoding/search/Search_strategy_impl.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Parser_search_properties_test {

TEST(Parser_search_properties, defaults_apply_to_absent_keys_and_counts_below_one)
{
    Property_set_impl empty;
    const Parser_search_properties defaults = read_parser_search_properties(empty);
    EXPECT_EQ(defaults.max_perfect_candidates, 20);
    EXPECT_EQ(defaults.max_candidates, 200);
    EXPECT_EQ(defaults.minimum_match_score, 90.0);
    EXPECT_EQ(defaults.spelling_sensitivity, 80.0);

    struct Case
    {
        const char16_t* stored;
        std::int32_t expected;
    };
    // An expected 200 doubles as the mark for "default applied". 0 and -5 fall back to the
    // defaults, while 1, the lowest count accepted, is kept.
    for (const Case& c : { Case { u"0", 200 }, Case { u"-5", 200 }, Case { u"1", 1 }, Case { u"35", 35 } }) {
        Property_set_impl properties;
        properties.set_property("MaxCandidates", Variant(c.stored));
        properties.set_property("MaxPerfectCandidates", Variant(c.stored));
        const Parser_search_properties read = read_parser_search_properties(properties);
        EXPECT_EQ(read.max_candidates, c.expected) << static_cast<int>(c.stored[0]);
        // Both limits are given the same text but have different defaults, so the mark 200 is
        // turned into 20 for the perfect candidates.
        EXPECT_EQ(read.max_perfect_candidates, c.expected == 200 ? 20 : c.expected);
    }

    // Scores are read as stored, 0 and 100 included.
    Property_set_impl scores;
    // Unlike the counts, a score of 0 is a real setting and must not be replaced by the default of
    // 90.
    scores.set_property("MinimumMatchScore", Variant(u"0"));
    scores.set_property("SpellingSensitivity", Variant(100.0));
    EXPECT_EQ(read_parser_search_properties(scores).minimum_match_score, 0.0);
    EXPECT_EQ(read_parser_search_properties(scores).spelling_sensitivity, 100.0);
}

TEST(Parser_search_properties, a_value_that_does_not_convert_fails_the_reading)
{
    Property_set_impl properties;
    properties.set_property("MaxCandidates", Variant(u"abc"));
    try {
        read_parser_search_properties(properties);
        ADD_FAILURE() << "abc read as a count";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "invalid stol argument");
    }
}

TEST(Parser_search_properties, alternatives_naming_a_property_follow_it)
{
    std::vector<std::unique_ptr<Symbol>> symbols;
    symbols.push_back(std::make_unique<Symbol>());
    for (const char* name : { "", "UseIntersections", "UseZones", "UseMissing" }) {
        auto alternative = std::make_unique<Grammar_alternative>();
        alternative->name = name;
        // The empty name is tested first because name[3] would read past the end of "". Of the
        // others only UseMissing has an M there, so it alone starts enabled and must be switched
        // off.
        alternative->enabled = !std::string(name).empty() && name[3] == 'M'; // a stale state to overwrite
        symbols[0]->alternatives.push_back(std::move(alternative));
    }
    Property_set_impl properties;
    // One property is stored as text and the other as a bool, so both forms have to be understood.
    properties.set_property("UseIntersections", Variant(u"true"));
    properties.set_property("UseZones", Variant::make_bool(false));
    enable_alternatives(symbols, properties);
    std::vector<bool> enabled;
    for (const auto& alternative : symbols[0]->alternatives)
        enabled.push_back(alternative->enabled);
    // An alternative without a name is enabled whatever the properties hold; one naming an absent
    // property is disabled, just like one whose property is false.
    EXPECT_EQ(enabled, (std::vector<bool> { true, true, false, false }));
}

TEST(Parser_search_properties, the_strategy_takes_its_tables_by_name_in_any_case_at_level_zero)
{
    Character_tables tables;
    // The wanted tables are neither first nor in lower case, so a search by position or by exact
    // spelling would fail here.
    for (const char* name : { "other", "SCORING", "Default" }) {
        tables.push_back(std::make_shared<Character_table>());
        tables.back()->name = name;
    }
    EXPECT_EQ(find_character_table(tables, "default"), tables[2].get());
    EXPECT_EQ(find_character_table(tables, "scoring"), tables[1].get());
    EXPECT_EQ(find_character_table(tables, "missing"), nullptr);
    EXPECT_EQ(find_character_table({}, "default"), nullptr);
    EXPECT_EQ(make_parser_strategy(tables)->level(), 0.0);
    EXPECT_EQ(make_parser_strategy({})->level(), 0.0); // both tables may be missing
}

} // namespace Parser_search_properties_test
} // namespace Vexa_runtimecore::Geocoding::Testing
