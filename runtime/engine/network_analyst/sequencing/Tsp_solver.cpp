/*
 * Looks for a cheap order of the stops together with the entry to use at each. solve works exactly
 * for few stops without time windows; otherwise it anneals from a start tour and refines the
 * result with order_descent and side_descent. Moves and tour_cost price through context_ with the
 * entries in current_stops_, while the best_ members keep the best result, so current_stops_ must
 * match a tour before that tour is priced. set_time_windows replaces the moves and the pricing, so
 * it has to come before solve.
 */
#include "network_analyst/sequencing/Tsp_solver.h"

#include "network_analyst/errors/Network_analyst_exception.h"
#include "network_analyst/sequencing/Invert_move.h"
#include "network_analyst/sequencing/None_move.h"
#include "network_analyst/sequencing/Nouturn_invert_move.h"
#include "network_analyst/sequencing/Nouturn_invert_static_move.h"
#include "network_analyst/sequencing/Nouturn_swap_move.h"
#include "network_analyst/sequencing/Nouturn_swap_static_move.h"
#include "network_analyst/sequencing/Nouturn_transpose_move.h"
#include "network_analyst/sequencing/Nouturn_transpose_static_move.h"
#include "network_analyst/sequencing/Swap_move.h"
#include "network_analyst/sequencing/Time_window_move.h"
#include "network_analyst/sequencing/Transpose_move.h"
#include "network_analyst/sequencing/Tsp_sequential_move_list.h"
#include "network_analyst/sequencing/Tsp_start_tour.h"
#include "network_analyst/sequencing/no_path.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Network_analyst {

namespace {

template <typename Move>
std::unique_ptr<Tsp_move> make(Tsp_cost_context& context, bool first, bool last)
{
    return std::make_unique<Move>(context, first, last);
}

// This order fixes the indexes 0 to 5 that the cycles of Tsp_sequential_move_list refer to, so
// moving a line changes which move is proposed.
std::vector<std::unique_ptr<Tsp_move>> plain_moves(Tsp_cost_context& context, bool first, bool last)
{
    std::vector<std::unique_ptr<Tsp_move>> moves;
    moves.push_back(make<Swap_move>(context, first, last));
    moves.push_back(make<Invert_move>(context, first, last));
    moves.push_back(make<Transpose_move>(context, first, last));
    moves.push_back(make<Nouturn_swap_move>(context, first, last));
    moves.push_back(make<Nouturn_invert_move>(context, first, last));
    moves.push_back(make<Nouturn_transpose_move>(context, first, last));
    return moves;
}

} // namespace

Tsp_solver::Tsp_solver(Matrix<double>& matrix, const std::atomic<bool>* cancel, const Route_settings& settings)
    : matrix_(&matrix)
    , cancel_(cancel)
    , n_(static_cast<std::int32_t>(settings.stops.size()))
    , preserve_first_(settings.preserve_first_stop)
    , preserve_last_(settings.preserve_last_stop)
{
    std::int32_t entry = 0;
    for (const Route_stop& stop : settings.stops) {
        // Approach 3 gives a stop two neighbouring matrix entries, any other one: approaches 3, 1,
        // 3 take entries 0 and 1, then 2, then 3 and 4.
        const bool two = stop.curb_approach == 3;
        current_stops_.push_back({ true, stop.curb_approach, entry, two ? entry + 1 : entry, entry });
        entry += two ? 2 : 1;
    }
    best_stops_ = current_stops_;
    // The moves keep the address of context_, which points to current_stops_. Assigning new
    // contents to that vector keeps them valid; moving the solver to another address would not.
    context_ = { matrix_, &current_stops_ };
    improvement_ = make<Invert_move>(context_, preserve_first_, preserve_last_);
    moves_ = std::make_unique<Tsp_sequential_move_list>(&range_, &random_,
        plain_moves(context_, preserve_first_, preserve_last_),
        matrix.columns() == n_ ? Tsp_sequential_move_list::plain : Tsp_sequential_move_list::plain_with_no_u_turns);
}

Tsp_solver::~Tsp_solver() = default;

