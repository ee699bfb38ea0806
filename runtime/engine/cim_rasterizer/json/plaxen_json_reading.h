#pragma once

#include "common/json/JSON_parser.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

// What the label placement records share: their map of unknown members, the
// object frame that reads a record, and the readers of single values. Value
// readers use the parser's typed accessors, so a token of the wrong kind
// raises the parser's invalid-token error (6001).
namespace Vexa_runtimecore::Terrix_rest::CIM {

// Key text to the member's raw JSON text, for the members a record's reader
// does not know.
using Plaxen_extra_properties = std::map<std::string, std::string>;

// One literal of an enumeration; a table ends with {nullptr, 0}.
struct Plaxen_literal
{
    const char* name;
    std::int32_t value;
};

// The value of the literal equal to the current token's text, 0 for none.
std::int32_t read_plaxen_literal(const Common::JSON_parser& parser, const Plaxen_literal* literals);

// The value at the current token into the field; a null leaves the field as
// it is. Booleans take true and false, integers a 32-bit integer or a
// quoted one, reals any number (or "NaN"), texts a string.
void read_plaxen_value(const Common::JSON_parser& parser, bool& field);
void read_plaxen_value(const Common::JSON_parser& parser, std::int32_t& field);
void read_plaxen_value(const Common::JSON_parser& parser, double& field);
void read_plaxen_value(const Common::JSON_parser& parser, std::string& field);

// The key "type", whose value a record accepts and passes over.
bool skip_plaxen_type(std::string_view key, Common::JSON_parser& parser);

// The member of the key among the listed fields of one type: true, with the
// value read into its field, when the list has the key.
template <typename Record, typename T, std::size_t n>
bool read_listed_member(Common::JSON_parser& parser, std::string_view key, Record& record,
    const std::pair<const char*, T Record::*> (&members)[n])
{
    for (const auto& [name, field] : members) {
        if (key == name) {
            read_plaxen_value(parser, record.*field);
            return true;
        }
    }
    return false;
}

// Reads the first token of a parser that has read none, and requires a start
// of object (else JSON_object_expecting_start_object_exception, 6020, with
// the token's text and the place).
void expect_plaxen_object(Common::JSON_parser& parser);
// Keeps the value at the current token under the key: an object's or an
// array's whole text, which the parser reads through, or a scalar's source
// text (a string with its quotes and escapes).
void keep_extra_property(Common::JSON_parser& parser, const std::string& key, Plaxen_extra_properties& extra);

// The object frame: the record starts from its defaults, then each member
// goes to read_member(record, key, parser), which answers whether it knew the
// key; an unknown one lands in the record's extra_properties. The parser
// ends on the object's closing brace.
template <typename Record, typename Member_reader>
Record read_plaxen_object(Common::JSON_parser& parser, Member_reader&& read_member)
{
    using Common::JSON_token;
    expect_plaxen_object(parser);
    Record record;
    for (JSON_token token = parser.next_token(); token != JSON_token::end_object; token = parser.next_token()) {
        const std::string key = parser.current_string();
        parser.next_token();
        if (!read_member(record, key, parser))
            keep_extra_property(parser, key, record.extra_properties);
    }
    return record;
}

// A nested record: replaced whole by what its object gives, kept for null.
template <typename Record>
void read_plaxen_record(Common::JSON_parser& parser, Record& field)
{
    if (parser.current_token() != Common::JSON_token::value_null)
        field = Record::read_json(parser);
}

} // namespace Vexa_runtimecore::Terrix_rest::CIM
