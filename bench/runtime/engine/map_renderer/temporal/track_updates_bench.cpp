// Observations added one at a time to a graphics layer drawn by a temporal
// renderer, spread over 10 tracks in time order: the time of one add with
// the engine keeping the tracks, at 1,000 and 10,000 observations, and the
// ratio of the two. No peer keeps tracks; an update that touches only the
// added graphic's track keeps the ratio near 1, a rebuild of every track on
// each add near 10. The layer is unbound, so no drawing is built and the
// figure is the engine's. With track lines each add also rebuilds its
// track's line, which grows with the track.

#include "geometry/model/Point.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/renderers/Simple_renderer.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"
#include "map_renderer/temporal/Temporal_renderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Vexa_runtimecore;

constexpr int track_count = 10;

std::shared_ptr<Map_renderer::Renderer> renderer_with(std::shared_ptr<Map_renderer::Symbol> symbol)
{
    auto renderer = std::make_shared<Map_renderer::Simple_renderer>();
    renderer->set_symbol(std::move(symbol));
    return renderer;
}

std::shared_ptr<Map_renderer::Graphics_layer> tracked_layer(bool lines)
{
    auto layer = Map_renderer::Graphics_layer::create(nullptr, 1);
    layer->set_start_time_field("t");
    auto renderer = Map_renderer::Temporal_renderer::create();
    renderer->set_track_id_field("track");
    renderer->set_observation_renderer(renderer_with(std::make_shared<Map_renderer::Simple_marker_symbol>(
        Map_renderer::Simple_marker_symbol::circle, 8.0f, Map_renderer::Color(255, 0, 0, 255))));
    renderer->set_latest_observation_renderer(renderer_with(std::make_shared<Map_renderer::Simple_marker_symbol>(
        Map_renderer::Simple_marker_symbol::square, 12.0f, Map_renderer::Color(0, 255, 0, 255))));
    if (lines)
        renderer->set_track_lines_renderer(renderer_with(std::make_shared<Map_renderer::Simple_line_symbol>(
            Map_renderer::Color(0, 0, 255, 255), 2.0f, Map_renderer::Simple_line_symbol::solid)));
    layer->set_renderer(renderer);
    return layer;
}

std::vector<std::shared_ptr<Map_renderer::Graphic>> observations(int count)
{
    std::vector<std::shared_ptr<Map_renderer::Graphic>> graphics;
    graphics.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto graphic = Map_renderer::Graphic_2D::create(nullptr, std::make_shared<Geometry::Point>(i % 256, i / 256));
        graphic->set_attribute("track", Map_renderer::Variant("track " + std::to_string(i % track_count)));
        graphic->set_attribute("t", Map_renderer::Variant(std::int64_t { i }));
        graphics.push_back(std::move(graphic));
    }
    return graphics;
}

// Seconds for the adds alone.
double add_all(const std::vector<std::shared_ptr<Map_renderer::Graphic>>& graphics, bool lines)
{
    const auto layer = tracked_layer(lines);
    const auto start = std::chrono::steady_clock::now();
    for (const auto& graphic : graphics)
        layer->add_graphic(graphic);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void sequential_adds(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool lines = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto graphics = observations(count);
        state.ResumeTiming();
        benchmark::DoNotOptimize(add_all(graphics, lines));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(sequential_adds)->Args({ 1000, 0 })->Args({ 10000, 0 })->Args({ 1000, 1 })->Args({ 10000, 1 })
    ->Unit(benchmark::kMillisecond);

// The best of five runs, in microseconds per add.
double microseconds_per_add(int count, bool lines)
{
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto graphics = observations(count);
        best = std::min(best, add_all(graphics, lines));
    }
    return best / count * 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("No peer keeps tracks: time per sequential add into %d tracks, the engine's own figure.\n",
        track_count);
    for (const bool lines : { false, true }) {
        const double small = microseconds_per_add(1000, lines);
        const double large = microseconds_per_add(10000, lines);
        std::printf("%s: %.3f us per add at 1k, %.3f us at 10k, ratio 10k/1k %.2f\n",
            lines ? "with track lines" : "marks only", small, large, large / small);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
