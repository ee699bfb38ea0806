/*
 * Two yes-or-no facts about the passage into an element: one evaluates a rule compiled at
 * construction, the other compares a count with 1.
 */
#include "network_analyst/directions/network_values/Rule_based_evaluator.h"

#include "network_analyst/directions/rules/compile_rule.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

Rule_based_evaluator::Rule_based_evaluator(std::string id, std::string_view rule, const Evaluator_list& evaluators)
    : Evaluator_observer(std::move(id), 0)
    , rule_(compile_rule(rule, evaluators))
{ }

bool Rule_based_evaluator::fact_value(std::int32_t, std::int32_t to)
{
    if (!rule_)
        return false;
    // Element 0 has no predecessor: to = 0 gives the pair (0, 0), to = 5 gives (4, 5).
    return rule_->evaluate({ to < 1 ? 0 : to - 1, to, nullptr });
}

Intersection_evaluator::Intersection_evaluator(Recognition_data::Evaluator_base& from_valency)
    : Evaluator_observer("Intersection", 0)
    , from_valency_(&from_valency)
{ }

bool Intersection_evaluator::fact_value(std::int32_t, std::int32_t to)
{
    std::int32_t valency = 0;
    from_valency_->integer_value(to, valency);
    return valency > 1;
}

} // namespace Vexa_runtimecore::Network_analyst
