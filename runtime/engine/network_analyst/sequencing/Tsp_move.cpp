/*
 * Holds the pricing and position arithmetic that the moves are built from. The pricing helpers
 * take positions of the unchanged tour and correct x link by link, reading each stop's current
 * entry through the context, so they must run before the tour or the stops are altered. The
 * mapping helpers tell for a new position where its stop stood before.
 */
#include "network_analyst/sequencing/Tsp_move.h"

#include <algorithm>

namespace Vexa_runtimecore::Network_analyst {

namespace {

std::int32_t at(const std::vector<std::int32_t>& tour, std::int32_t p)
{
    return tour[static_cast<std::size_t>(p)];
}

} // namespace

// Unless overridden, each stop stays where it is, unflipped.
Tsp_move::Mapping Tsp_move::map(std::int32_t a, std::int32_t, std::int32_t) const
{
    return { false, false, a, a - 1 };
}

std::int32_t Tsp_move::first(std::int32_t, std::int32_t) const
{
    return 0;
}

double Tsp_move::link(const std::vector<std::int32_t>& tour, std::int32_t p, std::int32_t q) const
{
    return context_->cost(at(tour, p), at(tour, q));
}

double Tsp_move::replace(const std::vector<std::int32_t>& tour, double x, std::int32_t p, std::int32_t q,
    std::int32_t r, std::int32_t s) const
{
    return x - link(tour, p, q) + context_->cost(at(tour, r), at(tour, s));
}

double Tsp_move::replace_with_sides(const std::vector<std::int32_t>& tour, double x, std::int32_t p, std::int32_t q,
    std::int32_t r, bool flip_r, std::int32_t s, bool flip_s) const
{
    return x - link(tour, p, q) + context_->cost(at(tour, r), at(tour, s), flip_r, flip_s);
}

// A cost may depend on direction, so each inner link is priced again. For i = 1 and j = 3, 1 -> 2
// and 2 -> 3 become 2 -> 1 and 3 -> 2; the links at the block's borders are left to the caller.
double Tsp_move::reversed_links(
    const std::vector<std::int32_t>& tour, double x, std::int32_t i, std::int32_t j, bool flipped) const
{
    for (std::int32_t k = i; k < j; ++k)
        x = x - link(tour, k, k + 1) + context_->cost(at(tour, k + 1), at(tour, k), flipped, flipped);
    return x;
}

double Tsp_move::flipped_links(const std::vector<std::int32_t>& tour, double x, std::int32_t i, std::int32_t j) const
{
    for (std::int32_t k = i; k < j; ++k)
        x = x - link(tour, k, k + 1) + context_->cost(at(tour, k), at(tour, k + 1), true, true);
    return x;
}

// With 5 stops, just the first preserved, i = 1 and j = 2, the link 0 -> 1 becomes 0 flipped -> 2
// flipped, and 2 -> 3 becomes 1 flipped -> 3. At i = 0 there is no link in to replace.
double Tsp_move::turned_ends(const std::vector<std::int32_t>& tour, double x, std::int32_t i, std::int32_t j) const
{
    const auto n = static_cast<std::int32_t>(tour.size());
    if (flips_first(i))
        x = replace_with_sides(tour, x, 0, 1, 0, true, j, true);
    else if (i > 0)
        x = replace_with_sides(tour, x, i - 1, i, i - 1, false, j, true);
    if (flips_last(j, n))
        x = replace_with_sides(tour, x, j, j + 1, i, true, j + 1, true);
    else if (j + 1 < n)
        x = replace_with_sides(tour, x, j, j + 1, i, true, j + 1, false);
    return x;
}

void Tsp_move::flip_turned_ends(
    const std::vector<std::int32_t>& tour, std::vector<Tsp_stop>& stops, std::int32_t i, std::int32_t j) const
{
    const auto n = static_cast<std::int32_t>(tour.size());
    if (flips_first(i))
        flip_range(tour, stops, 0, 0);
    if (flips_last(j, n))
        flip_range(tour, stops, n - 1, n - 1);
}

std::int32_t Tsp_move::transposed_position(std::int32_t p, std::int32_t i, std::int32_t j) const noexcept
{
    const std::int32_t d = last_movable(context_->stop_count());
    if (p < i || p > d)
        return p;
    // With d = 4, i = 1 and j = 2 the new order is 0 3 4 1 2: position 1 gives 1 + 2 = 3, and
    // position 3 gives 3 + 2 - 4 = 1.
    return p < i + (d - j) ? p + (j - i + 1) : p + j - d;
}

std::int32_t Tsp_move::first_after_transpose(std::int32_t i, std::int32_t j) const noexcept
{
    // A block that already ends at the last movable position stays.
    return i == 0 && j < last_movable(context_->stop_count()) ? j + 1 : 0;
}

void Tsp_move::flip_range(
    const std::vector<std::int32_t>& tour, std::vector<Tsp_stop>& stops, std::int32_t i, std::int32_t j)
{
    // stops is indexed by stop number, so each position goes through the tour first.
    for (std::int32_t k = i; k <= j; ++k)
        stops[static_cast<std::size_t>(at(tour, k))].flip();
}

void Tsp_move::transpose(std::vector<std::int32_t>& tour, std::int32_t i, std::int32_t j) const
{
    const std::int32_t d = last_movable(static_cast<std::int32_t>(tour.size()));
    if (j >= d)
        return;
    std::rotate(tour.begin() + i, tour.begin() + j + 1, tour.begin() + d + 1);
}

} // namespace Vexa_runtimecore::Network_analyst
