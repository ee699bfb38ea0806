/*
 * Describes small grammars, loads them through the fixture and checks the symbols, alternatives
 * and elements that come out. A test fills a Grammar, with_grammar adds the inputs, character
 * table and formatter that its numbers may point to, and alternative() reads the loaded result.
 * Numbers in a description count from 1 while the loaded lists count from 0, so symbol number 2 is
 * symbols()[1]. Tests of bad input expect the load itself to throw.
 */
#include "configuration_fixture.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Variant.h"

#include <gtest/gtest.h>

#include <functional>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace grammar_section_test {

using namespace Configuration_description;
using Writer = Locator_configuration_writer;

// A configuration of the grammar, with one multi-field input (entry 1) after
// the single-line entry 0, and one character table.
Configuration with_grammar(Grammar grammar)
{
    Configuration description;
    description.grammar = std::move(grammar);
    // Input numbers also count from 1 and include the single-line entry: "Street" is number 2, and
    // 3 is past the end.
    description.input_fields
        = std::vector<Input_field> { { 0, "SingleLine", "", 0, false, {} }, { 1, "Street", "", 0, false, {} } };
    Character_table table;
    table.name = "default";
    description.character_tables = std::vector<Character_table> { table };
    description.formatters = std::vector<Formatter> { { { " ", "", {}, Value::input() } } };
    return description;
}

// Both positions count from 0. at() throws for one that was not loaded, so a short list fails the
// test instead of being read out of bounds. Keep the configuration alive while the reference is
// used.
const Grammar_alternative& alternative(
    const Orbique_configuration& configuration, std::size_t symbol, std::size_t k = 0)
{
    return *configuration.symbols().at(symbol)->alternatives.at(k);
}

TEST(Grammar_section, boundary_mode_codes_map_to_modes)
{
    // Indexed by the code in the file: 0 becomes mode 3 and 3 becomes mode 0, while 1 and 2 stay
    // as they are.
    const std::uint8_t expected[] = { 3, 1, 2, 0 };
    Grammar grammar;
    Alternative modes;
    for (std::uint8_t code = 0; code < 4; ++code) {
        Element element = literal_element("x");
        element.left = code;
        // The right side gets the mirrored code, so swapped sides would be noticed: element 0 has
        // left code 0 and right code 3, which load as modes 3 and 0.
        element.right = static_cast<std::uint8_t>(3 - code);
        modes.elements.push_back(element);
    }
    // An alternative can name one symbol in place of an element list. Number 1 is "Modes" itself,
    // so the symbol refers to itself.
    Alternative reference;
    reference.reference = 1;
    reference.left = 3;
    reference.right = 1;
    grammar.symbols = { named_symbol("Modes", { modes, reference }) };
    const auto configuration = load_configuration(with_grammar(grammar));
    for (std::uint8_t code = 0; code < 4; ++code) {
        EXPECT_EQ(alternative(*configuration, 0).elements[code].left_mode, expected[code]) << int(code);
        EXPECT_EQ(alternative(*configuration, 0).elements[code].right_mode, expected[3 - code]) << int(code);
    }
    const auto& referring = alternative(*configuration, 0, 1);
    // The reference becomes a single element, and its codes 3 and 1 go through the same table to
    // modes 0 and 1.
    ASSERT_EQ(referring.elements.size(), 1u);
    EXPECT_EQ(referring.elements[0].symbol, configuration->symbols()[0].get());
    EXPECT_EQ(referring.elements[0].left_mode, 0);
    EXPECT_EQ(referring.elements[0].right_mode, 1);
    EXPECT_DOUBLE_EQ(referring.elements[0].weight, 1.0);
}

TEST(Grammar_section, a_reference_number_0_reads_an_element_list)
{
    Grammar grammar;
    Alternative listed = sequence({ literal_element("A"), literal_element("B") });
    // A reference that is present but 0 names no symbol, so the element list must still be read,
    // and both literals arrive.
    listed.reference = 0;
    grammar.symbols = { named_symbol("S", { listed }) };
    const auto configuration = load_configuration(with_grammar(grammar));
    ASSERT_EQ(alternative(*configuration, 0).elements.size(), 2u);
    EXPECT_EQ(alternative(*configuration, 0).elements[1].symbol->literal_text, u"B");
}

