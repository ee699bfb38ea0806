// A 10-stop route with directions on a generated staircase of 900 edges in
// streets of ten (a turn every ten edges, ten turns a leg) beside the same
// route without directions: the two solves run back to back in every
// iteration, and the counters give the directions' time per leg and their
// share of the solve. No peer makes directions from a solved route, so
// there is no ratio.

#include "network_analyst/solver/directions_route.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

namespace Na = Vexa_runtimecore::Network_analyst;

using Clock = std::chrono::steady_clock;

constexpr int edges_per_street = 10;
constexpr int edge_count = 900;
constexpr int stop_count = 10;

struct Setup
{
    Setup()
    {
        std::vector<std::int64_t> stops;
        for (int s = 0; s < stop_count; ++s)
            stops.push_back(1 + s * edge_count / (stop_count - 1));
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "route_directions_bench.json";
        std::ofstream(file) << directions_route::staircase_fixture(edge_count, edges_per_street, stops);
        route = fixture_route::load_route("route_directions_bench", file.string());
        task = std::make_unique<Na::Route_task>(leg_costs::network_with_costs(*route));
        task->set_directions_language(Na::builtin_language_text("plenar", "en"));
    }

    double solve_seconds(bool directions, std::size_t& items)
    {
        Na::Route_settings settings = directions_route::route_settings(*task, *route);
        settings.return_directions = directions;
        const auto start = Clock::now();
        const Na::Solved_route solved = task->solve(settings);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        items = solved.directions.size();
        return seconds;
    }

    std::unique_ptr<fixture_route::Loaded_route> route;
    std::unique_ptr<Na::Route_task> task;
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

void route_with_and_without_directions(benchmark::State& state)
{
    Setup& s = setup();
    std::size_t items = 0;
    s.solve_seconds(true, items); // language and style built outside the timing
    double with = 0;
    double without = 0;
    for (auto _ : state) {
        without += s.solve_seconds(false, items);
        with += s.solve_seconds(true, items);
        benchmark::DoNotOptimize(items);
    }
    const double iterations = static_cast<double>(state.iterations());
    const double legs = stop_count - 1;
    state.counters["solve_ms"] = 1e3 * without / iterations;
    state.counters["solve_with_directions_ms"] = 1e3 * with / iterations;
    state.counters["directions_ms_per_leg"] = 1e3 * (with - without) / iterations / legs;
    state.counters["directions_share"] = (with - without) / with;
    state.counters["items"] = static_cast<double>(items);
}

BENCHMARK(route_with_and_without_directions)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
