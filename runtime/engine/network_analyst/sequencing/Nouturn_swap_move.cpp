/*
 * Exchanges the stops at i and j and turns both round, along with a preserved end stop beside
 * them. evaluate prices the links between the two positions first and leaves the outer ones to
 * turned_ends. map repeats the flips that apply makes, so that a schedule walk sees the same tour.
 */
#include "network_analyst/sequencing/Nouturn_swap_move.h"

#include <algorithm>

namespace Vexa_runtimecore::Network_analyst {

double Nouturn_swap_move::evaluate(
    const std::vector<std::int32_t>& tour, double x, std::int32_t i, std::int32_t j) const
{
    if (j != i + 1) {
        // The stops between i and j keep their entries. With j = i + 2 both lines touch the same
        // middle stop but replace different links.
        x = replace_with_sides(tour, x, i, i + 1, j, true, i + 1, false);
        x = replace_with_sides(tour, x, j - 1, j, j - 1, false, i, true);
    } else {
        x = replace_with_sides(tour, x, i, j, j, true, i, true);
    }
    return turned_ends(tour, x, i, j);
}

void Nouturn_swap_move::apply(
    std::vector<std::int32_t>& tour, std::vector<Tsp_stop>& stops, std::int32_t i, std::int32_t j) const
{
    flip_turned_ends(tour, stops, i, j);
    flip_range(tour, stops, i, i);
    flip_range(tour, stops, j, j);
    std::swap(tour[static_cast<std::size_t>(i)], tour[static_cast<std::size_t>(j)]);
}

Tsp_move::Mapping Nouturn_swap_move::map(std::int32_t a, std::int32_t i, std::int32_t j) const
{
    const std::int32_t n = context().stop_count();
    const auto flipped = [&](std::int32_t p) {
        return p == i || p == j || (flips_first(i) && p == 0) || (flips_last(j, n) && p == n - 1);
    };
    return { flipped(a), flipped(a - 1), swapped_position(a, i, j), swapped_position(a - 1, i, j) };
}

std::int32_t Nouturn_swap_move::first(std::int32_t i, std::int32_t j) const
{
    return first_after_reorder(i, j);
}

} // namespace Vexa_runtimecore::Network_analyst
