/*
 * Reads positions straight from the primed traversal's elements, with an index check before each
 * access and no cached values.
 */
#include "network_analyst/directions/evaluation/Position_evaluators.h"

#include "network_analyst/traversal/Traversal_result.h"

namespace Vexa_runtimecore::Network_analyst {

From_position_evaluator::From_position_evaluator()
    : Traversal_result_access_evaluator("FROM_POSITION", 6)
{ }

void From_position_evaluator::double_value(std::int32_t i, double& out)
{
    check_element(i);
    out = traversal().elements[static_cast<std::size_t>(i)].from_position;
}

To_position_evaluator::To_position_evaluator()
    : Traversal_result_access_evaluator("TO_POSITION", 6)
{ }

void To_position_evaluator::double_value(std::int32_t i, double& out)
{
    check_element(i);
    out = traversal().elements[static_cast<std::size_t>(i)].to_position;
}

Position_difference_evaluator::Position_difference_evaluator()
    : Traversal_result_access_evaluator("POSITION_DIFFERENCE", 6)
{ }

void Position_difference_evaluator::double_value(std::int32_t i, double& out)
{
    check_element(i);
    const Traversal_element& element = traversal().elements[static_cast<std::size_t>(i)];
    // The edge test comes first, so the positions of an element without an edge never reach the
    // result. On an edge, positions 0.25 and 0.75 give 0.5; the difference keeps its sign.
    out = element.edge_eid < 0 ? 0.0 : element.to_position - element.from_position;
}

} // namespace Vexa_runtimecore::Network_analyst
