// Attribute JSON read with and without a schema and written back, and the
// attribute map of a graphic.

#include "map_renderer/graphic/attributes_json.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_exception.h"
#include "map_renderer/graphic/Graphic_2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace attributes_json_test {

namespace Common = Vexa_runtimecore::Common;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Mr::Variant;

// Reads one JSON value by wrapping it in an object: "5" becomes {"a":5}. If nothing was stored
// under "a" the result is Unknown, which differs from both a stored null and the empty default
// Variant.
Variant read_one(const std::string& value, const Mr::Attribute_schema& schema = {})
{
    const auto attributes = Mr::parse_attributes_json(R"({"a":)" + value + "}", schema);
    const auto found = attributes.find("a");
    return found == attributes.end() ? Variant(Variant::Unknown {}) : found->second;
}

TEST(Attributes_json, without_a_schema_the_token_decides)
{
    // Whole numbers take the narrowest type that fits: 2147483647 is 32-bit, 2147483648 is 64-bit,
    // and twenty nines are beyond 64 bits and become the double 1e20. A decimal point makes a
    // double even of 1.0, and 1e400 overflows to infinity instead of raising. The smallest integer
    // is spelled as a subtraction because 2147483648 does not fit a 32-bit int before the minus is
    // applied.
    const struct
    {
        const char* json;
        Variant value;
    } cases[] = {
        { "2147483647", Variant(std::int32_t(2147483647)) },
        { "-2147483648", Variant(std::int32_t(-2147483647 - 1)) },
        { "2147483648", Variant(std::int64_t(2147483648)) },
        { "1.0", Variant(1.0) },
        { "1e400", Variant(std::numeric_limits<double>::infinity()) },
        { "99999999999999999999", Variant(1e20) },
        { R"("1")", Variant("1") },
        { "null", Variant(Variant::Null {}) },
        { "true", Variant(true) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_one(c.json), c.value) << c.json;
    // Objects and arrays store nothing.
    EXPECT_TRUE(Mr::parse_attributes_json(R"({"a":[1],"b":{"c":[{}]}})", {}).empty());
    // A text whose top level is no object gives an empty map, not an exception.
    EXPECT_TRUE(Mr::parse_attributes_json("[1]", {}).empty());
    // Names are case-sensitive, and for a repeated name the last value wins: "Name" ends as 3,
    // while "name" keeps 2.
    EXPECT_EQ(Mr::parse_attributes_json(R"({"Name":1,"name":2,"Name":3})", {}),
        (Mr::Attribute_map { { "Name", Variant(std::int32_t(3)) }, { "name", Variant(std::int32_t(2)) } }));
}

TEST(Attributes_json, a_schema_reads_each_name_as_its_type)
{
    // The bytes stand in the order of the text's hex digits. The two texts below that give this
    // value differ in letter case and in the surrounding braces, neither of which matters.
    const Variant::Uuid uuid { 0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef, 0, 1, 2, 3, 4, 5, 6, 7 };
    // With a schema the code decides and the value is converted, so 12.5 under code 0 becomes text
    // and "7" under code 2 a number. For the unsigned codes -1 wraps to the largest value,
    // 4294967295 or 18446744073709551615. 9007199254740993 is 2^53 + 1, which a double cannot
    // hold, so it shows that 64-bit integers are not read by way of one. A null stays null under
    // codes 3 and 12.
    const struct
    {
        std::int32_t code;
        const char* json;
        Variant value;
    } cases[] = {
        { 0, "12.5", Variant("12.5") },
        { 1, "-5", Variant(std::int16_t(-5)) },
        { 2, R"("7")", Variant(std::uint16_t(7)) },
        { 3, "42", Variant(std::int32_t(42)) },
        { 4, "-1", Variant(std::uint32_t(4294967295u)) },
        { 4, "4294967295", Variant(std::uint32_t(4294967295u)) },
        { 5, "2", Variant(2.0) },
        { 6, "9007199254740993", Variant(std::int64_t(9007199254740993)) },
        { 7, "-1", Variant(std::uint64_t(18446744073709551615u)) },
        { 7, "18446744073709551615", Variant(std::uint64_t(18446744073709551615u)) },
        { 8, "true", Variant(true) },
        { 8, "false", Variant(false) },
        // What means false to a person reads as false.
        { 8, "0", Variant(false) },
        { 8, R"("false")", Variant(false) },
        { 8, R"("0")", Variant(false) },
        { 8, "2", Variant(true) },
        { 8, R"("yes")", Variant(true) },
        { 8, "[false]", Variant(true) },
        { 9, "0.5", Variant(0.5f) },
        { 10, "86400000", Variant(Variant::Date_wrapper { 86400000 }) },
        { 12, R"("01234567-89AB-cdef-0001-020304050607")", Variant(uuid) },
        { 12, R"("{01234567-89ab-cdef-0001-020304050607}")", Variant(uuid) },
        { 13, "[1]", Variant(Variant::Unknown {}) },
        { 14, "3", Variant() },
        { 3, "null", Variant(Variant::Null {}) },
        { 12, "null", Variant(Variant::Null {}) },
    };
    // The rows share one check, so the code and the JSON are printed to tell which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(read_one(c.json, { { "a", c.code } }), c.value) << c.code << " " << c.json;

    // Names the schema lacks are dropped, and the "a" inside "b" is not mistaken for the top-level
    // one: only a = 1 remains.
    const Mr::Attribute_schema schema { { "a", 3 } };
    EXPECT_EQ(Mr::parse_attributes_json(R"({"b":{"a":"x"},"c":7,"a":1,"d":11})", schema),
        (Mr::Attribute_map { { "a", Variant(std::int32_t(1)) } }));
    // Code 11 stores nothing at all, so the map is empty even though the schema names "a".
    EXPECT_TRUE(Mr::parse_attributes_json(R"({"a":[1]})", { { "a", 11 } }).empty());
}

TEST(Attributes_json, values_the_schema_cannot_read_raise_and_keep_the_old_attributes)
{
    EXPECT_THROW(read_one(R"("x")", { { "a", 3 } }), Common::JSON_parser_invalid_token_exception);
    // One more than the largest 32-bit signed integer raises; it is neither wrapped nor widened to
    // 64 bits as it would be without a schema.
    EXPECT_THROW(read_one("2147483648", { { "a", 3 } }), Common::JSON_parser_invalid_token_exception);
    EXPECT_THROW(read_one("[1]", { { "a", 5 } }), Common::JSON_parser_invalid_token_exception);
    // A malformed UUID is a proper JSON string, so it raises the argument exception and not the
    // parser's.
    EXPECT_THROW(read_one(R"("0123")", { { "a", 12 } }), Common::Invalid_argument_exception);
    EXPECT_THROW(read_one(R"({"x":)"), Common::JSON_exception);

    const auto graphic = Mr::Graphic_2D::create();
    graphic->set_attribute("kept", Variant(1.5));
    // The text breaks off after "a" has been read. The old attribute must survive, so the graphic
    // may replace its map only once the whole text has been parsed.
    EXPECT_THROW(graphic->set_attributes_from_json(R"({"a":1,"b":)", {}), Common::JSON_exception);
    EXPECT_EQ(graphic->attribute("kept"), Variant(1.5));
    graphic->set_attributes_from_json(R"({"a":1})", {});
    // A successful read replaces the attributes and does not merge them: "kept" is gone.
    EXPECT_EQ(graphic->attributes(), (Mr::Attribute_map { { "a", Variant(std::int32_t(1)) } }));
}

TEST(Attributes_json, writing_keeps_unsigned_values_and_writes_nan_as_null)
{
    // The map orders its entries by name, so "i64" is written right after "i16" although it is
    // listed later here. The UUID names its first byte only; the other fifteen are zero.
    const Mr::Attribute_map attributes {
        { "b", Variant(true) },
        { "d", Variant(Variant::Date_wrapper { 1.5 }) },
        { "e", Variant() },
        { "f", Variant(0.1f) },
        { "i16", Variant(std::int16_t(-3)) },
        { "n", Variant(std::nan("")) },
        { "null", Variant(Variant::Null {}) },
        { "s", Variant("q\"\n") },
        { "u", Variant(Variant::Unknown {}) },
        { "u32", Variant(std::uint32_t(4294967295u)) },
        { "u64", Variant(std::uint64_t(18446744073709551615u)) },
        { "i64", Variant(std::int64_t(-9223372036854775807 - 1)) },
        { "w", Variant(2.0) },
        { "x", Variant(Variant::Uuid { 0xab }) },
    };
    // The float 0.1f is written with the digits of its value as a double, 0.10000000149011612. The
    // double 2.0 keeps its ".0", without which it would read back as an integer. JSON has no NaN,
    // hence null, and both the empty and the Unknown value become an empty string.
    EXPECT_EQ(Mr::attributes_to_json(attributes),
        R"({"b":true,"d":1.5,"e":"","f":0.10000000149011612,"i16":-3,"i64":-9223372036854775808,"n":null,)"
        R"("null":null,"s":"q\"\n","u":"","u32":4294967295,"u64":18446744073709551615,"w":2.0,)"
        R"("x":"ab000000-0000-0000-0000-000000000000"})");
    EXPECT_EQ(Mr::attributes_to_json({}), "{}");
}

TEST(Attributes_json, graphics_keep_copies_of_their_attributes)
{
    const auto graphic = Mr::Graphic_2D::create();
    Variant value("first");
    graphic->set_attribute("Name", value);
    // Changes the local variable only; the graphic must have kept its own copy of "first".
    value = Variant("changed");
    EXPECT_EQ(graphic->attribute("Name"), Variant("first"));
    // A missing name gives the empty type, while a stored null gives the null type, so callers can
    // tell the two apart.
    EXPECT_EQ(graphic->attribute("name").type(), Variant::type_empty);
    graphic->set_attribute("name", Variant(Variant::Null {}));
    EXPECT_EQ(graphic->attribute("name").type(), Variant::type_null);
    EXPECT_EQ(graphic->attributes().size(), 2u);
    graphic->remove_attribute("Name");
    // Removing a name that is not there does nothing: the size goes from 2 to 1 for the two calls.
    graphic->remove_attribute("missing");
    EXPECT_EQ(graphic->attributes().size(), 1u);
}

} // namespace attributes_json_test
