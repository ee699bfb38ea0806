#pragma once

#include "geocoding/common/Variant.h"

#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// Named values with narrow keys. get_property is not const: a candidate
// computes some of its properties on request.
class Property_set
{
public:
    virtual ~Property_set() = default;
    // On success assigns the stored value and answers true; otherwise answers
    // false and leaves the value as it was.
    virtual bool get_property(const std::string& key, Variant& value) = 0;
    virtual void set_property(const std::string& key, Variant&& value) = 0;
    virtual void set_property(const std::string& key, const Variant& value) = 0;
    // Replaces the names with every key of the set.
    virtual void get_property_names(std::vector<std::string>& names) = 0;
};

} // namespace Vexa_runtimecore::Geocoding
