// The QML graphics layer beside the public layer it wraps: 10,000 graphics
// added as maps and as Graphic objects, each also with the graphics list
// read after every add, beside the bare public GraphicsLayer::addGraphic of
// the same graphics; and, in one 1280 x 1024 window under Xvfb, the frame
// of a map with 10,000 polygon graphics while panning, the QML map beside
// the bare public map item (aim: overhead <= 10 %); and the same frame over
// an OpenStreetMap layer served by the portal stand-in (tests/servers), and
// over a FeatureLayer of a 10,000-polygon geodatabase table.
// Run it as
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QSG_RENDER_LOOP=basic
//     build-bench/bench/bin/runtime_qml_layers_bench
// (one command line).

#include "core/QmlJsonUtility.h"
#include "features/QmlFeatureTable.h"
#include "features/QmlGraphic.h"
#include "layers/QmlFeatureLayer.h"
#include "layers/QmlGraphicsLayer.h"
#include "map/QmlMap.h"
#include "plugin/QmlUtils.h"

#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTable.h"
#include "features/Graphic.h"
#include "geometry/Envelope.h"
#include "geometry/Polygon.h"
#include "layers/FeatureLayer.h"
#include "layers/GraphicsLayer.h"
#include "layers/OpenStreetMapLayer.h"
#include "layers/TerrixLocalTiledLayer.h"
#include "map/LayerType.h"
#include "map/Map.h"
#include "map/MapQuickItem.h"
#include "map/Map_impl.h"
#include "symbology/SimpleFillSymbol.h"
#include "symbology/SymbolStyles.h"

#include "common/json/JSON_object.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/multi_vertex/Polygon.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"
#include "map_renderer/map/Map.h"

#include "support/Ratio_reporter.h"

#include "TestPortalServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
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

// Each generator below puts item i at column i % 100 and row i / 100, so 10,000 items fill a 100 x
// 100 grid. A larger count would add rows above y = 100000, outside the extent that the graphics
// and feature frames show.
constexpr int graphic_count = 10000;
constexpr int frame_width = 1280;
constexpr int frame_height = 1024;

// Graphic i in the form a script would pass it. The integer division keeps rows whole: i = 205
// gives column 5, row 2, so the square runs from (5000, 2000) to (5800, 2800) and leaves a 200 m
// gap to its neighbours.
QVariantMap polygon_map(int i)
{
    const double x = (i % 100) * 1000.0;
    const double y = (i / 100) * 1000.0;
    // The fifth point repeats the first to close the ring. The corners run in the same order as in
    // public_graphic, so both sides draw the same shape.
    const QVariantList ring { QVariantList { x, y }, QVariantList { x, y + 800 }, QVariantList { x + 800, y + 800 },
        QVariantList { x + 800, y }, QVariantList { x, y } };
    // The explicit QVariant around the ring makes "rings" a list that holds one ring, instead of
    // risking a plain copy of the ring's own points.
    return { { "geometry",
                 QVariantMap { { "rings", QVariantList { QVariant(ring) } },
                     { "spatialReference", QVariantMap { { "wkid", 3857 } } } } },
        { "symbol", QVariantMap { { "type", "vexaSFS" }, { "style", "vexaSFSSolid" }, { "color", "red" } } },
        { "attributes", QVariantMap { { "i", i } } } };
}

// Built once on the first call and shared from then on. The callers fetch it before their timed
// loops, so making the maps is not part of any figure.
const QList<QVariantMap>& polygon_maps()
{
    static const QList<QVariantMap> maps = [] {
        QList<QVariantMap> made;
        for (int i = 0; i < graphic_count; ++i)
            made << polygon_map(i);
        return made;
    }();
    return maps;
}

