/*
 * Keeps features in two structures that must change together: a list that owns them in order, and
 * a map from key to raw pointer for lookup.
 */
#include "labeling/engine/Feature_families.h"

#include <algorithm>

namespace Vexa_runtimecore::Labeling {

Feature_family* Feature_families::find(const Feature_key& key) const
{
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : it->second;
}

Feature_family& Feature_families::find_or_add(const Feature_key& key)
{
    if (Feature_family* family = find(key))
        return *family;
    list_.push_back(std::make_shared<Feature_family>(key));
    // The pointer stays good when the list grows, because the list moves shared pointers, not the
    // families.
    index_[key] = list_.back().get();
    return *list_.back();
}

bool Feature_families::remove(const Feature_key& key)
{
    const auto it = index_.find(key);
    if (it == index_.end())
        return false;
    const Feature_family* family = it->second;
    index_.erase(it);
    // The linear search keeps the remaining order.
    list_.erase(std::find_if(list_.begin(), list_.end(), [family](const auto& f) { return f.get() == family; }));
    return true;
}

} // namespace Vexa_runtimecore::Labeling
