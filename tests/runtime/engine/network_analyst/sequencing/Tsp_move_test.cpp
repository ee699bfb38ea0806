// Tour moves against the tour they produce: over random tours, asymmetric
// matrices with cells without a path, no-U-turn stops and both preserve
// flags, every move's price equals the cost of the applied tour summed from
// scratch, and its mapping and first stop agree with it position by
// position. Then the move lists' orders and a range too small to move in.

#include "network_analyst/sequencing/tsp_fixture.h"

#include "network_analyst/sequencing/Invert_move.h"
#include "network_analyst/sequencing/None_move.h"
#include "network_analyst/sequencing/Nouturn_invert_move.h"
#include "network_analyst/sequencing/Nouturn_invert_static_move.h"
#include "network_analyst/sequencing/Nouturn_swap_move.h"
#include "network_analyst/sequencing/Nouturn_swap_static_move.h"
#include "network_analyst/sequencing/Nouturn_transpose_move.h"
#include "network_analyst/sequencing/Nouturn_transpose_static_move.h"
#include "network_analyst/sequencing/Swap_move.h"
#include "network_analyst/sequencing/Transpose_move.h"
#include "network_analyst/sequencing/Tsp_sequential_move_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Tsp_move_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using tsp_fixture::no_path;

// The ten moves in the order the schedule lists index them.
std::vector<std::unique_ptr<Na::Tsp_move>> all_moves(Na::Tsp_cost_context& context, bool first, bool last)
{
    // The test below chooses its checks by index in this list: 0 to 2 are the plain swap,
    // inversion and transposition, 3 to 5 their no-U-turn forms, 6 to 8 the static forms and 9 the
    // None_move. Moving an entry here changes which check it meets there, and also what the
    // expected move orders at the end of the file mean.
    std::vector<std::unique_ptr<Na::Tsp_move>> moves;
    moves.push_back(std::make_unique<Na::Swap_move>(context, first, last));
    moves.push_back(std::make_unique<Na::Invert_move>(context, first, last));
    moves.push_back(std::make_unique<Na::Transpose_move>(context, first, last));
    moves.push_back(std::make_unique<Na::Nouturn_swap_move>(context, first, last));
    moves.push_back(std::make_unique<Na::Nouturn_invert_move>(context, first, last));
    moves.push_back(std::make_unique<Na::Nouturn_transpose_move>(context, first, last));
    moves.push_back(std::make_unique<Na::Nouturn_swap_static_move>(context, first, last));
    moves.push_back(std::make_unique<Na::Nouturn_invert_static_move>(context, first, last));
    moves.push_back(std::make_unique<Na::Nouturn_transpose_static_move>(context, first, last));
    moves.push_back(std::make_unique<Na::None_move>(context, first, last));
    return moves;
}

