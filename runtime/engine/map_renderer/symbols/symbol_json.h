#pragma once

#include "common/json/JSON_exception.h"
#include "common/json/JSON_parser.h"
#include "map_renderer/symbols/Color.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Common {
class JSON_string_writer;
} // namespace Vexa_runtimecore::Common

// The rules every symbol reader and writer shares: objects read key by key
// with null and unknown values skipped, colours as [red, green, blue, alpha],
// numbers written with three significant digits in the C locale.
namespace Vexa_runtimecore::Map_renderer::Symbol_json {

// Throws Invalid_argument_exception with the message, a symbol reader's or
// writer's refusal.
[[noreturn]] void throw_invalid(const std::string& message);

// Runs a reader with the parser's refusals of the text (truncated or
// malformed JSON) turned into Invalid_argument_exception "Invalid JSON. "
// and the parser's message, as every symbol reader reports bad text.
template <typename Read>
auto reading_json(Read&& read) -> decltype(read())
{
    try {
        return read();
    } catch (const Common::JSON_exception& error) {
        throw_invalid("Invalid JSON. " + error.message());
    }
}

// Reads one token when the parser has none; throws Invalid_argument_exception
// "Invalid JSON. Current token is not a start object" unless it then stands
// on a start object.
void expect_object_start(Common::JSON_parser& parser);

// Walks the members of the object at the parser's current token up to its
// end. `read_member(key)` is called with the parser on each value that is
// not null and answers false for a key it does not read; such a value is
// skipped whole.
template <typename Read_member>
void read_members(Common::JSON_parser& parser, Read_member&& read_member)
{
    expect_object_start(parser);
    for (auto token = parser.next_token(); token != Common::JSON_token::end_object; token = parser.next_token()) {
        const std::string key = parser.current_string();
        if (parser.next_token() == Common::JSON_token::value_null)
            continue;
        if (!read_member(key))
            parser.skip_children();
    }
}

// The array at the current token as a colour; `fallback` when its first
// element is not an integer, the rest of the array skipped.
Color read_color(Common::JSON_parser& parser, Color fallback);
// Throw Invalid_argument_exception "Invalid JSON. <what> expected" for a value
// of another kind.
double read_number(Common::JSON_parser& parser);
// A number that is finite in single precision: services send 1e300 and
// NaN, which no drawing can use and no writer can write back. False, with
// `value` untouched, for those.
bool read_finite_float(Common::JSON_parser& parser, float& value);
bool read_finite_double(Common::JSON_parser& parser, double& value);
std::string read_text(Common::JSON_parser& parser);

void write_color(Common::JSON_string_writer& writer, Color color);
// The colour as [red, green, blue, alpha] under another name than "color".
void write_color(Common::JSON_string_writer& writer, const std::string& name, Color color);
// The number with three significant digits; nothing when it is NaN.
void write_optional_number(Common::JSON_string_writer& writer, const std::string& name, double value);
// Inserts a nested symbol's JSON text as the member's value, when not empty.
void write_nested(Common::JSON_string_writer& writer, const std::string& name, const std::string& json);

// The index of `text` in a style table; -1 when it is not there.
int table_code(const std::string_view* texts, std::size_t count, std::string_view text);
// The text of a style code; throws Invalid_argument_exception "Invalid JSON.
// style unknown" for a code outside the table.
std::string table_text(const std::string_view* texts, std::size_t count, int code);

} // namespace Vexa_runtimecore::Map_renderer::Symbol_json