// The public twin of polygon_map, with the same grid and corners. It returns a new heap object,
// and BM_public_add calls it inside the timed loop, so that figure covers building a graphic as
// well as adding it.
Graphic* public_graphic(int i)
{
    const double x = (i % 100) * 1000.0;
    const double y = (i / 100) * 1000.0;
    Polygon polygon;
    polygon.startPath(x, y);
    polygon.lineTo(x, y + 800);
    polygon.lineTo(x + 800, y + 800);
    polygon.lineTo(x + 800, y);
    // Only four corners are given above; this call adds the edge back to the start that the map
    // form spells out as a fifth point.
    polygon.closePathWithLine();
    polygon.setSpatialReference(SpatialReference(3857));
    return new Graphic(
        polygon, SimpleFillSymbol(Qt::red, SimpleFillSymbolStyleSolid, SimpleLineSymbol()), QVariantMap { { "i", i } });
}

// Exists for its constructor: a function-local static of this type registers the QML types on the
// first run of that function and not on its later repetitions. Two functions hold one each and
// Scene registers too, so registerTypes has to accept repeated calls.
struct Registered
{
    Registered() { QmlUtils::registerTypes("Terrix.Velkit.Runtime"); }
};

// Must be called after the timed loop, when the iteration count is final. As a rate, the counter
// is divided by the measured time: one iteration of 50 ms gives 10,000 / 0.05 = 200,000 graphics a
// second.
void count_rate(benchmark::State& state)
{
    state.counters["graphics_per_s"]
        = benchmark::Counter(double(state.iterations()) * graphic_count, benchmark::Counter::kIsRate);
}

// Times the map form, where the layer has to make each graphic itself from a QVariantMap. Argument
// 0 only adds; argument 1 also counts the list after each add.
void BM_qml_add_maps(benchmark::State& state)
{
    static Registered registered;
    const bool read = state.range(0) != 0;
    const QList<QVariantMap>& maps = polygon_maps();
    for (auto _ : state) {
        QmlGraphicsLayer layer;
        // The list property is fetched once, before the first add, and then read through its count
        // function pointer, the way the QML engine reads a list's length.
        QQmlListProperty<QmlGraphic> list = layer.graphics();
        for (const QVariantMap& map : maps) {
            benchmark::DoNotOptimize(layer.addGraphic(QVariant(map)));
            // Reading after each add shows a cost that adding alone hides: if a count had to walk
            // the whole list, 10,000 adds would cost about 50 million steps.
            if (read)
                benchmark::DoNotOptimize(list.count(&list));
        }
        // Emptying the layer is kept out of the figure. The layer's destructor runs after timing
        // resumes, so the graphics have to be gone by then or their removal would be timed.
        state.PauseTiming();
        layer.removeAllGraphics();
        state.ResumeTiming();
    }
    count_rate(state);
}

// Times the object form: the caller makes each QmlGraphic, fills it from the same map and hands it
// over as a QObject. Making and filling are inside the timing, so the work compares with the map
// form.
void BM_qml_add_graphic_objects(benchmark::State& state)
{
    static Registered registered;
    const bool read = state.range(0) != 0;
    const QList<QVariantMap>& maps = polygon_maps();
    for (auto _ : state) {
        QmlGraphicsLayer layer;
        QQmlListProperty<QmlGraphic> list = layer.graphics();
        std::vector<std::unique_ptr<QmlGraphic>> graphics;
        // Reserving up front keeps the vector from growing, and moving its pointers, in the middle
        // of the adds.
        graphics.reserve(graphic_count);
        for (const QVariantMap& map : maps) {
            graphics.push_back(std::make_unique<QmlGraphic>());
            graphics.back()->setJson(map);
            // addGraphic takes one QVariant for both forms, so the object travels as a QObject
            // pointer. The vector keeps the ownership.
            benchmark::DoNotOptimize(layer.addGraphic(QVariant::fromValue<QObject*>(graphics.back().get())));
            if (read)
                benchmark::DoNotOptimize(list.count(&list));
        }
        state.PauseTiming();
        // The layer lets go of the graphics first and only then are they destroyed; the other way
        // round it would hold pointers to deleted objects.
        layer.removeAllGraphics();
        graphics.clear();
        state.ResumeTiming();
    }
    count_rate(state);
}

