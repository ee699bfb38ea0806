/*
 * Answers rule questions by handing a pair of elements to the wrapped evaluator. With from 3 and
 * to 6, Fact_evaluator asks about 3 to 6, while Check_fact_evaluator ignores to and asks about 3
 * to 4.
 */
#include "network_analyst/directions/rules/Fact_evaluators.h"

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

Fact_evaluator::Fact_evaluator(Recognition_data::Evaluator_base& fact)
    : fact_(&fact)
{ }

bool Fact_evaluator::evaluate(const Rule_context& context)
{
    return fact_->fact_value(context.from, context.to);
}

Check_fact_evaluator::Check_fact_evaluator(Recognition_data::Evaluator_base& fact)
    : fact_(&fact)
{ }

bool Check_fact_evaluator::evaluate(const Rule_context& context)
{
    return fact_->fact_value(context.from, context.from + 1);
}

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
