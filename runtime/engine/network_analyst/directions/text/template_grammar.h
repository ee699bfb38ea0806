#pragma once

#include "network_analyst/directions/text/Template_parse_context.h"
#include "network_analyst/directions/text/Text_generator.h"

#include <memory>
#include <string_view>

// The grammar of instruction templates over the scanner's tokens: literal
// texts, numbers, attribute names, groups, variables (strings and lookup
// mappings) and token references (the function table's).
namespace Vexa_runtimecore::Network_analyst {

// The generator of the current token, cached by what it was built from.
std::shared_ptr<Text_generator> parse_element(const Template_parse_context& context);
// The elements of the current token's text (a group's inside) as an
// optional sequence ("Failed to parse string: " and the text when it holds
// none).
std::shared_ptr<Text_generator> parse_group(const Template_parse_context& context);
// The same for a whole template, the scanner's first token; an empty or
// blank one fails with "Failed to parse string: " alone.
std::shared_ptr<Text_generator> parse_template(const Template_parse_context& context);
// The same as a required sequence ("@@Name").
std::shared_ptr<Text_generator> parse_required_template(const Template_parse_context& context);
// A whole template of the language, cached as the group of that text.
std::shared_ptr<Text_generator> group_generator(const Template_parse_context& context, std::string_view text);
// Always the empty text and failure: the functions that write nothing.
std::shared_ptr<Text_generator> empty_placeholder();

} // namespace Vexa_runtimecore::Network_analyst
