// The network index of a generated grid of about 10^6 edges beside a Boost
// compressed_sparse_row_graph holding the same graph and weights:
// - opening the index with every section mapped (stage 1) and with every
//   section streamed (stage 3);
// - reading one double and one byte weight of every edge;
// - the adjacencies of every junction (forward, under the same hierarchy
//   limit and restriction bits) beside the out-edges of every vertex, each
//   side writing the same entries into a list the benchmark folds, without
//   and with the travel time of every entry;
// - bytes per edge of the six files beside the CSR graph's.
// Both sides of a pair fold their results into a checksum that is compared
// before anything is timed: a pair that disagrees does not run.

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"

#include "network_analyst/index/Network_index.h"

#include "network_analyst/Network_index_writer.h"

#include <benchmark/benchmark.h>
#include <boost/graph/compressed_sparse_row_graph.hpp>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>

namespace Gdb = Vexa_runtimecore::Geodatabase;
using Tallyform_test::Network_description;
using Entry = Gdb::Network_index::Adjacency_entry;

namespace {

constexpr std::int32_t side = 708; // 2 · 708 · 707 ≈ 1.0 · 10^6 edges
// Edges fall into three hierarchy levels by EID; the queries stop at level 2.
constexpr std::int32_t hierarchy_limit = 2;
constexpr std::int32_t edge_restriction = 11;
constexpr std::int32_t junction_restriction = 12;

struct Arc
{
    std::int32_t edge;
    std::int32_t level;
    double minutes;
    std::uint8_t lanes;
    bool along;
    bool restricted; // the restriction bit in this direction of travel
    bool target_restricted;
};
using Csr_graph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, Arc>;

// Folds one adjacency, with or without its weight, into a checksum that does
// not depend on the order the two sides list a junction's entries in.
std::uint64_t fold(const Entry& entry, double weight = 0)
{
    std::uint64_t bits;
    std::memcpy(&bits, &weight, sizeof bits);
    std::uint64_t h = std::uint64_t(std::uint32_t(entry.edge)) * 0x9E3779B97F4A7C15ull;
    h ^= std::uint64_t(std::uint32_t(entry.other_junction)) * 0xC2B2AE3D27D4EB4Full + (h >> 29);
    h ^= std::uint64_t(std::uint32_t(entry.turn + 1)) * 0x165667B19E3779F9ull + (h >> 31);
    h ^= std::uint64_t(std::uint32_t(entry.level + 1)) * 0x27D4EB2F165667C5ull + (h >> 27);
    h ^= std::uint64_t(entry.along) << 1 | std::uint64_t(entry.junction_restricted) << 2;
    return h * 0xFF51AFD7ED558CCDull + bits;
}

struct Fixture
{
    Scratch_folder folder { "network-index-bench" };
    std::string base;
    Network_description network;
    std::unique_ptr<Csr_graph> csr;
    Gdb::Network_index_schema schema;
    Gdb::Network_index_sections sections;
    std::unique_ptr<Gdb::Network_index> index;
    std::int64_t file_bytes = 0;

