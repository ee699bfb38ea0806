/*
 * Covers what the symbol classes have in common: choosing a class from the JSON type, skipping
 * what is not understood, colours, ids, caches and the nesting limit. The reader looks ahead for
 * the type member and then reads the object from its start, so members may come in any order. When
 * it finds no usable type it answers null and leaves the parser at the object, and the caller can
 * still go through it. Errors inside a recognised symbol are thrown instead.
 */
#include "cim_rasterizer/model/Symbol.h"
#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_parser.h"
#include "map_renderer/symbols/Simple_fill_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"
#include "map_renderer/symbols/string_hash.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace symbol_json_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_token;

std::shared_ptr<Mr::Symbol> read(const std::string& text)
{
    JSON_parser parser(text);
    return Mr::read_symbol(parser);
}

// The symbol itself is dropped; only a refusal matters here. Exceptions of other classes are not
// caught and fail the test.
std::string message_of(const std::string& text)
{
    try {
        read(text);
    } catch (const Invalid_argument_exception& error) {
        return error.message();
    }
    return "no error";
}

TEST(Symbol_json_test, read_symbol_finds_the_type_after_other_members)
{
    // The colour stands before the type, so it has to survive the search for the type and be read
    // afterwards.
    const auto symbol = read(R"({"color":[1,2,3,4],"type":"vexaSLS","width":2})");
    const auto line = std::dynamic_pointer_cast<Mr::Simple_line_symbol>(symbol);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->color(), Mr::Color(1, 2, 3, 4));
    EXPECT_EQ(line->width(), 2.0f);
    EXPECT_EQ(line->type(), 513);
}

TEST(Symbol_json_test, read_symbol_answers_empty_and_leaves_the_parser_at_the_object)
{
    // Four ways to have no usable type: missing, null, unknown and not a text. In the third, a
    // valid type sits deeper inside another member and must not be taken for the object's own.
    for (const char* text : {
             R"({"color":[1,2,3,4],"width":2})",
             R"({"type":null,"width":2})",
             R"({"width":{"a":[1,{"type":"vexaSLS"}]},"type":"vexaNone"})",
             R"({"type":7})",
         }) {
        JSON_parser parser(text);
        EXPECT_EQ(Mr::read_symbol(parser), nullptr) << text;
        // The search must not use up any tokens: the parser is still at the opening brace, and its
        // next step gives the first field name.
        EXPECT_EQ(parser.current_token(), JSON_token::start_object) << text;
        EXPECT_EQ(parser.next_token(), JSON_token::field_name) << text;
    }
    EXPECT_EQ(read("[1,2]"), nullptr);
    // A member value that is not an object.
    JSON_parser parser(R"({"outline":12})");
    // The three steps reach the opening brace, the field name and the number 12, so the reader is
    // called at a value inside an object.
    parser.next_token();
    parser.next_token();
    parser.next_token();
    EXPECT_EQ(Mr::read_symbol(parser), nullptr);
}

TEST(Symbol_json_test, type_codes_from_type_texts_and_codes)
{
    struct Case
    {
        int code;
        int made;
    };
    // Text symbols are made as texture font symbols.
    const Case cases[] = { { 258, 258 }, { 513, 513 }, { 1025, 1025 }, { 259, 259 }, { 260, 261 }, { 261, 261 },
        { 1026, 1026 }, { 8448, 8448 }, { 0, 0 }, { 514, 0 } };
    for (const Case& c : cases) {
        const auto symbol = Mr::create_symbol(c.code);
        // Null is counted as 0, so a case ending in 0 means that no symbol is made for that code.
        EXPECT_EQ(symbol ? symbol->type() : 0, c.made) << c.code;
    }
    EXPECT_EQ(read(R"({"type":"vexaSMS"})")->type(), 258);
    EXPECT_EQ(read(R"({"type":"vexaSFS"})")->type(), 1025);
    EXPECT_EQ(read(R"({"type":"vexaPMS"})")->type(), 259);
    EXPECT_EQ(read(R"({"type":"vexaPFS"})")->type(), 1026);
    EXPECT_EQ(read(R"({"type":"vexaTS"})")->type(), 261);
}

TEST(Symbol_json_test, unknown_members_are_skipped_whole)
{
    // The skipped members hide a bad style and a width of 9 at several depths. If the skipping
    // stopped too early, the reader would either throw or end up with a wrong width.
    const auto line = read(
        R"({"type":"vexaSLS","extra":{"style":"bad","deep":[[{"width":9}],[]]},"list":[1,[2,{"color":0}]],"width":4})");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::static_pointer_cast<Mr::Simple_line_symbol>(line)->width(), 4.0f);
    EXPECT_EQ(std::static_pointer_cast<Mr::Simple_line_symbol>(line)->style(), Mr::Simple_line_symbol::solid);
}

