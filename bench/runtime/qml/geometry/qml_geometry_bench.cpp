// The QML geometries on their hot paths, beside peers on the same input:
// - the json property of a 100,000-vertex polygon written (a script's map
//   assigned) and read (the map a script receives), beside GDAL's OGR
//   reading the same geometry JSON text and writing the geometry (OGR
//   writes GeoJSON: it has no writer of the JSON feature format);
// - a script walking Polygon.point(i) over 100,000 vertices: time per vertex,
//   and the resident growth over the walk (one Point wrapper per read, before
//   the collector frees them);
// - 10,000 point-in-polygon contains and disjoint tests beside GEOS's
//   prepared geometries and beside the public engine calls they wrap.

#include "support/Ratio_reporter.h"

#include "core/QmlJsonUtility.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlPolygon.h"
#include "plugin/QmlUtils.h"

#include "geometry/GeometryEngine.h"

#include <benchmark/benchmark.h>
#include <gdal/cpl_conv.h>
#include <gdal/ogr_api.h>
#include <geos_c.h>

#include <QCoreApplication>
#include <QFile>
#include <QJSEngine>
#include <QQmlEngine>

#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kVertices = 100000;
constexpr int kPairs = 10000;
constexpr double kPi = 3.14159265358979323846;

// A clockwise star-shaped ring of n vertices in Web Mercator.
const std::string& polygonText()
{
    static const std::string text = [] {
        std::mt19937_64 random(1234);
        std::uniform_real_distribution<double> radius(900, 1000);
        std::string json = "{\"rings\":[[";
        char buffer[64];
        std::string first;
        for (int i = 0; i < kVertices; ++i) {
            const double angle = -2 * kPi * i / kVertices, r = radius(random);
            std::snprintf(buffer, sizeof buffer, "[%.17g,%.17g]", r * std::cos(angle), r * std::sin(angle));
            json += (i ? "," : "") + std::string(buffer);
            if (i == 0)
                first = buffer;
        }
        json += "," + first + "]],\"spatialReference\":{\"wkid\":3857}}";
        return json;
    }();
    return text;
}

// The map is what a script's object arrives as.
void jsonReadQml(benchmark::State& state)
{
    const QVariantMap map = QmlJsonUtility::toVariantMap(QString::fromStdString(polygonText()));
    for (auto _ : state) {
        QmlPolygon polygon;
        polygon.setJson(map);
        benchmark::DoNotOptimize(polygon.pointCount());
    }
}
BENCHMARK(jsonReadQml)->Unit(benchmark::kMillisecond)->Repetitions(5);

void jsonReadOgr(benchmark::State& state)
{
    for (auto _ : state) {
        OGRGeometryH geometry = OGR_G_CreateGeometryFromEsriJson(polygonText().c_str());
        benchmark::DoNotOptimize(geometry);
        OGR_G_DestroyGeometry(geometry);
    }
}
BENCHMARK(jsonReadOgr)->Unit(benchmark::kMillisecond)->Repetitions(5);

void jsonWriteQml(benchmark::State& state)
{
    QmlPolygon polygon;
    polygon.setJson(QmlJsonUtility::toVariantMap(QString::fromStdString(polygonText())));
    // The map is what a script receives.
    for (auto _ : state)
        benchmark::DoNotOptimize(polygon.json().size());
}
BENCHMARK(jsonWriteQml)->Unit(benchmark::kMillisecond)->Repetitions(5);

void jsonWriteOgr(benchmark::State& state)
{
    OGRGeometryH geometry = OGR_G_CreateGeometryFromEsriJson(polygonText().c_str());
    for (auto _ : state) {
        char* text = OGR_G_ExportToJson(geometry);
        benchmark::DoNotOptimize(text);
        CPLFree(text);
    }
    OGR_G_DestroyGeometry(geometry);
}
BENCHMARK(jsonWriteOgr)->Unit(benchmark::kMillisecond)->Repetitions(5);

long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

