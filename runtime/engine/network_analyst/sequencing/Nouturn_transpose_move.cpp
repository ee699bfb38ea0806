/*
 * Moves t[i..j] to the end of the movable stretch, in its own order but with its stops flipped.
 * evaluate, apply and map share one condition: a block with j at or past the last movable position
 * d changes nothing, so none of them may flip it.
 */
#include "network_analyst/sequencing/Nouturn_transpose_move.h"

#include <algorithm>

namespace Vexa_runtimecore::Network_analyst {

double Nouturn_transpose_move::evaluate(
    const std::vector<std::int32_t>& tour, double x, std::int32_t i, std::int32_t j) const
{
    const std::int32_t d = last_movable(static_cast<std::int32_t>(tour.size()));
    if (j >= d)
        return x;
    x = replace_with_sides(tour, x, j, j + 1, d, false, i, true);
    if (i > 0)
        x = replace_with_sides(tour, x, i - 1, i, i - 1, false, j + 1, false);
    if (preserve_last())
        x = replace_with_sides(tour, x, d, d + 1, j, true, d + 1, false);
    return flipped_links(tour, x, i, j);
}

void Nouturn_transpose_move::apply(
    std::vector<std::int32_t>& tour, std::vector<Tsp_stop>& stops, std::int32_t i, std::int32_t j) const
{
    if (j >= last_movable(static_cast<std::int32_t>(tour.size())))
        return;
    // flip_range finds the stops through their positions, so it must run before transpose puts
    // other stops at i..j.
    flip_range(tour, stops, i, j);
    transpose(tour, i, j);
}

Tsp_move::Mapping Nouturn_transpose_move::map(std::int32_t a, std::int32_t i, std::int32_t j) const
{
    const std::int32_t d = last_movable(context().stop_count());
    // With d = 4, i = 1 and j = 2 the block lands on positions 4 - 1 = 3 to 4.
    const auto flipped = [&](std::int32_t p) { return j < d && d - (j - i) <= p && p <= d; };
    return { flipped(a), flipped(a - 1), transposed_position(a, i, j), transposed_position(a - 1, i, j) };
}

std::int32_t Nouturn_transpose_move::first(std::int32_t i, std::int32_t j) const
{
    return first_after_transpose(i, j);
}

} // namespace Vexa_runtimecore::Network_analyst
