/*
 * Copies a barrier's geometry and keeps its cost factors by attribute name; setting a name again
 * replaces its factor.
 */
#include "network_analyst/records/Line_barrier.h"

#include "network_analyst/records/named_costs.h"

namespace Vexa_runtimecore::Network_analyst {

// The cast holds only while clone yields a Multi_path; the shared pointer then owns the copy.
Line_barrier::Line_barrier(const Geometry::Multi_path& geometry)
    : geometry(std::shared_ptr<Geometry::Multi_path>(static_cast<Geometry::Multi_path*>(geometry.clone().release())))
{ }

double Line_barrier::scale_factor(const std::string& attribute) const
{
    return named_cost(scaled_costs, attribute, 1.0);
}

void Line_barrier::set_scale_factor(const std::string& attribute, double factor)
{
    scaled_costs[attribute] = factor;
}

} // namespace Vexa_runtimecore::Network_analyst
