/*
 * Builds a random street grid in memory, writes it as a network, opens a view on it and makes
 * stops to route between, so that results can be checked against plain lists. random_grid draws
 * every cost, restriction and turn once and stores it both in the network description and in
 * Grid's own lists. write_grid turns that description into a network, on which a Grid_view is then
 * opened. The stop helpers and minutes_lists use the same edge numbers and attribute indices, so a
 * change of numbering has to reach all of them.
 */
#pragma once

#include "network_analyst/view/view_fixture.h"

#include "network_analyst/records/Route_attribute_lists.h"
#include "network_analyst/records/Route_stop.h"

#include "network_analyst/grid_edges.h"

#include <algorithm>
#include <map>
#include <random>
#include <vector>

// A generated n x n street grid written as a real network: one "Streets"
// feature per edge (object id = edge number), junction features 1..n², edge
// costs of "Minutes" by direction, junction costs, one-way edges (the
// "Oneway" restriction prohibiting) and avoided edges ("Slow", x2), and
// turns between edges at junctions: with a cost, prohibited ("Oneway") or of
// negative cost. The description is kept beside the network for oracles to
// read.
namespace search_grid {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;
using Tallyform_test::Network_description;
using Tallyform_test::Weight_values;

// Attribute indices. Attribute a owns two weight slots, for edges 2a along the digitized direction
// and 2a + 1 against it, so slow (6) uses slots 12 and 13.
inline constexpr std::int32_t minutes = 0;
inline constexpr std::int32_t oneway = 1;
inline constexpr std::int32_t slow = 6;
// These must agree with the order in which random_grid lists network.sources: edges first,
// junctions second.
inline constexpr std::int32_t edge_source = 0;
inline constexpr std::int32_t junction_source = 1;

// Edge number e, counted from 1, has two directed eids: 2e - 1 along its digitized direction and
// 2e against it. Lists by eid therefore hold two entries per edge.
struct Grid
{
    std::int32_t n = 0;
    Network_description network;
    // By eid - 1.
    std::vector<double> cost;
    std::vector<bool> prohibited;
    std::vector<bool> slow;
    // By junction - 1.
    std::vector<double> junction_cost;
    struct Turn
    {
        // One above the turn's index in network.turns; the turn weights use that same index.
        std::int64_t eid;
        double cost;
        bool prohibited;
    };
    // By (from edge number, to edge number).
    std::map<std::pair<std::int32_t, std::int32_t>, Turn> turns;

