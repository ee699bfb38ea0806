#pragma once

#include "common/json/JSON_parser.h"
#include "network_analyst/directions/config/enum_names.h"

#include <string>
#include <string_view>

// The one-pass reading shared by the directions document readers: members and
// elements are visited where they stand, and whatever a reader does not know
// is skipped whole, nested values included.
namespace Vexa_runtimecore::Network_analyst::Directions_json {

using Common::JSON_parser;
using Common::JSON_token;

// The parser stands on a value; for a container it moves to its closing
// token, for anything else it stays.
inline void skip_value(JSON_parser& parser)
{
    parser.skip_children();
}

// On a start_object: calls read_member(name) for each member with the parser
// on the member's value, which read_member consumes (skip_value for a value
// it does not read); the name is a view valid for the call. Ends on the
// closing end_object.
template <class Read_member>
void read_members(JSON_parser& parser, Read_member&& read_member)
{
    std::string name;
    while (parser.next_token() == JSON_token::field_name) {
        name.clear();
        parser.append_current_string(name);
        parser.next_token();
        read_member(std::string_view(name));
    }
}

// On a start_array: calls read_element() for each element with the parser on
// the element, which read_element consumes. Ends on the closing end_array.
template <class Read_element>
void read_elements(JSON_parser& parser, Read_element&& read_element)
{
    for (;;) {
        const JSON_token token = parser.next_token();
        if (token == JSON_token::end_array || token == JSON_token::none)
            return;
        read_element();
    }
}

// Like read_members, for a member value that must be an object: any other
// value is skipped.
template <class Read_member>
void read_object_value(JSON_parser& parser, Read_member&& read_member)
{
    if (parser.current_token() == JSON_token::start_object)
        read_members(parser, read_member);
    else
        skip_value(parser);
}

// Like read_elements, for a member value that must be an array.
template <class Read_element>
void read_array_value(JSON_parser& parser, Read_element&& read_element)
{
    if (parser.current_token() == JSON_token::start_array)
        read_elements(parser, read_element);
    else
        skip_value(parser);
}

// The elements of an array value that are objects, each read by members;
// elements of other kinds are skipped.
template <class Begin_element, class Read_member, class End_element>
void read_object_elements(
    JSON_parser& parser, Begin_element&& begin_element, Read_member&& read_member, End_element&& end_element)
{
    read_array_value(parser, [&] {
        if (parser.current_token() != JSON_token::start_object) {
            skip_value(parser);
            return;
        }
        begin_element();
        read_members(parser, read_member);
        end_element();
    });
}

// A string value replaces the text; a value of any other kind is skipped and
// the text kept.
void read_string(JSON_parser& parser, std::string& text);

// A string value holding an enumeration name is converted at once, failing
// with the name; a value of any other kind is skipped and the value kept.
template <class E>
void read_enum(JSON_parser& parser, E& value)
{
    if (parser.current_token() != JSON_token::value_string) {
        skip_value(parser);
        return;
    }
    // One buffer per thread: names are converted millions of times a second.
    thread_local std::string name;
    name.clear();
    parser.append_current_string(name);
    enum_from_name_or_throw(name, value);
}

// Reads the first token: the document must begin with an object.
void expect_document_object(JSON_parser& parser);

// The walk both directions documents share: the document must begin with an
// object; read_settings() is called with the parser on the value of its
// "directions" object's "settings" member. Every other member is skipped.
template <class Read_settings>
void read_directions_settings(JSON_parser& parser, Read_settings&& read_settings)
{
    expect_document_object(parser);
    read_members(parser, [&](std::string_view member) {
        if (member != "directions") {
            skip_value(parser);
            return;
        }
        read_object_value(parser, [&](std::string_view directions_member) {
            if (directions_member == "settings")
                read_settings();
            else
                skip_value(parser);
        });
    });
}

// "Required item is empty: " followed by the section and item.
[[noreturn]] void throw_required_item_empty(const char* section_item);

} // namespace Vexa_runtimecore::Network_analyst::Directions_json
