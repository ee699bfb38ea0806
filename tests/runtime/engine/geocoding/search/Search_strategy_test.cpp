/*
 * Pins down what the search strategies answer for a key position: which characters may stand
 * there, whether the character may be skipped or another inserted, and which longer substitutions
 * start there. Most tests fill a small Character_table, build a Search_strategy_impl from it and
 * question it through transitions, allowed_errors and the cost methods. The tables act in two
 * separate roles, the first constructor argument steering the transitions and the second the
 * costs. Changing the level rebuilds the derived lists, so the tests also check what remains when
 * a rebuild throws.
 */
#include "geocoding/search/Exact_search_strategy.h"
#include "geocoding/search/Search_strategy_impl.h"
#include "geocoding/search/Substitutions_strategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace Search_strategy_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;
using Geocoding::Character_table;
using Geocoding::Search_strategy_impl;
using Geocoding::Transition_set;

// Repeats are dropped as well, so expected character sets can be written in any order.
std::u16string sorted(std::u16string text)
{
    Geocoding::sort_unique(text);
    return text;
}

// Each call fills a fresh Transition_set, so nothing from an earlier position can satisfy a check.
Transition_set at(Geocoding::Search_strategy& strategy, std::u16string_view key, std::uint32_t pos)
{
    Transition_set t;
    strategy.transitions(key, pos, t);
    return t;
}

Character_table default_table()
{
    Character_table table;
    table.name = "default";
    return table;
}

TEST(Search_strategy_impl, without_a_default_table_uses_the_phonetic_classes)
{
    struct Row
    {
        std::u16string keys;
        std::u16string characters;
    };
    const Row rows[] = {
        { u"AOao", u"AOaoÀÁÄÅÓÔÕÖØàáâãäåðòóôõöøĀāăĄąŐő" },
        { u"EIei", u"EIeiÈÉÍèéêëìíîïĒēĖėęěĪīĮįİıЁё" },
        { u"Uu", u"AIUaiuÀÁÄÅÍÚÜàáâãäåìíîïùúûüĀāăĄąĪīĮįİıŪūůűų" },
        { u"Yy", u"IYiyÍìíîïýÿĪīĮįİı" },
        { u"BFPVbfpv", u"BFPVbfpvß" },
        { u"Cc", u"CGKScgksÇçĆćČčğĢģĶķŚśŞşŠš" },
        { u"Gg", u"CGJcgjÇçĆćČčğĢģ" },
        { u"Hh", u"Hhћ" },
        { u"Jj", u"GJgjğĢģ" },
        { u"Kk", u"CKckÇçĆćČčĶķ" },
        { u"Qq", u"Qq" },
        { u"Ss", u"CScsÇçĆćČčŚśŞşŠš" },
        { u"Xx", u"Xx" },
        { u"Zz", u"ZzŹźŻżŽž" },
        { u"DTdt", u"DTdtĎďĐđŢţŤť" },
        { u"Ll", u"1LlĻļĽľŁł" },
        { u"MNmn", u"MNmnÑñńŅņŇň" },
        { u"Rr", u"RrŕŘř" },
        { u"Ww", u"Ww" },
    };
    Search_strategy_impl strategy(nullptr, nullptr);
    std::u16string skippable;
    for (const auto& entry : strategy.classes())
        if (entry.second.skippable)
            skippable += entry.first;
    EXPECT_EQ(sorted(skippable), sorted(u" AOEIUYaoeiuy"));
    for (const auto& row : rows)
        for (char16_t c : row.keys)
            EXPECT_EQ(strategy.classes().at(c).characters, sorted(row.characters)) << char(c);
    EXPECT_EQ(strategy.classes().size(), 52u + 1); // the letters and the blank

    // FILIP: the first F offers its class; vowels may be skipped; no errors.
    const Transition_set f = at(strategy, u"FILIP", 0);
    EXPECT_EQ(f.characters, sorted(u"BFPVbfpvß"));
    EXPECT_FALSE(f.may_skip);
    EXPECT_FALSE(f.may_insert);
    const Transition_set i = at(strategy, u"FILIP", 1);
    EXPECT_TRUE(i.may_skip);
    EXPECT_TRUE(i.may_insert);
    // Unlike transitions, allowed_errors takes positions past the end of the key, such as 100 for
    // FILIP.
    for (std::uint32_t pos : { 0u, 3u, 100u })
        EXPECT_EQ(strategy.allowed_errors(pos), 0u);
    EXPECT_TRUE(strategy.end_characters().empty());
    EXPECT_EQ(strategy.substitution_cost(u'A', u'B'), 1.0);
    EXPECT_EQ(strategy.indel_cost(u'A'), 1.0);
}

