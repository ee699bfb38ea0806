/*
 * Gives a fixture leg the length and time costs that directions need, working from a leg that
 * carries minutes alone. One function builds a new network from an altered copy of the fixture's
 * definition; the other rewrites the traversal's elements and totals in place. They share no
 * state, but the attribute names passed for the costs have to match names in that network.
 */
#include "network_analyst/directions/engine/leg_costs.h"

#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/traversal/Traversal_result.h"

namespace leg_costs {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;

std::shared_ptr<Gdb::Transportation_network> network_with_costs(const fixture_route::Loaded_route& route)
{
    Gdb::Transportation_network_definition definition = route.streets.network->definition();
    definition.attributes.at(0).units = Gdb::minutes_units;
    definition.attributes.at(4).name = "Meters";
    definition.attributes.at(4).usage_type = Gdb::cost_usage;
    definition.attributes.at(4).units = Gdb::meters_units;
    definition.attributes.at(8).name = "Hours";
    definition.attributes.at(8).usage_type = Gdb::cost_usage;
    definition.attributes.at(8).units = Gdb::hours_units;
    definition.directions.length_attribute_name = "Meters";
    definition.directions.road_class_attribute_name = "RoadClass";
    return std::make_shared<Gdb::Transportation_network>(route.streets.network->database(), definition);
}

void carry_costs(
    Na::Traversal_result& traversal, const std::vector<std::string>& names, const std::vector<double>& factors)
{
    // A copy, because the loop appends to traversal.elements while it reads the old ones.
    const std::vector<Na::Traversal_element> elements = traversal.elements;
    traversal.reset(names);
    std::vector<double> totals(names.size(), 0.0);
    for (Na::Traversal_element element : elements) {
        // Read before the clear below. With factors 0.01 and 1.0, 250 minutes become costs of 2.5
        // and 250.
        const double minutes = element.edge_costs.at(0);
        element.edge_costs.clear();
        for (std::size_t a = 0; a < names.size(); ++a) {
            element.edge_costs.push_back(minutes * factors[a]);
            totals[a] += minutes * factors[a];
        }
        // Zero junction and turn costs keep the totals equal to the sums of the edge costs.
        element.junction_costs.assign(names.size(), 0.0);
        element.turn_costs.assign(names.size(), 0.0);
        traversal.add_traversed_source_object({ element.edge_source.source_index, element.edge_source.object_id });
        traversal.elements.push_back(element);
    }
    traversal.run_source_queries(totals);
}

} // namespace leg_costs