// The baseline for both QML forms: public graphics built in code and added to the public layer,
// with numberOfGraphics standing in for the list count when the argument is 1.
void BM_public_add(benchmark::State& state)
{
    const bool read = state.range(0) != 0;
    for (auto _ : state) {
        GraphicsLayer layer;
        for (int i = 0; i < graphic_count; ++i) {
            benchmark::DoNotOptimize(layer.addGraphic(public_graphic(i)));
            if (read)
                benchmark::DoNotOptimize(layer.numberOfGraphics());
        }
        state.PauseTiming();
        layer.removeAllGraphics();
        state.ResumeTiming();
    }
    count_rate(state);
}

// The same graphics read by the public graphic from their JSON text (made
// before timing), which is what the QML forms hand on: the rest of their
// time is the QML layer's own (map to text, colour normalisation).
void BM_public_add_from_json(benchmark::State& state)
{
    // Turning the maps into text happens here, before the loop, so that only parsing and adding
    // are timed.
    QStringList texts;
    for (const QVariantMap& map : polygon_maps())
        texts << QmlJsonUtility::toJsonString(map);
    for (auto _ : state) {
        GraphicsLayer layer;
        for (const QString& text : texts) {
            // Each text gets a new graphic in each iteration, so parsing is paid 10,000 times per
            // iteration, as in the QML forms.
            auto* graphic = new Graphic;
            graphic->setJson(text);
            benchmark::DoNotOptimize(layer.addGraphic(graphic));
        }
        state.PauseTiming();
        layer.removeAllGraphics();
        state.ResumeTiming();
    }
    count_rate(state);
}

// A geodatabase of 10,000 squares of 800 m in a 100 x 100 grid over the
// first 100 km of Web Mercator, drawn with a simple fill renderer.
void write_polygons(const QString& path)
{
    namespace Mr = Vexa_runtimecore::Map_renderer;
    namespace Gdb = Vexa_runtimecore::Geodatabase;
    // The cache and its source are locals, released when this function returns, which is before a
    // benchmark opens the same path through the public Geodatabase.
    auto cache = Mr::Feature_cache::create(path.toStdString(), false);
    // The name "Squares" is the key by which both feature benchmarks look the table up, so it must
    // change in all three places together. The declared extent covers the grid, whose last square
    // ends at 99000 + 800 = 99800.
    auto source = cache->add_feature_source(
        std::make_shared<Vexa_runtimecore::Common::JSON_object>(
            R"({"id":0,"name":"Squares","type":"Feature Layer","geometryType":"vexaGeometryPolygon",)"
            R"("objectIdField":"OBJECTID","capabilities":"Query",)"
            R"("extent":{"xmin":0,"ymin":0,"xmax":100000,"ymax":100000,"spatialReference":{"wkid":3857}},)"
            R"("drawingInfo":{"renderer":{"type":"simple","symbol":{"type":"vexaSFS","style":"vexaSFSSolid",)"
            R"("color":[0,128,255,160],"outline":{"type":"vexaSLS","style":"vexaSLSSolid","color":[0,0,0,255],"width":1}}}},)"
            R"("fields":[{"name":"OBJECTID","type":"vexaFieldTypeOID","alias":"OBJECTID"},)"
            R"({"name":"CLASS","type":"vexaFieldTypeInteger","alias":"CLASS","nullable":true}]})"),
        0);
    for (int i = 0; i < graphic_count; ++i) {
        const double x = (i % 100) * 1000.0, y = (i / 100) * 1000.0;
        auto square = std::make_shared<Vexa_runtimecore::Geometry::Polygon>();
        square->start_path(x, y);
        square->line_to(x, y + 800);
        square->line_to(x + 800, y + 800);
        square->line_to(x + 800, y);
        square->close_all_paths();
        // CLASS cycles through 0 to 4, which gives 2,000 rows for each value. No OBJECTID is
        // passed with the row.
        source->add_row(
            { { "SHAPE", Gdb::Row_value(square) }, { "CLASS", Gdb::Row_value(std::int32_t(i % 5)) } }, true);
    }
}

