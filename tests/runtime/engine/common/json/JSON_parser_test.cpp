/*
 * Feeds small JSON texts to a pull parser and checks the tokens, decoded values, error codes and
 * offsets that come back. Table tests flatten a whole parse into one string with read_all, so a
 * case fixes both the order of tokens and the point where an error cuts them off. Value tests use
 * on_first_value to stop on the first element of an array and then call an accessor. The remaining
 * tests step one parser by hand, because saved states, skipping and replaced texts depend on where
 * the reader stands when they are called.
 */
#include "common/json/JSON_exception.h"
#include "common/json/JSON_parser.h"
#include "common/text/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <random>
#include <string>

namespace JSON_parser_test {

namespace Common = Vexa_runtimecore::Common;
using Common::JSON_token;

// Text tokens are shown raw, with their quotes and undecoded escapes, and the prefix keeps apart
// numbers that differ in type alone: 5 as int32 gives "i32:5", as int64 "i64:5". The "?" is
// reached for a value outside the listed enumerators.
std::string token_name(const Common::JSON_parser& parser)
{
    switch (parser.current_token()) {
    case JSON_token::none:
        return "none";
    case JSON_token::start_object:
        return "{";
    case JSON_token::start_array:
        return "[";
    case JSON_token::end_object:
        return "}";
    case JSON_token::end_array:
        return "]";
    case JSON_token::field_name:
        return "name:" + parser.current_token_text();
    case JSON_token::value_string:
        return "str:" + parser.current_token_text();
    case JSON_token::value_double:
        return "dbl:" + parser.current_token_text();
    case JSON_token::value_int32:
        return "i32:" + parser.current_token_text();
    case JSON_token::value_int64:
        return "i64:" + parser.current_token_text();
    case JSON_token::value_null:
        return "null";
    case JSON_token::value_true:
        return "true";
    case JSON_token::value_false:
        return "false";
    }
    return "?";
}

// The tokens of the text, ending in "none" (asked twice), or in the code and
// message of the exception raised.
std::string read_all(const std::string& text)
{
    Common::JSON_parser parser(text);
    // Declared outside the try, so the tokens read before an error still stand in front of it in
    // the result.
    std::string tokens;
    try {
        while (parser.next_token() != JSON_token::none)
            tokens += token_name(parser) + " ";
        // The second call after the end must give none again; a parser that started over or raised
        // here would change the result.
        return tokens + (parser.next_token() == JSON_token::none ? "none" : "more after none");
    } catch (const Common::JSON_exception& error) {
        // Codes are compared as bare numbers, so the facility is checked first to keep an equal
        // code of another facility from passing.
        if (error.facility() != 4)
            return tokens + "wrong facility";
        // For "[1,]" this yields "!6002 ] : 3" after the tokens: the code, then the parser's
        // message with the offending text and its byte offset, counted from 0.
        return tokens + "!" + std::to_string(error.code()) + " " + error.message();
    }
}

// Returns 0 when nothing was thrown, so a call that should be refused but succeeds shows up as 0
// against the expected code. Exceptions of another type pass through and fail the test. The
// message must be empty, which holds for the refusals tested with this helper but not for syntax
// errors.
template <typename F>
int code_of(F&& f)
{
    try {
        f();
    } catch (const Common::Exception& error) {
        EXPECT_EQ(error.message(), "");
        return error.code();
    }
    return 0;
}

// A reader standing on the first value token inside "[...]".
Common::JSON_parser on_first_value(const std::string& array_text)
{
    Common::JSON_parser parser(array_text);
    // The first call reads the opening bracket, the second the element after it. For a nested
    // container such as "[[]]" the parser ends up on the inner start_array.
    parser.next_token();
    parser.next_token();
    return parser;
}

// An integer takes the narrowest type that holds it: 2147483647 is int32, 2147483648 is int64, and
// 9223372036854775808, one past the int64 range, becomes a double with its digits kept in the
// token text. A fraction or an exponent makes a double even of a whole number, as with 1e5, while
// -0 stays an int32.
TEST(JSON_parser, tokens_and_errors)
{
    struct Case
    {
        std::string text;
        std::string result;
    };
    // The offset in an error depends on its kind. A wrong character is reported where it stands:
    // in "[1.]" the bracket at 3 arrives where a digit is due. A token cut off by the end of the
    // text is reported from its start: "[12" gives "12 : 1", and "[null" fails too although the
    // word is complete. In "[01]" the 0 is a whole number, so the 1 at offset 2 fails for want of
    // a comma. Text after the close of the outermost container is not read, hence the accepted
    // "trailing } garbage".
    const Case cases[] = {
        { "[1,2]", "[ i32:1 i32:2 ] none" },
        { "{\"a\":{},\"b\":[true,false,null]}", "{ name:\"a\" { } name:\"b\" [ true false null ] } none" },
        { "\x0B\x0C\t\r\n [\"a\x01\tb\"]", "[ str:\"a\x01\tb\" ] none" },
        // what may open a document
        { "5", "!6004 5 : 0" }, { "\"a\"", "!6004 \" : 0" }, { "\xEF\xBB\xBF[1]", "!6004 \xEF : 0" },
        { "", "!6019  : 0" }, { "  ", "!6019  : 2" },
        // comments before and inside
        { " /* c */ // line\n [1]", "[ i32:1 ] none" }, { "[1,/* in * / */2 // x\n]", "[ i32:1 i32:2 ] none" },
        { "[1 /x 2]", "[ i32:1 !6010 /x : 3" }, { "[1 /", "[ i32:1 !6019 / : 3" },
        { "[1 /* never closed", "[ i32:1 !6019 /* never closed : 3" },
        { "[1 // no line end", "[ i32:1 !6019 // no line end : 3" },
        // structure
        { "[1,]", "[ i32:1 !6002 ] : 3" }, { "{\"a\":1,}", "{ name:\"a\" i32:1 !6009 } : 7" },
        { "{'a':1}", "{ !6009 ' : 1" }, { "[1 2]", "[ i32:1 !6006 2 : 3" }, { "{\"a\" 1}", "{ name:\"a\" !6008 1 : 5" },
        { "{\"a\":1 \"b\":2}", "{ name:\"a\" i32:1 !6005 \" : 7" }, { "[1, ", "[ i32:1 !6019  : 4" },
        { "{\"a\":1} trailing } garbage", "{ name:\"a\" i32:1 } none" },
        // literals
        { "[NaN]", "[ dbl:NaN ] none" }, { "[-NaN]", "[ !6011 N : 2" }, { "[Infinity]", "[ !6002 I : 1" },
        { "[nulx]", "[ !6013 nulx : 1" }, { "[tru ]", "[ !6014 tru  : 1" }, { "[falsy]", "[ !6015 falsy : 1" },
        { "[Nan]", "[ !6017 Nan : 1" }, { "[nul", "[ !6019 nul : 1" }, { "[null", "[ !6019 null : 1" },
        // numbers and their types
        { "[2147483647]", "[ i32:2147483647 ] none" }, { "[2147483648]", "[ i64:2147483648 ] none" },
        { "[-2147483648]", "[ i32:-2147483648 ] none" }, { "[-2147483649]", "[ i64:-2147483649 ] none" },
        { "[1000000000]", "[ i32:1000000000 ] none" }, { "[9223372036854775807]", "[ i64:9223372036854775807 ] none" },
        { "[9223372036854775808]", "[ dbl:9223372036854775808 ] none" },
        { "[-9223372036854775808]", "[ i64:-9223372036854775808 ] none" },
        { "[-9223372036854775809]", "[ dbl:-9223372036854775809 ] none" },
        { "[12345678901234567890]", "[ dbl:12345678901234567890 ] none" },
        { "[0,-0,1.0,1e5,1E+5,-2.5e-3]", "[ i32:0 i32:-0 dbl:1.0 dbl:1e5 dbl:1E+5 dbl:-2.5e-3 ] none" },
        { "[01]", "[ i32:0 !6006 1 : 2" }, { "[1.]", "[ !6011 ] : 3" }, { "[1e]", "[ !6011 ] : 3" },
        { "[1e+]", "[ !6011 ] : 4" }, { "[-]", "[ !6011 ] : 2" }, { "[12", "[ !6019 12 : 1" },
        { "[1.5e", "[ !6019 1.5e : 1" }, { "[0", "[ !6019 0 : 1" }, { "[1.", "[ !6019 1. : 1" },
        { "[-1.25", "[ !6019 -1.25 : 1" }, { "[2e-7", "[ !6019 2e-7 : 1" },
        // strings
        { "[\"ab", "[ !6019 \"ab : 1" }, { "[\"a\\", "[ !6019 \"a\\ : 1" }, { "[\"\\u12", "[ !6019 \"\\u12 : 1" },
        { "[\"a\\x\"]", "[ !6007 x : 4" }, { "[\"\\u12G4\"]", "[ !6012 G : 6" },
        { "[\"\\uD83D\"]", "[ str:\"\\uD83D\" ] none" }, // decoded only when asked
    };
    for (const Case& c : cases)
        EXPECT_EQ(read_all(c.text), c.result) << c.text;
}

TEST(JSON_parser, strings_decode_their_escapes_when_read)
{
    struct Case
    {
        std::string text;
        std::string decoded;
    };
    const Case cases[] = {
        { R"(["plain é"])", "plain \xC3\xA9" },
        { R"(["a\n\"\\\/\b\f\r\t"])", "a\n\"\\/\b\f\r\t" },
        { R"(["\uD83D\uDE00"])", "\xF0\x9F\x98\x80" },
        { R"(["x\u00e9\u00C9y"])", "x\xC3\xA9\xC3\x89y" },
        { R"(["\u0000"])", std::string(1, '\0') },
        { R"(["a\u0000\u00e9\u0000"])", std::string("a\0\xC3\xA9\0", 5) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(on_first_value(c.text).current_string(), c.decoded) << c.text;

    struct Failure
    {
        std::string text;
        std::string message;
    };
    const Failure failures[] = {
        { R"(["ab\uD83D"])", "D83D : 6" },
        { R"(["\u0041\uDE00z"])", "DE00 : 10" },
    };
    for (const Failure& f : failures) {
        Common::JSON_parser parser = on_first_value(f.text);
        // The scan must accept a lone surrogate; the exception is due from current_string alone.
        ASSERT_EQ(parser.current_token(), JSON_token::value_string);
        try {
            parser.current_string();
            // Reached when no exception came, which would otherwise pass unnoticed.
            ADD_FAILURE() << f.text;
        } catch (const Common::JSON_parser_invalid_unicode_exception& error) {
            EXPECT_EQ(error.message(), f.message);
        }
    }
}

// Numbers read in one exact step (a short significand and a small power of
// ten) and the rest, read the general way, all match the correctly rounded
// value: the table holds the edges of the short way, the loop random numbers
// on both sides of them.
TEST(JSON_parser, numbers_read_correctly_rounded)
{
    // The brackets are needed because a bare number may not open a document, and the closing one
    // also ends the number; at the end of the text it would count as cut off.
    const auto read = [](const std::string& number) {
        Common::JSON_parser parser("[" + number + "]");
        parser.next_token();
        parser.next_token();
        return parser.current_double();
    };
    // std::from_chars ignores the locale and rounds to the nearest double, which makes it the
    // reference. Like JSON it takes a leading minus but no leading plus.
    const auto nearest = [](const std::string& number) {
        double value = 0;
        std::from_chars(number.data(), number.data() + number.size(), value);
        return value;
    };
    // 9007199254740992 is 2^53, up to which every integer is exact in a double; 9007199254740993
    // lies halfway between two doubles and rounds to the even one below. 1e22 is the largest power
    // of ten a double holds exactly, so 1e23 already needs rounding. The entries near e-324, e-308
    // and e308 are the smallest subnormal, the smallest normal and the largest finite double.
    for (const char* number : { "0", "-0", "0.1", "-0.000001", "9007199254740992", "9007199254740993.0", "1e22", "1e23",
             "1.5e-22", "1.5e-23", "123456789012345.6", "0.30000000000000004", "4.9e-324", "1.7976931348623157e308",
             "2.2250738585072014e-308", "1E+2", "0.00000000000000000001" }) {
        // -0.0 and 0.0 compare equal, so a lost sign would slip past the comparison of values
        // below.
        EXPECT_EQ(std::signbit(read(number)), std::signbit(nearest(number))) << number;
        EXPECT_EQ(read(number), nearest(number)) << number;
    }
    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Gives 1 to 19 digits, which puts significands on both sides of the 16 digits of 2^53.
        const int digits = 1 + static_cast<int>(random() % 19);
        std::string integer;
        std::string fraction;
        // Each digit goes to one side of the point at random, so either side may stay empty.
        for (int d = 0; d < digits; ++d)
            (random() % 2 == 0 ? integer : fraction) += static_cast<char>('0' + random() % 10);
        // JSON refuses leading zeros, so "007" becomes "7". For an empty or all-zero string
        // find_first_not_of returns npos, which min turns into the size: everything is erased and
        // the next line puts in a single "0".
        integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
        std::string number = (random() % 2 == 0 ? "-" : "") + (integer.empty() ? "0" : integer);
        if (!fraction.empty())
            number += "." + fraction;
        // Exponents run from -30 to 29, across the limit at 22. The cast to int must come before
        // the subtraction, since the generator's unsigned result would wrap below zero.
        if (random() % 2 == 0)
            number += "e" + std::to_string(static_cast<int>(random() % 60) - 30);
        EXPECT_EQ(read(number), nearest(number)) << number;
    }
}

