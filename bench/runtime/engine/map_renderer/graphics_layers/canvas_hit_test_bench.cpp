// Hit tests of a graphics canvas layer of 100,000 markers, the candidates
// its envelope tree finds tested topmost first by their symbols as
// rasterised, beside a GEOS STRtree query of the same tap circle's envelope
// on the markers' envelopes. The peer does strictly less: no symbol is
// tested and the circle is only its box.

#include "support/Ratio_reporter.h"

#include "local_view_map.h"
#include "map_renderer/graphics_layers/Graphics_canvas_layer.h"
#include "marker_tap_scene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace Vexa_runtimecore;
using namespace Marker_tap_scene;

const Scene& scene()
{
    static const Scene instance(159);
    return instance;
}

void canvas_layer_hit_test(benchmark::State& state)
{
    const auto map = Graphics_layers_test_support::local_view_map(view_side);
    const auto layer = Map_renderer::Graphics_canvas_layer::create(nullptr);
    layer->initialize(nullptr, nullptr, nullptr);
    map->add_layer(layer);
    std::int32_t first = 0;
    std::int32_t last = 0;
    layer->add_graphics(scene().graphics(), first, last);
    std::size_t found = 0;
    for (auto _ : state) {
        for (const auto& tap : scene().taps)
            found += layer->hit_test(Scene::circle_of(tap), 0).size();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * tap_count);
}

void geos_strtree_query_of_the_taps(benchmark::State& state)
{
    time_geos_strtree_query(state, scene());
    state.SetItemsProcessed(state.iterations() * tap_count);
}

} // namespace

BENCHMARK(canvas_layer_hit_test)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_strtree_query_of_the_taps)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("The peer does strictly less: no symbol is tested and the tap circle is only its box, where the canvas "
                "layer tests each candidate's symbol as drawn, topmost first. %d markers of %.0f points in a %d-pixel "
                "view, %d taps of %.0f pixels a pass.\n",
        graphic_count, marker_points, view_side, tap_count, tap_diameter);
    Ratio_reporter reporter({ { "canvas_layer_hit_test", "geos_strtree_query_of_the_taps" } }, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
