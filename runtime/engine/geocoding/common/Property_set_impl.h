#pragma once

#include "geocoding/common/Property_set.h"

#include <unordered_map>

namespace Vexa_runtimecore::Geocoding {

// A property set over a hash map: keys compared exactly, names listed in the
// map's order, which carries no meaning.
class Property_set_impl : public Property_set
{
public:
    using Property_set::set_property;

    bool get_property(const std::string& key, Variant& value) override;
    void set_property(const std::string& key, Variant&& value) override;
    void set_property(const std::string& key, const Variant& value) override;
    void get_property_names(std::vector<std::string>& names) override;

    bool contains(const std::string& key) const { return values_.count(key) != 0; }

private:
    std::unordered_map<std::string, Variant> values_;
};

} // namespace Vexa_runtimecore::Geocoding
