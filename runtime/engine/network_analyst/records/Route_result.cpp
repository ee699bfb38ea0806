/*
 * Looks up a route's accumulated cost by attribute name and throws for an absent one, so a missing
 * total cannot pass for 0.
 */
#include "network_analyst/records/Route_result.h"

#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst {

double Route_result::total(const std::string& attribute) const
{
    const auto found = totals.find(attribute);
    if (found == totals.end())
        throw std::runtime_error(attribute + " is an invalid cost attribute name.");
    return found->second;
}

} // namespace Vexa_runtimecore::Network_analyst
