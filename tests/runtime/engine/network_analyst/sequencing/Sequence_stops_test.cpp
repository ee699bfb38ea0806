// The stop sequencing's three modes on a real grid: the given order without
// any cost computed, directions through no-U-turn stops by dynamic
// programming and under time windows, no path next to a no-U-turn stop, the
// entries of the matrix, and the best order against brute force.

#include "network_analyst/sequencing/sequencing_grid.h"

#include "network_analyst/errors/Network_analyst_exception.h"
#include "network_analyst/sequencing/Cost_matrix_calculator.h"
#include "network_analyst/sequencing/Dense_matrix.h"
#include "network_analyst/sequencing/sequence_stops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <numeric>

namespace Sequence_stops_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using search_grid::edge_stop;
using search_grid::junction_stop;

// Keeps the settings that the sequencing both reads and changes: a test sets the stops, calls
// sequence() for the order and then chosen() for the approaches left in the stops.
struct Fixture : sequencing_grid::Fixture
{
    Na::Route_settings settings;
    Na::Time_window_table no_windows;

    explicit Fixture(const std::string& name)
        : sequencing_grid::Fixture(name)
    {
        settings.impedance_attribute_name = "Minutes";
        settings.use_hierarchy = false;
    }
    std::vector<std::int32_t> sequence(const Na::Time_window_table& table, const std::atomic<bool>* cancel = nullptr)
    {
        // The 7 is a leftover that must be replaced: if the result were appended, the order would
        // start with 7 and the comparisons would fail.
        std::vector<std::int32_t> order { 7 };
        Na::sequence_stops(settings, *view.view, {}, table, cancel, order);
        return order;
    }
    // Meaningful only after sequence(), which is what writes the chosen approaches into the stops.
    std::vector<std::int32_t> chosen() const
    {
        std::vector<std::int32_t> out;
        for (const Na::Route_stop& stop : settings.stops)
            out.push_back(stop.chosen_approach);
        return out;
    }
    // Windows that constrain nothing, without start times.
    Na::Time_window_table open_windows() const
    {
        // The lists hold one entry per stop, so the stops have to be set before this is called.
        const std::size_t n = settings.stops.size();
        return { {}, std::vector<double>(n, 0), std::vector<double>(n, std::numeric_limits<double>::max()),
            std::vector<double>(n, 0) };
    }
};

TEST(Sequence_stops, the_given_order_without_no_u_turn_stops_computes_nothing)
{
    Fixture f("sequence_identity");
    // Approaches 0 to 2 leave nothing to choose, so each stop's chosen approach is its own.
    f.settings.stops = { junction_stop(1), edge_stop(3, 0.5, false, 1), edge_stop(5, 0.5, true, 2) };
    // Any cost computation would throw on the set flag.
    const std::atomic<bool> cancel { true };
    EXPECT_EQ(f.sequence(f.no_windows, &cancel), (std::vector<std::int32_t> { 0, 1, 2 }));
    EXPECT_EQ(f.chosen(), (std::vector<std::int32_t> { 0, 1, 2 }));
}

TEST(Sequence_stops, a_lone_or_last_no_u_turn_stop_of_equal_costs_takes_approach_1)
{
    Fixture f("sequence_ties");
    // Approach 3 leaves the choice between approaches 1 and 2. A lone stop has no neighbour to
    // make either cheaper, and the tie goes to 1.
    f.settings.stops = { edge_stop(4, 0.5, false, 3) };
    EXPECT_EQ(f.sequence(f.no_windows), (std::vector<std::int32_t> { 0 }));
    EXPECT_EQ(f.chosen(), (std::vector<std::int32_t> { 1 }));
    // On a junction both directions are the same place.
    f.settings.stops = { edge_stop(4, 0.5, false, 0), junction_stop(6) };
    // junction_stop takes no approach, so it is set afterwards.
    f.settings.stops[1].curb_approach = 3;
    f.sequence(f.no_windows);
    EXPECT_EQ(f.chosen(), (std::vector<std::int32_t> { 0, 1 }));
}

TEST(Sequence_stops, a_no_u_turn_stop_on_a_one_way_edge_is_passed_along_it)
{
    for (const bool with_windows : { false, true })
        for (const bool right : { false, true }) {
            // Both flags go into the name, which gives each of the four runs its own, such as
            // sequence_oneway_01.
            Fixture f("sequence_oneway_" + std::to_string(with_windows) + std::to_string(right));
            const std::int64_t edge = f.oneway_edge();
            ASSERT_GT(edge, 0);
            f.settings.stops = { junction_stop(1), edge_stop(edge, 0.5, right, 3), junction_stop(16) };
            // Comes after the stops are set, as open_windows sizes its lists by them. Open windows
            // change the way the directions are found but not the expected answer.
            const Na::Time_window_table table = with_windows ? f.open_windows() : f.no_windows;
            // The order stays even where another would be cheaper.
            EXPECT_EQ(f.sequence(table), (std::vector<std::int32_t> { 0, 1, 2 }));
            // Along the digitized direction the stop is on the vehicle's
            // left when it lies on the left of the edge.
            EXPECT_EQ(f.chosen(), (std::vector<std::int32_t> { 0, right ? 2 : 1, 0 }))
                << "windows " << with_windows << " right " << right;
        }
}

