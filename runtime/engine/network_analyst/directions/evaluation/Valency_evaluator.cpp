/*
 * Reads the number of ways on from the adjacencies evaluator, which counts them at the end of an
 * element.
 */
#include "network_analyst/directions/evaluation/Valency_evaluator.h"

namespace Vexa_runtimecore::Network_analyst {

Valency_evaluator::Valency_evaluator(Recognition_data::Evaluator_base& adjacencies, End end)
    : Evaluator_observer(end == from ? "FROMVALENCY" : "TOVALENCY", 2)
    , adjacencies_(&adjacencies)
    , end_(end)
{ }

void Valency_evaluator::integer_value(std::int32_t i, std::int32_t& out)
{
    if (end_ == to) {
        adjacencies_->integer_value(i, out);
        return;
    }
    if (i <= 0) {
        out = 1;
        return;
    }
    // The start of element i is the end of element i - 1, so the start of element 3 takes the
    // count of element 2.
    adjacencies_->integer_value(i - 1, out);
}

} // namespace Vexa_runtimecore::Network_analyst
