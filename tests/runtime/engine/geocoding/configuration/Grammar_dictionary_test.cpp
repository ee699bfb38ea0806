/*
 * Checks the tries that hold the phrases of terminal symbols and synonym groups. Some tests add
 * phrases to a dictionary directly; the others describe a grammar and synonyms, pass them through
 * load_configuration and inspect the dictionaries that come out. The templates at the top read a
 * trie through its child and sibling links, the small builders after them keep the descriptions
 * short. Symbol numbers in a description count from 1, while symbols() counts from 0, so
 * symbol_element(2) refers to symbols()[1].
 */
#include "configuration_fixture.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/configuration/Synonym_dictionary.h"
#include "geocoding/configuration/Terminal_dictionary.h"
#include "geocoding/search/Search_strategy.h"

#include <gtest/gtest.h>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Grammar_dictionary_test {

using namespace Configuration_description;

// The values stored for the phrase, none when the trie lacks it.
template <typename T>
const std::forward_list<T*>* lookup(const Grammar_dictionary<T>& dictionary, std::u16string_view text)
{
    // Starting from none makes the first child() call search the top level of the trie. Units are
    // upper-cased on the way because the trie stores its phrases in upper case.
    std::uint32_t node = Grammar_dictionary<T>::none;
    for (char16_t unit : text) {
        node = dictionary.child(node, to_upper_unit(unit));
        if (node == Grammar_dictionary<T>::none)
            return nullptr;
    }
    // A phrase ends in a child with code unit 0, and that node holds the values. A mere prefix is
    // thus not found: with only AVE stored, AV has no such child.
    node = dictionary.child(node, u'\0');
    return node == Grammar_dictionary<T>::none ? nullptr : &dictionary.values(node);
}

// Every phrase of the trie with its values, in trie order.
template <typename T>
void collect(const Grammar_dictionary<T>& dictionary, std::uint32_t node, std::u16string& prefix,
    std::vector<std::pair<std::u16string, std::vector<T*>>>& out)
{
    // Siblings are followed by the loop and children by recursion, so the depth of the calls grows
    // with the length of a phrase and not with the number of phrases.
    for (; node != Grammar_dictionary<T>::none; node = dictionary.node(node).next_sibling) {
        const auto& at = dictionary.node(node);
        // An end node yields the phrase gathered so far; longer phrases with the same beginning
        // are among its siblings, so the loop goes on.
        if (at.code_unit == 0) {
            out.emplace_back(prefix, std::vector<T*>(at.values.begin(), at.values.end()));
            continue;
        }
        prefix += at.code_unit;
        collect(dictionary, at.first_child, prefix, out);
        // The prefix is shared by all levels and has to be restored before the next sibling adds
        // its own unit.
        prefix.pop_back();
    }
}

template <typename T>
std::vector<std::pair<std::u16string, std::vector<T*>>> phrases(const Grammar_dictionary<T>& dictionary)
{
    std::vector<std::pair<std::u16string, std::vector<T*>>> out;
    std::u16string prefix;
    collect(dictionary, dictionary.root(), prefix, out);
    return out;
}

Configuration_description::Symbol named(
    std::string name, std::vector<Alternative> alternatives, bool tag = false, bool terminal = false)
{
    Configuration_description::Symbol symbol = named_symbol(std::move(name), std::move(alternatives));
    symbol.tag = tag;
    symbol.terminal = terminal;
    return symbol;
}

// Each text becomes an alternative of its own with one literal, so the symbol stands for any one
// of the texts. A text in backquotes is taken as a pattern.
Configuration_description::Symbol words(std::string name, std::vector<std::string> texts)
{
    std::vector<Alternative> alternatives;
    for (auto& text : texts)
        alternatives.push_back(sequence({ literal_element(std::move(text)) }));
    return named(std::move(name), std::move(alternatives));
}

Configuration with_grammar(std::vector<Configuration_description::Symbol> symbols)
{
    Configuration description;
    description.grammar = Grammar { 0, std::move(symbols) };
    return description;
}

Synonym_member text_member(std::string text)
{
    // A member holds an optional symbol number and an optional text; here the number is left out.
    return { std::nullopt, std::move(text) };
}

TEST(Grammar_dictionary, stores_a_phrase_once_whatever_its_case)
{
    Terminal_dictionary dictionary;
    EXPECT_EQ(dictionary.size_estimate(), 32u);
    Symbol value;
    dictionary.add_phrase(u"Ave", &value);
    dictionary.add_phrase(u"AVE", &value);
    const auto stored = phrases(dictionary);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].first, u"AVE");
    // Adding the same value again under the same phrase leaves one entry in the list.
    EXPECT_EQ(stored[0].second, std::vector<Symbol*> { &value });
    EXPECT_EQ(dictionary.size_estimate(), 32u + 32000u + 8u);
}

