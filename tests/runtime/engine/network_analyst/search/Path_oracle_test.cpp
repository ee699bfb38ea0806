// The least-cost paths of generated grids against Boost.Graph's Dijkstra on
// the edge-based (line) graph of the same description (line_graph.h); the
// plain cost of Boost's path is compared with the route's total.

#include "network_analyst/search/line_graph.h"
#include "network_analyst/search/search_grid.h"

#include "network_analyst/search/Shortest_path_search.h"
#include "network_analyst/traversal/Traversal_result.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <optional>
#include <sstream>

namespace Path_oracle_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;
using search_grid::Grid;

using line_graph::Line_graph;
using line_graph::Stop;

Stop random_stop(const Grid& grid, std::mt19937& random)
{
    std::bernoulli_distribution coin(0.5);
    if (coin(random)) {
        std::uniform_int_distribution<std::int64_t> junction(1, grid.network.junction_count);
        return { true, junction(random), 0, 0, false };
    }
    std::uniform_int_distribution<std::int64_t> edge(1, grid.edge_count());
    std::uniform_real_distribution<double> position(0.01, 0.99);
    std::uniform_int_distribution<std::int32_t> approach(0, 2);
    return { false, edge(random), position(random), approach(random), coin(random) };
}

Na::Route_stop route_stop(const Stop& stop)
{
    return stop.junction ? search_grid::junction_stop(stop.id)
                         : search_grid::edge_stop(stop.id, stop.position, stop.right, stop.approach);
}

struct Grid_case
{
    std::int32_t n;
    std::int32_t pairs;
    std::int32_t u_turn_policy;
};

class Path_oracle : public ::testing::TestWithParam<Grid_case>
{
};

TEST_P(Path_oracle, costs_equal_the_line_graph_optimum)
{
    const Grid_case c = GetParam();
    std::mt19937 random(166 + c.n);
    const Grid grid = search_grid::random_grid(c.n, random, 0.2, 0.15, 0.1);
    const char* folder = std::getenv("TALLYFORM_PATH_ORACLE_EXPORT");
    // The exporting run has scratch folders of its own, since CTest may run
    // it beside the cases.
    const auto streets = search_grid::write_grid("path_oracle_" + std::to_string(c.n) + "_"
            + std::to_string(c.u_turn_policy) + (folder != nullptr ? "_export" : ""),
        grid);
    search_grid::Grid_view view(streets, c.u_turn_policy);
    const Line_graph oracle(grid, c.u_turn_policy);
    Na::Shortest_path_search search(*view.view, {});
    Na::Traversal_result result(*view.view);
    std::int32_t agreeing = 0;
    std::int32_t with_path = 0;
    // The same line graphs and the search's answers for another oracle: the
    // arcs between edges once, then each pair's own arcs (node 0 the
    // source, 2E + 3 the target) after a line "pair <found> <cost>".
    std::ofstream exported;
    if (folder != nullptr) {
        exported.open(std::string(folder) + "/grid_" + std::to_string(c.n) + "_u_turns_"
            + std::to_string(c.u_turn_policy) + ".txt");
        exported << "nodes " << 2 * std::int64_t { grid.edge_count() } + 4 << '\n';
        oracle.path_cost({ true, 1, 0, 0, false }, { true, 1, 0, 0, false }, &exported, true);
    }
    for (std::int32_t pair = 0; pair < c.pairs; ++pair) {
        const Stop origin = random_stop(grid, random);
        const Stop destination = random_stop(grid, random);
        // Static (both directions), then from a departure and from an
        // arrival: one direction each, the costs not depending on the time.
        const std::int32_t mode = pair % 3;
        Na::Route_attribute_lists lists = search_grid::minutes_lists();
        lists.clocks_valid = mode != 0;
        lists.clocks = { 1'000'000 };
        std::vector<Na::Network_analyst_exception::Problem> messages;
        const bool found = mode == 2
            ? search.find_path(route_stop(destination), route_stop(origin), lists, result, messages, false)
            : search.find_path(route_stop(origin), route_stop(destination), lists, result, messages, true);
        std::ostringstream arcs;
        const std::optional<double> expected = oracle.path_cost(origin, destination, folder ? &arcs : nullptr);
        bool same = found == expected.has_value();
        if (same && found)
            same = std::abs(result.totals()[0] - *expected) <= 1e-9 * std::max(1.0, *expected);
        agreeing += same;
        if (folder != nullptr)
            exported << "pair " << found << ' ' << std::setprecision(17) << (found ? result.totals()[0] : -1.0) << '\n'
                     << arcs.str();
        with_path += found;
        EXPECT_TRUE(same) << "pair " << pair << " mode " << mode << ": found " << found << " cost "
                          << (found ? result.totals()[0] : -1.0) << ", oracle " << (expected ? *expected : -1.0)
                          << "; origin " << origin.junction << " " << origin.id << " " << origin.position
                          << " approach " << origin.approach << " right " << origin.right << "; destination "
                          << destination.junction << " " << destination.id << " " << destination.position
                          << " approach " << destination.approach << " right " << destination.right;
    }
    EXPECT_EQ(agreeing, c.pairs);
    // One-way edges and curb approaches leave most pairs a path.
    EXPECT_GT(with_path, c.pairs / 2);
}