TEST(Grammar_section, backquoted_literals_of_three_units_or_more_are_patterns)
{
    Grammar grammar;
    // With the backquotes counted, the lengths are 3, 2, 1 and 8 units. Two backquotes have
    // nothing between them to form a pattern, so they stay plain text.
    grammar.symbols = { named_symbol("S",
        { sequence(
            { literal_element("`a`"), literal_element("``"), literal_element("`"), literal_element("`[0-9]+`") }) }) };
    const auto configuration = load_configuration(with_grammar(grammar));
    const auto& elements = alternative(*configuration, 0).elements;
    ASSERT_TRUE(elements[0].symbol->expression);
    // match() moves the pointer past what it matched: the pattern takes the first unit of "ab" and
    // leaves the pointer at b.
    const char16_t* text = u"ab";
    EXPECT_TRUE(elements[0].symbol->expression->match(text));
    EXPECT_EQ(*text, u'b');
    EXPECT_FALSE(elements[1].symbol->expression);
    EXPECT_EQ(elements[1].symbol->literal_text, u"``");
    EXPECT_FALSE(elements[2].symbol->expression);
    EXPECT_EQ(elements[2].symbol->literal_text, u"`");
    EXPECT_TRUE(elements[3].symbol->expression);
    // A pattern is still of the literal kind; only expression tells the two apart.
    for (const auto& element : elements)
        EXPECT_EQ(element.symbol->kind, Symbol::literal);
}

TEST(Grammar_section, thresholds_in_percent_or_the_locator_minimum)
{
    Grammar grammar;
    Alternative percent = sequence({ literal_element("a") });
    percent.threshold = 85.0f;
    Alternative minimum = sequence({ literal_element("a") });
    minimum.threshold = 0.0f;
    // Makes the threshold load as -1, which stands for the locator's minimum and must not be used
    // as a fraction like the 0.85 above.
    minimum.threshold_minus_one = true;
    Alternative neither = sequence({ literal_element("a") });
    grammar.symbols = { named_symbol("S", { percent, minimum, neither }) };
    const auto configuration = load_configuration(with_grammar(grammar));
    EXPECT_TRUE(alternative(*configuration, 0, 0).has_threshold);
    EXPECT_NEAR(alternative(*configuration, 0, 0).threshold, 0.85, 1e-6);
    EXPECT_TRUE(alternative(*configuration, 0, 1).has_threshold);
    EXPECT_DOUBLE_EQ(alternative(*configuration, 0, 1).threshold, -1.0);
    // Without a threshold, has_threshold is the only sign, so a reader must test it before using
    // the number.
    EXPECT_FALSE(alternative(*configuration, 0, 2).has_threshold);
}

TEST(Grammar_section, nonterminal_weights_are_normalised_and_the_others_kept)
{
    Grammar grammar;
    Element literal = literal_element("AT");
    literal.linked = 2; // a linked literal keeps its weight
    Element field;
    field.symbol = 2; // entry number 2: the multi-field input "Street", index 0
    field.input_field = true;
    // Would upset the sum below if input fields were counted. It is not kept either, since the
    // loaded weight of an input field holds its index.
    field.weight = 9.0f;
    // Only the three nonterminal elements enter the sum: 2 + 1 + 1 = 4, which gives 2/4 = 0.5 and
    // twice 1/4 = 0.25. The second one is given no weight and counts as 1.
    grammar.symbols = { named_symbol("S",
                            { sequence({ symbol_element(2, 2.0f), symbol_element(3), symbol_element(3, 1.0f), literal,
                                literal_element("plain"), field }) }),
        named_symbol("A"), named_symbol("B") };
    const auto configuration = load_configuration(with_grammar(grammar));
    const auto& elements = alternative(*configuration, 0).elements;
    EXPECT_DOUBLE_EQ(elements[0].weight, 0.5);
    EXPECT_DOUBLE_EQ(elements[1].weight, 0.25);
    EXPECT_DOUBLE_EQ(elements[2].weight, 0.25);
    EXPECT_DOUBLE_EQ(elements[3].weight, 1.0);
    EXPECT_EQ(elements[3].symbol->linked_symbol, configuration->symbols()[1].get());
    EXPECT_DOUBLE_EQ(elements[4].weight, 0.0);
    EXPECT_EQ(elements[5].symbol->kind, Symbol::input_field);
    EXPECT_DOUBLE_EQ(elements[5].weight, 0.0); // the index of "Street" among the inputs
}

