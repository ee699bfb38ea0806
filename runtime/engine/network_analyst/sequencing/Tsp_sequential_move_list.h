#pragma once

#include "network_analyst/sequencing/Tsp_move.h"
#include "network_analyst/sequencing/Tsp_move_list.h"

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// Moves taken in a fixed cyclic order of kinds, each at two random distinct
// positions of the solver's position range.
class Tsp_sequential_move_list final : public Tsp_move_list
{
public:
    // The move orders by kind, indexes into the moves as the solver supplies
    // them: Swap, Invert, Transpose, then their no-U-turn forms and, for the
    // schedule lists, the three static no-U-turn moves.
    enum Kind : std::int32_t {
        plain = 0,
        plain_with_no_u_turns = 1,
        scheduled = 2,
        scheduled_with_no_u_turns = 3,
        scheduled_static = 4,
    };

    // range: the solver's {lo, hi}, read at every proposal.
    Tsp_sequential_move_list(const std::array<std::int32_t, 2>* range, std::mt19937* random,
        std::vector<std::unique_ptr<Tsp_move>> moves, std::int32_t kind);

    double evaluate_next(const std::vector<std::int32_t>& tour, double cost) override;
    void apply_last(std::vector<std::int32_t>& tour, std::vector<Tsp_stop>& stops) override;

    // The move indexes in proposal order.
    const std::vector<std::int32_t>& move_order() const noexcept { return order_; }

private:
    const std::array<std::int32_t, 2>* range_;
    std::mt19937* random_;
    std::vector<std::unique_ptr<Tsp_move>> moves_;
    std::vector<std::int32_t> order_;
    std::size_t next_ = 0;
    // -1 when the last proposal had nothing to move.
    std::int32_t current_move_ = -1;
    std::int32_t i_ = 0;
    std::int32_t j_ = 0;
};

} // namespace Vexa_runtimecore::Network_analyst
