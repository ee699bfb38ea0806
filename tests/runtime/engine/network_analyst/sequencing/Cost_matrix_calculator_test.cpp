// Cost matrices of generated grids against one shortest path search per
// cell (with and without the hierarchy), and the calculator's edge cases:
// a stop against itself, a destination behind the origin, a destination
// with no traversable direction, the size check, empty lists and cancelling.

#include "network_analyst/sequencing/sequencing_grid.h"

#include "network_analyst/search/Shortest_path_search.h"
#include "network_analyst/sequencing/Cost_matrix_calculator.h"
#include "network_analyst/sequencing/Dense_matrix.h"
#include "network_analyst/sequencing/Sparse_matrix.h"
#include "network_analyst/support/expect_runtime_error.h"
#include "network_analyst/traversal/Traversal_result.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>

namespace Cost_matrix_calculator_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using search_grid::Grid;
using sequencing_grid::minutes_settings;

// Doubles as the fill value of the matrices, so that a cell the calculator leaves alone reads as
// having no path.
constexpr double no_path = std::numeric_limits<double>::max();

// Mixes junction stops and edge stops. The approach is drawn from 0 to 2, so approach 3, the
// no-U-turn one, does not occur here, and positions keep clear of both edge ends.
std::vector<Na::Route_stop> random_stops(const Grid& grid, std::mt19937& random, std::int32_t count)
{
    std::bernoulli_distribution coin(0.5);
    std::uniform_int_distribution<std::int64_t> junction(1, grid.network.junction_count);
    std::uniform_int_distribution<std::int64_t> edge(1, grid.edge_count());
    std::uniform_real_distribution<double> position(0.01, 0.99);
    std::uniform_int_distribution<std::int32_t> approach(0, 2);
    std::vector<Na::Route_stop> stops;
    for (std::int32_t i = 0; i < count; ++i) {
        // The coin is tossed for every stop but counts only at i = 0, 3, 6 and so on: of 9 stops
        // at most 3 lie on junctions.
        if (coin(random) && i % 3 == 0)
            stops.push_back(search_grid::junction_stop(junction(random)));
        else
            stops.push_back(search_grid::edge_stop(edge(random), position(random), coin(random), approach(random)));
    }
    return stops;
}

// A main_every of 0 leaves all edges on one hierarchy level, so the cases that use the hierarchy
// set it to 3.
struct Grid_case
{
    std::int32_t n;
    std::int32_t main_every;
    bool use_hierarchy;
    std::int32_t u_turn_policy;
};

class Cost_matrix_oracle : public ::testing::TestWithParam<Grid_case>
{
};

// Every cell is the cost of the path the search finds for its pair, and a
// pair without a path keeps the fill value.
TEST_P(Cost_matrix_oracle, cells_equal_the_shortest_path_costs)
{
    const Grid_case c = GetParam();
    // The seed depends on the case alone, so a failing case can be repeated. The four cases get
    // 137, 133, 140 and 136, hence different grids.
    std::mt19937 random(127 + c.n + c.u_turn_policy);
    const Grid grid = search_grid::random_grid(c.n, random, 0.2, 0.15, 0.1, c.main_every);
    const auto streets = search_grid::write_grid("cost_matrix_" + std::to_string(c.n) + "_"
            + std::to_string(c.use_hierarchy) + "_" + std::to_string(c.u_turn_policy),
        grid);
    search_grid::Grid_view view(streets, c.u_turn_policy);
    const std::vector<Na::Route_stop> origins = random_stops(grid, random, 9);
    const std::vector<Na::Route_stop> destinations = random_stops(grid, random, 11);
    // The size has to match the 9 origins and 11 destinations, or compute throws.
    Na::Dense_matrix<double> matrix(9, 11, no_path);
    Na::Cost_matrix_calculator calculator(*view.view, nullptr);
    calculator.compute(origins, destinations, minutes_settings(c.use_hierarchy), {}, matrix);

    Na::Shortest_path_search search(*view.view, {});
    Na::Traversal_result result(*view.view);
    Na::Route_attribute_lists lists = search_grid::minutes_lists();
    // Both sides must agree on the hierarchy, since restricting a search to higher levels can
    // change the path it finds.
    lists.use_hierarchy = c.use_hierarchy;
    std::int32_t found = 0;
    for (std::int32_t r = 0; r < 9; ++r)
        for (std::int32_t col = 0; col < 11; ++col) {
            std::vector<Na::Network_analyst_exception::Problem> messages;
            // The search and the result object are reused for all 99 pairs; the result is read
            // only when a path was found.
            const bool path = search.find_path(origins[r], destinations[col], lists, result, messages, true);
            const double cell = matrix.get(r, col);
            found += path;
            if (!path) {
                EXPECT_EQ(cell, no_path) << r << " -> " << col;
                continue;
            }
            const double expected = result.totals()[0];
            // The tolerance grows with the cost, as the two sides may add the same parts in a
            // different order: a cost of 40 allows 4e-8, while costs below 1 allow 1e-9.
            EXPECT_NEAR(cell, expected, 1e-9 * std::max(1.0, expected)) << r << " -> " << col;
        }
    // Guards against a grid so cut up that the comparison proves little: 9 * 11 / 2 is 49, so at
    // least 50 of the 99 pairs need a path.
    EXPECT_GT(found, 9 * 11 / 2);
}