TEST(Grammar_section, elements_make_their_symbols_after_the_file_symbols)
{
    // The three file symbols take positions 0 to 2. The literal, the linked nonterminal and the
    // input field then add one symbol each at 3, 4 and 5, in element order, so file numbers keep
    // their meaning.
    Grammar grammar;
    Element wrapped = symbol_element(2, 3.0f);
    wrapped.linked = 3;
    Element field;
    field.symbol = 2;
    field.input_field = true;
    grammar.symbols = { named_symbol("S", { sequence({ literal_element("x"), wrapped, field }) }),
        named_symbol("Target"), named_symbol("Linked") };
    const auto configuration = load_configuration(with_grammar(grammar));
    const auto& symbols = configuration->symbols();
    ASSERT_EQ(symbols.size(), 6u);
    EXPECT_EQ(symbols[3]->kind, Symbol::literal);
    // A linked nonterminal gets a symbol of its own, which carries the link and the target's name
    // and reaches the target through one alternative with one element. S points to this wrapper,
    // not to Target.
    const Symbol& wrapper = *symbols[4];
    EXPECT_EQ(wrapper.kind, Symbol::nonterminal);
    EXPECT_EQ(wrapper.name, "Target");
    EXPECT_EQ(wrapper.linked_symbol, symbols[2].get());
    ASSERT_EQ(wrapper.alternatives.size(), 1u);
    ASSERT_EQ(wrapper.alternatives[0]->elements.size(), 1u);
    const auto& inner = wrapper.alternatives[0]->elements[0];
    EXPECT_EQ(inner.symbol, symbols[1].get());
    // The weight 3 stays on the outer element, where it is normalised to 3/3 = 1. The inner
    // element has weight 0 and, on both sides, the mode that code 0 maps to.
    EXPECT_DOUBLE_EQ(inner.weight, 0.0);
    EXPECT_EQ(inner.left_mode, 3);
    EXPECT_EQ(inner.right_mode, 3);
    EXPECT_EQ(symbols[5]->kind, Symbol::input_field);
    EXPECT_EQ(alternative(*configuration, 0).elements[1].symbol, &wrapper);
    EXPECT_DOUBLE_EQ(alternative(*configuration, 0).elements[1].weight, 1.0); // alone among the nonterminals
}

TEST(Grammar_section, symbol_flags_tables_links_and_actions)
{
    Grammar grammar;
    grammar.root = 2;
    auto terminal = named_symbol("Dir", { sequence({ literal_element("N") }) });
    terminal.terminal = true;
    terminal.table = 1;
    auto table_bit_alone = named_symbol("Plain", { sequence({ literal_element("P") }) });
    table_bit_alone.table = 1;
    table_bit_alone.table_flag_alone = true; // bit 2 without bit 1: no number follows
    // If a table number were read for bit 2 alone, the bytes after it would be out of step and the
    // link check below would fail.
    table_bit_alone.linked = 1;
    auto tag = named_symbol("Tag");
    tag.tag = true;
    Alternative acting = sequence({ literal_element("x") });
    acting.name = "Acting";
    acting.needs_extent = true;
    acting.search_name = "Unused";
    acting.separators = "";
    acting.action = Action { std::string("Act"), std::uint16_t(1), Value::constant(1, "42") };
    tag.alternatives = { acting };
    grammar.symbols = { terminal, table_bit_alone, tag };
    const auto configuration = load_configuration(with_grammar(grammar));
    const auto& symbols = configuration->symbols();
    EXPECT_TRUE(symbols[0]->terminal);
    ASSERT_TRUE(symbols[0]->terminal_dictionary);
    EXPECT_TRUE(symbols[0]->terminal_dictionary->strategy());
    EXPECT_FALSE(symbols[1]->terminal);
    EXPECT_EQ(symbols[1]->linked_symbol, symbols[0].get());
    EXPECT_TRUE(symbols[2]->tag);
    EXPECT_EQ(configuration->multi_field_root(), symbols[1].get());
    const Grammar_alternative& read = alternative(*configuration, 2);
    EXPECT_EQ(read.name, "Acting");
    EXPECT_TRUE(read.needs_extent);
    EXPECT_TRUE(read.enabled);
    ASSERT_TRUE(read.action);
    EXPECT_EQ(read.action->name, "Act");
    EXPECT_EQ(read.action->formatter, configuration->candidate_formatters()[0].get());
    Variant value;
    ASSERT_TRUE(read.action->value->get_value(value));
    EXPECT_EQ(value.kind(), Variant_kind::Int);
    EXPECT_EQ(value.to_int(), 42);
    // The action's own row is the host, so a value that reads a record takes it from that row.
    EXPECT_EQ(read.action->value->get_host(), read.action->row.get());
}

TEST(Grammar_section, separator_texts)
{
    Grammar grammar;
    // The separators of a referring alternative go to its one element. An empty set is accepted
    // here and leaves separator_class unset.
    Alternative empty_on_alternative;
    empty_on_alternative.reference = 1;
    empty_on_alternative.separators = "";
    Alternative with_set;
    with_set.reference = 1;
    with_set.separators = "-/";
    grammar.symbols = { named_symbol("S", { empty_on_alternative, with_set }) };
    const auto configuration = load_configuration(with_grammar(grammar));
    EXPECT_FALSE(alternative(*configuration, 0, 0).elements[0].separator_class);
    ASSERT_TRUE(alternative(*configuration, 0, 1).elements[0].separator_class);
    EXPECT_TRUE(alternative(*configuration, 0, 1).elements[0].separator_class->contains(u'/'));

    Element empty_on_element = literal_element("x");
    empty_on_element.separators = "";
    grammar.symbols = { named_symbol("S", { sequence({ empty_on_element }) }) };
    // Caught by hand because the message is compared as well as the type, which differs from the
    // file format exception that bad numbers give.
    try {
        load_configuration(with_grammar(grammar));
        FAIL() << "an empty separator set on an element loaded";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid parameters");
    }
}