void Tsp_solver::set_time_windows(const Time_window_table& table, bool static_mode)
{
    // With a single free position no two can be drawn: three stops with both ends preserved give
    // the range 1 to 1. Static mode drops the preserved flags below, so stops can still be turned.
    static_mode_ = static_mode || (n_ == 2 && (preserve_first_ || preserve_last_))
        || (n_ == 3 && preserve_first_ && preserve_last_);
    const auto wrap
        = [&](std::unique_ptr<Tsp_move> inner) { return std::make_unique<Time_window_move>(std::move(inner), table); };
    improvement_ = wrap(make<Invert_move>(context_, preserve_first_, preserve_last_));
    time_window_evaluator_ = wrap(make<None_move>(context_, preserve_first_, preserve_last_));
    std::vector<std::unique_ptr<Tsp_move>> moves;
    for (auto& move : plain_moves(context_, preserve_first_, preserve_last_))
        moves.push_back(wrap(std::move(move)));
    // These three must follow the six plain moves, since the static cycle picks them by the
    // indexes 6, 7 and 8.
    moves.push_back(wrap(make<Nouturn_swap_static_move>(context_, preserve_first_, preserve_last_)));
    moves.push_back(wrap(make<Nouturn_invert_static_move>(context_, preserve_first_, preserve_last_)));
    moves.push_back(wrap(make<Nouturn_transpose_static_move>(context_, preserve_first_, preserve_last_)));
    std::int32_t kind = matrix_->columns() == n_ ? Tsp_sequential_move_list::scheduled
                                                 : Tsp_sequential_move_list::scheduled_with_no_u_turns;
    if (static_mode_) {
        // The order stays: the positions run over every stop, and the
        // order descent finds nothing to improve.
        preserve_first_ = false;
        preserve_last_ = false;
        improvement_ = wrap(make<None_move>(context_, false, false));
        kind = Tsp_sequential_move_list::scheduled_static;
    }
    moves_ = std::make_unique<Tsp_sequential_move_list>(&range_, &random_, std::move(moves), kind);
}

std::vector<std::int32_t> Tsp_solver::solve()
{
    // The exact search adds up independent links, but the cost of a schedule depends on the
    // arrival time at each stop, so time windows go to anneal at any size.
    if (n_ > exact_stop_limit || time_window_evaluator_ != nullptr)
        return anneal();
    return solve_exact();
}

std::size_t Tsp_solver::exact_table_bytes(std::int32_t n) noexcept
{
    // Each subset has room for 16 stops with 2 sides. For n = 10 that is 32768 states, or 294912
    // bytes with 8-byte doubles.
    const std::size_t states = (std::size_t { 1 } << n) * 32;
    return states * (sizeof(double) + 1);
}

