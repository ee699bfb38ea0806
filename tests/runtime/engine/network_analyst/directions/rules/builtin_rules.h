#pragma once

// The rules of the three built-in styles, and evaluators named as the
// engine names its network values, with the facts registered as the engine
// registers them: in order, each whose rule compiles against those before.

#include "network_analyst/directions/config/Directions_style_reader.h"
#include "network_analyst/directions/rules/compile_rule.h"
#include "network_analyst/directions/rules/rule_evaluators.h"
#include "network_analyst/directions/styles/builtin_documents.h"

#include <memory>
#include <string>
#include <vector>

namespace builtin_rules {

using rule_evaluators::Values;
namespace Na = Vexa_runtimecore::Network_analyst;

inline std::vector<std::unique_ptr<Na::Directions_style_config>> styles()
{
    std::vector<std::unique_ptr<Na::Directions_style_config>> out;
    for (const char* id : { "NA Plenar", "NA Navigation", "NA Campus" })
        for (auto& style : Na::read_directions_styles(std::string(Na::builtin_style_document(id))))
            out.push_back(std::move(style));
    return out;
}

// The rules of a style's recognizers and instructions.
inline std::vector<std::string> rules_of(const Na::Directions_style_config& style)
{
    std::vector<std::string> rules;
    for (const auto& recognizer : style.recognizers)
        if (!recognizer.rule.empty())
            rules.push_back(recognizer.rule);
    for (const auto& evaluator : style.evaluators)
        for (const auto& instruction : evaluator.instructions)
            if (!instruction.rule.empty())
                rules.push_back(instruction.rule);
    return rules;
}

// The network values the built-in rules read, by their value types.
struct Style_evaluators
{
    Style_evaluators()
    {
        const std::pair<const char*, std::int32_t> values[]
            = { { "ROADGROUP", 0 }, { "NAME", 8 }, { "CROSSADMINBORDER", 8 }, { "TURNANGLE", 6 }, { "CURVE_ANGLE", 6 },
                  { "RECORDS_COUNT", 2 }, { "FROMVALENCY", 2 }, { "UTC_SHIFT", 7 }, { "Intersection", 0 } };
        for (const auto& [name, type] : values)
            add(name, type);
    }
    void add(const std::string& name, std::int32_t type)
    {
        owned.push_back(std::make_unique<Values>(name, type));
        list.push_back(owned.back().get());
    }
    // The facts whose rules compile, registered in order after
    // Intersection; answers the ids
    // of those that compile to none.
    std::vector<std::string> register_facts(const Na::Directions_style_config& style)
    {
        std::vector<std::string> dropped;
        for (const auto& fact : style.facts) {
            // Intersection, without a rule, is the engine's own.
            if (fact.rule.empty())
                continue;
            if (Na::compile_rule(fact.rule, list))
                add(fact.id, 0);
            else
                dropped.push_back(fact.id);
        }
        return dropped;
    }

    std::vector<std::unique_ptr<Values>> owned;
    Na::Evaluator_list list;
};

} // namespace builtin_rules
