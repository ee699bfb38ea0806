// The shortest path search on a generated grid of about 10^6 edges (static
// costs, no restrictions in the way), stored with its definition in a real
// geodatabase: find_path between random junction pairs beside Boost's
// dijkstra_shortest_paths stopped when the target is examined and beside
// astar_search with a zero heuristic, both on a compressed_sparse_row_graph
// of the same directed edges and costs; the time-dependent search from a
// departure and the hierarchical search (main roads every tenth row and
// column) on the same pairs; and the heap bytes a search holds per edge of
// the network beside Boost's distance, predecessor and colour maps. The
// costs are compared before anything is timed: when they disagree nothing
// runs. TALLYFORM_SEARCH_PAIRS sets the number of pairs (1000),
// TALLYFORM_SEARCH_BENCH_SIDE the grid's side (708).

#include "support/Ratio_reporter.h"

#include "network_analyst/search/grid_csr_graph.h"

#include "network_analyst/search/Shortest_path_search.h"
#include "network_analyst/traversal/Traversal_result.h"

#include <benchmark/benchmark.h>
#include <boost/graph/astar_search.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <boost/property_map/property_map.hpp>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;

namespace {

// 2 · 708 · 707 ≈ 1.0 · 10^6 edges unless TALLYFORM_SEARCH_BENCH_SIDE says otherwise.
std::int32_t grid_side()
{
    const char* side = std::getenv("TALLYFORM_SEARCH_BENCH_SIDE");
    return side != nullptr ? std::atoi(side) : 708;
}

using grid_csr_graph::Arc;
using grid_csr_graph::Csr_graph;
using grid_csr_graph::Found;
using grid_csr_graph::Stop_at_target;

struct Setup
{
    search_grid::Grid grid;
    view_fixture::Streets streets;
    std::unique_ptr<search_grid::Grid_view> view;
    std::unique_ptr<Na::Shortest_path_search> search;
    std::unique_ptr<Na::Traversal_result> result;
    Csr_graph graph;
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    std::vector<double> distance;
    std::vector<std::size_t> predecessor;
    std::vector<boost::default_color_type> colour;
    bool agree = false;
};

Setup& setup()
{
    static Setup* s = [] {
        auto* s = new Setup;
        std::mt19937 random(1066);
        // Every tenth row and column a main road, for the hierarchical
        // search; the others ignore the levels.
        s->grid = search_grid::random_grid(grid_side(), random, 0, 0, 0, 10);
        s->streets = search_grid::write_grid("search_bench", s->grid);
        s->view = std::make_unique<search_grid::Grid_view>(s->streets, 4);
        s->search = std::make_unique<Na::Shortest_path_search>(*s->view->view, std::unordered_set<std::int64_t> {});
        s->result = std::make_unique<Na::Traversal_result>(*s->view->view);
        // Junction vertices, junction costs free (the grid's are added to
        // the arcs entering them).
        s->graph = grid_csr_graph::make_graph(s->grid);
        const std::size_t vertices = static_cast<std::size_t>(s->grid.network.junction_count);
        s->distance.resize(vertices);
        s->predecessor.resize(vertices);
        s->colour.resize(vertices);
        const char* count = std::getenv("TALLYFORM_SEARCH_PAIRS");
        const int pairs = count != nullptr ? std::atoi(count) : 1000;
        std::uniform_int_distribution<std::int64_t> junction(1, s->grid.network.junction_count);
        for (int i = 0; i < pairs; ++i)
            s->pairs.emplace_back(junction(random), junction(random));
        return s;
    }();
    return *s;
}

template <typename Value>
auto index_map(const Csr_graph& graph, std::vector<Value>& values)
{
    return boost::make_iterator_property_map(values.begin(), boost::get(boost::vertex_index, graph));
}

double boost_dijkstra(Setup& s, std::int64_t from, std::int64_t to)
{
    const auto target = static_cast<std::size_t>(to - 1);
    try {
        boost::dijkstra_shortest_paths(s.graph, static_cast<std::size_t>(from - 1),
            boost::weight_map(boost::get(&Arc::cost, s.graph))
                .distance_map(index_map(s.graph, s.distance))
                .predecessor_map(index_map(s.graph, s.predecessor))
                .color_map(index_map(s.graph, s.colour))
                .visitor(Stop_at_target<boost::default_dijkstra_visitor>(target)));
    } catch (const Found&) { }
    return s.distance[target];
}

double boost_astar(Setup& s, std::int64_t from, std::int64_t to)
{
    const auto target = static_cast<std::size_t>(to - 1);
    try {
        boost::astar_search(
            s.graph, static_cast<std::size_t>(from - 1), [](std::size_t) { return 0.0; },
            boost::weight_map(boost::get(&Arc::cost, s.graph))
                .distance_map(index_map(s.graph, s.distance))
                .predecessor_map(index_map(s.graph, s.predecessor))
                .color_map(index_map(s.graph, s.colour))
                .visitor(Stop_at_target<boost::default_astar_visitor>(target)));
    } catch (const Found&) { }
    return s.distance[target];
}

double ours(Setup& s, std::int64_t from, std::int64_t to, bool timed, bool hierarchical = false)
{
    Na::Route_attribute_lists lists = search_grid::minutes_lists();
    lists.use_hierarchy = hierarchical;
    lists.clocks_valid = timed;
    lists.clocks = { 8 * 3'600'000 };
    std::vector<Na::Network_analyst_exception::Problem> messages;
    if (!s.search->find_path(
            search_grid::junction_stop(from), search_grid::junction_stop(to), lists, *s.result, messages, true))
        return -1;
    return s.result->totals()[0];
}

// Costs with the origin junction's own cost, which the graph leaves out.
bool costs_agree(Setup& s)
{
    for (std::size_t i = 0; i < std::min<std::size_t>(s.pairs.size(), 20); ++i) {
        const auto [from, to] = s.pairs[i];
        const double peer = boost_dijkstra(s, from, to) + s.grid.junction_cost[from - 1];
        const double a = ours(s, from, to, false);
        const double b = ours(s, from, to, true);
        if (std::abs(a - peer) > 1e-9 * peer || std::abs(b - peer) > 1e-9 * peer) {
            std::fprintf(stderr, "pair %zu: ours %.12g, timed %.12g, Boost %.12g\n", i, a, b, peer);
            return false;
        }
    }
    return true;
}

bool agreed()
{
    static const bool agree = costs_agree(setup());
    return agree;
}

// Every pair once per iteration; the searches only once their costs agree
// with the peer's.
template <typename Find>
void every_pair(benchmark::State& state, bool needs_agreement, const Find& find)
{
    Setup& s = setup();
    if (needs_agreement && !agreed())
        return state.SkipWithError("the costs disagree");
    for (auto _ : state)
        for (const auto& [from, to] : s.pairs)
            benchmark::DoNotOptimize(find(s, from, to));
}

void search_find_path(benchmark::State& state)
{
    every_pair(state, true, [](Setup& s, std::int64_t from, std::int64_t to) { return ours(s, from, to, false); });
}

void search_find_path_time_dependent(benchmark::State& state)
{
    every_pair(state, true, [](Setup& s, std::int64_t from, std::int64_t to) { return ours(s, from, to, true); });
}

void search_find_path_hierarchical(benchmark::State& state)
{
    every_pair(
        state, true, [](Setup& s, std::int64_t from, std::int64_t to) { return ours(s, from, to, false, true); });
}

void boost_dijkstra_early_stop(benchmark::State& state)
{
    every_pair(state, false, boost_dijkstra);
}

void boost_astar_zero_heuristic(benchmark::State& state)
{
    every_pair(state, false, boost_astar);
}

BENCHMARK(search_find_path)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(search_find_path_time_dependent)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(search_find_path_hierarchical)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(boost_dijkstra_early_stop)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(boost_astar_zero_heuristic)->Unit(benchmark::kMillisecond)->Iterations(1);

// The heap a search holds after each pair (its stores live until the next
// one), at its largest, per edge of the network.
void report_search_bytes()
{
    Setup& s = setup();
    const double edges = s.grid.edge_count();
    std::size_t peak = 0;
    std::size_t labels = 0;
    std::size_t stores = 0;
    std::size_t marks = 0;
    for (const auto& [from, to] : s.pairs) {
        // A pair of one junction empties the stores first.
        ours(s, to, to, false);
        const std::size_t before = mallinfo2().uordblks;
        ours(s, from, to, false);
        const std::size_t after = mallinfo2().uordblks;
        peak = std::max(peak, after > before ? after - before : 0);
        stores = std::max(stores, s.search->label_bytes());
        marks = std::max(marks, s.search->junction_mark_bytes());
        labels = std::max(labels, s.search->label_count());
    }
    const double vertices = s.grid.network.junction_count;
    const double maps = vertices * (sizeof(double) + sizeof(std::size_t) + sizeof(boost::default_color_type));
    std::printf("\nsearch heap at its peak: %.2f bytes per edge (label stores %.2f, %zu labels; junction marks %.2f); "
                "Boost's distance, predecessor and colour maps: %.2f bytes per edge\n",
        static_cast<double>(peak) / edges, static_cast<double>(stores) / edges, labels,
        static_cast<double>(marks) / edges, maps / edges);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "search_find_path/iterations:1", "boost_dijkstra_early_stop/iterations:1" },
                                { "search_find_path/iterations:1", "boost_astar_zero_heuristic/iterations:1" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    report_search_bytes();
    std::printf("aims: label stores <= 64 bytes per edge\n");
    benchmark::Shutdown();
}