// Each case spoils one number of an otherwise sound two-symbol grammar.
TEST(Grammar_section, malformed_numbers_are_refused)
{
    // The label is printed when a case fails. With two symbols, one table, one formatter and no
    // synonym dictionary, the first numbers past the end are 3, 2, 2 and 1.
    const std::vector<std::pair<const char*, std::function<void(Grammar&)>>> cases = {
        { "root past the symbols", [](Grammar& g) { g.root = 3; } },
        { "tag and terminal", [](Grammar& g) { g.symbols[1].tag = g.symbols[1].terminal = true; } },
        { "table 0", [](Grammar& g) { g.symbols[1].terminal = true, g.symbols[1].table = 0; } },
        { "table past the tables", [](Grammar& g) { g.symbols[1].terminal = true, g.symbols[1].table = 2; } },
        { "symbol link 0", [](Grammar& g) { g.symbols[1].linked = 0; } },
        { "symbol link past the symbols", [](Grammar& g) { g.symbols[1].linked = 3; } },
        { "synonym dictionary 0", [](Grammar& g) { g.symbols[1].synonyms = 0; } },
        { "synonym dictionary past the dictionaries", [](Grammar& g) { g.symbols[1].synonyms = 1; } },
        { "reference past the symbols",
            [](Grammar& g) {
                Alternative a;
                a.reference = 3;
                g.symbols[0].alternatives.push_back(a);
            } },
        { "action formatter past the formatters",
            [](Grammar& g) {
                g.symbols[0].alternatives[0].action = Action { std::nullopt, std::uint16_t(2), Value::input() };
            } },
        { "element symbol past the symbols", [](Grammar& g) { g.symbols[0].alternatives[0].elements[0].symbol = 3; } },
        { "element link 0", [](Grammar& g) { g.symbols[0].alternatives[0].elements[0].linked = 0; } },
        { "element link past the symbols", [](Grammar& g) { g.symbols[0].alternatives[0].elements[0].linked = 3; } },
        { "literal link 0", [](Grammar& g) { g.symbols[0].alternatives[0].elements[1].linked = 0; } },
        { "empty literal", [](Grammar& g) { g.symbols[0].alternatives[0].elements[1].literal = ""; } },
        { "element of nothing", [](Grammar& g) { g.symbols[0].alternatives[0].elements[1].literal.reset(); } },
        { "input field of the single-line entry",
            [](Grammar& g) {
                Element e;
                e.input_field = true;
                // A number within the entries, but it means the single-line input, which an
                // element cannot use.
                e.symbol = 1;
                g.symbols[0].alternatives[0].elements.push_back(e);
            } },
        { "input field past the entries",
            [](Grammar& g) {
                Element e;
                e.input_field = true;
                e.symbol = 3;
                g.symbols[0].alternatives[0].elements.push_back(e);
            } },
        { "input field 0",
            [](Grammar& g) {
                Element e;
                e.input_field = true;
                g.symbols[0].alternatives[0].elements.push_back(e);
            } },
    };
    // Builds a new grammar on each call, so one case cannot affect the next. The cases rely on
    // element 0 of S being a nonterminal and element 1 a literal.
    const auto sound = [] {
        Grammar grammar;
        grammar.root = 1;
        grammar.symbols
            = { named_symbol("S", { sequence({ symbol_element(2), literal_element("x") }) }), named_symbol("T") };
        return grammar;
    };
    // The unspoiled grammar must load, otherwise the throws below would prove nothing about the
    // spoiled number.
    EXPECT_NO_THROW(load_configuration(with_grammar(sound())));
    for (const auto& [name, spoil] : cases) {
        Grammar grammar = sound();
        spoil(grammar);
        EXPECT_THROW(load_configuration(with_grammar(grammar)), Unsupported_file_format_exception) << name;
    }
}

TEST(Grammar_section, the_single_line_root_is_a_grammar_symbol)
{
    Grammar grammar;
    grammar.symbols = { named_symbol("S"), named_symbol("T") };
    Configuration description = with_grammar(grammar);
    (*description.input_fields)[0].root = 2;
    // The single-line entry has a root number of its own, apart from grammar.root. It counts from
    // 1 too: 2 gives "T", and 3 is past the two symbols.
    EXPECT_EQ(load_configuration(description)->single_line_root()->name, "T");
    (*description.input_fields)[0].root = 3;
    EXPECT_THROW(load_configuration(description), Unsupported_file_format_exception);
}

} // namespace grammar_section_test
} // namespace Vexa_runtimecore::Geocoding::Testing
