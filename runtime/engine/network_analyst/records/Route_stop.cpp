/*
 * Copies a stop's point, looks up the costs the stop adds, clears what a solve wrote and gathers
 * the location that directions use. The reset leaves the caller's inputs and the locator's fields
 * as they are.
 */
#include "network_analyst/records/Route_stop.h"

#include "network_analyst/records/named_costs.h"

namespace Vexa_runtimecore::Network_analyst {

Route_stop::Route_stop(const std::string& name, const Geometry::Point& point)
    : name(name)
    , point(std::make_shared<Geometry::Point>(point))
{ }

void Route_stop::reset_solve_outputs()
{
    sequence = -1;
    cumulative_costs.clear();
    arrive_time.reset();
    depart_time.reset();
    wait_time = 0;
    violation_time = 0;
}

double Route_stop::attribute_value(const std::string& attribute) const
{
    return named_cost(attribute_values, attribute, 0.0);
}

void Route_stop::set_attribute_value(const std::string& attribute, double value)
{
    attribute_values[attribute] = value;
}

Route_stop::Directions_location Route_stop::network_location_for_directions() const
{
    Directions_location location { {}, network_location.source_object_id, network_location.position,
        network_location.side_of_edge };
    // With index -1 even a given source name is withheld, though the object id, position and side
    // are still passed on.
    if (network_location.source_index != -1)
        location.source_name = source_name.empty() ? located_source_name : source_name;
    return location;
}

} // namespace Vexa_runtimecore::Network_analyst
