/*
 * Reverses t[i..j] and turns its stops round, so the block is visited backwards through the
 * flipped entries. evaluate, apply and map must agree on the preserved end stops, which are turned
 * too when the block lies next to them.
 */
#include "network_analyst/sequencing/Nouturn_invert_move.h"

#include <algorithm>

namespace Vexa_runtimecore::Network_analyst {

double Nouturn_invert_move::evaluate(
    const std::vector<std::int32_t>& tour, double x, std::int32_t i, std::int32_t j) const
{
    x = turned_ends(tour, x, i, j);
    return reversed_links(tour, x, i, j, true);
}

void Nouturn_invert_move::apply(
    std::vector<std::int32_t>& tour, std::vector<Tsp_stop>& stops, std::int32_t i, std::int32_t j) const
{
    flip_turned_ends(tour, stops, i, j);
    flip_range(tour, stops, i, j);
    std::reverse(tour.begin() + i, tour.begin() + j + 1);
}

Tsp_move::Mapping Nouturn_invert_move::map(std::int32_t a, std::int32_t i, std::int32_t j) const
{
    const std::int32_t n = context().stop_count();
    const auto flipped = [&](std::int32_t p) {
        return (i <= p && p <= j) || (flips_first(i) && p == 0) || (flips_last(j, n) && p == n - 1);
    };
    // With i = 1 and j = 3, new position 1 takes its stop from 1 + 3 - 1 = 3, flipped.
    return { flipped(a), flipped(a - 1), inverted_position(a, i, j), inverted_position(a - 1, i, j) };
}

std::int32_t Nouturn_invert_move::first(std::int32_t i, std::int32_t j) const
{
    return first_after_reorder(i, j);
}

} // namespace Vexa_runtimecore::Network_analyst
