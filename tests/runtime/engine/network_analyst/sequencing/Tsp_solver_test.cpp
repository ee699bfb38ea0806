// The tour search against brute force: the exact search's optimum over all
// orders and entry choices for up to 8 stops, its tie rules and its report
// of unreachable pairs; the annealing's determinism, its start tour, its
// distance from the exact optimum for 9 to 12 stops and from nearest
// neighbour with 2-opt beyond, and cancelling.

#include "network_analyst/sequencing/tsp_fixture.h"

#include "network_analyst/errors/Network_analyst_exception.h"
#include "network_analyst/sequencing/Tsp_solver.h"
#include "network_analyst/sequencing/Tsp_start_tour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <numeric>

namespace Tsp_solver_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using tsp_fixture::no_path;

// All stops share one name and one point. Only the approach tells them apart, since the solver
// takes its costs from the matrix.
Na::Route_settings settings_of(const std::vector<std::int32_t>& approaches, bool first, bool last)
{
    Na::Route_settings settings;
    for (const std::int32_t approach : approaches) {
        Na::Route_stop stop("stop", Vexa_runtimecore::Geometry::Point(0, 0));
        stop.curb_approach = approach;
        settings.stops.push_back(stop);
    }
    settings.preserve_first_stop = first;
    settings.preserve_last_stop = last;
    return settings;
}

// The least cost of an order over the entry choices of its stops (a chain:
// each stop's best cost per entry from the previous stop's).
double best_over_entries(
    const Na::Matrix<double>& matrix, const std::vector<Na::Tsp_stop>& stops, const std::vector<std::int32_t>& order)
{
    const auto entries = [&](std::int32_t s) {
        const Na::Tsp_stop& stop = stops[static_cast<std::size_t>(s)];
        return std::array<std::int32_t, 2> { stop.first_entry, stop.second_entry };
    };
    // cost[e] is the cheapest way to stand at entry e of the current stop. Starting at either
    // entry of the first stop is free, so an order of one stop costs 0.
    std::array<double, 2> cost { 0, 0 };
    for (std::size_t k = 1; k < order.size(); ++k) {
        // Both entries are carried along because the one that is cheaper to reach may be dearer to
        // leave. If the entries of a middle stop cost 10 and 1 to reach and 2 and 50 to leave, the
        // chain keeps {10, 1} and then finds min(12, 51) = 12. Starting from no_path also caps the
        // sum, so a chain without a path stays at no_path.
        std::array<double, 2> next { no_path, no_path };
        for (std::size_t to = 0; to < 2; ++to)
            for (std::size_t from = 0; from < 2; ++from)
                next[to]
                    = std::min(next[to], cost[from] + matrix.get(entries(order[k - 1])[from], entries(order[k])[to]));
        cost = next;
    }
    return std::min(cost[0], cost[1]);
}