std::vector<std::int32_t> Tsp_solver::solve_exact()
{
    const std::int32_t n = n_;
    if (n == 0) {
        best_tour_.clear();
        best_cost_ = 0;
        return best_tour_;
    }
    const std::size_t states = (std::size_t { 1 } << n) * 32;
    // A cell holds the cheapest path through a subset that ends at stop j on one side. The zeros
    // are the base case: a path of one stop costs nothing, which is why the sizes start at 2.
    std::vector<double> table(states, 0.0);
    std::vector<std::uint8_t> predecessor(states, 0);
    const auto at = [](std::uint32_t subset, std::int32_t j, std::int32_t side) {
        return (static_cast<std::size_t>(subset) * 16 + static_cast<std::size_t>(j)) * 2
            + static_cast<std::size_t>(side);
    };
    const auto entry = [&](std::int32_t s, std::int32_t side) {
        const Tsp_stop& stop = current_stops_[static_cast<std::size_t>(s)];
        return side == 0 ? stop.first_entry : stop.second_entry;
    };
    const std::uint32_t all = (std::uint32_t { 1 } << n) - 1;
    // With growing sizes, the cells for rest, one stop smaller, are final before they are read.
    for (std::int32_t size = 2; size <= n; ++size) {
        // The subsets of that many stops in increasing order.
        std::uint32_t subset = (std::uint32_t { 1 } << size) - 1;
        while (subset <= all) {
            if (!preserve_first_ || (subset & 1) != 0) {
                // Ending at stop 0 is priced as no_path, so that stop can only be the start.
                if (preserve_first_)
                    table[at(subset, 0, 0)] = table[at(subset, 0, 1)] = no_path;
                for (std::int32_t j = preserve_first_ ? 1 : 0; j < n; ++j) {
                    if ((subset & (1u << j)) == 0)
                        continue;
                    const std::uint32_t rest = subset & ~(1u << j);
                    for (std::int32_t side = 0; side < 2; ++side) {
                        double best = no_path;
                        std::uint8_t code = 0;
                        for (std::int32_t k = 0; k < n; ++k) {
                            if ((rest & (1u << k)) == 0)
                                continue;
                            const double t = table[at(rest, k, 0)] + matrix_->get(entry(k, 0), entry(j, side));
                            const double u = table[at(rest, k, 1)] + matrix_->get(entry(k, 1), entry(j, side));
                            const double candidate = t <= u ? t : u;
                            if (candidate < best) {
                                best = candidate;
                                // Packs the previous stop and its side: stop 3 on side 1 gives 7.
                                // With 16 stops the largest code is 31, which fits the byte.
                                code = static_cast<std::uint8_t>(k * 2 + (u > t ? 0 : 1));
                            }
                        }
                        table[at(subset, j, side)] = best;
                        predecessor[at(subset, j, side)] = code;
                    }
                }
            }
            // The next subset with as many stops.
            const std::uint32_t lowest = subset & (~subset + 1);
            const std::uint32_t ripple = subset + lowest;
            if (ripple == 0 || ripple > all)
                break;
            // From subset 6 (0110), lowest is 2 and ripple is 8; 8 ^ 6 = 14, shifted right by 2 is
            // 3, divided by 2 is 1, so the next subset is 9 (1001).
            subset = ripple | (((ripple ^ subset) >> 2) / lowest);
        }
    }
    // A tie goes to side 1, which is thus the side of a stop with one entry, as both its sides
    // cost the same.
    const auto end_side = [&](std::int32_t j) { return table[at(all, j, 1)] > table[at(all, j, 0)] ? 0 : 1; };
    std::int32_t last = n - 1;
    std::int32_t side = end_side(last);
    best_cost_ = table[at(all, last, side)];
    if (!preserve_last_)
        for (std::int32_t j = 0; j < n; ++j) {
            const std::int32_t s = end_side(j);
            // j == 0 discards the last stop set above, so among equal costs the lowest stop number
            // wins.
            if (j == 0 || table[at(all, j, s)] < best_cost_) {
                last = j;
                side = s;
                best_cost_ = table[at(all, j, s)];
            }
        }
    if (best_cost_ >= no_path)
        context_.fail_unreachable();
    best_tour_.clear();
    std::vector<std::int32_t> sides;
    std::uint32_t subset = all;
    while (true) {
        best_tour_.push_back(last);
        sides.push_back(side);
        // The code is filed under the subset that still contains last, so it must be read before
        // that bit is cleared.
        const std::uint8_t code = predecessor[at(subset, last, side)];
        subset &= ~(1u << last);
        if (subset == 0)
            break;
        last = code / 2;
        side = code % 2;
    }
    std::reverse(best_tour_.begin(), best_tour_.end());
    std::reverse(sides.begin(), sides.end());
    best_stops_ = current_stops_;
    for (std::size_t k = 0; k < best_tour_.size(); ++k) {
        Tsp_stop& stop = best_stops_[static_cast<std::size_t>(best_tour_[k])];
        if (sides[k] == 1)
            stop.flip();
    }
    return best_tour_;
}

std::vector<std::int32_t> Tsp_solver::anneal()
{
    if (n_ == 0) {
        best_tour_.clear();
        best_cost_ = 0;
        return best_tour_;
    }
    range_ = { preserve_first_ ? 1 : 0, preserve_last_ ? n_ - 2 : n_ - 1 };
    current_tour_ = Tsp_start_tour(context_, preserve_first_, preserve_last_, static_mode_, range_, random_).build();
    current_cost_ = tour_cost(current_tour_);
    if (current_cost_ >= no_path)
        context_.fail_unreachable();
    best_tour_ = current_tour_;
    best_stops_ = current_stops_;
    best_cost_ = current_cost_;
    const std::int32_t proposals = 20 * n_;
    // For 10 stops and a start cost of 1000 the temperature begins at 150 and takes about 1600
    // rounds of 200 proposals to fall to 0.05. If the cost is so low that it begins at or below
    // 0.05, just the two descents run.
    for (double temperature = 1.5 / n_ * current_cost_; temperature > 0.05; temperature *= 0.995) {
        check_cancel();
        for (std::int32_t k = 0; k < proposals; ++k) {
            const double cost = moves_->evaluate_next(current_tour_, current_cost_);
            if (cost < current_cost_) {
                moves_->apply_last(current_tour_, current_stops_);
                current_cost_ = cost;
                if (cost < best_cost_) {
                    best_tour_ = current_tour_;
                    best_stops_ = current_stops_;
                    best_cost_ = cost;
                }
            } else if (cost < no_path) {
                // u lies in [0, 1), so a move of equal cost, with exp(0) = 1, is always taken. A
                // rise of 10 at temperature 10 is taken when u is below about 0.37.
                const double u = static_cast<double>(random_()) * 0x1p-32 * (1.0 - 0.0) + 0.0;
                if (std::exp(-(cost - current_cost_) / temperature) > u) {
                    moves_->apply_last(current_tour_, current_stops_);
                    current_cost_ = cost;
                }
            }
        }
    }
    // Moves accepted after the best tour may have turned stops, so its entries are restored before
    // tour_cost reads them. Pricing it afresh also drops the rounding gathered by adding
    // differences.
    current_stops_ = best_stops_;
    best_cost_ = tour_cost(best_tour_);
    order_descent();
    side_descent();
    return best_tour_;
}

