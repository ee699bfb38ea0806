/*
 * Checks the iterator that walks a JSON tree against the parser that walks JSON text. Both are
 * driven through the same iterator interface, so one helper can drain either into a string and the
 * strings can be compared. The remaining tests step the tree iterator by hand to cover skipping,
 * mismatched accessors and an unsuitable root. An iterator starts before its first token, so
 * next_token has to be called before a value is read, and each tree stays in scope as long as its
 * walker.
 */
#include "geometry/formats/json/JSON_document_sequential.h"

#include "common/errors/Exception.h"
#include "common/json/JSON_array.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_string.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace JSON_document_sequential_test {

using Vexa_runtimecore::Common::Exception;
using Vexa_runtimecore::Common::JSON_iterator;
using Vexa_runtimecore::Common::JSON_object;
using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_string;
using Vexa_runtimecore::Common::JSON_token;
using Vexa_runtimecore::Geometry::JSON_document_sequential;

// Every token with the value it carries, as text.
std::string walk(JSON_iterator& iterator)
{
    std::string tokens;
    for (JSON_token token = iterator.next_token(); token != JSON_token::none; token = iterator.next_token()) {
        // The enum's number records the token kind, so the same value delivered as another kind of
        // number still shows as a difference.
        tokens += std::to_string(int(token));
        // Only the accessor that fits the token may be called, since the others throw. Brackets
        // and null carry no value and add just their number.
        switch (token) {
        case JSON_token::field_name:
        case JSON_token::value_string:
            tokens += "'" + iterator.current_string() + "'";
            break;
        case JSON_token::value_double:
            tokens += "=" + std::to_string(iterator.current_double());
            break;
        case JSON_token::value_int32:
            tokens += "=" + std::to_string(iterator.current_int32());
            break;
        case JSON_token::value_int64:
            tokens += "=" + std::to_string(iterator.current_int64());
            break;
        case JSON_token::value_true:
        case JSON_token::value_false:
            tokens += iterator.current_bool() ? "=t" : "=f";
            break;
        default:
            break;
        }
        tokens += " ";
    }
    return tokens;
}

// Gives 0 when the call throws nothing. An exception of a type not derived from Exception passes
// through and fails the test.
int code_of(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Exception& e) {
        return e.code();
    }
    return 0;
}

// The first sample holds each scalar kind and nested containers, empty ones included. Its
// -2147483649 lies one below the smallest 32-bit integer, so it needs the 64-bit token.
TEST(JSON_document_sequential, gives_the_token_stream_the_parser_gives_for_the_same_text)
{
    // One member per object: the tree keeps members in its map's order.
    for (const std::string text : { R"({"a":[1,-2147483649,2.5,"s",null,true,false,[],{},[[{"b":{}}]]]})",
             R"({"rings":[[[0,0],[1,0],[1,1]]]})", R"([{"x":[]},[],{}])", "{}", "[]" }) {
        JSON_parser tree_text(text);
        // The parser has to stand on the opening bracket before read_object or read_array is
        // called. Building the tree uses this parser up, so the comparison below starts a second
        // one on the same text.
        tree_text.next_token();
        std::shared_ptr<const Vexa_runtimecore::Common::JSON_value> tree;
        if (text[0] == '{')
            tree = tree_text.read_object();
        else
            tree = tree_text.read_array();
        JSON_document_sequential walker(*tree);
        JSON_parser parser(text);
        EXPECT_EQ(walk(walker), walk(parser)) << text;
        // The end is stable: asking again after the last token still gives none.
        EXPECT_EQ(walker.next_token(), JSON_token::none);
    }
}

// A skip from the outer "[" has to land on its own "]", not on one of the brackets nested in it,
// so the next token is the root's closing brace.
TEST(JSON_document_sequential, skips_a_container_whole_and_goes_on_after_it)
{
    const JSON_object tree(R"({"a":[1,[2,{"b":3}]]})");
    JSON_document_sequential walker(tree);
    // Steps onto the root's opening brace.
    walker.next_token();
    EXPECT_EQ(walker.next_token(), JSON_token::field_name);
    EXPECT_EQ(walker.skip_children(), JSON_token::field_name); // nothing to skip at a name
    EXPECT_EQ(walker.next_token(), JSON_token::start_array);
    EXPECT_EQ(walker.skip_children(), JSON_token::end_array);
    EXPECT_EQ(walker.next_token(), JSON_token::end_object);
    EXPECT_EQ(walker.next_token(), JSON_token::none);
}

TEST(JSON_document_sequential, refuses_accessors_at_tokens_they_do_not_serve)
{
    const JSON_object tree(R"({"s":"12.5","i":5000000000,"d":1.5})");
    JSON_document_sequential walker(tree);
    EXPECT_EQ(code_of([&] { walker.current_string(); }), 6001); // before the first token
    walker.next_token();
    EXPECT_EQ(code_of([&] { walker.current_double(); }), 6001);
    // The members are told apart by name because the tree does not promise the order of the text.
    // current_string serves field names as well as string values.
    while (walker.next_token() != JSON_token::end_object) {
        const std::string name = walker.current_string();
        walker.next_token();
        if (name == "s") {
            // "12.5" looks like a number, but a string is not converted.
            EXPECT_EQ(code_of([&] { walker.current_double(); }), 6001); // no numbers in strings
            EXPECT_EQ(code_of([&] { walker.current_bool(); }), 6001);
        } else if (name == "i") {
            // 5000000000 is above 2147483647, so the 32-bit accessor refuses it instead of cutting
            // it down.
            EXPECT_EQ(code_of([&] { walker.current_int32(); }), 6001);
            EXPECT_EQ(walker.current_int64(), 5000000000);
        } else {
            // 1.5 is refused as an integer, not truncated to 1.
            EXPECT_EQ(code_of([&] { walker.current_int64(); }), 6001);
            EXPECT_EQ(code_of([&] { walker.current_string(); }), 6001);
        }
    }
}

// Constructing the walker on a string value succeeds; the refusal comes with the first next_token,
// under a code different from that of a wrong accessor.
TEST(JSON_document_sequential, needs_an_object_or_an_array_at_the_root)
{
    const JSON_string text("x");
    JSON_document_sequential walker(text);
    EXPECT_EQ(code_of([&] { walker.next_token(); }), 6004);
}

} // namespace JSON_document_sequential_test
