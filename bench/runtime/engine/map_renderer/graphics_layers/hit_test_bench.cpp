// Hit tests of a graphics layer of 100,000 markers by the symbols as drawn
// (aim at least 0.3) and by the pixels of the drawn frame, on llvmpipe (aim
// at least 1), each beside a GEOS STRtree query of the same tap circle's
// envelope on the markers' envelopes. The peer does strictly less: no symbol
// is drawn and the circle is only its box, so it also answers more (the
// markers in the box's corners): each prints its answers a tap. A third
// figure is the least any pixel pick pays on this driver: one cleared
// region of the tap's size read back, nothing drawn.

#include "support/Ratio_reporter.h"

#include "hal/resources/Device.h"
#include "local_view_map.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "marker_tap_scene.h"

#include "gl_fixture.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace Vexa_runtimecore;
using namespace Marker_tap_scene;

const Scene& scene()
{
    static const Scene instance(149);
    return instance;
}

// A layer of the scene's markers on a map of the view, built.
struct Layer_scene
{
    Layer_scene()
    {
        map->add_layer(layer);
        std::int32_t first = 0;
        std::int32_t last = 0;
        layer->add_graphics(scene().graphics(), first, last);
        // The drawing is built in the background under the layer's lock: the
        // taps are timed once it is done.
        while (layer->has_pending_updates())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Every tap once, with the limit given.
    std::size_t tap_all(std::int32_t max_results) const
    {
        std::size_t found = 0;
        for (const auto& tap : scene().taps)
            found += layer->hit_test(Scene::circle_of(tap), max_results).size();
        return found;
    }

    std::shared_ptr<Map_renderer::Map> map = Graphics_layers_test_support::local_view_map(view_side);
    std::shared_ptr<Map_renderer::Graphics_layer> layer = Map_renderer::Graphics_layer::create(nullptr, 1);
};

// What a pass found, as answers a tap: the peer's box holds more markers
// than the tap's circle, and the pixel pick answers one.
void report_answers(benchmark::State& state, std::size_t found)
{
    state.counters["answers_a_tap"] = static_cast<double>(found)
        / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()) * tap_count);
    state.SetItemsProcessed(state.iterations() * tap_count);
}

// Every tap of the scene, each pass, with the limit given.
void time_taps(benchmark::State& state, const Layer_scene& layers, std::int32_t max_results)
{
    std::size_t found = 0;
    for (auto _ : state)
        found += layers.tap_all(max_results);
    benchmark::DoNotOptimize(found);
    report_answers(state, found);
}

void graphics_layer_hit_test(benchmark::State& state)
{
    time_taps(state, Layer_scene(), 0);
}

// One result on the drawing thread: the frame's pixels under the tap.
void graphics_layer_pixel_pick(benchmark::State& state)
{
    Gl_fixture gl(view_side, view_side);
    const auto device = HAL::Device::create(1, nullptr);
    const Layer_scene layers;
    layers.map->graphics_ready();
    layers.map->request_full_redraw();
    layers.map->pulse();
    layers.map->draw(device);
    time_taps(state, layers, 1);
}

// The driver's floor for a pick: each tap clears a region of the tap's size
// and reads it back, which waits for the driver's threads to finish it.
void read_back_floor(benchmark::State& state)
{
    Gl_fixture gl(view_side, view_side);
    const int side = static_cast<int>(tap_diameter);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side * side * 4));
    glEnable(GL_SCISSOR_TEST);
    for (auto _ : state) {
        for (const auto& tap : scene().taps) {
            glScissor(static_cast<GLint>(tap.x), static_cast<GLint>(tap.y), side, side);
            glClear(GL_COLOR_BUFFER_BIT);
            glReadPixels(static_cast<GLint>(tap.x), static_cast<GLint>(tap.y), side, side, GL_RGBA, GL_UNSIGNED_BYTE,
                pixels.data());
        }
    }
    glDisable(GL_SCISSOR_TEST);
    benchmark::DoNotOptimize(pixels.data());
    state.SetItemsProcessed(state.iterations() * tap_count);
}

void geos_strtree_query(benchmark::State& state)
{
    report_answers(state, time_geos_strtree_query(state, scene()));
}

} // namespace

BENCHMARK(graphics_layer_hit_test)->Unit(benchmark::kMillisecond);
BENCHMARK(graphics_layer_pixel_pick)->Unit(benchmark::kMillisecond);
BENCHMARK(read_back_floor)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_strtree_query)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("The peer does strictly less: no symbol drawing, and the tap circle is only its box. %d markers of "
                "%.0f points in a %d-pixel view, %d taps of %.0f pixels a pass (aim at least 0.3 by the symbols as "
                "drawn, 1 by the pixels drawn).\n",
        graphic_count, marker_points, view_side, tap_count, tap_diameter);
    Ratio_reporter reporter(
        { { "graphics_layer_hit_test", "geos_strtree_query" }, { "graphics_layer_pixel_pick", "geos_strtree_query" },
            { "read_back_floor", "geos_strtree_query" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
