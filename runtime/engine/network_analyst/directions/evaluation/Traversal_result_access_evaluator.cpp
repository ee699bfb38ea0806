/*
 * Guards access to the leg's traversal for the evaluators that derive from this class.
 */
#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"

#include "common/errors/Common_exceptions.h"
#include "network_analyst/traversal/Traversal_result.h"

namespace Vexa_runtimecore::Network_analyst {

Traversal_result& Traversal_result_access_evaluator::traversal() const
{
    // The pointer is also null after priming with a context that has no traversal, so that case
    // raises here too.
    if (!traversal_)
        throw Common::Illegal_state_exception("The evaluator " + name() + " was read before a leg primed it.");
    return *traversal_;
}

void Traversal_result_access_evaluator::check_element(std::int32_t i) const
{
    check_index(i, traversal().elements.size());
}

} // namespace Vexa_runtimecore::Network_analyst