// A map needs a base layer to take its spatial reference from before it is
// ready: both maps stand over the same tile package.
struct Scene
{
    // Prepares what the frame benchmarks share, in an order that matters: the data files exist
    // before a map opens them, and the types are registered before a component imports them.
    Scene()
    {
        package = folder.filePath(QStringLiteral("bench.tpk"));
        polygons = folder.filePath(QStringLiteral("squares.geodatabase"));
        write_polygons(polygons);
        // execute blocks until the script ends, so no map can look for the package while it is
        // still being written.
        QProcess::execute(QStringLiteral("python3"),
            { QStringLiteral(TF_SOURCE_DIR "/tests/runtime/qml/tools/tile_package_writer.py"), package,
                QStringLiteral("3857") });
        QmlUtils::registerTypes("Terrix.Velkit.Runtime");
        QmlUtils::initializeImageProvider(&engine);
        window.resize(frame_width, frame_height);
        // The window has to be shown to render at all; pan_frames counts on its frameSwapped
        // signal.
        window.show();
    }

    // Returns the holder itself so that main can reset it. A plain static Scene would be destroyed
    // after main returns, when the QGuiApplication that its window and engine depend on is already
    // gone.
    static std::unique_ptr<Scene>& instance()
    {
        static std::unique_ptr<Scene> scene;
        return scene;
    }
    // Built on first use, so a run filtered down to the add benchmarks writes no files and opens
    // no window.
    static Scene& get()
    {
        if (!instance())
            instance() = std::make_unique<Scene>();
        return *instance();
    }

    // Declared first and therefore destroyed last: the window and the engine go before the
    // directory is removed with the files in it.
    QTemporaryDir folder;
    QString package;
    QString polygons;
    QQmlEngine engine;
    QQuickWindow window;
};