// Text that is not UTF-8 is refused when the string is scanned, naming the
// bytes and their offset; every well-formed sequence passes.
TEST(JSON_parser, strings_must_be_utf8)
{
    // These are the first and last code points at the borders of the encoding lengths and around
    // the surrogates: U+0080, U+07FF, U+0800, U+D7FF, U+FFFF, U+10000 and U+10FFFF.
    const std::string valid[] = { "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEF\xBF\xBF",
        "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF" };
    for (const std::string& text : valid)
        EXPECT_EQ(read_all("[\"" + text + "\"]"), "[ str:\"" + text + "\" ] none");

    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // Several of these sit just across the borders above: ED A0 80 would be U+D800 and F4 90 80 80
    // would be U+110000. C0 AF and E0 80 AF are longer spellings of a plain slash.
    const Case invalid[] = {
        { "lone continuation", "\x80" },
        { "overlong two bytes", "\xC0\xAF" },
        { "overlong three bytes", "\xE0\x80\xAF" },
        { "surrogate", "\xED\xA0\x80" },
        { "past U+10FFFF", "\xF4\x90\x80\x80" },
        { "lead byte F5", "\xF5\x80\x80\x80" },
        { "cut short by the quote", "\xE2\x82" },
    };
    for (const Case& c : invalid) {
        // rfind with position 0 returns 0 just when the string starts with the given text. So the
        // code and the first bad byte are compared here, while the rest of the message is left
        // open. No str: token may come before the error.
        EXPECT_EQ(read_all("[\"ab" + c.bytes + "\"]").rfind("[ !6003 " + c.bytes.substr(0, 1), 0), 0u) << c.name;
        // Field names go through the same check as string values.
        EXPECT_EQ(read_all("{\"" + c.bytes + "\":1}").rfind("{ !6003 ", 0), 0u) << c.name;
    }
}

