/*
 * Prices and applies the reversal of a tour segment: evaluate passes a running cost through the
 * two links at the segment's borders and then the links inside it.
 */
#include "network_analyst/sequencing/Invert_move.h"

#include <algorithm>

namespace Vexa_runtimecore::Network_analyst {

double Invert_move::evaluate(const std::vector<std::int32_t>& tour, double x, std::int32_t i, std::int32_t j) const
{
    const auto n = static_cast<std::int32_t>(tour.size());
    // A segment at the start or end of the tour has no link on that side.
    if (i > 0)
        x = replace(tour, x, i - 1, i, i - 1, j);
    if (j + 1 < n)
        x = replace(tour, x, j, j + 1, i, j + 1);
    return reversed_links(tour, x, i, j, false);
}

void Invert_move::apply(std::vector<std::int32_t>& tour, std::vector<Tsp_stop>&, std::int32_t i, std::int32_t j) const
{
    // The end is exclusive: i = 1 and j = 3 turn 0 1 2 3 4 into 0 3 2 1 4.
    std::reverse(tour.begin() + i, tour.begin() + j + 1);
}

Tsp_move::Mapping Invert_move::map(std::int32_t a, std::int32_t i, std::int32_t j) const
{
    return { false, false, inverted_position(a, i, j), inverted_position(a - 1, i, j) };
}

std::int32_t Invert_move::first(std::int32_t i, std::int32_t j) const
{
    return first_after_reorder(i, j);
}

} // namespace Vexa_runtimecore::Network_analyst