// One walk per iteration in a fresh engine, so every walk starts with no
// wrappers of an earlier one.
void scriptWalk(benchmark::State& state)
{
    QmlPolygon polygon;
    polygon.setJson(QmlJsonUtility::toVariantMap(QString::fromStdString(polygonText())));
    QQmlEngine::setObjectOwnership(&polygon, QQmlEngine::CppOwnership);
    double growth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QQmlEngine engine;
        engine.globalObject().setProperty(QStringLiteral("polygon"), engine.newQObject(&polygon));
        QJSValue walk
            = engine.evaluate(QStringLiteral("(function() { var s = 0; for (var i = 0; i < polygon.pointCount; ++i) s "
                                             "+= polygon.point(i).x; return s })"));
        const long before = residentKilobytes();
        state.ResumeTiming();
        const QJSValue sum = walk.call();
        state.PauseTiming();
        growth = double(residentKilobytes() - before) * 1024 / kVertices;
        benchmark::DoNotOptimize(sum.toNumber());
        state.ResumeTiming();
    }
    state.counters["ns_per_vertex"] = benchmark::Counter(
        double(kVertices) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["resident_bytes_per_vertex"] = growth;
}
BENCHMARK(scriptWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

struct Pairs
{
    QmlPolygon polygon;
    std::vector<std::unique_ptr<QmlPoint>> points;
    Pairs()
    {
        const std::string ring = polygonText();
        polygon.setJson(QmlJsonUtility::toVariantMap(QString::fromStdString(ring)));
        std::mt19937_64 random(99);
        std::uniform_real_distribution<double> place(-1100, 1100);
        for (int i = 0; i < kPairs; ++i) {
            points.emplace_back(new QmlPoint(
                VexaRuntimeQt::Point(place(random), place(random), VexaRuntimeQt::SpatialReference(3857)), nullptr));
        }
    }
};

Pairs& pairs()
{
    static Pairs p;
    return p;
}

void relationsQml(benchmark::State& state)
{
    Pairs& p = pairs();
    for (auto _ : state) {
        int inside = 0;
        for (const auto& point : p.points)
            inside += p.polygon.contains(point.get()) + !p.polygon.disjoint(point.get());
        benchmark::DoNotOptimize(inside);
    }
}
BENCHMARK(relationsQml)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The same tests through the public engine the wrappers forward to: the QML
// layer's own cost is the checks and the copies of the references.
void relationsApi(benchmark::State& state)
{
    Pairs& p = pairs();
    const VexaRuntimeQt::Geometry& shape = p.polygon.geometry();
    for (auto _ : state) {
        int inside = 0;
        for (const auto& point : p.points)
            inside += VexaRuntimeQt::GeometryEngine::contains(shape, point->geometry())
                + !VexaRuntimeQt::GeometryEngine::disjoint(shape, point->geometry());
        benchmark::DoNotOptimize(inside);
    }
}
BENCHMARK(relationsApi)->Unit(benchmark::kMillisecond)->Repetitions(5);

void relationsGeosPrepared(benchmark::State& state)
{
    Pairs& p = pairs();
    GEOSContextHandle_t context = GEOS_init_r();
    std::string wkt = "POLYGON ((";
    const int count = p.polygon.pointCount();
    for (int i = 0; i <= count; ++i) {
        const QPointF xy = p.polygon.qpoint(i % count);
        wkt += (i ? ", " : "") + std::to_string(xy.x()) + " " + std::to_string(xy.y());
    }
    wkt += "))";
    GEOSWKTReader* reader = GEOSWKTReader_create_r(context);
    GEOSGeometry* shape = GEOSWKTReader_read_r(context, reader, wkt.c_str());
    std::vector<GEOSGeometry*> points;
    for (const auto& point : p.points)
        points.push_back(GEOSGeom_createPointFromXY_r(context, point->x(), point->y()));
    for (auto _ : state) {
        // Prepared once per pass over the pairs, as a caller with one
        // polygon and many points would.
        const GEOSPreparedGeometry* prepared = GEOSPrepare_r(context, shape);
        int inside = 0;
        for (GEOSGeometry* point : points)
            inside += GEOSPreparedContains_r(context, prepared, point)
                + GEOSPreparedIntersects_r(context, prepared, point);
        benchmark::DoNotOptimize(inside);
        GEOSPreparedGeom_destroy_r(context, prepared);
    }
    for (GEOSGeometry* point : points)
        GEOSGeom_destroy_r(context, point);
    GEOSGeom_destroy_r(context, shape);
    GEOSWKTReader_destroy_r(context, reader);
    GEOS_finish_r(context);
}
BENCHMARK(relationsGeosPrepared)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QmlUtils::registerTypes("Terrix.Velkit.Runtime");
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        { { "jsonReadQml/repeats:5", "jsonReadOgr/repeats:5" }, { "jsonWriteQml/repeats:5", "jsonWriteOgr/repeats:5" },
            { "relationsQml/repeats:5", "relationsGeosPrepared/repeats:5" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