TEST(Search_strategy_impl, allowances_set_the_exact_prefix_and_fall_back_to_the_built_in_list)
{
    Character_table table = default_table();
    table.list_a.push_back({ u"ai", 1.0, 0.0, false });
    table.allowances.push_back({ { 0, 0, 1 }, 0.5 });
    Search_strategy_impl strategy(&table, nullptr);
    // The exact prefix is the run of leading zeros in the allowances: { 0, 0, 1 } gives 2.
    // Positions 0 and 1 therefore offer only the case forms of A and no edits, even though list_a
    // makes A skippable from position 2 on.
    EXPECT_EQ(strategy.exact_prefix(), 2u);
    for (std::uint32_t pos : { 0u, 1u }) {
        const Transition_set t = at(strategy, u"AAAA", pos);
        EXPECT_EQ(t.characters, u"Aa");
        EXPECT_FALSE(t.may_skip);
        EXPECT_FALSE(t.may_insert);
    }
    const Transition_set third = at(strategy, u"AAAA", 2);
    EXPECT_TRUE(third.may_skip);
    EXPECT_TRUE(third.may_insert);
    EXPECT_EQ(strategy.allowed_errors(2), 1u);
    EXPECT_EQ(strategy.allowed_errors(9), 1u); // past the end: the last entry

    // At a level above every threshold the built-in list applies.
    bool changed = false;
    strategy.set_level(0.75, &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(strategy.allowances(),
        std::vector<std::uint32_t>(std::begin(Search_strategy_impl::built_in_allowances),
            std::end(Search_strategy_impl::built_in_allowances)));
    EXPECT_EQ(strategy.exact_prefix(), 1u);
    EXPECT_EQ(strategy.allowed_errors(19), 5u);
    EXPECT_EQ(strategy.allowed_errors(20), 5u);
    EXPECT_EQ(strategy.allowed_errors(1000), 5u);
    // Setting the level it already has reports no change.
    strategy.set_level(0.75, &changed);
    EXPECT_FALSE(changed);

    // Without allowance entries at all, none are allowed anywhere.
    Character_table bare = default_table();
    Search_strategy_impl none(&bare, nullptr);
    EXPECT_TRUE(none.allowances().empty());
    // A prefix of 0 does not open the key to edits: with an empty list, the allowance stays 0 at
    // each position.
    EXPECT_EQ(none.exact_prefix(), 0u);
    EXPECT_EQ(none.allowed_errors(3), 0u);
}

TEST(Search_strategy_impl, substitution_rules_both_ways_and_their_steps)
{
    Character_table table = default_table();
    // The comma separates alternatives: ST and STR each lead to STREET, and STREET leads back to
    // both.
    table.rules.push_back({ u"ST,STR", u"STREET", 1.0, 0.0, true, 1 });
    table.rules.push_back({ u"Ö", u"O", 1.0, 0.0, true, 1 }); // one character each: a class
    Search_strategy_impl strategy(&table, nullptr);
    const auto& substitutions = strategy.substitutions();
    // Three left sides, not five: the rule for Ö and O has gone into the classes, in both
    // directions.
    ASSERT_EQ(substitutions.size(), 3u);
    EXPECT_EQ(substitutions[0].left, u"ST");
    EXPECT_EQ(substitutions[0].rights, std::vector<std::u16string> { u"STREET" });
    EXPECT_EQ(substitutions[1].left, u"STR");
    EXPECT_EQ(substitutions[1].rights, std::vector<std::u16string> { u"STREET" });
    EXPECT_EQ(substitutions[2].left, u"STREET");
    EXPECT_EQ(substitutions[2].rights, (std::vector<std::u16string> { u"ST", u"STR" }));
    EXPECT_EQ(strategy.classes().at(u'Ö').characters, u"O");
    EXPECT_EQ(strategy.classes().at(u'O').characters, u"Ö");

    // The steps start at the position, the longest left side first; left
    // sides match by case.
    const Transition_set t = at(strategy, u"MAIN str", 5);
    // At position 5 the text str matches STR and, by its first two letters, ST. Both offer STREET,
    // consuming 3 or 2 query characters.
    ASSERT_EQ(t.substitutions.size(), 2u);
    EXPECT_EQ(t.substitutions[0].text, u"STREET");
    EXPECT_EQ(t.substitutions[0].query_length, 3u);
    EXPECT_EQ(t.substitutions[1].query_length, 2u);
    const Transition_set street = at(strategy, u"STREET", 0);
    // STREET itself, and its prefixes ST and STR.
    ASSERT_EQ(street.substitutions.size(), 4u);
    // The whole word comes first and consumes 6 characters for either short form; then STR and ST,
    // matched as prefixes, offer STREET for 3 and 2.
    EXPECT_EQ(street.substitutions[0].text, u"ST");
    EXPECT_EQ(street.substitutions[0].query_length, 6u);
    EXPECT_EQ(street.substitutions[1].text, u"STR");
    EXPECT_EQ(street.substitutions[2].text, u"STREET");
    EXPECT_EQ(street.substitutions[2].query_length, 3u);
    EXPECT_EQ(street.substitutions[3].query_length, 2u);
    EXPECT_TRUE(at(strategy, u"SX", 0).substitutions.empty());
}

TEST(Search_strategy_impl, end_and_neighbour_characters_read_only_the_searched_text)
{
    Character_table table = default_table();
    table.list_b.push_back({ u"h", 1.0, 0.0, false });
    table.list_c.push_back({ u"S", 1.0, 0.0, true });
    Search_strategy_impl strategy(&table, nullptr);
    // The last field of an entry decides about case: S with true stays S alone, while h with false
    // gives both H and h.
    EXPECT_EQ(strategy.end_characters(), u"S");
    EXPECT_EQ(strategy.neighbour_characters(), u"Hh");
    // The last character: may_skip comes from the end characters; a slice
    // ends where its length says, whatever follows in memory.
    const std::u16string text = u"MAINST";
    EXPECT_TRUE(at(strategy, std::u16string_view(text).substr(0, 5), 4).may_skip);
    // In the whole text the S is followed by T and so is not at the end; in MAINT the last
    // character is T, which is no end character.
    EXPECT_FALSE(at(strategy, text, 4).may_skip);
    EXPECT_FALSE(at(strategy, u"MAINT", 4).may_skip);
    // A neighbour character before or after adds its case forms; before,
    // with the same letter, it makes the character skippable.
    const Transition_set after_h = at(strategy, u"THOMAS", 2);
    // The O follows an H, so H and h join its own two case forms.
    EXPECT_EQ(after_h.characters, u"HOho");
    const Transition_set doubled = at(strategy, u"AHHA", 2);
    EXPECT_TRUE(doubled.may_skip);
    // Here the H comes after the T and is added in the same way.
    EXPECT_EQ(at(strategy, u"OTHO", 1).characters, u"HTht");
    // After a blank nothing may be inserted.
    EXPECT_FALSE(at(strategy, u"A B", 2).may_insert);
    // Switching edits off takes away the skip that the doubled H had just been given.
    strategy.set_edits_enabled(false);
    const Transition_set off = at(strategy, u"AHHA", 2);
    EXPECT_FALSE(off.may_skip);
    EXPECT_FALSE(off.may_insert);
}

TEST(Search_strategy_impl, scoring_table_costs)
{
    Character_table scoring;
    scoring.name = "scoring";
    scoring.rules.push_back({ u"CK", u"K", 0.0, 0.25, true, 2 });
    scoring.list_a.push_back({ u"h", 1.0, 0.5, false });
    scoring.list_a.push_back({ u"H", 1.0, 0.125, true }); // later entries override
    scoring.list_b.push_back({ u"L", 1.0, 0.375, true });
    Search_strategy_impl strategy(nullptr, &scoring);
    // Each character of the left side is paired with the right side, and the cost holds in both
    // directions.
    EXPECT_EQ(strategy.substitution_cost(u'C', u'K'), 0.25);
    EXPECT_EQ(strategy.substitution_cost(u'K', u'C'), 0.25);
    // K stands on both sides of the rule, yet replacing a letter by itself still costs nothing.
    EXPECT_EQ(strategy.substitution_cost(u'K', u'K'), 0.0);
    EXPECT_EQ(strategy.substitution_cost(u'A', u'K'), 1.0);
    // The entry for h covers both case forms with 0.5; the later one for H replaces the capital's
    // cost alone, which leaves h at 0.5.
    EXPECT_EQ(strategy.indel_cost(u'H'), 0.125);
    EXPECT_EQ(strategy.indel_cost(u'h'), 0.5);
    EXPECT_EQ(strategy.indel_cost(u'X'), 1.0);
    EXPECT_EQ(strategy.doubled_letter_cost(u'L'), 0.375);
    // The entry holds for the capital only, so the small letter keeps the default cost of 1.0.
    EXPECT_EQ(strategy.doubled_letter_cost(u'l'), 1.0);
}

TEST(Search_strategy_impl, a_failing_rebuild_keeps_level_and_tables)
{
    Character_table table = default_table();
    table.allowances.push_back({ { 0, 1 }, 1.0 });
    // With threshold 0.5 this rule is left out at level 0.9, so construction succeeds. Level 0.2
    // brings it in, and its type 3 makes the rebuild throw.
    table.rules.push_back({ u"A", u"B", 0.5, 0.0, false, 3 });
    Search_strategy_impl strategy(&table, nullptr, 0.9);
    EXPECT_EQ(strategy.level(), 0.9);
    // The second attempt proves that the old level was really kept: had 0.2 been stored, setting
    // it again would count as no change and nothing would throw.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool changed = false;
        try {
            strategy.set_level(0.2, &changed);
            FAIL() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Unsupported transition type");
        }
        // The flag is set before the rebuild throws, so true does not mean that the new level took
        // effect.
        EXPECT_TRUE(changed);
        EXPECT_EQ(strategy.level(), 0.9);
        EXPECT_EQ(strategy.allowances(), (std::vector<std::uint32_t> { 0, 1 }));
        EXPECT_EQ(strategy.exact_prefix(), 1u);
    }
}

