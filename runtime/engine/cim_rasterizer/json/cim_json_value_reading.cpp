/*
 * Reads single CIM values from a streaming JSON parser, checking the token kind before converting.
 * The typed readers start at the parser's current token and assign their output only once the
 * value is accepted, so a default set by the caller survives a refusal. look_ahead_type works
 * differently: it walks the object's members to find the type, then restores the parser, so the
 * object can afterwards be read from its beginning.
 */
#include "cim_rasterizer/json/cim_json_value_reading.h"

#include "common/json/JSON_parser.h"
#include "geometry/formats/json/Operator_import_from_JSON.h"
#include "geometry/model/Geometry.h"

#include <stdexcept>
#include <string_view>

namespace Vexa_runtimecore::Cim_rasterizer {

using namespace std::string_view_literals;

using Common::JSON_token;

namespace {

// Skips the value at the current token like JSON_parser::skip_children,
// refusing objects nested deeper than a symbol's objects may nest: reading
// ahead through such a value at each of the levels above it would cost
// their number times its size.
void skip_member_value(Common::JSON_parser& parser)
{
    JSON_token token = parser.current_token();
    if (token != JSON_token::start_object && token != JSON_token::start_array)
        return;
    // depth counts open objects and arrays and decides when the value ends; objects counts open
    // objects alone, for the limit. With a limit of 64, a 65th object open at once throws, while
    // siblings do not add up.
    std::size_t depth = 0;
    std::size_t objects = 0;
    do {
        if (token == JSON_token::start_object || token == JSON_token::start_array) {
            ++depth;
            if (token == JSON_token::start_object && ++objects > max_cim_object_depth)
                throw std::invalid_argument("Invalid JSON. Invalid symbol");
        } else if (token == JSON_token::end_object || token == JSON_token::end_array) {
            --depth;
            if (token == JSON_token::end_object)
                --objects;
        }
        // No token is fetched after the last closing one, so the parser stays on it and the
        // caller's next_token moves on to the following member.
        if (depth > 0)
            token = parser.next_token();
    } while (depth > 0);
}

} // namespace

std::string look_ahead_type(Common::JSON_parser& parser)
{
    if (parser.current_token() != JSON_token::start_object)
        return {};
    parser.save_state();
    std::string type;
    std::string key;
    for (JSON_token token = parser.next_token(); token == JSON_token::field_name; token = parser.next_token()) {
        key.clear();
        parser.append_current_string(key);
        const bool is_type = key == "type"sv;
        const JSON_token value = parser.next_token();
        // A null type counts as absent and the search goes on. The first other value ends it: a
        // number gives its text, an object or array gives an empty string.
        if (is_type && value != JSON_token::value_null) {
            if (value == JSON_token::value_string)
                type = parser.current_string();
            else if (value != JSON_token::start_object && value != JSON_token::start_array)
                type = parser.current_token_text();
            break;
        }
        skip_member_value(parser);
    }
    parser.restore_state();
    return type;
}

bool read_cim_number(Common::JSON_parser& parser, double& value)
{
    const JSON_token token = parser.current_token();
    if (token != JSON_token::value_double && token != JSON_token::value_int32)
        return false;
    value = parser.current_double();
    return true;
}

bool read_cim_int(Common::JSON_parser& parser, int& value)
{
    // A real token is refused, not rounded.
    if (parser.current_token() != JSON_token::value_int32)
        return false;
    value = parser.current_int32();
    return true;
}

bool read_cim_bool(Common::JSON_parser& parser, bool& value)
{
    const JSON_token token = parser.current_token();
    if (token != JSON_token::value_true && token != JSON_token::value_false)
        return false;
    value = token == JSON_token::value_true;
    return true;
}

bool read_cim_string(Common::JSON_parser& parser, std::string& value)
{
    if (parser.current_token() != JSON_token::value_string)
        return false;
    value = parser.current_string();
    return true;
}

bool read_cim_enum(Common::JSON_parser& parser, const Cim_literal_table& table, int& value)
{
    const JSON_token token = parser.current_token();
    if (token == JSON_token::value_int32) {
        // The integer is not checked against the table, so the result may be a code the table does
        // not list.
        value = parser.current_int32();
        return true;
    }
    if (token != JSON_token::value_string)
        return false;
    value = cim_literal_value(table, parser.current_string());
    return true;
}

bool read_cim_color(Common::JSON_parser& parser, std::uint32_t& color)
{
    const JSON_token token = parser.current_token();
    if (token == JSON_token::value_int32) {
        // The cast keeps the bit pattern: -16776961 becomes 0xff0000ff, which is red 255 and alpha
        // 255.
        color = static_cast<std::uint32_t>(parser.current_int32());
        return true;
    }
    if (token != JSON_token::start_array)
        return false;
    std::uint32_t packed = 0;
    int count = 0;
    // Stops at the first element that is not a component, a fifth one
    // included, rather than reading on to the end of a long array.
    for (JSON_token element = parser.next_token(); element != JSON_token::end_array; element = parser.next_token()) {
        // The count test must come before the shift below: a fifth component would shift by 32,
        // which is undefined for a 32-bit value.
        if (element != JSON_token::value_int32 || count == 4)
            return false;
        const std::int32_t component = parser.current_int32();
        if (component < 0 || component > 255)
            return false;
        // [255,128,0,255] packs to 0xff0080ff.
        packed |= static_cast<std::uint32_t>(component) << (8 * count);
        ++count;
    }
    if (count != 4)
        return false;
    // Assigned only after all four components passed, so a bad array never leaves a half-packed
    // colour in the output.
    color = packed;
    return true;
}

std::shared_ptr<Geometry::Geometry> read_geometry(Common::JSON_parser& parser)
{
    // Fetched once, on the first call, and shared by later ones.
    static const auto import_operator = Geometry::Operator_import_from_JSON::local();
    return import_operator->execute(0, 0, parser, nullptr);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
