// The adjacencies of generated grids, against what the graph description
// says and against the same graph read into a Boost.Graph adjacency list.

#include "network_analyst/index/Network_index.h"

#include "network_analyst/Network_index_writer.h"
#include "network_analyst/grid_edges.h"

#include <boost/graph/adjacency_list.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <tuple>

namespace Adjacency_oracle_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using Tallyform_test::Network_description;

// edge, other junction, along, turn, junction restricted
using Entry = std::tuple<std::int32_t, std::int32_t, bool, std::int32_t, bool>;

// An n × n grid with random edge orientations, one-way edges (restriction
// bits of one direction), restricted junctions, groups and turns.
Network_description random_grid(std::int32_t n, std::mt19937& random)
{
    Network_description network;
    network.junction_count = n * n;
    network.junction_restriction_attributes = { 2 };
    network.edge_restriction_attributes = { 3 };
    network.turn_restriction_attributes = { 4 };
    std::bernoulli_distribution coin(0.5);
    std::bernoulli_distribution rare(0.15);
    // The edges have to be in place before the loop, because the groups and turns are made from
    // the records they give each junction.
    network.edges = Tallyform_test::grid_edges(n, random, 0.15);
    network.edge_count = static_cast<std::int32_t>(network.edges.size());
    for (std::int32_t j = 1; j <= network.junction_count; ++j) {
        network.junction_restrictions.push_back(rare(random) ? 1 : 0);
        const auto records = Tallyform_test::junction_records(network, j);
        std::vector<std::int32_t> groups;
        // The sizes have to add up to the record count: four records give { 1, 3 }, the first
        // record alone and the rest together. An empty list makes each record a group of its own.
        if (coin(random) && records.size() >= 2)
            groups = { 1, static_cast<std::int32_t>(records.size()) - 1 };
        network.junction_group_sizes.push_back(groups);
        // An ordered pair of different edges becomes a turn with chance 0.15, and that turn is
        // restricted with chance 0.15 again. A junction with four records has 12 such pairs, so
        // about two turns. A turn's number is its position in network.turns counted from 1, which
        // described relies on.
        for (const auto& from : records)
            for (const auto& to : records)
                if (from.edge != to.edge && rare(random))
                    network.turns.push_back({ j, from.edge, to.edge, true, false, false, rare(random) ? 1u : 0u });
    }
    network.turn_count = static_cast<std::int32_t>(network.turns.size());
    return network;
}

// Tells whether a policy takes away the arriving group at a junction of that many groups. Policy 0
// does so at any count, 1 unless the group is the only one, 2 up to two groups, 3 at exactly two
// and 4 at none. With three groups, only policies 0 and 1 remove it.
bool removes(std::int32_t policy, std::int32_t groups)
{
    return policy == 0 || (policy == 1 && groups > 1) || (policy == 2 && groups <= 2) || (policy == 3 && groups == 2);
}

// What the description says a query at junction j returns.
std::set<Entry> described(
    const Network_description& network, std::int32_t j, std::int32_t a, bool pa, bool forward, std::int32_t policy)
{
    const auto records = Tallyform_test::junction_records(network, j);
    const std::size_t n = records.size();
    std::vector<bool> excluded(n);
    std::vector<std::int32_t> group(n);
    std::vector<std::int32_t> turn(n, -1);
    const std::vector<std::int32_t>& sizes = network.junction_group_sizes[j - 1];
    std::int32_t groups = 0;
    // Numbers the groups from 0 and leaves their count in groups. Sizes { 1, 3 } over four records
    // give 0, 1, 1, 1 and a count of 2. Records closed by restrictions count too, so they still
    // influence the U-turn policy.
    for (std::size_t i = 0, in_group = 0; i < n; ++i) {
        group[i] = groups;
        if (sizes.empty() || ++in_group == std::size_t(sizes[groups])) {
            ++groups;
            in_group = 0;
        }
    }
    // Stays -1 when no record matches, as with edge 0, since edges count from 1. Then neither the
    // U-turn policy nor any turn applies.
    std::int32_t arriving = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& edge = network.edges[records[i].edge - 1];
        // Travel leaves j forward and arrives at j backward.
        const bool travels_along = records[i].direction == forward;
        excluded[i] = (travels_along ? edge.along_restrictions : edge.against_restrictions) != 0;
        // A record's direction is true where the edge leaves j. Going forward over an edge from 1
        // to 2, the search reaches junction 2 with pa true, while the record there has direction
        // false, hence the inequality. A backward search reaches the edge's start, where both are
        // true.
        if (records[i].edge == a && (forward ? records[i].direction != pa : records[i].direction == pa))
            arriving = static_cast<std::int32_t>(i);
    }
    if (arriving >= 0) {
        for (std::size_t i = 0; i < n; ++i)
            if (group[i] == group[arriving] && removes(policy, groups))
                excluded[i] = true;
        for (std::size_t t = 0; t < network.turns.size(); ++t) {
            const auto& each = network.turns[t];
            if (each.junction != j)
                continue;
            const std::int32_t from = each.from_edge == records[arriving].edge;
            const std::int32_t to = each.to_edge == records[arriving].edge;
            // A backward search passes a turn from its end. For a turn from edge 5 to edge 6,
            // arriving forward over 5 targets 6, and arriving backward over 6 targets 5. The -1
            // matches no record.
            const std::int32_t target_edge = forward ? (from ? each.to_edge : -1) : (to ? each.from_edge : -1);
            for (std::size_t i = 0; i < n; ++i) {
                if (records[i].edge != target_edge)
                    continue;
                if (each.restrictions)
                    excluded[i] = true;
                else
                    turn[i] = static_cast<std::int32_t>(t + 1);
            }
        }
    }
    std::set<Entry> entries;
    // A restricted junction at the far end is only flagged in the entry; it does not remove the
    // entry.
    for (std::size_t i = 0; i < n; ++i)
        if (!excluded[i])
            entries.emplace(records[i].edge, records[i].other_junction, records[i].direction == forward, turn[i],
                network.junction_restrictions[records[i].other_junction - 1] != 0);
    return entries;
}