// Takes each improving inversion at once and goes on from the changed tour, until a full pass over
// the pairs finds none. The cost must fall strictly, so equal tours cannot alternate for ever.
void Tsp_solver::order_descent()
{
    current_cost_ = best_cost_;
    current_tour_ = best_tour_;
    const std::int32_t lo = preserve_first_ ? 1 : 0;
    const std::int32_t hi = preserve_last_ ? n_ - 1 : n_;
    for (bool improved = true; improved;) {
        improved = false;
        for (std::int32_t i = lo; i < hi; ++i)
            for (std::int32_t j = i + 1; j < hi; ++j) {
                const double cost = improvement_->evaluate(current_tour_, current_cost_, i, j);
                if (cost < current_cost_) {
                    improvement_->apply(current_tour_, current_stops_, i, j);
                    current_cost_ = cost;
                    best_tour_ = current_tour_;
                    best_stops_ = current_stops_;
                    improved = true;
                }
            }
    }
    best_cost_ = tour_cost(best_tour_);
}

void Tsp_solver::side_descent()
{
    current_cost_ = best_cost_;
    current_tour_ = best_tour_;
    current_stops_ = best_stops_;
    const std::int32_t n = static_cast<std::int32_t>(current_tour_.size());
    for (bool improved = true; improved;) {
        improved = false;
        for (std::int32_t p = 0; p < n; ++p) {
            const std::int32_t s = current_tour_[static_cast<std::size_t>(p)];
            Tsp_stop& stop = current_stops_[static_cast<std::size_t>(s)];
            double cost = current_cost_;
            if (time_window_evaluator_ != nullptr) {
                // The evaluator reads entries through context_, so the stop is turned for the walk
                // and turned back before the decision.
                stop.flip();
                cost = time_window_evaluator_->evaluate(current_tour_, current_cost_, 0, 0);
                stop.flip();
            } else {
                // Without time windows just the links touching this stop change: one going from 7
                // to 4 and the other from 3 to 5 alter the cost by -1.
                if (p > 0) {
                    const std::int32_t previous = current_tour_[static_cast<std::size_t>(p - 1)];
                    cost += context_.cost(previous, s, false, true) - context_.cost(previous, s);
                }
                if (p + 1 < n) {
                    const std::int32_t next = current_tour_[static_cast<std::size_t>(p + 1)];
                    cost += context_.cost(s, next, true, false) - context_.cost(s, next);
                }
            }
            if (cost < current_cost_) {
                stop.flip();
                current_cost_ = cost;
                best_tour_ = current_tour_;
                best_stops_ = current_stops_;
                improved = true;
            }
        }
    }
    best_cost_ = tour_cost(best_tour_);
}

std::vector<std::int32_t> Tsp_solver::approaches() const
{
    std::vector<std::int32_t> out;
    // The result is in stop order, not tour order. A stop with approach 3 is reported as the side
    // chosen for it, 1 or 2.
    for (const Tsp_stop& stop : best_stops_)
        out.push_back(stop.curb_approach != 3 ? stop.curb_approach : (stop.at_first ? 1 : 2));
    return out;
}

// Prices with the entries now in current_stops_, not those in best_stops_. Without time windows a
// tour of one stop costs 0.
double Tsp_solver::tour_cost(const std::vector<std::int32_t>& tour) const
{
    if (time_window_evaluator_ != nullptr)
        return time_window_evaluator_->evaluate(tour, 0, 0, 0);
    double cost = 0;
    for (std::size_t k = 1; k < tour.size(); ++k)
        cost += context_.cost(tour[k - 1], tour[k]);
    return cost;
}

void Tsp_solver::check_cancel() const
{
    // With a null flag the solve cannot be cancelled. anneal asks once per temperature;
    // solve_exact and the descents do not ask.
    if (cancel_ != nullptr && cancel_->load(std::memory_order_acquire))
        throw Network_analyst_exception(2);
}

} // namespace Vexa_runtimecore::Network_analyst
