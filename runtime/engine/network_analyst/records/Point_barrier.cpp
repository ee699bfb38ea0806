/*
 * Copies the barrier's point, guards its curb approach and keeps added costs by attribute name,
 * where the last value set for a name wins.
 */
#include "network_analyst/records/Point_barrier.h"

#include "network_analyst/records/named_costs.h"

#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst {

Point_barrier::Point_barrier(const Geometry::Point& point)
    : point(std::make_shared<Geometry::Point>(point))
{ }

void Point_barrier::set_curb_approach(std::int32_t approach)
{
    // Tested before the assignment so that the throw leaves the old approach; other numbers are
    // stored as given.
    if (approach == 3)
        throw std::runtime_error("Curb_approach::no_uturn is not supported for point barriers.");
    curb_approach = approach;
}

double Point_barrier::added_cost(const std::string& attribute) const
{
    return named_cost(added_costs, attribute, 0.0);
}

void Point_barrier::set_added_cost(const std::string& attribute, double value)
{
    added_costs[attribute] = value;
}

} // namespace Vexa_runtimecore::Network_analyst
