// The template parser over the built-in styles and their English
// documents: every string parses, shared generators, the function table,
// style tokens, the error messages and bad templates.

#include "network_analyst/directions/text/Generator_cache.h"
#include "network_analyst/directions/text/Position_token.h"
#include "network_analyst/directions/text/Sequence_generator.h"
#include "network_analyst/directions/text/Template_parser.h"
#include "network_analyst/directions/text/Template_scanner.h"
#include "network_analyst/directions/text/template_functions.h"
#include "network_analyst/directions/text/template_messages.h"
#include "network_analyst/directions/text/token_data.h"

#include "parser_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Template_parser_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using parser_fixture::Parser_fixture;

// The reference points into the sequence and lives no longer than it; a plain auto at the call
// copies the shared pointers out.
const Na::Sequence_generator<Na::Allow_empty>::Parts& parts_of(const std::shared_ptr<Na::Text_generator>& generator)
{
    auto* sequence = dynamic_cast<Na::Sequence_generator<Na::Allow_empty>*>(generator.get());
    if (!sequence)
        throw std::logic_error("not an optional sequence");
    return sequence->parts();
}

// The message a template fails with, or "" when it parses.
std::string failure(Parser_fixture& fixture, const std::string& rule)
{
    // Only runtime_error counts as a parser failure; another exception type passes through and
    // fails the test.
    try {
        fixture.parse(rule);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(Template_parser, every_string_of_the_english_documents_parses)
{
    for (const char* folder : { "plenar", "navigation", "campus" }) {
        SCOPED_TRACE(folder);
        Parser_fixture fixture(folder);
        // The two checks are nested so that a throw and a null generator are both reported with
        // the id and rule, and the loop goes on to the next string.
        for (const Na::Language_string& string : fixture.language->strings)
            EXPECT_NO_THROW(EXPECT_NE(fixture.parser().generator_for_string(string.id, fixture.registry()), nullptr))
                << string.id << ": " << string.rule;
    }
}

TEST(Template_parser, shares_what_it_parsed_once)
{
    Parser_fixture fixture;
    // The first parts differ, so only the parenthesized group can be shared between the two
    // templates.
    const auto first = fixture.parse("{Start} ({ at } #StopName)");
    const auto second = fixture.parse("{Finish} ({ at } #StopName)");
    // The same group in two strings; the same string asked for and named.
    EXPECT_EQ(parts_of(first)[1], parts_of(second)[1]);
    const auto names = fixture.parser().generator_for_string("Names", fixture.registry());
    EXPECT_EQ(parts_of(fixture.parse("@Names"))[0], names);
    EXPECT_NE(parts_of(fixture.parse("@@Names"))[0], names);
    // Parameterized functions by their parameter text.
    const auto distances = parts_of(fixture.parse("#Distance(1) #Distance(1) #Distance(2)"));
    // The comparisons are by pointer: equal parameter text returns the same object, "2" builds
    // another.
    EXPECT_EQ(distances[0], distances[1]);
    EXPECT_NE(distances[0], distances[2]);
    // The number and the literal: one text, two entries.
    const auto zeros = parts_of(fixture.parse("0 {0}"));
    EXPECT_NE(zeros[0], zeros[1]);
    // Style tokens are built at every occurrence.
    const auto bearings = parts_of(fixture.parse("#Azimuth #Azimuth"));
    EXPECT_NE(bearings[0], bearings[1]);
}

TEST(Template_parser, function_table_rows)
{
    const auto& table = Na::template_functions();
    // ASSERT stops the test here when the size differs, since the rows below index up to 43.
    ASSERT_EQ(table.size(), 44u);
    const std::pair<std::size_t, const char*> rows[] = { { 0, "Select" }, { 14, "Sign" },
        { 22, "RoundedMinutesOfHour" }, { 23, "HoursOfDay" }, { 43, "LandmarkName" } };
    for (const auto& [row, name] : rows)
        EXPECT_EQ(table[row].name, name);
    // Without parameters a parenthesis after the name is not taken in as its group, as with
    // "#HoursOfDay(0)" further down.
    EXPECT_FALSE(table[14].has_parameters);
    EXPECT_FALSE(table[23].has_parameters);
    EXPECT_TRUE(table[22].has_parameters);
}

TEST(Template_parser, the_empty_placeholders_never_give_text)
{
    Parser_fixture fixture;
    Na::Token_context context(fixture.item, fixture.registry(), 1, 7, 2, true);
    for (const std::string name : { "HoursOfDay", "TotalTimeStart", "TotalTimeEnd", "TotalTimeSpan" }) {
        // A placeholder gives nothing and fails, so an optional group
        // holding it drops out.
        std::string out = "?";
        // The part is asked directly, because the sequence around it succeeds even when its text
        // is empty.
        EXPECT_FALSE(parts_of(fixture.parse("#" + name)).front()->generate(context, out)) << name;
        EXPECT_EQ(out, "") << name;
        // The failing placeholder takes the whole parenthesized group with it, " hr " included,
        // and only "x" is left.
        EXPECT_EQ(fixture.generate("{x}(#" + name + " { hr })"), std::make_pair(std::string("x"), true)) << name;
    }
    // HoursOfDay takes no group: "(0)" after it is an element of its own,
    // and the days and minutes around it still print.
    EXPECT_EQ(fixture.generate("{x}(#HoursOfDay(0) { hr })"), std::make_pair(std::string("x"), true));
}

TEST(Template_parser, failures_carry_the_fixed_messages)
{
    Parser_fixture fixture;
    fixture.add_string("Self", "{a} @Self");
    // A mapping without pairs: the reference to it below fails when the lookup is built.
    fixture.language->lookups.push_back(std::make_unique<Na::Lookup_mapping>(Na::Lookup_mapping { "Empty", "", {} }));
    // Messages are compared in full. For an empty or blank rule nothing follows the colon, while a
    // bad group adds its own inside, here two blanks. A comma outside a parameter list is an
    // unknown token. #Select reports the comma message both for two elements in one parameter and
    // for a list that ends too early; an empty parameter is an unexpected expression.
    const std::pair<const char*, const char*> cases[] = {
        { "", "Failed to parse string: " },
        { "   ", "Failed to parse string: " },
        { "{a} (  )", "Failed to parse string:   " },
        { "{a}, {b}", "Unknown token" },
        { "@NoSuchString", "Failed to parse string: " },
        { "#NoSuchFunction", "Unknown function: NoSuchFunction" },
        { "#Select({a} {b}, {c})", "Comma symbol is unexpected at" },
        { "#Select({a})", "Comma symbol is unexpected at" },
        { "#Select({a},)", "Unexpected expression in the parameters list" },
        { "#Select()", "Unexpected expression in the parameters list" },
        { "#FirstTurn( )", "Unexpected expression in the parameters list" },
        { "@@Empty(#ExitNumber)", "Failed to create lookup map: Empty" },
        { "@@ExitNumberString()", "Failed to parse string: " },
        { "{", "Unexpected end of expression at \"{ \"" },
    };
    for (const auto& [rule, message] : cases)
        EXPECT_EQ(failure(fixture, rule), message) << rule;
    // A string that names itself fails at the depth limit, again when asked again.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(failure(fixture, "@Self").rfind("Failed to parse string: ", 0), 0u);
    // Deep nesting fails the same way instead of exhausting the stack.
    EXPECT_EQ(failure(fixture, std::string(100000, '(') + "{a}" + std::string(100000, ')'))
                  .rfind("Failed to parse string: ", 0),
        0u);
    // The parser stays usable.
    EXPECT_EQ(fixture.generate("{still }{here}").first, "still here");
}

// What a token needs is checked while parsing, before anything is generated: the helper only
// parses and still gets these messages. Each block damages a fixture of its own, so one removal
// cannot hide another.
TEST(Template_parser, system_and_style_token_failures)
{
    {
        Parser_fixture fixture;
        auto& tokens = fixture.style->tokens.system_tokens;
        tokens.erase(std::remove_if(tokens.begin(), tokens.end(), [](const auto& t) { return t.id == "CrossNames"; }),
            tokens.end());
        EXPECT_EQ(failure(fixture, "{a} #CrossNames"), "No system token: CrossNames");
    }
    {
        Parser_fixture fixture;
        auto& strings = fixture.language->strings;
        strings.erase(
            std::remove_if(strings.begin(), strings.end(), [](const auto& s) { return s.id == "StopSideLeft"; }),
            strings.end());
        EXPECT_EQ(failure(fixture, "#StopSide"), "Resources doesn't contain key: StopSideLeft");
    }
    {
        Parser_fixture fixture;
        auto& strings = fixture.language->strings;
        strings.erase(
            std::remove_if(strings.begin(), strings.end(), [](const auto& s) { return s.id == "DistanceShort"; }),
            strings.end());
        // The length token needs the short string for values under its threshold, so a missing one
        // is reported at parse time even if no short length would occur.
        EXPECT_EQ(failure(fixture, "#ItemLength"), "Resources doesn't contain key: DistanceShort");
    }
    {
        Parser_fixture fixture;
        fixture.style->tokens.sector_tokens.front().feed_type = Na::Token_feed_type::eTFTForkSide;
        const std::string id = fixture.style->tokens.sector_tokens.front().id;
        EXPECT_EQ(failure(fixture, "#" + id), "Unsupported feed type: eTFTForkSide");
    }
}

const Na::Position_token& position_token(const std::shared_ptr<Na::Text_generator>& generator)
{
    // The cast is to a reference, so another generator type throws std::bad_cast instead of giving
    // null.
    return dynamic_cast<const Na::Position_token&>(*parts_of(generator).front());
}

TEST(Template_parser, position_tokens_from_their_definitions)
{
    Parser_fixture plenar;
    const auto& first_turn = position_token(plenar.parse("#FirstTurn(#FirstActionBearing)"));
    EXPECT_EQ(first_turn.origin(), 0);
    EXPECT_EQ(first_turn.position(), 1);
    EXPECT_FALSE(first_turn.system_key_mode());

    Parser_fixture campus("campus");
    EXPECT_EQ(position_token(campus.parse("#SecondTurn(#SecondActionBearing)")).origin(), 2);

    Parser_fixture unknown_key;
    // A reference into the fixture's style: changes to the definition reach the parser at its next
    // parse.
    auto& definition = unknown_key.style->tokens.position_tokens.front();
    // An unknown key name is not an error; the token still goes into system key mode, with key 3.
    definition.params = { { Na::Token_param_name::SystemKey, "NoSuchKey" } };
    const auto& keyed = position_token(unknown_key.parse("#" + definition.id + "({x})"));
    EXPECT_TRUE(keyed.system_key_mode());
    EXPECT_EQ(keyed.system_key(), 3);
    definition.params.push_back({ Na::Token_param_name::Origin, "eOTEnd" });
    definition.params.push_back({ Na::Token_param_name::Position, "ePTCurrent" });
    // Key, origin and position together are refused, and the message shows the text of the
    // parameter group, not the name of the token.
    EXPECT_EQ(failure(unknown_key, "#" + definition.id + "({y})"), "Failed to parse string: {y}");
}

// The position token references of text that are not directly followed by
// their parameter group, looked for inside groups as well.
void bare_position_tokens(
    std::string_view text, const Na::Directions_style_config& style, std::vector<std::string>& found)
{
    Na::Template_scanner scanner(text.data(), text.data() + text.size());
    // Remembers that the last element was a position token. "#FirstTurn({x})" meets a group next
    // and passes; "#FirstTurn {x}" meets a literal, and the name is recorded.
    bool after_position_token = false;
    std::string name;
    while (scanner.scan()) {
        if (after_position_token && scanner.kind() != Na::Template_token::group)
            found.push_back(name);
        // Cleared before the current element is judged, so one reference is recorded once at most
        // and a group uses up the flag.
        after_position_token = false;
        // The inner text gets a scanner and flag of its own, while found is shared by the levels.
        if (scanner.kind() == Na::Template_token::group)
            bare_position_tokens(scanner.token_text(), style, found);
        if (scanner.kind() != Na::Template_token::token_reference)
            continue;
        // The name is copied because it is needed one element later, after the scanner has moved
        // on.
        name = std::string(scanner.token_text());
        for (const Na::Position_token_config& token : style.tokens.position_tokens)
            after_position_token = after_position_token || token.id == name;
    }
    // A reference at the end has no next element to reveal it, so it is recorded here.
    if (after_position_token)
        found.push_back(name);
}

TEST(Template_parser, english_position_tokens_take_a_parameter_group)
{
    for (const char* folder : { "plenar", "navigation", "campus" }) {
        SCOPED_TRACE(folder);
        Parser_fixture fixture(folder);
        for (const Na::Language_string& string : fixture.language->strings) {
            std::vector<std::string> found;
            bare_position_tokens(string.rule, *fixture.style, found);
            EXPECT_TRUE(found.empty()) << string.id << ": " << string.rule;
        }
    }
}

// A double turn at elements 1 and 2: a right turn, then a left one onto
// Oak. Each position token must take its own sector token as parameter
// group; one written bare swallows the element after it.
TEST(Template_parser, english_double_turns_name_both_turns)
{
    const struct
    {
        const char* folder;
        const char* string_id;
        const char* expected;
    } cases[] = {
        { "plenar", "ManeuverDoubleTurn", "Turn right and immediately turn left on Oak" },
        { "campus", "campusManeuverDoubleTurn", "Turn right and then turn left" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        Parser_fixture fixture(c.folder);
        fixture.add("NAME").strings = { { 1, "Main" }, { 2, "Oak" } };
        fixture.item.begin = { 1, 0.0 };
        fixture.item.end = { 2, 1.0 };
        // 90 degrees is the first turn and 270, set below as merged_turn, the second; swapped
        // angles would swap the words.
        fixture.item.turn_angle = 90.0;
        // This property and the next both name element 2, the one after the second turn; the
        // campus string writes no road name.
        fixture.item.set_int(Na::Item_property::road_element, 2);
        fixture.item.set_int(Na::Item_property::second_turn_element, 2);
        fixture.item.set_double(Na::Item_property::merged_turn, 270.0);
        const auto generator = fixture.parser().generator_for_string(c.string_id, fixture.registry());
        Na::Token_context context(fixture.item, fixture.registry(), 1, 7, 2, true);
        std::string out;
        EXPECT_TRUE(generator->generate(context, out));
        EXPECT_EQ(out, c.expected);
    }
}

TEST(Template_parser, a_road_class_token_without_road_classes_fails_its_run)
{
    Parser_fixture campus("campus");
    // The token fails and takes the literal beside it along, so the text is empty while the outer
    // sequence still succeeds. In the next check the token sits in a group, and only that group is
    // lost.
    EXPECT_EQ(campus.generate("{Take the } #ElevationName"), std::make_pair(std::string(), true));
    EXPECT_EQ(campus.generate("{Take the stairs}({ or the } #ElevationName)"),
        std::make_pair(std::string("Take the stairs"), true));
}

TEST(Template_parser, lookups_take_their_key_group)
{
    Parser_fixture fixture;
    auto& adjacencies = fixture.add("ADJACENCIES");
    (void)adjacencies;
    fixture.item.end = { 0, 1.0 };
    // Not an adjacencies evaluator: no junction counts, the first exit.
    EXPECT_EQ(fixture.generate("@@ExitNumberString(#ExitNumber)").first, "first");
    EXPECT_EQ(fixture.generate("{take the } @ExitNumberString(#ExitNumber) { exit}").first, "take the first exit");
    // A name that is a string id and a lookup mapping is the mapping.
    fixture.add_string("ExitNumberString", "{not this}");
    EXPECT_EQ(fixture.generate("@ExitNumberString({12})").first, "12");
}

TEST(Template_parser, a_lookup_of_many_pairs_parses_in_bounded_time)
{
    Parser_fixture fixture;
    auto mapping = std::make_unique<Na::Lookup_mapping>();
    mapping->id = "Big";
    for (int i = 0; i < 100000; ++i)
        mapping->pairs.emplace_back(std::to_string(i), "{v" + std::to_string(i) + "}");
    fixture.language->lookups.push_back(std::move(mapping));
    // With 100000 pairs a quadratic build needs some 10 billion steps, so a slow lookup shows as a
    // stalled test.
    EXPECT_EQ(fixture.generate("@@Big({99999})").first, "v99999");
}

TEST(Template_parser, every_prefix_of_the_english_templates_parses_or_fails_cleanly)
{
    for (const char* folder : { "plenar", "campus" }) {
        SCOPED_TRACE(folder);
        Parser_fixture fixture(folder);
        const std::vector<Na::Language_string> strings = fixture.language->strings;
        for (const Na::Language_string& string : strings) {
            // Cut short a rule fails with the parser's own error, or parses.
            for (std::size_t n = 0; n < string.rule.size(); ++n) {
                // Only the parser's runtime_error is swallowed; an exception of another kind ends
                // the test as a failure.
                try {
                    fixture.parse(string.rule.substr(0, n));
                } catch (const std::runtime_error&) { }
            }
            // The whole rule comes last, on the fixture that has just been through its prefixes,
            // so leftovers of a failed parse would show here.
            EXPECT_NO_THROW(fixture.parse(string.rule)) << string.rule;
        }
    }
}

TEST(Template_parser, every_prefix_of_the_english_documents_reads_and_parses_or_fails_cleanly)
{
    for (const char* folder : { "plenar", "campus" }) {
        SCOPED_TRACE(folder);
        const std::string text = Na::builtin_language_text(folder, "en");
        // The style is the one the full document names, since a cut document may not reach its
        // style id.
        const auto style = Na::select_builtin_style(Na::parse_language(text)->style_id);
        Na::Recognition_data::Evaluator_list evaluators;
        // An empty registry is enough, because the strings are parsed and no text is generated.
        Na::Recognition_data registry(evaluators, {}, {});
        std::size_t parsed = 0;
        std::size_t read = 0;
        for (std::size_t n = 0; n <= text.size(); ++n) {
            std::unique_ptr<Na::Directions_language_resources> language;
            try {
                language = Na::parse_language(text.substr(0, n));
            } catch (const std::exception&) {
                // A document cut short is expected to be refused by the reader; only those it
                // accepts go on to the parser.
                continue;
            }
            ++read;
            Na::Template_parser parser(*style, *language);
            for (const Na::Language_string& string : language->strings) {
                // Not wrapped in a try: once a document reads, its strings have to parse.
                parser.generator_for_string(string.id, registry);
                ++parsed;
            }
        }
        // Only the whole document reads, with or without its last line break.
        EXPECT_EQ(read, 2u);
        // Both accepted documents must hold the full set of strings; a cut one that read with
        // fewer would break the product.
        EXPECT_EQ(parsed, read * Na::parse_language(text)->strings.size());
    }
}

TEST(Generator_cache, colliding_keys_keep_their_own_generators)
{
    // The constant hash makes the keys collide, so the cache has to compare the whole key to tell
    // them apart.
    Na::Generator_cache cache([](const Na::Generator_key&) -> std::uint64_t { return 7; });
    const auto a
        = std::make_shared<Na::Sequence_generator<Na::Allow_empty>>(Na::Sequence_generator<Na::Allow_empty>::Parts {});
    const auto b
        = std::make_shared<Na::Sequence_generator<Na::Allow_empty>>(Na::Sequence_generator<Na::Allow_empty>::Parts {});
    cache.store({ 2, "A", {} }, a);
    cache.store({ 4, "A", "1" }, b);
    EXPECT_EQ(cache.find({ 2, "A", {} }), a);
    EXPECT_EQ(cache.find({ 4, "A", "1" }), b);
    // Same number and name as the second entry but other parameter text: a miss, not the nearest
    // entry.
    EXPECT_EQ(cache.find({ 4, "A", "2" }), nullptr);
    // Storing under an existing key replaces the generator, so the size stays 2.
    cache.store({ 2, "A", {} }, b);
    EXPECT_EQ(cache.find({ 2, "A", {} }), b);
    EXPECT_EQ(cache.size(), 2u);
}

} // namespace Template_parser_test
