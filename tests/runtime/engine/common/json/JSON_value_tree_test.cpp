/*
 * Builds JSON value trees from text or from a parser and checks typed reads, iteration, written
 * text and error codes. Text passes through JSON_parser into JSON_object or JSON_array, and
 * to_string turns the tree back into compact JSON that can be parsed again. Expected failures run
 * as lambdas inside code_of, which turns the thrown exception into a number to compare. Objects
 * keep their members in hash order, so checks on several members sort them or look them up by
 * name.
 */
#include "common/json/JSON_array.h"
#include "common/json/JSON_array_iterator.h"
#include "common/json/JSON_bool.h"
#include "common/json/JSON_exception.h"
#include "common/json/JSON_null.h"
#include "common/json/JSON_number.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_string.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace JSON_value_tree_test {

namespace Common = Vexa_runtimecore::Common;
using Common::JSON_token;

// Runs f and gives the code of the library exception it throws, or 0 if it returns normally, so a
// missing failure shows up as 0. Exceptions of other types pass through to the caller.
int code_of(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Common::Exception& error) {
        return error.code();
    }
    return 0;
}

// A tree in a form that compares regardless of the member order of the hash
// map: objects become sorted maps written as {k=v;...}.
std::string canonical(const Common::JSON_value& value)
{
    // Containers recurse, other values end in the default branch. {"b":[1],"a":true} becomes
    // {a=T:true;b=[N:1;];}, with T and N standing for the type numbers. The recursion follows the
    // nesting, so use this on shallow trees only.
    switch (value.get_type()) {
    case Common::value_object: {
        std::map<std::string, std::string> sorted;
        const Common::JSON_children& members = static_cast<const Common::JSON_object&>(value).children();
        for (std::size_t i = 0; i < members.size(); ++i)
            sorted[std::string(members.key(i))] = canonical(*members.value(i));
        std::string text = "{";
        for (const auto& [name, member] : sorted)
            text += name + "=" + member + ";";
        return text + "}";
    }
    case Common::value_array: {
        std::string text = "[";
        const auto& array = static_cast<const Common::JSON_array&>(value);
        for (std::size_t i = 0; i < array.size(); ++i)
            text += canonical(*array.get_value(i)) + ";";
        return text + "]";
    }
    default:
        // The type number keeps apart values that print alike but differ in type, such as an int32
        // and an int64.
        return std::to_string(value.get_type()) + ":" + value.to_string();
    }
}

TEST(JSON_value_tree, builds_from_a_reader_and_writes_back_compactly)
{
    // The constructor takes a parser that has not been advanced yet, moves to the "[" itself and
    // stops on the matching "]", so the trailing "rest" causes no error.
    Common::JSON_parser parser(R"( [1, "a" , true,null] rest)");
    const Common::JSON_array array(parser);
    EXPECT_EQ(parser.current_token(), JSON_token::end_array);
    EXPECT_EQ(array.to_string(), R"([1,"a",true,null])");

    Common::JSON_parser again(R"( [1, "a", true, null, -2.5, 3000000000, {"k" : [ ]}, NaN, 0.1] rest)");
    // Unlike the constructor above, read_array expects the parser to stand on the start token
    // already.
    again.next_token();
    const std::shared_ptr<Common::JSON_array> all = again.read_array();
    EXPECT_EQ(all->to_string(), R"([1,"a",true,null,-2.5,3000000000,{"k":[]},null,0.1])");
    EXPECT_EQ(again.current_token(), JSON_token::end_array);
    EXPECT_EQ(all->get_value(0)->get_type(), Common::value_int32);
    // 3000000000 is above the int32 maximum of 2147483647, so it is stored as int64.
    EXPECT_EQ(all->get_value(5)->get_type(), Common::value_int64);
    EXPECT_EQ(all->get_value(4)->get_type(), Common::value_double);
    EXPECT_EQ(all->get_value(3)->get_type(), Common::value_null);
    // The array has nine elements, so 9 is the first index past the end.
    EXPECT_EQ(code_of([&] { all->get_value(9); }), 6032);
    EXPECT_EQ(code_of([&] { Common::JSON_array().get_value(0); }), 6032);
}

TEST(JSON_value_tree, text_round_trip_compares_trees)
{
    const std::string text = R"({"a":{"b":[1,{"c":"\u00e9\n"},[]],"d":null},"e":-0,"f":1e300,"g":"<\/x>",)"
                             R"("h":false,"i":9223372036854775807})";
    const Common::JSON_object tree(text);
    const std::string written = tree.to_string();
    EXPECT_EQ(written.find(' '), std::string::npos);
    const Common::JSON_object reread(written);
    // Equal trees may hold their members in different orders, so comparing the written texts
    // directly could fail.
    EXPECT_EQ(canonical(reread), canonical(tree));
    EXPECT_EQ(tree.get_object("a")->get_array("b")->size(), 3u);
    EXPECT_EQ(tree.get_object("a")->get_array("b")->get_value(1)->to_string(), "{\"c\":\"\xC3\xA9\\n\"}");
}

