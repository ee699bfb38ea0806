// The QML Map beside what it wraps, in one 1280 x 1024 window under Xvfb:
// the frame while panning over a tile package through the QML Map and
// through a bare public map item (aim: overhead <= 10 %); mouse moves
// dispatched to a script handler of mousePositionChanged beside the public
// map's own mouseMove signal to a C++ receiver (reported); and reads of
// visibleExtent a second (reported).
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QSG_RENDER_LOOP=basic build-bench/bench/bin/runtime_qml_map_bench

#include "geometry/QmlPolygon.h"
#include "map/QmlMap.h"
#include "plugin/QmlUtils.h"

#include "geometry/Envelope.h"
#include "layers/TerrixLocalTiledLayer.h"
#include "map/Map.h"
#include "map/MapQuickItem.h"
#include "map/Map_impl.h"

#include "map_renderer/map/Map.h"

#include "support/Ratio_reporter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace VexaRuntimeQt;

namespace {

// Used for the window and for the item on both sides, so each frame covers the same number of
// pixels.
constexpr int frame_width = 1280;
constexpr int frame_height = 1024;

struct Scene
{
    // The script runs to its end before anything opens the package, and the types are registered
    // before a component imports them.
    Scene()
    {
        package = folder.filePath(QStringLiteral("bench.tpk"));
        QProcess::execute(QStringLiteral("python3"),
            { QStringLiteral(TF_SOURCE_DIR "/tests/runtime/qml/tools/tile_package_writer.py"), package,
                QStringLiteral("3857") });
        QmlUtils::registerTypes("Terrix.Velkit.Runtime");
        QmlUtils::initializeImageProvider(&engine);
        window.resize(frame_width, frame_height);
        window.show();
    }

    // Made on first use, freed by main while the application still exists.
    static std::unique_ptr<Scene>& instance()
    {
        static std::unique_ptr<Scene> scene;
        return scene;
    }
    static Scene& get()
    {
        if (!instance())
            instance() = std::make_unique<Scene>();
        return *instance();
    }