TEST(Grammar_dictionary, a_shorter_phrase_ends_before_the_longer_siblings)
{
    Terminal_dictionary dictionary;
    // The longer phrase goes in first, so the end node of AV has to be placed ahead of the E that
    // is already there.
    dictionary.add_phrase(u"AVE", nullptr);
    dictionary.add_phrase(u"AV", nullptr);
    EXPECT_EQ(dictionary.node_count(), 5u); // A, V, E, 0 below E, 0 below V
    const std::uint32_t v = dictionary.child(dictionary.child(Terminal_dictionary::none, u'A'), u'V');
    const auto& first = dictionary.node(dictionary.node(v).first_child);
    EXPECT_EQ(first.code_unit, 0);
    EXPECT_EQ(dictionary.node(first.next_sibling).code_unit, u'E');
    EXPECT_EQ(phrases(dictionary).front().first, u"AV");
}

TEST(Grammar_dictionary, wide_units_are_upper_cased_by_the_text_fold)
{
    Terminal_dictionary dictionary;
    // Folding works unit by unit: é becomes É, while ß stays as it is and is not spelled out as
    // SS, so STRASSE is a different phrase.
    dictionary.add_phrase(u"stra\u00DFe \u00E9", nullptr);
    EXPECT_NE(lookup(dictionary, u"STRA\u00DFE \u00C9"), nullptr);
    EXPECT_EQ(lookup(dictionary, u"STRASSE"), nullptr);
}

TEST(Terminal_dictionary, a_terminal_enumerates_every_combination_in_order)
{
    // Two symbols with two words each give 2 * 2 = 4 phrases, their parts joined by a space.
    auto direction = named("Direction", { sequence({ symbol_element(2), symbol_element(3) }) }, false, true);
    const auto configuration = load_configuration(
        with_grammar({ direction, words("NorthSouth", { "NORTH", "N" }), words("EastWest", { "EAST", "E" }) }));
    const auto& dictionary = *configuration->symbols()[0]->terminal_dictionary;
    std::vector<std::u16string> found;
    for (const std::u16string phrase : { u"NORTH EAST", u"NORTH E", u"N EAST", u"N E" })
        if (lookup(dictionary, phrase) != nullptr)
            found.push_back(phrase);
    EXPECT_EQ(found.size(), 4u);
    // Together with the four lookups this proves that the trie holds nothing else.
    EXPECT_EQ(phrases(dictionary).size(), 4u);
    // Only symbols marked as terminal get a dictionary.
    EXPECT_FALSE(configuration->symbols()[1]->terminal_dictionary);
}

// The order the walk delivers phrases in shows where the synonyms' chains
// come from; a group enumerates its members one alternative each.
TEST(Synonym_dictionary, any_member_leads_to_the_head_whose_chain_holds_the_group)
{
    Configuration description;
    description.synonyms = std::vector<Configuration_description::Synonym_dictionary> { { false, std::nullopt,
        { { text_member("AVENUE"), text_member("AVE"), text_member("AV") } } } };
    const auto configuration = load_configuration(description);
    const auto& dictionary = *configuration->synonym_dictionaries().at(0);
    const auto* values = lookup(dictionary, u"av");
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(std::distance(values->begin(), values->end()), 1);
    std::vector<std::u16string> chain;
    // The value stored for a phrase is the head of its group, from which next reaches the other
    // members. The head is the first member listed and the rest follow in reverse order, so AV
    // comes before AVE.
    for (const Synonym* s = values->front(); s != nullptr; s = s->next)
        chain.push_back(s->text);
    EXPECT_EQ(chain, (std::vector<std::u16string> { u"AVENUE", u"AV", u"AVE" }));
    // Looking up the head's own text gives the same pointer, so two phrases can be tested for
    // being synonyms by comparing their heads.
    EXPECT_EQ(lookup(dictionary, u"AVENUE")->front(), values->front());
    EXPECT_FALSE(dictionary.word_mode());
    EXPECT_FALSE(dictionary.strategy());
}

