/*
 * Holds the non-template steps of the directions readers: reading a string value, checking the
 * document's start and reporting an empty required item.
 */
#include "network_analyst/directions/config/Directions_json_reading.h"

#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst::Directions_json {

void read_string(JSON_parser& parser, std::string& text)
{
    if (parser.current_token() != JSON_token::value_string) {
        skip_value(parser);
        return;
    }
    // The parser appends, so old text must go first; a repeated member therefore replaces the
    // earlier value.
    text.clear();
    parser.append_current_string(text);
}

void expect_document_object(JSON_parser& parser)
{
    if (parser.next_token() != JSON_token::start_object)
        throw std::runtime_error("Start object not found "); // the trailing blank is part of the message
}

void throw_required_item_empty(const char* section_item)
{
    throw std::runtime_error(std::string("Required item is empty: ") + section_item);
}

} // namespace Vexa_runtimecore::Network_analyst::Directions_json
