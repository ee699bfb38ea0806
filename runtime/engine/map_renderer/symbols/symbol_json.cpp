/*
 * Gives symbol readers and writers their shared token checks and conversions. A reader calls in
 * with the parser standing on the value; a colour array is left on its end token, so that the
 * caller's member loop can go on with the next token. A token of the wrong kind mostly ends in
 * throw_invalid, while a number that is not finite is only reported by a false result.
 */
#include "map_renderer/symbols/symbol_json.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_string_writer.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer::Symbol_json {

using Common::JSON_token;

namespace {

constexpr int symbol_number_digits = 3;

bool is_integer(JSON_token token)
{
    return token == JSON_token::value_int32 || token == JSON_token::value_int64;
}

bool is_number(JSON_token token)
{
    return is_integer(token) || token == JSON_token::value_double;
}

// From inside an array, past its end token; nested values are skipped whole.
void skip_to_array_end(Common::JSON_parser& parser)
{
    // Stops on the end token itself, so the caller's next token is whatever follows the array. An
    // end token inside a nested array does not stop the loop, because skip_children has passed it.
    for (auto token = parser.current_token(); token != JSON_token::end_array; token = parser.next_token()) {
        if (token == JSON_token::none)
            throw_invalid("Invalid JSON. Unexpected end of data");
        parser.skip_children();
    }
}

} // namespace

void throw_invalid(const std::string& message)
{
    throw Common::Invalid_argument_exception(message, Common::facility_map_rendering);
}

void expect_object_start(Common::JSON_parser& parser)
{
    // A parser that has not started yet has no current token; one step brings it to the first.
    if (parser.current_token() == JSON_token::none)
        parser.next_token();
    if (parser.current_token() != JSON_token::start_object)
        throw_invalid("Invalid JSON. Current token is not a start object");
}

Color read_color(Common::JSON_parser& parser, Color fallback)
{
    if (parser.current_token() != JSON_token::start_array) {
        parser.skip_children();
        return fallback;
    }
    // An empty array falls back as well: its first token is the end token, where the skipping
    // stops at once.
    if (!is_integer(parser.next_token())) {
        skip_to_array_end(parser);
        return fallback;
    }
    int parts[4] = { parser.current_int32(), 0, 0, 0 };
    for (int i = 1; i < 4; ++i) {
        // After an integer first element the colour has to be complete: [255, 0, 0] meets the
        // array's end in place of the alpha and throws instead of falling back.
        if (!is_number(parser.next_token()))
            throw_invalid("Invalid JSON. color expected");
        parts[i] = parser.current_int32();
    }
    // Moves off the alpha; elements after it are dropped, so [1, 2, 3, 4, 5] gives the colour of
    // the first four.
    parser.next_token();
    skip_to_array_end(parser);
    return Color(parts[0], parts[1], parts[2], parts[3]);
}

double read_number(Common::JSON_parser& parser)
{
    if (!is_number(parser.current_token()))
        throw_invalid("Invalid JSON. number expected");
    return parser.current_double();
}

bool read_finite_float(Common::JSON_parser& parser, float& value)
{
    // Narrowed before the test: 1e300 is finite as a double but becomes infinite as a float, and
    // is refused.
    const auto number = static_cast<float>(read_number(parser));
    if (!std::isfinite(number))
        return false;
    value = number;
    return true;
}

bool read_finite_double(Common::JSON_parser& parser, double& value)
{
    // Tested in double precision, so 1e300 passes here although read_finite_float refuses it.
    const double number = read_number(parser);
    if (!std::isfinite(number))
        return false;
    value = number;
    return true;
}

std::string read_text(Common::JSON_parser& parser)
{
    if (parser.current_token() != JSON_token::value_string)
        throw_invalid("Invalid JSON. string expected");
    return parser.current_string();
}

void write_color(Common::JSON_string_writer& writer, Color color)
{
    write_color(writer, "color", color);
}

void write_color(Common::JSON_string_writer& writer, const std::string& name, Color color)
{
    writer.add_field_name(name);
    writer.start_array();
    writer.add_int32(color.red());
    writer.add_int32(color.green());
    writer.add_int32(color.blue());
    writer.add_int32(color.alpha());
    writer.end_array();
}

void write_optional_number(Common::JSON_string_writer& writer, const std::string& name, double value)
{
    // JSON has no NaN, so the name must be left out together with the value.
    if (std::isnan(value))
        return;
    writer.add_field_name(name);
    writer.add_double(value, symbol_number_digits);
}

void write_nested(Common::JSON_string_writer& writer, const std::string& name, const std::string& json)
{
    // The test comes before the name is written, as a name without a value would break the
    // document.
    if (json.empty())
        return;
    writer.add_field_name(name);
    writer.add_raw_json(json);
}

int table_code(const std::string_view* texts, std::size_t count, std::string_view text)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (text == texts[i])
            return static_cast<int>(i);
    }
    return -1;
}

std::string table_text(const std::string_view* texts, std::size_t count, int code)
{
    // The -1 that table_code gives for an unknown text is refused here too.
    if (code < 0 || static_cast<std::size_t>(code) >= count)
        throw_invalid("Invalid JSON. style unknown");
    return std::string(texts[code]);
}

} // namespace Vexa_runtimecore::Map_renderer::Symbol_json
