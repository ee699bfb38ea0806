#pragma once

#include "network_analyst/directions/network_values/Street_name.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The texts of a name's parts, by part key, as the sources give them.
using Name_parts = std::map<std::int32_t, std::string>;

// A name of the parts, each trimmed of ASCII white space (never by the
// locale: bytes above 127, as inside UTF-8, stay); without a full name part
// one is composed of the other non-empty parts but the language, joined by
// one blank.
Street_name build_street_name(const Name_parts& parts);

// How much two names differ: the largest weight of a part present in one and
// not the other or with other texts (prefix type and base name 3, suffix type
// 2, the others 1); 0 for the same name.
std::int32_t compare_names(const Street_name& a, const Street_name& b);

// Stable: names in the preferred language first (an empty preference puts
// names without a language first).
void sort_by_language(Element_names& names, const std::string& preferred_language);

// The element's names of its N fields: a name is kept at its position only
// when it names another street than every position (the default names
// included), else the position holds the default name.
Element_names distinct_names(const Element_names& built);

// The passes along the route that keep a street's primary name while it
// continues: forward, promoting an alternate that continues the element
// before (when the old primary does not go on, or the alternate does too)
// and copying a primary that differs only in parts of weight 1; then
// backward the same without the look-ahead.
void smooth_names(std::vector<Element_names>& elements);

} // namespace Vexa_runtimecore::Network_analyst
