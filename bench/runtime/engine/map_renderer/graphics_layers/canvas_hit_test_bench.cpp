// Hit tests of a graphics canvas layer of 100,000 markers, walked from the
// top by the symbols as rasterised, beside a GEOS STRtree query of the same
// tap circle's envelope on the markers' envelopes. The peer does strictly
// less: no symbol is tested and the circle is only its box; the canvas layer
// keeps no spatial index and tests every graphic's reach.

#include "support/Ratio_reporter.h"

#include "geometry/model/Point.h"
#include "local_view_map.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_canvas_layer.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace Vexa_runtimecore;

constexpr int graphic_count = 100'000;
constexpr int view_side = 512;
constexpr int tap_count = 64;
constexpr double marker_points = 8;
constexpr double tap_diameter = 10;

struct Canvas_scene
{
    Canvas_scene()
    {
        std::mt19937 random(159);
        std::uniform_real_distribution<double> coordinate(0, view_side);
        for (int i = 0; i < graphic_count; ++i)
            points.push_back({ coordinate(random), coordinate(random) });
        for (int i = 0; i < tap_count; ++i)
            taps.push_back({ coordinate(random), coordinate(random) });
    }
    std::vector<Geometry::Point_2D> points;
    std::vector<Geometry::Point_2D> taps;
};

const Canvas_scene& scene()
{
    static const Canvas_scene instance;
    return instance;
}

void canvas_layer_hit_test(benchmark::State& state)
{
    const auto map = Graphics_layers_test_support::local_view_map(view_side);
    const auto layer = Map_renderer::Graphics_canvas_layer::create(nullptr);
    layer->initialize(nullptr, nullptr, nullptr);
    map->add_layer(layer);
    const auto symbol = std::make_shared<Map_renderer::Simple_marker_symbol>(
        Map_renderer::Simple_marker_symbol::circle, float(marker_points), Map_renderer::Color(255, 0, 0, 255));
    std::vector<std::shared_ptr<Map_renderer::Graphic>> graphics;
    for (const auto& p : scene().points)
        graphics.push_back(Map_renderer::Graphic_2D::create(symbol, std::make_shared<Geometry::Point>(p.x, p.y)));
    std::int32_t first = 0;
    std::int32_t last = 0;
    layer->add_graphics(graphics, first, last);
    std::size_t found = 0;
    for (auto _ : state) {
        for (const auto& tap : scene().taps) {
            const auto circle = Map_renderer::Hit_testable::make_hit_circle(
                float(tap.x), float(view_side - tap.y), float(tap_diameter));
            found += layer->hit_test(circle, 0).size();
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * tap_count);
}

void geos_strtree_query_of_the_taps(benchmark::State& state)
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
    // The first query builds the tree.
    GEOSGeometry* warm_up = GEOSGeom_createRectangle_r(context, 0, 0, 1, 1);
    GEOSSTRtree_query_r(
        context, tree, warm_up, [](void*, void*) {}, nullptr);
    GEOSGeom_destroy_r(context, warm_up);
    std::size_t found = 0;
    const double r = tap_diameter / 2;
    for (auto _ : state) {
        for (const auto& tap : scene().taps) {
            GEOSGeometry* query = GEOSGeom_createRectangle_r(context, tap.x - r, tap.y - r, tap.x + r, tap.y + r);
            GEOSSTRtree_query_r(
                context, tree, query, [](void*, void* count) { ++*static_cast<std::size_t*>(count); }, &found);
            GEOSGeom_destroy_r(context, query);
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * tap_count);
    GEOSSTRtree_destroy_r(context, tree);
    for (GEOSGeometry* box : boxes)
        GEOSGeom_destroy_r(context, box);
    GEOS_finish_r(context);
}

} // namespace

BENCHMARK(canvas_layer_hit_test)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_strtree_query_of_the_taps)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("The peer does strictly less: no symbol is tested, the tap circle is only its box, and it queries an "
                "index where the canvas layer walks every graphic from the top. %d markers of %.0f points in a "
                "%d-pixel view, %d taps of %.0f pixels a pass.\n",
        graphic_count, marker_points, view_side, tap_count, tap_diameter);
    Ratio_reporter reporter({ { "canvas_layer_hit_test", "geos_strtree_query_of_the_taps" } }, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