// A number token is read whole to the nearest double, whatever its length,
// and its 17-digit text reads back to the same double.
TEST(JSON_parser, numbers_are_read_whole)
{
    struct Case
    {
        std::string text;
        double expected;
    };
    // The zeros after the point shift the digit one place further than their count, so 300 of them
    // and a 1 make 1e-301. The .5 is far below the spacing of doubles near 1e120 and vanishes, and
    // 150 nines scaled by e-150 round up to 1. Too small a number becomes 0 and too large a one
    // infinity, without an exception.
    const Case cases[] = {
        { "1" + std::string(120, '0'), 1e120 },
        { "-1" + std::string(120, '0') + ".5", -1e120 },
        { "0." + std::string(300, '0') + "1", 1e-301 },
        { "0." + std::string(322, '0') + "5", 5e-323 },
        { "0." + std::string(400, '0') + "1", 0.0 },
        { "1" + std::string(400, '0'), HUGE_VAL },
        { "0.1" + std::string(200, '0') + "1", 0.1 },
        { std::string(150, '9') + "e-150", 1.0 },
        { "1e308", 1e308 },
        { "4.9406564584124654e-324", 4.9406564584124654e-324 },
    };
    for (const Case& c : cases) {
        const double read = on_first_value("[" + c.text + "]").current_double();
        EXPECT_EQ(read, c.expected) << c.text.substr(0, 40);
        // Infinity has no JSON number to be written as, so it takes no part in the round trip.
        if (!std::isfinite(read))
            continue;
        std::string written;
        // Seventeen significant digits are enough to tell any two doubles apart, so reading them
        // back must give the identical value.
        Common::double_to_string(17, written, read);
        EXPECT_EQ(on_first_value("[" + written + "]").current_double(), read) << written;
    }
}

