// The edit shape's own passes that every topology operation pays for each
// vertex, reported alone (no peer has them): loading a polyline and sorting
// all its vertices by y, the order the cracking, clustering and graph
// sweeps start from.
//
// The polyline is a seeded random walk of unit steps, so that, like the
// outlines the buffers and overlays load, consecutive vertices lie close
// together while the whole spreads over a square of side about √n.

#include "geometry/multi_vertex/Polyline.h"
#include "geometry/topology/Edit_shape.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

std::unique_ptr<Polyline> random_walk(int n)
{
    std::mt19937 random(77u + unsigned(n));
    std::uniform_real_distribution<double> angle(0.0, 2.0 * M_PI);
    auto polyline = std::make_unique<Polyline>();
    double x = 0.0;
    double y = 0.0;
    polyline->start_path(x, y);
    for (int i = 1; i < n; ++i) {
        const double t = angle(random);
        x += std::cos(t);
        y += std::sin(t);
        polyline->line_to(x, y);
    }
    return polyline;
}

void edit_shape_load(benchmark::State& state)
{
    const auto polyline = random_walk(int(state.range(0)));
    for (auto _ : state) {
        auto shape = std::make_shared<Edit_shape>();
        benchmark::DoNotOptimize(shape->add_geometry(*polyline));
    }
}

void edit_shape_sort_by_y(benchmark::State& state)
{
    const auto polyline = random_walk(int(state.range(0)));
    auto shape = std::make_shared<Edit_shape>();
    shape->add_geometry(*polyline);
    std::vector<int> in_path_order;
    auto vertices = shape->query_vertex_iterator();
    for (int v = vertices.next(); v != -1; v = vertices.next())
        in_path_order.push_back(v);
    std::vector<int> sorted;
    for (auto _ : state) {
        sorted = in_path_order;
        shape->sort_vertices_by_y(sorted.data(), int(sorted.size()));
        benchmark::DoNotOptimize(sorted.data());
    }
}

} // namespace

BENCHMARK(edit_shape_load)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(edit_shape_sort_by_y)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
