/*
 * Combines rule nodes into a tree: each node owns its operands and hands them the context
 * unchanged, so one evaluate call at the root runs down towards the leaves. Operands are
 * dereferenced without a test and must not be null.
 */
#include "network_analyst/directions/rules/Logical_evaluators.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

Binary_rule_evaluator::Binary_rule_evaluator(Owned_rule left, Owned_rule right)
    : left_(std::move(left))
    , right_(std::move(right))
{ }

bool And_evaluator::evaluate(const Rule_context& context)
{
    return left_->evaluate(context) && right_->evaluate(context);
}

bool Or_evaluator::evaluate(const Rule_context& context)
{
    return left_->evaluate(context) || right_->evaluate(context);
}

Not_evaluator::Not_evaluator(Owned_rule operand)
    : operand_(std::move(operand))
{ }

bool Not_evaluator::evaluate(const Rule_context& context)
{
    return !operand_->evaluate(context);
}

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