TEST(JSON_parser, typed_accessors)
{
    // The numeric accessors also take strings whose content is a number.
    EXPECT_EQ(on_first_value(R"(["12"])").current_int32(), 12);
    EXPECT_EQ(on_first_value(R"(["12"])").current_int64(), 12);
    EXPECT_EQ(on_first_value(R"(["1.5"])").current_double(), 1.5);
    EXPECT_TRUE(std::isnan(on_first_value(R"(["NaN"])").current_double()));
    EXPECT_TRUE(std::isnan(on_first_value(R"(["N\u0061N"])").current_double()));
    EXPECT_TRUE(std::isnan(on_first_value("[null]").current_double()));
    EXPECT_TRUE(std::isnan(on_first_value("[NaN]").current_double()));
    EXPECT_EQ(on_first_value("[-2.5e-3]").current_double(), -2.5e-3);
    EXPECT_EQ(on_first_value("[7]").current_double(), 7.0);
    EXPECT_EQ(on_first_value("[-2147483648]").current_int32(), -2147483648);
    EXPECT_EQ(on_first_value("[12345678901]").current_int64(), 12345678901);
    // On a scalar that is not a string, current_string gives the token's own text, so 1.50 keeps
    // its trailing zero.
    EXPECT_EQ(on_first_value("[12345678901]").current_string(), "12345678901");
    EXPECT_EQ(on_first_value("[1.50]").current_string(), "1.50");
    EXPECT_EQ(on_first_value("[null]").current_string(), "null");
    EXPECT_EQ(on_first_value("[false]").current_string(), "false");
    EXPECT_TRUE(on_first_value("[true]").current_bool());
    EXPECT_FALSE(on_first_value("[false]").current_bool());

    // Refused: the token does not fit the accessor.
    struct Refusal
    {
        const char* text;
        // A plain function pointer can hold the lambdas below because they capture nothing; the
        // parser comes in as the argument.
        int (*call)(Common::JSON_parser&);
    };
    const auto int32 = [](Common::JSON_parser& p) { return code_of([&] { p.current_int32(); }); };
    const auto int64 = [](Common::JSON_parser& p) { return code_of([&] { p.current_int64(); }); };
    const auto real = [](Common::JSON_parser& p) { return code_of([&] { p.current_double(); }); };
    const auto boolean = [](Common::JSON_parser& p) { return code_of([&] { p.current_bool(); }); };
    const auto string = [](Common::JSON_parser& p) { return code_of([&] { p.current_string(); }); };
    // A string must be a number from end to end, so "1.5x" is refused, and a value that does not
    // fit is neither cut nor rounded: 12345678901 is no int32 and 1.5 no int64. Null reads as NaN
    // through current_double but has no boolean value.
    const Refusal refusals[] = {
        { R"(["12.5"])", int32 },
        { R"([""])", int32 },
        { R"([" 12x"])", int64 },
        { R"([""])", real },
        { R"(["1.5x"])", real },
        { "[12345678901]", int32 },
        { "[1.5]", int32 },
        { "[1.5]", int64 },
        { "[true]", int32 },
        { "[1]", boolean },
        { "[null]", boolean },
        { "[[]]", string },
        { "[{}]", real },
    };
    for (const Refusal& r : refusals) {
        Common::JSON_parser parser = on_first_value(r.text);
        const JSON_token before = parser.current_token();
        const std::string text_before = parser.current_token_text();
        EXPECT_EQ(r.call(parser), 6001) << r.text;
        // The reader is unchanged and goes on.
        EXPECT_EQ(parser.current_token(), before);
        EXPECT_EQ(parser.current_token_text(), text_before);
        // At least one closing bracket follows in each text, so none here would mean that the
        // refused call had moved or ended the reader.
        EXPECT_EQ(parser.next_token() == JSON_token::none, false) << r.text;
    }
    Common::JSON_parser fresh;
    EXPECT_EQ(code_of([&] { fresh.current_string(); }), 6001);
    EXPECT_EQ(fresh.next_token(), JSON_token::none);
}

