/*
 * Proposes moves in a repeating order, drawing two positions for each. evaluate_next remembers the
 * move and its positions and apply_last reuses them, so apply_last must get the tour that was
 * priced, still unchanged. The range is read through a pointer, so the solver can set it after
 * building the list.
 */
#include "network_analyst/sequencing/Tsp_sequential_move_list.h"

#include <stdexcept>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace {

std::vector<std::int32_t> order_of(std::int32_t kind)
{
    switch (kind) {
    case Tsp_sequential_move_list::plain:
    case Tsp_sequential_move_list::scheduled:
        // Index 0 stands at every second place, so half of the proposals are swaps.
        return { 1, 0, 2, 0 };
    case Tsp_sequential_move_list::plain_with_no_u_turns:
    case Tsp_sequential_move_list::scheduled_with_no_u_turns:
        return { 1, 0, 2, 3, 4, 0, 5, 3 };
    case Tsp_sequential_move_list::scheduled_static:
        return { 7, 6, 8, 6 };
    default:
        throw std::invalid_argument("Tsp_sequential_move_list: unknown move list kind");
    }
}

} // namespace

Tsp_sequential_move_list::Tsp_sequential_move_list(const std::array<std::int32_t, 2>* range, std::mt19937* random,
    std::vector<std::unique_ptr<Tsp_move>> moves, std::int32_t kind)
    : range_(range)
    , random_(random)
    , moves_(std::move(moves))
    , order_(order_of(kind))
{
    // Checked once here, since evaluate_next indexes moves_ without a test.
    for (const std::int32_t move : order_)
        if (static_cast<std::size_t>(move) >= moves_.size())
            throw std::invalid_argument("Tsp_sequential_move_list: the move list kind needs more moves");
}

double Tsp_sequential_move_list::evaluate_next(const std::vector<std::int32_t>& tour, double cost)
{
    const auto [lo, hi] = *range_;
    // Two distinct positions are needed: with fewer, nothing can move.
    if (hi <= lo) {
        // This makes apply_last do nothing; next_ is left alone, so the cycle does not advance.
        current_move_ = -1;
        return cost;
    }
    current_move_ = order_[next_];
    next_ = (next_ + 1) % order_.size();
    std::uniform_int_distribution<std::int32_t> position(lo, hi);
    i_ = position(*random_);
    do
        j_ = position(*random_);
    while (j_ == i_);
    // The moves expect i < j.
    if (i_ > j_)
        std::swap(i_, j_);
    return moves_[static_cast<std::size_t>(current_move_)]->evaluate(tour, cost, i_, j_);
}

void Tsp_sequential_move_list::apply_last(std::vector<std::int32_t>& tour, std::vector<Tsp_stop>& stops)
{
    if (current_move_ >= 0)
        moves_[static_cast<std::size_t>(current_move_)]->apply(tour, stops, i_, j_);
}

} // namespace Vexa_runtimecore::Network_analyst