TEST(Search_strategy, positions_past_the_key_are_refused)
{
    Search_strategy_impl impl(nullptr, nullptr);
    Geocoding::Exact_search_strategy exact;
    Geocoding::Substitutions_strategy substitutions(impl.classes(), u"");
    struct Case
    {
        Geocoding::Search_strategy* strategy;
        const char* message;
    };
    for (const Case& test : { Case { &impl, "Key position is out of range" }, Case { &exact, "Index is out of range" },
             Case { &substitutions, "Position is out of range" } }) {
        Transition_set t;
        // The preset text shows that a refused call leaves the output alone. Position 2 equals the
        // length of AB and is thus the first one out of range.
        t.characters = u"untouched";
        try {
            test.strategy->transitions(u"AB", 2, t);
            FAIL() << test.message;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), test.message);
        }
        EXPECT_EQ(t.characters, u"untouched");
    }
    Transition_set t;
    // From here on t is reused, so each call must replace the earlier characters and not add to
    // them.
    exact.transitions(u"äb", 0, t);
    EXPECT_EQ(t.characters, u"Ää");
    exact.transitions(u"7", 0, t);
    EXPECT_EQ(t.characters, u"7");
    // Starts as true so that the false below must come from set_level: the exact strategy does not
    // depend on a level.
    bool changed = true;
    exact.set_level(3.0, &changed);
    EXPECT_FALSE(changed);
    // The substitutions strategy: case at the first position, classes later.
    substitutions.transitions(u"sa", 0, t);
    EXPECT_EQ(t.characters, u"Ss");
    substitutions.transitions(u"sa", 1, t);
    EXPECT_EQ(t.characters, impl.classes().at(u'a').characters);
}

} // namespace Search_strategy_test
