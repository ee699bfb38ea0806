// Hit tests of a graphics layer of 100,000 markers by the symbols as drawn
// (aim at least 0.3) and by the pixels of the drawn frame, on llvmpipe (aim
// at least 1), each beside a GEOS STRtree query of the same tap circle's
// envelope on the markers' envelopes. The peer does strictly less: no symbol
// is drawn and the circle is only its box, so it also answers more (the
// markers in the box's corners): each prints its answers a tap. A third
// figure is the least any pixel pick pays on this driver: one cleared
// region of the tap's size read back, nothing drawn.

#include "support/Ratio_reporter.h"

#include "geometry/model/Point.h"
#include "hal/resources/Device.h"
#include "local_view_map.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"

#include "gl_fixture.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace Vexa_runtimecore;

constexpr int graphic_count = 100'000;
constexpr int view_side = 512;
constexpr int tap_count = 64;
constexpr double marker_points = 8;
constexpr double tap_diameter = 10;

struct Scene
{
    Scene()
    {
        std::mt19937 random(149);
        std::uniform_real_distribution<double> coordinate(0, view_side);
        for (int i = 0; i < graphic_count; ++i)
            points.push_back({ coordinate(random), coordinate(random) });
        for (int i = 0; i < tap_count; ++i)
            taps.push_back({ coordinate(random), coordinate(random) });
    }
    std::vector<Geometry::Point_2D> points;
    std::vector<Geometry::Point_2D> taps;
};

const Scene& scene()
{
    static const Scene instance;
    return instance;
}

// A layer of the scene's markers on a map of the view, built.
struct Layer_scene
{
    Layer_scene()
    {
        map->add_layer(layer);
        const auto symbol = std::make_shared<Map_renderer::Simple_marker_symbol>(
            Map_renderer::Simple_marker_symbol::circle, float(marker_points), Map_renderer::Color(255, 0, 0, 255));
        std::vector<std::shared_ptr<Map_renderer::Graphic>> graphics;
        for (const auto& p : scene().points)
            graphics.push_back(Map_renderer::Graphic_2D::create(symbol, std::make_shared<Geometry::Point>(p.x, p.y)));
        std::int32_t first = 0;
        std::int32_t last = 0;
        layer->add_graphics(graphics, first, last);
        // The drawing is built in the background under the layer's lock: the
        // taps are timed once it is done.
        while (layer->has_pending_updates())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Every tap once, with the limit given.
    std::size_t tap_all(std::int32_t max_results) const
    {
        std::size_t found = 0;
        for (const auto& tap : scene().taps) {
            const auto circle = Map_renderer::Hit_testable::make_hit_circle(
                float(tap.x), float(view_side - tap.y), float(tap_diameter));
            found += layer->hit_test(circle, max_results).size();
        }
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
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSSTRtree* tree = GEOSSTRtree_create_r(context, 10);
    const double half = marker_points * 96.0 / 72.0 / 2;
    std::vector<GEOSGeometry*> boxes;
    for (std::size_t i = 0; i < scene().points.size(); ++i) {
        const auto& p = scene().points[i];
        boxes.push_back(GEOSGeom_createRectangle_r(context, p.x - half, p.y - half, p.x + half, p.y + half));
        GEOSSTRtree_insert_r(context, tree, boxes.back(), reinterpret_cast<void*>(i));
    }
    std::size_t found = 0;
    const double r = tap_diameter / 2;
    // The first query builds the tree.
    GEOSGeometry* warm_up = GEOSGeom_createRectangle_r(context, 0, 0, 1, 1);
    GEOSSTRtree_query_r(
        context, tree, warm_up, [](void*, void*) {}, nullptr);
    GEOSGeom_destroy_r(context, warm_up);
    for (auto _ : state) {
        for (const auto& tap : scene().taps) {
            GEOSGeometry* query = GEOSGeom_createRectangle_r(context, tap.x - r, tap.y - r, tap.x + r, tap.y + r);
            GEOSSTRtree_query_r(
                context, tree, query, [](void*, void* count) { ++*static_cast<std::size_t*>(count); }, &found);
            GEOSGeom_destroy_r(context, query);
        }
    }
    benchmark::DoNotOptimize(found);
    report_answers(state, found);
    GEOSSTRtree_destroy_r(context, tree);
    for (GEOSGeometry* box : boxes)
        GEOSGeom_destroy_r(context, box);
    GEOS_finish_r(context);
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
