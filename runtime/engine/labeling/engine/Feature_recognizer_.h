#pragma once

#include "labeling/engine/Feature_families.h"
#include "labeling/engine/Feature_recognizer.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Labeling {

// Notes every key a source considers during a view update and answers
// whether the engine labels that feature with this class already.
class Feature_recognizer_ : public Feature_recognizer
{
public:
    Feature_recognizer_(std::int32_t label_class_id, const Feature_families& families, std::vector<Feature_key>& seen)
        : label_class_id_(label_class_id)
        , families_(families)
        , seen_(seen)
    { }

    bool recognize(const Feature_key& key) override
    {
        seen_.push_back(key);
        const Feature_family* family = families_.find(key);
        return family && family->find_label_family(label_class_id_);
    }

private:
    std::int32_t label_class_id_;
    const Feature_families& families_;
    std::vector<Feature_key>& seen_;
};

} // namespace Vexa_runtimecore::Labeling
