#pragma once

#include <string>

// Building and writing value trees with explicit stacks, so nesting depth
// costs no native stack. Used by the container classes.
namespace Vexa_runtimecore::Common {

class JSON_parser;
class JSON_value;

// Fills the empty container root (an object or an array, on whose start token
// the reader stands) with the rest of the container's tokens.
void build_json_tree(JSON_parser& parser, JSON_value& root);

// Appends the compact text of the value and everything below it.
void write_json_tree(const JSON_value& root, std::string& out);

} // namespace Vexa_runtimecore::Common
