#pragma once

#include "network_analyst/directions/rules/Rule_evaluator_base.h"

#include <memory>
#include <string_view>

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

// One call of a rule, "checkKey(keyStopInfo, Header)", built into its
// evaluator: none for a function, evaluator name or key that does not
// exist or an attribute of a value type without accessor; a runtime error
// for a parameter that does not convert or a call out of the grammar.
// The functions: changed, changedTo, changedFrom, checkKey, checkRange,
// checkValue, checkFact, checkTurnAngle, checkSource.
std::unique_ptr<Evaluator_base> build_rule_function(std::string_view call, const Evaluator_list& evaluators);

// @name: the fact of the first evaluator of that name, or none.
std::unique_ptr<Evaluator_base> build_fact_reference(std::string_view name, const Evaluator_list& evaluators);

// The first evaluator of the name, compared exactly; null when none.
Recognition_data::Evaluator_base* find_evaluator(std::string_view name, const Evaluator_list& evaluators);

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
