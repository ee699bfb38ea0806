/*
 * Keeps values by key in one hash map; a read assigns a copy to the caller, so replacing the entry
 * later does not change what was read.
 */
#include "geocoding/common/Property_set_impl.h"

namespace Vexa_runtimecore::Geocoding {

bool Property_set_impl::get_property(const std::string& key, Variant& value)
{
    const auto found = values_.find(key);
    if (found == values_.end())
        return false;
    value = found->second;
    return true;
}

void Property_set_impl::set_property(const std::string& key, Variant&& value)
{
    // operator[] adds an absent key and otherwise overwrites its value, so a key is held once.
    values_[key] = std::move(value);
}

void Property_set_impl::set_property(const std::string& key, const Variant& value)
{
    values_[key] = value;
}

void Property_set_impl::get_property_names(std::vector<std::string>& names)
{
    names.clear();
    names.reserve(values_.size());
    for (const auto& entry : values_)
        names.push_back(entry.first);
}

} // namespace Vexa_runtimecore::Geocoding