INSTANTIATE_TEST_SUITE_P(Grids, Cost_matrix_oracle,
    ::testing::Values(Grid_case { 6, 0, false, 4 }, Grid_case { 6, 0, false, 0 }, Grid_case { 9, 3, true, 4 },
        Grid_case { 9, 3, true, 0 }),
    [](const ::testing::TestParamInfo<Grid_case>& info) {
        // Gives names such as 6x6_flat_u_turns_4 and 9x9_hierarchy_u_turns_0. GoogleTest wants
        // them unique and made of letters, digits and underscores.
        return std::to_string(info.param.n) + "x" + std::to_string(info.param.n)
            + (info.param.use_hierarchy ? "_hierarchy" : "_flat") + "_u_turns_"
            + std::to_string(info.param.u_turn_policy);
    });

// The grid and a calculator over its view.
struct Fixture : sequencing_grid::Fixture
{
    // The base class is constructed first, so the view exists when the calculator takes it.
    Na::Cost_matrix_calculator calculator;

    explicit Fixture(const std::string& name, std::atomic<bool>* cancel = nullptr)
        : sequencing_grid::Fixture(name)
        , calculator(*view.view, cancel)
    { }
};

TEST(Cost_matrix_calculator, a_stop_to_itself_and_behind_on_its_edge)
{
    Fixture f("cost_matrix_same_edge");
    const std::int64_t edge = f.oneway_edge();
    // Stops the test when there is no one-way edge: with edge 0 the cost index used below would be
    // -2.
    ASSERT_GT(edge, 0);
    // Both on the left of a one-way edge, seeded only along it; the second
    // lies behind the first.
    const std::vector<Na::Route_stop> stops { search_grid::edge_stop(edge, 0.6, false, 1),
        search_grid::edge_stop(edge, 0.3, false, 1) };
    Na::Dense_matrix<double> matrix(2, 2, no_path);
    f.calculator.compute(stops, stops, minutes_settings(false), {}, matrix);
    EXPECT_EQ(matrix.get(0, 0), 0);
    EXPECT_EQ(matrix.get(1, 1), 0);
    const double ahead = matrix.get(1, 0);
    // From 0.3 to 0.6 is 0.3 of the edge. Index 2 * (edge - 1) is the direction along it: edge 4
    // has eid 7, at index 6.
    EXPECT_NEAR(ahead, 0.3 * f.grid.cost[2 * (edge - 1)], 1e-9);
    // Only round the network: past the end of the edge and back into it.
    EXPECT_LT(matrix.get(0, 1), no_path);
    // The way round covers 0.4 of the edge to its end and 0.3 after coming back, so the streets
    // between must cost more than the remaining 0.3 of it.
    EXPECT_GT(matrix.get(0, 1), f.grid.cost[2 * (edge - 1)]);
}

TEST(Cost_matrix_calculator, a_destination_without_a_traversable_direction_keeps_its_column)
{
    Fixture f("cost_matrix_blocked");
    const std::int64_t edge = f.oneway_edge();
    ASSERT_GT(edge, 0);
    // On the right, approach 1 admits only the prohibited direction.
    const std::vector<Na::Route_stop> destinations { search_grid::junction_stop(1),
        search_grid::edge_stop(edge, 0.5, true, 1) };
    const std::vector<Na::Route_stop> origins { search_grid::junction_stop(5), search_grid::junction_stop(16) };
    // The fill is -7 and not no_path, so that a cell left untouched can be told from one into
    // which the largest double was written.
    Na::Dense_matrix<double> matrix(2, 2, -7);
    f.calculator.compute(origins, destinations, minutes_settings(false), {}, matrix);
    for (std::int32_t r = 0; r < 2; ++r) {
        // Shows that the blocked destination does not keep the other column from being filled.
        EXPECT_NE(matrix.get(r, 0), -7);
        EXPECT_EQ(matrix.get(r, 1), -7);
    }
}

