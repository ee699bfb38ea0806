#pragma once

#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/rules/Rule_context.h"

#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The engine's named element evaluators, in registration order; rules find
// theirs by name, the first of a name, and keep them without owning them.
using Evaluator_list = std::vector<Recognition_data::Evaluator_base*>;

namespace Directions_rule {

// A node of a compiled rule: one yes-or-no question about a passage. It owns
// its operands and converted parameters; evaluating changes no rule state.
class Evaluator_base
{
public:
    Evaluator_base() = default;
    Evaluator_base(const Evaluator_base&) = delete;
    Evaluator_base& operator=(const Evaluator_base&) = delete;
    virtual ~Evaluator_base() = default;

    virtual bool evaluate(const Rule_context& context) = 0;
};

} // namespace Directions_rule

} // namespace Vexa_runtimecore::Network_analyst
