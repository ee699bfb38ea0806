/*
 * Turns the stops of t[i..j] and keeps the order, so map sends each position to itself. evaluate
 * passes the cost through; a Time_window_move around it gets the new cost by walking map.
 */
#include "network_analyst/sequencing/Nouturn_invert_static_move.h"

#include <algorithm>

namespace Vexa_runtimecore::Network_analyst {

double Nouturn_invert_static_move::evaluate(
    const std::vector<std::int32_t>&, double x, std::int32_t, std::int32_t) const
{
    return x;
}

void Nouturn_invert_static_move::apply(
    std::vector<std::int32_t>& tour, std::vector<Tsp_stop>& stops, std::int32_t i, std::int32_t j) const
{
    flip_range(tour, stops, i, j);
}

Tsp_move::Mapping Nouturn_invert_static_move::map(std::int32_t a, std::int32_t i, std::int32_t j) const
{
    return { i <= a && a <= j, i <= a - 1 && a - 1 <= j, a, a - 1 };
}

} // namespace Vexa_runtimecore::Network_analyst
