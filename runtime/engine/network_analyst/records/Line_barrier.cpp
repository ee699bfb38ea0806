#include "network_analyst/records/Line_barrier.h"

namespace Vexa_runtimecore::Network_analyst {

Line_barrier::Line_barrier(const Geometry::Multi_path& geometry)
    : geometry(std::shared_ptr<Geometry::Multi_path>(static_cast<Geometry::Multi_path*>(geometry.clone().release())))
{ }

double Line_barrier::scale_factor(const std::string& attribute) const
{
    const auto found = scaled_costs.find(attribute);
    return found == scaled_costs.end() ? 1.0 : found->second;
}

void Line_barrier::set_scale_factor(const std::string& attribute, double factor)
{
    scaled_costs[attribute] = factor;
}

} // namespace Vexa_runtimecore::Network_analyst