    Fixture()
    {
        base = folder.path_of("grid");
        std::mt19937 random(34);
        std::uniform_real_distribution<double> minutes(0.1, 12.0);
        std::uniform_int_distribution<int> lanes(1, 6);
        std::bernoulli_distribution one_way(0.15);
        std::bernoulli_distribution restricted_junction(0.05);
        network.junction_count = side * side;
        network.edge_restriction_attributes = { edge_restriction };
        network.junction_restriction_attributes = { junction_restriction };
        for (std::int32_t j = 0; j < network.junction_count; ++j)
            network.junction_restrictions.push_back(restricted_junction(random) ? 1u : 0u);
        Tallyform_test::Weight_values travel { 4, 0, {} };
        Tallyform_test::Weight_values width { 2, 0, {} };
        std::vector<std::pair<std::size_t, std::size_t>> arcs;
        std::vector<Arc> properties;
        for (std::int32_t row = 0; row < side; ++row)
            for (std::int32_t column = 0; column < side; ++column)
                for (const auto& [r, c] : { std::pair { row, column + 1 }, { row + 1, column } }) {
                    if (r >= side || c >= side)
                        continue;
                    const std::int32_t from = row * side + column + 1;
                    const std::int32_t to = r * side + c + 1;
                    Network_description::Edge edge { from, to };
                    if (one_way(random))
                        (random() % 2 ? edge.along_restrictions : edge.against_restrictions) = 1;
                    network.edges.push_back(edge);
                    travel.values.push_back(minutes(random));
                    width.values.push_back(lanes(random));
                }
        network.edge_count = static_cast<std::int32_t>(network.edges.size());
        const std::int32_t third = network.edge_count / 3;
        network.edge_hierarchy_ranges = { { third, 1 }, { 2 * third, 2 }, { network.edge_count, 3 } };
        for (std::int32_t e = 1; e <= network.edge_count; ++e) {
            const Network_description::Edge& edge = network.edges[e - 1];
            const std::int32_t level = e <= third ? 1 : e <= 2 * third ? 2 : 3;
            const double time = travel.values[e - 1];
            const auto width_of = static_cast<std::uint8_t>(width.values[e - 1]);
            arcs.emplace_back(edge.from, edge.to);
            properties.push_back({ e, level, time, width_of, true, edge.along_restrictions != 0,
                network.junction_restrictions[edge.to - 1] != 0 });
            arcs.emplace_back(edge.to, edge.from);
            properties.push_back({ e, level, time, width_of, false, edge.against_restrictions != 0,
                network.junction_restrictions[edge.from - 1] != 0 });
        }
        network.edge_weights = { travel, width };
        network.junction_weights = { { 0, -1, {} }, { 0, -1, {} } };
        network.turn_weights = network.junction_weights;
        Tallyform_test::write_network_index(network, base);
        for (const char* suffix :
            { "_schema", "_adjacencies", "_weight_values", "_historical_traffic", "_edge_chains", "_source_data" })
            file_bytes += static_cast<std::int64_t>(std::filesystem::file_size(base + suffix));
        csr = std::make_unique<Csr_graph>(boost::edges_are_unsorted_multi_pass, arcs.begin(), arcs.end(),
            properties.begin(), std::size_t(network.junction_count) + 1);
        Gdb::Network_index::open(base, schema, sections);
        index = std::make_unique<Gdb::Network_index>(schema, sections);
        index->adjacency_decoder().set_restrictions({ junction_restriction }, { edge_restriction });
    }

    std::int64_t csr_bytes() const
    {
        // Row starts and, per arc, its target and properties.
        return static_cast<std::int64_t>((boost::num_vertices(*csr) + 1) * sizeof(std::size_t)
            + boost::num_edges(*csr) * (sizeof(std::size_t) + sizeof(Arc)));
    }
};

Fixture& fixture()
{
    static Fixture& shared = *new Fixture;
    return shared;
}

// The two sides of each timed pair, one pass over the whole graph each; not
// inlined, so that a profile can be collected over exactly one pass.

[[gnu::noinline]] std::uint64_t index_edge_weights_pass(Gdb::Network_index& index, std::int32_t edge_count)
{
    std::uint64_t checksum = 0;
    for (std::int32_t e = 1; e <= edge_count; ++e) {
        const double minutes = index.get_edge_double(e, 0);
        std::uint64_t bits;
        std::memcpy(&bits, &minutes, sizeof bits);
        checksum += bits + std::uint64_t(index.get_edge_int(e, 1));
    }
    return checksum;
}

[[gnu::noinline]] std::uint64_t csr_edge_weights_pass(const Csr_graph& graph)
{
    std::uint64_t checksum = 0;
    for (auto [it, end] = boost::edges(graph); it != end; ++it)
        if (graph[*it].along) {
            std::uint64_t bits;
            std::memcpy(&bits, &graph[*it].minutes, sizeof bits);
            checksum += bits + graph[*it].lanes;
        }
    return checksum;
}

[[gnu::noinline]] std::uint64_t index_adjacencies_pass(
    Gdb::Network_index& index, std::int32_t junction_count, bool weighted)
{
    std::uint64_t checksum = 0;
    bool restricted;
    for (std::int32_t j = 1; j <= junction_count; ++j) {
        const std::int32_t count = index.query_adjacencies(j, 0, false, 0, false, true, hierarchy_limit, restricted);
        const Entry* entries = index.adjacency_entries();
        for (std::int32_t i = 0; i < count; ++i)
            checksum += fold(entries[i], weighted ? index.get_edge_double(entries[i].edge, 0) : 0.0);
    }
    return checksum;
}

// What query_adjacencies answers, from the CSR arrays: the arcs under the
// hierarchy limit and not restricted in their direction, as entries in a
// list reused from junction to junction, with their weights when asked.
[[gnu::noinline]] std::uint64_t csr_adjacencies_pass(
    const Csr_graph& graph, std::vector<Entry>& entries, std::vector<double>& weights, bool weighted)
{
    std::uint64_t checksum = 0;
    for (std::size_t v = 1; v < boost::num_vertices(graph); ++v) {
        entries.clear();
        weights.clear();
        for (auto [it, end] = boost::out_edges(v, graph); it != end; ++it) {
            const Arc& arc = graph[*it];
            if (arc.level > hierarchy_limit || arc.restricted)
                continue;
            entries.push_back({ arc.edge, static_cast<std::int32_t>(boost::target(*it, graph)), -1, arc.level,
                arc.along, arc.target_restricted, static_cast<std::int32_t>(entries.size()) });
            if (weighted)
                weights.push_back(arc.minutes);
        }
        for (std::size_t i = 0; i < entries.size(); ++i)
            checksum += fold(entries[i], weighted ? weights[i] : 0.0);
    }
    return checksum;
}

// Runs one side of a pair after checking that both sides agree.
template <typename Pass, typename Other>
void run_checked(benchmark::State& state, std::int64_t items, Pass pass, Other other)
{
    const std::uint64_t expected = other();
    if (pass() != expected) {
        state.SkipWithError("the index and the CSR graph disagree");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(pass());
    state.SetItemsProcessed(state.iterations() * items);
}

void open_index(benchmark::State& state, std::int64_t budget)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        Gdb::Network_index_schema schema;
        Gdb::Network_index_sections sections;
        Gdb::Network_index::open(f.base, schema, sections, budget);
        benchmark::DoNotOptimize(sections[0].size());
    }
}

