// The map application of tests/runtime/qml/app (MapApp.qml) in a 512 x 512
// window under Xvfb, its two stops clicked and its route solved, panned by a
// mouse drag of 1,000 one-pixel steps, each step waiting for its frame;
// beside a bare public map item over the same layers (the basemap package,
// the parcels' feature layer and the stops' and route's graphics) dragged
// the same way. Reported: milliseconds per frame of each and the QML share
// (aim: <= 10 %). The fixtures come from the test's own helper
// (app_fixtures.py and the fixture maker qml_app_fixtures).
// Then the application's frame time on the desktop OpenGL context Qt Quick
// makes by default beside the OpenGL ES one the program's host asks for:
// the engine keeps the context kind of its process, so each is measured by
// a run of this program of its own ("--child-gl=desktop" or "es"), and the
// ratio is the OpenGL ES frame time over the desktop one (aim: >= 0.91,
// desktop within 10 %). Beside each frame time stands the share of the
// scene graph's synchronisation, where the map item has the engine draw.
// Run it as
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QSG_RENDER_LOOP=basic
//     build-bench/bench/bin/runtime_qml_app_bench
// (one command line).

#include "core/QmlEnums.h"
#include "map/QmlMap.h"
#include "plugin/QmlUtils.h"

#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTable.h"
#include "features/Graphic.h"
#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "geometry/Polyline.h"
#include "layers/FeatureLayer.h"
#include "layers/GraphicsLayer.h"
#include "layers/TerrixLocalTiledLayer.h"
#include "map/LayerType.h"
#include "map/Map.h"
#include "map/MapQuickItem.h"
#include "symbology/SimpleLineSymbol.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/SymbolStyles.h"

#include "support/Ratio_reporter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

using namespace VexaRuntimeQt;

