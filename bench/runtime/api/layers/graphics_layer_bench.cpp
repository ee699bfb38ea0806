// GraphicsLayer add_graphics and removeAllGraphics of 10k and 100k point
// graphics with 5 attributes beside the engine's Graphics_container calls on
// the same engine graphics (the API's overhead, aimed at 10 % at most; on
// both sides the engine graphics are freed in the timing, and the API side
// also deletes the Graphic objects it owns), with the heap bytes
// each side's layer holds per graphic once they are added
// (peak_bytes_per_graphic: beyond the graphics, which the caller made and
// which are the same on both sides), and findGraphics'
// round trip on 10k graphics of a static layer in an engine-stepped map
// beside the engine canvas hit test it wraps (report).

#include "layers/GraphicsLayer.h"
#include "layers/Graphics_layer_impl.h"

#include "features/Graphic.h"
#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "map/Map.h"
#include "map/Map_impl.h"
#include "symbology/SimpleMarkerSymbol.h"

#include "Fixture_layer.h"
#include "Test_view.h"
#include "support/Ratio_reporter.h"
#include "support/settle_heap.h"

#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_canvas_layer.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/map/Map.h"

#include <QCoreApplication>

#include <malloc.h>
#include <QGuiApplication>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;

namespace {

namespace mr = Vexa_runtimecore::Map_renderer;

// Configured as GraphicsLayer configures its own: no spatial reference, no
// extent.
std::shared_ptr<mr::Graphics_layer> configured_engine_layer()
{
    auto layer = mr::Graphics_layer::create(nullptr, 1);
    const std::vector<std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference>> accepted;
    layer->initialize(nullptr, &accepted, nullptr);
    return layer;
}

// Bytes the heap hands out now, in every arena.
std::size_t heap_in_use()
{
    return mallinfo2().uordblks;
}

// What the layer held beyond the graphics handed to it, per graphic.
void report_peak_bytes_per_graphic(benchmark::State& state, std::size_t before, std::size_t peak)
{
    state.counters["peak_bytes_per_graphic"] = double(peak > before ? peak - before : 0) / double(state.range(0));
}

QList<Graphic*> make_graphics(int count)
{
    const SimpleMarkerSymbol symbol(Qt::red, 6, SimpleMarkerSymbolStyleCircle);
    QList<Graphic*> graphics;
    graphics.reserve(count);
    for (int i = 0; i < count; ++i)
        graphics.append(new Graphic(Point(i % 1000, i / 1000), symbol,
            { { QStringLiteral("id"), i }, { QStringLiteral("name"), QStringLiteral("g%1").arg(i) },
                { QStringLiteral("value"), i * 0.5 }, { QStringLiteral("flag"), i % 2 == 0 },
                { QStringLiteral("big"), qlonglong(i) << 33 } }));
    return graphics;
}

void api_add_remove(benchmark::State& state)
{
    GraphicsLayer layer(RenderingModeDynamic);
    auto* impl = layer.graphics_implementation();
    std::size_t before = 0;
    std::size_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<Graphic*> graphics = make_graphics(int(state.range(0)));
        settle_heap();
        before = heap_in_use();
        state.ResumeTiming();
        benchmark::DoNotOptimize(impl->add_graphics(graphics).size());
        state.PauseTiming();
        peak = heap_in_use();
        state.ResumeTiming();
        layer.removeAllGraphics();
    }
    report_peak_bytes_per_graphic(state, before, peak);
}

// The two halves apart: adding alone (the removal untimed) on each side.
void api_add(benchmark::State& state)
{
    GraphicsLayer layer(RenderingModeDynamic);
    auto* impl = layer.graphics_implementation();
    for (auto _ : state) {
        state.PauseTiming();
        const QList<Graphic*> graphics = make_graphics(int(state.range(0)));
        settle_heap();
        state.ResumeTiming();
        benchmark::DoNotOptimize(impl->add_graphics(graphics).size());
        state.PauseTiming();
        layer.removeAllGraphics();
        settle_heap();
        state.ResumeTiming();
    }
}

