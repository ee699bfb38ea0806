// The position display beside the engine location display it feeds: 10,000
// fixes through the display's slot and 10,000 through the engine's
// on_position_changed, on a geographic map, so both draw the same fixes
// without projection (the API's overhead, aimed at 10 % at most). Then the
// map service reader over a generated root of 10,000 layers beside Qt's own
// JSON reader of the same text.

#include "map/MapServiceInfo.h"
#include "map/PositionDisplay.h"
#include "map/Position_display_impl.h"

#include "Bench_map.h"
#include "support/Ratio_reporter.h"

#include "map_renderer/graphics_layers/Location_display.h"
#include "map_renderer/graphics_layers/Location_fix.h"
#include "map_renderer/map/Map.h"

#include <QDateTime>
#include <QGeoPositionInfo>
#include <QGuiApplication>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace VexaRuntimeQt;

// Fixes in one round. Both location benchmarks add one more at the end of the round, so an
// iteration makes 10,001 calls on either side.
constexpr int fix_count = 10000;
constexpr int layer_count = 10000;

// A ready geographic map with its position display linked.
struct Located_map : bench::Ready_map
{
    // The base class has attached the view and added the layer by the time this body runs, so the
    // display is taken from a map that is already set up.
    Located_map()
        : Ready_map(4326, -180, -90, 180, 90, false)
    {
        display = map.positionDisplay();
        // With auto-pan off a fix moves only the location symbol; otherwise the timing would
        // include moving the map.
        display->setMode(AutoPanModeOff);
    }

    PositionDisplay* display = nullptr;
};

Located_map& ready_map()
{
    // Built on first use, inside a benchmark and so after the application exists. It is never
    // deleted, which keeps its destructor from running after the application is gone.
    static Located_map& ready = *new Located_map;
    return ready;
}

// Distinct fixes, made before the timing; each round takes new timestamps
// so that none repeats the last one.
const std::vector<QGeoPositionInfo>& fixes()
{
    static const std::vector<QGeoPositionInfo>& made = *[] {
        auto* list = new std::vector<QGeoPositionInfo>;
        const QDateTime start = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
        for (int i = 0; i < fix_count; ++i) {
            // QGeoCoordinate takes latitude first. The fixes form a grid of 1,000 latitudes by 10
            // longitudes, so no two places are equal: i = 2345 gives latitude 0.0345 and longitude
            // 0.0002, stamped 2,345 ms after the start.
            QGeoPositionInfo info(QGeoCoordinate(0.0001 * (i % 1000), 0.0001 * (i / 1000)), start.addMSecs(i));
            info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 5);
            list->push_back(info);
        }
        return list;
    }();
    return made;
}

void position_display_fixes(benchmark::State& state)
{
    // The slot is called directly on the implementation, so no signal delivery or position source
    // is part of the timing.
    Position_display_impl& display = *ready_map().display->get_impl();
    const std::vector<QGeoPositionInfo>& list = fixes();
    for (auto _ : state) {
        for (const QGeoPositionInfo& info : list)
            display.on_position_changed(info);
        // The next round begins away from the last fix.
        display.on_position_changed(QGeoPositionInfo(QGeoCoordinate(-1, -1), QDateTime::currentDateTimeUtc()));
    }
}

void engine_location_display_fixes(benchmark::State& state)
{
    // Fetched before the loop, so looking it up is not timed.
    auto display = ready_map().engine().location_display();
    const std::vector<QGeoPositionInfo>& list = fixes();
    for (auto _ : state) {
        for (const QGeoPositionInfo& info : list) {
            Vexa_runtimecore::Map_renderer::Location_fix fix;
            // x is the longitude and y the latitude, the reverse of QGeoCoordinate's argument
            // order. The map is in 4326, so the degrees go in unchanged. Filling the fix is timed
            // here too, as the public display also starts from a QGeoPositionInfo.
            fix.x = info.coordinate().longitude();
            fix.y = info.coordinate().latitude();
            fix.accuracy = info.attribute(QGeoPositionInfo::HorizontalAccuracy);
            display->on_position_changed(fix);
        }
        // Matches the extra fix of the public benchmark, so both sides do the same number of
        // updates.
        Vexa_runtimecore::Map_renderer::Location_fix away;
        away.x = -1;
        away.y = -1;
        display->on_position_changed(away);
    }
}

const QString& service_root()
{
    static const QString& text = *[] {
        auto* made = new QString(QStringLiteral("{\"mapName\":\"Layers\",\"layers\":["));
        for (int i = 0; i < layer_count; ++i) {
            // A comma goes before every entry but the first, since JSON allows none after the
            // last.
            if (i)
                made->append(QLatin1Char(','));
            // The id also appears in the name. minScale cycles through 50 values, from 0 to
            // 49024.5, so whole and fractional numbers both occur. The sublayer ids are simply the
            // next two numbers, and for the last layer, 9999, they are 10000 and 10001, which are
            // not in the list.
            made->append(QStringLiteral("{\"id\":%1,\"name\":\"layer %1\",\"defaultVisibility\":true,"
                                        "\"minScale\":%2,\"maxScale\":0,\"subLayerIds\":[%3,%4]}")
                             .arg(i)
                             .arg(1000.5 * (i % 50))
                             .arg(i + 1)
                             .arg(i + 2));
        }
        made->append(QStringLiteral("],\"tileInfo\":{\"rows\":256,\"cols\":256,\"lods\":[{\"level\":0,"
                                    "\"resolution\":156543.03,\"scale\":591657527.59}]}}"));
        return made;
    }();
    return text;
}

void map_service_info_from_json(benchmark::State& state)
{
    // Taken before the loop, so the text is generated outside the timing.
    const QString& text = service_root();
    for (auto _ : state) {
        const MapServiceInfo info = MapServiceInfo::fromJson(text, QStringLiteral("http://127.0.0.1/s"));
        benchmark::DoNotOptimize(info.layers().size());
    }
}

void qt_json_document(benchmark::State& state)
{
    const QString& text = service_root();
    for (auto _ : state) {
        // fromJson reads UTF-8 while the text is a QString, so the conversion is part of what is
        // timed for Qt's reader.
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
        benchmark::DoNotOptimize(document.object().size());
    }
}

} // namespace

// The names are repeated as pairs in main, so they have to be changed together.
BENCHMARK(position_display_fixes)->Name("position_display_10000_fixes")->Unit(benchmark::kMillisecond);
BENCHMARK(engine_location_display_fixes)->Name("engine_location_display_10000_fixes")->Unit(benchmark::kMillisecond);
BENCHMARK(map_service_info_from_json)->Name("map_service_info_from_json_10000_layers")->Unit(benchmark::kMillisecond);
BENCHMARK(qt_json_document)->Name("qt_json_document_10000_layers")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application is constructed, so this has to come first.
    // With the offscreen plugin no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        {
            { "position_display_10000_fixes", "engine_location_display_10000_fixes" },
            { "map_service_info_from_json_10000_layers", "qt_json_document_10000_layers" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
