// The view's adjacencies of every junction of generated grids, both
// directions, against an independent reading of the written description:
// one-way edges held as index bits, prohibiting and penalising restrictions
// held only as weights, junction barriers and barrier stretches.

#include "network_analyst/view/view_fixture.h"

#include "network_analyst/grid_edges.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

namespace Traversal_oracle_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using Tallyform_test::Network_description;
using Tallyform_test::Weight_values;

// Attribute ids, also used to place weights: edge weights for attribute a sit at 2 * a along the
// edge and 2 * a + 1 against it, so blocked fills slots 10 and 11.
constexpr std::int32_t oneway = 1;
constexpr std::int32_t blocked = 5;
constexpr std::int32_t slow = 6;

// A generated network together with the plain facts it was built from. described() reads those
// facts, so they must match what random_grid puts into the network and the barriers.
struct Grid
{
    Network_description network;
    std::vector<double> edge_blocked; // by eid - 1
    std::vector<double> edge_slow;
    std::vector<double> junction_blocked; // by junction - 1
    std::vector<double> junction_slow;
    Gdb::Barrier_elements barriers;
    // Positions on an edge run from 0 to 1, so a first value above 1 marks an eid without a
    // barrier.
    std::vector<std::pair<double, double>> stretch; // by eid - 1; (2, 2) none
    std::vector<bool> junction_barrier;
};

// Builds a grid of n by n junctions. Every choice comes from the caller's generator, so adding,
// removing or reordering draws changes all the later ones, including the following grids.
Grid random_grid(std::int32_t n, std::mt19937& random)
{
    Grid grid;
    Network_description& network = grid.network;
    network.junction_count = n * n;
    network.edge_restriction_attributes = { oneway };
    std::bernoulli_distribution coin(0.5);
    std::bernoulli_distribution rare(0.15);
    network.edges = Tallyform_test::grid_edges(n, random, 0.15);
    const auto edges = static_cast<std::int32_t>(network.edges.size());
    network.edge_count = edges;
    network.max_adjacency_records = 4;
    network.junction_hierarchy_ranges = { { network.junction_count, 1 } };
    network.edge_hierarchy_ranges = { { edges, 1 } };
    std::vector<double> oneway_along(edges);
    std::vector<double> oneway_against(edges);
    std::vector<double> blocked_along(edges);
    std::vector<double> blocked_against(edges);
    std::vector<double> slow_along(edges);
    std::vector<double> slow_against(edges);
    for (std::int32_t e = 0; e < edges; ++e) {
        // Oneway is stored twice, as restriction bits on the edge and as weights. Copying the
        // weights from the bits keeps the two in agreement.
        oneway_along[e] = network.edges[e].along_restrictions;
        oneway_against[e] = network.edges[e].against_restrictions;
        blocked_along[e] = rare(random);
        blocked_against[e] = rare(random);
        slow_along[e] = rare(random);
        slow_against[e] = rare(random);
    }
    // Each edge has two directed eids, odd along and even against: eids 5 and 6 both give e = 2,
    // the third edge.
    for (std::int32_t eid = 1; eid <= 2 * edges; ++eid) {
        const bool along = eid % 2 == 1;
        const std::int32_t e = (eid - 1) / 2;
        grid.edge_blocked.push_back(along ? blocked_along[e] : blocked_against[e]);
        grid.edge_slow.push_back(along ? slow_along[e] : slow_against[e]);
        // Pushed for every eid, barrier or not, so that index eid - 1 stays valid; a barrier then
        // overwrites it.
        grid.stretch.emplace_back(2, 2);
        if (rare(random)) {
            // A point at an end, or a stretch inside.
            std::uniform_real_distribution<double> position(0, 1);
            // Half of the draws put a on an end of the edge, and half of the draws for b repeat a
            // and make a point. A stretch may therefore also start or finish at an end, as with a
            // = 1 and b = 0.3, which becomes 0.3 to 1.
            double a = coin(random) ? (coin(random) ? 0.0 : 1.0) : position(random);
            double b = coin(random) ? a : position(random);
            if (a > b)
                std::swap(a, b);
            grid.stretch.back() = { a, b };
            grid.barriers.edge_ranges.push_back({ eid, a, b });
        }
    }
    for (std::int32_t j = 1; j <= network.junction_count; ++j) {
        grid.junction_blocked.push_back(rare(random));
        grid.junction_slow.push_back(rare(random));
        grid.junction_barrier.push_back(rare(random));
        if (grid.junction_barrier.back())
            grid.barriers.junctions.push_back(j);
    }
    const auto all = [](std::size_t count) {
        return std::vector<Weight_values>(
            2 * view_fixture::attribute_count + 8, Weight_values { 1, -1, std::vector<double>(count, 0.0) });
    };
    // Zero weights go in first for every slot, then the slots of the three restrictions are
    // replaced. The reverse order would wipe them out.
    network.edge_weights = all(edges);
    network.edge_weights[2 * oneway] = { 1, -1, oneway_along };
    network.edge_weights[2 * oneway + 1] = { 1, -1, oneway_against };
    network.edge_weights[2 * blocked] = { 1, -1, blocked_along };
    network.edge_weights[2 * blocked + 1] = { 1, -1, blocked_against };
    network.edge_weights[2 * slow] = { 1, -1, slow_along };
    network.edge_weights[2 * slow + 1] = { 1, -1, slow_against };
    network.junction_weights = all(network.junction_count);
    // Junctions have no direction, so only the even slot of an attribute is filled.
    network.junction_weights[2 * blocked] = { 1, -1, grid.junction_blocked };
    network.junction_weights[2 * slow] = { 1, -1, grid.junction_slow };
    network.turn_weights = all(0);
    return grid;
}