void engine_add(benchmark::State& state)
{
    const auto layer = configured_engine_layer();
    for (auto _ : state) {
        state.PauseTiming();
        QList<Graphic*> objects = make_graphics(int(state.range(0)));
        std::vector<std::shared_ptr<mr::Graphic>> graphics;
        graphics.reserve(std::size_t(objects.size()));
        for (Graphic* object : objects)
            graphics.push_back(object->engine_graphic());
        settle_heap();
        state.ResumeTiming();
        std::int32_t first = 0;
        std::int32_t last = 0;
        layer->add_graphics(graphics, first, last);
        benchmark::DoNotOptimize(last);
        state.PauseTiming();
        layer->remove_all_graphics();
        graphics.clear();
        qDeleteAll(objects);
        settle_heap();
        state.ResumeTiming();
    }
}

void engine_add_remove(benchmark::State& state)
{
    const auto layer = configured_engine_layer();
    std::size_t before = 0;
    std::size_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::shared_ptr<mr::Graphic>> graphics;
        {
            // The objects, which the API's removal deletes, go before the
            // timing starts (the bare engine call has none), so the vector
            // holds the engine graphics alone.
            const QList<Graphic*> objects = make_graphics(int(state.range(0)));
            graphics.reserve(std::size_t(objects.size()));
            for (Graphic* object : objects)
                graphics.push_back(object->engine_graphic());
            qDeleteAll(objects);
        }
        settle_heap();
        before = heap_in_use();
        state.ResumeTiming();
        std::int32_t first = 0;
        std::int32_t last = 0;
        layer->add_graphics(graphics, first, last);
        benchmark::DoNotOptimize(last);
        state.PauseTiming();
        peak = heap_in_use();
        state.ResumeTiming();
        layer->remove_all_graphics();
        // The engine graphics go with the vector, as the API's go with the
        // objects it deletes.
        graphics.clear();
    }
    report_peak_bytes_per_graphic(state, before, peak);
}

// A static layer of 10k graphics over a 128 x 128 view of 1280 m.
struct Search_map
{
    Search_map()
    {
        map.implementation()->attach_view(&view);
        map.implementation()->engine_map()->graphics_ready();
        base.reset(fixture_layer(engine_graphics_layer(3857, -64000, -64000, 64000, 64000)));
        map.addLayer(base.get());
        map.implementation()->engine_map()->pulse();
        map.setExtent(Envelope(0, 0, 1280, 1280));
        layer = std::make_unique<GraphicsLayer>(RenderingModeStatic);
        map.addLayer(layer.get());
        layer->graphics_implementation()->add_graphics(make_graphics(10000));
        map.implementation()->engine_map()->pulse();
    }
    Test_view view;
    Map map;
    std::unique_ptr<Layer> base;
    std::unique_ptr<GraphicsLayer> layer;
};

Search_map& search_map()
{
    static Search_map* made = new Search_map();
    return *made;
}

void api_find_graphics(benchmark::State& state)
{
    GraphicsLayer& layer = *search_map().layer;
    for (auto _ : state) {
        QSignalSpy spy(&layer, &GraphicsLayer::graphicIdsComplete);
        layer.findGraphics(64, 64, 10, -1);
        while (spy.isEmpty())
            spy.wait(1);
        benchmark::DoNotOptimize(spy.size());
    }
}

void engine_hit_test(benchmark::State& state)
{
    auto* canvas
        = dynamic_cast<mr::Graphics_canvas_layer*>(search_map().layer->graphics_implementation()->get_layer().get());
    const mr::Hit_query query = mr::Hit_testable::make_hit_circle(64, 64, 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas->hit_test(query, 10).size());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::RegisterBenchmark("api_add_remove", api_add_remove)
        ->Arg(10000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_add_remove", engine_add_remove)
        ->Arg(10000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("api_add", api_add)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_add", engine_add)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("api_find_graphics", api_find_graphics)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("engine_hit_test", engine_hit_test)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "api_add_remove/10000", "engine_add_remove/10000" },
        { "api_add_remove/100000", "engine_add_remove/100000" }, { "api_add/10000", "engine_add/10000" },
        { "api_add/100000", "engine_add/100000" }, { "api_find_graphics", "engine_hit_test" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
