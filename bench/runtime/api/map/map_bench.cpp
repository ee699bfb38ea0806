// The map item's frame beside the bare engine's: the same 1920 x 1080 map of
// 10,000 marker graphics, panned by 4 pixels before every frame, drawn once
// through the public map in a Qt Quick window (update, then wait for the
// swapped frame) and once by the engine alone into an EGL frame buffer
// (pulse, draw, glFinish). Then the CPU the item's 15 ms pulse takes while
// nothing changes, as a share of one processor.

#include "map/Layer.h"
#include "map/Layer_impl.h"
#include "map/Map.h"
#include "map/MapQuickItem.h"
#include "map/Map_impl.h"

#include "common/json/JSON_parser.h"
#include "engine_init.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "hal/device/graphics_api.h"
#include "hal/resources/Device.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/symbols/symbol_factory.h"

#include "gl_fixture.h"
#include "support/Ratio_reporter.h"

#include <GLES2/gl2.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <random>
#include <thread>

using namespace VexaRuntimeQt;
namespace Engine = Vexa_runtimecore::Map_renderer;

namespace {

// Both frame benchmarks use this size, so they fill the same number of pixels.
constexpr int frame_width = 1920;
constexpr int frame_height = 1080;
constexpr int graphic_count = 10000;
// Side of the square that holds the markers, in metres of spatial reference 3857. Both frame
// benchmarks set it as the extent, so the whole layer is in view.
constexpr double world = 100000;

// The same layer every time: 10,000 circle markers at seeded random places.
std::shared_ptr<Engine::Graphics_layer> make_layer()
{
    auto layer = Engine::Graphics_layer::create(nullptr, 1);
    const Vexa_runtimecore::Geometry::Envelope_2D extent(0, 0, world, world);
    layer->initialize(Vexa_runtimecore::Geometry::Spatial_reference::create(3857), nullptr, &extent);
    // The fixed seed restarts the same sequence on each call, so the layers made for the separate
    // benchmarks in one run hold the same markers.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(0, world);
    for (int i = 0; i < graphic_count; ++i) {
        auto graphic = Engine::Graphic_2D::create();
        graphic->set_geometry(std::make_shared<Vexa_runtimecore::Geometry::Point>(place(random), place(random)));
        // Each graphic reads its symbol through a parser of its own, so this cost is paid 10,000
        // times, but in the setup and outside the timed loops.
        Vexa_runtimecore::Common::JSON_parser parser(
            R"({"type":"vexaSMS","style":"vexaSMSCircle","color":[200,30,30,255],"size":8})");
        graphic->set_symbol(Engine::read_symbol(parser));
        layer->add_graphic(graphic);
    }
    return layer;
}

// Pulses the map until the layer has no pending updates. The first pulse is made whatever the
// layer reports. The limit of 20,000 rounds, each sleeping at least 1 ms, keeps a layer that never
// settles from hanging the benchmark; the function then returns just the same.
void build(Engine::Map& map, const Engine::Graphics_layer& layer)
{
    for (int i = 0; i < 20000 && (i == 0 || layer.has_pending_updates()); ++i) {
        map.pulse();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Puts a ready-made engine layer behind a public Layer. The benchmark keeps its own shared pointer
// to the same engine layer, which lets it poll has_pending_updates while the map loads.
class Bench_layer_impl : public Layer_impl
{
public:
    explicit Bench_layer_impl(std::shared_ptr<Engine::Layer> layer)
        : m_layer(std::move(layer))
    {
        set_layer_type(7);
    }
    void initialize_native_layer() override
    {
        // The engine layer and the status are set before the signal, so whatever reacts to
        // layer_create_complete finds both in place.
        set_layer(m_layer);
        set_status(2);
        emit layer_create_complete();
    }

private:
    std::shared_ptr<Engine::Layer> m_layer;
};

void BM_bare_engine_frame(benchmark::State& state)
{
    Vexa_runtimecore::engine_init();
    Vexa_runtimecore::HAL::set_graphics_api(1);
    // Declared before the device and the map, so it is destroyed after them and the GL context
    // outlasts both.
    Gl_fixture gl(frame_width, frame_height);
    const auto device = Vexa_runtimecore::HAL::Device::create(1, nullptr);
    const auto map = Engine::Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    const auto layer = make_layer();
    map->set_size(frame_width, frame_height);
    map->set_background({ 238, 238, 238, 255 }, { 0, 0, 0, 0 }, 1.0f, 0.0f, true);
    map->add_layer(layer);
    map->graphics_ready();
    build(*map, *layer);
    map->set_extent(Vexa_runtimecore::Geometry::Envelope_2D(0, 0, world, world));
    // The sign flips after every frame, so the view swings between 0 and 4 pixels. Each frame has
    // a changed view, yet the markers never drift out of it however many iterations run.
    float dx = 4;
    for (auto _ : state) {
        map->pan(dx, 0);
        dx = -dx;
        map->pulse();
        map->draw(device);
        // Waits until the GL commands have completed; without it the timing would cover little
        // more than issuing them.
        glFinish();
    }
    // Graphics resources are released while the GL context still exists.
    map->release_graphics(true);
}

void BM_map_item_frame(benchmark::State& state)
{
    QQuickWindow window;
    window.resize(frame_width, frame_height);
    auto* map = new Map;
    MapQuickItem* item = MapQuickItem::create(map, window.contentItem());
    item->setSize(QSizeF(frame_width, frame_height));
    auto engine_layer = make_layer();
    Layer layer(new Bench_layer_impl(engine_layer));
    // SkipWithError does not leave the function: the setup below still runs, but the timed loop
    // then makes no iterations.
    if (!map->addLayer(&layer))
        state.SkipWithError("the layer was refused");
    window.show();
    // The map loads through the event loop, so the wait processes events in slices of up to 10 ms.
    // It ends when the map is ready and the layer has settled, or after two minutes.
    QDeadlineTimer deadline(120000);
    while ((!map->isMapReady() || engine_layer->has_pending_updates()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    map->setLogoVisible(false);
    map->setExtent(Envelope(0, 0, world, world));
    bool swapped = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    const auto& engine = map->implementation()->engine_map();
    float dx = 4;
    for (auto _ : state) {
        // The pan and pulse go straight to the engine map, as in the bare benchmark, so the
        // difference lies in how the frame reaches the screen.
        engine->pan(dx, 0);
        dx = -dx;
        engine->pulse();
        // Cleared just before the update is requested, so a swap noted earlier does not end the
        // wait below.
        swapped = false;
        item->update();
        while (!swapped)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    // The item was created on the map, so it goes first. Both are gone before the window, which is
    // destroyed at the end of the scope.
    delete item;
    delete map;
}

// The item's timer pulses the engine every 15 ms; with nothing to draw the
// step should cost next to nothing.
void BM_idle_pulse_cpu(benchmark::State& state)
{
    QQuickWindow window;
    window.resize(640, 480);
    auto* map = new Map;
    MapQuickItem* item = MapQuickItem::create(map, window.contentItem());
    item->setSize(QSizeF(640, 480));
    auto engine_layer = make_layer();
    Layer layer(new Bench_layer_impl(engine_layer));
    if (!map->addLayer(&layer))
        state.SkipWithError("the layer was refused");
    window.show();
    QDeadlineTimer deadline(120000);
    while ((!map->isMapReady() || engine_layer->has_pending_updates()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    double share = 0;
    int frames = 0;
    // Connected only after loading, so a frame swapped while idle points to a redraw that nothing
    // in the benchmark asked for.
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { ++frames; });
    for (auto _ : state) {
        frames = 0;
        timespec cpu_start {};
        // This clock adds up the processor time of all threads in the process, render threads
        // included, so the share can pass 100 when several are busy.
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu_start);
        QElapsedTimer wall;
        wall.start();
        QEventLoop idle;
        // The event loop runs for two seconds, so timers fire as they would in an idle
        // application.
        QTimer::singleShot(2000, &idle, &QEventLoop::quit);
        idle.exec();
        timespec cpu_end {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu_end);
        // The nanosecond difference may be negative and still adds up: from 1 s + 900,000,000 ns
        // to 2 s + 100,000,000 ns is 1 - 0.8 = 0.2 s. Over a wall time of 2 s that is a share of
        // 10 percent.
        const double cpu = (cpu_end.tv_sec - cpu_start.tv_sec) + (cpu_end.tv_nsec - cpu_start.tv_nsec) / 1e9;
        share = 100.0 * cpu / (wall.elapsed() / 1000.0);
    }
    state.counters["idle_cpu_percent"] = share;
    // Divided by the nominal two seconds of the idle loop: 50 frames give 25 per second.
    state.counters["idle_frames_per_s"] = frames / 2.0;
    delete item;
    delete map;
}

} // namespace

// MinTime becomes part of the benchmark's name, as in "/min_time:3.000". The pair in main spells
// that suffix out, so a change here needs the same change there.
BENCHMARK(BM_bare_engine_frame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_map_item_frame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_idle_pulse_cpu)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    // The default format is set before the application and its windows exist, so the Qt Quick
    // windows made later take it up.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGLES);
    // No waiting for a vertical blank: frames are timed as drawn.
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "BM_map_item_frame/min_time:3.000", "BM_bare_engine_frame/min_time:3.000" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
