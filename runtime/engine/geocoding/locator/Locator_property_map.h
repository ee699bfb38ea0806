#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geocoding {

// Order of the keys of a locator property file: the shorter key first, keys of
// equal length by their bytes with ASCII letters compared without case. Keys
// that differ only in case are therefore one key.
struct Locator_property_key_order
{
    bool operator()(std::string_view a, std::string_view b) const;
};

// The entries of one locator property file, narrow (UTF-8) keys and values;
// entries of one key keep the order of their lines.
using Locator_property_map = std::multimap<std::string, std::string, Locator_property_key_order>;

} // namespace Vexa_runtimecore::Geocoding
