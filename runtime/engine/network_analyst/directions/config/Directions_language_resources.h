#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The templates of one language for one directions style, as read from a
// language document; only read afterwards.
namespace Vexa_runtimecore::Network_analyst {

struct Language_string
{
    std::string id;
    // An instruction template; opaque here.
    std::string rule;
};

struct Lookup_mapping
{
    std::string id;
    // Used when no key matches.
    std::string default_value;
    std::vector<std::pair<std::string, std::string>> pairs;
};

struct Directions_language_resources
{
    std::string language_id;
    std::string description;
    std::string style_id;
    // Two strings of one id are both kept, in document order.
    std::vector<Language_string> strings;
    std::vector<std::unique_ptr<Lookup_mapping>> lookups;
};

} // namespace Vexa_runtimecore::Network_analyst
