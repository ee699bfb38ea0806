/*
 * Reports the size of the primed leg's element list, read afresh on each call and narrowed to 32
 * bits, with no cache of its own.
 */
#include "network_analyst/directions/evaluation/Records_count_evaluator.h"

#include "network_analyst/traversal/Traversal_result.h"

namespace Vexa_runtimecore::Network_analyst {

Records_count_evaluator::Records_count_evaluator()
    : Traversal_result_access_evaluator("RECORDS_COUNT", 2)
{ }

void Records_count_evaluator::records_count(std::int32_t& out)
{
    out = static_cast<std::int32_t>(traversal().elements.size());
}

} // namespace Vexa_runtimecore::Network_analyst
