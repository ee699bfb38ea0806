#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// A street name by its parts: 0 prefix direction, 1 prefix type, 2 base
// name, 3 suffix direction, 4 suffix type, 5 highway direction, 6 language,
// 7 the composed full name. A part is present when its key is, even with the
// empty text.
using Street_name = std::map<std::int32_t, std::string>;
// The names of one route element, one per name field of the style.
using Element_names = std::vector<Street_name>;

inline constexpr std::int32_t full_name_part = 7;

// Every present part is the empty text (a name without parts too).
bool is_empty_name(const Street_name& name);
// Part 7, or the empty text without it.
const std::string& full_name(const Street_name& name);

} // namespace Vexa_runtimecore::Network_analyst