// 500 pairs in all, U-turns allowed everywhere (4) or nowhere (0).
INSTANTIATE_TEST_SUITE_P(Grids, Path_oracle,
    ::testing::Values(Grid_case { 5, 100, 4 }, Grid_case { 5, 60, 0 }, Grid_case { 12, 100, 4 },
        Grid_case { 25, 80, 0 }, Grid_case { 40, 80, 4 }, Grid_case { 60, 80, 0 }),
    [](const ::testing::TestParamInfo<Grid_case>& info) {
        return std::to_string(info.param.n) + "x" + std::to_string(info.param.n) + "_u_turns_"
            + std::to_string(info.param.u_turn_policy);
    });

// With the hierarchy a path keeps to the main roads once each side has
// examined enough labels: never below the optimum, never where none exists;
// how often it is found and its mean excess are reported.
TEST(Path_oracle_hierarchy, never_below_the_optimum)
{
    std::mt19937 random(1661);
    const Grid grid = search_grid::random_grid(60, random, 0.05, 0.1, 0.05, 6);
    const auto streets = search_grid::write_grid("path_oracle_hierarchy", grid);
    search_grid::Grid_view view(streets, 4);
    const Line_graph oracle(grid, 4);
    Na::Shortest_path_search search(*view.view, {});
    Na::Traversal_result result(*view.view);
    std::int32_t found_count = 0;
    std::int32_t optimal = 0;
    double excess = 0;
    constexpr std::int32_t pairs = 100;
    for (std::int32_t pair = 0; pair < pairs; ++pair) {
        const Stop origin = random_stop(grid, random);
        const Stop destination = random_stop(grid, random);
        Na::Route_attribute_lists lists = search_grid::minutes_lists();
        lists.use_hierarchy = true;
        std::vector<Na::Network_analyst_exception::Problem> messages;
        const bool found = search.find_path(route_stop(origin), route_stop(destination), lists, result, messages, true);
        const std::optional<double> expected = oracle.path_cost(origin, destination);
        if (!expected) {
            EXPECT_FALSE(found) << "pair " << pair;
            continue;
        }
        if (!found)
            continue;
        ++found_count;
        const double cost = result.totals()[0];
        EXPECT_GE(cost, *expected * (1 - 1e-9)) << "pair " << pair;
        optimal += cost <= *expected * (1 + 1e-9);
        excess += cost / *expected - 1;
    }
    EXPECT_GT(found_count, 0);
    std::printf("hierarchical paths: %d found, %d optimal, mean excess %.4f\n", found_count, optimal,
        found_count > 0 ? excess / found_count : 0.0);
}

} // namespace Path_oracle_test