double brute_force(const Na::Matrix<double>& matrix, const std::vector<Na::Tsp_stop>& stops, bool first, bool last)
{
    const auto n = static_cast<std::int32_t>(stops.size());
    std::vector<std::int32_t> order(static_cast<std::size_t>(n));
    // next_permutation visits all orders only when it starts from the sorted one. For 8 stops that
    // makes 40320 orders.
    std::iota(order.begin(), order.end(), 0);
    double best = no_path;
    do {
        // Here continue jumps to the loop condition, so the next permutation is still produced.
        // The preserved stops are number 0 and number n - 1, which are the same stop when n is 1.
        if ((first && order.front() != 0) || (last && order.back() != n - 1))
            continue;
        best = std::min(best, best_over_entries(matrix, stops, order));
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

// The cost of the solver's tour in the entries its approaches name.
double cost_of_answer(const Na::Matrix<double>& matrix, std::vector<Na::Tsp_stop> stops,
    const std::vector<std::int32_t>& tour, const std::vector<std::int32_t>& approaches)
{
    // An approach of 2 in the answer means the second entry, so such a no-U-turn stop is flipped
    // from its initial side. The vector is a copy, which leaves the caller's stops as they were.
    for (std::size_t s = 0; s < stops.size(); ++s)
        if (stops[s].curb_approach == 3 && approaches[s] == 2)
            stops[s].flip();
    const Na::Tsp_cost_context context { &matrix, &stops };
    return tsp_fixture::tour_cost(context, tour);
}

void expect_permutation(std::vector<std::int32_t> tour, std::int32_t n, bool first, bool last)
{
    // The tour is taken by value because it is sorted below; the end checks have to read it before
    // that. A wrong size leaves only this helper, and the calling test goes on.
    ASSERT_EQ(static_cast<std::int32_t>(tour.size()), n);
    if (first) {
        EXPECT_EQ(tour.front(), 0);
    }
    if (last) {
        EXPECT_EQ(tour.back(), n - 1);
    }
    std::sort(tour.begin(), tour.end());
    for (std::int32_t k = 0; k < n; ++k)
        EXPECT_EQ(tour[static_cast<std::size_t>(k)], k);
}

TEST(Tsp_solver, the_exact_search_finds_the_brute_force_optimum)
{
    std::mt19937 random(129);
    for (std::int32_t round = 0; round < 32; ++round) {
        // The size runs through 1 to 8 while the flags change every 8 rounds: none, first, last,
        // both. Each size thus meets each pair of flags once.
        const std::int32_t n = 1 + round % 8;
        const bool first = (round / 8) % 2 == 1;
        const bool last = (round / 16) % 2 == 1;
        const std::vector<std::int32_t> approaches = tsp_fixture::random_approaches(n, random, 0.4);
        const std::vector<Na::Tsp_stop> stops = tsp_fixture::stops_of(approaches);
        const auto matrix = tsp_fixture::random_matrix(tsp_fixture::entry_count(stops), random, 0);
        Na::Tsp_solver solver(*matrix, nullptr, settings_of(approaches, first, last));
        const std::vector<std::int32_t> tour = solver.solve();
        expect_permutation(tour, n, first, last);
        const double optimum = brute_force(*matrix, stops, first, last);
        // The reported cost and the returned tour are checked separately, since a right cost could
        // come with a tour or approaches that do not produce it.
        EXPECT_NEAR(solver.best_cost(), optimum, 1e-9 * optimum) << "round " << round;
        EXPECT_NEAR(cost_of_answer(*matrix, stops, tour, solver.approaches()), optimum, 1e-9 * optimum)
            << "round " << round;
    }
}

TEST(Tsp_solver, exact_tie_rules)
{
    // One no-U-turn stop alone ends on its second side.
    {
        // The two rows are the two entries of the single stop. There is no link to pay for, so
        // both sides tie at 0.
        Na::Dense_matrix<double> matrix(2, 2, 1);
        Na::Tsp_solver solver(matrix, nullptr, settings_of({ 3 }, false, false));
        EXPECT_EQ(solver.solve(), (std::vector<std::int32_t> { 0 }));
        EXPECT_EQ(solver.approaches(), (std::vector<std::int32_t> { 2 }));
    }
    // Both entries of the preserved first stop reach stop 1 at the same
    // cost: the second is recorded.
    {
        // Entries 0 and 1 belong to stop 0 and entry 2 to stop 1. The preserved first stop leaves
        // one possible order, and only the side is open.
        Na::Dense_matrix<double> matrix(3, 3, 5);
        Na::Tsp_solver solver(matrix, nullptr, settings_of({ 3, 0 }, true, false));
        EXPECT_EQ(solver.solve(), (std::vector<std::int32_t> { 0, 1 }));
        EXPECT_EQ(solver.approaches(), (std::vector<std::int32_t> { 2, 0 }));
    }
    // Equal tours: the one ending at the lowest stop wins.
    {
        // Each of the six orders has two links of 4, so all cost 8. Only the last stop is checked.
        Na::Dense_matrix<double> matrix(3, 3, 4);
        Na::Tsp_solver solver(matrix, nullptr, settings_of({ 0, 0, 0 }, false, false));
        EXPECT_EQ(solver.solve().back(), 0);
        EXPECT_EQ(solver.best_cost(), 8);
    }
}

TEST(Tsp_solver, unreachable_pairs_give_no_solution_with_every_pair)
{
    Na::Dense_matrix<double> matrix(3, 3, no_path);
    Na::Tsp_solver solver(matrix, nullptr, settings_of({ 0, 0, 0 }, false, false));
    try {
        solver.solve();
        ADD_FAILURE() << "solved";
    } catch (const Na::Network_analyst_exception& error) {
        EXPECT_EQ(error.type(), 1);
        // The size is asserted first because the loop indexes into the list. Problems come row by
        // row, the diagonal included: k = 5 is the pair {1, 2}.
        ASSERT_EQ(error.problems().size(), 9u);
        for (std::int32_t k = 0; k < 9; ++k) {
            EXPECT_EQ(error.problems()[static_cast<std::size_t>(k)].kind, 22);
            EXPECT_EQ(
                error.problems()[static_cast<std::size_t>(k)].indices, (std::vector<std::int32_t> { k / 3, k % 3 }));
        }
    }
}

TEST(Tsp_solver, annealing_is_deterministic_and_no_worse_than_its_start)
{
    std::mt19937 random(1291);
    for (const std::int32_t n : { 16, 25 }) {
        const std::vector<std::int32_t> approaches = tsp_fixture::random_approaches(n, random, 0.3);
        std::vector<Na::Tsp_stop> stops = tsp_fixture::stops_of(approaches);
        const auto matrix = tsp_fixture::random_matrix(tsp_fixture::entry_count(stops), random, 0);
        // Two solvers get equal input, and each must come to the same tour and sides.
        Na::Tsp_solver a(*matrix, nullptr, settings_of(approaches, false, true));
        Na::Tsp_solver b(*matrix, nullptr, settings_of(approaches, false, true));
        const std::vector<std::int32_t> tour = a.solve();
        EXPECT_EQ(tour, b.solve());
        EXPECT_EQ(a.approaches(), b.approaches());
        expect_permutation(tour, n, false, true);
        EXPECT_NEAR(cost_of_answer(*matrix, stops, tour, a.approaches()), a.best_cost(), 1e-9 * a.best_cost());
        // The solver's generator has drawn nothing before its start tour.
        std::mt19937 generator(5489);
        // With the last stop preserved, the movable positions end at n - 2.
        const std::array<std::int32_t, 2> range { 0, n - 2 };
        Na::Tsp_cost_context context { matrix.get(), &stops };
        const std::vector<std::int32_t> start
            = Na::Tsp_start_tour(context, false, true, false, range, generator).build();
        // The start tour is priced after build, through the same context, because building can fix
        // a no-U-turn stop to one of its entries.
        EXPECT_LE(a.best_cost(), tsp_fixture::tour_cost(context, start));
    }
}

TEST(Tsp_solver, annealing_comes_near_the_exact_optimum)
{
    std::mt19937 random(1292);
    std::int32_t near = 0;
    constexpr std::int32_t matrices = 50;
    for (std::int32_t round = 0; round < matrices; ++round) {
        const std::int32_t n = 9 + round % 4;
        const std::vector<std::int32_t> approaches = tsp_fixture::random_approaches(n, random, 0.2);
        const auto matrix
            = tsp_fixture::random_matrix(tsp_fixture::entry_count(tsp_fixture::stops_of(approaches)), random, 0);
        Na::Tsp_solver exact(*matrix, nullptr, settings_of(approaches, round % 3 == 0, false));
        exact.solve();
        // A second solver runs the annealing directly, on a size that solve would answer with the
        // exact search.
        Na::Tsp_solver annealing(*matrix, nullptr, settings_of(approaches, round % 3 == 0, false));
        annealing.anneal();
        // A cost below the optimum would mean that one of the two searches misprices its tour; the
        // factor only allows for rounding.
        EXPECT_GE(annealing.best_cost(), exact.best_cost() * (1 - 1e-9));
        // The comparison adds 1 when the annealing is within 2 percent of the optimum.
        near += annealing.best_cost() <= exact.best_cost() * 1.02;
    }
    // Integer arithmetic from left to right gives 50 * 9 / 10 = 45 matrices. Written as 9 / 10
    // first, the bound would be 0.
    EXPECT_GE(near, matrices * 9 / 10);
}

// Nearest neighbour from stop 0, then inversions while one improves.
double nearest_neighbour_two_opt(const Na::Matrix<double>& matrix, std::int32_t n)
{
    std::vector<std::int32_t> tour { 0 };
    std::vector<bool> placed(static_cast<std::size_t>(n), false);
    placed[0] = true;
    while (static_cast<std::int32_t>(tour.size()) < n) {
        std::int32_t best = -1;
        // The strict comparison keeps the lowest stop number on a tie, and best < 0 is tested
        // first so that the matrix is never read at column -1. Some stop is still unplaced while
        // the tour is shorter than n, so best ends up valid.
        for (std::int32_t s = 0; s < n; ++s)
            if (!placed[static_cast<std::size_t>(s)]
                && (best < 0 || matrix.get(tour.back(), s) < matrix.get(tour.back(), best)))
                best = s;
        placed[static_cast<std::size_t>(best)] = true;
        tour.push_back(best);
    }
    const auto cost = [&](const std::vector<std::int32_t>& t) {
        // Stop numbers serve directly as matrix indexes, which holds only while each stop has a
        // single entry. The whole tour is summed for every candidate because an inversion also
        // turns the links inside the segment, and those may cost something else in the other
        // direction.
        double c = 0;
        for (std::size_t k = 1; k < t.size(); ++k)
            c += matrix.get(t[k - 1], t[k]);
        return c;
    };
    double current = cost(tour);
    for (bool improved = true; improved;) {
        improved = false;
        for (std::int32_t i = 0; i < n; ++i)
            for (std::int32_t j = i + 1; j < n; ++j) {
                std::vector<std::int32_t> other = tour;
                // The end is exclusive, hence j + 1: with i = 1 and j = 3, the tour 0 1 2 3 4
                // becomes 0 3 2 1 4.
                std::reverse(other.begin() + i, other.begin() + j + 1);
                const double c = cost(other);
                // The small margin keeps rounding noise from counting as an improvement, which
                // could keep the outer loop running.
                if (c < current - 1e-12) {
                    // An improvement is taken at once and the scan goes on from the new tour. The
                    // outer loop ends after a full pass that changes nothing.
                    tour = other;
                    current = c;
                    improved = true;
                }
            }
    }
    return current;
}

TEST(Tsp_solver, annealing_beats_nearest_neighbour_with_two_opt)
{
    std::mt19937 random(1293);
    for (const std::int32_t n : { 20, 50, 100 }) {
        const auto matrix = tsp_fixture::random_matrix(n, random, 0);
        // With approach 0 everywhere, each stop has one entry, so the same n x n matrix suits both
        // the solver and the baseline.
        Na::Tsp_solver solver(*matrix, nullptr, settings_of(std::vector<std::int32_t>(n, 0), false, false));
        solver.solve();
        EXPECT_LE(solver.best_cost(), nearest_neighbour_two_opt(*matrix, n) * (1 + 1e-9)) << n;
    }
}

TEST(Tsp_solver, annealing_stops_when_cancelled)
{
    std::mt19937 random(1294);
    const auto matrix = tsp_fixture::random_matrix(20, random, 0);
    // The flag is already set when solve begins, so the outcome does not depend on timing. Type 2
    // tells cancelling from type 1, which the test of unreachable pairs expects.
    std::atomic<bool> cancel { true };
    Na::Tsp_solver solver(*matrix, &cancel, settings_of(std::vector<std::int32_t>(20, 0), false, false));
    try {
        solver.solve();
        ADD_FAILURE() << "not cancelled";
    } catch (const Na::Network_analyst_exception& error) {
        EXPECT_EQ(error.type(), 2);
    }
}

} // namespace Tsp_solver_test
