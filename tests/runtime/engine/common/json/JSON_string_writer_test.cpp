/*
 * Builds JSON documents through a streaming writer and compares the finished text, or the error
 * code when a call does not fit the place the writer has reached. The writer tracks whether it is
 * at the start, in an object waiting for a name, after a name waiting for a value, in an array, or
 * done, and that state decides which calls are accepted. Refused calls are mixed with accepted
 * ones on the same writer, so the final text also proves that a refusal left nothing behind.
 */
#include "common/json/JSON_exception.h"
#include "common/json/JSON_quoting.h"
#include "common/json/JSON_string_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace JSON_string_writer_test {

namespace Common = Vexa_runtimecore::Common;

// Returns 0 when nothing was thrown, so a call accepted by mistake differs from every expected
// code. A refusal must also carry facility 4 and an empty message.
int code_of(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Common::Exception& error) {
        EXPECT_EQ(error.message(), "");
        EXPECT_EQ(error.facility(), 4);
        return error.code();
    }
    return 0;
}

std::string quoted(const std::string& value)
{
    std::string out;
    Common::append_json_quoted_string(value, out);
    return out;
}

// A line feed takes two characters once quoted, so 300 of them come to 600.
std::string escaped_line_feeds(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "\\n";
    return text;
}

TEST(JSON_string_writer, writes_compact_documents)
{
    Common::JSON_string_writer writer;
    writer.start_object();
    writer.add_member("a", 1);
    writer.add_member("b", "x");
    writer.add_member("c", std::string("y"));
    writer.add_member("d", true);
    // Written as a subtraction because 9223372036854775808 does not fit a signed 64-bit literal,
    // even with a minus in front.
    writer.add_member("e", std::int64_t(-9223372036854775807 - 1));
    // The float is widened to a double before it is written, so its rounding error shows as
    // 0.10000000149011612, while the double 0.1 stays short.
    writer.add_member("f", 0.1f);
    writer.add_member("g", 0.1);
    writer.add_member_null("h");
    writer.add_field_name("i");
    // The array becomes the value of the name "i" just written.
    writer.start_array();
    writer.add_int32(1);
    writer.start_object();
    writer.end_object();
    writer.add_null();
    writer.add_bool(false);
    // The second argument limits the significant digits: with one digit 2.5 lies halfway and comes
    // out as 2.
    writer.add_double(2.5, 1);
    writer.add_double(-0.0);
    writer.add_double(1e21);
    writer.add_string("s");
    writer.add_int64(3000000000);
    writer.end_array();
    writer.end_object();
    EXPECT_EQ(writer.get_json_string(),
        R"({"a":1,"b":"x","c":"y","d":true,"e":-9223372036854775808,"f":0.10000000149011612,)"
        R"("g":0.1,"h":null,"i":[1,{},null,false,2,-0,1e+21,"s",3000000000]})");
}

TEST(JSON_string_writer, writes_no_text_for_nan_or_infinity)
{
    const double infinity = std::numeric_limits<double>::infinity();
    Common::JSON_string_writer writer;
    writer.start_array();
    writer.add_double(std::numeric_limits<double>::quiet_NaN());
    // The digit count makes no difference here; a value without a JSON number becomes null.
    writer.add_double(infinity, 5);
    writer.add_double(-infinity);
    writer.start_object();
    writer.add_member("f", std::numeric_limits<float>::infinity());
    writer.add_member("d", -infinity);
    writer.add_member("n", std::numeric_limits<double>::quiet_NaN());
    writer.end_object();
    writer.end_array();
    EXPECT_EQ(writer.get_json_string(), R"([null,null,null,{"f":null,"d":null,"n":null}])");
}

TEST(JSON_string_writer, refused_calls_write_nothing_and_the_writer_goes_on)
{
    Common::JSON_string_writer writer;
    // Nothing is open yet, and a document cannot begin with a bare number.
    EXPECT_EQ(code_of([&] { writer.add_int32(1); }), 6035);
    EXPECT_EQ(code_of([&] { writer.add_member("a", 1); }), 6035);
    EXPECT_EQ(code_of([&] { writer.end_array(); }), 6035);
    EXPECT_EQ(code_of([&] { writer.get_json_string(); }), 6035);

    // Inside an object a name is due first, so a value is refused with 6036.
    writer.start_object();
    EXPECT_EQ(code_of([&] { writer.add_string("v"); }), 6036);
    EXPECT_EQ(code_of([&] { writer.end_array(); }), 6036);
    EXPECT_EQ(code_of([&] { writer.get_json_string(); }), 6036);
    // Once the name is written its value is due; closing the object or giving another name gets
    // 6038.
    writer.add_field_name("k");
    EXPECT_EQ(code_of([&] { writer.end_object(); }), 6038);
    EXPECT_EQ(code_of([&] { writer.add_field_name("again"); }), 6038);
    EXPECT_EQ(code_of([&] { writer.add_member("m", 2); }), 6038);
    EXPECT_EQ(code_of([&] { writer.get_json_string(); }), 6038);
    // The array takes the place of that value. Names and the wrong closing call are refused with
    // 6037 for as long as it is open.
    writer.start_array();
    EXPECT_EQ(code_of([&] { writer.add_field_name("x"); }), 6037);
    EXPECT_EQ(code_of([&] { writer.end_object(); }), 6037);
    EXPECT_EQ(code_of([&] { writer.add_member("x", 1); }), 6037);
    EXPECT_EQ(code_of([&] { writer.get_json_string(); }), 6037);
    writer.add_int32(1);
    EXPECT_EQ(code_of([&] { writer.add_member_null("x"); }), 6037);
    writer.add_int32(2);
    writer.end_array();
    // Closing the array returns the writer to the object, where a name is due again.
    writer.add_member("n", 3);
    EXPECT_EQ(code_of([&] { writer.add_int32(4); }), 6036);
    writer.end_object();

    // The outermost container is closed, so the document is complete and anything more gets 6033.
    EXPECT_EQ(code_of([&] { writer.start_object(); }), 6033);
    EXPECT_EQ(code_of([&] { writer.add_null(); }), 6033);
    EXPECT_EQ(code_of([&] { writer.add_raw_json("[]"); }), 6033);
    EXPECT_EQ(writer.get_json_string(), R"({"k":[1,2],"n":3})");
    // Asking twice gives the same text: reading the result neither consumes nor changes it.
    EXPECT_EQ(writer.get_json_string(), R"({"k":[1,2],"n":3})");

    writer.reset();
    EXPECT_EQ(code_of([&] { writer.get_json_string(); }), 6035);
    writer.start_array();
    writer.end_array();
    EXPECT_EQ(writer.get_json_string(), "[]");

    std::string buffer = "dropped";
    // The writer takes over the string, but its old content must not show up in the result.
    Common::JSON_string_writer reusing(std::move(buffer));
    reusing.start_array();
    reusing.end_array();
    EXPECT_EQ(reusing.get_json_string(), "[]");
}

