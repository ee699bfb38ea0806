/*
 * Decides one-way travel by comparing an edge with its opposite: no restriction attribute may be
 * nonzero on the edge itself and at least one must be on the other direction. prime collects the
 * attribute indexes that the later reads loop over, so it has to run before them; with no indexes
 * the answer is false.
 */
#include "network_analyst/directions/network_values/Oneway_fact_evaluator.h"

#include "network_analyst/directions/evaluation/restriction_attribute_indexes.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/traversal/Traversal_result.h"
#include "network_analyst/view/attribute_value_number.h"

namespace Vexa_runtimecore::Network_analyst {

Oneway_fact_evaluator::Oneway_fact_evaluator()
    : Traversal_result_access_evaluator("ONEWAY", 0)
{ }

void Oneway_fact_evaluator::prime(const Evaluation_context& context)
{
    Traversal_result_access_evaluator::prime(context);
    restrictions_ = restriction_attribute_indexes(context);
}

void Oneway_fact_evaluator::bool_value(std::int32_t i, bool& out)
{
    check_element(i);
    out = one_way(traversal().elements[static_cast<std::size_t>(i)].edge_eid);
}

void Oneway_fact_evaluator::adjacent_bool_value(std::int32_t i, std::int32_t j, bool& out)
{
    check_element(i);
    out = false;
    // Without restrictions the answer is false before j is checked.
    if (restrictions_.empty())
        return;
    check_index(j, static_cast<std::size_t>(traversal().get_adjacency_count(i)));
    out = one_way(traversal().get_adjacency(i, j).eid);
}

bool Oneway_fact_evaluator::one_way(std::int64_t edge_eid) const
{
    if (restrictions_.empty() || edge_eid < 0)
        return false;
    // An edge closed both ways gives false, as does one open both ways.
    return !any_restriction_set(edge_eid)
        && any_restriction_set(traversal().view().get_edge_in_other_direction(edge_eid));
}

bool Oneway_fact_evaluator::any_restriction_set(std::int64_t edge_eid) const
{
    for (const std::int32_t r : restrictions_) {
        const auto value = Geodatabase::number_of_attribute_value(
            traversal().view().get_attribute_value(Geodatabase::edge_element, edge_eid, r));
        // A value that is no number counts as 0, not restricted.
        if (value.value_or(0) != 0)
            return true;
    }
    return false;
}

} // namespace Vexa_runtimecore::Network_analyst