TEST(JSON_value_tree, last_duplicate_member_wins)
{
    // The second "a" replaces the number 1 with an object, leaving two members. Had the first
    // stayed, get_object would fail with 6022.
    const Common::JSON_object tree(R"({"a":1,"b":2,"a":{"x":true}})");
    EXPECT_EQ(tree.size(), 2u);
    EXPECT_TRUE(tree.get_object("a")->get_bool("x"));
}

TEST(JSON_value_tree, typed_getters)
{
    const Common::JSON_object tree(R"({"null":null,"num":7,"big":3000000000,"dbl":2.5,"s42":"42","nan":"NaN",)"
                                   R"("s15x":"1.5x","empty":"","obj":{"k":1},"arr":[1],"t":true,"str":"text"})");
    // A null member reads as an empty container instead of failing with 6022 or 6023.
    EXPECT_EQ(tree.get_object("null")->size(), 0u);
    EXPECT_EQ(tree.get_array("null")->size(), 0u);
    EXPECT_EQ(tree.get_object("obj")->get_int32("k"), 1);
    EXPECT_EQ(tree.get_array("arr")->size(), 1u);
    EXPECT_EQ(tree.get_string("str"), "text");
    EXPECT_TRUE(tree.get_bool("t"));
    EXPECT_EQ(tree.get_int32("num"), 7);
    EXPECT_EQ(tree.get_int32("s42"), 42);
    EXPECT_EQ(tree.get_int64("big"), 3000000000);
    EXPECT_EQ(tree.get_int64("num"), 7);
    EXPECT_EQ(tree.get_int64("s42"), 42);
    EXPECT_EQ(tree.get_double("big"), 3000000000.0);
    EXPECT_EQ(tree.get_double("dbl"), 2.5);
    EXPECT_EQ(tree.get_double("s42"), 42.0);
    EXPECT_TRUE(std::isnan(tree.get_double("null")));
    EXPECT_TRUE(std::isnan(tree.get_double("nan")));
    // The tree reads an empty string as 0 (the reader's accessors refuse it).
    EXPECT_EQ(tree.get_double("empty"), 0.0);
    EXPECT_EQ(tree.get_int32("empty"), 0);
    EXPECT_EQ(tree.get_int64("empty"), 0);

    struct Refusal
    {
        std::function<void()> call;
        int code;
    };
    // A missing name gives 6031 from get_value and the typed getters alike, while a wrong type has
    // its own code for each target type, 6022 to 6028. For numbers the stored type decides, not
    // the value: an int64 holding 5 is refused as int32 although 5 would fit.
    const Refusal refusals[] = {
        { [&] { tree.get_value("missing"); }, 6031 },
        { [&] { tree.get_object("missing"); }, 6031 },
        { [&] { tree.get_double("missing"); }, 6031 },
        { [&] { tree.get_object("num"); }, 6022 },
        { [&] { tree.get_array("obj"); }, 6023 },
        { [&] { tree.get_int32("big"); }, 6024 },
        { [&] { tree.get_int32("dbl"); }, 6024 },
        { [&] { tree.get_int32("s15x"); }, 6024 },
        { [&] { tree.get_int32("null"); }, 6024 },
        { [&] { tree.get_int64("dbl"); }, 6025 },
        { [&] { tree.get_int64("t"); }, 6025 },
        { [&] { tree.get_double("s15x"); }, 6026 },
        { [&] { tree.get_double("arr"); }, 6026 },
        { [&] { tree.get_string("num"); }, 6027 },
        { [&] { tree.get_bool("null"); }, 6028 },
        { [] { Common::JSON_number(std::int64_t(5)).get_int32(); }, 6024 },
        { [] { Common::JSON_number(1.5).get_int64(); }, 6025 },
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(code_of(r.call), r.code);
    // Widening is allowed. 2^40 is below 2^53, so the double holds it exactly.
    EXPECT_EQ(Common::JSON_number(std::int32_t(-5)).get_int64(), -5);
    EXPECT_EQ(Common::JSON_number(std::int64_t(1) << 40).get_double(), 1099511627776.0);
}

TEST(JSON_value_tree, building_needs_the_matching_start_token)
{
    EXPECT_EQ(code_of([] { Common::JSON_object("[1]"); }), 6020);
    EXPECT_EQ(code_of([] { Common::JSON_object(std::string("5")); }), 6004);
    Common::JSON_parser array_text("[1]");
    // The braces matter: with parentheses this statement would declare a new variable named
    // array_text instead of building an object from the parser.
    EXPECT_EQ(code_of([&] { Common::JSON_object { array_text }; }), 6020);
    Common::JSON_parser object_text("{}");
    EXPECT_EQ(code_of([&] { Common::JSON_array { object_text }; }), 6021);
    Common::JSON_parser on_value("[1]");
    // Two steps pass the "[" and land on the number 1, which starts neither kind of container.
    on_value.next_token();
    on_value.next_token();
    EXPECT_EQ(code_of([&] { on_value.read_object(); }), 6001);
    EXPECT_EQ(code_of([&] { on_value.read_array(); }), 6001);
    // Reader failures pass through unchanged.
    try {
        Common::JSON_object(R"({"a":[1,2 3]})");
        ADD_FAILURE();
    } catch (const Common::JSON_parser_invalid_end_of_element_exception& error) {
        // The message gives the offending character and its zero-based offset: the 3 stands at
        // index 10, after the blank at 9.
        EXPECT_EQ(error.message(), "3 : 10");
    }
}

TEST(JSON_value_tree, iterators)
{
    const Common::JSON_object empty("{}");
    // A new iterator stands before the first member, so reading gives 6029. Once next has returned
    // false, reading gives 6030 and next keeps returning false.
    Common::JSON_object_iterator over_empty(empty);
    EXPECT_EQ(code_of([&] { over_empty.current(); }), 6029);
    EXPECT_EQ(code_of([&] { over_empty.current_key(); }), 6029);
    EXPECT_FALSE(over_empty.next());
    EXPECT_EQ(code_of([&] { over_empty.current(); }), 6030);
    EXPECT_FALSE(over_empty.next());

    const Common::JSON_object object(R"({"a":1,"b":2,"c":3})");
    std::map<std::string, int> seen;
    Common::JSON_object_iterator members(object);
    while (members.next())
        seen[members.current_key()] = static_cast<Common::JSON_number&>(*members.current()).get_int32();
    EXPECT_EQ(seen, (std::map<std::string, int> { { "a", 1 }, { "b", 2 }, { "c", 3 } }));
    EXPECT_EQ(code_of([&] { members.current_key(); }), 6030);

    // Passing true places the iterator on the first member at once, without a call to next.
    Common::JSON_object_iterator started(object, true);
    EXPECT_EQ(started.current_key(), std::string(object.children().key(0)));

    Common::JSON_parser parser("[10,20]");
    parser.next_token();
    const auto array = parser.read_array();
    Common::JSON_array_iterator elements(*array);
    EXPECT_EQ(code_of([&] { elements.current(); }), 6029);
    ASSERT_TRUE(elements.next());
    EXPECT_EQ(elements.current()->to_string(), "10");
    ASSERT_TRUE(elements.next());
    EXPECT_EQ(elements.current()->to_string(), "20");
    EXPECT_FALSE(elements.next());
    EXPECT_EQ(code_of([&] { elements.current(); }), 6030);
    Common::JSON_array_iterator started_elements(*array, true);
    EXPECT_EQ(started_elements.current()->to_string(), "10");
}

TEST(JSON_value_tree, non_finite_numbers_are_written_as_null)
{
    Common::JSON_array array;
    array.append(std::make_shared<Common::JSON_number>(std::numeric_limits<double>::infinity()));
    array.append(std::make_shared<Common::JSON_number>(-std::numeric_limits<double>::infinity()));
    array.append(std::make_shared<Common::JSON_number>(std::numeric_limits<double>::quiet_NaN()));
    array.append(std::make_shared<Common::JSON_string>(std::string("\x01", 1)));
    EXPECT_EQ(array.to_string(), R"([null,null,null,"\u0001"])");
}

TEST(JSON_value_tree, deep_documents_are_read_built_written_and_destroyed_without_recursion)
{
    const std::size_t depth = 100000;
    std::string text;
    // Each unit is 6 characters and opens two containers, so the full text nests 200000 levels.
    // The cut at the end relies on that length: depth / 2 * 6 is 300000, just after a "[", so the
    // "x" stands where a value is expected.
    for (std::size_t i = 0; i < depth; ++i)
        text += "{\"a\":[";
    for (std::size_t i = 0; i < depth; ++i)
        text += "]}";
    {
        const Common::JSON_object tree(text);
        // Each object has a single member, so hash order cannot change the text and an exact
        // comparison works.
        EXPECT_EQ(tree.to_string(), text);
    }
    // A partly built tree is released without recursion too.
    EXPECT_EQ(code_of([&] { Common::JSON_object(text.substr(0, depth / 2 * 6) + "x"); }), 6002);
}

} // namespace JSON_value_tree_test