TEST(Synonym_dictionary, members_name_symbols_texts_or_nothing)
{
    Configuration description = with_grammar({ words("Saint", { "SAINT", "ST" }) });
    description.synonyms = std::vector<Configuration_description::Synonym_dictionary> { { true, std::nullopt,
        { { Synonym_member { std::uint16_t(1), std::string("ignored") }, text_member("STE"), Synonym_member {} } } } };
    const auto configuration = load_configuration(description);
    const auto& dictionary = *configuration->synonym_dictionaries().at(0);
    EXPECT_TRUE(dictionary.word_mode());
    // A member that names a symbol contributes each of its phrases: two from Saint, one from the
    // text and one from the member with neither number nor text.
    EXPECT_EQ(dictionary.synonym_count(), 4u); // SAINT, ST, STE and the empty member
    EXPECT_NE(lookup(dictionary, u"SAINT"), nullptr);
    EXPECT_NE(lookup(dictionary, u"STE"), nullptr);
    // The empty phrase is an end node at the top level of the trie.
    EXPECT_NE(lookup(dictionary, u""), nullptr);
    EXPECT_EQ(lookup(dictionary, u"IGNORED"), nullptr); // the symbol wins over the text
}

TEST(Synonym_dictionary, a_table_gives_a_strategy_at_level_0)
{
    Configuration description;
    Character_table table;
    table.name = "default";
    table.list_a = { { u"-", 1.0, 0.0, true } };
    description.character_tables = std::vector<Character_table> { table };
    description.synonyms = std::vector<Configuration_description::Synonym_dictionary> { { false, std::uint16_t(1),
        { { text_member("A") } } } };
    const auto configuration = load_configuration(description);
    const auto& strategy = configuration->synonym_dictionaries()[0]->strategy();
    ASSERT_TRUE(strategy);
    EXPECT_DOUBLE_EQ(strategy->level(), 0.0);
    // Table numbers count from 1, and with one table both 0 and 2 point at nothing. Loading has to
    // refuse them instead of leaving the dictionary without a strategy.
    for (const std::uint16_t number : { 0, 2 }) {
        (*description.synonyms)[0].table = number;
        EXPECT_THROW(load_configuration(description), Unsupported_file_format_exception) << number;
    }
    (*description.synonyms)[0].table.reset();
    (*description.synonyms)[0].groups[0][0] = Synonym_member { std::uint16_t(1), std::nullopt };
    EXPECT_THROW(load_configuration(description), Unsupported_file_format_exception); // no symbol 1
}

TEST(Terminal_dictionary, patterns_are_refused_in_terminals_and_synonym_groups)
{
    auto terminal = named("T", { sequence({ symbol_element(2) }) }, false, true);
    const auto pattern = words("Digits", { "`[0-9]+`" });
    // The pattern is symbol 2 in both rounds. First a terminal symbol refers to it; then T is an
    // ordinary symbol and the synonym group alone refers to it, so the refusal must come from
    // there.
    for (bool through_synonyms : { false, true }) {
        Configuration description = with_grammar({ through_synonyms ? words("T", { "x" }) : terminal, pattern });
        if (through_synonyms)
            description.synonyms = std::vector<Configuration_description::Synonym_dictionary> { { false, std::nullopt,
                { { Synonym_member { std::uint16_t(2), std::nullopt } } } } };
        try {
            load_configuration(description);
            // Reached only if loading did not throw, which would otherwise pass unnoticed.
            FAIL() << "loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Unexpected regular expression set for terminal symbol");
        }
    }
}

// Each phrase carries the outermost tag on its own path: entering a tag
// inside another keeps the outer one, and leaving a tag's element, also by
// backtracking into a sibling alternative, leaves it.
TEST(Terminal_dictionary, phrases_carry_the_outermost_tag_of_their_own_path)
{
    // T's alternatives lead to Outer, the literal B, Inner, and Choice followed by Z. Outer and
    // Choice both pass through Inner, so the same A turns up under different tags.
    auto terminal = named("T",
        { sequence({ symbol_element(2) }), sequence({ literal_element("B") }), sequence({ symbol_element(3) }),
            sequence({ symbol_element(4), literal_element("Z") }) },
        false, true);
    auto outer = named("Outer", { sequence({ symbol_element(3), literal_element("X") }) }, true);
    auto inner = named("Inner", { sequence({ literal_element("A") }) }, true);
    auto choice = named("Choice", { sequence({ symbol_element(3) }), sequence({ literal_element("Q") }) });
    const auto configuration = load_configuration(with_grammar({ terminal, outer, inner, choice }));
    const auto& symbols = configuration->symbols();
    const auto& dictionary = *symbols[0]->terminal_dictionary;
    // A X carries Outer although its A comes from Inner. A Z carries Inner, because Choice is no
    // tag. Q Z carries none, because Inner has been left by the time the second alternative of
    // Choice is tried.
    const std::vector<std::pair<std::u16string, Symbol*>> expected = { { u"A X", symbols[1].get() }, { u"B", nullptr },
        { u"A", symbols[2].get() }, { u"A Z", symbols[2].get() }, { u"Q Z", nullptr } };
    for (const auto& [phrase, tag] : expected) {
        const auto* values = lookup(dictionary, phrase);
        ASSERT_NE(values, nullptr) << std::string(phrase.begin(), phrase.end());
        // A phrase without a tag still holds one entry, a null pointer, which differs from lookup
        // returning null for an unknown phrase.
        EXPECT_EQ(std::vector<Symbol*>(values->begin(), values->end()), std::vector<Symbol*> { tag })
            << std::string(phrase.begin(), phrase.end());
    }
}

