/*
 * Reads single values and checks the object start for the label placement records. The
 * read_plaxen_value overloads test for null before using a typed accessor, so a null leaves the
 * field's default in place and raises no error. Members that a record's reader does not claim end
 * in keep_extra_property, which stores them as text.
 */
#include "cim_rasterizer/json/plaxen_json_reading.h"

#include "common/errors/Exception.h"
#include "common/json/JSON_exception.h"

namespace Vexa_runtimecore::Terrix_rest::CIM {

using Common::JSON_token;

namespace {

bool is_null(const Common::JSON_parser& parser)
{
    return parser.current_token() == JSON_token::value_null;
}

} // namespace

std::int32_t read_plaxen_literal(const Common::JSON_parser& parser, const Plaxen_literal* literals)
{
    // A string token is compared without its quotes; other tokens go by their source text. So null
    // and a bare 1 match no literal and give 0.
    const std::string text
        = parser.current_token() == JSON_token::value_string ? parser.current_string() : parser.current_token_text();
    for (const Plaxen_literal* literal = literals; literal->name != nullptr; ++literal) {
        if (text == literal->name)
            return literal->value;
    }
    return 0;
}

void read_plaxen_value(const Common::JSON_parser& parser, bool& field)
{
    if (!is_null(parser))
        field = parser.current_bool();
}

void read_plaxen_value(const Common::JSON_parser& parser, std::int32_t& field)
{
    if (!is_null(parser))
        field = parser.current_int32();
}

void read_plaxen_value(const Common::JSON_parser& parser, double& field)
{
    if (!is_null(parser))
        field = parser.current_double();
}

void read_plaxen_value(const Common::JSON_parser& parser, std::string& field)
{
    if (!is_null(parser))
        field = parser.current_string();
}

bool skip_plaxen_type(std::string_view key, Common::JSON_parser& parser)
{
    if (key != "type")
        return false;
    // Steps over an object or array value as a whole; the true answer then keeps "type" out of the
    // extra properties.
    parser.skip_children();
    return true;
}

void expect_plaxen_object(Common::JSON_parser& parser)
{
    // A nested record arrives with its opening brace already current, so only a fresh parser is
    // moved on.
    if (parser.current_token() == JSON_token::none)
        parser.next_token();
    if (parser.current_token() != JSON_token::start_object)
        throw Common::JSON_object_expecting_start_object_exception(
            parser.current_token_text(), parser.current_offset(), Common::facility_common);
}

void keep_extra_property(Common::JSON_parser& parser, const std::string& key, Plaxen_extra_properties& extra)
{
    // A key that comes twice keeps its last value.
    const JSON_token token = parser.current_token();
    if (token == JSON_token::start_object || token == JSON_token::start_array)
        extra[key] = parser.current_value_text();
    else
        extra[key] = parser.current_token_text();
}

} // namespace Vexa_runtimecore::Terrix_rest::CIM