    std::int64_t from_junction(std::int64_t eid) const
    {
        // Both eids of an edge give one index: (5 - 1) / 2 and (6 - 1) / 2 are both 2, the third
        // edge. The odd eid starts at the edge's from junction, the even one at its to junction.
        const auto& edge = network.edges[static_cast<std::size_t>((eid - 1) / 2)];
        return eid % 2 == 1 ? edge.from : edge.to;
    }
    std::int64_t to_junction(std::int64_t eid) const
    {
        const auto& edge = network.edges[static_cast<std::size_t>((eid - 1) / 2)];
        return eid % 2 == 1 ? edge.to : edge.from;
    }
    std::int32_t edge_count() const { return static_cast<std::int32_t>(network.edges.size()); }
};

// Edge costs in [1, 10), a quarter of the junctions with a cost below 0.5;
// each edge one-way with the chance given, avoided with the chance given.
// turn_share: the chance of a turn for each pair of distinct edges meeting
// at a junction; a quarter of them prohibited, an eighth of negative cost.
// main_every: above 0, the edges of every such row and column are the main
// roads (hierarchy level 1, numbered first), the others level 2.
inline Grid random_grid(std::int32_t n, std::mt19937& random, double oneway_share, double slow_share,
    double turn_share = 0, std::int32_t main_every = 0)
{
    // The order of the random draws is part of the result: an added or moved draw changes what
    // follows for the same seed, including stops the caller draws from the generator afterwards.
    Grid grid;
    grid.n = n;
    Network_description& network = grid.network;
    network.junction_count = n * n;
    network.edge_restriction_attributes = { oneway };
    std::bernoulli_distribution coin(0.5);
    std::bernoulli_distribution avoided(slow_share);
    std::uniform_real_distribution<double> edge_cost(1, 10);
    std::uniform_real_distribution<double> junction_cost(0, 0.5);
    network.edges = Tallyform_test::grid_edges(n, random, oneway_share);
    const std::int32_t edges = grid.edge_count();
    network.edge_count = edges;
    network.max_adjacency_records = 4;
    network.junction_hierarchy_ranges = { { network.junction_count, 1 } };
    network.edge_hierarchy_ranges = { { edges, 1 } };
    if (main_every > 0) {
        const auto on_main_road = [&](const Network_description::Edge& edge) {
            // Junctions are numbered row by row, so a / n is the row and a % n the column, both
            // from 0. With n = 9 and main_every = 3, edge 28-29 has a = 27 and b = 28, both in row
            // 3, and is main; edge 10-11 lies in row 1 and is not.
            const std::int32_t a = edge.from - 1;
            const std::int32_t b = edge.to - 1;
            return (a / n == b / n && (a / n) % main_every == 0) || (a % n == b % n && (a % n) % main_every == 0);
        };
        // An edge's number is its position in this list, so the partition renumbers the edges and
        // must come before the turns, chains and weights, which go by number. Level 1 then covers
        // 1 to main_count and level 2 the rest, each range being given by its last number.
        const auto main_end = std::stable_partition(network.edges.begin(), network.edges.end(), on_main_road);
        const auto main_count = static_cast<std::int32_t>(main_end - network.edges.begin());
        network.edge_hierarchy_ranges = { { main_count, 1 }, { edges, 2 } };
    }
    std::bernoulli_distribution has_turn(turn_share);
    std::uniform_real_distribution<double> turn_kind(0, 1);
    std::uniform_real_distribution<double> turn_cost(0, 3);
    // Slot 0 stays empty so that junction numbers index the list directly.
    std::vector<std::vector<std::int32_t>> edges_at(static_cast<std::size_t>(network.junction_count) + 1);
    for (std::int32_t e = 1; e <= edges; ++e) {
        edges_at[network.edges[e - 1].from].push_back(e);
        edges_at[network.edges[e - 1].to].push_back(e);
    }
    std::vector<double> turn_costs;
    std::vector<double> turn_prohibited;
    std::vector<double> in_turns(edges, 0.0);
    for (std::int32_t j = 1; j <= network.junction_count; ++j)
        for (const std::int32_t from : edges_at[j])
            for (const std::int32_t to : edges_at[j]) {
                // Ordered pairs are tried, so the turn from one edge to another and the turn back
                // are drawn separately. No turn leads from an edge onto itself.
                if (from == to || !has_turn(random))
                    continue;
                // One draw picks the kind: 0.1 gives a prohibited turn, 0.3 an allowed one of cost
                // -1, 0.6 an allowed one costing from 0 up to 3. A prohibited turn gets a drawn
                // cost as well.
                const double kind = turn_kind(random);
                const bool prohibited = kind < 0.25;
                const double cost = kind < 0.375 && !prohibited ? -1.0 : turn_cost(random);
                network.turns.push_back({ j, from, to, true, false, false, prohibited ? 1u : 0u });
                // The key names no junction, which works because two different edges of a grid
                // meet at one junction at most. The push has to come first, as the size after it
                // is this turn's eid.
                grid.turns[{ from, to }] = { static_cast<std::int64_t>(network.turns.size()), cost, prohibited };
                turn_costs.push_back(cost);
                turn_prohibited.push_back(prohibited);
                // Marks both edges of the turn, whichever is entered first, with one value per
                // edge and not per direction.
                in_turns[from - 1] = in_turns[to - 1] = 1;
            }
    const auto turns = static_cast<std::int32_t>(network.turns.size());
    network.turn_count = turns;
    network.turn_restriction_attributes = { oneway };
    network.sources = { { 1, 1, edges }, { 0, 1, network.junction_count } };
    // A grid without turns gets neither a turn source nor section 13.
    if (turns > 0) {
        network.sources.push_back({ 2, 1, turns });
        std::vector<std::int32_t> turn_slots;
        for (std::int32_t t = 0; t < turns; ++t)
            turn_slots.push_back(t);
        network.sections[13] = Tallyform_test::int32_section(turn_slots);
    }
    std::vector<std::int32_t> junction_slots;
    std::vector<std::int32_t> junction_eids;
    for (std::int32_t j = 1; j <= network.junction_count; ++j) {
        junction_slots.push_back(j - 1);
        junction_eids.push_back(j);
    }
    std::vector<std::int32_t> edge_numbers;
    for (std::int32_t e = 1; e <= edges; ++e) {
        edge_numbers.push_back(e);
        network.chains.push_back({ e - 1, { { e } }, { network.edges[e - 1].from, network.edges[e - 1].to }, {} });
    }
    network.sections[10] = Tallyform_test::int32_section(junction_slots);
    network.sections[11] = Tallyform_test::int32_section(junction_eids);
    network.sections[12] = Tallyform_test::int32_section(edge_numbers);

    std::vector<Weight_values> all(2 * view_fixture::attribute_count + 8, Weight_values { 1, -1, {} });
    network.edge_weights = all;
    network.junction_weights = all;
    // Every weight starts as zeros, so whatever is not set below reads as 0. The lists with real
    // values have to be assigned after these loops, which would overwrite them.
    for (auto& weight : network.edge_weights)
        weight.values.assign(edges, 0.0);
    for (auto& weight : network.junction_weights)
        weight.values.assign(network.junction_count, 0.0);
    network.turn_weights = all;
    for (auto& weight : network.turn_weights)
        weight.values.assign(turns, 0.0);
    network.turn_weights[2 * minutes] = { 4, -1, turn_costs };
    network.turn_weights[2 * oneway] = { 1, -1, turn_prohibited };
    network.edge_weights[2 * minutes] = { 4, -1, std::vector<double>(edges) };
    network.edge_weights[2 * minutes + 1] = { 4, -1, std::vector<double>(edges) };
    for (std::int32_t e = 0; e < edges; ++e) {
        for (const bool along : { true, false }) {
            // Each direction has its own draw, so a street may cost 2 one way and 9 the other, and
            // a path and its reverse can differ in cost.
            const double cost = edge_cost(random);
            const bool prohibited
                = (along ? network.edges[e].along_restrictions : network.edges[e].against_restrictions) != 0;
            const bool penalised = avoided(random);
            const std::size_t side = along ? 0 : 1;
            network.edge_weights[2 * minutes + side].values[e] = cost;
            network.edge_weights[2 * oneway + side].values[e] = prohibited;
            network.edge_weights[2 * slow + side].values[e] = penalised;
        }
    }
    // Reads the weights back in eid order, which puts each eid at index eid - 1: eid 7 is edge 4
    // along its direction and lands at index 6.
    for (std::int64_t eid = 1; eid <= 2 * edges; ++eid) {
        const std::size_t e = static_cast<std::size_t>((eid - 1) / 2);
        const std::size_t side = eid % 2 == 1 ? 0 : 1;
        grid.cost.push_back(network.edge_weights[2 * minutes + side].values[e]);
        grid.prohibited.push_back(network.edge_weights[2 * oneway + side].values[e] != 0);
        grid.slow.push_back(network.edge_weights[2 * slow + side].values[e] != 0);
    }
    network.edge_weights[view_fixture::system_weight + 6] = { 1, -1, in_turns };
    network.junction_weights[2 * minutes] = { 4, -1, std::vector<double>(network.junction_count) };
    std::bernoulli_distribution costed(0.25);
    for (std::int32_t j = 0; j < network.junction_count; ++j) {
        const double cost = costed(random) ? junction_cost(random) : 0.0;
        network.junction_weights[2 * minutes].values[j] = cost;
        grid.junction_cost.push_back(cost);
    }
    return grid;
}

// The grid as a network of the view fixture's definition.
inline view_fixture::Streets write_grid(const std::string& name, const Grid& grid)
{
    // The assignment replaces the whole description handed to the callback, so nothing set in it
    // before survives.
    return view_fixture::make_streets(
        name, view_fixture::definition(), [&](Network_description& network) { network = grid.network; });
}

// Every restriction in force: "Oneway" prohibits, "Slow" doubles keys.
struct Grid_view
{
    // Members are initialised in declaration order. These two lists must stay above view, whose
    // constructor receives their addresses; destruction runs in reverse, so they also outlive it.
    std::vector<std::int32_t> restrictions { oneway, slow };
    std::vector<Gdb::Attribute_parameter_value> parameters { { Gdb::Attribute_value::of_double(-1), "Restriction Usage",
        oneway } };
    std::unique_ptr<Gdb::Transportation_network_view> view;