TEST(JSON_parser, raw_texts)
{
    Common::JSON_parser parser(R"( {"a\"b" : [1, {"c": "\u0041"}], "d": 2.50} tail)");
    EXPECT_EQ(parser.current_token_text(), "");
    ASSERT_EQ(parser.next_token(), JSON_token::start_object);
    EXPECT_EQ(parser.current_token_text(), "{");
    ASSERT_EQ(parser.next_token(), JSON_token::field_name);
    // The token text is the source as written, with quotes and backslash; current_string on the
    // next line gives the decoded name.
    EXPECT_EQ(parser.current_token_text(), R"("a\"b")");
    EXPECT_EQ(parser.current_string(), "a\"b");
    EXPECT_EQ(parser.current_value_text(), ""); // not on a container: nothing read
    EXPECT_EQ(parser.current_token(), JSON_token::field_name);
    ASSERT_EQ(parser.next_token(), JSON_token::start_array);
    EXPECT_EQ(parser.current_value_text(), R"([1, {"c": "\u0041"}])");
    EXPECT_EQ(parser.current_token(), JSON_token::end_array);
    ASSERT_EQ(parser.next_token(), JSON_token::field_name);
    ASSERT_EQ(parser.next_token(), JSON_token::value_double);
    EXPECT_EQ(parser.current_token_text(), "2.50");
    // The source text includes the tail behind the closed document, which the parser never turns
    // into tokens.
    EXPECT_EQ(parser.source_text(), R"( {"a\"b" : [1, {"c": "\u0041"}], "d": 2.50} tail)");
}

