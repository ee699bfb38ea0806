/*
 * Each getter runs check_element on the index before using it as a subscript into the traversal's
 * elements, then copies one of the record's three lists: edge, junction or turn.
 */
#include "network_analyst/directions/network_values/Violated_restrictions_evaluator.h"

#include "network_analyst/traversal/Traversal_result.h"

namespace Vexa_runtimecore::Network_analyst {

Violated_restrictions_evaluator::Violated_restrictions_evaluator()
    : Traversal_result_access_evaluator("RESTRICTIONS", 0)
{ }

void Violated_restrictions_evaluator::string_list_value(std::int32_t i, Texts& out)
{
    check_element(i);
    out = traversal().elements[static_cast<std::size_t>(i)].edge_violated_restrictions;
}

void Violated_restrictions_evaluator::string_list_after(std::int32_t i, Texts& out)
{
    check_element(i);
    out = traversal().elements[static_cast<std::size_t>(i)].junction_violated_restrictions;
}

// Subscripts elements like the two getters above, so a stop's own index would pick the wrong
// record.
void Violated_restrictions_evaluator::stop_string_list_value(std::int32_t i, Texts& out)
{
    check_element(i);
    out = traversal().elements[static_cast<std::size_t>(i)].turn_violated_restrictions;
}

} // namespace Vexa_runtimecore::Network_analyst
