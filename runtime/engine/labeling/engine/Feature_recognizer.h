#pragma once

#include "labeling/engine/Feature_key.h"

namespace Vexa_runtimecore::Labeling {

// Through it a data source learns which features the engine labels already:
// it may leave out those answered true.
class Feature_recognizer
{
public:
    virtual ~Feature_recognizer() = default;
    virtual bool recognize(const Feature_key& key) = 0;
};

} // namespace Vexa_runtimecore::Labeling
