/*
 * Answers which network source and which feature lie behind an edge or junction of the route. For
 * element i both come straight from the traversal's elements; for an edge met after it, the
 * adjacency gives an edge id and the view is asked for that edge's source object. Each read checks
 * i before using it, and the adjacent reads then check j as well.
 */
#include "network_analyst/directions/network_values/Identifier_evaluators.h"

#include "network_analyst/traversal/Traversal_result.h"

namespace Vexa_runtimecore::Network_analyst {

namespace {

// The source object of adjacency j at element i, both checked.
Geodatabase::Source_object adjacent_source(Traversal_result& traversal, std::int32_t i, std::int32_t j)
{
    return traversal.view().get_source_object_for_edge(traversal.get_adjacency(i, j).eid);
}

} // namespace

Sid_evaluator::Sid_evaluator()
    : Traversal_result_access_evaluator("SID", 2)
{ }

void Sid_evaluator::integer_value(std::int32_t i, std::int32_t& out)
{
    check_element(i);
    out = traversal().elements[static_cast<std::size_t>(i)].edge_source.source_index;
}

void Sid_evaluator::adjacent_integer_value(std::int32_t i, std::int32_t j, std::int32_t& out)
{
    check_element(i);
    // The count is asked for element i, so i has to be checked before j.
    check_index(j, static_cast<std::size_t>(traversal().get_adjacency_count(i)));
    out = adjacent_source(traversal(), i, j).source_index;
}

void Sid_evaluator::integer_after(std::int32_t i, std::int32_t& out)
{
    check_element(i);
    // The junction is stored with the same element as the edge, so element i + 1 is not touched.
    out = traversal().elements[static_cast<std::size_t>(i)].junction_source.source_index;
}

Oid_evaluator::Oid_evaluator()
    : Traversal_result_access_evaluator("OID", 3)
{ }

void Oid_evaluator::int64_value(std::int32_t i, std::int64_t& out)
{
    check_element(i);
    out = traversal().elements[static_cast<std::size_t>(i)].edge_source.object_id;
}

void Oid_evaluator::adjacent_int64_value(std::int32_t i, std::int32_t j, std::int64_t& out)
{
    check_element(i);
    check_index(j, static_cast<std::size_t>(traversal().get_adjacency_count(i)));
    out = adjacent_source(traversal(), i, j).object_id;
}

void Oid_evaluator::junction_int64_value(std::int32_t i, std::int64_t& out)
{
    check_element(i);
    out = traversal().elements[static_cast<std::size_t>(i)].junction_source.object_id;
}

} // namespace Vexa_runtimecore::Network_analyst
