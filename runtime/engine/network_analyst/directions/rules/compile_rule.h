#pragma once

#include "network_analyst/directions/rules/Rule_evaluator_base.h"

#include <memory>
#include <string_view>

namespace Vexa_runtimecore::Network_analyst {

// A rule text such as "@Intersection Or (@AzimuthChange And Not
// checkValue(NAME, eNull))" compiled against the evaluators into a tree:
// Or looser than And, And than Not, both grouping from the left. None when
// an operand names a function, evaluator or key that does not exist (the
// text after it is not read); the runtime error "Unexpected rule error."
// for a text outside the language, and the errors of the rule functions'
// parameters as they are met. The evaluators outlive the tree.
std::unique_ptr<Directions_rule::Evaluator_base> compile_rule(std::string_view text, const Evaluator_list& evaluators);

} // namespace Vexa_runtimecore::Network_analyst