TEST(Symbol_json_test, colours_not_starting_with_an_integer_take_the_readers_default)
{
    struct Case
    {
        const char* type;
        const char* color;
        Mr::Color expected;
    };
    // Components are cut to a byte, so 266 becomes 10 and -1 becomes 255. Only the first element
    // decides whether the array counts as a colour, and elements past the fourth are ignored. The
    // fallback is black for lines and fills and white for markers, which is not the red a line or
    // marker has when the member is absent.
    const Case cases[] = {
        { "vexaSLS", "[10,20,30,40]", Mr::Color(10, 20, 30, 40) },
        { "vexaSLS", "[266,-1,30,40]", Mr::Color(10, 255, 30, 40) },
        { "vexaSLS", "[\"red\",{\"a\":[1]},[2],3]", Mr::opaque_black },
        { "vexaSFS", "[1.5,2,3,4]", Mr::opaque_black },
        { "vexaSMS", "[null,2,3,4]", Mr::opaque_white },
        { "vexaSMS", "[]", Mr::opaque_white },
        { "vexaSMS", "[1,2,3,4,5,[6]]", Mr::Color(1, 2, 3, 4) },
    };
    for (const Case& c : cases) {
        // The style follows the colour on purpose: it is only read properly if the whole array,
        // nested values included, has been consumed. A null style is accepted.
        const auto symbol
            = read(std::string("{\"type\":\"") + c.type + "\",\"color\":" + c.color + ",\"style\":" + "null}");
        ASSERT_NE(symbol, nullptr) << c.color;
        EXPECT_EQ(symbol->color(), c.expected) << c.type << " " << c.color;
    }
}

TEST(Symbol_json_test, readers_need_an_object)
{
    Mr::Simple_line_symbol line;
    try {
        line.from_json_text("[1]");
        FAIL();
    } catch (const Invalid_argument_exception& error) {
        EXPECT_EQ(error.message(), "Invalid JSON. Current token is not a start object");
        EXPECT_EQ(error.code(), 3);
    }
}

TEST(Symbol_json_test, ids_are_consecutive_and_copies_keep_them)
{
    const Mr::Simple_line_symbol first;
    const Mr::Simple_fill_symbol second;
    const Mr::Simple_marker_symbol third;
    // Holds only while no other symbol is constructed between these three, so don't insert one.
    EXPECT_EQ(second.id(), first.id() + 1);
    EXPECT_EQ(third.id(), second.id() + 1);
    const Mr::Simple_line_symbol copy(first);
    // Copying and cloning take over the id without drawing a new one, yet the clone's colour is
    // its own.
    EXPECT_EQ(copy.id(), first.id());
    auto clone = third.clone();
    EXPECT_EQ(clone->id(), third.id());
    clone->set_color(Mr::Color(1, 2, 3, 4));
    EXPECT_EQ(third.color(), Mr::opaque_red);
}

TEST(Symbol_json_test, set_color_drops_the_caches_only_for_another_colour)
{
    Mr::Simple_fill_symbol fill;
    fill.set_color(Mr::Color(1, 2, 3, 255));
    const auto drawn = fill.rasterizer_symbol(0);
    const auto hit = fill.rasterizer_symbol(1);
    // Setting an equal colour must keep both forms, down to the same object for index 0.
    fill.set_color(Mr::Color(1, 2, 3, 255));
    EXPECT_TRUE(fill.has_rasterizer_symbol(0));
    EXPECT_TRUE(fill.has_rasterizer_symbol(1));
    EXPECT_EQ(fill.rasterizer_symbol(0), drawn);
    // Blue goes from 3 to 4, and that single step is enough to drop both forms.
    fill.set_color(Mr::Color(1, 2, 4, 255));
    EXPECT_FALSE(fill.has_rasterizer_symbol(0));
    EXPECT_FALSE(fill.has_rasterizer_symbol(1));
    // Both forms are built again so that invalidate has something to drop.
    fill.rasterizer_symbol(0);
    fill.rasterizer_symbol(1);
    fill.invalidate();
    EXPECT_FALSE(fill.has_rasterizer_symbol(0));
    EXPECT_FALSE(fill.has_rasterizer_symbol(1));
    // Only the indices 0 and 1 exist.
    EXPECT_THROW(fill.rasterizer_symbol(2), Invalid_argument_exception);
}

TEST(Symbol_json_test, string_hash_is_fnv1a)
{
    // With no bytes to mix in, FNV-1a returns its 32-bit offset basis.
    EXPECT_EQ(Mr::string_hash(""), 2166136261u);
    EXPECT_EQ(Mr::string_hash("a"), 0xe40c292cu);
    EXPECT_EQ(Mr::string_hash("foobar"), 0xbf9cf968u);
}

// A service may nest outlines without end: past 64 symbols deep the reader
// refuses with the fill's own outline text, and the native stack stays small.
TEST(Symbol_json_test, deeply_nested_outlines_are_refused)
{
    // Builds the given number of fills, each the outline of the one before, with a line innermost.
    // A depth of 63 therefore makes 64 symbols, the most that is accepted, and 64 makes 65.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += R"({"type":"vexaSFS","outline":)";
        text += R"({"type":"vexaSLS"})";
        text.append(depth, '}');
        return text;
    };
    EXPECT_NE(read(nested(63)), nullptr);
    EXPECT_EQ(message_of(nested(64)), "Invalid JSON. simapleFillSymbol failed to create outline symbol");
    // Far beyond the limit, the refusal must come from the depth count before the recursion can
    // use up the stack.
    EXPECT_EQ(message_of(nested(100000)), "Invalid JSON. simapleFillSymbol failed to create outline symbol");
    // The depth is counted afresh after a refusal.
    EXPECT_NE(read(nested(63)), nullptr);
}


} // namespace symbol_json_test
