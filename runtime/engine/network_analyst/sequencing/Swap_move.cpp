/*
 * Exchanges the stops at i and j in their current entries and prices this by replacing at most
 * four links. The positions given to replace are those before the exchange, so evaluate has to see
 * the tour before apply changes it.
 */
#include "network_analyst/sequencing/Swap_move.h"

#include <algorithm>

namespace Vexa_runtimecore::Network_analyst {

double Swap_move::evaluate(const std::vector<std::int32_t>& tour, double x, std::int32_t i, std::int32_t j) const
{
    const auto n = static_cast<std::int32_t>(tour.size());
    if (j != i + 1) {
        // For i = 1 and j = 4, 1 -> 2 becomes 4 -> 2 and 3 -> 4 becomes 3 -> 1.
        x = replace(tour, x, i, i + 1, j, i + 1);
        x = replace(tour, x, j - 1, j, j - 1, i);
    } else {
        // Neighbours: their one link is reversed.
        x = replace(tour, x, i, j, j, i);
    }
    if (i > 0)
        x = replace(tour, x, i - 1, i, i - 1, j);
    if (j + 1 < n)
        x = replace(tour, x, j, j + 1, i, j + 1);
    return x;
}

void Swap_move::apply(std::vector<std::int32_t>& tour, std::vector<Tsp_stop>&, std::int32_t i, std::int32_t j) const
{
    std::swap(tour[static_cast<std::size_t>(i)], tour[static_cast<std::size_t>(j)]);
}

Tsp_move::Mapping Swap_move::map(std::int32_t a, std::int32_t i, std::int32_t j) const
{
    return { false, false, swapped_position(a, i, j), swapped_position(a - 1, i, j) };
}

std::int32_t Swap_move::first(std::int32_t i, std::int32_t j) const
{
    return first_after_reorder(i, j);
}

} // namespace Vexa_runtimecore::Network_analyst