// edge eid, from, to, far junction, usable, edge factor, junction factor
using Entry = std::tuple<std::int64_t, double, double, std::int64_t, bool, double, double>;

// Works out the expected entries by plain reading of the grid. They keep the order of
// junction_records, and the test compares whole vectors, so order counts as well as content.
std::vector<Entry> described(const Grid& grid, std::int32_t j, bool forward)
{
    std::vector<Entry> entries;
    for (const auto& record : Tallyform_test::junction_records(grid.network, j)) {
        const auto& edge = grid.network.edges[record.edge - 1];
        // Searching backward reverses the sense of travel: a record whose direction is false is
        // then an edge travelled along its own direction towards j.
        const bool travels_along = record.direction == forward;
        if ((travels_along ? edge.along_restrictions : edge.against_restrictions) != 0)
            continue;
        const std::int64_t eid = 2 * std::int64_t { record.edge } - (travels_along ? 1 : 0);
        if (grid.edge_blocked[eid - 1] != 0)
            continue;
        // Where junction j lies on the directed edge: at its start when leaving, at its end when
        // arriving.
        const double at = forward ? 0 : 1;
        const auto [a, b] = grid.stretch[eid - 1];
        double from = 0;
        double to = 1;
        if (a <= 1) {
            // A barrier that covers j's own end drops the edge. Otherwise it cuts off the far
            // part: 0.3 to 0.6 leaves 0 to 0.3 forward and 0.6 to 1 backward.
            if (a <= at && at <= b)
                continue;
            (forward ? to : from) = forward ? a : b;
        }
        const std::int32_t far = record.other_junction;
        // Any barrier on the edge, even one at its far end, keeps the far
        // junction out of reach.
        const bool usable = a > 1 && grid.junction_blocked[far - 1] == 0 && !grid.junction_barrier[far - 1];
        const double edge_factor = grid.edge_slow[eid - 1] != 0 ? 2 : 1;
        // The far junction's factor counts only if that junction can be used; otherwise -1 is
        // expected.
        const double junction_factor = usable ? (grid.junction_slow[far - 1] != 0 ? 2 : 1) : -1;
        entries.emplace_back(eid, from, to, far, usable, edge_factor, junction_factor);
    }
    return entries;
}

TEST(Transportation_network_view_oracle, adjacencies_of_every_junction_follow_the_description)
{
    // The fixed seed makes a failing junction reproducible.
    std::mt19937 random(165);
    // With the usage set to -1 Oneway prohibits, which is why described() leaves such edges out
    // altogether.
    const std::vector<Gdb::Attribute_parameter_value> prohibit { { Gdb::Attribute_value::of_double(-1),
        "Restriction Usage", oneway } };
    const std::vector<std::int32_t> restrictions { oneway, blocked, slow };
    for (const std::int32_t n : { 2, 7, 40 }) {
        SCOPED_TRACE(n);
        const Grid grid = random_grid(n, random);
        // The callback replaces the whole network description, so the written network is exactly
        // the one kept in grid.
        const auto streets = view_fixture::make_streets("view_oracle_" + std::to_string(n), view_fixture::definition(),
            [&](Network_description& network) { network = grid.network; });
        Gdb::Transportation_network_view view(streets.network, 4, &restrictions, &prohibit, &grid.barriers);
        std::vector<Gdb::Traversable_adjacency> adjacencies;
        std::int32_t matching = 0;
        for (std::int32_t j = 1; j <= grid.network.junction_count; ++j) {
            bool same = true;
            for (const bool forward : { true, false }) {
                view.query_traversable_adjacencies(j, -1, -1, forward, INT32_MAX, adjacencies);
                std::vector<Entry> actual;
                for (const Gdb::Traversable_adjacency& a : adjacencies) {
                    EXPECT_LT(a.turn_eid, 1);
                    EXPECT_EQ(a.turn_factor, -1);
                    EXPECT_EQ(a.hierarchy_level, 1);
                    actual.emplace_back(a.edge_eid, a.from_position, a.to_position, a.far_junction_eid,
                        a.far_junction_usable, a.edge_factor, a.junction_factor);
                }
                const std::vector<Entry> expected = described(grid, j, forward);
                // The doubles are compared exactly. That holds because positions are either 0, 1
                // or the very values handed over as barriers, never recomputed.
                same = same && actual == expected;
            }
            matching += same;
            EXPECT_TRUE(same) << "junction " << j;
        }
        // Junction failures do not stop the loop, so this last check shows how many of them
        // matched in all.
        EXPECT_EQ(matching, grid.network.junction_count);
    }
}

} // namespace Traversal_oracle_test