TEST(Tsp_moves, prices_mappings_and_first_stops_agree_with_the_applied_tours)
{
    std::mt19937 random(131);
    std::int32_t priced = 0;
    std::int32_t unreachable = 0;
    for (std::int32_t round = 0; round < 60; ++round) {
        // Sizes run from 2 to 30 stops, each twice in the first 58 rounds; rounds 58 and 59 repeat
        // 2 and 3.
        const std::int32_t n = 2 + round % 29;
        std::vector<Na::Tsp_stop> stops = tsp_fixture::stops_of(tsp_fixture::random_approaches(n, random, 0.4));
        // The matrix is sized by entries, not stops, because a no-U-turn stop takes two rows and
        // two columns.
        const auto matrix = tsp_fixture::random_matrix(tsp_fixture::entry_count(stops), random, 0.01);
        std::bernoulli_distribution coin(0.5);
        // Stops begin on mixed sides, so a move that assumed that each stop still uses its first
        // entry would be mispriced.
        for (Na::Tsp_stop& stop : stops)
            if (coin(random))
                stop.flip();
        std::vector<std::int32_t> tour(static_cast<std::size_t>(n));
        std::iota(tour.begin(), tour.end(), 0);
        std::shuffle(tour.begin(), tour.end(), random);
        Na::Tsp_cost_context context { matrix.get(), &stops };
        const double cost = tsp_fixture::tour_cost(context, tour);
        // A tour that already holds a link without a path gives no finite cost to start from, so
        // the whole round is dropped. The counters at the end show that enough rounds remain.
        if (cost >= no_path)
            continue;
        for (const bool first : { false, true })
            for (const bool last : { false, true }) {
                const auto moves = all_moves(context, first, last);
                // A preserved stop stays out of the pairs: with n = 5 and both flags set, i and j
                // stay within 1 to 3. With n = 2 and either flag set, no pair is left and the
                // loops do nothing.
                const std::int32_t lo = first ? 1 : 0;
                const std::int32_t hi = last ? n - 2 : n - 1;
                const std::int32_t d = last ? n - 2 : n - 1;
                for (std::size_t kind = 0; kind < moves.size(); ++kind)
                    for (std::int32_t i = lo; i <= hi; ++i)
                        for (std::int32_t j = i + 1; j <= hi; ++j) {
                            const Na::Tsp_move& move = *moves[kind];
                            const double price = move.evaluate(tour, cost, i, j);
                            // The move is applied to copies, so tour and stops stay the common
                            // reference for the price, the mapping and the next pair.
                            std::vector<std::int32_t> after = tour;
                            std::vector<Na::Tsp_stop> turned = stops;
                            move.apply(after, turned, i, j);
                            const std::string at = "kind " + std::to_string(kind) + " n " + std::to_string(n) + " ("
                                + std::to_string(i) + ", " + std::to_string(j) + ") first " + std::to_string(first)
                                + " last " + std::to_string(last);
                            // Only kinds 0 to 5 compute a new price. The static kinds 6 to 8 hand
                            // back the cost they were given, even though they change the tour, and
                            // kind 9 answers 0.
                            if (kind < 6) {
                                const Na::Tsp_cost_context moved { matrix.get(), &turned };
                                const double expected = tsp_fixture::tour_cost(moved, after);
                                if (expected >= no_path) {
                                    // The factor leaves room for rounding: a price reached by
                                    // another order of additions may fall just short of the sum
                                    // from scratch.
                                    EXPECT_GE(price, no_path * (1 - 1e-12)) << at;
                                    ++unreachable;
                                } else {
                                    EXPECT_NEAR(price, expected, 1e-9 * expected) << at;
                                    ++priced;
                                }
                            } else {
                                EXPECT_EQ(price, kind == 9 ? 0 : cost) << at;
                            }
                            // A transposition whose j is the last movable position must change
                            // nothing. With n = 5 and no preserved last stop, that is each pair
                            // (i, 4).
                            if ((kind == 2 || kind == 5) && j == d) {
                                EXPECT_EQ(after, tour) << at;
                            }
                            EXPECT_EQ(after[0], tour[static_cast<std::size_t>(move.first(i, j))]) << at;
                            for (std::int32_t a = 0; a < n; ++a) {
                                // The mapping answers in positions of the old tour: m.position is
                                // where the stop now at position a used to be. Its flipped flag is
                                // relative to the side the stop had before the move, hence the
                                // comparison of turned with stops.
                                const Na::Tsp_move::Mapping m = move.map(a, i, j);
                                const auto s = static_cast<std::size_t>(after[static_cast<std::size_t>(a)]);
                                ASSERT_EQ(
                                    after[static_cast<std::size_t>(a)], tour[static_cast<std::size_t>(m.position)])
                                    << at << " a " << a;
                                EXPECT_EQ(m.flipped, turned[s].at_first != stops[s].at_first) << at << " a " << a;
                                if (a == 0)
                                    continue;
                                // From the second position on, the mapping must also name the stop
                                // before it, so that a link can be read without building the new
                                // tour. The first position has no previous stop.
                                const auto p = static_cast<std::size_t>(after[static_cast<std::size_t>(a - 1)]);
                                EXPECT_EQ(after[static_cast<std::size_t>(a - 1)],
                                    tour[static_cast<std::size_t>(m.previous_position)])
                                    << at << " a " << a;
                                EXPECT_EQ(m.previous_flipped, turned[p].at_first != stops[p].at_first)
                                    << at << " a " << a;
                            }
                        }
            }
    }
    // Without these two counts the test could pass with nearly all rounds skipped or with no
    // unreachable result at all.
    EXPECT_GT(priced, 10000);
    EXPECT_GT(unreachable, 0);
}