TEST(JSON_parser, skip_children)
{
    Common::JSON_parser parser(R"([{"a":[1,[2]],"b":{}}, 3])");
    parser.next_token();
    ASSERT_EQ(parser.next_token(), JSON_token::start_object);
    // The skip has to count nesting: it passes the inner brackets and the empty object and stops
    // on the brace that matches the current one.
    EXPECT_EQ(parser.skip_children(), JSON_token::end_object);
    ASSERT_EQ(parser.next_token(), JSON_token::value_int32);
    EXPECT_EQ(parser.skip_children(), JSON_token::value_int32); // nothing to skip
    EXPECT_EQ(parser.current_int32(), 3);
    EXPECT_EQ(parser.next_token(), JSON_token::end_array);
}

TEST(JSON_parser, save_and_restore_nest)
{
    Common::JSON_parser none;
    EXPECT_FALSE(none.save_state());
    EXPECT_FALSE(none.restore_state());

    Common::JSON_parser parser(R"({"type":"x","v":[1,2]})");
    ASSERT_EQ(parser.next_token(), JSON_token::start_object);
    ASSERT_TRUE(parser.save_state());
    // These two calls read the name "type" and its value "x".
    parser.next_token();
    parser.next_token();
    ASSERT_TRUE(parser.save_state()); // on "x"
    // Three more tokens, the name "v", the bracket and the 1, so the restore below has to leave an
    // array opened after the save.
    parser.next_token();
    parser.next_token();
    parser.next_token();
    EXPECT_EQ(parser.current_int32(), 1);
    // States come back last in, first out, and each restore uses one up: first "x", then the
    // opening brace, then nothing.
    ASSERT_TRUE(parser.restore_state());
    EXPECT_EQ(parser.current_token(), JSON_token::value_string);
    EXPECT_EQ(parser.current_string(), "x");
    ASSERT_TRUE(parser.restore_state());
    EXPECT_EQ(parser.current_token(), JSON_token::start_object);
    EXPECT_FALSE(parser.restore_state());
    // The state stack came back too: the whole object reads again.
    EXPECT_EQ(parser.skip_children(), JSON_token::end_object);
    EXPECT_EQ(parser.next_token(), JSON_token::none);

    Common::JSON_parser at_end("[1]");
    at_end.next_token();
    at_end.next_token();
    ASSERT_EQ(at_end.next_token(), JSON_token::end_array);
    ASSERT_TRUE(at_end.save_state());
    EXPECT_FALSE(at_end.restore_state()); // saved at the end of the text: dropped
    EXPECT_FALSE(at_end.restore_state());
    // A failed restore leaves the reader on the token it had.
    EXPECT_EQ(at_end.current_token(), JSON_token::end_array);
}

