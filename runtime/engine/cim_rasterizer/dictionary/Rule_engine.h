#pragma once

#include "cim_rasterizer/dictionary/Attributes.h"

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Cim_rule_engine {

class Dictionary_data_provider;

// A symbology's rules: which symbol components and label rules a feature's
// attributes call for. Symbologies add engines through the registry
// (rule_engine_registry.h); the system itself registers none.
class Rule_engine
{
public:
    virtual ~Rule_engine() = default;

    // Component keys (ITEMS "Key"), bottom first.
    virtual std::vector<std::string> symbol_names(const Attributes& attributes) = 0;
    // LabelRules ids that apply to the feature.
    virtual std::vector<std::string> label_rule_ids(const Attributes& attributes) = 0;
    // The engine geometry type code the feature is drawn on (513 a point),
    // 0 when the rules do not tell.
    virtual int geometry_type(const Attributes&) { return 0; }
    // The dictionary's file, for rules that read it.
    virtual void set_data_provider(std::shared_ptr<Dictionary_data_provider> provider) = 0;

protected:
    Rule_engine() = default;
    Rule_engine(const Rule_engine&) = default;
    Rule_engine& operator=(const Rule_engine&) = default;
};

} // namespace Vexa_runtimecore::Cim_rule_engine