std::set<Entry> queried(Gdb::Network_index& index, std::int32_t j, std::int32_t a, bool pa, bool forward)
{
    bool turn_restricted;
    // The same edge and flag are passed both for the U-turn and for the turns. The grids set no
    // hierarchy ranges, so the limit of 100 drops nothing.
    const std::int32_t count = index.query_adjacencies(j, a, pa, a, pa, forward, 100, turn_restricted);
    // Entries go into a set because their order is not part of the comparison.
    std::set<Entry> entries;
    for (std::int32_t i = 0; i < count; ++i) {
        const auto& entry = index.adjacency_entries()[i];
        entries.emplace(entry.edge, entry.other_junction, entry.along, entry.turn, entry.junction_restricted);
    }
    return entries;
}

// Carried by each arc, since an edge open both ways becomes two arcs that share its number and
// differ in along.
struct Boost_edge
{
    std::int32_t edge;
    bool along;
};
using Boost_graph
    = boost::adjacency_list<boost::vecS, boost::vecS, boost::bidirectionalS, boost::no_property, Boost_edge>;

// Checks each junction twice: without an arriving edge against Boost's arcs, then against
// described for each policy, search direction and arriving record.
TEST(Network_index_adjacency_oracle, every_junction_of_random_grids_answers_as_described_under_every_policy)
{
    // The fixed seed repeats the same grids from run to run. The sizes share one generator, so a
    // change to the draws for one size alters the grids after it.
    std::mt19937 random(163);
    for (std::int32_t n : { 2, 5, 17, 50 }) {
        const Network_description network = random_grid(n, random);
        const std::string base = (std::filesystem::temp_directory_path() / ("grid_" + std::to_string(n))).string();
        Tallyform_test::write_network_index(network, base);
        Gdb::Network_index_schema schema;
        Gdb::Network_index_sections sections;
        Gdb::Network_index::open(base, schema, sections);
        Gdb::Network_index index(schema, sections);
        // These are the attributes random_grid declares. Unless they are chosen here, closed edges
        // and restricted turns would stay in the answers, while described leaves them out.
        index.adjacency_decoder().set_restrictions({ 2 }, { 3 });
        index.turn_decoder().set_restrictions({ 4 });

        // Boost reads the description on its own: one arc per open direction.
        Boost_graph graph(network.junction_count + 1);
        // Junction numbers serve directly as vertex indices, so vertex 0 exists but gets no arcs.
        for (std::size_t e = 0; e < network.edges.size(); ++e) {
            const auto& edge = network.edges[e];
            const std::int32_t eid = static_cast<std::int32_t>(e + 1);
            if (!edge.along_restrictions)
                boost::add_edge(edge.from, edge.to, Boost_edge { eid, true }, graph);
            if (!edge.against_restrictions)
                boost::add_edge(edge.to, edge.from, Boost_edge { eid, false }, graph);
        }

        std::int32_t checked = 0;
        for (std::int32_t j = 1; j <= network.junction_count; ++j) {
            std::set<std::tuple<std::int32_t, std::int32_t, bool>> out, in, forward, backward;
            for (auto [it, end] = boost::out_edges(j, graph); it != end; ++it)
                out.emplace(graph[*it].edge, std::int32_t(boost::target(*it, graph)), graph[*it].along);
            for (auto [it, end] = boost::in_edges(j, graph); it != end; ++it)
                in.emplace(graph[*it].edge, std::int32_t(boost::source(*it, graph)), graph[*it].along);
            // With edge 0 no U-turn or turn applies, so only the open directions remain, which is
            // all that Boost knows. The policy left over from the previous junction therefore does
            // not matter here.
            for (const Entry& entry : queried(index, j, 0, false, true))
                forward.emplace(std::get<0>(entry), std::get<1>(entry), std::get<2>(entry));
            // A backward entry keeps the direction of travel towards j. For edge 5 from 1 to 2,
            // junction 2 answers (5, 1, true), the same as Boost's incoming arc.
            for (const Entry& entry : queried(index, j, 0, false, false))
                backward.emplace(std::get<0>(entry), std::get<1>(entry), std::get<2>(entry));
            EXPECT_EQ(forward, out) << n << " junction " << j;
            EXPECT_EQ(backward, in) << n << " junction " << j;

            const auto records = Tallyform_test::junction_records(network, j);
            for (std::int32_t policy = 0; policy <= 4; ++policy) {
                index.set_u_turn_policy(policy);
                for (bool search_forward : { true, false }) {
                    EXPECT_EQ(queried(index, j, 0, false, search_forward),
                        described(network, j, 0, false, search_forward, policy));
                    for (const auto& record : records) {
                        // The flag with which a search arrives over this record.
                        const bool pa = search_forward ? !record.direction : record.direction;
                        EXPECT_EQ(queried(index, j, record.edge, pa, search_forward),
                            described(network, j, record.edge, pa, search_forward, policy))
                            << n << " junction " << j << " edge " << record.edge << " policy " << policy;
                        ++checked;
                    }
                }
            }
        }
        // Guards against a grid without records, for which the loops would compare no arrivals and
        // still pass. A junction with four records adds 40: five policies times two directions for
        // each.
        EXPECT_GT(checked, 0);
    }
}

} // namespace Adjacency_oracle_test
