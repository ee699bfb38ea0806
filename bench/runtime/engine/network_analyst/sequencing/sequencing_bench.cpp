// Cost matrices between 50 and 200 random junctions of a generated grid of
// about 10^6 edges stored in a real geodatabase, beside one Boost
// dijkstra_shortest_paths per origin on a compressed_sparse_row_graph of the
// same directed edges and costs, stopped once every destination is examined
// (the cells are compared first: when they disagree nothing runs). Then the
// tour search as the stop count grows (exact up to 15, annealing beyond) on
// random asymmetric matrices, its time and tour cost beside nearest
// neighbour followed by 2-opt, as a table; and the exact search's tables at
// 15 stops. TALLYFORM_SEQUENCING_BENCH_SIDE sets the grid's side (708).

#include "support/Ratio_reporter.h"

#include "network_analyst/search/grid_csr_graph.h"

#include "network_analyst/sequencing/Cost_matrix_calculator.h"
#include "network_analyst/sequencing/Dense_matrix.h"
#include "network_analyst/sequencing/Tsp_solver.h"

#include <benchmark/benchmark.h>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <boost/property_map/property_map.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>

namespace Na = Vexa_runtimecore::Network_analyst;

namespace {

// 2 · 708 · 707 ≈ 1.0 · 10^6 edges unless TALLYFORM_SEQUENCING_BENCH_SIDE says otherwise.
std::int32_t grid_side()
{
    const char* side = std::getenv("TALLYFORM_SEQUENCING_BENCH_SIDE");
    return side != nullptr ? std::atoi(side) : 708;
}
// The fill value of our matrix, and also what Boost leaves in its distance map for a vertex it
// never reaches. Adding a junction cost to it rounds back to the same value, so a cell left at
// this fill compares equal to an unreached one in peer().
constexpr double no_path = std::numeric_limits<double>::max();

using grid_csr_graph::Arc;
using grid_csr_graph::Csr_graph;
using grid_csr_graph::Found;

// Everything both sides share, so neither pays for it while timed. The graph numbers vertices from
// 0 and junctions count from 1, hence the "- 1" wherever a junction becomes a vertex. The last
// three vectors are Boost's working arrays, one element per vertex, overwritten by each search.
struct Setup
{
    search_grid::Grid grid;
    view_fixture::Streets streets;
    std::unique_ptr<search_grid::Grid_view> view;
    Csr_graph graph;
    std::vector<std::int64_t> junctions;
    std::vector<double> distance;
    std::vector<std::size_t> predecessor;
    std::vector<boost::default_color_type> colour;
};

Setup& setup()
{
    // Built on the first call and deliberately kept to the end of the process: the object is never
    // deleted, so no time goes into tearing down a grid of this size at exit.
    static Setup* s = [] {
        auto* s = new Setup;
        // A fixed seed repeats the same grid and the same junctions from run to run, which keeps
        // timings comparable.
        std::mt19937 random(168);
        s->grid = search_grid::random_grid(grid_side(), random, 0, 0, 0);
        s->streets = search_grid::write_grid("sequencing_bench", s->grid);
        s->view = std::make_unique<search_grid::Grid_view>(s->streets, 4);
        s->graph = grid_csr_graph::make_graph(s->grid);
        const auto vertices = static_cast<std::size_t>(s->grid.network.junction_count);
        s->distance.resize(vertices);
        s->predecessor.resize(vertices);
        s->colour.resize(vertices);
        std::uniform_int_distribution<std::int64_t> junction(1, s->grid.network.junction_count);
        // Draws again on a duplicate, so the loop ends only on a grid with at least 200 junctions.
        // The junctions have to be distinct because peer() counts destinations down one examined
        // vertex at a time.
        while (s->junctions.size() < 200) {
            const std::int64_t j = junction(random);
            if (std::find(s->junctions.begin(), s->junctions.end(), j) == s->junctions.end())
                s->junctions.push_back(j);
        }
        return s;
    }();
    return *s;
}

// Takes the first count junctions, at most 200, so the stops of the 50 case are also the first 50
// of the 200 case.
std::vector<Na::Route_stop> stops(std::size_t count)
{
    std::vector<Na::Route_stop> out;
    for (std::size_t k = 0; k < count; ++k)
        out.push_back(search_grid::junction_stop(setup().junctions[k]));
    return out;
}

// Origins and destinations are the same stops in the same order, so cell (r, c) runs from junction
// r to junction c. Building the stops, the matrix and the calculator is part of what cost_matrix
// times.
std::unique_ptr<Na::Dense_matrix<double>> ours(std::size_t count)
{
    Setup& s = setup();
    const std::vector<Na::Route_stop> at = stops(count);
    auto matrix = std::make_unique<Na::Dense_matrix<double>>(
        static_cast<std::int32_t>(count), static_cast<std::int32_t>(count), no_path);
    Na::Cost_matrix_settings settings;
    // The Boost graph is searched in full, without ranks; a hierarchical search could settle for
    // dearer paths and the cells would no longer match.
    settings.use_hierarchy = false;
    settings.cost_attribute = search_grid::minutes;
    // The cost attribute is in minutes, so one unit is 60 seconds.
    settings.seconds_per_cost_unit = 60;
    Na::Cost_matrix_calculator(*s.view->view, nullptr).compute(at, at, settings, {}, *matrix);
    return matrix;
}

// Ends a Dijkstra once every destination is examined.
struct Stop_when_settled : boost::default_dijkstra_visitor
{
    // Both members are pointers because Boost passes visitors by value: every copy then counts
    // down the caller's one counter, which the const method can still change.
    const std::vector<bool>* destination;
    std::size_t* remaining;
    template <typename Graph>
    void examine_vertex(std::size_t v, const Graph&) const
    {
        // Dijkstra examines a vertex once, when its distance is final. The && keeps other vertices
        // from counting, and with 50 destinations the 50th one examined throws before its
        // out-edges are relaxed.
        if ((*destination)[v] && --*remaining == 0)
            throw Found {};
    }
};

// Wraps the vector without copying it, so results land in the caller's storage; it must hold one
// element per vertex and outlive the search.
template <typename Value>
auto index_map(const Csr_graph& graph, std::vector<Value>& values)
{
    return boost::make_iterator_property_map(values.begin(), boost::get(boost::vertex_index, graph));
}

// Rows of the same matrix, each with the origin junction's own cost that
// the graph leaves out.
std::vector<double> peer(std::size_t count)
{
    Setup& s = setup();
    std::vector<bool> destination(s.distance.size(), false);
    for (std::size_t k = 0; k < count; ++k)
        destination[static_cast<std::size_t>(s.junctions[k] - 1)] = true;
    std::vector<double> cells;
    for (std::size_t r = 0; r < count; ++r) {
        // Starts afresh for each origin. The origin is itself a destination and is examined first,
        // so it accounts for the first decrement.
        std::size_t remaining = count;
        try {
            // Boost resets distance, predecessor and colour for every vertex before searching, so
            // nothing leaks from the previous row. That reset covers the whole graph and is part
            // of each origin's time.
            boost::dijkstra_shortest_paths(s.graph, static_cast<std::size_t>(s.junctions[r] - 1),
                boost::weight_map(boost::get(&Arc::cost, s.graph))
                    .distance_map(index_map(s.graph, s.distance))
                    .predecessor_map(index_map(s.graph, s.predecessor))
                    .color_map(index_map(s.graph, s.colour))
                    .visitor(Stop_when_settled { {}, &destination, &remaining }));
        } catch (const Found&) { }
        // Reached both after the throw and when the queue runs dry because some destination has no
        // path. Cells are appended row by row, so cell (r, c) sits at r * count + c; on the
        // diagonal the distance is 0 and only the origin's junction cost remains.
        for (std::size_t c = 0; c < count; ++c)
            cells.push_back(s.distance[static_cast<std::size_t>(s.junctions[c] - 1)]
                + s.grid.junction_cost[static_cast<std::size_t>(s.junctions[r] - 1)]);
    }
    return cells;
}

bool cells_agree()
{
    // The comparison runs once per process and its result is kept, however often the benchmark
    // function is entered.
    static const bool agree = [] {
        const auto matrix = ours(50);
        const std::vector<double> expected = peer(50);
        for (std::int32_t r = 0; r < 50; ++r)
            for (std::int32_t c = 0; c < 50; ++c) {
                const double e = expected[static_cast<std::size_t>(r * 50 + c)];
                // Relative above 1 and absolute below it: a cell of 200 minutes may differ by
                // 2e-7, a cell of 0.3 by 1e-9. The two sides may add the same costs in a different
                // order, so exact equality would be too strict.
                if (std::abs(matrix->get(r, c) - e) > 1e-9 * std::max(1.0, e)) {
                    std::fprintf(stderr, "cell (%d, %d): ours %.12g, Boost %.12g\n", r, c, matrix->get(r, c), e);
                    return false;
                }
            }
        return true;
    }();
    return agree;
}

void cost_matrix(benchmark::State& state)
{
    // Also builds the shared setup, which therefore stays outside the timed loop.
    if (!cells_agree())
        return state.SkipWithError("the cells disagree");
    for (auto _ : state)
        benchmark::DoNotOptimize(ours(static_cast<std::size_t>(state.range(0))));
}

void boost_dijkstra_per_origin(benchmark::State& state)
{
    // Forces the build before timing starts, which matters when a filter selects this benchmark
    // alone.
    setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(peer(static_cast<std::size_t>(state.range(0))));
}

// The argument and the iteration count become part of the reported name, as in
// "cost_matrix/50/iterations:1"; main pairs the benchmarks by those names, so a change here needs
// one there.
BENCHMARK(cost_matrix)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(boost_dijkstra_per_origin)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

std::unique_ptr<Na::Dense_matrix<double>> random_matrix(std::int32_t n, std::mt19937& random)
{
    auto matrix = std::make_unique<Na::Dense_matrix<double>>(n, n, 0.0);
    std::uniform_real_distribution<double> cost(1, 100);
    // The two directions of a pair are drawn separately, which makes the matrix asymmetric.
    for (std::int32_t r = 0; r < n; ++r)
        for (std::int32_t c = 0; c < n; ++c)
            matrix->set(r, c, r == c ? 0 : cost(random));
    return matrix;
}

// Nearest neighbour from stop 0, then the best inversion while one
// improves, the reversed inner links priced incrementally.
double nearest_neighbour_two_opt(const Na::Matrix<double>& m, std::int32_t n)
{
    std::vector<std::int32_t> t { 0 };
    std::vector<bool> placed(static_cast<std::size_t>(n), false);
    placed[0] = true;
    while (static_cast<std::int32_t>(t.size()) < n) {
        // -1 means no candidate yet. A stop is still unplaced whenever the loop runs, so best is
        // valid below, and the strict comparison lets the lowest index win a tie.
        std::int32_t best = -1;
        for (std::int32_t s = 0; s < n; ++s)
            if (!placed[static_cast<std::size_t>(s)] && (best < 0 || m.get(t.back(), s) < m.get(t.back(), best)))
                best = s;
        placed[static_cast<std::size_t>(best)] = true;
        t.push_back(best);
    }
    const auto at = [&](std::int32_t p) { return t[static_cast<std::size_t>(p)]; };
    // An inversion is applied as soon as it gains, not after comparing them all; sweeps repeat
    // until one finds nothing.
    for (bool improved = true; improved;) {
        improved = false;
        for (std::int32_t i = 0; i < n; ++i) {
            double inner = 0;
            for (std::int32_t j = i + 1; j < n; ++j) {
                // Extends the reversed stretch by one link. For positions 2 to 4 the sum is m(4,3)
                // - m(3,4) + m(3,2) - m(2,3), positions standing for their stops; in an asymmetric
                // matrix these do not cancel.
                inner += m.get(at(j), at(j - 1)) - m.get(at(j - 1), at(j));
                double delta = inner;
                // The tour is an open path, so a stretch at either end has no outer link to
                // reprice there. Stop 0 may thus move off the front.
                if (i > 0)
                    delta += m.get(at(i - 1), at(j)) - m.get(at(i - 1), at(i));
                if (j + 1 < n)
                    delta += m.get(at(i), at(j + 1)) - m.get(at(j), at(j + 1));
                // The margin keeps rounding noise from passing as a gain, which could flip the
                // same stretch back and forth for ever.
                if (delta < -1e-9) {
                    std::reverse(t.begin() + i, t.begin() + j + 1);
                    improved = true;
                    // Positions i to j now hold other stops, so the running sum is rebuilt before
                    // j moves on.
                    inner = 0;
                    for (std::int32_t k = i + 1; k <= j; ++k)
                        inner += m.get(at(k), at(k - 1)) - m.get(at(k - 1), at(k));
                }
            }
        }
    }
    // Adds n - 1 links, with none back to the first stop.
    double cost = 0;
    for (std::int32_t k = 1; k < n; ++k)
        cost += m.get(at(k - 1), at(k));
    return cost;
}

void report_tour_search()
{
    std::printf(
        "\n%6s  %-9s  %12s  %12s  %12s  %12s\n", "stops", "search", "ms", "tour cost", "NN+2-opt ms", "NN+2-opt cost");
    std::mt19937 random(1680);
    for (const std::int32_t n : { 8, 12, 15, 16, 50, 100, 200, 500 }) {
        const auto matrix = random_matrix(n, random);
        Na::Route_settings settings;
        // All stops share one point, so what tells tours apart is the matrix.
        for (std::int32_t k = 0; k < n; ++k)
            settings.stops.emplace_back("stop", Vexa_runtimecore::Geometry::Point(0, 0));
        // The solver's construction counts towards its time.
        const auto start = std::chrono::steady_clock::now();
        Na::Tsp_solver solver(*matrix, nullptr, settings);
        solver.solve();
        const auto middle = std::chrono::steady_clock::now();
        const double reference = nearest_neighbour_two_opt(*matrix, n);
        const auto end = std::chrono::steady_clock::now();
        const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
        std::printf("%6d  %-9s  %12.2f  %12.2f  %12.2f  %12.2f\n", n,
            n <= Na::Tsp_solver::exact_stop_limit ? "exact" : "annealing", ms(middle - start), solver.best_cost(),
            ms(end - middle), reference);
    }
    std::printf("exact search tables at 15 stops: %.2f MiB\n",
        static_cast<double>(Na::Tsp_solver::exact_table_bytes(15)) / (1024.0 * 1024.0));
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Each pair holds our benchmark's full name and then its peer's.
    Ratio_reporter reporter({ { "cost_matrix/50/iterations:1", "boost_dijkstra_per_origin/50/iterations:1" },
                                { "cost_matrix/200/iterations:1", "boost_dijkstra_per_origin/200/iterations:1" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("aims: cost_matrix/50 >= 0.5\n");
    report_tour_search();
    benchmark::Shutdown();
}
