#pragma once

// Element evaluators with values the test sets, for rules to read: facts by
// their element, integers, doubles and texts per element, the records
// count; and a printout of compiled trees.

#include "network_analyst/directions/evaluation/Evaluator_observer.h"
#include "network_analyst/directions/rules/Fact_evaluators.h"
#include "network_analyst/directions/rules/Logical_evaluators.h"
#include "network_analyst/directions/rules/Rule_evaluator_base.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace rule_evaluators {

namespace Na = Vexa_runtimecore::Network_analyst;
namespace Rule = Vexa_runtimecore::Network_analyst::Directions_rule;

// Values of the kinds set; a kind left empty fails as the interface's
// default does.
class Values : public Na::Evaluator_observer
{
public:
    Values(std::string name, std::int32_t value_type)
        : Evaluator_observer(std::move(name), value_type)
    { }

    bool fact_value(std::int32_t, std::int32_t to) override
    {
        ++reads;
        if (throws)
            throw std::runtime_error("read " + name());
        return facts.at(static_cast<std::size_t>(to));
    }
    void integer_value(std::int32_t i, std::int32_t& out) override
    {
        ++reads;
        if (integers.empty())
            Evaluator_observer::integer_value(i, out);
        else
            out = integers.at(static_cast<std::size_t>(i));
    }
    void double_value(std::int32_t i, double& out) override
    {
        ++reads;
        if (doubles.empty())
            Evaluator_observer::double_value(i, out);
        else
            out = doubles.at(static_cast<std::size_t>(i));
    }
    void string_value(std::int32_t i, std::string& out) override
    {
        ++reads;
        if (texts.empty())
            Evaluator_observer::string_value(i, out);
        else
            out = texts.at(static_cast<std::size_t>(i));
    }
    void records_count(std::int32_t& out) override { out = count; }

    std::vector<bool> facts;
    std::vector<std::int32_t> integers;
    std::vector<double> doubles;
    std::vector<std::string> texts;
    std::int32_t count = 0;
    bool throws = false;
    int reads = 0;
};

// The tree as And(..), Or(..), Not(..) over @Name leaves; other leaves
// print as "call".
inline std::string printed(const Rule::Evaluator_base& rule)
{
    if (const auto* both = dynamic_cast<const Rule::And_evaluator*>(&rule))
        return "And(" + printed(both->left()) + ", " + printed(both->right()) + ")";
    if (const auto* either = dynamic_cast<const Rule::Or_evaluator*>(&rule))
        return "Or(" + printed(either->left()) + ", " + printed(either->right()) + ")";
    if (const auto* negation = dynamic_cast<const Rule::Not_evaluator*>(&rule))
        return "Not(" + printed(negation->operand()) + ")";
    if (const auto* fact = dynamic_cast<const Rule::Fact_evaluator*>(&rule))
        return "@" + fact->fact().name();
    return "call";
}

} // namespace rule_evaluators