    Grid_view(const view_fixture::Streets& streets, std::int32_t u_turn_policy)
        : view(std::make_unique<Gdb::Transportation_network_view>(
            streets.network, u_turn_policy, &restrictions, &parameters))
    { }
};

inline Na::Route_stop junction_stop(std::int64_t junction)
{
    Na::Route_stop stop("junction " + std::to_string(junction), Vexa_runtimecore::Geometry::Point(0, 0));
    stop.network_location = { junction_source, junction, 0, false };
    stop.located = 1;
    return stop;
}

// On edge number e at the fraction along its digitized direction.
inline Na::Route_stop edge_stop(std::int64_t edge, double position, bool right, std::int32_t curb_approach)
{
    // Takes an edge number, not an eid. Position 0.25 is a quarter of the way from the edge's from
    // junction, whichever way the edge is later travelled.
    Na::Route_stop stop("edge " + std::to_string(edge), Vexa_runtimecore::Geometry::Point(0, 0));
    stop.network_location = { edge_source, edge, position, right };
    stop.curb_approach = curb_approach;
    stop.located = 1;
    return stop;
}

// The impedance alone, the avoided restriction listed.
inline Na::Route_attribute_lists minutes_lists()
{
    // Names, indices and units belong together by position. Minutes stands first, so its sum is
    // entry 0 of a result's totals.
    Na::Route_attribute_lists lists;
    lists.use_hierarchy = false;
    lists.attribute_names = { "Minutes" };
    lists.attribute_indices = { minutes };
    lists.seconds_per_unit = { 60 };
    lists.restriction_names = { "Oneway", "Slow" };
    lists.restriction_indices = { oneway, slow };
    return lists;
}

} // namespace search_grid
