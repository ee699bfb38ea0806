/*
 * Turns a graphic's attributes into JSON text and back. The reader pulls tokens from one parser:
 * each pass of its loop takes a field name and its value, then the schema, or the token alone when
 * the schema is empty, decides the Variant type. Helpers share that parser and must leave it on
 * the last token of the value they read. The writer goes by the stored type instead, and dates,
 * UUIDs and the narrower integers come back as themselves only through a schema that names their
 * types.
 */
#include "map_renderer/graphic/attributes_json.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_quoting.h"
#include "common/text/number_text.h"
#include "geodatabase/names/hex_text.h"

#include <charconv>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

using Common::JSON_parser;
using Common::JSON_token;

// 8-4-4-4-12 hexadecimal digits, in braces or not, or 32 bare digits.
Variant::Uuid read_uuid(const std::string& text)
{
    const auto uuid = Geodatabase::guid_from_string(text);
    // The exception leaves parse_attributes_json too, so one bad UUID yields no map at all.
    if (!uuid)
        throw Common::Invalid_argument_exception("Invalid UUID text.", Common::facility_map_rendering);
    return *uuid;
}

// Integers above the signed range, as attributes_to_json writes them, come
// as the parser's double tokens.
std::uint64_t read_uint64(JSON_parser& parser)
{
    if (parser.current_token() == JSON_token::value_double) {
        // Read from the digits, as a double holds 53 bits: 18446744073709551615 would round to
        // 18446744073709551616.
        const std::string text = parser.current_token_text();
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size())
            return value;
    }
    // A text with a fraction or an exponent is not consumed to its end and is left to the parser's
    // own conversion, as are the plain integer tokens; there -1 becomes 18446744073709551615.
    return static_cast<std::uint64_t>(parser.current_int64());
}

bool is_container(JSON_token token)
{
    return token == JSON_token::start_object || token == JSON_token::start_array;
}

// A boolean field holds false for the literal false and for the texts and
// numbers that mean false to a person; anything else is true.
bool read_schema_bool(JSON_parser& parser)
{
    switch (parser.current_token()) {
    case JSON_token::value_false:
        return false;
    case JSON_token::value_true:
        return true;
    case JSON_token::value_int32:
    case JSON_token::value_int64:
    case JSON_token::value_double:
        return parser.current_double() != 0;
    case JSON_token::value_string: {
        const std::string text = parser.current_string();
        // Compared exactly: "0" and "FALSE" give false, while "0.0" and "no" give true.
        return !(text == "0" || text == "false" || text == "False" || text == "FALSE");
    }
    default:
        // An object or array counts as true, but must be passed over whole, or its inner tokens
        // would reach the caller's loop as field names.
        parser.skip_children();
        return true;
    }
}

// Stores nothing for an unknown code (the value skipped whole).
void read_typed(JSON_parser& parser, std::int32_t code, Variant& value, bool& stored)
{
    // Cleared again only by the default case, for codes with no reader.
    stored = true;
    switch (code) {
    case Variant::type_text:
        value = parser.current_string();
        break;
    case Variant::type_int16:
        // The cast keeps the low 16 bits: 70000 is stored as 4464.
        value = static_cast<std::int16_t>(parser.current_int32());
        break;
    case Variant::type_uint16:
        value = static_cast<std::uint16_t>(parser.current_int32());
        break;
    case Variant::type_int32:
        value = parser.current_int32();
        break;
    case Variant::type_uint32:
        // Up to 4294967295 as attributes_to_json writes it; -1 keeps its bits.
        value = static_cast<std::uint32_t>(parser.current_int64());
        break;
    case Variant::type_double:
        value = parser.current_double();
        break;
    case Variant::type_int64:
        value = parser.current_int64();
        break;
    case Variant::type_uint64:
        value = read_uint64(parser);
        break;
    case Variant::type_bool:
        value = read_schema_bool(parser);
        break;
    case Variant::type_float:
        value = static_cast<float>(parser.current_double());
        break;
    case Variant::type_date:
        value = Variant::Date_wrapper { parser.current_double() };
        break;
    case Variant::type_uuid:
        value = read_uuid(parser.current_string());
        break;
    case Variant::type_unknown:
        value = Variant::Unknown {};
        parser.skip_children();
        break;
    case Variant::type_empty:
        value = Variant();
        parser.skip_children();
        break;
    default:
        stored = false;
        parser.skip_children();
    }
}

