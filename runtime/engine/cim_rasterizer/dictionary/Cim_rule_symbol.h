#pragma once

#include <string>
#include <vector>

namespace Vexa_runtimecore::Cim_rule_engine {

// One label of a feature: its rule, the rule's text symbol and placement as
// CIM JSON, its template and the text filled in.
struct Label_record
{
    std::string rule_id;
    std::string text_symbol_json;
    std::string expression;
    std::string placement_json;
    std::string label_text;
};

// One symbol component of a feature: its CIM symbol JSON (empty when the
// dictionary has none) and, on a feature's first component only, its labels.
struct Cim_rule_symbol
{
    std::string symbol_json;
    std::vector<Label_record> labels;
};

} // namespace Vexa_runtimecore::Cim_rule_engine