TEST(Sequence_stops, no_path_beside_a_no_u_turn_stop_resets_the_stops)
{
    for (const bool with_windows : { false, true }) {
        Fixture f("sequence_no_path_" + std::to_string(with_windows));
        const std::int64_t edge = f.oneway_edge();
        // Approach 1 on the right admits only the prohibited direction.
        f.settings.stops = { junction_stop(2), edge_stop(edge, 0.5, true, 1), junction_stop(6) };
        // Makes the last stop the no-U-turn one, so the impossible pair 1 to 2 lies beside it
        // while stops 0 and 1 have one entry each.
        f.settings.stops[2].curb_approach = 3;
        // Every stop starts at 4, so the -1 checked at the end can only come from the failed call.
        for (Na::Route_stop& stop : f.settings.stops)
            stop.sequence = 4;
        try {
            f.sequence(with_windows ? f.open_windows() : f.no_windows);
            ADD_FAILURE() << "sequenced";
        } catch (const Na::Network_analyst_exception& error) {
            EXPECT_EQ(error.type(), 1);
            ASSERT_EQ(error.problems().size(), 1u);
            EXPECT_EQ(error.problems()[0].kind, 22);
            // Under windows every consecutive pair is costed; the dynamic
            // programming skips pairs of one-entry stops.
            EXPECT_EQ(error.problems()[0].indices,
                (with_windows ? std::vector<std::int32_t> { 0, 1 } : std::vector<std::int32_t> { 1, 2 }));
        }
        for (const Na::Route_stop& stop : f.settings.stops)
            EXPECT_EQ(stop.sequence, -1);
    }
}

TEST(Sequence_stops, no_u_turn_stops_are_two_matrix_entries)
{
    std::vector<Na::Route_stop> stops;
    // i = 1, 5 and 9 get approach 3 and become two entries each, so 10 stops give 13. The others
    // get i % 3, which is at most 2, and stay single.
    for (std::int32_t i = 0; i < 10; ++i)
        stops.push_back(edge_stop(i + 1, 0.5, false, i % 4 == 1 ? 3 : i % 3));
    const std::vector<Na::Route_stop> entries = Na::matrix_entries(stops);
    ASSERT_EQ(entries.size(), 13u);
    EXPECT_EQ(entries[1].curb_approach, 1);
    EXPECT_EQ(entries[2].curb_approach, 2);
    EXPECT_EQ(entries[2].chosen_approach, 2);
    // Stop 0 is entry 0 and stop 1 takes entries 1 and 2, so entry 3 is the third stop, on edge 3.
    EXPECT_EQ(entries[3].network_location.source_object_id, 3);
}

TEST(Sequence_stops, the_best_order_costs_least)
{
    Fixture f("sequence_best_order");
    f.settings.find_best_sequence = true;
    f.settings.preserve_first_stop = true;
    // None of the stops has approach 3, so each is one matrix entry and a stop's index is also its
    // row and column.
    f.settings.stops = { junction_stop(1), junction_stop(16), edge_stop(6, 0.3, false, 0), junction_stop(4),
        junction_stop(13), edge_stop(9, 0.6, true, 0) };
    const auto n = static_cast<std::int32_t>(f.settings.stops.size());
    // A pair without a path would keep the largest double, which makes any order through it lose.
    Na::Dense_matrix<double> matrix(n, n, std::numeric_limits<double>::max());
    Na::Cost_matrix_calculator(*f.view.view, nullptr)
        .compute(f.settings.stops, f.settings.stops, sequencing_grid::minutes_settings(false), {}, matrix);
    const auto cost = [&](const std::vector<std::int32_t>& order) {
        double total = 0;
        for (std::size_t k = 1; k < order.size(); ++k)
            total += matrix.get(order[k - 1], order[k]);
        return total;
    };
    std::vector<std::int32_t> order(static_cast<std::size_t>(n));
    // next_permutation reaches every order only when it starts from the sorted one.
    std::iota(order.begin(), order.end(), 0);
    double best = std::numeric_limits<double>::max();
    do
        best = std::min(best, cost(order));
    while (std::next_permutation(order.begin() + 1, order.end()));
    const std::vector<std::int32_t> found = f.sequence(f.no_windows);
    EXPECT_EQ(found.front(), 0);
    // Compares costs and not orders, so another order that costs the same also passes.
    EXPECT_NEAR(cost(found), best, 1e-9 * best);
}

} // namespace Sequence_stops_test
