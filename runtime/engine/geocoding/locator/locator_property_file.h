#pragma once

#include "geocoding/locator/Locator_property_map.h"

#include <string>
#include <string_view>

// The locator property file (".loc"): lines of key "=" value with ";" comments.
namespace Vexa_runtimecore::Geocoding {

class Property_set;

// Clears the map and fills it with the entries of the file, line by line.
// File_not_found_exception when the file cannot be opened.
void read_locator_property_file(const std::string& path, Locator_property_map& map);

// The entry of one line: false for a blank line or a comment. The line and both
// halves are trimmed of white space; the first "=" splits it (none: the whole
// line is the key); a value of two or more characters enclosed in double
// quotes loses them and is trimmed again.
bool parse_property_line(std::string_view line, std::string& key, std::string& value);

// One property per distinct key, named with the spelling of its first entry:
// the values of all its entries joined with "|" in file order, as wide text.
void fill_property_set(const Locator_property_map& map, Property_set& properties);

} // namespace Vexa_runtimecore::Geocoding
