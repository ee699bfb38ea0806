/*
 * Reads edge and junction identifiers straight from the current traversal, checking indexes first
 * and storing nothing.
 */
#include "network_analyst/directions/evaluation/Eid_evaluator.h"

#include "network_analyst/traversal/Traversal_result.h"

namespace Vexa_runtimecore::Network_analyst {

Eid_evaluator::Eid_evaluator()
    : Traversal_result_access_evaluator("EID", 3)
{ }

void Eid_evaluator::int64_value(std::int32_t i, std::int64_t& out)
{
    check_element(i);
    out = traversal().elements[static_cast<std::size_t>(i)].edge_eid;
}

void Eid_evaluator::adjacent_int64_value(std::int32_t i, std::int32_t j, std::int64_t& out)
{
    check_element(i);
    // The limit is the number of edges at this element's own junction, so i has to be checked
    // before it can be looked up.
    check_index(j, static_cast<std::size_t>(traversal().get_adjacency_count(i)));
    out = traversal().get_adjacency(i, j).eid;
}

void Eid_evaluator::junction_int64_value(std::int32_t i, std::int64_t& out)
{
    check_element(i);
    out = traversal().elements[static_cast<std::size_t>(i)].junction_eid;
}

} // namespace Vexa_runtimecore::Network_analyst
