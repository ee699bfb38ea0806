/*
 * Changes nothing: evaluate returns 0 whatever cost it is given, and apply leaves tour and stops
 * alone.
 */
#include "network_analyst/sequencing/None_move.h"

#include <algorithm>

namespace Vexa_runtimecore::Network_analyst {

double None_move::evaluate(const std::vector<std::int32_t>&, double, std::int32_t, std::int32_t) const
{
    return 0;
}

void None_move::apply(std::vector<std::int32_t>&, std::vector<Tsp_stop>&, std::int32_t, std::int32_t) const { }

} // namespace Vexa_runtimecore::Network_analyst