TEST(JSON_string_writer, quoting)
{
    struct Case
    {
        std::string value;
        std::string text;
    };
    // A slash is escaped just after "<", so "a/b" stays as it is. Control characters without a
    // short escape get four lowercase hex digits, while 7F and UTF-8 bytes pass unchanged. In the
    // long value 255 letters and the "<" fill the first 256 bytes, which leaves the slash to open
    // the next piece.
    const Case cases[] = {
        { "a</b", R"("a<\/b")" },
        { "a/b", R"("a/b")" },
        { "/", R"("/")" },
        { "<</", R"("<<\/")" },
        { "q\"b\\s", R"("q\"b\\s")" },
        { "\b\t\n\f\r", R"("\b\t\n\f\r")" },
        { std::string("\x00\x01\x0B\x1F", 4), R"("\u0000\u0001\u000b\u001f")" },
        { "\x7F\xC3\xA9 ", "\"\x7F\xC3\xA9 \"" },
        { "", R"("")" },
        // Long values are quoted a piece of 256 bytes at a time: "</" split
        // between two pieces still has its slash escaped.
        { std::string(255, 'a') + "</b" + std::string(300, '\n'), "\"" + std::string(255, 'a') + "<\\/b" + escaped_line_feeds(300) + "\"" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quoted(c.value), c.text) << c.value;
        Common::JSON_string_writer writer;
        writer.start_array();
        writer.add_string(c.value);
        writer.end_array();
        EXPECT_EQ(writer.get_json_string(), "[" + c.text + "]");
    }

    Common::JSON_string_writer writer;
    writer.start_object();
    // Member names are quoted by the same rules as values.
    writer.add_member("</", "x\x01");
    writer.end_object();
    EXPECT_EQ(writer.get_json_string(), R"({"<\/":"x\u0001"})");
}

TEST(JSON_string_writer, raw_json)
{
    Common::JSON_string_writer writer;
    // Raw text may be the whole document, and its outer spaces are kept.
    writer.add_raw_json(" [1, 2] \n");
    EXPECT_EQ(writer.get_json_string(), " [1, 2] \n");

    writer.reset();
    writer.start_array();
    // The writer adds the comma between raw values but copies their text as it stands, comment and
    // tab included.
    writer.add_raw_json("[1, 2]");
    writer.add_raw_json("{\"a\" : /* c */ 1}\t");
    writer.end_array();
    EXPECT_EQ(writer.get_json_string(), "[[1, 2],{\"a\" : /* c */ 1}\t]");

    writer.reset();
    writer.start_object();
    writer.add_field_name("v");
    writer.add_raw_json("{}");
    writer.end_object();
    EXPECT_EQ(writer.get_json_string(), R"({"v":{}})");

    struct Refusal
    {
        std::string text;
        int code;
    };
    // The raw text must be exactly one object or array. Anything after it gives 6034; the other
    // codes are those the parser raises for the same mistakes.
    const Refusal refusals[] = {
        { "[1] x", 6034 },
        { "[1][2]", 6034 },
        { "5", 6004 },
        { "\"s\"", 6004 },
        { "", 6019 },
        { "[1,]", 6002 },
    };
    writer.reset();
    // With the array open a value is welcome, so each refusal comes from the raw text alone.
    writer.start_array();
    for (const Refusal& r : refusals) {
        try {
            writer.add_raw_json(r.text);
            ADD_FAILURE() << r.text;
        } catch (const Common::Exception& error) {
            EXPECT_EQ(error.code(), r.code) << r.text;
        }
    }
    // After six refusals the result is still "[1]", so not even a comma was left behind.
    writer.add_int32(1);
    writer.end_array();
    EXPECT_EQ(writer.get_json_string(), "[1]");
}

} // namespace JSON_string_writer_test