TEST(Terminal_dictionary, a_symbol_that_reaches_itself_is_refused)
{
    // Loop is symbol 1 and reaches itself through Back, so its list of phrases would never end.
    auto loop = named("Loop", { sequence({ literal_element("A"), symbol_element(2) }) }, false, true);
    auto back = named("Back", { sequence({ symbol_element(1) }) });
    EXPECT_THROW(load_configuration(with_grammar({ loop, back })), Unsupported_file_format_exception);
    // The same symbol twice in a row is no cycle.
    auto twice = named("Twice", { sequence({ symbol_element(2), symbol_element(2) }) }, false, true);
    const auto configuration = load_configuration(with_grammar({ twice, words("W", { "A", "B" }) }));
    // The two uses of W vary independently, so the phrases are A A, A B, B A and B B.
    EXPECT_EQ(phrases(*configuration->symbols()[0]->terminal_dictionary).size(), 4u);
}

TEST(Terminal_dictionary, more_than_a_million_phrases_are_refused)
{
    std::vector<std::string> letters;
    // The 32 characters run from A past Z up to code 96. None is a lower-case letter, so they stay
    // distinct after upper-casing.
    for (char c = 'A'; c < 'A' + 32; ++c)
        letters.emplace_back(1, c);
    // Four places with 32 choices each make 32^4 = 1048576 phrases, just over a million.
    auto many = named("Many",
        { sequence({ symbol_element(2), symbol_element(2), symbol_element(2), symbol_element(2) }) }, false, true);
    EXPECT_THROW(load_configuration(with_grammar({ many, words("L", letters) })), Unsupported_file_format_exception);
}

TEST(Terminal_dictionary, a_phrase_past_4096_units_is_refused)
{
    // One word of 3000 units is accepted, but two of them joined by a space make 6001. The limit
    // thus applies to the finished phrase, not to a single literal.
    const std::string long_word(3000, 'A');
    auto twice = named("Twice", { sequence({ symbol_element(2), symbol_element(2) }) }, false, true);
    EXPECT_THROW(
        load_configuration(with_grammar({ twice, words("Long", { long_word }) })), Unsupported_file_format_exception);
    auto once = named("Once", { sequence({ symbol_element(2) }) }, false, true);
    EXPECT_NO_THROW(load_configuration(with_grammar({ once, words("Long", { long_word }) })));
}

// Sections written byte by byte, apart from the writer: a table "t", a
// grammar of "A" (the literal "SAINT") and "B" (no alternatives), and one
// word-mode dictionary on table 1 whose group is symbol 1, the text "STE"
// and the empty member.
TEST(Synonym_dictionary, reads_a_hand_made_section)
{
    const std::vector<std::uint8_t> table = { 1, 0, 1, 0, 't', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    const std::vector<std::uint8_t> grammar
        = { 0, 0, 2, 0, 0, 1, 0, 'A', 1, 0, 0, 0, 1, 0, 0, 4, 5, 0, 'S', 'A', 'I', 'N', 'T', 0, 1, 0, 'B', 0, 0 };
    const std::vector<std::uint8_t> synonyms = { 1, 0, 3, 1, 0, 1, 0, 3, 0, 1, 1, 0, 2, 3, 0, 'S', 'T', 'E', 0 };
    const auto configuration
        = load_configuration(Locator_configuration_writer::assemble({ { 7, table }, { 5, grammar }, { 4, synonyms } }));
    // The grammar lists two symbols, yet three exist after loading: the literal SAINT becomes a
    // symbol too and follows the named ones.
    ASSERT_EQ(configuration->symbols().size(), 3u);
    EXPECT_EQ(configuration->symbols()[2]->literal_text, u"SAINT");
    const auto& dictionary = *configuration->synonym_dictionaries().at(0);
    EXPECT_TRUE(dictionary.word_mode());
    EXPECT_TRUE(dictionary.strategy());
    const auto* head = lookup(dictionary, u"ste");
    ASSERT_NE(head, nullptr);
    // STE leads to the head of its group, whose text comes from symbol 1, the first member. The
    // empty phrase below must lead to the same object.
    EXPECT_EQ(head->front()->text, u"SAINT");
    EXPECT_EQ(lookup(dictionary, u"")->front(), head->front());
}

} // namespace Grammar_dictionary_test
} // namespace Vexa_runtimecore::Geocoding::Testing