TEST(JSON_parser, a_discarded_state_leaves_the_reader_where_it_stands)
{
    Common::JSON_parser parser(R"({"a":[1,2],"b":3})");
    ASSERT_EQ(parser.next_token(), JSON_token::start_object);
    ASSERT_TRUE(parser.save_state()); // the object
    parser.next_token();
    parser.next_token();
    ASSERT_TRUE(parser.save_state()); // the array
    EXPECT_EQ(parser.skip_children(), JSON_token::end_array);
    // Discarding drops the newest state, the array's, without moving the reader, which goes on to
    // "b" from the closing bracket.
    ASSERT_TRUE(parser.discard_state());
    EXPECT_EQ(parser.current_token(), JSON_token::end_array);
    EXPECT_EQ(parser.next_token(), JSON_token::field_name);
    EXPECT_EQ(parser.current_string(), "b");
    // The state saved before it is the one restored.
    ASSERT_TRUE(parser.restore_state());
    EXPECT_EQ(parser.current_token(), JSON_token::start_object);
    // The restore above took the last state, so there is nothing left to discard.
    EXPECT_FALSE(parser.discard_state());
}

TEST(JSON_parser, texts_are_set_shared_or_replaced)
{
    auto shared = std::make_shared<std::string>("[true]");
    Common::JSON_parser parser(shared);
    EXPECT_EQ(parser.next_token(), JSON_token::start_array);
    EXPECT_EQ(parser.next_token(), JSON_token::value_true);
    // Replacing the text in the middle of an array must also forget that array. If it stayed open,
    // the parser would not report none after the closing brace.
    parser.set_text("{}");
    EXPECT_EQ(parser.current_token(), JSON_token::none);
    EXPECT_EQ(parser.next_token(), JSON_token::start_object);
    EXPECT_EQ(parser.next_token(), JSON_token::end_object);
    EXPECT_EQ(parser.next_token(), JSON_token::none);

    // Having no text differs from having an empty one: here next_token quietly gives none, while
    // the text "" raises 6019.
    Common::JSON_parser no_text;
    EXPECT_EQ(no_text.next_token(), JSON_token::none);
    EXPECT_EQ(no_text.source_text(), "");
    EXPECT_EQ(code_of([&] { no_text.read_object(); }), 6001);
    EXPECT_EQ(code_of([&] { Common::JSON_parser("[1]").read_array(); }), 6001); // still on none
}

TEST(JSON_parser, deep_nesting_costs_no_native_stack)
{
    // Each bracket is one token, so 100000 levels must give 200000 of them. A parser that called
    // itself for each level would need as many stack frames.
    const std::size_t depth = 100000;
    const std::string text = std::string(depth, '[') + std::string(depth, ']');
    Common::JSON_parser parser(text);
    std::size_t tokens = 0;
    while (parser.next_token() != JSON_token::none)
        ++tokens;
    EXPECT_EQ(tokens, 2 * depth);
}

} // namespace JSON_parser_test
