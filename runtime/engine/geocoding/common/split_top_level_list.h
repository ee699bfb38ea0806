#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// Appends the pieces of a text separated by ";" outside parentheses, each
// trimmed of white space (classic locale), empty ones left out. True when the
// parentheses balance; a ")" that would close more than was opened returns
// false at once, with the pieces before it already appended.
bool split_top_level_list(std::string_view text, std::vector<std::string>& pieces);

} // namespace Vexa_runtimecore::Geocoding
