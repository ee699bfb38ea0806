// Graphics added to a bound graphics layer per second until all are drawn:
// 10,000 and 100,000 markers and short lines, timed from add_graphics until
// the layer has nothing left to build and one frame is drawn on llvmpipe.
// Nothing outside the engine builds this layer's drawing, so there is no
// peer; the figure is the engine's own.

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/resources/Device.h"
#include "local_view_map.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"

#include "gl_fixture.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace Vexa_runtimecore;

constexpr int view_side = 256;

// Makes the same positions on each call, as the seed is fixed, with one symbol shared by all
// graphics of a kind.
std::vector<std::shared_ptr<Map_renderer::Graphic>> make_graphics(int count, bool lines)
{
    std::mt19937 random(149);
    std::uniform_real_distribution<double> coordinate(0, view_side);
    const auto marker = std::make_shared<Map_renderer::Simple_marker_symbol>(
        Map_renderer::Simple_marker_symbol::circle, 8.0f, Map_renderer::Color(255, 0, 0, 255));
    const auto line = std::make_shared<Map_renderer::Simple_line_symbol>(
        Map_renderer::Color(0, 0, 255, 255), 2.0f, Map_renderer::Simple_line_symbol::solid);
    std::vector<std::shared_ptr<Map_renderer::Graphic>> graphics;
    graphics.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double x = coordinate(random);
        const double y = coordinate(random);
        if (!lines) {
            graphics.push_back(Map_renderer::Graphic_2D::create(marker, std::make_shared<Geometry::Point>(x, y)));
            continue;
        }
        auto path = std::make_shared<Geometry::Polyline>();
        // A zigzag of three segments, 18 units long and 3 high: from (10, 20) through (16, 23) and
        // (22, 20) to (28, 23).
        path->start_path(x, y);
        path->line_to(x + 6, y + 3);
        path->line_to(x + 12, y);
        path->line_to(x + 18, y + 3);
        graphics.push_back(Map_renderer::Graphic_2D::create(line, path));
    }
    return graphics;
}

// Each iteration gets a new map and an empty layer, made with the timing paused, so an earlier
// pass leaves nothing behind. Timed are the adding, the wait for the build and one finished frame.
void graphics_added_until_drawn(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool lines = state.range(1) != 0;
    // Declared before the device and the maps, so the fixture is destroyed after them.
    Gl_fixture gl(view_side, view_side);
    const auto device = HAL::Device::create(1, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        const auto map = Graphics_layers_test_support::local_view_map(view_side);
        const auto layer = Map_renderer::Graphics_layer::create(nullptr, 1);
        map->add_layer(layer);
        map->graphics_ready();
        map->pulse();
        auto graphics = make_graphics(count, lines);
        state.ResumeTiming();

        std::int32_t first = 0;
        std::int32_t last = 0;
        layer->add_graphics(graphics, first, last);
        // The map is pulsed while the background tasks build. The 1 ms sleep leaves them the
        // processor, at the price of noticing the end up to about a millisecond late.
        while (layer->has_pending_updates()) {
            map->pulse();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks for the whole view again once nothing is pending, so that the frame timed is a full
        // one.
        map->request_full_redraw();
        map->pulse();
        map->draw(device);
        // GL calls may return before their work is done; waiting here keeps the rendering inside
        // the measured time.
        glFinish();

        state.PauseTiming();
        // Drops the bench's own references to the graphics while the clock is stopped.
        graphics.clear();
        state.ResumeTiming();
    }
    // The rate comes out as graphics added and drawn per second.
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(graphics_added_until_drawn)
    ->ArgNames({ "graphics", "lines" })
    ->Args({ 10'000, 0 })
    ->Args({ 10'000, 1 })
    ->Args({ 100'000, 0 })
    ->Args({ 100'000, 1 })
    ->Unit(benchmark::kMillisecond)
    // The building runs on background tasks: the clock on the wall counts.
    ->UseRealTime()
    ->Iterations(2);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("No peer builds this layer's drawing: graphics added per second until none is pending and one "
                "%d-pixel frame is drawn on llvmpipe, the engine's own figure.\n",
        view_side);
    // Runs with the library's default reporter, as there is no peer to form a ratio with.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