// Stores nothing for an object or an array (skipped whole).
bool read_untyped(JSON_parser& parser, Variant& value)
{
    switch (parser.current_token()) {
    case JSON_token::value_string:
        value = parser.current_string();
        return true;
    case JSON_token::value_int32:
        value = parser.current_int32();
        return true;
    case JSON_token::value_int64:
        value = parser.current_int64();
        return true;
    case JSON_token::value_double:
        value = parser.current_double();
        return true;
    case JSON_token::value_true:
        value = true;
        return true;
    case JSON_token::value_false:
        value = false;
        return true;
    default:
        parser.skip_children();
        return false;
    }
}

// A double keeps a point or an exponent, so that the text reads back as a
// double without a schema ("1.0", not "1").
void append_number(double value, std::string& out)
{
    // JSON has no literal for these; they read back as Null.
    if (std::isnan(value) || std::isinf(value)) {
        out += "null";
        return;
    }
    // The search starts at this number: the names already in the text may hold a point or an "e"
    // themselves.
    const std::size_t start = out.size();
    Common::append_shortest_double(value, out);
    if (out.find_first_of(".e", start) == std::string::npos)
        out += ".0";
}

template <typename Integer>
void append_integer(Integer value, std::string& out)
{
    // The longest values, -9223372036854775808 and 18446744073709551615, take 20 characters, so
    // the conversion cannot run out of room and its error is not looked at.
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

} // namespace

Attribute_map parse_attributes_json(const std::string& text, const Attribute_schema& schema)
{
    Attribute_map attributes;
    JSON_parser parser(text);
    if (parser.next_token() != JSON_token::start_object)
        return attributes;
    // Each pass starts on a field name. Text after the object's end is not read.
    for (auto token = parser.next_token(); token != JSON_token::end_object; token = parser.next_token()) {
        std::string name = parser.current_string();
        const JSON_token value_token = parser.next_token();
        Variant value;
        bool stored = false;
        // Tested before the schema, so that a name the schema lacks is stored as Null too and
        // read_typed never meets a null token.
        if (value_token == JSON_token::value_null) {
            value = Variant::Null {};
            stored = true;
        } else if (schema.empty()) {
            stored = read_untyped(parser, value);
        } else if (const auto field = schema.find(name); field != schema.end()) {
            read_typed(parser, field->second, value, stored);
        } else if (is_container(value_token)) {
            // A scalar is a single token, which the loop's next step passes by itself.
            parser.skip_children();
        }
        // The last stored value of a repeated name wins: without a schema {"a":1,"a":2} gives 2,
        // while {"a":1,"a":[2]} leaves 1.
        if (stored)
            attributes.insert_or_assign(std::move(name), std::move(value));
    }
    return attributes;
}

std::string attributes_to_json(const Attribute_map& attributes)
{
    std::string out = "{";
    for (const auto& [name, value] : attributes) {
        // Only the opening brace is there before the first attribute.
        if (out.size() > 1)
            out += ',';
        Common::append_json_quoted_string(name, out);
        out += ':';
        switch (value.type()) {
        case Variant::type_text:
        case Variant::type_uuid:
            Common::append_json_quoted_string(value.to_string(), out);
            break;
        case Variant::type_int16:
        case Variant::type_uint16:
        case Variant::type_int32:
            append_integer(value.to_int32(), out);
            break;
        case Variant::type_uint32:
        case Variant::type_uint64:
            // Unsigned as stored: services read the bits as the number they mean.
            append_integer(value.to_uint64(), out);
            break;
        case Variant::type_int64:
            append_integer(value.to_int64(), out);
            break;
        // A date is written as its bare number, which without a schema reads back as a double.
        case Variant::type_double:
        case Variant::type_float:
        case Variant::type_date:
            append_number(value.to_double(), out);
            break;
        case Variant::type_bool:
            out += value.to_bool() ? "true" : "false";
            break;
        case Variant::type_unknown:
        case Variant::type_empty:
            // Without a schema both read back as an empty text.
            out += "\"\"";
            break;
        case Variant::type_null:
            out += "null";
            break;
        default:
            throw Common::Internal_error_exception(
                "Unsupported attribute type unknown", Common::facility_map_rendering);
        }
    }
    out += '}';
    return out;
}

} // namespace Vexa_runtimecore::Map_renderer
