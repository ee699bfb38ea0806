/*
 * Reads one network attribute as a cost of the leg's elements, junctions, adjacent edges and
 * stops. Prime supplies the traversal and a copy of the stop records. A negative attribute index
 * stands for no attribute and makes the costs 0, though element, adjacency and stop indexes are
 * still checked first.
 */
#include "network_analyst/directions/network_values/Cost_evaluator_ex.h"

#include "network_analyst/directions/evaluation/Evaluation_context.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/traversal/Traversal_result.h"

#include <stdexcept>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

Cost_evaluator_ex::Cost_evaluator_ex(
    std::string name, std::int32_t attribute, Geodatabase::Evaluated_network_attribute description)
    : Traversal_result_access_evaluator(std::move(name), 6)
    , attribute_(attribute)
    , description_(std::move(description))
{ }

void Cost_evaluator_ex::prime(const Evaluation_context& context)
{
    Traversal_result_access_evaluator::prime(context);
    stops_ = context.settings ? context.settings->stops : std::vector<Route_stop> {};
}

// Turns time costs into seconds, so 2.5 minutes become 150 and 0.5 hours 1800; values in other
// units pass unchanged.
double Cost_evaluator_ex::converted(double value) const
{
    if (description_.units == Geodatabase::minutes_units)
        return value * 60.0;
    if (description_.units == Geodatabase::hours_units)
        return value * 3600.0;
    return value;
}

// The position of the cost in the traversal's own arrays, looked up by name. It is not
// interchangeable with attribute_, which is the index the network view takes.
std::size_t Cost_evaluator_ex::cost_index() const
{
    return static_cast<std::size_t>(traversal().get_attribute_index(description_.name));
}

void Cost_evaluator_ex::double_value(std::int32_t i, double& out)
{
    check_element(i);
    // The lookup runs only when there is an attribute, and at() throws if the element's costs do
    // not reach that position.
    out = attribute_ < 0 ? 0.0
                         : converted(traversal().elements[static_cast<std::size_t>(i)].edge_costs.at(cost_index()));
}

void Cost_evaluator_ex::adjacent_double_value(std::int32_t i, std::int32_t j, double& out)
{
    check_element(i);
    check_index(j, static_cast<std::size_t>(traversal().get_adjacency_count(i)));
    // Edges met at a junction are not elements of the leg, so their cost is asked of the view by
    // edge and attribute_.
    out = attribute_ < 0 ? 0.0 : traversal().view().get_edge_cost(traversal().get_adjacency(i, j), attribute_);
}

void Cost_evaluator_ex::double_after(std::int32_t i, double& out)
{
    check_element(i);
    // The cost of the junction after element i, kept apart from the edge cost that double_value
    // reads.
    out = attribute_ < 0 ? 0.0
                         : converted(traversal().elements[static_cast<std::size_t>(i)].junction_costs.at(cost_index()));
}

void Cost_evaluator_ex::stop_double_value(std::int32_t k, double& out)
{
    check_index(k, stops_.size());
    // Stop records hold their costs by attribute name, so neither index is used here.
    out = attribute_ < 0 ? 0.0 : converted(stops_[static_cast<std::size_t>(k)].attribute_value(description_.name));
}

void Cost_evaluator_ex::stop_int64_value(std::int32_t, std::int64_t&)
{
    // Costs are doubles; the 64-bit read throws whatever the stop.
    throw std::runtime_error("Not supported.");
}

} // namespace Vexa_runtimecore::Network_analyst