    // Destroyed last, being declared first, so the package is removed only after the window and
    // the engine are gone.
    QTemporaryDir folder;
    QString package;
    QQmlEngine engine;
    QQuickWindow window;
};

// Processes events until the condition holds or 120 s have passed, and returns the condition's
// final value, so success in the last slice still counts.
bool serve_until(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(120000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// A QML Map over the package in the scene's window, with a script handler of
// its moves.
std::unique_ptr<QmlMap> qml_map(Scene& scene)
{
    QQmlComponent component(&scene.engine);
    // The handler adds 1 for each move whose x is above -1, which holds for all the moves sent
    // below. Reading mouse.x makes the script touch the event object, and the sum lets mouse_moves
    // check that each move arrived.
    component.setData(QStringLiteral("import Terrix.Velkit.Runtime 1.0\n"
                                     "Map { property int moves: 0\n"
                                     "  vexaLogoVisible: false; animationMode: Enums.AnimationModeNoAnimation\n"
                                     "  onMousePositionChanged: moves += mouse.x > -1 ? 1 : 0\n"
                                     "  TerrixLocalTiledLayer { path: \"%1\" } }")
                          .arg(scene.package)
                          .toUtf8(),
        QUrl(QStringLiteral("qrc:/bench.qml")));
    std::unique_ptr<QmlMap> map(qobject_cast<QmlMap*>(component.create()));
    if (!map)
        return nullptr;
    // The returned unique_ptr is the one owner, so the engine's garbage collector must leave the
    // map alone.
    QQmlEngine::setObjectOwnership(map.get(), QQmlEngine::CppOwnership);
    map->setParentItem(scene.window.contentItem());
    map->setSize(QSizeF(frame_width, frame_height));
    // Null stands for a failed creation and for a timeout alike; on a timeout the map is destroyed
    // here.
    if (!serve_until([&] { return map->status() == QmlEnums::MapStatusReady; }))
        return nullptr;
    // Fitted to the window height, 102400 units over 1024 pixels make 100 units a pixel.
    map->rtMap()->setExtent(Envelope(0, 0, 102400, 102400));
    return map;
}

// One iteration is one frame shown: pan, request a repaint, and run events until the window
// reports its swap.
void pan_frames(benchmark::State& state, Map& map, QQuickItem& view, QQuickWindow& window)
{
    bool swapped = false;
    // Runs directly in the emitting thread, which is this one under the basic render loop. It
    // captures a local, so it is disconnected before returning.
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    const auto& engine = map.implementation()->engine_map();
    float dx = 4;
    for (auto _ : state) {
        engine->pan(dx, 0);
        // Panning back and forth by 4 keeps the view in place over any number of iterations.
        dx = -dx;
        engine->pulse();
        // Reset just before the request, so that only a swap after this pan ends the wait.
        swapped = false;
        view.update();
        while (!swapped)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    QObject::disconnect(connection);
}

void BM_qml_map_frame(benchmark::State& state)
{
    Scene& scene = Scene::get();
    const std::unique_ptr<QmlMap> map = qml_map(scene);
    if (!map) {
        state.SkipWithError("the QML map did not become ready");
        return;
    }
    pan_frames(state, *map->rtMap(), *map->viewItem(), scene.window);
}

// The baseline for the frame: the same package, size and extent, without the QML wrapper.
void BM_map_item_frame(benchmark::State& state)
{
    Scene& scene = Scene::get();
    auto* map = new Map;
    std::unique_ptr<MapQuickItem> item(MapQuickItem::create(map, scene.window.contentItem()));
    item->setSize(QSizeF(frame_width, frame_height));
    TerrixLocalTiledLayer layer;
    layer.setPath(scene.package);
    map->setLogoVisible(false);
    map->setAnimationMode(0);
    if (!map->addLayer(&layer) || !serve_until([&] { return map->isMapReady(); })) {
        state.SkipWithError("the public map did not become ready");
        return;
    }
    map->setExtent(Envelope(0, 0, 102400, 102400));
    pan_frames(state, *map, *item, scene.window);
    // The layer is a local and leaves the map first; then the item goes before the map it shows.
    map->removeLayer(&layer);
    item.reset();
    delete map;
}

// One press, then moves with the button held, as the view item hands them
// to the public map.
template <typename Setup>
void mouse_moves(benchmark::State& state, Map& map, Setup&& count)
{
    // Events go straight to the map's implementation, bypassing Qt's delivery through the window,
    // so both mouse benchmarks time the same path up to the signal.
    Map_impl& impl = *map.implementation();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(600, 500), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    impl.mouse_press_event(press, false);
    int x = 0;
    for (auto _ : state) {
        // x runs 1 to 15, then 0, and repeats, so the pointer stays between 600 and 615 and no two
        // successive moves have the same position.
        x = (x + 1) % 16;
        // A move reports no button of its own; the held left button appears only in the buttons
        // state.
        QMouseEvent move(QEvent::MouseMove, QPointF(600 + x, 500), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        impl.mouse_move_event(move, false);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(600, 500), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    impl.mouse_release_event(release, false);
    state.counters["moves_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // No events are processed between the last move and this test, so a move that was dropped,
    // merged or merely queued leaves the count short and turns the result into an error.
    if (count() != state.iterations())
        state.SkipWithError("not every move was handed on");
}

void BM_qml_mouse_position_changed(benchmark::State& state)
{
    // A new map for each call, because the library may call this function several times and the
    // script's counter has to start at 0.
    const std::unique_ptr<QmlMap> map = qml_map(Scene::get());
    if (!map) {
        state.SkipWithError("the QML map did not become ready");
        return;
    }
    // The counter is declared in the QML text, so C++ can reach it only by name through the
    // property system.
    mouse_moves(state, *map->rtMap(), [&] { return map->property("moves").toLongLong(); });
}

void BM_public_mouse_move(benchmark::State& state)
{
    const std::unique_ptr<QmlMap> map = qml_map(Scene::get());
    if (!map) {
        state.SkipWithError("the QML map did not become ready");
        return;
    }
    // The script handler stays connected to the QML signal; the public
    // signal alone is timed by disconnecting the item from it.
    QObject::disconnect(map->rtMap(), &Map::mouseMove, map.get(), nullptr);
    qint64 moves = 0;
    // Does the same test and sum as the script handler, so the two figures differ in how the move
    // is delivered, not in what is done with it.
    QObject::connect(map->rtMap(), &Map::mouseMove, [&](QMouseEvent& event) { moves += event.x() > -1 ? 1 : 0; });
    mouse_moves(state, *map->rtMap(), [&] { return moves; });
}

void BM_visible_extent_reads(benchmark::State& state)
{
    const std::unique_ptr<QmlMap> map = qml_map(Scene::get());
    if (!map) {
        state.SkipWithError("the QML map did not become ready");
        return;
    }
    for (auto _ : state) {
        // Each read hands back a polygon that is deleted here, so the figure covers making and
        // destroying it.
        std::unique_ptr<QmlPolygon> polygon(map->visibleExtent());
        benchmark::DoNotOptimize(polygon.get());
    }
    state.counters["reads_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_qml_map_frame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(3);
BENCHMARK(BM_map_item_frame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(3);
// These three run without repetitions, so their reported names end at the minimum time, as the
// second pair in main spells them.
BENCHMARK(BM_qml_mouse_position_changed)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_public_mouse_move)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_visible_extent_reads)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGLES);
    // Without this, waiting for the display would set a floor under both frame times and hide the
    // overhead.
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "BM_qml_map_frame/min_time:3.000/repeats:3", "BM_map_item_frame/min_time:3.000/repeats:3" },
        { "BM_qml_mouse_position_changed/min_time:1.000", "BM_public_mouse_move/min_time:1.000" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Has to happen before the application is destroyed at the end of main.
    Scene::instance().reset();
    return 0;
}
