#pragma once

#include "labeling/engine/Feature_family.h"

#include <map>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Labeling {

// The engine's features in insertion order, found by key.
class Feature_families
{
public:
    Feature_family* find(const Feature_key& key) const;
    // The family of the key, appended when there is none.
    Feature_family& find_or_add(const Feature_key& key);
    // False when the key is unknown.
    bool remove(const Feature_key& key);

    const std::vector<std::shared_ptr<Feature_family>>& list() const { return list_; }
    std::size_t size() const { return list_.size(); }

private:
    std::vector<std::shared_ptr<Feature_family>> list_;
    std::map<Feature_key, Feature_family*> index_;
};

} // namespace Vexa_runtimecore::Labeling