TEST(Cost_matrix_calculator, bad_sizes_empty_lists_and_cancelling)
{
    // Declared before the fixture, so that the flag outlives the calculator that holds a pointer
    // to it.
    std::atomic<bool> cancel { false };
    Fixture f("cost_matrix_misuse", &cancel);
    const std::vector<Na::Route_stop> stops { search_grid::junction_stop(1), search_grid::junction_stop(6) };
    Na::Dense_matrix<double> wrong(2, 3, no_path);
    expect_runtime_error("The size of the cost matrix does not match the number of the origins and/or destinations.",
        [&] { f.calculator.compute(stops, stops, minutes_settings(false), {}, wrong); });
    // The size is checked before any cell is written.
    EXPECT_EQ(wrong.get(0, 0), no_path);

    // No origins is valid input. Row 0 does not exist in this matrix, so reading it gives the
    // default.
    Na::Sparse_matrix<double> empty(0, 2, no_path);
    f.calculator.compute({}, stops, minutes_settings(false), {}, empty);
    EXPECT_EQ(empty.get(0, 1), no_path);

    Na::Dense_matrix<double> matrix(2, 2, no_path);
    // Set only now, since the calls above must run uncancelled. The calculator was built with a
    // pointer to the flag, so it sees the change.
    cancel.store(true, std::memory_order_release);
    try {
        f.calculator.compute(stops, stops, minutes_settings(false), {}, matrix);
        ADD_FAILURE() << "not cancelled";
    } catch (const Na::Network_analyst_exception& error) {
        // Cancelling is type 2 and lists no problems, unlike a missing path, which the stop
        // sequencing reports as type 1 with the stops concerned.
        EXPECT_EQ(error.type(), 2);
        EXPECT_TRUE(error.problems().empty());
    }
    EXPECT_EQ(matrix.get(0, 1), no_path);
}

// Without hierarchy ranges the network has no top level to start a level
// cap from: the hierarchy is not used.
TEST(Cost_matrix_calculator, the_hierarchy_of_a_network_without_levels_is_flat)
{
    std::mt19937 random(11);
    Grid grid = search_grid::random_grid(5, random, 0.2, 0.1, 0.1);
    // random_grid writes a level 1 range even without main roads, so the ranges have to be
    // cleared, and before the network is written.
    grid.network.edge_hierarchy_ranges.clear();
    grid.network.junction_hierarchy_ranges.clear();
    const auto streets = search_grid::write_grid("cost_matrix_no_levels", grid);
    search_grid::Grid_view view(streets, 4);
    const std::vector<Na::Route_stop> stops = random_stops(grid, random, 6);
    Na::Dense_matrix<double> flat(6, 6, no_path);
    Na::Dense_matrix<double> levelled(6, 6, no_path);
    Na::Cost_matrix_calculator calculator(*view.view, nullptr);
    // One calculator serves both runs. The costs are compared exactly, and pairs without a path
    // match through the common fill value.
    calculator.compute(stops, stops, minutes_settings(false), {}, flat);
    calculator.compute(stops, stops, minutes_settings(true), {}, levelled);
    for (std::int32_t r = 0; r < 6; ++r)
        for (std::int32_t c = 0; c < 6; ++c)
            EXPECT_EQ(levelled.get(r, c), flat.get(r, c)) << r << " -> " << c;
}

TEST(Sparse_matrix, absent_cells_read_as_the_default)
{
    Na::Sparse_matrix<double> matrix(3, 3, no_path);
    matrix.reserve_rows(3);
    matrix.set(2, 1, 4.5);
    EXPECT_EQ(matrix.get(2, 1), 4.5);
    // Row 2 holds one cell, but not this one; row 1, read next, holds none at all. Both cases fall
    // back to the default.
    EXPECT_EQ(matrix.get(2, 0), no_path);
    EXPECT_EQ(matrix.get(1, 1), no_path);
    EXPECT_EQ(matrix.rows(), 3);
    EXPECT_EQ(matrix.columns(), 3);
}

} // namespace Cost_matrix_calculator_test
