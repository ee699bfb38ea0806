/*
 * Drives the grammar walk on its own, with callbacks in place of the parser's scoring. The
 * Street_walk fixture takes grammar, dictionaries and input text from a real parser, and its
 * completion callback records each full parse for the test to look through. The plain tests at the
 * end build tiny grammars by hand from literal symbols, which need no locator data. Together they
 * check which parses are found, that the step budget bounds the work, that a callback can stop the
 * walk and that an unknown symbol kind is refused.
 */
#include "geocoding/parser/Grammar_walk.h"

#include "../configuration/configuration_fixture.h"
#include "data/street_data_fixture.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/configuration/Symbol.h"
#include "geocoding/parser/Parse_text.h"
#include "geocoding/parser/Parser.h"
#include "geocoding/parser/Search_context_array.h"
#include "geocoding/parser/boundary_rules.h"
#include "geocoding/search/Search_strategy_impl.h"
#include "support/Street_data_generator.h"
#include "support/street_reference_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Grammar_walk_test {

// What the node matched, without the blanks its left boundary skipped.
std::u16string node_text(const Parse_node& node)
{
    std::u16string text(node.text->begin() + node.start, node.text->begin() + node.end);
    // For a node of blanks alone, or an empty one such as the end of the text, the search gives
    // npos and the erase clears the string. A node covering " Main" gives "Main".
    text.erase(0, text.find_first_not_of(u' '));
    return text;
}

// The street locator's parser with its address rule turned on, and a walk
// over it that keeps every complete parse as (symbol name, text) pairs.
class Street_walk : public ::testing::Test
{
protected:
    using Parse = std::vector<std::pair<std::string, std::u16string>>;

    static void SetUpTestSuite()
    {
        data_ = new std::shared_ptr<Data_manager_impl>(
            geocoding_test::open_street_locator(write_street_locator(300, 8, "walk.lox")));
    }
    static void TearDownTestSuite() { delete data_; }

    void SetUp() override
    {
        configuration_ = load_configuration(street_locator_configuration());
        parser_ = std::make_unique<Parser>(configuration_, *data_);
        searches_ = std::make_unique<Search_context_array>(*data_);
    }

    // The callbacks capture this and refer to the fixture's parser and searches, so a walk made
    // from this setup must not outlive the fixture.
    Grammar_walk_setup setup(bool exact = false)
    {
        Grammar_walk_setup setup;
        setup.dictionary = [this](std::uint32_t id) -> Dictionary& { return parser_->dictionary(id); };
        setup.field_text = [this](std::size_t field) -> Parse_text& { return parser_->field_text(field); };
        setup.complete = [this](const std::vector<Parse_node>& nodes) {
            Parse parse;
            for (const Parse_node& node : nodes)
                parse.emplace_back(node.symbol->name, node_text(node));
            parses_.push_back(parse);
            // False lets the walk go on to the next parse; true would end it at the first.
            return false;
        };
        // A constant best score, so the parses already found have no influence on how the walk
        // treats later ones.
        setup.best_score = [] { return 0.0; };
        setup.strategy = &parser_->strategy();
        setup.named_searches = searches_.get();
        setup.exact_mode = exact;
        setup.minimum_match_score = parser_->search_properties().minimum_match_score;
        return setup;
    }

    // Walks a single-line request to its end.
    Grammar_walk& walk(const std::u16string& address, bool exact = false)
    {
        // Comes first because the root alternative and the current text are read from the parser
        // below. It throws for a text that is too long, and then walk_ still holds the previous
        // walk.
        parser_->prepare_input({ { "SingleLine", address } }, false);
        // A new walk per call, so steps() and exhausted() speak of this address alone. The
        // reference returned is good until the next call replaces the walk.
        walk_ = std::make_unique<Grammar_walk>(setup(exact));
        walk_->run(*parser_->root_alternative(), parser_->root_symbol(), parser_->current_text());
        return *walk_;
    }

    // The text of the parse's first node of that symbol, or nothing.
    static std::optional<std::u16string> part(const Parse& parse, const std::string& symbol)
    {
        for (const auto& [name, text] : parse)
            if (name == symbol)
                return text;
        return std::nullopt;
    }

    static std::shared_ptr<Data_manager_impl>* data_;
    std::shared_ptr<Orbique_configuration> configuration_;
    std::unique_ptr<Parser> parser_;
    std::unique_ptr<Search_context_array> searches_;
    // Declared after the parser and the searches it uses, so it is destroyed before them.
    std::unique_ptr<Grammar_walk> walk_;
    std::vector<Parse> parses_;
};

std::shared_ptr<Data_manager_impl>* Street_walk::data_ = nullptr;

TEST_F(Street_walk, an_address_of_the_data_parses_into_its_parts)
{
    // The same 8 and 300 as in SetUpTestSuite, which makes these the records in the locator. The
    // two places have to change together.
    const auto records = Street_data_generator(8).generate(300);
    std::size_t parsed = 0;
    // Takes nine records, from 0 to 296.
    for (std::size_t i = 0; i < records.size(); i += 37) {
        const Street_record& record = records[i];
        std::u16string address = u"1234 ";
        if (!record.prefix.empty())
            address += record.prefix + u" ";
        address += record.name;
        if (!record.type.empty())
            address += u" " + record.type;
        address += u", " + record.city + u" " + record.postal_code;
        // The callback only appends, so the parses of the address before would otherwise count for
        // this one.
        parses_.clear();
        const Grammar_walk& done = walk(address);
        EXPECT_FALSE(done.exhausted());
        bool found = false;
        for (const Parse& parse : parses_) {
            // Every complete parse used the whole text: the terminator is
            // its last node, at the end.
            ASSERT_FALSE(parse.empty());
            EXPECT_EQ(parse.back().first, "TERMINATOR");
            // A part missing from the parse is an empty optional, which equals no text, so a parse
            // without a city cannot pass for a record that has one.
            found = found
                || (part(parse, "HouseNumber") == u"1234" && part(parse, "Name") == record.name
                    && part(parse, "City") == record.city && part(parse, "PostalCode") == record.postal_code);
        }
        EXPECT_TRUE(found) << i;
        parsed += found;
    }
    EXPECT_GT(parsed, 0u);
}

