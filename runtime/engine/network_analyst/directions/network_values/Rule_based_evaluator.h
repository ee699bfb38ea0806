#pragma once

#include "network_analyst/directions/evaluation/Evaluator_observer.h"
#include "network_analyst/directions/rules/Rule_evaluator_base.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Network_analyst {

// A fact of the style: its rule, compiled against the evaluators registered
// before it, answered for the passage into element to (from to - 1; the
// first argument is not read). False without a compiled rule.
class Rule_based_evaluator : public Evaluator_observer
{
public:
    // The evaluators outlive this one.
    Rule_based_evaluator(std::string id, std::string_view rule, const Evaluator_list& evaluators);

    bool fact_value(std::int32_t from, std::int32_t to) override;
    bool has_rule() const noexcept { return rule_ != nullptr; }

private:
    std::unique_ptr<Directions_rule::Evaluator_base> rule_;
};

// Intersection: more than one way on at the junction before element to.
class Intersection_evaluator : public Evaluator_observer
{
public:
    // FROMVALENCY outlives this one.
    explicit Intersection_evaluator(Recognition_data::Evaluator_base& from_valency);

    bool fact_value(std::int32_t from, std::int32_t to) override;

private:
    Recognition_data::Evaluator_base* from_valency_;
};

} // namespace Vexa_runtimecore::Network_analyst
