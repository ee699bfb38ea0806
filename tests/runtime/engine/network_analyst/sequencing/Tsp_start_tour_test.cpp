// The start tour's reading of the matrix: no-U-turn stops fixed to the
// entry that connects, dead-end stops at the ends of the tour, the cases
// without a solution, and nearest neighbour that never repeats a stop.

#include "network_analyst/sequencing/tsp_fixture.h"

#include "network_analyst/errors/Network_analyst_exception.h"
#include "network_analyst/sequencing/Tsp_start_tour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace Tsp_start_tour_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using tsp_fixture::no_path;

struct Stops_setup
{
    std::vector<Na::Tsp_stop> stops;
    Na::Dense_matrix<double> matrix;
    Na::Tsp_cost_context context;
    std::mt19937 random { 5489 };
    std::array<std::int32_t, 2> range;

    explicit Stops_setup(const std::vector<std::int32_t>& approaches, bool last = false)
        : stops(tsp_fixture::stops_of(approaches))
        , matrix(tsp_fixture::entry_count(stops), tsp_fixture::entry_count(stops), 1)
        , context { &matrix, &stops }
        , range { 0, static_cast<std::int32_t>(approaches.size()) - (last ? 2 : 1) }
    {
        for (std::int32_t e = 0; e < matrix.rows(); ++e)
            matrix.set(e, e, 0);
    }
    void cut_row(std::int32_t entry)
    {
        for (std::int32_t c = 0; c < matrix.columns(); ++c)
            matrix.set(entry, c, no_path);
    }
    void cut_column(std::int32_t entry)
    {
        for (std::int32_t r = 0; r < matrix.rows(); ++r)
            matrix.set(r, entry, no_path);
    }
    Na::Tsp_start_tour builder(bool first = false, bool last = false)
    {
        return Na::Tsp_start_tour(context, first, last, false, range, random);
    }
};

void expect_no_solution(Stops_setup& setup, bool first, bool last)
{
    try {
        setup.builder(first, last).build();
        ADD_FAILURE() << "a start tour";
    } catch (const Na::Network_analyst_exception& error) {
        EXPECT_EQ(error.type(), 1);
        EXPECT_FALSE(error.problems().empty());
    }
}

void expect_permutation(std::vector<std::int32_t> tour, std::int32_t n)
{
    std::sort(tour.begin(), tour.end());
    std::vector<std::int32_t> all(static_cast<std::size_t>(n));
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(tour, all);
}

TEST(Tsp_start_tour, a_no_u_turn_stop_cut_off_on_one_entry_is_fixed_to_the_other)
{
    for (const bool second_cut : { true, false }) {
        // Stop 1 has entries 1 and 2.
        Stops_setup setup({ 0, 3, 0 });
        const std::int32_t cut = second_cut ? 2 : 1;
        setup.cut_row(cut);
        setup.cut_column(cut);
        const std::vector<std::int32_t> tour = setup.builder().build();
        expect_permutation(tour, 3);
        const Na::Tsp_stop& fixed = setup.stops[1];
        const std::int32_t kept = second_cut ? 1 : 2;
        EXPECT_EQ(fixed.curb_approach, second_cut ? 1 : 2);
        EXPECT_EQ(fixed.first_entry, kept);
        EXPECT_EQ(fixed.second_entry, kept);
        EXPECT_EQ(fixed.entry, kept);
    }
}

TEST(Tsp_start_tour, dead_end_stops_start_or_end_the_tour)
{
    // Stop 2 can only be left: it starts the tour.
    {
        Stops_setup setup({ 0, 0, 0, 0 });
        setup.cut_column(2);
        const std::vector<std::int32_t> tour = setup.builder().build();
        expect_permutation(tour, 4);
        EXPECT_EQ(tour.front(), 2);
    }
    // Stop 1 can only be reached: it ends the tour.
    {
        Stops_setup setup({ 0, 0, 0, 0 });
        setup.cut_row(1);
        const std::vector<std::int32_t> tour = setup.builder().build();
        expect_permutation(tour, 4);
        EXPECT_EQ(tour.back(), 1);
    }
    // A no-U-turn stop in a dead-end street (entry 1 only arrived at, entry
    // 2 only left) starts or ends the tour.
    {
        Stops_setup setup({ 0, 3, 0, 0 });
        setup.cut_row(1);
        setup.cut_column(2);
        const std::vector<std::int32_t> tour = setup.builder().build();
        expect_permutation(tour, 4);
        EXPECT_TRUE(tour.front() == 1 || tour.back() == 1);
    }
}

TEST(Tsp_start_tour, dead_ends_without_a_solution)
{
    // Three stops that can only be reached.
    {
        Stops_setup setup({ 0, 0, 0, 0 });
        for (const std::int32_t s : { 1, 2, 3 })
            setup.cut_row(s);
        expect_no_solution(setup, false, false);
    }
    // With the last stop preserved, a reach-only stop elsewhere.
    {
        Stops_setup setup({ 0, 0, 0, 0 }, true);
        setup.cut_row(1);
        expect_no_solution(setup, false, true);
    }
}

TEST(Tsp_start_tour, nearest_neighbour_never_repeats_a_stop)
{
    std::mt19937 random(1301);
    for (std::int32_t n = 2; n < 12; ++n) {
        Stops_setup setup(std::vector<std::int32_t>(static_cast<std::size_t>(n), 0));
        const auto costs = tsp_fixture::random_matrix(n, random, 0);
        for (std::int32_t r = 0; r < n; ++r)
            for (std::int32_t c = 0; c < n; ++c)
                setup.matrix.set(r, c, costs->get(r, c));
        expect_permutation(setup.builder().nearest_neighbour(n / 2), n);
        // No stop reaches the last one: the tour cannot be completed.
        setup.cut_column(n - 1);
        EXPECT_TRUE(setup.builder().nearest_neighbour(0).empty());
    }
}

} // namespace Tsp_start_tour_test