void index_open_mapped(benchmark::State& state)
{
    open_index(state, -1);
}
BENCHMARK(index_open_mapped)->Unit(benchmark::kMillisecond);

void index_open_streamed(benchmark::State& state)
{
    open_index(state, 0);
}
BENCHMARK(index_open_streamed)->Unit(benchmark::kMillisecond);

void edge_weights(benchmark::State& state, bool on_index)
{
    Fixture& f = fixture();
    const auto index = [&f] { return index_edge_weights_pass(*f.index, f.schema.edge_count); };
    const auto csr = [&f] { return csr_edge_weights_pass(*f.csr); };
    if (on_index)
        run_checked(state, f.schema.edge_count, index, csr);
    else
        run_checked(state, f.schema.edge_count, csr, index);
}

void index_edge_weights(benchmark::State& state)
{
    edge_weights(state, true);
}
BENCHMARK(index_edge_weights)->Unit(benchmark::kMillisecond);

void csr_edge_weights(benchmark::State& state)
{
    edge_weights(state, false);
}
BENCHMARK(csr_edge_weights)->Unit(benchmark::kMillisecond);

void adjacencies(benchmark::State& state, bool on_index, bool weighted)
{
    Fixture& f = fixture();
    std::vector<Entry> entries;
    std::vector<double> weights;
    entries.reserve(8);
    weights.reserve(8);
    const auto index = [&] { return index_adjacencies_pass(*f.index, f.schema.junction_count, weighted); };
    const auto csr = [&] { return csr_adjacencies_pass(*f.csr, entries, weights, weighted); };
    if (on_index)
        run_checked(state, f.schema.junction_count, index, csr);
    else
        run_checked(state, f.schema.junction_count, csr, index);
}

void index_query_adjacencies(benchmark::State& state)
{
    adjacencies(state, true, false);
}
BENCHMARK(index_query_adjacencies)->Unit(benchmark::kMillisecond);

void csr_out_edges(benchmark::State& state)
{
    adjacencies(state, false, false);
}
BENCHMARK(csr_out_edges)->Unit(benchmark::kMillisecond);

void index_weighted_adjacencies(benchmark::State& state)
{
    adjacencies(state, true, true);
}
BENCHMARK(index_weighted_adjacencies)->Unit(benchmark::kMillisecond);

void csr_weighted_out_edges(benchmark::State& state)
{
    adjacencies(state, false, true);
}
BENCHMARK(csr_weighted_out_edges)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        { { "index_open_mapped", "index_open_streamed" }, { "index_edge_weights", "csr_edge_weights" },
            { "index_query_adjacencies", "csr_out_edges" },
            { "index_weighted_adjacencies", "csr_weighted_out_edges" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const Fixture& f = fixture();
    const double edges = f.schema.edge_count;
    std::printf("\nbytes per edge: index %.2f, CSR graph %.2f (CSR / index %.2f)\n", f.file_bytes / edges,
        f.csr_bytes() / edges, double(f.csr_bytes()) / double(f.file_bytes));
    benchmark::Shutdown();
    return 0;
}