// Runs the event loop in slices of at most 10 ms until the condition holds or 120 s have passed.
// The condition is tested once more at the end, so it is evaluated at least twice and must have no
// side effects. If it already holds on entry, no events are processed.
bool serve_until(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(120000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// Makes one iteration equal one frame shown: move the map, ask for a repaint, then run events
// until the window has swapped. Both sides of each frame comparison go through here, so only the
// item being drawn differs.
void pan_frames(benchmark::State& state, Map& map, QQuickItem& view, QQuickWindow& window)
{
    bool swapped = false;
    // Without a context object the lambda runs directly in the thread that emits the signal. With
    // the basic render loop that is this thread, which is why a plain bool is enough; a threaded
    // loop would emit from its render thread.
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    const auto& engine = map.implementation()->engine_map();
    float dx = 4;
    for (auto _ : state) {
        engine->pan(dx, 0);
        // The pan alternates between +4 and -4, so the view never drifts more than one step from
        // its start, however many iterations are run.
        dx = -dx;
        engine->pulse();
        // Cleared after the pan and just before the repaint request, so that a swap left over from
        // earlier cannot end this wait. Without the update below there might be no new frame to
        // wait for.
        swapped = false;
        view.update();
        while (!swapped)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    // The lambda refers to a local flag while the window outlives this call, so the connection has
    // to end here.
    QObject::disconnect(connection);
}

void BM_qml_map_graphics_frame(benchmark::State& state)
{
    Scene& scene = Scene::get();
    QQmlComponent component(&scene.engine);
    // The tile layer comes first because it is the base layer. The objectName is how the graphics
    // layer is found again from C++. The URL only names this inline text and serves as its base;
    // nothing is loaded from it.
    component.setData(QStringLiteral("import Terrix.Velkit.Runtime 1.0\n"
                                     "Map { vexaLogoVisible: false; animationMode: Enums.AnimationModeNoAnimation\n"
                                     "  TerrixLocalTiledLayer { path: \"%1\" }\n"
                                     "  GraphicsLayer { objectName: \"graphics\" } }")
                          .arg(scene.package)
                          .toUtf8(),
        QUrl(QStringLiteral("qrc:/bench.qml")));
    // The cast yields null both when creation fails and when the root object is not a QmlMap, so
    // one test covers both.
    std::unique_ptr<QmlMap> map(qobject_cast<QmlMap*>(component.create()));
    if (!map) {
        state.SkipWithError("no QML map");
        return;
    }
    // The unique_ptr deletes the map, so the engine's garbage collector must not do so as well.
    QQmlEngine::setObjectOwnership(map.get(), QQmlEngine::CppOwnership);
    // An item is drawn only when it has a visual parent in a window, and nothing here lays it out,
    // so its size is set by hand.
    map->setParentItem(scene.window.contentItem());
    map->setSize(QSizeF(frame_width, frame_height));
    auto* layer = map->findChild<QmlGraphicsLayer*>(QStringLiteral("graphics"));
    for (const QVariantMap& graphic : polygon_maps())
        layer->addGraphic(QVariant(graphic));
    if (!serve_until([&] { return map->status() == QmlEnums::MapStatusReady; })) {
        state.SkipWithError("the QML map did not become ready");
        return;
    }
    // Set once the map is ready. Fitted to the window height, 100000 m over 1024 pixels is about
    // 98 m a pixel, so each 800 m square is about 8 pixels wide and the whole grid is in view.
    map->rtMap()->setExtent(Envelope(0, 0, 100000, 100000, SpatialReference(3857)));
    pan_frames(state, *map->rtMap(), *map->viewItem(), scene.window);
}

// The bare counterpart of the frame above: same package, squares, size and extent, but with the
// public map and its item built directly in C++.
void BM_map_item_graphics_frame(benchmark::State& state)
{
    Scene& scene = Scene::get();
    auto* map = new Map;
    std::unique_ptr<MapQuickItem> item(MapQuickItem::create(map, scene.window.contentItem()));
    item->setSize(QSizeF(frame_width, frame_height));
    map->setLogoVisible(false);
    map->setAnimationMode(0);
    TerrixLocalTiledLayer tiles;
    tiles.setPath(scene.package);
    GraphicsLayer layer;
    for (int i = 0; i < graphic_count; ++i)
        layer.addGraphic(public_graphic(i));
    // The tiles are added first, as the base layer. The short-circuit means that a refused layer
    // is reported at once instead of after the 120 s wait.
    if (!map->addLayer(&tiles) || !map->addLayer(&layer) || !serve_until([&] { return map->isMapReady(); })) {
        state.SkipWithError("the public map did not become ready");
        return;
    }
    map->setExtent(Envelope(0, 0, 100000, 100000, SpatialReference(3857)));
    pan_frames(state, *map, *item, scene.window);
    // The layers are locals, so they leave the map before they go out of scope. Then the item goes
    // before the map it shows.
    map->removeLayer(&layer);
    map->removeLayer(&tiles);
    item.reset();
    delete map;
}

void BM_qml_map_feature_frame(benchmark::State& state)
{
    Scene& scene = Scene::get();
    // The geodatabase and the table are declared before the map, so the map and its layer are
    // destroyed while both still exist.
    VexaRuntimeQt::Geodatabase geodatabase(scene.polygons);
    QmlFeatureTable table(geodatabase.geodatabaseFeatureTable(QStringLiteral("Squares")), nullptr);
    QQmlComponent component(&scene.engine);
    component.setData(QStringLiteral("import Terrix.Velkit.Runtime 1.0\n"
                                     "Map { vexaLogoVisible: false; animationMode: Enums.AnimationModeNoAnimation\n"
                                     "  TerrixLocalTiledLayer { path: \"%1\" }\n"
                                     "  FeatureLayer { objectName: \"features\" } }")
                          .arg(scene.package)
                          .toUtf8(),
        QUrl(QStringLiteral("qrc:/features.qml")));
    std::unique_ptr<QmlMap> map(qobject_cast<QmlMap*>(component.create()));
    if (!map) {
        state.SkipWithError("no QML map");
        return;
    }
    QQmlEngine::setObjectOwnership(map.get(), QQmlEngine::CppOwnership);
    map->setParentItem(scene.window.contentItem());
    map->setSize(QSizeF(frame_width, frame_height));
    auto* layer = map->findChild<QmlFeatureLayer*>(QStringLiteral("features"));
    // The QML text gives the layer no table, so it cannot become initialized until this call; it
    // has to come before the wait.
    layer->setFeatureTable(&table);
    // Both states are awaited: a map that is ready on its base layer alone could otherwise be
    // timed without the polygons.
    if (!serve_until([&] {
            return map->status() == QmlEnums::MapStatusReady && layer->status() == QmlEnums::LayerStatusInitialized;
        })) {
        state.SkipWithError("the QML map or its feature layer did not become ready");
        return;
    }
    map->rtMap()->setExtent(Envelope(0, 0, 100000, 100000, SpatialReference(3857)));
    pan_frames(state, *map->rtMap(), *map->viewItem(), scene.window);
}

void BM_map_item_feature_frame(benchmark::State& state)
{
    Scene& scene = Scene::get();
    VexaRuntimeQt::Geodatabase geodatabase(scene.polygons);
    auto* map = new Map;
    std::unique_ptr<MapQuickItem> item(MapQuickItem::create(map, scene.window.contentItem()));
    item->setSize(QSizeF(frame_width, frame_height));
    map->setLogoVisible(false);
    map->setAnimationMode(0);
    TerrixLocalTiledLayer tiles;
    tiles.setPath(scene.package);
    // Uses the same table as the QML side, through its own Geodatabase object, which is declared
    // earlier and so outlives the layer.
    FeatureLayer layer(geodatabase.geodatabaseFeatureTable(QStringLiteral("Squares")));
    if (!map->addLayer(&tiles) || !map->addLayer(&layer)
        || !serve_until([&] { return map->isMapReady() && layer.status() == LayerStatusInitialized; })) {
        state.SkipWithError("the public map did not become ready");
        return;
    }
    map->setExtent(Envelope(0, 0, 100000, 100000, SpatialReference(3857)));
    pan_frames(state, *map, *item, scene.window);
    map->removeLayer(&layer);
    map->removeLayer(&tiles);
    item.reset();
    delete map;
}

// The stand-in's tile server, started once for both OpenStreetMap frames.
QString osm_server()
{
    static TestPortalServer server;
    return server.httpUrl(QStringLiteral("/osm/bench")).toString();
}

// A square of 4,000 km centred on the origin. Over 1024 pixels that is about 3,900 m a pixel,
// between zoom levels 5 and 6 of the usual 256-pixel web tiles.
const Envelope osm_view(-2000000, -2000000, 2000000, 2000000, SpatialReference(3857));

void BM_qml_map_osm_frame(benchmark::State& state)
{
    Scene& scene = Scene::get();
    QQmlComponent component(&scene.engine);
    // No tile package here: the OpenStreetMap layer is itself the base layer, so the map becomes
    // ready through the local server.
    component.setData(QStringLiteral("import Terrix.Velkit.Runtime 1.0\n"
                                     "Map { vexaLogoVisible: false; animationMode: Enums.AnimationModeNoAnimation\n"
                                     "  OpenStreetMapLayer { tileServerUrls: [\"%1\"] } }")
                          .arg(osm_server())
                          .toUtf8(),
        QUrl(QStringLiteral("qrc:/osm.qml")));
    std::unique_ptr<QmlMap> map(qobject_cast<QmlMap*>(component.create()));
    if (!map) {
        state.SkipWithError("no QML map");
        return;
    }
    QQmlEngine::setObjectOwnership(map.get(), QQmlEngine::CppOwnership);
    map->setParentItem(scene.window.contentItem());
    map->setSize(QSizeF(frame_width, frame_height));
    if (!serve_until([&] { return map->status() == QmlEnums::MapStatusReady; })) {
        state.SkipWithError("the QML map did not become ready");
        return;
    }
    map->rtMap()->setExtent(osm_view);
    pan_frames(state, *map->rtMap(), *map->viewItem(), scene.window);
}

void BM_map_item_osm_frame(benchmark::State& state)
{
    Scene& scene = Scene::get();
    auto* map = new Map;
    std::unique_ptr<MapQuickItem> item(MapQuickItem::create(map, scene.window.contentItem()));
    item->setSize(QSizeF(frame_width, frame_height));
    map->setLogoVisible(false);
    map->setAnimationMode(0);
    OpenStreetMapLayer tiles;
    tiles.setTileServerInfo({ osm_server() }, 0, 18, QString());
    if (!map->addLayer(&tiles) || !serve_until([&] { return map->isMapReady(); })) {
        state.SkipWithError("the public map did not become ready");
        return;
    }
    // The same view as on the QML side, so both draw the same part of the world.
    map->setExtent(osm_view);
    pan_frames(state, *map, *item, scene.window);
    map->removeLayer(&tiles);
    item.reset();
    delete map;
}

} // namespace

// The arguments, minimum time and repetitions become part of each benchmark's reported name, as in
// "/0/repeats:3". A change here has to be repeated in the name pairs in main.
BENCHMARK(BM_qml_add_maps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_qml_add_graphic_objects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_public_add)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_public_add_from_json)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_qml_map_graphics_frame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(3);
BENCHMARK(BM_map_item_graphics_frame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(3);
BENCHMARK(BM_qml_map_feature_frame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(3);
BENCHMARK(BM_map_item_feature_frame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(3);
BENCHMARK(BM_qml_map_osm_frame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(3);
BENCHMARK(BM_map_item_osm_frame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(3);

int main(int argc, char** argv)
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGLES);
    // With an interval of 0, swaps do not wait for the display. At 60 Hz such a wait would hold
    // each frame to at least 16.7 ms and hide the difference between the two sides.
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    // The application takes Qt's own options out of the arguments first; the benchmark library
    // then parses what is left.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Each pair names the QML benchmark first and its public baseline second. BM_qml_add_maps/0
    // appears twice: against graphics built in code, and against graphics parsed from JSON, which
    // separates the cost of parsing from the layer's own.
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "BM_qml_add_maps/0/repeats:3", "BM_public_add/0/repeats:3" },
        { "BM_qml_add_maps/0/repeats:3", "BM_public_add_from_json/repeats:3" },
        { "BM_qml_add_maps/1/repeats:3", "BM_public_add/1/repeats:3" },
        { "BM_qml_add_graphic_objects/0/repeats:3", "BM_public_add/0/repeats:3" },
        { "BM_qml_add_graphic_objects/1/repeats:3", "BM_public_add/1/repeats:3" },
        { "BM_qml_map_graphics_frame/min_time:3.000/repeats:3", "BM_map_item_graphics_frame/min_time:3.000/repeats:3" },
        { "BM_qml_map_feature_frame/min_time:3.000/repeats:3", "BM_map_item_feature_frame/min_time:3.000/repeats:3" },
        { "BM_qml_map_osm_frame/min_time:3.000/repeats:3", "BM_map_item_osm_frame/min_time:3.000/repeats:3" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Frees the window and the engine while the application still exists; it does nothing if no
    // frame benchmark ran.
    Scene::instance().reset();
    return 0;
}