TEST(Tsp_moves, a_neighbour_swap_prices_its_reversed_link_once)
{
    // Swapping neighbours replaces 0 -> 1 by 1 -> 0, a link that touches both moved positions.
    // Counting it once for each of them would give 10 + 10 + 20 = 40. The 2 -> 0 cell lies on
    // neither tour.
    std::vector<Na::Tsp_stop> stops = tsp_fixture::stops_of({ 0, 0, 0 });
    Na::Dense_matrix<double> matrix(3, 3, 0);
    matrix.set(0, 1, 1);
    matrix.set(1, 0, 10);
    matrix.set(1, 2, 2);
    matrix.set(0, 2, 20);
    matrix.set(2, 0, 5);
    Na::Tsp_cost_context context { &matrix, &stops };
    const Na::Swap_move swap(context, false, false);
    // 0 1 2 costs 3; 1 0 2 costs 10 + 20.
    EXPECT_EQ(swap.evaluate({ 0, 1, 2 }, 3, 0, 1), 30);
}

TEST(Tsp_sequential_move_list, move_orders_by_kind_and_a_range_too_small_to_move_in)
{
    std::vector<Na::Tsp_stop> stops = tsp_fixture::stops_of({ 0, 3, 0 });
    Na::Dense_matrix<double> matrix(4, 4, 1);
    Na::Tsp_cost_context context { &matrix, &stops };
    std::mt19937 random(5489);
    // The list receives the address of this range, so the assignment further down changes what the
    // existing list may propose.
    std::array<std::int32_t, 2> range { 0, 2 };
    // The numbers are indexes into all_moves. Kinds 2 and 3 repeat the orders of kinds 0 and 1,
    // and kind 4 uses the static moves alone.
    const std::vector<std::vector<std::int32_t>> orders { { 1, 0, 2, 0 }, { 1, 0, 2, 3, 4, 0, 5, 3 }, { 1, 0, 2, 0 },
        { 1, 0, 2, 3, 4, 0, 5, 3 }, { 7, 6, 8, 6 } };
    for (std::int32_t kind = 0; kind < 5; ++kind) {
        const Na::Tsp_sequential_move_list list(&range, &random, all_moves(context, false, false), kind);
        EXPECT_EQ(list.move_order(), orders[static_cast<std::size_t>(kind)]) << kind;
    }
    // The first proposal is an inversion; then a one-position range.
    Na::Tsp_sequential_move_list list(&range, &random, all_moves(context, false, false), 1);
    std::vector<std::int32_t> tour { 0, 1, 2 };
    // Every cell is 1, so any order of three stops costs 2 and the expected price does not depend
    // on the pair drawn.
    EXPECT_EQ(list.evaluate_next(tour, 2), 2);
    list.apply_last(tour, stops);
    EXPECT_NE(tour, (std::vector<std::int32_t> { 0, 1, 2 }));
    range = { 1, 1 };
    const std::vector<std::int32_t> before = tour;
    // With one position there is no pair to draw. The given cost comes back as it is: 7.5 is
    // deliberately not the tour's real cost of 2, so a recomputed price would show. Applying must
    // then leave the tour alone instead of repeating the earlier inversion.
    EXPECT_EQ(list.evaluate_next(tour, 7.5), 7.5);
    list.apply_last(tour, stops);
    EXPECT_EQ(tour, before);
}

} // namespace Tsp_move_test