TEST_F(Street_walk, text_left_over_or_an_unknown_word_gives_no_parse)
{
    walk(u"1234 Qqqzzx Street");
    EXPECT_TRUE(parses_.empty());
    walk(u"");
    EXPECT_TRUE(parses_.empty());
}

TEST_F(Street_walk, a_long_run_of_numbers_and_separators_ends_without_a_parse)
{
    std::u16string text;
    // Each piece is 12 characters long, so the loop ends with the longest repetition that still
    // fits, and one more piece is sure to pass the limit.
    while (text.size() + 12 <= Parser::max_text_length)
        text += u"12 , 7 ;  - ";
    const Grammar_walk& done = walk(text);
    // The step that finds the budget spent is counted too, hence the one more.
    EXPECT_LE(done.steps(), Grammar_walk::step_budget + 1);
    EXPECT_TRUE(parses_.empty());
    // A longer text is refused before any walk.
    text += u"12 , 7 ;  - ";
    EXPECT_THROW(walk(text), Invalid_locator_properties_exception);
}

Symbol literal(std::u16string text)
{
    Symbol symbol;
    symbol.kind = Symbol::literal;
    symbol.literal_text = std::move(text);
    return symbol;
}

// Keeps only a pointer to the symbol, which must outlive the grammar. With this mode on both
// sides, letters can follow one another without a blank between them.
Grammar_element element(Symbol& symbol)
{
    Grammar_element element;
    element.symbol = &symbol;
    element.left_mode = boundary_skip;
    element.right_mode = boundary_skip;
    return element;
}

TEST(Grammar_walk, an_ambiguous_grammar_stops_at_the_step_budget_with_the_parses_found)
{
    // Forty elements that each take one "A" in two ways or none: over
    // 3^40 paths through a text of thirty "A"s, most of them parses.
    Symbol a = literal(u"A");
    Symbol end = literal(std::u16string(1, end_of_text_literal));
    Symbol choice;
    choice.name = "Choice";
    // The third alternative stays without elements: it is the way to take no letter.
    for (int i = 0; i < 3; ++i) {
        choice.alternatives.push_back(std::make_unique<Grammar_alternative>());
        if (i < 2)
            choice.alternatives.back()->elements.push_back(element(a));
    }
    Grammar_alternative root;
    for (int i = 0; i < 40; ++i)
        root.elements.push_back(element(choice));
    // Makes a path complete only at the end of the text, so exactly thirty of the forty choices
    // must have taken a letter.
    root.elements.push_back(element(end));

    std::size_t parses = 0;
    Grammar_walk_setup setup;
    setup.best_score = [] { return 0.0; };
    setup.complete = [&](const std::vector<Parse_node>& nodes) {
        EXPECT_EQ(nodes.back().start, 30u);
        ++parses;
        return false;
    };
    // Literal symbols look nothing up, so the searches need no data, and the setup leaves out the
    // dictionaries, the field texts and the strategy.
    Search_context_array searches(nullptr);
    setup.named_searches = &searches;
    Parse_text text;
    text.assign(std::u16string(30, u'A'));
    Grammar_walk walk(setup);
    walk.run(root, &choice, text);
    EXPECT_TRUE(walk.exhausted());
    EXPECT_EQ(walk.steps(), Grammar_walk::step_budget + 1);
    EXPECT_GT(parses, 0u);

    // A completion that asks to stop ends the walk at once.
    parses = 0;
    // The third parse returns true. The count must then stay at 3, and the walk must not report
    // itself exhausted, since it was stopped and did not run out of steps.
    setup.complete = [&](const std::vector<Parse_node>&) { return ++parses == 3; };
    Grammar_walk stopping(setup);
    stopping.run(root, &choice, text);
    EXPECT_FALSE(stopping.exhausted());
    EXPECT_EQ(parses, 3u);
}

TEST(Grammar_walk, refuses_a_symbol_of_an_unknown_kind)
{
    Symbol odd;
    // A value forced into the enumeration, as no named kind would reach the branch under test.
    odd.kind = static_cast<Symbol::Kind>(7);
    Grammar_alternative rule;
    rule.elements.emplace_back();
    rule.elements.back().symbol = &odd;
    Grammar_walk_setup setup;
    setup.best_score = [] { return 0.0; };
    Search_context_array searches(nullptr);
    setup.named_searches = &searches;
    Parse_text text;
    Grammar_walk walk(setup);
    try {
        walk.run(rule, &odd, text);
        // Reached only when run returns normally. The try block is used instead of EXPECT_THROW
        // because the message is checked as well.
        ADD_FAILURE() << "walked an unknown kind";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid grammar symbol type");
    }
}

} // namespace Grammar_walk_test
} // namespace Vexa_runtimecore::Geocoding::Testing
