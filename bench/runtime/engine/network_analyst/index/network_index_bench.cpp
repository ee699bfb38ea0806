// The network index of a generated grid of about 10^6 edges beside a Boost
// compressed_sparse_row_graph holding the same graph and weights:
// - opening the index with every section mapped (stage 1) and with every
//   section streamed (stage 3);
// - reading one double and one byte weight of every edge;
// - the adjacencies of every junction (forward) beside the out-edges of every
//   vertex;
// - bytes per edge of the six files beside the CSR graph's.

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"

#include "network_analyst/index/Network_index.h"

#include "network_analyst/Network_index_writer.h"

#include <benchmark/benchmark.h>
#include <boost/graph/compressed_sparse_row_graph.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

namespace Gdb = Vexa_runtimecore::Geodatabase;
using Tallyform_test::Network_description;

namespace {

constexpr std::int32_t side = 708; // 2 · 708 · 707 ≈ 1.0 · 10^6 edges

struct Arc
{
    std::int32_t edge;
    double minutes;
    std::uint8_t lanes;
    bool along;
};
using Csr_graph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, Arc>;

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
        network.junction_count = side * side;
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
                    network.edges.push_back({ from, to });
                    travel.values.push_back(minutes(random));
                    width.values.push_back(lanes(random));
                    const std::int32_t eid = static_cast<std::int32_t>(network.edges.size());
                    arcs.emplace_back(from, to);
                    properties.push_back({ eid, travel.values.back(), std::uint8_t(width.values.back()), true });
                    arcs.emplace_back(to, from);
                    properties.push_back({ eid, travel.values.back(), std::uint8_t(width.values.back()), false });
                }
        network.edge_count = static_cast<std::int32_t>(network.edges.size());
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

void index_edge_weights(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        double total = 0;
        std::int64_t lanes = 0;
        for (std::int32_t e = 1; e <= f.schema.edge_count; ++e) {
            total += f.index->get_edge_double(e, 0);
            lanes += f.index->get_edge_int(e, 1);
        }
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(lanes);
    }
    state.SetItemsProcessed(state.iterations() * f.schema.edge_count);
}
BENCHMARK(index_edge_weights)->Unit(benchmark::kMillisecond);

void csr_edge_weights(benchmark::State& state)
{
    Fixture& f = fixture();
    const Csr_graph& graph = *f.csr;
    for (auto _ : state) {
        double total = 0;
        std::int64_t lanes = 0;
        for (auto [it, end] = boost::edges(graph); it != end; ++it)
            if (graph[*it].along) {
                total += graph[*it].minutes;
                lanes += graph[*it].lanes;
            }
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(lanes);
    }
    state.SetItemsProcessed(state.iterations() * f.schema.edge_count);
}
BENCHMARK(csr_edge_weights)->Unit(benchmark::kMillisecond);

void index_query_adjacencies(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        std::int64_t total = 0;
        bool restricted;
        for (std::int32_t j = 1; j <= f.schema.junction_count; ++j) {
            const std::int32_t count = f.index->query_adjacencies(j, 0, false, 0, false, true, 100, restricted);
            const auto* entries = f.index->adjacency_entries();
            for (std::int32_t i = 0; i < count; ++i)
                total += entries[i].other_junction;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * f.schema.junction_count);
}
BENCHMARK(index_query_adjacencies)->Unit(benchmark::kMillisecond);

void csr_out_edges(benchmark::State& state)
{
    Fixture& f = fixture();
    const Csr_graph& graph = *f.csr;
    for (auto _ : state) {
        std::int64_t total = 0;
        for (std::size_t v = 1; v < boost::num_vertices(graph); ++v)
            for (auto [it, end] = boost::out_edges(v, graph); it != end; ++it)
                total += static_cast<std::int64_t>(boost::target(*it, graph));
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * f.schema.junction_count);
}
BENCHMARK(csr_out_edges)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        { { "index_open_mapped", "index_open_streamed" }, { "index_edge_weights", "csr_edge_weights" },
            { "index_query_adjacencies", "csr_out_edges" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const Fixture& f = fixture();
    const double edges = f.schema.edge_count;
    std::printf("\nbytes per edge: index %.2f, CSR graph %.2f (CSR / index %.2f)\n", f.file_bytes / edges,
        f.csr_bytes() / edges, double(f.csr_bytes()) / double(f.file_bytes));
    benchmark::Shutdown();
    return 0;
}
