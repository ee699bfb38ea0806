/*
 * Moves t[i..j] to the end of the movable stretch with its entries unchanged, by rotating it past
 * the stops that followed it. At most three links change, the third when a preserved last stop
 * comes after the block.
 */
#include "network_analyst/sequencing/Transpose_move.h"

#include <algorithm>

namespace Vexa_runtimecore::Network_analyst {

double Transpose_move::evaluate(const std::vector<std::int32_t>& tour, double x, std::int32_t i, std::int32_t j) const
{
    const std::int32_t d = last_movable(static_cast<std::int32_t>(tour.size()));
    if (j >= d)
        return x;
    // With d = 5, i = 1 and j = 2 the order becomes 0 3 4 5 1 2, so 2 -> 3 gives way to 5 -> 1.
    x = replace(tour, x, j, j + 1, d, i);
    if (preserve_last())
        x = replace(tour, x, d, d + 1, j, d + 1);
    if (i > 0)
        x = replace(tour, x, i - 1, i, i - 1, j + 1);
    return x;
}

void Transpose_move::apply(
    std::vector<std::int32_t>& tour, std::vector<Tsp_stop>&, std::int32_t i, std::int32_t j) const
{
    transpose(tour, i, j);
}

Tsp_move::Mapping Transpose_move::map(std::int32_t a, std::int32_t i, std::int32_t j) const
{
    return { false, false, transposed_position(a, i, j), transposed_position(a - 1, i, j) };
}

std::int32_t Transpose_move::first(std::int32_t i, std::int32_t j) const
{
    return first_after_transpose(i, j);
}

} // namespace Vexa_runtimecore::Network_analyst