namespace {

constexpr int window_size = 512;
constexpr int drag_steps = 1000;
// The drag runs back and forth this many pixels, so the view stays over
// the streets.
constexpr int sweep = 200;

bool serve_until(const std::function<bool()>& condition, int milliseconds = 120000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

// The fixtures and the oracle of the application's test, and one window.
struct Scene
{
    Scene()
    {
        out = folder.filePath(QStringLiteral("app"));
        ok = QProcess::execute(QStringLiteral("python3"),
                 { QStringLiteral(TF_SOURCE_DIR "/tests/runtime/qml/app/app_fixtures.py"),
                     QStringLiteral(TF_QML_APP_FIXTURES), out })
            == 0;
        QFile file(out + QStringLiteral("/oracle.json"));
        if (ok && file.open(QIODevice::ReadOnly))
            oracle = QJsonDocument::fromJson(file.readAll()).object();
        ok = ok && !oracle.isEmpty();
        QmlUtils::registerTypes("Terrix.Velkit.Runtime");
        QmlUtils::initializeImageProvider(&engine);
        window.resize(window_size, window_size);
        window.show();
    }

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

    QString path(const char* name) const { return out + QLatin1Char('/') + QLatin1String(name); }

    Envelope view() const
    {
        const QJsonArray e = oracle.value(QStringLiteral("extent")).toArray();
        return Envelope(e[0].toDouble(), e[1].toDouble(), e[2].toDouble(), e[3].toDouble(), SpatialReference(3857));
    }

    // The stops of the oracle's first route: points along their streets.
    std::array<Point, 2> stops() const
    {
        const QJsonArray streets = oracle.value(QStringLiteral("streets")).toArray();
        const QJsonArray route
            = oracle.value(QStringLiteral("routes")).toArray()[0].toObject().value(QStringLiteral("stops")).toArray();
        std::array<Point, 2> points;
        for (int i = 0; i < 2; ++i) {
            const QJsonArray stop = route[i].toArray();
            const QJsonObject street = streets[stop[0].toInt() - 1].toObject();
            const QJsonArray from = street.value(QStringLiteral("from")).toArray();
            const QJsonArray to = street.value(QStringLiteral("to")).toArray();
            const double f = stop[1].toDouble();
            points[std::size_t(i)] = Point(from[0].toDouble() + f * (to[0].toDouble() - from[0].toDouble()),
                from[1].toDouble() + f * (to[1].toDouble() - from[1].toDouble()), SpatialReference(3857));
        }
        return points;
    }

    QTemporaryDir folder;
    QString out;
    QJsonObject oracle;
    bool ok = false;
    QQmlEngine engine;
    QQuickWindow window;
};

void send_mouse(
    QQuickWindow& window, QEvent::Type type, const QPointF& at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, at, window.mapToGlobal(at.toPoint()), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

void click(QQuickWindow& window, const QPointF& at)
{
    // Apart from the click before: two quick clicks would zoom.
    serve_until([] { return false; }, QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    send_mouse(window, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send_mouse(window, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// One drag of drag_steps one-pixel moves, each waiting for the frame it
// draws; the frames that came.
int drag(QQuickWindow& window)
{
    int frames = 0;
    bool swapped = false;
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] {
        swapped = true;
        ++frames;
    });
    QPointF at(window_size / 2 - sweep / 2, window_size / 2);
    send_mouse(window, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    for (int step = 0; step < drag_steps; ++step) {
        at.rx() += (step / sweep) % 2 == 0 ? 1 : -1;
        swapped = false;
        send_mouse(window, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        serve_until([&] { return swapped; }, 1000);
    }
    send_mouse(window, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QObject::disconnect(connection);
    return frames;
}

// The time of the scene graph's synchronisation, where the map item draws
// the engine's frame on the context: summed on the thread that renders.
struct Sync_time
{
    explicit Sync_time(QQuickWindow& window)
    {
        begin = QObject::connect(
            &window, &QQuickWindow::beforeSynchronizing, &window, [this] { timer.start(); }, Qt::DirectConnection);
        end = QObject::connect(
            &window, &QQuickWindow::afterSynchronizing, &window, [this] { nanoseconds += timer.nsecsElapsed(); },
            Qt::DirectConnection);
    }
    ~Sync_time()
    {
        QObject::disconnect(begin);
        QObject::disconnect(end);
    }

    QElapsedTimer timer;
    std::atomic<qint64> nanoseconds { 0 };
    QMetaObject::Connection begin;
    QMetaObject::Connection end;
};

void drag_frames(benchmark::State& state, QQuickWindow& window, const Map& map)
{
    int frames = 0;
    qint64 nanoseconds = 0;
    const double before = map.extent().xMin();
    double moved = 0;
    Sync_time sync(window);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        frames += drag(window);
        nanoseconds += timer.nsecsElapsed();
        moved = std::max(moved, std::abs(map.extent().xMin() - before));
    }
    state.counters["ms_per_frame"] = frames > 0 ? double(nanoseconds) / 1e6 / frames : 0;
    state.counters["sync_ms_per_frame"] = frames > 0 ? double(sync.nanoseconds) / 1e6 / frames : 0;
    state.counters["frames"] = frames;
    // A drag that pans nothing measures nothing.
    state.counters["moved_m"] = moved;
    if (frames < drag_steps * state.iterations() / 2)
        state.SkipWithError("the drag drew fewer frames than half its steps");
}

void BM_qml_app_drag(benchmark::State& state)
{
    Scene& scene = Scene::get();
    if (!scene.ok) {
        state.SkipWithError("the fixtures were not made");
        return;
    }
    QQmlComponent component(
        &scene.engine, QUrl::fromLocalFile(QStringLiteral(TF_SOURCE_DIR "/tests/runtime/qml/app/MapApp.qml")));
    std::unique_ptr<QObject> made(component.createWithInitialProperties(
        { { "basemapPath", scene.path("basemap.tpk") }, { "streetsPath", scene.path("streets.geodatabase") },
            { "locatorPath", scene.path("streets.loc") }, { "parcelsPath", scene.path("parcels.geodatabase") } }));
    auto* app = qobject_cast<QQuickItem*>(made.get());
    if (!app) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    QQmlEngine::setObjectOwnership(app, QQmlEngine::CppOwnership);
    app->setParentItem(scene.window.contentItem());
    auto* map = qobject_cast<QmlMap*>(app->property("map").value<QObject*>());
    if (!map || !serve_until([&] { return map->status() == QmlEnums::MapStatusReady; })) {
        state.SkipWithError("the application's map did not become ready");
        return;
    }
    map->rtMap()->setExtent(scene.view());
    serve_until([] { return false; }, 500);
    for (const Point& stop : scene.stops()) {
        const Point at = map->rtMap()->toScreenPoint(stop);
        click(scene.window, QPointF(at.x(), at.y()));
    }
    if (!serve_until([&] { return !app->property("routeId").toString().isEmpty(); })) {
        state.SkipWithError("the clicked stops solved no route");
        return;
    }
    drag_frames(state, scene.window, *map->rtMap());
    state.counters["stops_after"] = app->property("stopIds").toList().size();
    const QOpenGLContext* context = scene.window.openglContext();
    // 1 desktop OpenGL, 2 OpenGL ES (never 0: the repetitions' spread of
    // all zeros would be written as NaN, which JSON cannot hold).
    state.counters["gl_context"] = context && context->isOpenGLES() ? 2 : 1;
}

void BM_map_item_drag(benchmark::State& state)
{
    Scene& scene = Scene::get();
    if (!scene.ok) {
        state.SkipWithError("the fixtures were not made");
        return;
    }
    auto* map = new Map;
    std::unique_ptr<MapQuickItem> item(MapQuickItem::create(map, scene.window.contentItem()));
    item->setSize(QSizeF(window_size, window_size));
    map->setLogoVisible(false);
    map->setAnimationMode(0);
    map->setMaxScale(100);
    TerrixLocalTiledLayer tiles;
    tiles.setPath(scene.path("basemap.tpk"));
    Geodatabase geodatabase(scene.path("parcels.geodatabase"));
    FeatureLayer parcels(geodatabase.geodatabaseFeatureTable(QStringLiteral("Parcels")));
    parcels.setSelectionColor(Qt::cyan);
    GraphicsLayer route;
    GraphicsLayer stops;
    const std::array<Point, 2> at = scene.stops();
    Polyline line;
    line.startPath(at[0].x(), at[0].y());
    line.lineTo(at[1].x(), at[1].y());
    line.setSpatialReference(SpatialReference(3857));
    route.addGraphic(new Graphic(line, SimpleLineSymbol(Qt::blue, 4, SimpleLineSymbolStyleSolid)));
    for (const Point& stop : at)
        stops.addGraphic(new Graphic(stop, SimpleMarkerSymbol(Qt::red, 12, SimpleMarkerSymbolStyleCircle)));
    if (!map->addLayer(&tiles) || !map->addLayer(&parcels) || !map->addLayer(&route) || !map->addLayer(&stops)
        || !serve_until([&] { return map->isMapReady() && parcels.status() == LayerStatusInitialized; })) {
        state.SkipWithError("the public map did not become ready");
        return;
    }
    map->setExtent(scene.view());
    serve_until([] { return false; }, 500);
    drag_frames(state, scene.window, *map);
    for (Layer* layer : std::initializer_list<Layer*> { &stops, &route, &parcels, &tiles })
        map->removeLayer(layer);
    item.reset();
    delete map;
}

// The medians of BM_qml_app_drag's milliseconds per frame, and of those
// its synchronisation took, in a run of this program on the context ("es"
// or "desktop"); none when it measured nothing or drew on another kind of
// context.
struct Child_frames
{
    double ms_per_frame = 0;
    double sync_ms_per_frame = 0;
};

Child_frames child_frames(const QString& context)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--child-gl=") + context, QStringLiteral("--benchmark_filter=^BM_qml_app_drag/"),
            QStringLiteral("--benchmark_format=json") });
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return {};
    const QJsonArray runs
        = QJsonDocument::fromJson(child.readAllStandardOutput()).object().value(QStringLiteral("benchmarks")).toArray();
    for (const QJsonValue& run : runs) {
        const QJsonObject median = run.toObject();
        if (median.value(QStringLiteral("aggregate_name")).toString() != QLatin1String("median"))
            continue;
        // A run on another context than asked for would compare nothing.
        const bool es = median.value(QStringLiteral("gl_context")).toDouble() == 2;
        if (es != (context == QLatin1String("es")))
            return {};
        return { median.value(QStringLiteral("ms_per_frame")).toDouble(),
            median.value(QStringLiteral("sync_ms_per_frame")).toDouble() };
    }
    return {};
}

void app_frame_on(benchmark::State& state, const QString& context)
{
    for (auto _ : state) {
        const Child_frames frames = child_frames(context);
        if (frames.ms_per_frame <= 0) {
            state.SkipWithError("the run on this context measured no frame");
            return;
        }
        state.SetIterationTime(frames.ms_per_frame / 1000);
        state.counters["ms_per_frame"] = frames.ms_per_frame;
        state.counters["sync_ms_per_frame"] = frames.sync_ms_per_frame;
    }
}

void BM_app_frame_desktop_gl(benchmark::State& state)
{
    app_frame_on(state, QStringLiteral("desktop"));
}

void BM_app_frame_opengl_es(benchmark::State& state)
{
    app_frame_on(state, QStringLiteral("es"));
}

// "--child-gl=es" or "--child-gl=desktop", taken out of the arguments; empty
// for the parent run.
std::string take_child_context(int& argc, char** argv)
{
    const std::string flag = "--child-gl=";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(flag, 0) != 0)
            continue;
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        return argument.substr(flag.size());
    }
    return {};
}

} // namespace

BENCHMARK(BM_qml_app_drag)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_map_item_drag)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_app_frame_desktop_gl)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_app_frame_opengl_es)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

int main(int argc, char** argv)
{
    const std::string child_context = take_child_context(argc, argv);
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    // The program's host asks for OpenGL ES; a plain Qt Quick application
    // (the desktop child) takes Qt's default.
    if (child_context != "desktop")
        format.setRenderableType(QSurfaceFormat::OpenGLES);
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!child_context.empty()) {
        benchmark::RunSpecifiedBenchmarks();
    } else {
        Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
            { "BM_qml_app_drag/iterations:1/repeats:3", "BM_map_item_drag/iterations:1/repeats:3" },
            { "BM_app_frame_desktop_gl/iterations:1/manual_time",
                "BM_app_frame_opengl_es/iterations:1/manual_time" } });
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    Scene::instance().reset();
    return 0;
}
